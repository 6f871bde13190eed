#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>

#include <QString>
#include <QTest>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

#include <memory>
#include <unistd.h>

namespace testsupport {

// One real way for a data folder to stop taking writes, and its mending.
// prepare() runs before the store opens (a mount must be in place by then)
// and gives a reason to skip where this machine cannot make the fault.
// Root ignores file modes, so for root "permission denied" is the
// immutable flag, which refuses root too.
class StorageFault
{
public:
    explicit StorageFault(QString kind)
        : _kind(std::move(kind))
    { }
    ~StorageFault()
    {
        mend();
        if (_mounted)
            run("umount", { QStringLiteral("-l"), _dir });
    }
    StorageFault(const StorageFault &) = delete;
    StorageFault &operator=(const StorageFault &) = delete;

    // One row per kind, in a column "fault", for a data-driven test.
    static void addRows()
    {
        QTest::addColumn<QString>("fault");
        for (const QString &kind : kinds())
            QTest::addRow("%s", qPrintable(kind)) << kind;
    }

    static QStringList kinds()
    {
        return { QStringLiteral("permission denied"), QStringLiteral("read-only folder"),
            QStringLiteral("file replaced by a folder"), QStringLiteral("disk full") };
    }

    QString prepare(const QString &dir)
    {
        _dir = dir;
        QDir().mkpath(dir);
        if (_kind == u"read-only folder" || _kind == u"disk full") {
            if (!run("mount",
                    { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("size=256k"), QStringLiteral("tmpfs"), dir }))
                return QStringLiteral("cannot mount a small tmpfs here (needs root): ") + _kind;
            _mounted = true;
        }
        if (_kind == u"permission denied" && geteuid() == 0) {
            // Find out whether this file system has the immutable flag.
            if (!run("chattr", { QStringLiteral("+i"), dir }))
                return QStringLiteral("chattr +i is refused here");
            run("chattr", { QStringLiteral("-i"), dir });
        }
        return {};
    }

    bool breakIt()
    {
        _broken = true;
        if (_kind == u"permission denied") {
            if (geteuid() == 0)
                return run("chattr", { QStringLiteral("+i"), _dir });
            return QFile::setPermissions(_dir, QFile::ReadOwner | QFile::ExeOwner);
        }
        if (_kind == u"read-only folder")
            return run("mount", { QStringLiteral("-o"), QStringLiteral("remount,ro"), _dir });
        if (_kind == u"file replaced by a folder") {
            const QString file = QDir(_dir).filePath(QStringLiteral("preferences.json"));
            return QFile::remove(file) && QDir().mkdir(file);
        }
        // Disk full: a filler takes every free block.
        QFile filler(QDir(_dir).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        qint64 written = 0;
        while (filler.write(block) == block.size())
            written += block.size();
        return written > 0;
    }

    void mend()
    {
        if (!_broken)
            return;
        _broken = false;
        if (_kind == u"permission denied") {
            if (geteuid() == 0)
                run("chattr", { QStringLiteral("-i"), _dir });
            else
                QFile::setPermissions(_dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else if (_kind == u"read-only folder") {
            run("mount", { QStringLiteral("-o"), QStringLiteral("remount,rw"), _dir });
        } else if (_kind == u"file replaced by a folder") {
            QDir().rmdir(QDir(_dir).filePath(QStringLiteral("preferences.json")));
        } else {
            QFile::remove(QDir(_dir).filePath(QStringLiteral("filler")));
        }
    }

    // The file on disk still reads after the fault (a folder in its place
    // is no file).
    [[nodiscard]] bool keepsFile() const { return _kind != u"file replaced by a folder"; }

    static bool run(const char *program, const QStringList &args)
    {
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
        // ThreadSanitizer's runtime dies in the child that QProcess forks
        // from a threaded process; a plain spawn is what it handles.
        QList<QByteArray> bytes { QByteArray(program) };
        for (const QString &a : args)
            bytes << a.toLocal8Bit();
        std::vector<char *> argv;
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, program, nullptr, nullptr, argv.data(), environ) != 0)
            return false;
        int status = 0;
        return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
#endif
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QString::fromLatin1(program), args);
        return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit
            && p.exitCode() == 0;
    }

private:
    QString _kind;
    QString _dir;
    bool _mounted = false;
    bool _broken = false;
};

} // namespace testsupport
