#include "platform/instance_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char **environ;

using Claim = InstanceGuard::Claim;

namespace {

// Leaves the folder's lock as a process killed while it owned the folder
// would: taken by a child that ends without letting go.
bool leaveStaleLock(const QString &dir)
{
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(QDir(dir).filePath(QString::fromLatin1(LocalInstanceGuard::kLockFileName)));
        _exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

// The handover, played by this test program started again: "owner" claims
// the folder, prepares the handover and execs itself as "adopter", which
// says "gap" and waits for a byte on TST_GUARD_GO before it adopts the
// socket; then it reports its claim and the first request it receives.
// Lines go to the descriptor TST_GUARD_REPORT.
void report(const QByteArray &line)
{
    const QByteArray text = line + '\n';
    const int fd = qEnvironmentVariableIntValue("TST_GUARD_REPORT");
    if (::write(fd, text.constData(), size_t(text.size())) != text.size())
        std::_Exit(3);
}

int playHandover(int argc, char **argv)
{
    const QString dir = qEnvironmentVariable("TST_GUARD_DIR");
    if (qgetenv("TST_GUARD_ROLE") == "owner") {
        QCoreApplication app(argc, argv);
        LocalInstanceGuard guard;
        report("owner " + QByteArray::number(int(guard.claim(dir, {}))));
        const int descriptor = guard.prepareHandover();
        qputenv("TST_GUARD_ROLE", "adopter");
        qputenv("TST_GUARD_HANDED", QByteArray::number(descriptor));
        ::execv("/proc/self/exe", argv);
        return 4;
    }
    report("gap");
    char go = 0;
    if (::read(qEnvironmentVariableIntValue("TST_GUARD_GO"), &go, 1) != 1)
        return 5;
    QCoreApplication app(argc, argv);
    LocalInstanceGuard guard;
    QObject::connect(&guard, &InstanceGuard::requestReceived, &app, [&](const QByteArray &r) {
        report("request " + r);
        QCoreApplication::quit();
    });
    const Claim claim
        = guard.adopt(dir, qEnvironmentVariableIntValue("TST_GUARD_HANDED"), "adopter's own");
    report("adopted " + QByteArray::number(int(claim)) + ' '
        + QByteArray::number(int(guard.locked())));
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    return app.exec();
}

// One line from fd, or what came before the timeout.
QByteArray readLine(int fd)
{
    QByteArray line;
    char c = 0;
    pollfd p { fd, POLLIN, 0 };
    while (::poll(&p, 1, 30000) > 0 && ::read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

} // namespace

// One app per data folder: who owns a folder, and what reaches the owner.
class TestInstanceGuard : public QObject
{
    Q_OBJECT

private slots:
    void claim_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("expected");
        QTest::addRow("free folder") << "nothing" << int(Claim::Owner);
        QTest::addRow("stale lock of a killed run") << "stale lock" << int(Claim::Owner);
        QTest::addRow("app running on the folder") << "owner" << int(Claim::Forwarded);
        QTest::addRow("app running on another folder") << "owner elsewhere" << int(Claim::Owner);
    }
    void claim()
    {
        QFETCH(QString, before);
        QFETCH(int, expected);
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("data"));
        QDir().mkpath(dir);
        LocalInstanceGuard owner;
        QSignalSpy received(&owner, &InstanceGuard::requestReceived);
        if (before == u"stale lock")
            QVERIFY(leaveStaleLock(dir));
        else if (before == u"owner")
            QCOMPARE(owner.claim(dir, {}), Claim::Owner);
        else if (before == u"owner elsewhere")
            QCOMPARE(owner.claim(root.filePath(QStringLiteral("other")), {}), Claim::Owner);

        LocalInstanceGuard second;
        // Another spelling of the same folder is the same folder.
        const QByteArray request(R"({"open":"أذكار المساء"})");
        QCOMPARE(int(second.claim(dir + QStringLiteral("/./"), request)), expected);
        QCOMPARE(second.locked(), expected == int(Claim::Owner));
        if (expected == int(Claim::Forwarded)) {
            QTRY_COMPARE(received.count(), 1);
            QCOMPARE(received.first().first().toByteArray(), request);
        } else {
            QCOMPARE(received.count(), 0);
        }
    }

    // An owner that execs into a program that adopts the folder: between
    // the two, a later start is queued on the socket and served by the new
    // program, and nobody else can take the lock; the new program owns the
    // folder and frees it when it ends.
    void handoverAcrossExec()
    {
        QTemporaryDir dir;
        int reportPipe[2];
        int goPipe[2];
        QVERIFY(::pipe(reportPipe) == 0 && ::pipe(goPipe) == 0);
        QStringList env;
        for (char **e = environ; *e; ++e)
            env << QString::fromLocal8Bit(*e);
        env << QStringLiteral("TST_GUARD_ROLE=owner")
            << QStringLiteral("TST_GUARD_DIR=") + dir.path()
            << QStringLiteral("TST_GUARD_REPORT=%1").arg(reportPipe[1])
            << QStringLiteral("TST_GUARD_GO=%1").arg(goPipe[0]);
        std::vector<QByteArray> envBytes;
        for (const QString &e : env)
            envBytes.push_back(e.toLocal8Bit());
        std::vector<char *> envp;
        for (QByteArray &e : envBytes)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        QByteArray program("/proc/self/exe");
        QByteArray arg0("tst_instance_guard");
        char *argv[] = { arg0.data(), nullptr };
        pid_t child = 0;
        QCOMPARE(
            ::posix_spawn(&child, program.constData(), nullptr, nullptr, argv, envp.data()), 0);
        ::close(reportPipe[1]);
        ::close(goPipe[0]);

        QCOMPARE(
            readLine(reportPipe[0]), QByteArray("owner ") + QByteArray::number(int(Claim::Owner)));
        QCOMPARE(readLine(reportPipe[0]), QByteArray("gap"));
        // Nobody accepts on the socket now, and the lock names the process.
        QLockFile probe(
            QDir(dir.path()).filePath(QString::fromLatin1(LocalInstanceGuard::kLockFileName)));
        probe.setStaleLockTime(0);
        QVERIFY(!probe.tryLock(0));
        LocalInstanceGuard second;
        const QByteArray request(R"({"open":"أذكار الصباح"})");
        QCOMPARE(second.claim(dir.path(), request), Claim::Forwarded);
        QVERIFY(!second.locked());

        QCOMPARE(::write(goPipe[1], "g", 1), ssize_t(1));
        QCOMPARE(readLine(reportPipe[0]),
            QByteArray("adopted ") + QByteArray::number(int(Claim::Owner)) + " 1");
        QCOMPARE(readLine(reportPipe[0]), QByteArray("request ") + request);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
        ::close(reportPipe[0]);
        ::close(goPipe[1]);

        LocalInstanceGuard next;
        QCOMPARE(next.claim(dir.path(), {}), Claim::Owner);
        QVERIFY(next.locked());
    }

    // Once the owner is gone, its folder is free again.
    void folderIsFreedWhenTheOwnerEnds()
    {
        QTemporaryDir dir;
        {
            LocalInstanceGuard owner;
            QCOMPARE(owner.claim(dir.path(), {}), Claim::Owner);
        }
        LocalInstanceGuard next;
        QCOMPARE(next.claim(dir.path(), {}), Claim::Owner);
        QVERIFY(next.locked());
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("TST_GUARD_ROLE"))
        return playHandover(argc, argv);
    QCoreApplication app(argc, argv);
    TestInstanceGuard test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_instance_guard.moc"
