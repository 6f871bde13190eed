#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The way in for what comes from outside the window: a section asked for
// on the command line of this start, or of a later start handed over by
// the instance guard, a notification's action or the tray menu. The
// navigator keeps the section until the home shell is up and opens it.
class OpenRequests final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static OpenRequests *instance();
    static OpenRequests *create(QQmlEngine *, QJSEngine *);

    // The newest request replaces one not yet served.
    void openSection(const QString &type);
    // Gives the section still waiting to be opened and drops it.
    QString takeSection();

signals:
    // Something done for a later start that the user should hear of (a
    // backup restored from the command line).
    void message(const QString &text);

private:
    OpenRequests() = default;
};
