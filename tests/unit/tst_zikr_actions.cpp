/*
 * Tests the zikr action helpers: the text built for copy and share, notes turned into plain text,
 * notes split into link spans and rich text, the long-press menu items, the info sheet, clipboard
 * and share sheet use, link opening, and the QML wrapper that routes menu choices. Tests that
 * reach the platform build a RecordingPlatform on the stack first. Nothing passes it to the
 * actions, yet its clipboard, share sheet and URL opener fields then hold what the actions asked
 * for. With holdAnswers set, the share sheet or opener stays silent until the test calls
 * finishHeld or answerHeld, so the order of callbacks can be checked. Each data-driven test pairs
 * a _data table with a body that fetches one row.
 */
#include "core/linkified_text.h"
#include "models/json.h"
#include "platform/recording_platform.h"
#include "screens/shared/zikr_actions.h"
#include "services/azkar_library.h"

#include "test_support.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using testsupport::TempStore;

namespace {

// Closing line that formatText appends, after a blank line, to every result. Expected strings
// below are built as the body plus this suffix.
const QString kSignature = QStringLiteral("\n\n— من تطبيق تازورا");

// Builds a Zikr with one fixed id, so each case varies only the text, the count and the note. The
// note defaults to empty.
Zikr zikr(const QString &text, int count, const QString &info = {})
{
    return Zikr(QStringLiteral("morning#1"), text, count, info);
}

// A span as (shown text, target); the target is empty for plain text.
using Run = QPair<QString, QString>;

// Flattens spans into (text, target) pairs so whole lists compare with QCOMPARE. Start and end
// offsets are dropped here; linkSpans checks them on its own.
QList<Run> runs(const QList<LinkSpan> &spans)
{
    QList<Run> out;
    for (const LinkSpan &s : spans)
        out.append({ s.text, s.isLink ? s.url : QString() });
    return out;
}

// Shorthand for an expected run with no target.
Run plain(const QString &text)
{
    return { text, QString() };
}

} // namespace

class TestZikrActions : public QObject
{
    Q_OBJECT

private slots:
    void formatText_data();
    void formatText();
    void plainInfo_data();
    void plainInfo();
    void linkSpans_data();
    void linkSpans();
    void richTextShowsLabelsAndOpensTargets();
    void menuItems_data();
    void menuItems();
    void infoSheet();
    void copyPutsTextOnClipboardAndReplacesMessage();
    void shareHandsTextWithNoteToShareSheet();
    void openLink_data();
    void openLink();
    void openLinkReportsAfterTheWaitAndQueues();
    void qmlWrapperRoutesMenuChoices();
};

// The count line follows the Arabic number forms. A count of 2 gets a word with no digit. Counts 3
// to 10 get the digit and a plural word, and 11 and above get the digit and a singular word.
// Counts of 1 or less add no line. The note appears only when withInfo is true, converted by the
// same rule as _plainInfo.
void TestZikrActions::formatText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("withInfo");
    QTest::addColumn<QString>("expected");

    const QString t = QStringLiteral("سبحان الله");
    // The body is trimmed at both ends before the other parts are appended, so the leading blanks
    // and trailing newline vanish.
    QTest::newRow("count 1: text and closing line only")
        << QStringLiteral("  سبحان الله\n") << 1 << QString() << false << t + kSignature;
    QTest::newRow("count 0 adds no repetition line")
        << t << 0 << QString() << false << t + kSignature;
    QTest::newRow("negative count adds none") << t << -3 << QString() << false << t + kSignature;
    QTest::newRow("count 2") << t << 2 << QString() << false
                             << t + QStringLiteral("\n\n(مرتان)") + kSignature;
    QTest::newRow("count 3") << t << 3 << QString() << false
                             << t + QStringLiteral("\n\n(3 مرات)") + kSignature;
    QTest::newRow("count 10") << t << 10 << QString() << false
                              << t + QStringLiteral("\n\n(10 مرات)") + kSignature;
    QTest::newRow("count 11") << t << 11 << QString() << false
                              << t + QStringLiteral("\n\n(11 مرة)") + kSignature;
    QTest::newRow("count 100") << t << 100 << QString() << false
                               << t + QStringLiteral("\n\n(100 مرة)") + kSignature;
    QTest::newRow("note left out without withInfo")
        << t << 1 << QStringLiteral("رواه مسلم") << false << t + kSignature;
    // A note that trims to nothing adds neither a blank separator nor an empty line.
    QTest::newRow("white-space note counts as none")
        << t << 1 << QStringLiteral(" \n\t ") << true << t + kSignature;
    // The parts come in the order body, count line, note, signature, each joined by a blank line.
    // The labelled link becomes "label: url" and the bare link is left as written.
    QTest::newRow("all parts, in order, note trimmed and links plain")
        << QStringLiteral("\nأعوذ بالله\n") << 3
        << QStringLiteral("\n رواه [المصدر](https://a.org/x) و https://b.org \n") << true
        << QStringLiteral("أعوذ بالله\n\n(3 مرات)\n\nرواه المصدر: https://a.org/x و https://b.org")
            + kSignature;
}

// Runs one formatText row: the zikr is built from the row and the result must equal the expected
// string exactly.
void TestZikrActions::formatText()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, info);
    QFETCH(bool, withInfo);
    QFETCH(QString, expected);
    QCOMPARE(ZikrActions::formatText(zikr(text, count, info), withInfo), expected);
}

// _plainInfo trims the note and rewrites each labelled link as its label, a colon, a space and the
// URL. Every other character, bare links included, is kept as written.
void TestZikrActions::plainInfo_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("expected");

    QTest::newRow("trimmed") << QStringLiteral("\n  رواه البخاري \n")
                             << QStringLiteral("رواه البخاري");
    QTest::newRow("labelled link in place")
        << QStringLiteral("انظر [المصدر](https://a.org/p?q=1) ففيه")
        << QStringLiteral("انظر المصدر: https://a.org/p?q=1 ففيه");
    QTest::newRow("bare links as written") << QStringLiteral("www.a.org و http://b.org.")
                                           << QStringLiteral("www.a.org و http://b.org.");
    // Nothing is inserted between adjacent links, so the second label follows the first URL
    // directly.
    QTest::newRow("two labelled links") << QStringLiteral("[أ](http://a.org)[ب](https://b.org)")
                                        << QStringLiteral("أ: http://a.orgب: https://b.org");
    QTest::newRow("label over several lines") << QStringLiteral("[سطر\nوسطر](https://a.org)")
                                              << QStringLiteral("سطر\nوسطر: https://a.org");
    // The URL is taken only up to the first closing parenthesis. The second one stays as ordinary
    // text and lands right after the URL, so the output still reads with both.
    QTest::newRow("URL ends at the first closing parenthesis") << QStringLiteral(
        "[أ](https://a.org/x_(y)) بعد") << QStringLiteral("أ: https://a.org/x_(y) بعد");
    // Here, unlike in LinkifiedText::spans, an upper-case scheme does not make the labelled form
    // match, so the note passes through unchanged.
    QTest::newRow("upper-case scheme is left as written")
        << QStringLiteral("[أ](HTTPS://A.ORG)") << QStringLiteral("[أ](HTTPS://A.ORG)");
    // Only web schemes make the labelled form match, so a mailto target leaves the brackets and
    // parentheses in the text.
    QTest::newRow("mail address is no link")
        << QStringLiteral("[راسلنا](mailto:a@b.org)") << QStringLiteral("[راسلنا](mailto:a@b.org)");
    // The label is copied literally. A backslash-digit or dollar-digit in it must not be taken as
    // a capture-group reference during replacement.
    QTest::newRow("label text is not read as a back-reference")
        << QStringLiteral("[a\\2$1](https://a.org)") << QStringLiteral("a\\2$1: https://a.org");
    // A note that is only white space comes back as an empty string.
    QTest::newRow("white space only") << QStringLiteral(" \n ") << QString();
}

void TestZikrActions::plainInfo()
{
    QFETCH(QString, note);
    QFETCH(QString, expected);
    QCOMPARE(ZikrActions::_plainInfo(note), expected);
}

// Each row lists the runs LinkifiedText::spans must produce, in order, as (shown text, target)
// pairs. Bare links carry their own text as the target, with https put in front of a lower-case
// www start.
void TestZikrActions::linkSpans_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QList<Run>>("expected");

    QTest::newRow("empty") << QString() << QList<Run> {};
    QTest::newRow("plain only") << QStringLiteral("رواه مسلم")
                                << QList<Run> { plain(QStringLiteral("رواه مسلم")) };
    QTest::newRow("labelled link shows its label")
        << QStringLiteral("اقرأ [المصدر](https://a.org/x) هنا")
        << QList<Run> { plain(QStringLiteral("اقرأ ")),
               { QStringLiteral("المصدر"), QStringLiteral("https://a.org/x") },
               plain(QStringLiteral(" هنا")) };
    QTest::newRow("label over lines")
        << QStringLiteral("[سطر\nوسطر](http://a.org)")
        << QList<Run> { { QStringLiteral("سطر\nوسطر"), QStringLiteral("http://a.org") } };
    // In span form the target stops before the first closing parenthesis, and the rest, from that
    // parenthesis on, becomes a plain run.
    QTest::newRow("URL with a parenthesis ends at the first one")
        << QStringLiteral("[أ](https://a.org/x_(y)) بعد")
        << QList<Run> { { QStringLiteral("أ"), QStringLiteral("https://a.org/x_(y") },
               plain(QStringLiteral(") بعد")) };
    QTest::newRow("labelled mail address stays plain")
        << QStringLiteral("[راسلنا](mailto:a@b.org)")
        << QList<Run> { plain(QStringLiteral("[راسلنا](mailto:a@b.org)")) };
    // A bare link keeps trailing punctuation such as a full stop, both in its text and in its
    // target.
    QTest::newRow("bare link takes a following full stop")
        << QStringLiteral("انظر https://a.org.")
        << QList<Run> { plain(QStringLiteral("انظر ")),
               { QStringLiteral("https://a.org."), QStringLiteral("https://a.org.") } };
    QTest::newRow("bare link takes an Arabic comma")
        << QStringLiteral("https://a.org، ثم")
        << QList<Run> { { QStringLiteral("https://a.org،"), QStringLiteral("https://a.org،") },
               plain(QStringLiteral(" ثم")) };
    QTest::newRow("www gets https in front")
        << QStringLiteral("www.a.org")
        << QList<Run> { { QStringLiteral("www.a.org"), QStringLiteral("https://www.a.org") } };
    // Only a lower-case www start gets https added; an upper-case one keeps its text as the
    // target.
    QTest::newRow("upper-case WWW opens as written") << QStringLiteral(
        "WWW.a.org") << QList<Run> { { QStringLiteral("WWW.a.org"), QStringLiteral("WWW.a.org") } };
    QTest::newRow("upper-case scheme is a link")
        << QStringLiteral("HTTPS://A.ORG")
        << QList<Run> { { QStringLiteral("HTTPS://A.ORG"), QStringLiteral("HTTPS://A.ORG") } };
    QTest::newRow("upper-case scheme in a labelled link")
        << QStringLiteral("[أ](Http://a.org)")
        << QList<Run> { { QStringLiteral("أ"), QStringLiteral("Http://a.org") } };
    // A scheme must be followed by two slashes to start a bare link.
    QTest::newRow("scheme with no slashes is no link")
        << QStringLiteral("https:a.org") << QList<Run> { plain(QStringLiteral("https:a.org")) };
    // The second closing bracket stops the labelled form from matching. The bare link then starts
    // at the scheme and takes the closing parenthesis along.
    QTest::newRow("bracket in a label breaks the labelled form")
        << QStringLiteral("[a]b](https://x.org)")
        << QList<Run> { plain(QStringLiteral("[a]b](")),
               { QStringLiteral("https://x.org)"), QStringLiteral("https://x.org)") } };
    QTest::newRow("link inside parentheses keeps the closing one")
        << QStringLiteral("(https://a.org)")
        << QList<Run> { plain(QStringLiteral("(")),
               { QStringLiteral("https://a.org)"), QStringLiteral("https://a.org)") } };
    // A no-break space ends a bare link as an ordinary space would, and it goes into the following
    // plain run.
    QTest::newRow("no-break space ends a bare link")
        << QStringLiteral("https://a.org\u00A0بعد")
        << QList<Run> { { QStringLiteral("https://a.org"), QStringLiteral("https://a.org") },
               plain(QStringLiteral("\u00A0بعد")) };
    // A labelled link and a bare link may touch with no plain run between them.
    QTest::newRow("adjacent links")
        << QStringLiteral("[أ](https://a.org)www.b.org")
        << QList<Run> { { QStringLiteral("أ"), QStringLiteral("https://a.org") },
               { QStringLiteral("www.b.org"), QStringLiteral("https://www.b.org") } };
}

// Checks the runs against the table, then checks that the offsets tile the note with no gaps or
// overlaps.
void TestZikrActions::linkSpans()
{
    QFETCH(QString, note);
    QFETCH(QList<Run>, expected);

    const QList<LinkSpan> spans = LinkifiedText::spans(note);
    QCOMPARE(runs(spans), expected);
    // The runs lie end to start over the whole note, and plain runs are
    // the note's own characters.
    qsizetype at = 0;
    for (const LinkSpan &s : spans) {
        QCOMPARE(s.start, at);
        QVERIFY(s.end > s.start);
        // Link text may be a label rather than what the note holds at those offsets, so only plain
        // runs are compared with the source.
        if (!s.isLink)
            QCOMPARE(s.text, note.mid(s.start, s.end - s.start));
        at = s.end;
    }
    // The last run must end at the note's length, so no trailing text is lost. For an empty note
    // the loop never runs and both sides stay 0.
    QCOMPARE(at, note.size());
}

void TestZikrActions::richTextShowsLabelsAndOpensTargets()
{
    // The note holds HTML tags, an ampersand, quotes, a double space and a newline to show that
    // richText escapes all of them and keeps the spacing.
    const QString note = QStringLiteral(
        "<b>لا</b> & \"x\"  ونص\nانظر [المصدر](https://a.org/?a=1&b=\"2\") و www.b.org");
    QTextDocument doc;
    // The colour passed in becomes the foreground of every link.
    doc.setHtml(LinkifiedText::richText(note, QColor(0x12, 0x34, 0x56)));

    // What is drawn: the labels, the text verbatim (markup not obeyed, runs
    // of spaces and line breaks kept).
    QString shown;
    for (const LinkSpan &s : LinkifiedText::spans(note))
        shown += s.text;
    QString drawn = doc.toPlainText();
    // QTextDocument returns HTML line breaks as U+2028 in its plain text; they are mapped back to
    // newlines before comparing with the spans.
    drawn.replace(QChar::LineSeparator, u'\n');
    QCOMPARE(drawn, shown);

    // Which targets the links carry, in order, and in the link colour.
    QStringList hrefs;
    // Walks every fragment of every block and collects the ones formatted as anchors, in document
    // order.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isAnchor()) {
                hrefs.append(f.anchorHref());
                QCOMPARE(f.foreground().color(), QColor(0x12, 0x34, 0x56));
                QVERIFY(f.fontUnderline());
            }
        }
    }
    // The hrefs come back with the raw ampersand and quotes, so the escaping was undone by the
    // HTML parser. The www link carries the https target.
    QCOMPARE(hrefs,
        QStringList(
            { QStringLiteral("https://a.org/?a=1&b=\"2\""), QStringLiteral("https://www.b.org") }));
}

// The favourite row flips its label and icon with the favourite flag. The two info rows ("copy
// with note" and "note") appear only for a note that trims to something, and the reset row appears
// only when withReset is set.
void TestZikrActions::menuItems_data()
{
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("favorite");
    QTest::addColumn<bool>("withReset");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("icons");

    QTest::newRow("note, favourite, reset")
        << QStringLiteral("رواه مسلم") << true << true
        << QStringList { "إزالة من المفضلة", "نسخ الذكر", "نسخ الذكر مع فضله", "مشاركة",
               "فضل الذكر", "تصفير عدّ هذا الذكر" }
        << QStringList { "favorite", "content_copy_rounded", "copy_all_rounded", "share_rounded",
               "lightbulb_outline", "restart_alt_rounded" };
    QTest::newRow("white-space note, not favourite, no reset")
        << QStringLiteral(" \n ") << false << false
        << QStringList { "إضافة إلى المفضلة", "نسخ الذكر", "مشاركة" }
        << QStringList { "favorite_border", "content_copy_rounded", "share_rounded" };
}

void TestZikrActions::menuItems()
{
    QFETCH(QString, info);
    QFETCH(bool, favorite);
    QFETCH(bool, withReset);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, icons);

    const QList<ActionItem> items
        = ZikrActions::menuItems(zikr(QStringLiteral("x"), 1, info), favorite, withReset);
    QStringList gotLabels, gotIcons;
    for (const ActionItem &i : items) {
        gotLabels.append(i.label);
        gotIcons.append(i.icon);
        QVERIFY(i.enabled);
        // Only the filled-heart icon, shown for a favourite, is drawn in the error colour.
        QCOMPARE(i.iconInErrorColor, i.icon == QLatin1String("favorite"));
    }
    QCOMPARE(gotLabels, labels);
    QCOMPARE(gotIcons, icons);
}

// The sheet's note is the trimmed note. A note that trims to nothing sets hasNote false, and the
// sheet shows emptyText instead.
void TestZikrActions::infoSheet()
{
    const ZikrInfoSheet with
        = ZikrActions::infoSheet(zikr(QStringLiteral("x"), 1, QStringLiteral("\n رواه مسلم \n")));
    QCOMPARE(with.title, QStringLiteral("فضل الذكر"));
    QCOMPARE(with.icon, QStringLiteral("lightbulb_outline"));
    QVERIFY(with.hasNote);
    QCOMPARE(with.note, QStringLiteral("رواه مسلم"));

    const ZikrInfoSheet without
        = ZikrActions::infoSheet(zikr(QStringLiteral("x"), 1, QStringLiteral("\n")));
    QVERIFY(!without.hasNote);
    QCOMPARE(without.emptyText, QStringLiteral("لا توجد معلومات إضافية لهذا الذكر."));
}

void TestZikrActions::copyPutsTextOnClipboardAndReplacesMessage()
{
    RecordingPlatform platform;
    const Zikr z = zikr(QStringLiteral("سبحان الله"), 3, QStringLiteral("رواه مسلم"));

    const SnackBarMessage first = ZikrActions::copy(z);
    // The second copy passes true to include the note, so the clipboard gets two different texts
    // in call order.
    const SnackBarMessage second = ZikrActions::copy(z, true);
    QCOMPARE(platform.clipboard.texts,
        QStringList({ ZikrActions::formatText(z, false), ZikrActions::formatText(z, true) }));
    // Copying twice replaces the message rather than queueing behind it.
    const SnackBarMessage expected { QStringLiteral("تمّ نسخ الذكر"), 4000, true };
    QCOMPARE(first, expected);
    QCOMPARE(second, expected);
}

void TestZikrActions::shareHandsTextWithNoteToShareSheet()
{
    RecordingPlatform platform;
    // Holding answers keeps the share sheet from reporting back until finishHeld is called, so the
    // test can check the callback has not run yet.
    platform.shareSheet.holdAnswers = true;
    const Zikr z = zikr(QStringLiteral("سبحان الله"), 1, QStringLiteral("[م](https://a.org)"));

    bool finished = false;
    // The callback is the completion handler; it must run only after the sheet answers.
    ZikrActions::share(z, [&] { finished = true; });
    QCOMPARE(platform.shareSheet.texts.size(), 1);
    QCOMPARE(platform.shareSheet.texts.first().text, ZikrActions::formatText(z, true));
    QVERIFY(platform.shareSheet.texts.first().text.contains(QStringLiteral("م: https://a.org")));
    QCOMPARE(platform.shareSheet.texts.first().subject, QStringLiteral("ذكر"));
    // Done only when the sheet reports back, whatever its outcome.
    QVERIFY(!finished);
    platform.shareSheet.finishHeld(ShareSheet::Result::NotDone);
    QVERIFY(finished);
    // Sharing never falls back to the clipboard, even when the sheet reports NotDone.
    QVERIFY(platform.clipboard.texts.isEmpty());
}

// Only http and https URLs with a host reach the opener; every other input fails without asking
// it. "asked" is compared as a QUrl, which lowercases scheme and host, so the upper-case row
// matches the lower-case form.
void TestZikrActions::openLink_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("systemOpens");
    QTest::addColumn<QString>("asked"); // what reached the opener; empty for nothing
    QTest::addColumn<bool>("fails");

    QTest::newRow("https opened") << "https://a.org/x?y=1" << true << "https://a.org/x?y=1"
                                  << false;
    QTest::newRow("system refuses") << "https://a.org" << false << "https://a.org" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://A.ORG" << true << "https://a.org" << false;
    QTest::newRow("link with Arabic comma")
        << "https://a.org،" << true << "https://a.org،" << false;
    // Recognised but non-web schemes are refused before the opener is asked, so the system answer
    // does not matter.
    QTest::newRow("mailto") << "mailto:a@b.org" << true << "" << true;
    QTest::newRow("tel") << "tel:+966500000000" << true << "" << true;
    QTest::newRow("upper-case WWW has no scheme") << "WWW.a.org" << true << "" << true;
    QTest::newRow("javascript") << "javascript:alert(1)" << true << "" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << true << "" << true;
    QTest::newRow("custom scheme") << "smb://host/share" << true << "" << true;
    QTest::newRow("does not parse") << "http://[::1" << true << "" << true;
    QTest::newRow("no host") << "https://" << true << "" << true;
    QTest::newRow("empty") << "" << true << "" << true;
}

// Runs one row. The opener's reply comes from urlOpener.answer, and each message openLink reports
// is collected through its callback.
void TestZikrActions::openLink()
{
    QFETCH(QString, url);
    QFETCH(bool, systemOpens);
    QFETCH(QString, asked);
    QFETCH(bool, fails);

    RecordingPlatform platform;
    platform.urlOpener.answer = systemOpens;
    QList<SnackBarMessage> shown;
    ZikrActions::openLink(url, [&](const SnackBarMessage &m) { shown.append(m); });

    if (asked.isEmpty()) {
        QVERIFY(platform.urlOpener.urls.isEmpty());
    } else {
        QCOMPARE(platform.urlOpener.urls.size(), 1);
        QCOMPARE(platform.urlOpener.urls.first(), QUrl(asked));
    }
    if (fails) {
        // Queued behind whatever shows: the current message is not hidden.
        const QList<SnackBarMessage> expected { { QStringLiteral("تعذّر فتح الرابط"), 4000,
            false } };
        QCOMPARE(shown, expected);
    } else {
        // A successful open shows no message.
        QVERIFY(shown.isEmpty());
    }
}

// With answers held, both taps are pending at once. A single answerHeld(false) answers both, and
// only then are the two failure messages emitted.
void TestZikrActions::openLinkReportsAfterTheWaitAndQueues()
{
    RecordingPlatform platform;
    platform.urlOpener.holdAnswers = true;
    ZikrActionsQml actions;
    QSignalSpy snack(&actions, &ZikrActionsQml::showSnackBar);

    actions.openLink(QStringLiteral("https://a.org"));
    actions.openLink(QStringLiteral("https://b.org"));
    // No message is emitted before the opener has answered.
    QCOMPARE(snack.count(), 0);
    platform.urlOpener.answerHeld(false);
    // Two failing taps: two messages, the second queued behind the first.
    QCOMPARE(snack.count(), 2);
    for (const auto &args : snack) {
        QCOMPARE(args.at(0).toString(), QStringLiteral("تعذّر فتح الرابط"));
        // Argument 2 is the replace flag; false means each message waits behind the one showing.
        QCOMPARE(args.at(2).toBool(), false);
    }
}

// Builds a real AzkarLibrary from one built-in section in a temporary store, then drives the QML
// wrapper through perform and watches its snack-bar signal.
void TestZikrActions::qmlWrapperRoutesMenuChoices()
{
    TempStore store;
    // json::parse returns an optional-like result, dereferenced here on the assumption that the
    // literal parses.
    const Json builtIn = *json::parse(std::string(R"([
      {"title":"أذكار الصباح","type":"morning","isImmutable":true,
       "azkar":[{"text":"سبحان الله\n","count":3,"info":"رواه مسلم"}]}])"));
    // The clock callback returns one fixed value, so whatever the library stamps with it is the
    // same on every run.
    AzkarLibrary library(store.get(), builtIn, [] { return qint64(1700000000000000); });
    // The only zikr in the built-in section, with count 3 and a note, so the info rows appear in
    // the menu.
    const Zikr z = library.sections().first().azkar().first();
    RecordingPlatform platform;
    ZikrActionsQml actions;
    actions.setLibrary(&library);
    QSignalSpy snack(&actions, &ZikrActionsQml::showSnackBar);

    // menuItems returns QVariants wrapping ActionItem; the first item is the favourite toggle, so
    // its label shows the current favourite state.
    auto firstLabel = [&] { return actions.menuItems(z, false).first().value<ActionItem>().label; };
    QCOMPARE(firstLabel(), QStringLiteral("إضافة إلى المفضلة"));
    // perform returns true for choices the wrapper handles itself; "favorite" toggles the zikr in
    // the library.
    QVERIFY(actions.perform(QStringLiteral("favorite"), z));
    QVERIFY(library.isFavorite(z.id()));
    QCOMPARE(firstLabel(), QStringLiteral("إزالة من المفضلة"));
    QCOMPARE(snack.count(), 0); // the menu's heart shows no message

    QVERIFY(actions.perform(QStringLiteral("copyWithInfo"), z));
    // The clipboard's latest text is the formatted zikr with its note.
    QCOMPARE(platform.clipboard.text(), ZikrActions::formatText(z, true));
    QCOMPARE(snack.count(), 1);
    QCOMPARE(snack.first().at(0).toString(), QStringLiteral("تمّ نسخ الذكر"));

    QVERIFY(actions.perform(QStringLiteral("share"), z));
    QCOMPARE(platform.shareSheet.texts.size(), 1);
    // The sheet and the reset belong to the view.
    QVERIFY(!actions.perform(QStringLiteral("info"), z));
    QVERIFY(!actions.perform(QStringLiteral("reset"), z));
    // With reset requested and a non-blank note, all six rows are present.
    QCOMPARE(actions.menuItems(z, true).size(), 6);
}

QTEST_MAIN(TestZikrActions)
#include "tst_zikr_actions.moc"
