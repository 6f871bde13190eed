/*
 * Tests two pieces of editor state. CountFieldState holds the count field's text: it filters typed
 * input, parses it against a maximum and reports valid counts through valueEdited.
 * ZikrEditorScreenState holds one zikr's edit: it loads a zikr or starts new, clamps the count,
 * trims text and note, tracks dirtiness and answers close, save and discard requests. The editor
 * never returns results directly. closeRequested carries the saved Zikr or a null value, and
 * discardConfirmationRequested asks the view to confirm; the tests watch both with QSignalSpy.
 * kStored has blanks at both ends of its text and note, so trimming shows up in the loaded values
 * and in the dirty check.
 */
#include "core/linkified_text.h"
#include "screens/editor/zikr_editor_state.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>

namespace {

// Steps of a test: "type:<text>" (an edit of the count field), "value:<n>"
// (the editor rebuilds the field with a count), "finish" (the action key).
void run(CountFieldState &field, const QStringList &steps)
{
    // Applies each step in order. QFAIL returns only from this helper, so the calling test records
    // the failure and goes on.
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("type:")))
            field.edit(step.mid(5));
        else if (step.startsWith(QLatin1String("value:")))
            field.setValue(step.mid(6).toInt());
        else if (step == QLatin1String("finish"))
            field.finish();
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

// Creates an editor and loads it with a stored zikr, or with nothing for a new one, before the
// test looks at it.
std::unique_ptr<ZikrEditorScreenState> editorOn(const std::optional<Zikr> &zikr)
{
    auto editor = std::make_unique<ZikrEditorScreenState>();
    editor->setInitial(zikr);
    return editor;
}

// Stored zikr whose text and note carry blanks at both ends, with count 33, to show trimming in
// loading, dirtiness and saving.
const Zikr kStored(QStringLiteral("custom_1#4"), QStringLiteral("  سبحان الله \n"), 33,
    QStringLiteral("\nرواه مسلم  "));

} // namespace

class TestZikrEditorState : public QObject
{
    Q_OBJECT

private slots:
    // filter keeps only digits, turns Arabic-Indic and Persian digits into ASCII ones and keeps at
    // most the first four. Leading zeros are kept, so "12345" becomes "1234" and "0042" stays.
    void filterKeepsFourDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");

        QTest::addRow("digits") << "42"
                                << "42";
        QTest::addRow("letters and signs dropped") << "-1a2.3"
                                                   << "123";
        QTest::addRow("five digits") << "12345"
                                     << "1234";
        QTest::addRow("arabic-indic digits") << QStringLiteral("٤٢") << "42";
        QTest::addRow("persian digits") << QStringLiteral("۱۰۰") << "100";
        QTest::addRow("nothing left") << QStringLiteral("ab ") << "";
        QTest::addRow("leading zeros stay") << "0042"
                                            << "0042";
    }
    void filterKeepsFourDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(CountFieldState::filter(typed), kept);
    }

    // parse accepts only a bare digit string whose value lies between 1 and the maximum. An empty
    // optional, read here as 0, covers zero, empty, a sign, blanks and values above the maximum;
    // leading zeros are allowed.
    void parseAcceptsOneTo9999_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count"); // 0: not a count

        QTest::addRow("one") << "1" << 1;
        QTest::addRow("largest") << "9999" << 9999;
        QTest::addRow("leading zeros") << "0042" << 42;
        QTest::addRow("zero") << "0" << 0;
        QTest::addRow("zeros") << "0000" << 0;
        QTest::addRow("empty") << "" << 0;
        QTest::addRow("above the maximum") << "10000" << 0;
        QTest::addRow("sign") << "+5" << 0;
        QTest::addRow("blank around") << " 5" << 0;
    }
    void parseAcceptsOneTo9999()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        const std::optional<int> parsed = CountFieldState::parse(text, 9999);
        QCOMPARE(parsed.value_or(0), count);
    }

    // Each row starts the field at a count, applies steps, then checks the shown text and every
    // count reported through valueEdited.
    void countFieldFollowsItsRules_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("reported");

        QTest::addRow("typed count is reported")
            << 5 << QStringList { "type:42" } << "42" << QList<int> { 42 };
        QTest::addRow("each edit on the way is reported")
            << 5 << QStringList { "type:1", "type:10", "type:100" } << "100"
            << QList<int> { 1, 10, 100 };
        // "0" stays on screen, since the user may go on typing, but is never reported because it
        // is not a valid count.
        QTest::addRow("zero is kept as typed, not reported")
            << 5 << QStringList { "type:0" } << "0" << QList<int> {};
        QTest::addRow("emptied field is not reported")
            << 5 << QStringList { "type:" } << "" << QList<int> {};
        // finish on an empty field puts back the text of the current value, here 5.
        QTest::addRow("finishing shows the count again")
            << 5 << QStringList { "type:", "finish" } << "5" << QList<int> {};
        // finish rewrites the text in its plain form, so "0042" shows as "42".
        QTest::addRow("finishing drops leading zeros")
            << 5 << QStringList { "type:0042", "value:42", "finish" } << "42" << QList<int> { 42 };
        // setValue with the value the text already parses to leaves the text alone, so the typed
        // leading zeros survive until finish.
        QTest::addRow("leading zeros stay while the count matches")
            << 5 << QStringList { "type:0042", "value:42" } << "0042" << QList<int> { 42 };
        // setValue with a different value replaces the text with that number.
        QTest::addRow("a button press replaces the text")
            << 5 << QStringList { "type:0042", "value:42", "value:43" } << "43"
            << QList<int> { 42 };
        // A chip's count replaces a "0" that was never reported.
        QTest::addRow("a chip replaces an unfinished zero")
            << 5 << QStringList { "type:0", "value:33" } << "33" << QList<int> {};
        // Filtering runs before parsing, so the fifth digit is dropped and 1234 is reported.
        QTest::addRow("a fifth digit is refused")
            << 5 << QStringList { "type:12345" } << "1234" << QList<int> { 1234 };
        QTest::addRow("letters are filtered out")
            << 5 << QStringList { "type:7x" } << "7" << QList<int> { 7 };
    }
    void countFieldFollowsItsRules()
    {
        QFETCH(int, start);
        QFETCH(QStringList, steps);
        QFETCH(QString, text);
        QFETCH(QList<int>, reported);

        CountFieldState field;
        field.setMax(9999);
        field.setValue(start);
        QCOMPARE(field.text(), QString::number(start));
        QList<int> seen;
        // The owner takes every reported count back as the value, as the
        // zikr editor does.
        connect(&field, &CountFieldState::valueEdited, &field, [&](int v) {
            seen.append(v);
            field.setValue(v);
        });
        run(field, steps);
        QCOMPARE(field.text(), text);
        QCOMPARE(seen, reported);
    }

    // "101" passes the filter but is above the maximum of 100, so parse rejects it and nothing is
    // reported; "100" is accepted.
    void countFieldHonoursItsMax()
    {
        CountFieldState field;
        field.setMax(100);
        QSignalSpy reported(&field, &CountFieldState::valueEdited);
        field.edit(QStringLiteral("101"));
        QCOMPARE(reported.size(), 0);
        field.edit(QStringLiteral("100"));
        QCOMPARE(reported.size(), 1);
    }

    // A new editor starts at count 1. A stored count is clamped into 1 to 9999, so 0 and -3 load
    // as 1 and 12000 as 9999.
    void startsFromTheZikr_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<int>("storedCount");
        QTest::addColumn<int>("count");

        QTest::addRow("new") << true << 0 << 1;
        QTest::addRow("stored count") << false << 33 << 33;
        QTest::addRow("count 0") << false << 0 << 1;
        QTest::addRow("negative count") << false << -3 << 1;
        QTest::addRow("count above 9999") << false << 12000 << 9999;
    }
    void startsFromTheZikr()
    {
        QFETCH(bool, isNew);
        QFETCH(int, storedCount);
        QFETCH(int, count);

        std::optional<Zikr> zikr;
        if (!isNew)
            zikr = Zikr(kStored.id(), kStored.text(), storedCount, kStored.info());
        auto editor = editorOn(zikr);
        QCOMPARE(editor->isNew(), isNew);
        QCOMPARE(editor->screenTitle(),
            isNew ? QStringLiteral("ذكر جديد") : QStringLiteral("تعديل الذكر"));
        // Loaded text and note are trimmed of kStored's surrounding blanks.
        QCOMPARE(editor->text(), isNew ? QString() : QStringLiteral("سبحان الله"));
        QCOMPARE(editor->info(), isNew ? QString() : QStringLiteral("رواه مسلم"));
        QCOMPARE(editor->count(), count);
        // A clamped count is no change: leaving asks nothing.
        QVERIFY(!editor->dirty());
        QSignalSpy closes(editor.get(), &ZikrEditorScreenState::closeRequested);
        editor->requestClose();
        QCOMPARE(closes.size(), 1);
        // A null argument means closing with no zikr to save.
        QVERIFY(closes.at(0).at(0).isNull());
    }

    // dirty compares trimmed text and note with the trimmed loaded ones, plus the count. Blanks
    // only at the ends never count, but blanks inside the text do.
    void dirtyIgnoresBlanksAtTheEnds_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("info");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("dirty");

        QTest::addRow("blanks after the text") << false << "سبحان الله  \n"
                                               << "رواه مسلم" << 33 << false;
        QTest::addRow("the stored blanks back") << false << "  سبحان الله \n"
                                                << "\nرواه مسلم  " << 33 << false;
        QTest::addRow("text changed") << false << "سبحان الله وبحمده"
                                      << "رواه مسلم" << 33 << true;
        QTest::addRow("blanks inside") << false << "سبحان  الله"
                                       << "رواه مسلم" << 33 << true;
        // A note that trims to empty differs from the stored note, so the edit is dirty.
        QTest::addRow("note cleared") << false << "سبحان الله"
                                      << " " << 33 << true;
        QTest::addRow("count changed") << false << "سبحان الله"
                                       << "رواه مسلم" << 34 << true;
        QTest::addRow("new, untouched") << true << ""
                                        << "" << 1 << false;
        // A new editor with only blanks typed still trims to empty fields and count 1, so it is
        // not dirty.
        QTest::addRow("new, only blanks") << true << " \n "
                                          << "  " << 1 << false;
        QTest::addRow("new, text typed") << true << "الحمد لله"
                                         << "" << 1 << true;
        QTest::addRow("new, count only") << true << ""
                                         << "" << 3 << true;
    }
    void dirtyIgnoresBlanksAtTheEnds()
    {
        QFETCH(bool, isNew);
        QFETCH(QString, text);
        QFETCH(QString, info);
        QFETCH(int, count);
        QFETCH(bool, dirty);

        auto editor = editorOn(isNew ? std::nullopt : std::optional<Zikr>(kStored));
        editor->setText(text);
        editor->setInfo(info);
        editor->setCount(count);
        QCOMPARE(editor->dirty(), dirty);
        QSignalSpy closes(editor.get(), &ZikrEditorScreenState::closeRequested);
        QSignalSpy questions(editor.get(), &ZikrEditorScreenState::discardConfirmationRequested);
        editor->requestClose();
        // A dirty editor asks for confirmation instead of closing; a clean one closes at once.
        QCOMPARE(questions.size(), dirty ? 1 : 0);
        QCOMPARE(closes.size(), dirty ? 0 : 1);
    }

    void saveHandsBackTheTrimmedZikr()
    {
        // A new zikr with text only.
        auto fresh = editorOn(std::nullopt);
        QSignalSpy freshCloses(fresh.get(), &ZikrEditorScreenState::closeRequested);
        fresh->setText(QStringLiteral("\n أستغفر الله \n"));
        fresh->save();
        QCOMPARE(freshCloses.size(), 1);
        // The close signal carries the result as a QVariant holding a Zikr. A new zikr has an
        // empty id and default count 1.
        const Zikr made = freshCloses.at(0).at(0).value<Zikr>();
        QVERIFY(made == Zikr(QString(), QStringLiteral("أستغفر الله"), 1, QString()));

        // An edited zikr keeps its id; its stored count 0 is saved as 1.
        auto edited = editorOn(Zikr(kStored.id(), kStored.text(), 0, kStored.info()));
        QSignalSpy editedCloses(edited.get(), &ZikrEditorScreenState::closeRequested);
        edited->setText(kStored.text() + QStringLiteral("   "));
        edited->save();
        QCOMPARE(editedCloses.size(), 1);
        QVERIFY(editedCloses.at(0).at(0).value<Zikr>()
            == Zikr(kStored.id(), QStringLiteral("سبحان الله"), 1, QStringLiteral("رواه مسلم")));
        // Once saved, nothing more comes out.
        edited->save();
        edited->requestClose();
        QCOMPARE(editedCloses.size(), 1);
    }

    // A text that trims to nothing blocks saving even with a note: no close, the error flag set,
    // the editor still open.
    void blankTextIsRefused()
    {
        auto editor = editorOn(std::nullopt);
        QSignalSpy closes(editor.get(), &ZikrEditorScreenState::closeRequested);
        editor->setText(QStringLiteral(" \n\t"));
        editor->setInfo(QStringLiteral("رواه البخاري"));
        editor->save();
        QCOMPARE(closes.size(), 0);
        QVERIFY(editor->showTextError());
        QVERIFY(!editor->isClosed());
        // The next edit of the text clears it, even when it adds a blank.
        editor->setText(QStringLiteral(" \n\t "));
        QVERIFY(!editor->showTextError());
        editor->save();
        QVERIFY(editor->showTextError());
        // The same text again still counts as an edit.
        editor->setText(QStringLiteral(" \n\t "));
        QVERIFY(!editor->showTextError());
    }

    // The buttons stay between 1 and 9999; canDecrement and canIncrement turn false at those ends,
    // and further presses change nothing.
    void buttonsAndChipsStayInRange()
    {
        auto editor = editorOn(std::nullopt);
        QCOMPARE(editor->count(), 1);
        QVERIFY(!editor->canDecrement());
        QVERIFY(editor->canIncrement());
        editor->decrement();
        QCOMPARE(editor->count(), 1);
        editor->increment();
        QCOMPARE(editor->count(), 2);
        QVERIFY(editor->canDecrement());

        editor->setCount(33);
        QCOMPARE(editor->count(), 33);
        // Setting the count it already has leaves it unchanged.
        editor->setCount(33);
        QCOMPARE(editor->count(), 33);

        editor->setCount(9998);
        editor->increment();
        QCOMPARE(editor->count(), 9999);
        QVERIFY(!editor->canIncrement());
        editor->increment();
        QCOMPARE(editor->count(), 9999);
        // setCount clamps too, so 0 becomes 1.
        editor->setCount(0);
        QCOMPARE(editor->count(), 1);
    }

    // requestClose on a dirty editor only asks. answerDiscard then decides: false keeps the edit
    // open, true closes with a null value and nothing saved.
    void discardAnswers()
    {
        auto editor = editorOn(kStored);
        editor->setText(QStringLiteral("نص آخر"));
        QSignalSpy closes(editor.get(), &ZikrEditorScreenState::closeRequested);
        editor->requestClose();
        // "متابعة التعديل": the edit stays, the editor stays.
        editor->answerDiscard(false);
        QCOMPARE(closes.size(), 0);
        QCOMPARE(editor->text(), QStringLiteral("نص آخر"));
        // "تجاهل": closes with no zikr.
        editor->answerDiscard(true);
        QCOMPARE(closes.size(), 1);
        QVERIFY(closes.at(0).at(0).isNull());
    }

    void helpLineShowsTheLinkSyntaxNotesUnderstand()
    {
        // The example written in a note is read as one labelled link, to an
        // address reserved for documentation.
        const QString help = ZikrEditorScreenState::helpText();
        const QString prefix = QStringLiteral("لإضافة رابط على كلمة اكتب: ");
        QVERIFY(help.startsWith(prefix + QStringLiteral("[الكلمة](")));
        // Reads the help text after its fixed prefix. Exactly one span means the rest is a single
        // labelled link with no text left over.
        const QList<LinkSpan> spans = LinkifiedText::spans(help.mid(prefix.size()));
        QCOMPARE(spans.size(), 1);
        QVERIFY(spans.at(0).isLink);
        QCOMPARE(spans.at(0).text, QStringLiteral("الكلمة"));
        QCOMPARE(QUrl(spans.at(0).url).host(), QStringLiteral("example.com"));
    }
};

// Runs the tests with a core application, as neither state class needs a GUI.
QTEST_GUILESS_MAIN(TestZikrEditorState)
#include "tst_zikr_editor_state.moc"
