/*
 * Checks that SyncState merging lets devices that exchange states in any order end up agreeing,
 * and that they agree with what was actually done. Random triples from randomState are tested
 * against the algebraic laws of merged. Simulation plays three devices with unreliable wall clocks
 * and checks the settled states against its own event log rather than against merge. The fixed
 * cases pin down resets, closed days, deletions, favorite order, capping in ProgressStore, clocks
 * set back and a second writer under one device id. Every random choice comes from one mt19937_64
 * seeded by seedFromEnvironment, so a printed seed replays a failure exactly.
 */
#include "fake_timer.h"
#include "services/progress_store.h"
#include "storage/sync_file.h"
#include "storage/sync_state.h"
#include "test_support.h"

#include <QRandomGenerator>
#include <QTest>

#include <random>

using testsupport::FakeClock;
using testsupport::FakeTimer;
using testsupport::TempStore;

namespace {

// Device ids used as the device part of stamps and as the keys under which each device's own
// counts are kept; there are three so that merges also meet a third party.
const QString kA = QStringLiteral("aaaaaaaaaaaaaaaa");
const QString kB = QStringLiteral("bbbbbbbbbbbbbbbb");
const QString kC = QStringLiteral("cccccccccccccccc");
// Day keys for the tests; closingTheDaysBeforeOne expects kYesterday to be among the days closed
// before kToday.
const QString kToday = QStringLiteral("2026-12-16");
const QString kYesterday = QStringLiteral("2026-12-15");

// Fields go in brace order wall, counter, device, and the counter defaults to 0, so the fixed
// cases set their stamps by wall values alone, as at(10, kA) and at(20, kB).
Hlc at(qint64 wall, const QString &device, quint32 counter = 0)
{
    return { wall, counter, device };
}

// A value of TAZORA_SYNC_SEED that toULongLong can read replays a run. An unset, empty or
// non-numeric variable leaves ok false, and a fresh random seed is used instead; the tests print
// it in every failure message.
quint64 seedFromEnvironment()
{
    bool ok = false;
    const quint64 fixed = qEnvironmentVariable("TAZORA_SYNC_SEED").toULongLong(&ok);
    return ok ? fixed : QRandomGenerator::global()->generate64();
}

// A state reached through a file, as another device would read it.
SyncState throughFile(const QString &device, const SyncState &state)
{
    // Writes the state under the sender's id and reads it back, as the receiving device would.
    // Only the state is returned and the id read back is dropped; a file that does not read stops
    // the whole binary with the reader's detail rather than failing one check.
    const auto result = syncfile::read(syncfile::write({ device, state }));
    if (!result.contents)
        qFatal("a written device file does not read: %s", qPrintable(result.detail));
    return result.contents->state;
}

// Three devices making random changes, each with a wall clock that drifts
// and jumps back, and handing each other old and new states in any order,
// some through the file format. Every change is logged with its stamp so
// that the outcome can be checked against what was done, not against the
// merge itself.
class Simulation
{
public:
    // The seed drives the one generator behind every choice below: device, action, key, wall step,
    // delivery target, file round trip and shuffles. Equal seeds therefore give equal runs. Each
    // device starts empty at wall 1'000'000; 80 steps can lower it by at most 80 × 5000 = 400'000,
    // so walls stay positive.
    explicit Simulation(quint64 seed)
        : _rng(seed)
    {
        const QStringList ids { kA, kB, kC };
        for (const QString &id : ids)
            _devices.append({ HlcClock(id), SyncState(), 1'000'000, {} });
    }

    // Each step is one random action by one random device. Nothing is delivered unless a step
    // draws a handover, so devices drift apart until settle.
    void run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            step();
    }

    // Every device gets every other's latest state, twice, in random order.
    void settle()
    {
        // Each ordered pair of distinct devices is delivered directly, with the sender's state as
        // it is at that moment, so a round with three devices is six deliveries. The second round
        // passes on whatever senders picked up during the first.
        for (int round = 0; round < 2; ++round) {
            QList<std::pair<int, int>> pairs;
            for (int from = 0; from < _devices.size(); ++from) {
                for (int to = 0; to < _devices.size(); ++to) {
                    if (from != to)
                        pairs.append({ from, to });
                }
            }
            // Shuffling with _rng rather than a fresh generator keeps the delivery order part of
            // the seeded run.
            std::shuffle(pairs.begin(), pairs.end(), _rng);
            for (const auto &[from, to] : pairs)
                deliver(_devices[from].state, _devices[from].clock.device(), to);
        }
    }

    [[nodiscard]] const SyncState &state(int device) const { return _devices.at(device).state; }
    [[nodiscard]] int devices() const { return int(_devices.size()); }

    // What the log says a zikr's count must be: the counts stamped after
    // the latest reset of it (or of its whole day), on any device.
    [[nodiscard]] int expectedCount(const QString &day, const QString &zikr) const
    {
        // Two passes over the whole log. The first finds the latest stamp of a reset of this zikr
        // or of its whole day; the second counts Count events of the same day and zikr stamped
        // strictly after it. For counts stamped 10, 20 and 30 and a zikr reset at 25, the result
        // is 1; a whole-day reset at 25 gives the same.
        Hlc reset;
        for (const Event &e : _log) {
            if (e.day == day
                && (e.kind == Event::ResetDay || (e.kind == Event::Reset && e.key == zikr)))
                reset = std::max(reset, e.stamp);
        }
        int n = 0;
        for (const Event &e : _log) {
            if (e.kind == Event::Count && e.day == day && e.key == zikr && e.stamp > reset)
                ++n;
        }
        return n;
    }

    // The value of the latest write of a section (nothing when deleted or
    // never written).
    [[nodiscard]] std::optional<QString> expectedSection(const QString &type) const
    {
        // Takes the highest stamp over the log of every device, so the expectation never goes
        // through merge. A logged deletion carries nullopt, which is returned as is.
        const Event *latest = nullptr;
        for (const Event &e : _log) {
            if (e.kind == Event::Section && e.key == type && (!latest || e.stamp > latest->stamp))
                latest = &e;
        }
        return latest ? latest->value : std::nullopt;
    }

    // An "on" toggle is logged with an empty QString and an "off" with nullopt (see step). The
    // result is therefore true only when the latest toggle of this id turned it on, and false for
    // an id never toggled.
    [[nodiscard]] bool expectedFavorite(const QString &id) const
    {
        const Event *latest = nullptr;
        for (const Event &e : _log) {
            if (e.kind == Event::Favorite && e.key == id && (!latest || e.stamp > latest->stamp))
                latest = &e;
        }
        return latest && latest->value.has_value();
    }

    // Each device's stamps, in the order it made them, must rise.
    [[nodiscard]] bool ownStampsRise() const
    {
        // Compares each device's consecutive own stamps with operator< only, so an equal pair
        // fails as well as a falling one. The backward wall jumps and the observed foreign stamps
        // are what put this to the test.
        for (const Device &d : _devices) {
            for (qsizetype i = 1; i < d.made.size(); ++i) {
                if (!(d.made.at(i - 1) < d.made.at(i)))
                    return false;
            }
        }
        return true;
    }

    // Three keys each, shared with randomState, so that random changes keep landing on the same
    // zikr, section type or day and must be resolved against each other. The function-local
    // statics are built once.
    static const QStringList &azkar()
    {
        static const QStringList ids { QStringLiteral("z1"), QStringLiteral("z2"),
            QStringLiteral("z3") };
        return ids;
    }
    static const QStringList &types()
    {
        static const QStringList t { QStringLiteral("custom_1"), QStringLiteral("custom_2"),
            QStringLiteral("custom_3") };
        return t;
    }
    static const QStringList &days()
    {
        static const QStringList d { kYesterday, kToday };
        return d;
    }

private:
    // One logged change. day is set for Count, Reset and ResetDay; key holds the zikr, section
    // type or favorite id and is empty for ResetDay. value holds the section text or the favorite
    // state, and stamp is always the one handed to SyncState for the same change.
    struct Event
    {
        enum Kind { Count, Reset, ResetDay, Section, Favorite } kind;
        QString day;
        QString key;
        std::optional<QString> value;
        Hlc stamp;
    };
    // wall is this device's simulated wall clock and is only ever handed to clock.now. made lists
    // every stamp the device produced, in order, for ownStampsRise. sent keeps copies of its own
    // earlier states so that a stale one can be handed over later.
    struct Device
    {
        HlcClock clock;
        SyncState state;
        qint64 wall;
        QList<Hlc> made;
        QList<SyncState> sent = {};
    };

    // Uniform over 0..n-1, so n must be at least 1; every caller passes a fixed size or a list
    // that is not empty.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_rng); }

    template <typename T> const T &any(const QList<T> &list)
    {
        return list.at(pick(int(list.size())));
    }

    // Advances this device's wall, asks its clock for a stamp at that wall and records the stamp
    // in made. For r 0–5 (6 in 10) the wall moves forward 1–50, for r 6–7 it stands still, and for
    // r 8–9 it moves back 1–5000. From wall 1'000'100, r = 9 and pick(5000) = 4999 give 995'100,
    // and clock.now must still return a stamp above the last one.
    Hlc stamp(Device &d)
    {
        // Mostly forward, sometimes standing still, sometimes a jump back
        // (a clock set wrong, then mended).
        const int r = pick(10);
        d.wall += r < 6 ? pick(50) + 1 : r < 8 ? 0 : -(pick(5000) + 1);
        const Hlc s = d.clock.now(d.wall);
        d.made.append(s);
        return s;
    }

    void deliver(const SyncState &snapshot, const QString &device, int to)
    {
        Device &d = _devices[to];
        // One delivery in three goes through the file format, so write and read take part in
        // convergence; the other two merge the snapshot directly.
        const SyncState &received = pick(3) == 0 ? throughFile(device, snapshot) : snapshot;
        d.state.merge(received);
        // Observing the latest stamp received is what lets this device's next own stamp come after
        // everything it has merged, even when its wall is behind.
        d.clock.observe(received.latest());
    }

    void step()
    {
        // pick(10) chooses the action: 0–2 count (3 in 10), 3 resets, 4 writes a section, 5 orders
        // sections, 6 toggles a favorite, and 7–9 hand over a state (3 in 10).
        const int who = pick(int(_devices.size()));
        Device &d = _devices[who];
        const QString day = any(days());
        switch (pick(10)) {
        case 0:
        case 1:
        case 2: {
            const QString zikr = any(azkar());
            const Hlc s = stamp(d);
            d.state.count(day, zikr, s);
            _log.append({ Event::Count, day, zikr, {}, s });
            break;
        }
        case 3: {
            const QString zikr = any(azkar());
            const Hlc s = stamp(d);
            // One reset in four clears the whole day; the others reset only the drawn zikr.
            if (pick(4) == 0) {
                d.state.resetDay(day, s);
                _log.append({ Event::ResetDay, day, {}, {}, s });
            } else {
                d.state.resetZikr(day, zikr, s);
                _log.append({ Event::Reset, day, zikr, {}, s });
            }
            break;
        }
        case 4: {
            const QString type = any(types());
            const Hlc s = stamp(d);
            // One write in three deletes the section (nullopt). The rest store a small JSON text
            // with a title number from 0 to 999, so two writes can carry the same text.
            const std::optional<QString> text = pick(3) == 0
                ? std::nullopt
                : std::optional<QString>(QStringLiteral("{\"title\":\"%1\"}").arg(pick(1000)));
            d.state.setSection(type, text, s);
            _log.append({ Event::Section, {}, type, text, s });
            break;
        }
        case 5: {
            QStringList order = types();
            std::shuffle(order.begin(), order.end(), _rng);
            // The order change is not logged, so it is checked only through the devices ending
            // equal.
            d.state.setOrder(order, stamp(d));
            break;
        }
        case 6: {
            const QString id = any(azkar());
            const bool on = pick(2) == 0;
            const Hlc s = stamp(d);
            d.state.setFavorite(id, on, s);
            _log.append({ Event::Favorite, {}, id,
                on ? std::optional<QString>(QString()) : std::nullopt, s });
            break;
        }
        default: {
            // Hand over a state this device had at some time, to anyone:
            // late, early, again.
            d.sent.append(d.state);
            // Appending first puts the current state among the choices, so the pick ranges over
            // every state handed over so far plus the present one: a stale copy, a repeat or the
            // newest. The target may be this device itself.
            const SyncState &snapshot = any(d.sent);
            deliver(snapshot, d.clock.device(), pick(int(_devices.size())));
            break;
        }
        }
    }

    // The distributions and std::shuffle all draw from _rng, so one extra draw anywhere shifts
    // every later choice of a run. A recorded seed replays only with this code as it is.
    std::mt19937_64 _rng;
    QList<Device> _devices;
    QList<Event> _log;
};

// A random state of a few changes by the three devices, for the laws.
SyncState randomState(std::mt19937_64 &rng)
{
    // Builds 0 to 11 changes (pick(12)), so some states are empty. Stamps use walls 1–6, counters
    // 0–1 and three devices, at most 36 distinct values, so equal stamps on different kinds of
    // change occur often.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const QStringList devices { kA, kB, kC };
    SyncState s;
    const int changes = pick(12);
    for (int i = 0; i < changes; ++i) {
        // Few distinct stamps, so that equal stamps and equal keys meet.
        const Hlc stamp = at(pick(6) + 1, devices.at(pick(3)), quint32(pick(2)));
        const QString day = Simulation::days().at(pick(2));
        const QString key = Simulation::azkar().at(pick(3));
        // For pick(8), cases 0 and 7 count, and 7 also closes the day for the stamp's device; 1–6
        // give one kind of change each, so about a quarter of changes are counts.
        switch (pick(8)) {
        case 0:
            s.count(day, key, stamp);
            break;
        case 1:
            s.resetZikr(day, key, stamp);
            break;
        case 2:
            s.resetDay(day, stamp);
            break;
        case 3:
            s.setSection(Simulation::types().at(pick(3)),
                pick(2) ? std::optional<QString>(QString::number(pick(3))) : std::nullopt, stamp);
            break;
        case 4:
            s.setOrder({ QString::number(pick(3)) }, stamp);
            break;
        case 5:
            s.setFavorite(key, pick(2) == 0, stamp);
            break;
        case 6:
            // The device names itself, and the name is written under its own stamp.
            s.setDeviceName(stamp.device, QString::number(pick(3)), stamp);
            break;
        default:
            s.count(day, key, stamp);
            // Closing right after counting puts closed and open forms of counts into the same
            // random states, so the laws also cover merging those forms.
            s.closeDay(day, stamp.device);
            break;
        }
    }
    return s;
}

} // namespace

class TestSyncMerge : public QObject
{
    Q_OBJECT

private slots:
    // Each of 3000 triples checks that merged is commutative and associative, that merging a state
    // with itself gives it back, and that merging b a second time changes nothing. Together these
    // cover deliveries in any order and more than once. Each message carries the seed for
    // TAZORA_SYNC_SEED.
    void mergeIsCommutativeAssociativeIdempotent()
    {
        const quint64 seed = seedFromEnvironment();
        std::mt19937_64 rng(seed);
        const QByteArray where = "seed " + QByteArray::number(seed);
        for (int i = 0; i < 3000; ++i) {
            const SyncState a = randomState(rng);
            const SyncState b = randomState(rng);
            const SyncState c = randomState(rng);
            QVERIFY2(SyncState::merged(a, b) == SyncState::merged(b, a), where);
            QVERIFY2(SyncState::merged(SyncState::merged(a, b), c)
                    == SyncState::merged(a, SyncState::merged(b, c)),
                where);
            QVERIFY2(SyncState::merged(a, a) == a, where);
            QVERIFY2(
                SyncState::merged(SyncState::merged(a, b), b) == SyncState::merged(a, b), where);
        }
    }

    void threeDevicesConverge()
    {
        const quint64 seed = seedFromEnvironment();
        // The top seed draws one seed per run, and messages print both. TAZORA_SYNC_SEED sets only
        // the top one, so a failing run is replayed by setting it and letting the runs before it
        // happen again.
        std::mt19937_64 seeds(seed);
        for (int run = 0; run < 2000; ++run) {
            const quint64 runSeed = seeds();
            const QByteArray where = "seed " + QByteArray::number(seed) + ", run seed "
                + QByteArray::number(runSeed) + " (TAZORA_SYNC_SEED takes the first)";
            Simulation sim(runSeed);
            sim.run(80);
            sim.settle();
            QVERIFY2(sim.ownStampsRise(), where);
            // After settle, every device must hold the same state as device 0, compared with
            // SyncState's operator==.
            for (int d = 1; d < sim.devices(); ++d)
                QVERIFY2(sim.state(d) == sim.state(0), where);
            const SyncState &merged = sim.state(0);
            for (const QString &day : Simulation::days()) {
                for (const QString &zikr : Simulation::azkar()) {
                    // Every day and zikr is compared with the log's count, so states that
                    // converged on a wrong count still fail here.
                    QVERIFY2(merged.count(day, zikr) == sim.expectedCount(day, zikr),
                        where + " " + day.toUtf8() + " " + zikr.toUtf8());
                }
            }
            for (const QString &type : Simulation::types()) {
                // sections() lists only live sections: a deleted one must be absent, and a written
                // one present with its latest text.
                const auto live = merged.sections();
                const auto expected = sim.expectedSection(type);
                QVERIFY2(live.contains(type) == expected.has_value(), where);
                if (expected)
                    QVERIFY2(live.value(type) == *expected, where);
            }
            // favorites() must hold exactly the ids whose latest logged toggle was on.
            for (const QString &id : Simulation::azkar())
                QVERIFY2(merged.favorites().contains(id) == sim.expectedFavorite(id), where);
        }
    }

    void resetsAndCounts_data()
    {
        // The columns are the walls of A's and B's counts on kToday, the wall of C's reset (0 for
        // none), whether that reset clears the whole day, and the expected total.
        QTest::addColumn<QList<int>>("countsA");
        QTest::addColumn<QList<int>>("countsB");
        QTest::addColumn<int>("resetAt");
        QTest::addColumn<bool>("wholeDay");
        QTest::addColumn<int>("expected");
        // Walls: A counts at 10, 20, 30; B at 15, 25; a reset on C at resetAt.
        QTest::addRow("no reset: both add up")
            << QList<int> { 10, 20, 30 } << QList<int> { 15, 25 } << 0 << false << 5;
        QTest::addRow("reset in between: later counts stay")
            << QList<int> { 10, 20, 30 } << QList<int> { 15, 25 } << 22 << false << 2;
        QTest::addRow("whole day reset the same")
            << QList<int> { 10, 20, 30 } << QList<int> { 15, 25 } << 22 << true << 2;
        QTest::addRow("reset after all")
            << QList<int> { 10, 20, 30 } << QList<int> { 15, 25 } << 40 << false << 0;
        QTest::addRow("reset before all")
            << QList<int> { 10, 20, 30 } << QList<int> { 15, 25 } << 5 << false << 5;
    }
    // Three separate states, one per device, merged as A with B and then with C. Every count has
    // its own wall and device, so no two collide, and only the reset's wall decides which survive.
    // A reset at 22 leaves A's 30 and B's 25, giving 2; a reset at 5 precedes all five.
    void resetsAndCounts()
    {
        QFETCH(QList<int>, countsA);
        QFETCH(QList<int>, countsB);
        QFETCH(int, resetAt);
        QFETCH(bool, wholeDay);
        QFETCH(int, expected);
        const QString z = QStringLiteral("z");
        SyncState a;
        SyncState b;
        SyncState c;
        for (int w : countsA)
            a.count(kToday, z, at(w, kA));
        for (int w : countsB)
            b.count(kToday, z, at(w, kB));
        // resetAt 0 stands for the row without a reset, so c stays empty.
        if (resetAt > 0) {
            if (wholeDay)
                c.resetDay(kToday, at(resetAt, kC));
            else
                c.resetZikr(kToday, z, at(resetAt, kC));
        }
        const SyncState all = SyncState::merged(SyncState::merged(a, b), c);
        QCOMPARE(all.count(kToday, z), expected);
        // The other zikr of the day is untouched by a reset of this one.
        QCOMPARE(all.count(kToday, QStringLiteral("other")), 0);
    }

    void capAtRepetitions_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("repetitions");
        QTest::addColumn<int>("shown");
        QTest::addRow("under") << 2 << 3 << 2;
        QTest::addRow("over: two devices finished it") << 6 << 3 << 3;
        QTest::addRow("no repetitions given: said once") << 4 << 0 << 1;
    }
    void capAtRepetitions()
    {
        // The merged count reaches the progress store, which shows it capped.
        QFETCH(int, count);
        QFETCH(int, repetitions);
        QFETCH(int, shown);
        // The zikr has `repetitions` repetitions. Counts alternate between kB (even i) and kA (odd
        // i) at walls 10, 11 and on, like two devices counting the same zikr. In the row "over", 6
        // counts against 3 repetitions show 3; with 0 repetitions, 4 counts show 1.
        const Zikr zikr(QStringLiteral("z"), QStringLiteral("ذكر"), repetitions, {});
        SyncState merged;
        for (int i = 0; i < count; ++i)
            merged.count(kToday, zikr.id(), at(10 + i, i % 2 ? kA : kB));
        TempStore prefs;
        FakeClock clock;
        // ProgressStore reads and stores through the temporary preferences, with a fixed current
        // time and a timer driven by the fake clock.
        ProgressStore progress(
            prefs.get(), [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0)); },
            std::make_unique<FakeTimer>(&clock));
        // Only kToday's merged counts are handed to the store.
        progress.applyMerged(kToday, merged.counts(kToday));
        QCOMPARE(progress.done(zikr), shown);
    }

    void closingTheDaysBeforeOne()
    {
        // A counts twice (walls 10 and 11) on each of three days, and B once more on the oldest
        // one.
        const QString z = QStringLiteral("z");
        const QString older = QStringLiteral("2026-12-14");
        SyncState s;
        for (const QString &day : { older, kYesterday, kToday }) {
            s.count(day, z, at(10, kA));
            s.count(day, z, at(11, kA));
        }
        s.count(older, z, at(12, kB));
        // A copy sharing the data, as a look at the folder on another thread
        // holds one: it keeps what it has.
        const SyncState shared = s;
        // After closing, A's entries on the two earlier days hold closed 2 and no stamps. The test
        // reads closed -1 as still open, and B's entry on the oldest day stays open because the
        // closing device was kA. Totals do not change: 2 + 1 on the oldest day and 2 on kToday.
        s.closeDaysBefore(kToday, kA);
        for (const QString &day : { older, kYesterday }) {
            const DeviceCounts mine = s.days().value(day).counts.value(kA).value(z);
            QCOMPARE(mine.closed, 2);
            QVERIFY(mine.stamps.isEmpty());
            // shared was taken before closing and still reports two stamps, so closing does not
            // reach into a copy.
            QCOMPARE(shared.days().value(day).counts.value(kA).value(z).stamps.size(), 2);
        }
        QCOMPARE(s.days().value(kToday).counts.value(kA).value(z).closed, -1);
        // Another device's counts are its own to close.
        QCOMPARE(s.days().value(older).counts.value(kB).value(z).closed, -1);
        QCOMPARE(s.count(older, z), 3);
        QCOMPARE(s.count(kToday, z), 2);
    }

    void closedDayKeepsItsTotal()
    {
        // A counts at 10, resets at 15 and counts at 20 and 30, so the day's total is 2 before
        // closing and still 2 after it, when the stamps are gone.
        const QString z = QStringLiteral("z");
        SyncState a;
        a.count(kYesterday, z, at(10, kA));
        a.resetZikr(kYesterday, z, at(15, kA));
        a.count(kYesterday, z, at(20, kA));
        a.count(kYesterday, z, at(30, kA));
        // open is kept so that the closed state can be merged with its own earlier form in both
        // orders; the closed form must come out unchanged.
        const SyncState open = a;
        a.closeDay(kYesterday, kA);
        QCOMPARE(a.count(kYesterday, z), 2);
        QVERIFY(a.days().value(kYesterday).counts.value(kA).value(z).stamps.isEmpty());
        // The open form read later (an old copy of the file) does not undo it.
        QCOMPARE(SyncState::merged(open, a), a);
        QCOMPARE(SyncState::merged(a, open), a);
    }

    void ownChangesKeepTheirOrderWhenTheClockGoesBack()
    {
        // now(5000) and then now(1000) with the clock set back: the second stamp must still be the
        // later one, so "second" stays. After observing B's stamp at wall 9000 with counter 3,
        // now(1001) must exceed that too, so "third" beats "theirs", which carries exactly the
        // observed stamp.
        HlcClock clock(kA);
        SyncState s;
        const QString type = QStringLiteral("custom_1");
        s.setSection(type, QStringLiteral("first"), clock.now(5000));
        s.setSection(type, QStringLiteral("second"), clock.now(1000)); // clock set back
        QCOMPARE(s.sections().value(type), QStringLiteral("second"));

        // And after reading a device far ahead, our change still comes later.
        clock.observe(at(9000, kB, 3));
        s.setSection(type, QStringLiteral("third"), clock.now(1001));
        s.merge([&] {
            SyncState other;
            other.setSection(type, QStringLiteral("theirs"), at(9000, kB, 3));
            return other;
        }());
        QCOMPARE(s.sections().value(type), QStringLiteral("third"));
    }

    void deletionStaysDeleted()
    {
        // A deletion is a write of nullopt stamped at 20, so merging with the earlier state
        // stamped 10, in either order, keeps the section deleted. An edit at 30 is later than the
        // deletion and brings the section back with its text.
        const QString type = QStringLiteral("custom_1");
        SyncState made;
        made.setSection(type, QStringLiteral("{}"), at(10, kA));
        SyncState deleted = made;
        deleted.setSection(type, std::nullopt, at(20, kB));
        // The old state, read again after the deletion, does not bring it back.
        QVERIFY(!SyncState::merged(deleted, made).sections().contains(type));
        QVERIFY(!SyncState::merged(made, deleted).sections().contains(type));
        // A later edit does.
        SyncState edited = made;
        edited.setSection(type, QStringLiteral("{\"e\":1}"), at(30, kA));
        QCOMPARE(
            SyncState::merged(deleted, edited).sections().value(type), QStringLiteral("{\"e\":1}"));
    }

    void favoritesKeepTheirOrder()
    {
        // x, y and w are favored; the order lists y, "gone" (never favored) and x; then x is
        // unfavored at 14. The result is y and then w: x was removed, "gone" never was a favorite,
        // and w, not listed, follows the listed ones.
        SyncState s;
        s.setFavorite(QStringLiteral("x"), true, at(10, kA));
        s.setFavorite(QStringLiteral("y"), true, at(11, kB));
        s.setFavorite(QStringLiteral("w"), true, at(12, kA));
        s.setFavoriteOrder(
            { QStringLiteral("y"), QStringLiteral("gone"), QStringLiteral("x") }, at(13, kA));
        s.setFavorite(QStringLiteral("x"), false, at(14, kC));
        // Listed ones first as listed, unlisted ones after, removed ones nowhere.
        QCOMPARE(s.favorites(), QStringList({ QStringLiteral("y"), QStringLiteral("w") }));
    }

    void secondWriterUnderOneIdIsNoticed()
    {
        // The checks expect hasChangesOf(kA, other) to report changes stamped by kA that other
        // lacks. The bare copy reports none, while a count at 20 or a section write at 30 under kA
        // on the copy does; the reverse check stays false.
        SyncState mine;
        mine.count(kToday, QStringLiteral("z"), at(10, kA));
        SyncState copy = mine; // the data folder copied to another computer
        QVERIFY(!copy.hasChangesOf(kA, mine));
        copy.count(kToday, QStringLiteral("z"), at(20, kA));
        QVERIFY(copy.hasChangesOf(kA, mine));
        QVERIFY(!mine.hasChangesOf(kA, copy));

        SyncState sectionCopy = mine;
        sectionCopy.setSection(QStringLiteral("custom_1"), QStringLiteral("{}"), at(30, kA));
        QVERIFY(sectionCopy.hasChangesOf(kA, mine));

        // The copy takes a new id; nothing it counted is lost, and the two
        // no longer collide.
        // The copy takes a new id; what it counted alone moves to it, what
        // both had stays, counted once; and the two no longer collide.
        mine.count(kToday, QStringLiteral("z"), at(25, kA));
        // renameDevice takes mine as the reference for what both had: the count at 10 stays under
        // kA and the copy's count at 20 moves to kC. Merged with mine, which added one at 25, the
        // counts are 10, 20 and 25, giving 3.
        copy.renameDevice(kA, kC, mine);
        const SyncState all = SyncState::merged(mine, copy);
        QCOMPARE(all.count(kToday, QStringLiteral("z")), 3);
        QVERIFY(!copy.hasChangesOf(kA, mine));
        QVERIFY(all.sections().isEmpty());
        // Its section edit moved too.
        sectionCopy.renameDevice(kA, kC, mine);
        // The section edit keeps its wall of 30 and its counter of 0; only its device becomes kC.
        QCOMPARE(sectionCopy.sectionElements().value(QStringLiteral("custom_1")).stamp, at(30, kC));
        QVERIFY(!sectionCopy.hasChangesOf(kA, mine));
    }
};

// QTEST_GUILESS_MAIN makes a main with a QCoreApplication. The moc include is needed because the
// Q_OBJECT test class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestSyncMerge)
#include "tst_sync_merge.moc"
