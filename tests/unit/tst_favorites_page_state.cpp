/*
 * Exercises FavoritesPageState against a real AzkarLibrary and ProgressStore sharing one temporary
 * store, checking both the library's saved favourite order and the FavoritesModel rows the page
 * exposes. The Favorites fixture builds library, progress and page in dependency order, and most
 * tests mark morning azkar as favourites before acting. The tests cover midnight rollover through
 * a fake clock and timers, drop gaps, keyboard moves, removal with undo, read requests, the
 * read-all card counts, and the per-row roles.
 */
#include "core/labels.h"
#include "screens/favorites/favorites_page_state.h"
#include "services/azkar_library.h"
#include "services/day_clock.h"
#include "services/progress_store.h"

#include "fake_timer.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;
using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::TempStore;

namespace {

// Section type used both to look the section up and as the prefix of every morning zikr id.
const QString kMorning = QStringLiteral("أذكار الصباح");

// Members are destroyed in reverse order, so the page goes first, then progress and library, and
// the store last; the page keeps raw pointers to library and progress.
struct Favorites
{
    Favorites()
    {
        library = std::make_unique<AzkarLibrary>(store.get());
        progress = std::make_unique<ProgressStore>(store.get());
        state = std::make_unique<FavoritesPageState>(library.get(), progress.get());
    }
    // Returns the i-th morning zikr; at() requires i to be within the section.
    Zikr morning(int i) const { return library->sectionByType(kMorning)->azkar().at(i); }
    // Reads the order from the model's entries rather than the library, so tests that compare both
    // check they agree.
    QStringList ids() const
    {
        QStringList out;
        for (const auto &e : state->favorites()->entries())
            out.append(e.zikr.id());
        return out;
    }
    // Toggles in the order given, so mark({ 3, 0, 5 }) yields the favourite order 3, 0, 5; marking
    // a position twice would unmark it.
    void mark(std::initializer_list<int> positions)
    {
        for (int i : positions)
            library->toggleFavorite(morning(i).id());
    }
    // Expected id in the form type#index, e.g. id(1) is the morning type followed by "#1".
    static QString id(int i) { return kMorning + u'#' + QString::number(i); }

    TempStore store;
    std::unique_ptr<AzkarLibrary> library;
    std::unique_ptr<ProgressStore> progress;
    std::unique_ptr<FavoritesPageState> state;
};

} // namespace

class TestFavoritesPageState : public QObject
{
    Q_OBJECT

private slots:
    // Left open over midnight: the card and the rows start the day afresh
    // without a touch.
    void midnightStartsTheDayAfresh()
    {
        TempStore store;
        FakeClock timers;
        // Ten seconds before midnight, so adding 10 seconds lands at 00:00:00 on the next day.
        QDateTime now(QDate(2026, 12, 15), QTime(23, 59, 50));
        AzkarLibrary library(store.get());
        // ProgressStore and DayClock read the same `now` by reference and share one fake clock, so
        // moving `now` and advancing `timers` moves both together.
        ProgressStore progress(
            store.get(), [&] { return now; }, std::make_unique<FakeTimer>(&timers));
        DayClock day(
            &progress, [&] { return now; }, std::make_unique<FakeTimer>(&timers));
        FavoritesPageState state(&library, &progress);
        const Zikr zikr = library.sectionByType(kMorning)->azkar().at(0);
        library.toggleFavorite(zikr.id());
        // Increments until complete, whatever repeat count this zikr has.
        while (!progress.isComplete(zikr))
            progress.increment(zikr);
        // The same index is read again after the rollover, so the row's data must change in place.
        const QModelIndex row = state.favorites()->index(0);
        QVERIFY(row.data(FavoritesModel::DoneRole).toBool());
        const QString counted = state.readAllText();
        QCOMPARE(state.completed(), 1);

        QSignalSpy changed(&state, &FavoritesPageState::changed);
        QSignalSpy rows(state.favorites(), &QAbstractItemModel::dataChanged);
        // `now` is moved before the timers fire, so the clocks already see the new day when their
        // timeouts run.
        now = now.addSecs(10);
        timers.advance(10s);
        // Exactly one change notification for the rollover.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!rows.isEmpty());
        QCOMPARE(state.completed(), 0);
        QVERIFY(state.readAllText() != counted);
        QVERIFY(!row.data(FavoritesModel::DoneRole).toBool());
    }

    // The list reports the gap counted before the card was taken out.
    void drop_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QList<int>>("order");
        QTest::addRow("first below the third") << 0 << 3 << QList<int> { 1, 2, 0 };
        QTest::addRow("third above the first") << 2 << 0 << QList<int> { 2, 0, 1 };
        QTest::addRow("first between second and third") << 0 << 2 << QList<int> { 1, 0, 2 };
        QTest::addRow("dropped where it was") << 1 << 1 << QList<int> { 0, 1, 2 };
        QTest::addRow("dropped just below itself") << 1 << 2 << QList<int> { 0, 1, 2 };
    }
    void drop()
    {
        QFETCH(int, from);
        QFETCH(int, gap);
        QFETCH(QList<int>, order);
        Favorites f;
        f.mark({ 0, 1, 2 });
        // Checks the model stays consistent through whatever row signals the drop emits.
        QAbstractItemModelTester tester(
            f.state->favorites(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(f.state->favorites(), &QAbstractItemModel::modelReset);
        f.state->drop(from, gap);
        QStringList expected;
        for (int i : order)
            expected.append(Favorites::id(i));
        QCOMPARE(f.library->favoriteIds(), expected);
        QCOMPARE(f.ids(), expected);
        // The reorder must not be reported as a model reset.
        QCOMPARE(reset.count(), 0);
    }

    // Ctrl+Up/Down: one step, nothing past either end.
    void moveBy()
    {
        Favorites f;
        f.mark({ 0, 1, 2 });
        // Swaps rows 0 and 1: 0, 1, 2 becomes 1, 0, 2; then moving row 2 up gives 1, 2, 0.
        QVERIFY(f.state->moveBy(0, 1));
        QCOMPARE(f.ids(), QStringList({ Favorites::id(1), Favorites::id(0), Favorites::id(2) }));
        QVERIFY(f.state->moveBy(2, -1));
        QCOMPARE(f.ids(), QStringList({ Favorites::id(1), Favorites::id(2), Favorites::id(0) }));
        // Moves past either end return false, and the check below shows the library order is
        // unchanged.
        QVERIFY(!f.state->moveBy(0, -1));
        QVERIFY(!f.state->moveBy(2, 1));
        QCOMPARE(f.library->favoriteIds(),
            QStringList({ Favorites::id(1), Favorites::id(2), Favorites::id(0) }));
    }

    void removeAndUndo()
    {
        Favorites f;
        f.mark({ 0, 1, 2 });
        QSignalSpy removed(f.state.get(), &FavoritesPageState::removed);
        f.state->remove(Favorites::id(1));
        QCOMPARE(f.library->favoriteIds(), (QStringList { Favorites::id(0), Favorites::id(2) }));
        QCOMPARE(removed.count(), 1);
        // The second argument is the row the card was at before removal.
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
        QCOMPARE(removed.at(0).at(2).toString(), QStringLiteral("أُزيل من المفضلة"));
        QCOMPARE(removed.at(0).at(3).toString(), QStringLiteral("تراجع"));
        // Undo takes the id and its former row and puts the card back there.
        f.state->undoRemove(Favorites::id(1), 1);
        QCOMPARE(f.library->favoriteIds(),
            (QStringList { Favorites::id(0), Favorites::id(1), Favorites::id(2) }));

        // Marked again in the meantime: the undo leaves it where it is now.
        f.state->remove(Favorites::id(0));
        // Marking again appends it to the end, giving 1, 2, 0, and the undo that follows leaves
        // that order alone.
        f.library->toggleFavorite(Favorites::id(0));
        f.state->undoRemove(Favorites::id(0), 0);
        QCOMPARE(f.library->favoriteIds(),
            (QStringList { Favorites::id(1), Favorites::id(2), Favorites::id(0) }));

        // Removing something that is not a favourite does nothing.
        f.state->remove(Favorites::id(9));
        // Still two: one for each earlier remove, none for the id that was never a favourite.
        QCOMPARE(removed.count(), 2);
    }

    void removingTheLastEmptiesThePage()
    {
        Favorites f;
        f.mark({ 4 });
        QVERIFY(!f.state->isEmpty());
        QSignalSpy changed(f.state.get(), &FavoritesPageState::changed);
        f.state->remove(Favorites::id(4));
        // At least one, since the page may notify more than once for a removal.
        QVERIFY(changed.count() >= 1);
        QVERIFY(f.state->isEmpty());
        f.state->undoRemove(Favorites::id(4), 0);
        QVERIFY(!f.state->isEmpty());
        QCOMPARE(f.ids(), QStringList { Favorites::id(4) });
    }

    void read()
    {
        Favorites f;
        f.mark({ 3, 0, 5 });
        QSignalSpy read(f.state.get(), &FavoritesPageState::readRequested);
        // Emits the whole favourites list in order with the start row 2 and the page title.
        f.state->read(2);
        QCOMPARE(read.count(), 1);
        const QVariantList azkar = read.at(0).at(0).toList();
        QCOMPARE(azkar.size(), 3);
        QCOMPARE(azkar.at(0).value<Zikr>().id(), Favorites::id(3));
        QCOMPARE(azkar.at(2).value<Zikr>().id(), Favorites::id(5));
        QCOMPARE(read.at(0).at(1).toInt(), 2);
        QCOMPARE(read.at(0).at(2).toString(), QStringLiteral("المفضلة"));
        // Read all: the reader's own start.
        f.state->read();
        // Without a row the start argument is an invalid QVariant.
        QVERIFY(!read.at(1).at(1).isValid());
    }

    // The read-all card counts only favourites that still exist.
    void readAllCard()
    {
        Favorites f;
        // A custom zikr with an empty id and a repeat count of 1; its id is read back after saving
        // rather than assumed.
        QList<Zikr> mine { Zikr(QString(), QStringLiteral("نص"), 1, QString()) };
        f.library->saveSection(
            AzkarSection(QStringLiteral("قسمي"), QStringLiteral("custom_1"), SectionIconType::Icon,
                AzkarSection::kDefaultIcon, std::nullopt, AzkarSection::kDefaultIconColor,
                AzkarSection::kDefaultColor, AzkarSection::kDefaultTextColor, true, false, mine));
        const Zikr own = f.library->sectionByType(QStringLiteral("custom_1"))->azkar().first();
        f.mark({ 0, 1 });
        f.library->toggleFavorite(own.id());
        // One increment each; the expected count of 2 assumes both zikr need only one.
        f.progress->increment(f.morning(0));
        f.progress->increment(own);
        QCOMPARE(f.state->total(), 3);
        QCOMPARE(f.state->completed(), 2);
        QCOMPARE(f.state->readAllText(), QStringLiteral("أتممت 2 من 3 اليوم"));

        // Deleting the section drops its favourite from both counts: 3 becomes 2 and 2 becomes 1.
        f.library->deleteSection(QStringLiteral("custom_1"));
        QCOMPARE(f.state->total(), 2);
        QCOMPARE(f.state->completed(), 1);
        QCOMPARE(f.state->readAllText(), QStringLiteral("أتممت 1 من 2 اليوم"));
    }

    void cardRoles()
    {
        Favorites f;
        // Covers text trimming and repeat counts of 1, 0 and 33; only 33 gets a times label.
        QList<Zikr> mine { Zikr(QString(), QStringLiteral("  مرة  "), 1, QString()),
            Zikr(QString(), QStringLiteral("صفر"), 0, QString()),
            Zikr(QString(), QStringLiteral("كثير"), 33, QString()) };
        f.library->saveSection(
            AzkarSection(QStringLiteral("قسمي"), QStringLiteral("custom_1"), SectionIconType::Icon,
                AzkarSection::kDefaultIcon, std::nullopt, AzkarSection::kDefaultIconColor,
                AzkarSection::kDefaultColor, AzkarSection::kDefaultTextColor, true, false, mine));
        // Copied out of the library before the loop toggles favourites.
        const AzkarSection saved = *f.library->sectionByType(QStringLiteral("custom_1"));
        for (const Zikr &z : saved.azkar())
            f.library->toggleFavorite(z.id());
        FavoritesModel *m = f.state->favorites();
        QCOMPARE(m->index(0).data(FavoritesModel::TextRole).toString(), QStringLiteral("مرة"));
        QCOMPARE(m->index(0).data(FavoritesModel::TimesRole).toString(), QString());
        QCOMPARE(m->index(1).data(FavoritesModel::TimesRole).toString(), QString());
        QCOMPARE(m->index(2).data(FavoritesModel::TimesRole).toString(), Labels::times(33));
        QCOMPARE(
            m->index(2).data(FavoritesModel::SectionTitleRole).toString(), QStringLiteral("قسمي"));
        QVERIFY(!m->index(0).data(FavoritesModel::DoneRole).toBool());
        // The first custom zikr has a count of 1, so one increment marks its row done.
        f.progress->increment(
            f.library->sectionByType(QStringLiteral("custom_1"))->azkar().first());
        QVERIFY(m->index(0).data(FavoritesModel::DoneRole).toBool());
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestFavoritesPageState)
#include "tst_favorites_page_state.moc"
