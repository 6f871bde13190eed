/*
 * Checks the platform layer through its desktop pieces and through the Platform singleton that QML
 * calls. DesktopShareSheet is built with lambdas in place of its clipboard, mail-offer and
 * file-offer callbacks, so each test counts what it was handed. copyFile is checked on ordinary
 * targets and on a disk made to fail. The singleton tests depend on order within each test:
 * RecordingPlatform objects and setClipboard swap in doubles, which must be destroyed or swapped
 * back before the desktop pieces are read again.
 */
#include "platform/platform.h"
#include "platform/recording_platform.h"
#include "storage_faults.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Stands in for the browser: QDesktopServices hands URLs of its scheme here.
class UrlSink : public QObject
{
    Q_OBJECT

public:
    // Every URL routed to handle, in arrival order; it is compared whole, so an extra or
    // unexpected open would show up.
    QList<QUrl> received;

public slots:
    // A slot because QDesktopServices::setUrlHandler calls it by its name, "handle", through the
    // meta-object system.
    void handle(const QUrl &url) { received.append(url); }
};

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void mailtoEncodesSubjectAndBody_data();
    void mailtoEncodesSubjectAndBody();
    void desktopShareSheetCopiesAndOffersMail();
    void desktopShareSheetWritesTheFileAndOffersIt();
    void desktopShareSheetRefusesUnsafeNames_data();
    void desktopShareSheetRefusesUnsafeNames();
    void copyFileReplacesWholeOrNotAtAll();
    void copyFileOnAFullDiskFailsAndKeepsTheOldFile();
    void platformOffersSharedFiles();
    void desktopUrlOpenerReportsWhatTheSystemDid();
    void systemClipboardRoundTrip();
    void recordingPlatformReplacesAndRestores();
    void platformCallsForQml();
};

// Each row pairs inputs with the exact bytes toEncoded must give, so any change in escaping shows
// up as a byte difference.
void TestPlatform::mailtoEncodesSubjectAndBody_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("Arabic, UTF-8 encoded")
        << QStringLiteral("ذكر") << QStringLiteral("سبحان")
        << QByteArray("mailto:?subject=%D8%B0%D9%83%D8%B1&body=%D8%B3%D8%A8%D8%AD%D8%A7%D9%86");
    // A bare LF and an existing CRLF each come out as one %0D%0A: the two LFs give two pairs, and
    // the CRLF gives one pair, not two.
    QTest::newRow("line breaks become CRLF, both kinds")
        << QStringLiteral("s") << QStringLiteral("a\n\nb\r\nc")
        << QByteArray("mailto:?subject=s&body=a%0D%0A%0D%0Ab%0D%0Ac");
    // The characters & = ? # + and % itself are escaped inside values, and a space becomes %20
    // rather than +, so an embedded "&body=" stays text of the body.
    QTest::newRow("query characters cannot split the fields")
        << QStringLiteral("a&b=c d") << QStringLiteral("x?y#z&body=w+%")
        << QByteArray("mailto:?subject=a%26b%3Dc%20d&body=x%3Fy%23z%26body%3Dw%2B%25");
}

void TestPlatform::mailtoEncodesSubjectAndBody()
{
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QByteArray, encoded);

    const QUrl url = DesktopShareSheet::mailtoUrl(subject, body);
    QVERIFY(url.isValid());
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.toEncoded(), encoded);
}

void TestPlatform::desktopShareSheetCopiesAndOffersMail()
{
    QStringList copied;
    QList<DesktopShareSheet::MailOffer> offers;
    // Only the clipboard and mail-offer callbacks are given. shareText calls each of them once,
    // copying the text unchanged and building the mailto from the title, then the text.
    DesktopShareSheet sheet([&](const QString &t) { copied.append(t); },
        [&](const DesktopShareSheet::MailOffer &o) { offers.append(o); });

    QList<ShareSheet::Result> results;
    sheet.shareText(QStringLiteral("نص\nثان"), QStringLiteral("ذكر"),
        [&](ShareSheet::Result r) { results.append(r); });
    QCOMPARE(copied, QStringList { QStringLiteral("نص\nثان") });
    QCOMPARE(offers.size(), 1);
    QCOMPARE(offers.first().message, QStringLiteral("نُسخ النص للمشاركة"));
    QCOMPARE(offers.first().actionLabel, QStringLiteral("البريد"));
    QCOMPARE(offers.first().mailto,
        DesktopShareSheet::mailtoUrl(QStringLiteral("ذكر"), QStringLiteral("نص\nثان")));
    // The result callback is answered exactly once, with Done.
    QCOMPARE(results, QList<ShareSheet::Result> { ShareSheet::Result::Done });
}

void TestPlatform::desktopShareSheetWritesTheFileAndOffersIt()
{
    int touched = 0;
    QList<DesktopShareSheet::FileOffer> offers;
    // All three callbacks are given; touched counts any use of the text paths, which shareFile
    // must leave alone.
    DesktopShareSheet sheet([&](const QString &) { ++touched; },
        [&](const DesktopShareSheet::MailOffer &) { ++touched; },
        [&](const DesktopShareSheet::FileOffer &o) { offers.append(o); });

    // The explicit length of 17 keeps the embedded NUL and the 0xff byte, so the round trip must
    // be byte exact.
    const QByteArray bytes("%PDF-1.7\n\0binary\xff", 17);
    QList<ShareSheet::Result> results;
    // Shared twice with the same name, to show that the second share neither collides with the
    // first nor overwrites it.
    for (int i = 0; i < 2; ++i)
        sheet.shareFile(bytes, QStringLiteral("application/pdf"),
            QStringLiteral("أذكار الصباح.pdf"), QStringLiteral("أذكار الصباح — من تطبيق تازورا"),
            [&](ShareSheet::Result r) { results.append(r); });

    QCOMPARE(results,
        (QList<ShareSheet::Result> { ShareSheet::Result::Done, ShareSheet::Result::Done }));
    QCOMPARE(touched, 0);
    QCOMPARE(offers.size(), 2);
    for (const DesktopShareSheet::FileOffer &o : offers) {
        const QFileInfo info(o.path);
        QCOMPARE(info.fileName(), QStringLiteral("أذكار الصباح.pdf"));
        QCOMPARE(o.fileName, QStringLiteral("أذكار الصباح.pdf"));
        QCOMPARE(o.mimeType, QStringLiteral("application/pdf"));
        QCOMPARE(o.text, QStringLiteral("أذكار الصباح — من تطبيق تازورا"));
        // A fresh folder of the temporary directory, holding that file alone.
        QCOMPARE(info.dir().entryList(QDir::Files | QDir::Hidden), QStringList { info.fileName() });
        QVERIFY(info.dir().dirName().startsWith(DesktopShareSheet::kFolderPrefix));
        // The folder's parent, resolved to an absolute path, must equal the temp directory, so the
        // folder sits directly in it and not deeper.
        QCOMPARE(QFileInfo(info.dir().absolutePath()).dir().absolutePath(),
            QFileInfo(QDir::tempPath()).absoluteFilePath());
        QFile f(o.path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }
    // Each share has its own folder: the second does not touch the first.
    QVERIFY(offers[0].path != offers[1].path);
    // Each offered folder is removed here, and every removal must succeed.
    for (const DesktopShareSheet::FileOffer &o : offers)
        QVERIFY(QFileInfo(o.path).dir().removeRecursively());
}

void TestPlatform::desktopShareSheetRefusesUnsafeNames_data()
{
    QTest::addColumn<QString>("fileName");
    // Each row names a file that is empty, is a bare dot entry, carries a separator of either
    // kind, or holds a NUL; every one must throw before a folder is made.
    QTest::newRow("empty") << QString();
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dot-dot") << QStringLiteral("..");
    QTest::newRow("slash") << QStringLiteral("../x.pdf");
    QTest::newRow("backslash") << QStringLiteral("..\\x.pdf");
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral(".pdf");
}

void TestPlatform::desktopShareSheetRefusesUnsafeNames()
{
    QFETCH(QString, fileName);
    int offers = 0;
    int answers = 0;
    // Empty functions stand in for clipboard and mail, so only the file path runs, and the file
    // callback must not fire.
    DesktopShareSheet sheet({}, {}, [&](const DesktopShareSheet::FileOffer &) { ++offers; });
    // A snapshot of the prefixed folders already in the temp directory, so leftovers from earlier
    // runs do not upset the comparison.
    const QStringList before
        = QDir(QDir::tempPath()).entryList({ DesktopShareSheet::kFolderPrefix + u'*' }, QDir::Dirs);
    // The refusal is a thrown ShareError, and the result callback is not answered either.
    QVERIFY_THROWS_EXCEPTION(ShareError,
        sheet.shareFile(QByteArray("%PDF-"), QStringLiteral("application/pdf"), fileName, QString(),
            [&](ShareSheet::Result) { ++answers; }));
    QCOMPARE(offers, 0);
    QCOMPARE(answers, 0);
    // No folder is left behind.
    QCOMPARE(
        QDir(QDir::tempPath()).entryList({ DesktopShareSheet::kFolderPrefix + u'*' }, QDir::Dirs),
        before);
}

void TestPlatform::copyFileReplacesWholeOrNotAtAll()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.pdf"));
    const QString target = dir.filePath(QStringLiteral("target.pdf"));
    // Returns true only when the whole buffer was written, so a short write fails the QVERIFY.
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    // A sentinel instead of an empty array tells a missing file apart from an empty one.
    auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };
    QVERIFY(write(source, QByteArray("%PDF-new")));
    // The old target is longer than the new source, so a copy that wrote over it without
    // truncating would leave a tail behind.
    QVERIFY(write(target, QByteArray("%PDF-old and longer")));

    // An empty QString means success; any failure comes back as a non-empty message.
    QCOMPARE(DesktopShareSheet::copyFile(source, target), QString());
    QCOMPARE(read(target), QByteArray("%PDF-new"));
    QCOMPARE(read(source), QByteArray("%PDF-new"));
    // Saving onto itself keeps the file.
    QCOMPARE(DesktopShareSheet::copyFile(source, source), QString());
    QCOMPARE(read(source), QByteArray("%PDF-new"));

    // A missing source, and a target that cannot be written (its "folder"
    // is a file): an error, and nothing written or replaced.
    QVERIFY(
        !DesktopShareSheet::copyFile(dir.filePath(QStringLiteral("gone.pdf")), target).isEmpty());
    QCOMPARE(read(target), QByteArray("%PDF-new"));
    // The target path runs through target.pdf, which is a file, so the copy cannot be created
    // there; the message must name the file it tried to write.
    const QString error = DesktopShareSheet::copyFile(source, target + QStringLiteral("/x.pdf"));
    QVERIFY2(error.contains(QStringLiteral("x.pdf")), qPrintable(error));
    QCOMPARE(read(target), QByteArray("%PDF-new"));
    // Only the two files remain: no temporary or partial file is left after the failed copies.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral("source.pdf"), QStringLiteral("target.pdf") }));
}

void TestPlatform::copyFileOnAFullDiskFailsAndKeepsTheOldFile()
{
    QTemporaryDir sourceDir;
    QTemporaryDir dir;
    const QString disk = dir.filePath(QStringLiteral("disk"));
    testsupport::StorageFault fault(QStringLiteral("disk full"));
    // prepare returns a non-empty reason when the fault cannot be set up here, and the test is
    // then skipped rather than failed.
    if (const QString why = fault.prepare(disk); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString source = sourceDir.filePath(QStringLiteral("source.pdf"));
    const QString target = QDir(disk).filePath(QStringLiteral("target.pdf"));
    const QByteArray old("%PDF-old");
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        QFile s(source);
        QVERIFY(s.open(QIODevice::WriteOnly));
        QVERIFY(s.write(QByteArray(1000, 'p')) == 1000);
    }
    QVERIFY(fault.breakIt());

    // A buffered save file on a full disk used to commit an empty file and
    // report success.
    const QString error = DesktopShareSheet::copyFile(source, target);
    QVERIFY2(!error.isEmpty(), "a full disk must be reported");
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The old content must survive byte for byte: the failed copy leaves the target as it was.
    QCOMPARE(f.readAll(), old);
}

void TestPlatform::platformOffersSharedFiles()
{
    // The singleton's share sheet turns a file share into the fileOffered signal, whose arguments
    // 0, 1 and 2 are the file URL, the file name and the text.
    Platform *p = Platform::instance();
    QSignalSpy offered(p, &Platform::fileOffered);
    // An empty result callback is passed, and the share still goes through.
    p->shareSheet()->shareFile(QByteArray("%PDF-x"), QStringLiteral("application/pdf"),
        QStringLiteral("قسم.pdf"), QStringLiteral("قسم — من تطبيق تازورا"), {});
    QCOMPARE(offered.count(), 1);
    const QUrl file = offered.first().at(0).toUrl();
    QVERIFY(file.isLocalFile());
    QCOMPARE(QFileInfo(file.toLocalFile()).fileName(), QStringLiteral("قسم.pdf"));
    QCOMPARE(offered.first().at(1).toString(), QStringLiteral("قسم.pdf"));
    QCOMPARE(offered.first().at(2).toString(), QStringLiteral("قسم — من تطبيق تازورا"));

    // "Save as…" from QML: local file URLs only.
    QTemporaryDir dir;
    const QUrl target = QUrl::fromLocalFile(dir.filePath(QStringLiteral("نسخة.pdf")));
    // saveFileAs copies the offered file to a local target and returns an empty string on success.
    QCOMPARE(p->saveFileAs(file, target), QString());
    QFile saved(target.toLocalFile());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("%PDF-x"));
    QVERIFY(!p->saveFileAs(file, QUrl(QStringLiteral("https://example.org/x.pdf"))).isEmpty());
    // The suggested save URL keeps the given file name as it is.
    QCOMPARE(Platform::suggestedSaveUrl(QStringLiteral("قسم.pdf")).fileName(),
        QStringLiteral("قسم.pdf"));
    QVERIFY(QFileInfo(Platform::saveFolder().toLocalFile()).isDir());

    // Removes the share folder this test caused.
    QVERIFY(QFileInfo(file.toLocalFile()).dir().removeRecursively());
}

void TestPlatform::desktopUrlOpenerReportsWhatTheSystemDid()
{
    UrlSink sink;
    // Routes the made-up scheme to sink.handle, so this open reaches no real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("tazora-test"), &sink, "handle");
    DesktopUrlOpener opener;
    QList<bool> answers;
    auto record = [&](bool ok) { answers.append(ok); };

    // Expected answers, in order: true for the routed URL, then false for the relative one and
    // false for the empty URL, neither of which reaches the sink.
    opener.open(QUrl(QStringLiteral("tazora-test://x/y?z=1")), record);
    // A relative URL would be taken for a local file: refused unasked.
    opener.open(QUrl(QStringLiteral("www.example.org")), record);
    opener.open(QUrl(), record);
    // Unset before the checks, so a failing check does not leave the handler installed for later
    // tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("tazora-test"));

    QCOMPARE(sink.received, QList<QUrl> { QUrl(QStringLiteral("tazora-test://x/y?z=1")) });
    QCOMPARE(answers, (QList<bool> { true, false, false }));
}

void TestPlatform::systemClipboardRoundTrip()
{
    SystemClipboard clipboard;
    clipboard.setText(QStringLiteral("سبحان الله\n\n— من تطبيق تازورا"));
    QCOMPARE(clipboard.text(), QStringLiteral("سبحان الله\n\n— من تطبيق تازورا"));
    // Read back through QGuiApplication too, to show the text reached the system clipboard and not
    // only the wrapper.
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard.text());
}

void TestPlatform::recordingPlatformReplacesAndRestores()
{
    Platform *p = Platform::instance();
    // The desktop pieces, remembered before any double is installed, to check that each one comes
    // back at the end.
    Clipboard *const desktopClipboard = p->clipboard();
    Haptics *const desktopHaptics = p->haptics();
    ShareSheet *const desktopSheet = p->shareSheet();
    UrlOpener *const desktopOpener = p->urlOpener();
    {
        RecordingPlatform outer;
        QCOMPARE(p->clipboard(), &outer.clipboard);
        {
            // A second RecordingPlatform nested in the first replaces the doubles again; the
            // replacements unwind in reverse order as the scopes end.
            RecordingPlatform inner;
            QCOMPARE(p->haptics(), &inner.haptics);
            p->haptics()->light();
            p->haptics()->heavy();
            p->haptics()->medium();
            // The order of the calls is recorded, not just their count.
            QCOMPARE(inner.haptics.impacts,
                (QList<HapticImpact> {
                    HapticImpact::Light, HapticImpact::Heavy, HapticImpact::Medium }));
        }
        // The inner doubles are gone; the outer ones are back, untouched.
        QCOMPARE(p->haptics(), &outer.haptics);
        QCOMPARE(p->shareSheet(), &outer.shareSheet);
        QCOMPARE(p->urlOpener(), &outer.urlOpener);
        QVERIFY(outer.haptics.impacts.isEmpty());
    }
    QCOMPARE(p->clipboard(), desktopClipboard);
    QCOMPARE(p->haptics(), desktopHaptics);
    QCOMPARE(p->shareSheet(), desktopSheet);
    QCOMPARE(p->urlOpener(), desktopOpener);
}

void TestPlatform::platformCallsForQml()
{
    Platform *p = Platform::instance();
    QSignalSpy offered(p, &Platform::mailOffered);
    QSignalSpy opened(p, &Platform::urlOpened);

    // Only the clipboard replaced: the desktop share sheet copies into it.
    RecordingClipboard clipboard;
    // setClipboard returns the clipboard it replaced, which is put back right after so that later
    // code sees the desktop one again.
    Clipboard *const before = p->setClipboard(&clipboard);
    // shareText copies into the replaced clipboard too, so texts holds both the shared and the
    // copied text, in call order.
    p->shareText(QStringLiteral("نص"), QStringLiteral("ذكر"));
    p->copyText(QStringLiteral("آخر"));
    p->setClipboard(before);
    QCOMPARE(clipboard.texts, (QStringList { QStringLiteral("نص"), QStringLiteral("آخر") }));
    QCOMPARE(offered.count(), 1);
    // The mailto URL is the third argument of mailOffered.
    QCOMPARE(offered.first().at(2).toUrl(),
        DesktopShareSheet::mailtoUrl(QStringLiteral("ذكر"), QStringLiteral("نص")));

    RecordingPlatform doubles;
    // The double is told to answer false, and urlOpened carries that answer as its second
    // argument.
    doubles.urlOpener.answer = false;
    p->openUrl(QUrl(QStringLiteral("https://a.org")));
    p->mediumImpact();
    QCOMPARE(doubles.urlOpener.urls, QList<QUrl> { QUrl(QStringLiteral("https://a.org")) });
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().at(1).toBool(), false);
    // mediumImpact reaches the haptics double as a single Medium.
    QCOMPARE(doubles.haptics.impacts, QList<HapticImpact> { HapticImpact::Medium });
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
