#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class PreferenceStore;

// Today's count of every zikr. (Grows with the day's rules.)
class ProgressStore final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start and reached through AppScope")

public:
    explicit ProgressStore(PreferenceStore *prefs, QObject *parent = nullptr);

    // Writes what is pending now.
    Q_INVOKABLE void flush();
    // Starts a new day when the date changed while the app was away.
    Q_INVOKABLE void checkNewDay();

signals:
    void changed();

private:
    PreferenceStore *_prefs;
};
