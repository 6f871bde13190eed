/*
 * Tests how StorageNoticeState turns a PreferenceStore's save and read troubles into messages and
 * a quit-confirmation flag. Each case builds a store over a temporary folder, which StorageFault
 * often breaks on purpose. It attaches the state with setStore, then checks saveFailing, the
 * message texts and quitNeedsConfirmation before and after the trouble. Expected messages come
 * from the class's own text functions, so the tests pin down which text and which path are chosen,
 * not the wording.
 */
#include "app/storage_notice_state.h"
#include "platform/recording_platform.h"
#include "storage/preference_store.h"
#include "storage_faults.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using testsupport::StorageFault;

namespace {
// A message as a screen reader or a copy gives it: without the direction
// marks that keep its paths in order on screen.
QString bare(QString text)
{
    // Only these three marks are removed, so a message that wrapped its paths in any other mark
    // would fail the contains checks below.
    for (const char16_t mark : { u'\u200E', u'\u202A', u'\u202C' })
        text.remove(QChar(mark));
    return text;
}
} // namespace

// What the user is told of the store, and when quitting asks first.
class TestStorageNoticeState : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a fault that StorageFault can cause and the reason sentence the save message
    // must carry for it.
    void failingSaveIsToldUntilItLands_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::addRow("permission denied") << "permission denied"
                                           << "لا يُسمح بالكتابة فيه.";
        QTest::addRow("read-only folder") << "read-only folder"
                                          << "القرص للقراءة فقط.";
        QTest::addRow("file replaced by a folder") << "file replaced by a folder"
                                                   << "في مكان الملف مجلد بالاسم نفسه.";
        QTest::addRow("disk full") << "disk full"
                                   << "القرص ممتلئ.";
    }
    void failingSaveIsToldUntilItLands()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("data"));
        StorageFault cause(fault);
        // A non-empty answer means this fault can't be produced here, so the row is skipped rather
        // than failed.
        const QString skip = cause.prepare(dir);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        PreferenceStore store(dir);
        // Short retry delays keep the store's repeated save attempts well inside the time the QTRY
        // checks below keep polling.
        store.setRetryDelays(10ms, 40ms);
        store.setInt(QStringLiteral("n"), 1);
        // The first value must reach disk before the fault, so the state starts with nothing
        // failing.
        QVERIFY(store.flush());

        StorageNoticeState state;
        state.setStore(&store);
        QVERIFY(!state.saveFailing());
        QVERIFY(state.saveMessage().isEmpty());
        QVERIFY(!state.quitNeedsConfirmation());

        // Breaking the folder alone saves nothing; only the change that follows makes the store
        // try, and the failure shows up later, hence QTRY.
        QVERIFY(cause.breakIt());
        store.setInt(QStringLiteral("n"), 2);
        QTRY_VERIFY(state.saveFailing());
        QCOMPARE(state.saveMessage(), StorageNoticeState::saveFailedText(dir, reason));
        QVERIFY(bare(state.saveMessage()).contains(QDir::toNativeSeparators(dir)));
        // An unsaved change while saving fails is what makes quitting ask first.
        QVERIFY(state.quitNeedsConfirmation());

        // No new change is made after mending: the store's own retries must land the pending value
        // and clear the notice.
        cause.mend();
        QTRY_VERIFY(!state.saveFailing());
        QVERIFY(state.saveMessage().isEmpty());
        QVERIFY(!state.quitNeedsConfirmation());
    }

    void unreadableFileIsToldOnceWithItsCopy()
    {
        QTemporaryDir dir;
        {
            QFile f(dir.filePath(QStringLiteral("preferences.json")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // An array that is opened but never closed is not valid JSON, so loading this file
            // fails.
            f.write(R"({"favorites": [)");
        }
        PreferenceStore store(dir.path());
        StorageNoticeState state;
        state.setStore(&store);
        // The notice is already set when setStore returns, with no wait, because the store failed
        // its read when it was built.
        QVERIFY(state.readNoticeShown());
        const QStringList aside
            = QDir(dir.path()).entryList({ QStringLiteral("preferences.json.corrupt-*") });
        // Exactly one copy: loading moves the bad file aside once.
        QCOMPARE(aside.size(), 1);
        QCOMPARE(state.readMessage(), StorageNoticeState::keptCopyText(aside.first(), dir.path()));
        QVERIFY(bare(state.readMessage()).contains(aside.first()));
        QVERIFY(bare(state.readMessage()).contains(QDir::toNativeSeparators(dir.path())));
        // A fresh file is written: nothing to ask at quit.
        store.setBool(QStringLiteral("haptics"), false);
        QVERIFY(store.flush());
        QVERIFY(!state.quitNeedsConfirmation());

        // The recording platform keeps each URL it is asked to open, and its answer decides
        // whether opening reports success.
        RecordingPlatform platform;
        QSignalSpy failed(&state, &StorageNoticeState::folderOpenFailed);
        state.openFolder();
        // openFolder opens the data folder itself, not the copy.
        QCOMPARE(platform.urlOpener.urls, QList<QUrl>({ QUrl::fromLocalFile(dir.path()) }));
        QCOMPARE(failed.count(), 0);
        platform.urlOpener.answer = false;
        state.openFolder();
        // Each refused open emits folderOpenFailed once.
        QCOMPARE(failed.count(), 1);

        // Dismissing clears both the flag and the message.
        state.dismissReadNotice();
        QVERIFY(!state.readNoticeShown());
        QVERIFY(state.readMessage().isEmpty());
    }

    void goodFileTellsNothing()
    {
        // A store reopened over a file it wrote itself reads cleanly: no notice of either kind.
        QTemporaryDir dir;
        PreferenceStore store(dir.path());
        store.setInt(QStringLiteral("n"), 1);
        QVERIFY(store.flush());
        // A second instance is needed because the first found an empty folder and wrote the file
        // rather than reading it.
        PreferenceStore reopened(dir.path());
        StorageNoticeState state;
        state.setStore(&reopened);
        QVERIFY(!state.readNoticeShown());
        QVERIFY(!state.saveFailing());
        QVERIFY(state.readMessage().isEmpty());
    }

    // The file cannot be moved aside: the notice says nothing will be saved,
    // and quitting after a change asks first.
    void unreadableFileLeftInPlaceIsTold()
    {
        QTemporaryDir root;
        const QString dir = root.filePath(QStringLiteral("data"));
        StorageFault cause(QStringLiteral("read-only folder"));
        const QString skip = cause.prepare(dir);
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        {
            QFile f(QDir(dir).filePath(QStringLiteral("preferences.json")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[");
        }
        // The bad file is written before the folder turns read-only, so loading finds it but
        // cannot move it aside.
        QVERIFY(cause.breakIt());
        PreferenceStore store(dir);
        StorageNoticeState state;
        state.setStore(&store);
        QVERIFY(state.readNoticeShown());
        // notMovedText takes only the folder, since no copy exists.
        QCOMPARE(state.readMessage(), StorageNoticeState::notMovedText(dir));
        // Before any change nothing can be lost; the first change that cannot be saved makes
        // quitting ask.
        QVERIFY(!state.quitNeedsConfirmation());
        store.setInt(QStringLiteral("n"), 1);
        QVERIFY(state.quitNeedsConfirmation());
    }
};

// QTEST_MAIN supplies the application object and event loop that the QTRY waits and the signal spy
// need.
QTEST_MAIN(TestStorageNoticeState)
#include "tst_storage_notice_state.moc"
