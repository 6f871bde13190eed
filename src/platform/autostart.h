#pragma once

#include <QString>
#include <QStringList>

// The entry that starts the app with the user's session, hidden in the
// tray: an XDG autostart file, tazora.desktop in $XDG_CONFIG_HOME/autostart
// (~/.config/autostart when that is unset). On Windows the same is a value
// under the Run key, which this build does not write (see the README).
class Autostart
{
public:
    explicit Autostart(QString directory = defaultDirectory());

    [[nodiscard]] static QString defaultDirectory();
    [[nodiscard]] QString filePath() const;
    [[nodiscard]] bool exists() const;

    // The file's text for that command line.
    [[nodiscard]] static QString entry(const QString &program, const QStringList &arguments);
    // One argument as the Exec key quotes it (before the key file's own
    // escaping of backslashes).
    [[nodiscard]] static QString quoted(const QString &argument);

    // Writes (atomically) or removes the entry; false with a message in the
    // log when the disk refuses.
    bool write(const QString &program, const QStringList &arguments);
    bool remove();

private:
    QString _directory;
};
