#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class PreferenceStore;

// The user's preferences, read once at start; each change writes its key and
// emits changed(). (Grows with the settings it serves.)
class AppSettings final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start and reached through AppScope")
    Q_PROPERTY(ThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY changed)

public:
    enum class ThemeMode { System, Light, Dark };
    Q_ENUM(ThemeMode)

    explicit AppSettings(PreferenceStore *prefs, QObject *parent = nullptr);

    [[nodiscard]] ThemeMode themeMode() const { return _themeMode; }
    void setThemeMode(ThemeMode mode);

signals:
    void changed();

private:
    PreferenceStore *_prefs;
    ThemeMode _themeMode = ThemeMode::System;
};
