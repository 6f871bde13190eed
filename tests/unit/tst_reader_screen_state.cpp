/*
 * Unit tests for ReaderScreenState, run against real settings, library and progress services on a
 * temporary store, with the view's side captured by the Reader fixture. Each test opens a reader
 * over a fixed list of four morning azkar, with one evening zikr kept outside that list. It then
 * taps, presses keys, navigates, triggers menu entries or changes a service, and checks the index,
 * counts, haptics, requested moves, snack bars, sheets, dialogs and closes. The auto-advance timer
 * and the progress and day-clock timers share one FakeClock, so delays such as the 380 ms advance
 * can be stepped exactly. The last test builds the state from QML through AppScope.
 */
#include "models/json.h"
#include "platform/recording_platform.h"
#include "screens/reader/reader_screen_state.h"
#include "screens/shared/zikr_actions.h"
#include "services/app_scope.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/day_clock.h"
#include "services/progress_store.h"

#include "fake_timer.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <memory>
#include <optional>

// Imports the statically linked QML plugin so that the `import Tazora` lines in
// qmlMakesTheStateFromAppScope resolve in a plain QQmlEngine.
Q_IMPORT_QML_PLUGIN(TazoraPlugin)

using namespace std::chrono_literals;
using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::TempStore;

namespace {

// Default title for open(). It equals the morning section's title, so the completion and reset-all
// texts quote it.
const QString kMorningTitle = QStringLiteral("أذكار الصباح");

// Builds one zikr entry with the text, count and info keys that the built-in sections below are
// made of.
Json zikrMap(const char *text, int count, const char *info)
{
    Json z = Json::object();
    z["text"] = text;
    z["count"] = count;
    z["info"] = info;
    return z;
}

// Builds one section entry. Every section here is marked immutable and carries its azkar array as
// given.
Json sectionMap(const char *title, const char *type, Json azkar)
{
    Json s = Json::object();
    s["title"] = title;
    s["type"] = type;
    s["isImmutable"] = true;
    s["azkar"] = std::move(azkar);
    return s;
}

// Four morning azkar with targets 1, 3, 1, 2 (the second has a note with a
// link, the third a note of white space only) and one evening zikr. Built
// here, not parsed from a raw string: moc misreads a raw string that holds
// a closing parenthesis before a quote, and then skips the whole file.
Json builtIns()
{
    Json sections = Json::array();
    // The third entry stores a count of 0; modelFollowsCounts asserts that the reader treats this
    // as a target of 1.
    sections.push_back(sectionMap("أذكار الصباح", "morning",
        Json::array({ zikrMap("أ\n", 1, ""), zikrMap("ب\n", 3, "رواه [المصدر](https://a.org)"),
            zikrMap("ج\n", 0, " \n"), zikrMap("د\n", 2, "") })));
    sections.push_back(
        sectionMap("أذكار المساء", "evening", Json::array({ zikrMap("هـ\n", 1, "") })));
    return sections;
}

using Move = QPair<int, bool>;

// Mirrors the three arguments of snackBarRequested. The defaulted equality lets QCOMPARE compare
// whole lists of expected snacks.
struct Snack
{
    QString text;
    int durationMs;
    bool hideCurrent;
    friend bool operator==(const Snack &, const Snack &) = default;
};

// The three services on a temporary store, recording platform doubles, a
// reader whose auto-advance runs on a test clock, and a stand-in for the
// view: it records what it is asked and, in the pages, settles at once on
// the page it is sent to.
class Reader
{
public:
    Reader() = default;
    // The signal lambdas and the progress store's time source capture `this`, so a copied or moved
    // Reader would leave them pointing at the old object.
    Q_DISABLE_COPY_MOVE(Reader)

    [[nodiscard]] QList<Zikr> morning() const
    {
        // The built-ins always hold a morning section, so the lookup result is used directly. Each
        // call reads the azkar afresh from the library.
        return library.sectionByType(QStringLiteral("morning"))->azkar();
    }
    [[nodiscard]] Zikr evening() const
    {
        // The only evening zikr. Tests use it as a zikr outside the morning list, whose progress a
        // morning reset must leave alone.
        return library.sectionByType(QStringLiteral("evening"))->azkar().first();
    }

    // Each call makes a fresh ReaderScreenState and replaces any earlier one. The signals are
    // connected before s->open(), so anything emitted while opening is already recorded. With no
    // list given, the morning azkar are read.
    ReaderScreenState &open(std::optional<int> index = std::nullopt,
        std::optional<QList<Zikr>> azkar = std::nullopt, const QString &title = kMorningTitle,
        bool showSectionNames = false)
    {
        auto timer = std::make_unique<FakeTimer>(&clock);
        // The raw pointer is taken before ownership of the timer moves into the state, so tests
        // can still ask whether an advance is pending and with what delay.
        advanceTimer = timer.get();
        state
            = std::make_unique<ReaderScreenState>(&settings, &library, &progress, std::move(timer));
        ReaderScreenState *s = state.get();
        // In page mode the lambda calls setPage() synchronously, so the state's index follows each
        // move as a settled view would. In list mode only the move is recorded. Using s as the
        // context object drops these connections when the state is destroyed.
        QObject::connect(s, &ReaderScreenState::moveRequested, s, [this, s](int to, bool animate) {
            moves.append({ to, animate });
            if (s->isPageMode())
                s->setPage(to);
        });
        QObject::connect(s, &ReaderScreenState::snackBarRequested, s,
            [this](const QString &text, int ms, bool hide) {
                snacks.append({ text, ms, hide });
            });
        QObject::connect(s, &ReaderScreenState::completionRequested, s, [this] { ++sheets; });
        QObject::connect(
            s, &ReaderScreenState::resetAllConfirmationRequested, s, [this] { ++dialogs; });
        QObject::connect(s, &ReaderScreenState::closeRequested, s, [this] { ++closes; });
        QObject::connect(
            s, &ReaderScreenState::infoRequested, s, [this](const Zikr &z) { infos.append(z); });
        QObject::connect(
            s, &ReaderScreenState::spoken, s, [this](const QString &text) { said.append(text); });
        s->open(azkar.value_or(morning()), index, title, showSectionNames);
        return *s;
    }

    // Counts a zikr to its target behind the reader's back.
    void complete(const Zikr &zikr)
    {
        // Goes straight to the progress store, so no haptics, moves, snacks or sheets are
        // recorded. For the entry stored with count 0, one increment completes it.
        while (!progress.isComplete(zikr))
            progress.increment(zikr);
    }
    void tap(int times = 1)
    {
        // Counts at whatever index is current before each tap. A tap on a complete zikr with
        // auto-advance on moves at once, so later taps in the same call land on the next zikr.
        for (int i = 0; i < times; ++i)
            state->count(state->index());
    }
    // Returns a copy, so a value taken earlier can be compared with a later one.
    [[nodiscard]] QList<HapticImpact> impacts() const { return platform.haptics.impacts; }

    // Declaration order matters. prefs must exist before settings, library and progress use its
    // store, and clock and now must exist before progress takes its timer and its time source.
    TempStore prefs;
    // The time the progress store sees. Tests assign to it to cross into the next day.
    QDateTime now { QDate(2025, 3, 7), QTime(10, 0) };
    FakeClock clock;
    AppSettings settings { prefs.get() };
    // The library is given a fixed value from the lambda, so anything it derives from that value
    // is the same on every run.
    AzkarLibrary library { prefs.get(), builtIns(), [] { return qint64(1700000000000000); } };
    // The store reads now through the lambda on every call, so assigning r.now changes the day it
    // sees without rebuilding it.
    ProgressStore progress { prefs.get(), [this] { return now; },
        std::make_unique<FakeTimer>(&clock) };
    RecordingPlatform platform;

    // Stays null until open(), and points into the state's own timer afterwards.
    FakeTimer *advanceTimer = nullptr;
    std::unique_ptr<ReaderScreenState> state;
    QList<Move> moves;
    QList<Snack> snacks;
    QList<Zikr> infos;
    QStringList said;
    // Counts of completionRequested, resetAllConfirmationRequested and closeRequested, in that
    // order.
    int sheets = 0;
    int dialogs = 0;
    int closes = 0;
};

// Collects the menu's action values in order, so a menu can be compared with a plain QStringList.
QStringList values(const QList<ActionItem> &items)
{
    QStringList out;
    for (const ActionItem &i : items)
        out.append(i.value);
    return out;
}

// Short names keep the expected haptic lists on one line.
constexpr auto L = HapticImpact::Light;
constexpr auto M = HapticImpact::Medium;
constexpr auto H = HapticImpact::Heavy;

} // namespace

// Needed so ReadingMode::Value can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(ReadingMode::Value)

class TestReaderScreenState : public QObject
{
    Q_OBJECT

private slots:
    void startPosition_data();
    void startPosition();
    void emptyList();
    void countingGivesLightThenMedium_data();
    void countingGivesLightThenMedium();
    void autoAdvanceMovesOn380msAfterCompletion();
    void autoAdvanceIsCancelled_data();
    void autoAdvanceIsCancelled();
    void autoAdvanceOffStaysOnCompleteZikr();
    void tapOnCompleteZikr_data();
    void tapOnCompleteZikr();
    void listModeCountsAndAdvancesWhateverTheIndex();
    void completingTheListShowsTheSheet();
    void lastZikrWhileEarlierOpenNeitherMovesNorCompletes();
    void resetOneZikr();
    void resetAll_data();
    void resetAll();
    void modeSwitchKeepsThePosition();
    void favoriteToggleTexts();
    void progressLine_data();
    void progressLine();
    void currentZikrAsHeard_data();
    void currentZikrAsHeard();
    void spokenWhileCounting_data();
    void spokenWhileCounting();
    void navigationBounds();
    void menuItems_data();
    void menuItems();
    void menuActions();
    void sectionNamesInTheFavouritesReading();
    void keys_data();
    void keys();
    void eachServiceChangeIsOneChanged();
    void newDayShowsEverythingOpenWithoutMoving();
    void midnightWhileOpen_data();
    void midnightWhileOpen();
    void closedReaderIgnoresEverything();
    void modelFollowsCounts();
    void qmlMakesTheStateFromAppScope();
};

// Rows with an invalid index open the reader with none given: it starts at the first incomplete
// zikr, or at 0 when all are complete. A given index wins even over a complete zikr and is clamped
// to 0..3, so 99 opens at 3 and -5 at 0.
void TestReaderScreenState::startPosition_data()
{
    QTest::addColumn<QList<bool>>("completeBefore");
    QTest::addColumn<QVariant>("index"); // invalid: not passed
    QTest::addColumn<int>("expected");

    QTest::newRow("nothing counted")
        << QList<bool> { false, false, false, false } << QVariant() << 0;
    QTest::newRow("first incomplete")
        << QList<bool> { true, true, false, false } << QVariant() << 2;
    QTest::newRow("gap counts as incomplete")
        << QList<bool> { true, false, true, false } << QVariant() << 1;
    QTest::newRow("all complete opens at the first")
        << QList<bool> { true, true, true, true } << QVariant() << 0;
    QTest::newRow("given index wins")
        << QList<bool> { false, false, false, false } << QVariant(2) << 2;
    QTest::newRow("given index on a complete zikr")
        << QList<bool> { true, true, true, true } << QVariant(1) << 1;
    QTest::newRow("index beyond the end")
        << QList<bool> { false, false, false, false } << QVariant(99) << 3;
    QTest::newRow("negative index")
        << QList<bool> { false, false, false, false } << QVariant(-5) << 0;
}

void TestReaderScreenState::startPosition()
{
    QFETCH(QList<bool>, completeBefore);
    QFETCH(QVariant, index);
    QFETCH(int, expected);

    Reader r;
    // Progress is stored before opening, so the start position is chosen from it.
    for (int i = 0; i < completeBefore.size(); ++i)
        if (completeBefore.at(i))
            r.complete(r.morning().at(i));
    ReaderScreenState &s
        = r.open(index.isValid() ? std::optional<int>(index.toInt()) : std::nullopt);
    QCOMPARE(s.index(), expected);
    QCOMPARE(s.currentZikr(), r.morning().at(expected));
    QVERIFY(r.moves.isEmpty()); // the view opens at index by itself
}

// An empty list keeps index 0 and disables everything. Counting, navigating and keys then do
// nothing.
void TestReaderScreenState::emptyList()
{
    Reader r;
    ReaderScreenState &s = r.open(std::nullopt, QList<Zikr> {});
    QCOMPARE(s.index(), 0);
    QVERIFY(!s.hasCurrent());
    QCOMPARE(s.progressText(), QStringLiteral("لا توجد أذكار"));
    QCOMPARE(s.progressValue(), 0.0);
    QCOMPARE(s.emptyText(), QStringLiteral("لا توجد أذكار في هذا القسم"));
    QVERIFY(!s.showFavoriteButton());
    QVERIFY(!s.canGoNext());
    QVERIFY(!s.canGoPrevious());
    const QList<ActionItem> menu = s.menuItems();
    // Even empty, the menu keeps the reset-all entry, only disabled.
    QCOMPARE(values(menu), QStringList { QStringLiteral("resetAll") });
    QVERIFY(!menu.first().enabled);

    s.count(0);
    s.countCurrent();
    s.goTo(0);
    QVERIFY(!s.handleKey(Qt::Key_Space));
    QVERIFY(r.impacts().isEmpty());
    QVERIFY(r.moves.isEmpty());
}

// With haptics on, the two taps short of the target give Light and the completing tap gives
// Medium. With haptics off, none are recorded.
void TestReaderScreenState::countingGivesLightThenMedium_data()
{
    QTest::addColumn<bool>("haptics");
    QTest::addColumn<QList<HapticImpact>>("impacts");
    QTest::newRow("haptics on") << true << QList<HapticImpact> { L, L, M };
    QTest::newRow("haptics off") << false << QList<HapticImpact> {};
}

void TestReaderScreenState::countingGivesLightThenMedium()
{
    QFETCH(bool, haptics);
    QFETCH(QList<HapticImpact>, impacts);

    Reader r;
    r.settings.setHaptics(haptics);
    // Index 1 is the zikr with target 3.
    ReaderScreenState &s = r.open(1); // target 3
    QCOMPARE(s.currentRemaining(), 3);
    QCOMPARE(s.counterLabel(), QStringLiteral("عدّ، المتبقي 3 من 3"));
    r.tap(2);
    QCOMPARE(s.currentDone(), 2);
    // The advance timer starts only once the zikr is complete, not on the taps before it.
    QVERIFY(!r.advanceTimer->isActive());
    r.tap();
    QCOMPARE(s.currentDone(), 3);
    QVERIFY(s.currentComplete());
    QCOMPARE(s.counterLabel(), QStringLiteral("اكتمل هذا الذكر"));
    QCOMPARE(r.impacts(), impacts);
    QVERIFY(r.advanceTimer->isActive());
    // FakeTimer records the delay it was last started with.
    QCOMPARE(r.advanceTimer->lastDelay, 380ms);
}

void TestReaderScreenState::autoAdvanceMovesOn380msAfterCompletion()
{
    Reader r;
    ReaderScreenState &s = r.open(0); // target 1
    r.tap();
    // Stepping 379 ms and then 1 ms shows the move fires at exactly 380 ms, not before. The move
    // is animated, and the fixture's setPage() makes index 1 current.
    r.clock.advance(379ms);
    QCOMPARE(s.index(), 0);
    QVERIFY(r.moves.isEmpty());
    r.clock.advance(1ms);
    QCOMPARE(r.moves, QList<Move> { Move(1, true) });
    QCOMPARE(s.index(), 1);
}

// Each row names an interruption made during the 380 ms wait and the index expected after it. A
// swipe lands on 0, goTo lands on 3, and a mode switch or close keeps 1.
void TestReaderScreenState::autoAdvanceIsCancelled_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("index");
    QTest::newRow("swipe back") << "swipe" << 0;
    QTest::newRow("navigation elsewhere") << "goTo" << 3;
    QTest::newRow("mode switch") << "mode" << 1;
    QTest::newRow("leaving the screen") << "close" << 1;
}

void TestReaderScreenState::autoAdvanceIsCancelled()
{
    QFETCH(QString, action);
    QFETCH(int, index);

    Reader r;
    ReaderScreenState &s = r.open(1);
    r.tap(3); // completes zikr 1: a move to 2 is pending
    QVERIFY(r.advanceTimer->isActive());
    // 200 ms falls short of the 380 ms delay, so the advance is still pending when the
    // interruption comes.
    r.clock.advance(200ms);
    if (action == QLatin1String("swipe"))
        s.setPage(0);
    else if (action == QLatin1String("goTo"))
        s.goTo(3);
    else if (action == QLatin1String("mode"))
        r.settings.setReadingMode(ReadingMode::Vertical);
    else
        s.close();
    // Every interruption stops the pending advance. goTo(3) and the mode switch do emit moves of
    // their own, which the loop below lets through.
    QVERIFY(!r.advanceTimer->isActive());
    r.clock.advance(1s);
    QCOMPARE(s.index(), index);
    for (const Move &m : std::as_const(r.moves))
        QVERIFY2(m.first != 2, "the cancelled move to the next zikr happened");
}

void TestReaderScreenState::autoAdvanceOffStaysOnCompleteZikr()
{
    Reader r;
    r.settings.setAutoAdvance(false);
    ReaderScreenState &s = r.open(0);
    r.tap();
    // With auto-advance off, completing the zikr never starts the timer.
    QVERIFY(!r.advanceTimer->isActive());
    r.clock.advance(1s);
    QCOMPARE(s.index(), 0);
    // The next tap on the finished zikr does nothing at all.
    r.tap();
    // The single Medium comes from the completing tap. The tap after it adds no impact.
    QCOMPARE(r.impacts(), QList<HapticImpact> { M });
    QCOMPARE(s.currentDone(), 1);
    QVERIFY(r.moves.isEmpty());
}

// A tap on a complete zikr moves on at once, animated, when auto-advance is on, and does nothing
// when it is off. In both cases no haptic, no progress change and no sheet follow.
void TestReaderScreenState::tapOnCompleteZikr_data()
{
    QTest::addColumn<bool>("autoAdvance");
    QTest::addColumn<QList<Move>>("moves");
    QTest::newRow("auto-advance on moves at once") << true << QList<Move> { Move(1, true) };
    QTest::newRow("auto-advance off does nothing") << false << QList<Move> {};
}

void TestReaderScreenState::tapOnCompleteZikr()
{
    QFETCH(bool, autoAdvance);
    QFETCH(QList<Move>, moves);

    Reader r;
    r.settings.setAutoAdvance(autoAdvance);
    for (const Zikr &z : r.morning())
        r.complete(z);
    // All four are complete, so the reader opens at the first.
    ReaderScreenState &s = r.open();
    QCOMPARE(s.index(), 0);
    QVERIFY(s.currentComplete());
    // The spy is made after opening, so it sees only what the tap does.
    QSignalSpy progressChanged(&r.progress, &ProgressStore::changed);
    r.tap();
    QCOMPARE(r.moves, moves);
    QVERIFY(r.impacts().isEmpty());
    QCOMPARE(progressChanged.count(), 0);
    QCOMPARE(r.sheets, 0);
}

// countInList(i) makes card i current and counts it. The pending advance belongs to the card that
// completed, not to whichever card is current when the timer fires.
void TestReaderScreenState::listModeCountsAndAdvancesWhateverTheIndex()
{
    Reader r;
    r.settings.setReadingMode(ReadingMode::List);
    ReaderScreenState &s = r.open();
    QVERIFY(!s.isPageMode());
    QVERIFY(!s.showFavoriteButton());

    s.countInList(2); // target 1: complete, a move to 3 is pending
    QCOMPARE(s.index(), 2);
    QVERIFY(r.advanceTimer->isActive());
    // Counting another card does not stop the pending advance.
    s.countInList(1); // another card becomes current meanwhile
    QCOMPARE(s.index(), 1);
    QCOMPARE(r.progress.done(r.morning().at(1)), 1);
    r.clock.advance(380ms);
    // The list moves on from the completed card regardless.
    QCOMPARE(r.moves, QList<Move> { Move(3, true) });
    QCOMPARE(s.index(), 3);

    // A complete card ignores taps in the list: no move, no feedback.
    const auto before = r.impacts();
    // The complete card still becomes current, as the index of 2 after the mode switch shows.
    s.countInList(2);
    QCOMPARE(r.impacts(), before);
    QCOMPARE(r.moves.size(), 1);
    QVERIFY(!r.advanceTimer->isActive());

    // Counting in the list made card 2 current: the pages open on it.
    r.settings.setReadingMode(ReadingMode::Horizontal);
    // The mode switch sends the current index without animation.
    QCOMPARE(r.moves.last(), Move(2, false));
    QCOMPARE(s.index(), 2);
    // In pages the progress text gives the position, index 2 plus one, out of 4.
    QCOMPARE(s.progressText(), QStringLiteral("الذكر 3 من 4"));
}

// Completing the last incomplete zikr ends in Light, Medium, then Heavy. It requests the
// completion sheet and starts no advance, since nothing is left to count.
void TestReaderScreenState::completingTheListShowsTheSheet()
{
    Reader r;
    const QList<Zikr> azkar = r.morning();
    for (int i = 0; i < 3; ++i)
        r.complete(azkar.at(i));
    ReaderScreenState &s = r.open(); // starts at 3, target 2
    QCOMPARE(s.index(), 3);
    r.tap(2);
    QCOMPARE(r.impacts(), (QList<HapticImpact> { L, M, H }));
    QCOMPARE(r.sheets, 1);
    QVERIFY(!r.advanceTimer->isActive());
    QCOMPARE(s.completionTitle(), QStringLiteral("تقبّل الله منك"));
    QCOMPARE(s.completionText(), QStringLiteral("أتممت «أذكار الصباح» لهذا اليوم."));
    QCOMPARE(s.completionBackText(), QStringLiteral("العودة"));
    QCOMPARE(s.completionStayText(), QStringLiteral("البقاء في الصفحة"));
    QCOMPARE(s.progressValue(), 1.0);

    // "البقاء في الصفحة", or dismissing: the reader stays where it is.
    s.answerCompletion(false);
    QCOMPARE(r.closes, 0);
    QCOMPARE(s.index(), 3);

    // Reset one, count it again: the sheet comes again.
    s.resetCurrent();
    r.tap(2);
    QCOMPARE(r.sheets, 2);
    s.answerCompletion(true);
    QCOMPARE(r.closes, 1);
    // Each sheet takes one answer. A repeated true answer asks for no second close.
    s.answerCompletion(true); // a second answer to the same sheet
    QCOMPARE(r.closes, 1);

    // Closed while the sheet was up: "العودة" no longer acts.
    s.resetCurrent();
    r.tap(2);
    QCOMPARE(r.sheets, 3);
    // Closing before answering makes the later answer a no-op, so closes stays at 1.
    s.close();
    s.answerCompletion(true);
    QCOMPARE(r.closes, 1);
}

// Zikr 3 is the last one and zikr 0 to 2 are still open. Completing it leaves nothing after it to
// advance to and does not finish the list, so even after 1 s there is no move and no sheet.
void TestReaderScreenState::lastZikrWhileEarlierOpenNeitherMovesNorCompletes()
{
    Reader r;
    ReaderScreenState &s = r.open(3);
    r.tap(2);
    r.clock.advance(1s);
    QCOMPARE(r.sheets, 0);
    QCOMPARE(s.index(), 3);
    QVERIFY(r.moves.isEmpty());
}

// A zikr can be reset only once something is counted. The reset keeps the index, shows a 4000 ms
// snack that hides the current one, and removes "reset" from the menu.
void TestReaderScreenState::resetOneZikr()
{
    Reader r;
    ReaderScreenState &s = r.open(1);
    QVERIFY(!s.canResetCurrent());
    s.resetCurrent(); // nothing counted: the long press does nothing
    QVERIFY(r.snacks.isEmpty());

    r.tap(2);
    QVERIFY(s.canResetCurrent());
    QVERIFY(values(s.menuItems()).contains(QStringLiteral("reset")));
    s.resetCurrent();
    QCOMPARE(s.currentDone(), 0);
    QCOMPARE(s.index(), 1);
    const QList<Snack> expected { { QStringLiteral("أُعيد عدّ الذكر"), 4000, true } };
    QCOMPARE(r.snacks, expected);
    QVERIFY(!values(s.menuItems()).contains(QStringLiteral("reset")));
}

// "yes" clears. "no" answers false. "closed" closes the reader before answering true. "unasked"
// answers true without the menu having asked, which must be ignored too.
void TestReaderScreenState::resetAll_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("no or dismissed") << "no" << false;
    QTest::newRow("yes after the screen closed") << "closed" << false;
    QTest::newRow("yes that nobody asked for") << "unasked" << false;
}

void TestReaderScreenState::resetAll()
{
    QFETCH(QString, how);
    QFETCH(bool, cleared);

    Reader r;
    const QList<Zikr> azkar = r.morning();
    // Zikr 0 complete, zikr 1 counted once, and the evening zikr complete. The evening zikr must
    // survive a reset of the morning list.
    r.complete(azkar.at(0));
    r.progress.increment(azkar.at(1));
    r.complete(r.evening()); // not in this list
    ReaderScreenState &s = r.open(2);

    QCOMPARE(s.resetAllTitle(), QStringLiteral("تصفير التقدّم؟"));
    QCOMPARE(s.resetAllText(), QStringLiteral("سيُعاد عدّ جميع أذكار «أذكار الصباح» لهذا اليوم."));
    QCOMPARE(s.resetAllCancelText(), QStringLiteral("إلغاء"));
    QCOMPARE(s.resetAllConfirmText(), QStringLiteral("تصفير"));
    // Reset-all is the last menu entry and is enabled because the list has progress.
    QVERIFY(s.menuItems().last().enabled);

    if (how != QLatin1String("unasked")) {
        s.triggerMenu(QStringLiteral("resetAll"));
        QCOMPARE(r.dialogs, 1);
    }
    if (how == QLatin1String("closed"))
        s.close();
    // Only the "no" row answers false.
    s.answerResetAll(how != QLatin1String("no"));

    QCOMPARE(r.progress.hasStarted(azkar), !cleared);
    // The evening zikr stays complete in every row, since reset-all only clears the azkar of this
    // list.
    QVERIFY(r.progress.isComplete(r.evening()));
    if (cleared) {
        // After clearing, the reader moves back to 0 with animation, and reset-all turns disabled
        // since nothing has started.
        QCOMPARE(r.moves, QList<Move> { Move(0, true) });
        QCOMPARE(s.index(), 0);
        QVERIFY(!s.menuItems().last().enabled);
    } else {
        QVERIFY(r.moves.isEmpty());
        QCOMPARE(s.index(), 2);
    }
}

// Switching among the three modes keeps index 2. Each switch sends one move to it without
// animation; isPageMode holds for both page modes but not for the list.
void TestReaderScreenState::modeSwitchKeepsThePosition()
{
    Reader r;
    ReaderScreenState &s = r.open(2);
    const QList<QPair<ReadingMode::Value, bool>> steps { { ReadingMode::Vertical, true },
        { ReadingMode::List, false }, { ReadingMode::Horizontal, true } };
    for (const auto &[mode, pages] : steps) {
        r.settings.setReadingMode(mode);
        QCOMPARE(s.mode(), mode);
        QCOMPARE(s.isPageMode(), pages);
        QCOMPARE(s.index(), 2);
        // Shown at once, not animated.
        QCOMPARE(r.moves.last(), Move(2, false));
    }
    // Three switches give exactly three moves.
    QCOMPARE(r.moves.size(), 3);
    // A change of another setting leaves the layout alone.
    r.settings.setFontSize(30);
    QCOMPARE(r.moves.size(), 3);
}

// The favourite button shows in pages. Each toggle updates the library, the icon, the tooltip and
// the model's favourite role for that row, and shows a 1400 ms snack.
void TestReaderScreenState::favoriteToggleTexts()
{
    Reader r;
    ReaderScreenState &s = r.open(1);
    QVERIFY(s.showFavoriteButton());
    QVERIFY(!s.currentIsFavorite());
    QCOMPARE(s.favoriteIcon(), QStringLiteral("favorite_border"));
    QCOMPARE(s.favoriteTooltip(), QStringLiteral("إضافة إلى المفضلة"));

    s.toggleCurrentFavorite();
    QVERIFY(r.library.isFavorite(r.morning().at(1).id()));
    QCOMPARE(s.favoriteIcon(), QStringLiteral("favorite"));
    QCOMPARE(s.favoriteTooltip(), QStringLiteral("إزالة من المفضلة"));
    QCOMPARE(s.azkarModel()->index(1).data(ReaderAzkarModel::FavoriteRole).toBool(), true);

    s.toggleCurrentFavorite();
    QVERIFY(!s.currentIsFavorite());
    const QList<Snack> expected { { QStringLiteral("أُضيف إلى المفضلة"), 1400, true },
        { QStringLiteral("أُزيل من المفضلة"), 1400, true } };
    QCOMPARE(r.snacks, expected);
}

// In pages the text gives the position, index plus one, out of 4. In the list it gives how many
// are complete. The value is the completed share in every mode, so 1 of 4 gives 0.25 and 3 of 4
// gives 0.75.
void TestReaderScreenState::progressLine_data()
{
    QTest::addColumn<ReadingMode::Value>("mode");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("completed"); // the first n are complete
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("horizontal pages") << ReadingMode::Horizontal << 2 << 0 << "الذكر 3 من 4" << 0.0;
    QTest::newRow("vertical pages") << ReadingMode::Vertical << 0 << 1 << "الذكر 1 من 4" << 0.25;
    QTest::newRow("list") << ReadingMode::List << 3 << 3 << "أتممت 3 من 4" << 0.75;
}

void TestReaderScreenState::progressLine()
{
    QFETCH(ReadingMode::Value, mode);
    QFETCH(int, index);
    QFETCH(int, completed);
    QFETCH(QString, text);
    QFETCH(double, value);

    Reader r;
    r.settings.setReadingMode(mode);
    for (int i = 0; i < completed; ++i)
        r.complete(r.morning().at(i));
    ReaderScreenState &s = r.open(index);
    QCOMPARE(s.progressText(), text);
    QCOMPARE(s.progressValue(), value);
    QCOMPARE(s.completedCount(), completed);
}

// The position text always follows the current index, even in the list. The spoken text drops the
// trailing newline of the stored text and adds the repetition; in the favourites reading it also
// names the section.
void TestReaderScreenState::currentZikrAsHeard_data()
{
    QTest::addColumn<ReadingMode::Value>("mode");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("favourites"); // the favourites reading, with section names
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("zikr");

    QTest::newRow("pages, said once") << ReadingMode::Horizontal << 0 << false << "الذكر 1 من 4"
                                      << "أ، التكرار: مرة واحدة";
    // The list's progress line counts what is done; the position is still
    // that of the current zikr.
    QTest::newRow("list, three times") << ReadingMode::List << 1 << false << "الذكر 2 من 4"
                                       << "ب، التكرار: 3 مرات";
    // The favourites list holds the evening zikr and morning zikr 1, so index 1 is position 2 of
    // 2.
    QTest::newRow("favourites name the section")
        << ReadingMode::Horizontal << 1 << true << "الذكر 2 من 2"
        << "ب، التكرار: 3 مرات، من أذكار الصباح";
}

void TestReaderScreenState::currentZikrAsHeard()
{
    QFETCH(ReadingMode::Value, mode);
    QFETCH(int, index);
    QFETCH(bool, favourites);
    QFETCH(QString, position);
    QFETCH(QString, zikr);

    Reader r;
    r.settings.setReadingMode(mode);
    ReaderScreenState &s = favourites
        ? r.open(
            index, QList<Zikr> { r.evening(), r.morning().at(1) }, QStringLiteral("المفضلة"), true)
        : r.open(index);
    QCOMPARE(s.positionText(), position);
    QCOMPARE(s.spokenZikr(), zikr);

    // A separate empty reader gives empty position and spoken texts.
    Reader empty;
    ReaderScreenState &e = empty.open(std::nullopt, QList<Zikr> {});
    QCOMPARE(e.positionText(), QString());
    QCOMPARE(e.spokenZikr(), QString());
}

// With full counts each tap short of the target speaks what is left out of the target, and the
// short setting speaks only the number. The completing tap speaks kZikrCompleteText, and a tap
// that completes the whole list speaks the completion title and text joined.
void TestReaderScreenState::spokenWhileCounting_data()
{
    QTest::addColumn<bool>("shortCounts");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("taps");
    QTest::addColumn<QStringList>("said");

    const QString done = ReaderScreenState::kZikrCompleteText;
    QTest::newRow("what is left, then done")
        << false << 1 << 3 << QStringList { "بقي 2 من 3", "بقي 1 من 3", done };
    QTest::newRow("short: the number only") << true << 1 << 3 << QStringList { "2", "1", done };
    QTest::newRow("said once: done at once") << false << 0 << 1 << QStringList { done };
    // A tap on a zikr already complete moves on and counts nothing.
    QTest::newRow("already complete") << false << 2 << 1 << QStringList {};
    QTest::newRow("the last one completes the list")
        << true << 3 << 2 << QStringList { "1", "تقبّل الله منك، أتممت «أذكار الصباح» لهذا اليوم." };
}

void TestReaderScreenState::spokenWhileCounting()
{
    QFETCH(bool, shortCounts);
    QFETCH(int, index);
    QFETCH(int, taps);
    QFETCH(QStringList, said);

    Reader r;
    r.settings.setShortSpokenCounts(shortCounts);
    // The third zikr is complete before, and with the last one the list
    // completes when the first three are.
    r.complete(r.morning().at(2));
    // For the last zikr the first three are completed too, so its second tap completes the list.
    if (index == 3) {
        r.complete(r.morning().at(0));
        r.complete(r.morning().at(1));
    }
    r.open(index);
    r.tap(taps);
    QCOMPARE(r.said, said);
}

// At index 0, previous() and goTo with -1 or 4 fall outside 0..3 and send no move.
void TestReaderScreenState::navigationBounds()
{
    Reader r;
    ReaderScreenState &s = r.open(0);
    QVERIFY(!s.canGoPrevious());
    QVERIFY(s.canGoNext());
    s.previous();
    s.goTo(-1);
    s.goTo(4);
    QVERIFY(r.moves.isEmpty());
    s.goTo(3);
    QCOMPARE(s.index(), 3);
    QVERIFY(s.canGoPrevious());
    QVERIFY(!s.canGoNext());
    // next() at the last index adds nothing, so the only move recorded is the one from goTo(3).
    s.next();
    QCOMPARE(r.moves, QList<Move> { Move(3, true) });
}

// In pages the entries come as copy, share, info, reset, then reset-all. Info appears only for a
// note with text beyond white space, and reset only once something is counted. The list shows only
// reset-all. Reset-all is enabled whenever the list has progress.
void TestReaderScreenState::menuItems_data()
{
    QTest::addColumn<ReadingMode::Value>("mode");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("taps");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<bool>("resetAllEnabled");

    QTest::newRow("note and counted")
        << ReadingMode::Horizontal << 1 << 1
        << QStringList { "copy", "share", "info", "reset", "resetAll" }
        << QStringList { "نسخ الذكر", "مشاركة", "فضل الذكر", "تصفير عدّ هذا الذكر",
               "تصفير تقدّم اليوم" }
        << true;
    QTest::newRow("no note, nothing counted")
        << ReadingMode::Vertical << 0 << 0 << QStringList { "copy", "share", "resetAll" }
        << QStringList { "نسخ الذكر", "مشاركة", "تصفير تقدّم اليوم" } << false;
    QTest::newRow("white-space note is none")
        << ReadingMode::Horizontal << 2 << 0 << QStringList { "copy", "share", "resetAll" }
        << QStringList { "نسخ الذكر", "مشاركة", "تصفير تقدّم اليوم" } << false;
    QTest::newRow("list holds only the reset of all")
        << ReadingMode::List << 1 << 1 << QStringList { "resetAll" }
        << QStringList { "تصفير تقدّم اليوم" } << true;
}

void TestReaderScreenState::menuItems()
{
    QFETCH(ReadingMode::Value, mode);
    QFETCH(int, index);
    QFETCH(int, taps);
    QFETCH(QStringList, values);
    QFETCH(QStringList, labels);
    QFETCH(bool, resetAllEnabled);

    Reader r;
    r.settings.setReadingMode(mode);
    ReaderScreenState &s = r.open(index);
    // One count always happens, then taps minus one more. With taps 0 the count is undone by
    // resetCurrent(), so one path serves every row. On zikr 0 that count completes it, but the
    // clock is never stepped, so no advance fires.
    s.countCurrent();
    for (int i = 1; i < taps; ++i)
        s.countCurrent();
    if (taps == 0)
        s.resetCurrent();
    const QList<ActionItem> items = s.menuItems();
    QStringList gotLabels;
    for (const ActionItem &i : items)
        gotLabels.append(i.label);
    // The global name is qualified because the QFETCH above declares a local called values.
    QCOMPARE(::values(items), values);
    QCOMPARE(gotLabels, labels);
    QCOMPARE(items.last().enabled, resetAllEnabled);
    QCOMPARE(items.last().icon, QStringLiteral("restart_alt_rounded"));
}

// Copy puts the unshared format of the zikr on the clipboard and shows a 4000 ms snack. Share
// sends the shared format with its subject, info asks the view to show the zikr, and reset clears
// a counted zikr.
void TestReaderScreenState::menuActions()
{
    Reader r;
    ReaderScreenState &s = r.open(1);
    const Zikr z = r.morning().at(1);

    s.triggerMenu(QStringLiteral("copy"));
    QCOMPARE(r.platform.clipboard.texts, QStringList { ZikrActions::formatText(z, false) });
    QCOMPARE(r.snacks.last(), (Snack { QStringLiteral("تمّ نسخ الذكر"), 4000, true }));

    s.triggerMenu(QStringLiteral("share"));
    QCOMPARE(r.platform.shareSheet.texts.size(), 1);
    QCOMPARE(r.platform.shareSheet.texts.first().text, ZikrActions::formatText(z, true));
    QCOMPARE(r.platform.shareSheet.texts.first().subject, QStringLiteral("ذكر"));

    s.triggerMenu(QStringLiteral("info"));
    QCOMPARE(r.infos, QList<Zikr> { z });

    s.countCurrent();
    s.triggerMenu(QStringLiteral("reset"));
    QCOMPARE(r.progress.done(z), 0);
    QCOMPARE(r.snacks.last().text, QStringLiteral("أُعيد عدّ الذكر"));
}

void TestReaderScreenState::sectionNamesInTheFavouritesReading()
{
    Reader r;
    // Its id belongs to no section in the library, so the lookup below has nothing to name.
    const Zikr lost(QStringLiteral("custom_9#0"), QStringLiteral("و"), 1, QString());
    const QList<Zikr> favourites { r.evening(), r.morning().at(1), lost };
    // Opened as the favourites reading with section names shown.
    ReaderScreenState &s = r.open(std::nullopt, favourites, QStringLiteral("المفضلة"), true);
    QCOMPARE(s.sectionName(favourites.at(0)), QStringLiteral("أذكار المساء"));
    QCOMPARE(s.sectionName(favourites.at(1)), QStringLiteral("أذكار الصباح"));
    QCOMPARE(s.sectionName(lost), QString());
    const ReaderAzkarModel *m = s.azkarModel();
    QCOMPARE(
        m->index(0).data(ReaderAzkarModel::TagTextRole).toString(), QStringLiteral("أذكار المساء"));
    // Rows with a known section are tagged with its name and a bookmark icon. Other rows fall back
    // to their repetition and a repeat icon.
    QCOMPARE(m->index(0).data(ReaderAzkarModel::TagIconRole).toString(),
        QStringLiteral("bookmark_border"));
    // A zikr whose section is gone shows its repetition tag.
    QCOMPARE(m->index(2).data(ReaderAzkarModel::TagTextRole).toString(),
        QStringLiteral("التكرار: مرة واحدة"));
    QCOMPARE(m->index(2).data(ReaderAzkarModel::TagIconRole).toString(),
        QStringLiteral("repeat_rounded"));
    // The completion text quotes the title given to open(), not a section title.
    QCOMPARE(s.completionText(), QStringLiteral("أتممت «المفضلة» لهذا اليوم."));

    // Without section names shown, sectionName() is empty even for a zikr whose section exists.
    Reader plain;
    ReaderScreenState &p = plain.open();
    QCOMPARE(p.sectionName(plain.morning().at(1)), QString());
    QCOMPARE(p.azkarModel()->index(1).data(ReaderAzkarModel::TagTextRole).toString(),
        QStringLiteral("التكرار: 3 مرات"));
}

// The reader starts at 1. Space, Return and Enter count the current zikr in any mode. In
// horizontal pages Left is next and Right previous; in vertical pages Down is next and Up
// previous; the list takes Down as next. Escape asks to close, and keys not meant for the mode
// return false and change nothing.
void TestReaderScreenState::keys_data()
{
    QTest::addColumn<ReadingMode::Value>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("index"); // afterwards; the reader starts at 1
    QTest::addColumn<int>("done"); // of zikr 1 afterwards
    QTest::addColumn<int>("closes");

    const auto Ho = ReadingMode::Horizontal;
    const auto V = ReadingMode::Vertical;
    const auto Li = ReadingMode::List;
    QTest::newRow("space counts") << Ho << int(Qt::Key_Space) << true << 1 << 1 << 0;
    QTest::newRow("return counts") << V << int(Qt::Key_Return) << true << 1 << 1 << 0;
    QTest::newRow("enter counts in the list") << Li << int(Qt::Key_Enter) << true << 1 << 1 << 0;
    QTest::newRow("left is next in horizontal pages")
        << Ho << int(Qt::Key_Left) << true << 2 << 0 << 0;
    QTest::newRow("right is previous in horizontal pages")
        << Ho << int(Qt::Key_Right) << true << 0 << 0 << 0;
    QTest::newRow("down is not for horizontal pages")
        << Ho << int(Qt::Key_Down) << false << 1 << 0 << 0;
    QTest::newRow("down is next in vertical pages")
        << V << int(Qt::Key_Down) << true << 2 << 0 << 0;
    QTest::newRow("up is previous in vertical pages")
        << V << int(Qt::Key_Up) << true << 0 << 0 << 0;
    QTest::newRow("left is not for vertical pages")
        << V << int(Qt::Key_Left) << false << 1 << 0 << 0;
    QTest::newRow("down is next in the list") << Li << int(Qt::Key_Down) << true << 2 << 0 << 0;
    QTest::newRow("escape asks to close") << Ho << int(Qt::Key_Escape) << true << 1 << 0 << 1;
    QTest::newRow("other keys are left alone") << Ho << int(Qt::Key_A) << false << 1 << 0 << 0;
}

void TestReaderScreenState::keys()
{
    QFETCH(ReadingMode::Value, mode);
    QFETCH(int, key);
    QFETCH(bool, handled);
    QFETCH(int, index);
    QFETCH(int, done);
    QFETCH(int, closes);

    Reader r;
    r.settings.setReadingMode(mode);
    ReaderScreenState &s = r.open(1);
    QCOMPARE(s.handleKey(key), handled);
    QCOMPARE(s.index(), index);
    QCOMPARE(r.progress.done(r.morning().at(1)), done);
    QCOMPARE(r.closes, closes);
}

// A font size change, a favourite toggle and a progress increment each cause exactly one changed
// signal and one dataChanged on the model.
void TestReaderScreenState::eachServiceChangeIsOneChanged()
{
    Reader r;
    ReaderScreenState &s = r.open(1);
    QSignalSpy changed(&s, &ReaderScreenState::changed);
    QSignalSpy rows(s.azkarModel(), &QAbstractItemModel::dataChanged);

    r.settings.setFontSize(30);
    QCOMPARE(changed.count(), 1);
    r.library.toggleFavorite(r.morning().at(0).id());
    QCOMPARE(changed.count(), 2);
    r.progress.increment(r.morning().at(3));
    QCOMPARE(changed.count(), 3);
    QCOMPARE(rows.count(), 3);
}

void TestReaderScreenState::newDayShowsEverythingOpenWithoutMoving()
{
    Reader r;
    ReaderScreenState &s = r.open(1);
    r.tap(2);
    QSignalSpy changed(&s, &ReaderScreenState::changed);
    // Moving the store's time a day ahead and calling checkNewDay() directly clears the day's
    // counts. This gives one changed signal while keeping index 1 and sending no move.
    r.now = r.now.addDays(1);
    r.progress.checkNewDay();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(s.currentDone(), 0);
    QCOMPARE(s.index(), 1);
    QVERIFY(r.moves.isEmpty());
}

// true: the DayClock timer fires past midnight and refreshes the state before any tap. false: no
// timer runs, and the first tap alone must count in the new day.
void TestReaderScreenState::midnightWhileOpen_data()
{
    QTest::addColumn<bool>("clockTurns"); // the day clock's timer runs at midnight
    QTest::newRow("the day clock turns the day") << true;
    QTest::newRow("a tap before any timer ran") << false;
}

void TestReaderScreenState::midnightWhileOpen()
{
    QFETCH(bool, clockTurns);
    Reader r;
    // Ten seconds before midnight, so stepping 11 s crosses into the next day.
    r.now = QDateTime(QDate(2025, 3, 7), QTime(23, 59, 50));
    // The DayClock reads the same time source as the store and runs on the shared fake clock, so
    // advancing that clock fires it.
    DayClock day(
        &r.progress, [&r] { return r.now; }, std::make_unique<FakeTimer>(&r.clock));
    r.complete(r.morning().at(0));
    ReaderScreenState &s = r.open(1);
    r.tap(2); // 2 of 3
    QCOMPARE(s.completedCount(), 1);
    QSignalSpy changed(&s, &ReaderScreenState::changed);
    QSignalSpy rows(s.azkarModel(), &QAbstractItemModel::dataChanged);

    r.now = r.now.addSecs(11); // 00:00:01
    if (clockTurns) {
        // Advancing the shared clock fires the DayClock's timer.
        r.clock.advance(11s);
        // Without a touch: today's counts, on the same zikr.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rows.count(), 1);
        QCOMPARE(s.currentDone(), 0);
        QCOMPARE(s.completedCount(), 0);
        QCOMPARE(s.azkarModel()->index(0).data(ReaderAzkarModel::CompleteRole).toBool(), false);
        QCOMPARE(s.index(), 1);
    }
    // The first tap of the day counts for the new day, from zero.
    r.tap();
    QCOMPARE(s.currentDone(), 1);
    QCOMPARE(s.completedCount(), 0);
    QCOMPARE(s.index(), 1);
    QVERIFY(r.moves.isEmpty());
    QCOMPARE(r.sheets, 0);
    // Flushing writes the store to prefs. The saved day is the new one, and the counts hold only
    // zikr 1 at 1; the earlier completion of zikr 0 is gone.
    r.progress.flush();
    QCOMPARE(r.prefs->getString(QStringLiteral("progressDay")), QStringLiteral("2025-03-08"));
    QCOMPARE(r.prefs->getString(QStringLiteral("progressCounts")),
        QStringLiteral("{\"") + r.morning().at(1).id() + QStringLiteral("\":1}"));
}

// count() with -1 or 4, outside 0..3, is ignored with no haptic. After close() every action is
// ignored, and settings changes no longer reach the state, so no changed signal is emitted.
void TestReaderScreenState::closedReaderIgnoresEverything()
{
    Reader r;
    ReaderScreenState &s = r.open(0);
    s.count(-1);
    s.count(4);
    QVERIFY(r.impacts().isEmpty());

    s.close();
    QVERIFY(s.isClosed());
    QSignalSpy changed(&s, &ReaderScreenState::changed);
    s.count(0);
    s.goTo(2);
    s.confirmResetAll();
    QVERIFY(!s.handleKey(Qt::Key_Space));
    r.settings.setReadingMode(ReadingMode::List); // no longer listened to
    QVERIFY(r.impacts().isEmpty());
    QVERIFY(r.moves.isEmpty());
    QCOMPARE(r.dialogs, 0);
    QCOMPARE(r.progress.done(r.morning().at(0)), 0);
    QCOMPARE(changed.count(), 0);
}

void TestReaderScreenState::modelFollowsCounts()
{
    Reader r;
    ReaderScreenState &s = r.open(1);
    // The tester checks the model's consistency for as long as it lives and reports any breach as
    // a QtTest failure.
    QAbstractItemModelTester tester(
        s.azkarModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const ReaderAzkarModel *m = s.azkarModel();
    QCOMPARE(m->rowCount(), 4);
    const QModelIndex row = m->index(1);
    // The trailing newline of the stored text is not part of the text role.
    QCOMPARE(row.data(ReaderAzkarModel::TextRole).toString(), QStringLiteral("ب"));
    QCOMPARE(row.data(ReaderAzkarModel::PillTextRole).toString(), QStringLiteral("0 من 3"));
    QVERIFY(row.data(ReaderAzkarModel::HasInfoRole).toBool());
    // The note of white space only counts as no note.
    QVERIFY(!m->index(2).data(ReaderAzkarModel::HasInfoRole).toBool());
    // A stored count of 0 is a target of 1.
    QCOMPARE(m->index(2).data(ReaderAzkarModel::TargetRole).toInt(), 1);
    r.tap();
    QCOMPARE(row.data(ReaderAzkarModel::PillTextRole).toString(), QStringLiteral("1 من 3"));
    QCOMPARE(row.data(ReaderAzkarModel::RemainingRole).toInt(), 2);
    r.tap(2);
    // Once complete, the pill text no longer shows a count.
    QCOMPARE(row.data(ReaderAzkarModel::PillTextRole).toString(), QStringLiteral("تمّ"));
    QVERIFY(row.data(ReaderAzkarModel::CompleteRole).toBool());
    QCOMPARE(row.data(ReaderAzkarModel::ZikrRole).value<Zikr>(), r.morning().at(1));
}

// AppScope::install hands the three services to states made from QML, so a ReaderScreenState can
// be declared with only its azkar, title and start index.
void TestReaderScreenState::qmlMakesTheStateFromAppScope()
{
    Reader r;
    r.complete(r.morning().at(0));
    AppScope::install(&r.settings, &r.library, &r.progress);
    QQmlEngine engine;
    QVariantList azkar;
    for (const Zikr &z : r.morning())
        azkar.append(QVariant::fromValue(z));
    engine.rootContext()->setContextProperty(QStringLiteral("sectionAzkar"), azkar);

    QQmlComponent given(&engine);
    given.setData("import Tazora\nReaderScreenState { title: \"أذكار الصباح\"; "
                  "azkar: sectionAzkar; startIndex: 2 }",
        QUrl());
    // create() returns null when the component fails, and the error string is then printed.
    std::unique_ptr<QObject> a(given.create());
    QVERIFY2(a, qPrintable(given.errorString()));
    auto *sa = qobject_cast<ReaderScreenState *>(a.get());
    QVERIFY(sa);
    QCOMPARE(sa->index(), 2);
    QCOMPARE(sa->length(), 4);
    QCOMPARE(a->property("progressText").toString(), QStringLiteral("الذكر 3 من 4"));
    // Zikr 2 has only a white-space note and no count, so the menu holds copy, share and
    // reset-all.
    QCOMPARE(a->property("menuItems").toList().size(), 3);

    QQmlComponent absent(&engine);
    absent.setData("import Tazora\nReaderScreenState { azkar: sectionAzkar }", QUrl());
    std::unique_ptr<QObject> b(absent.create());
    QVERIFY2(b, qPrintable(absent.errorString()));
    // With no startIndex the state opens at the first incomplete zikr. Zikr 0 was completed
    // before, so that is 1.
    QCOMPARE(b->property("index").toInt(), 1); // the first not yet complete
    // countCurrent is reached through the meta-object, as QML would call it.
    QVERIFY(QMetaObject::invokeMethod(b.get(), "countCurrent"));
    QCOMPARE(r.progress.done(r.morning().at(1)), 1);
}

// The generated moc file included below is needed because the test class with Q_OBJECT is declared
// in this .cpp file.
QTEST_MAIN(TestReaderScreenState)
#include "tst_reader_screen_state.moc"
