#include "platform/instance_guard.h"

#include <QDir>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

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

QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "tst_instance_guard.moc"
