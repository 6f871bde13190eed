#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A section to open that came from outside the window: the command line of
// this start, or of a later start handed over by the instance guard. It
// waits here until the root can open it (not while the splash shows).
class OpenRequests final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString pendingSection READ pendingSection NOTIFY changed)

public:
    static OpenRequests *instance();
    static OpenRequests *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] QString pendingSection() const { return _pendingSection; }
    // The newest request replaces one not yet taken.
    void openSection(const QString &type);
    // Gives the pending section's type and clears it.
    Q_INVOKABLE QString takeSection();

signals:
    void changed();
    // Something done for a later start that the user should hear of (a
    // backup restored from the command line).
    void message(const QString &text);

private:
    OpenRequests() = default;

    QString _pendingSection;
};
