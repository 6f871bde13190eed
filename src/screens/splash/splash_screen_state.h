#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The splash screen's state: the one pending delay after which the splash
// hands over to the home shell, and the size of its picture. The delay
// starts when the view is complete; a splash that is gone before it ends
// takes its timer with it, so nothing follows.
class SplashScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Tests shorten it; set before the view completes.
    Q_PROPERTY(int delayMs READ delayMs WRITE setDelayMs NOTIFY delayMsChanged)
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)

public:
    static constexpr int kDelayMs = 1800;
    static constexpr double kImageFraction = 0.62;
    static constexpr double kMinImageSide = 160;
    static constexpr double kMaxImageSide = 320;

    explicit SplashScreenState(QObject *parent = nullptr);
    ~SplashScreenState() override;

    [[nodiscard]] int delayMs() const { return _delayMs; }
    void setDelayMs(int ms);
    [[nodiscard]] bool pending() const { return _delay.isActive(); }

    // Side of the square picture for a screen of width x height: 0.62 of
    // the shorter side, kept within 160..320.
    Q_INVOKABLE static double imageSide(double width, double height);

    void classBegin() override { }
    void componentComplete() override;
    // Starts the delay again (the view calls nothing else; tests may).
    Q_INVOKABLE void start();

signals:
    void delayMsChanged();
    void pendingChanged();
    // The delay ended with the splash still shown: time to hand over.
    void finished();

private:
    int _delayMs = kDelayMs;
    QTimer _delay;
};
