#include "services/progress_store.h"

#include "test_support.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <utility>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

using namespace std::chrono_literals;
using testsupport::LogCapture;
using testsupport::TempStore;

namespace {

const QString kDay = QString::fromLatin1(ProgressStore::kDayKey);
const QString kCounts = QString::fromLatin1(ProgressStore::kCountsKey);
const QString kReadError = QStringLiteral("تعذّر قراءة التقدّم المحفوظ: ");

Zikr zikr(const QString &id, int count)
{
    return Zikr(id, QStringLiteral("سبحان الله"), count, QString());
}

// A timer that runs on the test's own clock: it expires only when the test
// moves that clock past its deadline.
class FakeTimer final : public OneShotTimer
{
public:
    explicit FakeTimer(const QDateTime *now)
        : _now(now)
    { }

    void start(std::chrono::milliseconds delay, std::function<void()> onExpiry) override
    {
        _due = _now->addMSecs(delay.count());
        _run = std::move(onExpiry);
        lastDelay = delay;
        ++starts;
    }
    void cancel() override { _run = nullptr; }
    [[nodiscard]] bool isActive() const override { return bool(_run); }

    [[nodiscard]] QDateTime due() const { return _due; }
    void expire()
    {
        if (auto run = std::exchange(_run, nullptr))
            run();
    }

    int starts = 0;
    std::chrono::milliseconds lastDelay {};

private:
    const QDateTime *_now;
    QDateTime _due;
    std::function<void()> _run;
};

// A store on a temporary preference store, with a clock and a save timer the
// test moves by hand.
class Harness
{
public:
    explicit Harness(QDateTime start)
        : now(std::move(start))
    { }
    Q_DISABLE_COPY_MOVE(Harness)

    ProgressStore &open()
    {
        progress.reset();
        auto fake = std::make_unique<FakeTimer>(&now);
        timer = fake.get();
        progress = std::make_unique<ProgressStore>(
            prefs.get(), [this] { return now; }, std::move(fake));
        return *progress;
    }
    // Moves the clock on, running the save if it falls due on the way.
    void advance(std::chrono::milliseconds by)
    {
        const QDateTime until = now.addMSecs(by.count());
        if (timer->isActive() && timer->due() <= until) {
            now = timer->due();
            timer->expire();
        }
        now = until;
    }
    // Completed file writes, once everything handed over has been written.
    int fileWrites()
    {
        prefs->flush();
        return prefs->fileWrites();
    }
    [[nodiscard]] std::optional<QString> stored(const QString &key) const
    {
        return prefs->getString(key);
    }

    TempStore prefs;
    QDateTime now;
    FakeTimer *timer = nullptr;
    std::unique_ptr<ProgressStore> progress;
};

QDateTime at(int y, int m, int d, int h = 10, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

} // namespace

class TestProgressStore : public QObject
{
    Q_OBJECT

private slots:
    void dayKey_data();
    void dayKey();
    void targetRules_data();
    void targetRules();
    void countsAreKeyedById();
    void listQueries_data();
    void listQueries();
    void burstOfTapsIsOneWrite();
    void flushWritesBothKeysAndCancelsTheSave();
    void firstReadAfterMidnightSeesANewDay();
    void listQueryAloneAfterMidnightSeesANewDay_data();
    void listQueryAloneAfterMidnightSeesANewDay();
    void dayAndCountsReachTheWriterTogether();
    void checkNewDayNotifiesOnce();
    void newDayIsToldOnceWhoeverSeesItFirst_data();
    void newDayIsToldOnceWhoeverSeesItFirst();
    void constructionWritesNothing_data();
    void constructionWritesNothing();
    void storedCounts_data();
    void storedCounts();
    void storedCountsOfAnotherType();
    void resetsChangeOnlyWhatWasCounted();
    void qmlCallsTakeZikrValuesAndLists();
    void realTimerRestartsAndCancels();
};

void TestProgressStore::dayKey_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("key");
    QTest::newRow("padded month and day") << QDate(2025, 3, 7) << "2025-03-07";
    QTest::newRow("two-digit month and day") << QDate(2025, 12, 31) << "2025-12-31";
    QTest::newRow("short year keeps no zeros") << QDate(987, 1, 2) << "987-01-02";
}

void TestProgressStore::dayKey()
{
    QFETCH(QDate, date);
    QFETCH(QString, key);
    QCOMPARE(ProgressStore::dayKey(date), key);
}

void TestProgressStore::targetRules_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<bool>>("results");
    // One row per tap: whether that tap completed the zikr.
    QTest::newRow("count 0 needs one tap") << 0 << QList<bool> { true, false };
    QTest::newRow("negative count needs one tap") << -4 << QList<bool> { true, false };
    QTest::newRow("count 1") << 1 << QList<bool> { true, false, false };
    QTest::newRow("count 3") << 3 << QList<bool> { false, false, true, false };
}

void TestProgressStore::targetRules()
{
    QFETCH(int, count);
    QFETCH(QList<bool>, results);

    Harness h(at(2025, 3, 7));
    ProgressStore &p = h.open();
    const Zikr z = zikr(QStringLiteral("morning#1"), count);
    const int target = qMax(1, count);
    QSignalSpy spy(&p, &ProgressStore::changed);

    QCOMPARE(p.remaining(z), target);
    for (qsizetype i = 0; i < results.size(); ++i) {
        QCOMPARE(p.increment(z), results.at(i));
        const int expectedDone = qMin(int(i) + 1, target);
        QCOMPARE(p.done(z), expectedDone);
        QCOMPARE(p.remaining(z), target - expectedDone);
        QCOMPARE(p.isComplete(z), expectedDone == target);
        // A tap on a complete zikr changes nothing: no signal, no save.
        QCOMPARE(spy.count(), expectedDone);
        QCOMPARE(h.timer->starts, expectedDone);
    }
}

void TestProgressStore::countsAreKeyedById()
{
    Harness h(at(2025, 3, 7));
    ProgressStore &p = h.open();
    const Zikr inSection = zikr(QStringLiteral("morning#2"), 3);
    const Zikr inFavourites(QStringLiteral("morning#2"), QStringLiteral("نص آخر"), 3, QString());
    const Zikr eveningCopy = zikr(QStringLiteral("evening#2"), 3);

    p.increment(inFavourites);
    p.increment(inFavourites);
    QCOMPARE(p.done(inSection), 2);
    QCOMPARE(p.done(eveningCopy), 0);
}

void TestProgressStore::listQueries_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<int>("completed");
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("first");
    // The list is a (count 1), b (count 3), c (count 0).
    QTest::newRow("nothing counted") << QStringList {} << 0 << false << 0;
    QTest::newRow("first complete") << QStringList { "a" } << 1 << true << 1;
    QTest::newRow("second started") << QStringList { "b" } << 0 << true << 0;
    QTest::newRow("gap in the middle") << QStringList { "a", "c" } << 2 << true << 1;
    QTest::newRow("all complete") << QStringList { "c", "b", "a", "b", "b" } << 3 << true << -1;
    QTest::newRow("only other azkar counted") << QStringList { "x", "y" } << 0 << false << 0;
}

void TestProgressStore::listQueries()
{
    QFETCH(QStringList, taps);
    QFETCH(int, completed);
    QFETCH(bool, started);
    QFETCH(int, first);

    Harness h(at(2025, 3, 7));
    ProgressStore &p = h.open();
    const QList<Zikr> azkar { zikr("a", 1), zikr("b", 3), zikr("c", 0) };
    for (const QString &id : taps)
        p.increment(zikr(id, 3));

    QCOMPARE(p.completedCount(azkar), completed);
    QCOMPARE(p.hasStarted(azkar), started);
    QCOMPARE(p.firstIncomplete(azkar), first);

    QCOMPARE(p.completedCount(QList<Zikr> {}), 0);
    QCOMPARE(p.hasStarted(QList<Zikr> {}), false);
    QCOMPARE(p.firstIncomplete(QList<Zikr> {}), -1);
}

void TestProgressStore::burstOfTapsIsOneWrite()
{
    Harness h(at(2025, 3, 7));
    ProgressStore &p = h.open();
    const Zikr z = zikr(QStringLiteral("morning#1"), 33);

    // The day's first save also stores the day; let it go out first.
    p.increment(z);
    h.advance(1s);
    QCOMPARE(h.stored(kCounts), QStringLiteral(R"({"morning#1":1})"));
    const int before = h.fileWrites();

    for (int i = 0; i < 10; ++i) {
        h.advance(350ms);
        p.increment(z);
    }
    QCOMPARE(h.timer->lastDelay, 400ms);

    h.advance(399ms);
    QCOMPARE(h.stored(kCounts), QStringLiteral(R"({"morning#1":1})"));
    QCOMPARE(h.fileWrites(), before);

    h.advance(1ms);
    QCOMPARE(h.stored(kCounts), QStringLiteral(R"({"morning#1":11})"));
    QCOMPARE(h.fileWrites(), before + 1);
    QVERIFY(!h.timer->isActive());
}

void TestProgressStore::flushWritesBothKeysAndCancelsTheSave()
{
    Harness h(at(2025, 3, 7));
    ProgressStore &p = h.open();
    p.increment(zikr(QStringLiteral("صباح#1"), 3));
    p.increment(zikr(QStringLiteral("morning#2"), 3));
    p.increment(zikr(QStringLiteral("morning#2"), 3));
    QVERIFY(h.timer->isActive());
    QVERIFY(!h.prefs->contains(kDay));

    p.flush();
    QVERIFY(!h.timer->isActive());
    QCOMPARE(h.stored(kDay), QStringLiteral("2025-03-07"));
    // Compact, and the Arabic id as it is, not \u-escaped.
    QCOMPARE(h.stored(kCounts), QStringLiteral(R"({"morning#2":2,"صباح#1":1})"));

    const Json file = h.prefs.fileJson();
    QCOMPARE(QString::fromStdString(file.value("progressDay", "")), QStringLiteral("2025-03-07"));
    QCOMPARE(QString::fromStdString(file.value("progressCounts", "")),
        QStringLiteral(R"({"morning#2":2,"صباح#1":1})"));

    // The cancelled save never runs.
    const int writes = h.fileWrites();
    h.advance(5s);
    QCOMPARE(h.fileWrites(), writes);

    // What was written reads back.
    h.prefs.reopen();
    ProgressStore &again = h.open();
    QCOMPARE(again.done(zikr(QStringLiteral("صباح#1"), 3)), 1);
    QCOMPARE(again.done(zikr(QStringLiteral("morning#2"), 3)), 2);
}

void TestProgressStore::firstReadAfterMidnightSeesANewDay()
{
    Harness h(at(2025, 3, 7, 23, 59, 0));
    ProgressStore &p = h.open();
    const Zikr a = zikr(QStringLiteral("evening#1"), 3);
    p.increment(a);
    p.increment(a);
    h.advance(400ms);
    QCOMPARE(h.stored(kDay), QStringLiteral("2025-03-07"));
    QCOMPARE(h.stored(kCounts), QStringLiteral(R"({"evening#1":2})"));

    h.advance(2min); // 00:01 on the 8th
    QSignalSpy spy(&p, &ProgressStore::changed);
    QCOMPARE(p.done(a), 0);
    QCOMPARE(p.hasStarted({ a }), false);
    QCOMPARE(spy.count(), 0); // only a tap or checkNewDay tells the screens
    QVERIFY(h.timer->isActive());

    h.advance(399ms);
    QCOMPARE(h.stored(kDay), QStringLiteral("2025-03-07"));
    h.advance(1ms);
    QCOMPARE(h.stored(kDay), QStringLiteral("2025-03-08"));
    QCOMPARE(h.stored(kCounts), QStringLiteral("{}"));

    // Yesterday's two taps do not count towards today's target.
    QCOMPARE(p.increment(a), false);
    QCOMPARE(p.done(a), 1);
    p.checkNewDay();
    QCOMPARE(spy.count(), 1); // the tap, not checkNewDay
}

// The store's writer can run between any two changes: every snapshot it
// may put on disk holds a day with that day's own counts. (A file with the
// new day and the old counts, left by a crash, would count yesterday's
// taps as today's.)
void TestProgressStore::dayAndCountsReachTheWriterTogether()
{
    Harness h(at(2025, 3, 7, 23, 59, 0));
    ProgressStore &p = h.open();
    QList<std::pair<QString, QString>> handed;
    h.prefs->setHandOverObserver([&](const QVariantMap &values) {
        handed.append({ values.value(kDay).toString(), values.value(kCounts).toString() });
    });
    const Zikr a = zikr(QStringLiteral("evening#1"), 3);
    p.increment(a);
    p.increment(a);
    h.advance(400ms);
    h.advance(2min); // 00:01 on the 8th
    p.increment(a);
    h.advance(400ms);
    const QList<std::pair<QString, QString>> expected {
        { QStringLiteral("2025-03-07"), QStringLiteral(R"({"evening#1":2})") },
        { QStringLiteral("2025-03-08"), QStringLiteral(R"({"evening#1":1})") },
    };
    QCOMPARE(handed, expected);
}

void TestProgressStore::checkNewDayNotifiesOnce()
{
    Harness h(at(2025, 3, 7, 22, 0));
    ProgressStore &p = h.open();
    const Zikr a = zikr(QStringLiteral("evening#1"), 3);
    p.increment(a);
    h.advance(1s);
    QSignalSpy spy(&p, &ProgressStore::changed);

    p.checkNewDay();
    QCOMPARE(spy.count(), 0);

    h.advance(3h); // 01:00 on the 8th, nothing asked in between
    p.checkNewDay();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(p.done(a), 0);
    p.checkNewDay();
    QCOMPARE(spy.count(), 1);

    h.advance(400ms);
    QCOMPARE(h.stored(kDay), QStringLiteral("2025-03-08"));
    QCOMPARE(h.stored(kCounts), QStringLiteral("{}"));
}

// A list query is the first read of the new day: it starts the day itself
// (it reads the clock once for the whole list, not per zikr).
void TestProgressStore::listQueryAloneAfterMidnightSeesANewDay_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("completedCount") << "completedCount" << 1 << 0;
    QTest::newRow("hasStarted") << "hasStarted" << 1 << 0;
    QTest::newRow("firstIncomplete") << "firstIncomplete" << 1 << 0;
}

void TestProgressStore::listQueryAloneAfterMidnightSeesANewDay()
{
    QFETCH(QString, query);
    QFETCH(int, before);
    QFETCH(int, after);
    Harness h(at(2025, 3, 7, 23, 59, 0));
    ProgressStore &p = h.open();
    const Zikr a = zikr(QStringLiteral("evening#1"), 1), b = zikr(QStringLiteral("evening#2"), 2);
    const QList<Zikr> list { a, b };
    const auto ask = [&] {
        if (query == u"completedCount")
            return p.completedCount(list);
        if (query == u"hasStarted")
            return int(p.hasStarted(list));
        return p.firstIncomplete(list);
    };
    p.increment(a);
    QCOMPARE(ask(), before);
    h.advance(2min); // 00:01 on the 8th, nothing else asked
    QCOMPARE(ask(), after);
    QCOMPARE(p.day(), QStringLiteral("2025-03-08"));
}

void TestProgressStore::newDayIsToldOnceWhoeverSeesItFirst_data()
{
    QTest::addColumn<bool>("tapFirst");
    QTest::newRow("a view reads a count first") << false;
    QTest::newRow("a tap comes first") << true;
}

void TestProgressStore::newDayIsToldOnceWhoeverSeesItFirst()
{
    QFETCH(bool, tapFirst);
    Harness h(at(2025, 3, 7, 23, 59, 59));
    ProgressStore &p = h.open();
    const Zikr a = zikr(QStringLiteral("evening#1"), 3);
    p.increment(a);
    p.increment(a);
    h.advance(2s); // 00:00:01, before anything told the store of the day
    QSignalSpy spy(&p, &ProgressStore::changed);

    if (tapFirst) {
        // Booked on the new day, not on top of yesterday's two.
        QCOMPARE(p.increment(a), false);
        QCOMPARE(spy.count(), 1);
    } else {
        QCOMPARE(p.done(a), 0); // starts the day without telling anyone
        QCOMPARE(spy.count(), 0);
    }
    // The clock's turn at midnight: the listeners hear of the day once.
    p.checkNewDay();
    QCOMPARE(spy.count(), 1);
    p.checkNewDay();
    QCOMPARE(spy.count(), 1);

    h.advance(400ms);
    QCOMPARE(h.stored(kDay), QStringLiteral("2025-03-08"));
    QCOMPARE(
        h.stored(kCounts), tapFirst ? QStringLiteral(R"({"evening#1":1})") : QStringLiteral("{}"));
}

void TestProgressStore::constructionWritesNothing_data()
{
    QTest::addColumn<QString>("day"); // empty: none stored
    QTest::addColumn<int>("done");
    QTest::newRow("today") << "2025-03-07" << 2;
    QTest::newRow("yesterday") << "2025-03-06" << 0;
    QTest::newRow("unpadded form of today") << "2025-3-7" << 0;
    QTest::newRow("no day stored") << "" << 0;
}

void TestProgressStore::constructionWritesNothing()
{
    QFETCH(QString, day);
    QFETCH(int, done);

    Harness h(at(2025, 3, 7));
    if (!day.isEmpty())
        h.prefs->setString(kDay, day);
    h.prefs->setString(kCounts, QStringLiteral(R"({"a":2})"));
    const int writes = h.fileWrites();

    ProgressStore &p = h.open();
    QSignalSpy spy(&p, &ProgressStore::changed);
    QVERIFY(!h.timer->isActive());
    QCOMPARE(h.fileWrites(), writes);
    QCOMPARE(h.stored(kDay).value_or(QString()), day);
    QCOMPARE(h.stored(kCounts), QStringLiteral(R"({"a":2})"));

    QCOMPARE(p.done(zikr("a", 5)), done);
    // Starting the day at construction is not a rollover a query repeats.
    QVERIFY(!h.timer->isActive());
    p.checkNewDay();
    QCOMPARE(spy.count(), 0);
}

void TestProgressStore::storedCounts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("done"); // of "a", whose target is 5
    QTest::addColumn<bool>("rejected");

    QTest::newRow("integer") << R"({"a":3,"b":1})" << 3 << false;
    QTest::newRow("fraction is truncated") << R"({"a":2.7})" << 2 << false;
    QTest::newRow("above the target is capped") << R"({"a":9})" << 5 << false;
    QTest::newRow("huge float") << R"({"a":1e300})" << 5 << false;
    QTest::newRow("beyond 64 bits") << R"({"a":123456789012345678901234567890})" << 5 << false;
    QTest::newRow("largest unsigned") << R"({"a":18446744073709551615})" << 5 << false;
    QTest::newRow("negative reads as none") << R"({"a":-3})" << 0 << false;
    QTest::newRow("empty object") << "{}" << 0 << false;

    QTest::newRow("number beyond a double") << R"({"a":1e999})" << 0 << true;
    QTest::newRow("not JSON") << R"({"a":2)" << 0 << true;
    QTest::newRow("empty text") << "" << 0 << true;
    QTest::newRow("an array") << "[1,2]" << 0 << true;
    QTest::newRow("a number") << "3" << 0 << true;
    QTest::newRow("a text value") << R"({"a":"2"})" << 0 << true;
    QTest::newRow("a null value") << R"({"a":null})" << 0 << true;
    QTest::newRow("a boolean value") << R"({"a":true})" << 0 << true;
    QTest::newRow("a nested object") << R"({"a":{"n":2}})" << 0 << true;
    QTest::newRow("one bad value spoils the rest") << R"({"a":3,"b":"x"})" << 0 << true;
}

void TestProgressStore::storedCounts()
{
    QFETCH(QString, text);
    QFETCH(int, done);
    QFETCH(bool, rejected);

    Harness h(at(2025, 3, 7));
    h.prefs->setString(kDay, QStringLiteral("2025-03-07"));
    h.prefs->setString(kCounts, text);
    const int writes = h.fileWrites();

    LogCapture log;
    ProgressStore &p = h.open();
    QCOMPARE(p.done(zikr("a", 5)), done);

    QStringList errors;
    for (const QString &line : log.lines()) {
        if (line.startsWith(kReadError))
            errors.append(line);
    }
    QCOMPARE(errors.size(), rejected ? 1 : 0);
    if (rejected) {
        QVERIFY2(errors.first().size() > kReadError.size(), "the message names the error");
        QCOMPARE(p.done(zikr("b", 5)), 0);
    }

    // Never overwritten by the read itself; replaced by the next save.
    QCOMPARE(h.fileWrites(), writes);
    QCOMPARE(h.stored(kCounts), text);
    p.increment(zikr("c", 5));
    h.advance(400ms);
    const auto saved = json::parse(h.stored(kCounts).value_or(QString()));
    QVERIFY(saved && saved->is_object());
    QCOMPARE(saved->value("c", 0), 1);
    if (rejected)
        QCOMPARE(saved->size(), size_t(1));
}

void TestProgressStore::storedCountsOfAnotherType()
{
    // The app only ever stores a text here; an object in its place is
    // someone else's data and is not read.
    Harness h(at(2025, 3, 7));
    h.prefs.openWith(R"({"progressDay":"2025-03-07","progressCounts":{"a":2}})");

    LogCapture log;
    ProgressStore &p = h.open();
    QCOMPARE(p.done(zikr("a", 5)), 0);
    QVERIFY(log.contains(kReadError));
    QCOMPARE(h.fileWrites(), 0);
}

void TestProgressStore::resetsChangeOnlyWhatWasCounted()
{
    Harness h(at(2025, 3, 7));
    ProgressStore &p = h.open();
    const Zikr a = zikr("a", 3), b = zikr("b", 3), c = zikr("c", 3);
    QSignalSpy spy(&p, &ProgressStore::changed);

    // Nothing counted: nothing to notify, nothing to save.
    p.resetToday();
    p.resetAll(QList<Zikr> { a, b });
    p.resetZikr(a);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(h.timer->starts, 0);
    QCOMPARE(h.fileWrites(), 0);

    p.increment(a);
    p.increment(c);
    p.increment(c);
    h.advance(400ms);
    spy.clear();
    const int starts = h.timer->starts;

    p.resetAll(QList<Zikr> { a, b });
    QCOMPARE(spy.count(), 1);
    QCOMPARE(h.timer->starts, starts + 1);
    QCOMPARE(p.done(a), 0);
    QCOMPARE(p.done(c), 2);

    p.resetZikr(b);
    QCOMPARE(spy.count(), 1);
    p.resetZikr(c);
    QCOMPARE(spy.count(), 2);
    p.resetToday();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(h.timer->starts, starts + 2);

    p.increment(a);
    p.increment(b);
    p.resetToday();
    QCOMPARE(spy.count(), 5);
    QCOMPARE(p.hasStarted({ a, b, c }), false);
    h.advance(400ms);
    QCOMPARE(h.stored(kCounts), QStringLiteral("{}"));
}

void TestProgressStore::qmlCallsTakeZikrValuesAndLists()
{
    Harness h(at(2025, 3, 7));
    ProgressStore &p = h.open();
    const Zikr a = zikr("a", 1), b = zikr("b", 2);
    const QVariantList list { QVariant::fromValue(a), QVariant::fromValue(b) };

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Tazora
        QtObject {
            function run(p, list, z) {
                const tapped = p.increment(z)
                return [tapped, p.done(z), p.remaining(z), p.isComplete(z),
                        p.completedCount(list), p.hasStarted(list), p.firstIncomplete(list)]
            }
            function reset(p, list) { p.resetAll(list) }
        })",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(object.get(), "run", Q_RETURN_ARG(QVariant, result),
        Q_ARG(QVariant, QVariant::fromValue(&p)), Q_ARG(QVariant, list),
        Q_ARG(QVariant, QVariant::fromValue(a))));
    QCOMPARE(result.toList(), (QVariantList { true, 1, 0, true, 1, true, 1 }));

    QSignalSpy spy(&p, &ProgressStore::changed);
    QVERIFY(QMetaObject::invokeMethod(
        object.get(), "reset", Q_ARG(QVariant, QVariant::fromValue(&p)), Q_ARG(QVariant, list)));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(p.done(a), 0);
}

void TestProgressStore::realTimerRestartsAndCancels()
{
    QtOneShotTimer timer;
    QStringList ran;
    timer.start(20ms, [&] { ran << "first"; });
    timer.start(20ms, [&] { ran << "second"; });
    QVERIFY(timer.isActive());
    QTRY_COMPARE(ran, QStringList { "second" });
    QVERIFY(!timer.isActive());

    timer.start(10ms, [&] { ran << "cancelled"; });
    timer.cancel();
    QVERIFY(!timer.isActive());
    QTest::qWait(50);
    QCOMPARE(ran, QStringList { "second" });
}

QTEST_MAIN(TestProgressStore)
#include "tst_progress_store.moc"
