#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The text of preferences.json in a folder, for QML tests that check what
// a screen really stored: QML itself may not read local files. The file
// is written in the background, so a test polls until its key shows up.
class PreferencesFile final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "" when the file is missing or unreadable.
    Q_INVOKABLE static QString read(const QString &directory);
};
