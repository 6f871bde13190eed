#include "platform/autostart.h"

#include "core/app_id.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

Autostart::Autostart(QString directory)
    : _directory(std::move(directory))
{ }

QString Autostart::defaultDirectory()
{
    // $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString base = !config.isEmpty() && QDir::isAbsolutePath(config)
        ? config
        : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/autostart");
}

QString Autostart::filePath() const
{
    return _directory + QStringLiteral("/tazora.desktop");
}

bool Autostart::exists() const
{
    return QFile::exists(filePath());
}

QString Autostart::quoted(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool plain = !argument.isEmpty();
    for (const QChar c : argument)
        plain = plain && !reserved.contains(c);
    if (plain)
        return argument;
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

QString Autostart::entry(const QString &program, const QStringList &arguments)
{
    QStringList words { quoted(program) };
    for (const QString &a : arguments)
        words << quoted(a);
    // The key file escapes backslashes once more; a literal % is doubled.
    QString exec = words.join(u' ');
    exec.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    exec.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tazora\n"
                          "Name[ar]=تازورا\n"
                          "Comment=Reminders for the morning and evening azkar\n"
                          "Comment[ar]=التذكير بأذكار الصباح والمساء\n"
                          "Icon=")
        + QString::fromLatin1(AppId::kId) + QStringLiteral("\nExec=") + exec
        + QStringLiteral("\n"
                         "Terminal=false\n"
                         "NoDisplay=true\n"
                         "X-GNOME-Autostart-enabled=true\n");
}

bool Autostart::write(const QString &program, const QStringList &arguments)
{
    if (!QDir().mkpath(_directory)) {
        qWarning().noquote() << "تعذّر إنشاء المجلد" << _directory;
        return false;
    }
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(entry(program, arguments).toUtf8()) < 0
        || !file.commit()) {
        qWarning().noquote() << "تعذّر كتابة" << filePath() << file.errorString();
        return false;
    }
    return true;
}

bool Autostart::remove()
{
    QFile file(filePath());
    if (!file.exists() || file.remove())
        return true;
    qWarning().noquote() << "تعذّر حذف" << filePath() << file.errorString();
    return false;
}
