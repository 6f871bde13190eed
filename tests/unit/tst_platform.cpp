#include "platform/platform.h"
#include "platform/recording_platform.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

// Stands in for the browser: QDesktopServices hands URLs of its scheme here.
class UrlSink : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> received;

public slots:
    void handle(const QUrl &url) { received.append(url); }
};

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void mailtoEncodesSubjectAndBody_data();
    void mailtoEncodesSubjectAndBody();
    void desktopShareSheetCopiesAndOffersMail();
    void desktopShareSheetDoesNotShareFilesYet();
    void desktopUrlOpenerReportsWhatTheSystemDid();
    void systemClipboardRoundTrip();
    void recordingPlatformReplacesAndRestores();
    void platformCallsForQml();
};

void TestPlatform::mailtoEncodesSubjectAndBody_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("Arabic, UTF-8 encoded")
        << QStringLiteral("ذكر") << QStringLiteral("سبحان")
        << QByteArray("mailto:?subject=%D8%B0%D9%83%D8%B1&body=%D8%B3%D8%A8%D8%AD%D8%A7%D9%86");
    QTest::newRow("line breaks become CRLF, both kinds")
        << QStringLiteral("s") << QStringLiteral("a\n\nb\r\nc")
        << QByteArray("mailto:?subject=s&body=a%0D%0A%0D%0Ab%0D%0Ac");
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
    QCOMPARE(results, QList<ShareSheet::Result> { ShareSheet::Result::Done });
}

void TestPlatform::desktopShareSheetDoesNotShareFilesYet()
{
    int touched = 0;
    DesktopShareSheet sheet([&](const QString &) { ++touched; },
        [&](const DesktopShareSheet::MailOffer &) { ++touched; });
    QList<ShareSheet::Result> results;
    sheet.shareFile(QByteArray("%PDF-1.7"), QStringLiteral("application/pdf"),
        QStringLiteral("أذكار الصباح.pdf"), QStringLiteral("نص"),
        [&](ShareSheet::Result r) { results.append(r); });
    QCOMPARE(results, QList<ShareSheet::Result> { ShareSheet::Result::NotDone });
    QCOMPARE(touched, 0);
}

void TestPlatform::desktopUrlOpenerReportsWhatTheSystemDid()
{
    UrlSink sink;
    QDesktopServices::setUrlHandler(QStringLiteral("tazora-test"), &sink, "handle");
    DesktopUrlOpener opener;
    QList<bool> answers;
    auto record = [&](bool ok) { answers.append(ok); };

    opener.open(QUrl(QStringLiteral("tazora-test://x/y?z=1")), record);
    // A relative URL would be taken for a local file: refused unasked.
    opener.open(QUrl(QStringLiteral("www.example.org")), record);
    opener.open(QUrl(), record);
    QDesktopServices::unsetUrlHandler(QStringLiteral("tazora-test"));

    QCOMPARE(sink.received, QList<QUrl> { QUrl(QStringLiteral("tazora-test://x/y?z=1")) });
    QCOMPARE(answers, (QList<bool> { true, false, false }));
}

void TestPlatform::systemClipboardRoundTrip()
{
    SystemClipboard clipboard;
    clipboard.setText(QStringLiteral("سبحان الله\n\n— من تطبيق تازورا"));
    QCOMPARE(clipboard.text(), QStringLiteral("سبحان الله\n\n— من تطبيق تازورا"));
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard.text());
}

void TestPlatform::recordingPlatformReplacesAndRestores()
{
    Platform *p = Platform::instance();
    Clipboard *const desktopClipboard = p->clipboard();
    Haptics *const desktopHaptics = p->haptics();
    ShareSheet *const desktopSheet = p->shareSheet();
    UrlOpener *const desktopOpener = p->urlOpener();
    {
        RecordingPlatform outer;
        QCOMPARE(p->clipboard(), &outer.clipboard);
        {
            RecordingPlatform inner;
            QCOMPARE(p->haptics(), &inner.haptics);
            p->haptics()->light();
            p->haptics()->heavy();
            p->haptics()->medium();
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
    Clipboard *const before = p->setClipboard(&clipboard);
    p->shareText(QStringLiteral("نص"), QStringLiteral("ذكر"));
    p->copyText(QStringLiteral("آخر"));
    p->setClipboard(before);
    QCOMPARE(clipboard.texts, (QStringList { QStringLiteral("نص"), QStringLiteral("آخر") }));
    QCOMPARE(offered.count(), 1);
    QCOMPARE(offered.first().at(2).toUrl(),
        DesktopShareSheet::mailtoUrl(QStringLiteral("ذكر"), QStringLiteral("نص")));

    RecordingPlatform doubles;
    doubles.urlOpener.answer = false;
    p->openUrl(QUrl(QStringLiteral("https://a.org")));
    p->mediumImpact();
    QCOMPARE(doubles.urlOpener.urls, QList<QUrl> { QUrl(QStringLiteral("https://a.org")) });
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().at(1).toBool(), false);
    QCOMPARE(doubles.haptics.impacts, QList<HapticImpact> { HapticImpact::Medium });
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
