/*
 * Tests CityIndex searching and PrayerPlaceState, which turns a chosen search result or hand-typed
 * coordinates into the place stored in PrayerSettings. A small fixed list shows ordering and
 * Arabic letter folding, and the shared real list is checked for a few known cities. Later tests
 * give the state a provider lambda in place of a list. They check that the list is fetched once,
 * only at the first non-blank query, with results arriving after the fetch. They also check that
 * destroying the state does not wait for a fetch that is still running. The test waits on the
 * global thread pool before it checks.
 */
#include "screens/shared/prayer_place_state.h"
#include "services/city_index.h"
#include "services/prayer_settings.h"
#include "storage/preference_store.h"

#include "test_support.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <memory>

using testsupport::TempStore;

namespace {

// Region, zone and coordinates are the same for every city, so only the names, country and
// population tell cities apart in the results.
City city(
    const char *name, const char *latin, const char *country, const char *code, quint32 population)
{
    City c;
    c.name = QString::fromUtf8(name);
    c.latinName = QString::fromUtf8(latin);
    c.region = QStringLiteral("منطقة");
    c.country = QString::fromUtf8(country);
    c.countryCode = QString::fromLatin1(code);
    c.timeZone = QStringLiteral("Asia/Riyadh");
    c.latitude = 21.4;
    c.longitude = 39.8;
    c.population = population;
    return c;
}

// A small list where order and folding show.
CityIndex smallList()
{
    return CityIndex({
        city("مكة المكرمة", "Makkah al Mukarramah", "السعودية", "SA", 1'300'000),
        city("مكناس", "Meknes", "المغرب", "MA", 545'000),
        city("الرياض", "Riyadh", "السعودية", "SA", 4'200'000),
        city("أبها", "Abha", "السعودية", "SA", 210'000),
        city("الخميس", "Khamis Mushait", "السعودية", "SA", 400'000),
        city("سان فرانسيسكو", "San Francisco", "الولايات المتحدة", "US", 860'000),
        city("Saint-Étienne", "Saint-Étienne", "فرنسا", "FR", 170'000),
    });
}

// Maps the indices that search returns back to city names, keeping the order in which search
// ranked them.
QStringList names(const CityIndex &index, const QString &query)
{
    QStringList out;
    for (const qsizetype i : index.search(query))
        out << index.at(i).name;
    return out;
}

} // namespace

class TestCityIndex : public QObject
{
    Q_OBJECT

private slots:
    // The real list's names in Arabic, as the app asks for them.
    void initTestCase() { CityIndex::askForArabic(); }
    void search_data();
    void search();
    void theWholeList_data();
    void theWholeList();
    void choosingAResultSetsThePlace();
    void placeByHand_data();
    void placeByHand();
    void listReadAtTheFirstQuery();
    void goneWhileTheListIsRead();
};

void TestCityIndex::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");

    // Both names start with the query, and Makkah comes first with the larger population, 1300000
    // against 545000.
    QTest::addRow("Arabic prefix, bigger first among equals")
        << "مك" << QStringList { "مكة المكرمة", "مكناس" };
    // A typed ه matches a final ة, so "مكه" finds "مكة المكرمة".
    QTest::addRow("taa marbuta typed as haa") << "مكه" << QStringList { "مكة المكرمة" };
    // An alif typed without hamza matches أ.
    QTest::addRow("hamza seat left out") << "ابها" << QStringList { "أبها" };
    QTest::addRow("a later word") << "المكرمة" << QStringList { "مكة المكرمة" };
    // A query can match the word that follows the al- prefix, so "رياض" finds "الرياض".
    QTest::addRow("the word after al-") << "رياض" << QStringList { "الرياض" };
    QTest::addRow("Latin, any case") << "makkah" << QStringList { "مكة المكرمة" };
    QTest::addRow("Latin later word") << "mushait" << QStringList { "الخميس" };
    QTest::addRow("name start before word start")
        << "sa" << QStringList { "سان فرانسيسكو", "Saint-Étienne" };
    // "kka" lies inside "Makkah" but at no word start, so nothing matches.
    QTest::addRow("not in the middle of a word") << "kka" << QStringList {};
    QTest::addRow("spaces around") << "  مكة " << QStringList { "مكة المكرمة" };
    // An empty query, or one that is only spaces, gives no results at all rather than the whole
    // list.
    QTest::addRow("empty") << "" << QStringList {};
    QTest::addRow("only spaces") << "   " << QStringList {};
}

void TestCityIndex::search()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    QCOMPARE(names(smallList(), query), expected);
}

void TestCityIndex::theWholeList_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("zone");

    QTest::addRow("مكة") << "مكة"
                         << "مكة المكرمة"
                         << "SA"
                         << "Asia/Riyadh";
    QTest::addRow("Makkah") << "Makkah"
                            << "مكة المكرمة"
                            << "SA"
                            << "Asia/Riyadh";
    QTest::addRow("القاهرة") << "القاهرة"
                             << "القاهرة"
                             << "EG"
                             << "Africa/Cairo";
    QTest::addRow("london") << "london"
                            << "لندن"
                            << "GB"
                            << "Europe/London";
    QTest::addRow("كراتشي") << "كراتشي"
                            << "كراتشي"
                            << "PK"
                            << "Asia/Karachi";
}

void TestCityIndex::theWholeList()
{
    QFETCH(QString, query);
    QFETCH(QString, first);
    QFETCH(QString, country);
    QFETCH(QString, zone);

    // The shared list is the real one. Because initTestCase asked for Arabic, Latin queries such
    // as "london" return Arabic names such as "لندن".
    const CityIndex &index = CityIndex::shared();
    const QList<qsizetype> hits = index.search(query);
    // The first hit is the best-ranked one, and the test expects it to be the named city.
    QVERIFY(!hits.isEmpty());
    const City &c = index.at(hits.first());
    QCOMPARE(c.name, first);
    QCOMPARE(c.countryCode, country);
    QCOMPARE(c.timeZone, zone);
    // Shown with its region and country, in Arabic, without tatweel or marks.
    QVERIFY(c.label().startsWith(first + QStringLiteral("، ")));
    QVERIFY(!c.label().contains(QChar(0x0640)));
    QVERIFY(!c.country.isEmpty());
}

void TestCityIndex::choosingAResultSetsThePlace()
{
    TempStore prefs;
    PrayerSettings settings(prefs.get());
    const CityIndex list = smallList();
    PrayerPlaceState state(&settings, &list);
    // Counts placeChosen emissions, so the test can check that exactly one choice was reported.
    QSignalSpy chosen(&state, &PrayerPlaceState::placeChosen);

    state.setQuery(QStringLiteral("مك"));
    QCOMPARE(state.results().size(), 2);
    QCOMPARE(state.results().at(1).toMap().value(QStringLiteral("name")).toString(),
        QStringLiteral("مكناس"));
    // Only two results exist, so index 2 is refused and nothing is stored in the settings.
    QVERIFY(!state.choose(2)); // no third result
    QVERIFY(!settings.hasPlace());
    QVERIFY(state.choose(0));
    QCOMPARE(chosen.size(), 1);
    QVERIFY(settings.hasPlace());
    // After Makkah in SA is chosen, the test expects the calculation method to be umm-al-qura,
    // shown at index 0.
    QCOMPARE(settings.methodKey(), QStringLiteral("umm-al-qura"));
    // The place text joins name, region and country with the Arabic comma.
    QCOMPARE(state.placeText(), QStringLiteral("مكة المكرمة، منطقة، السعودية"));
    QCOMPARE(state.methodIndex(), 0);

    // A query that matches nothing gives the no-city text, while an empty query gives no message
    // at all.
    state.setQuery(QStringLiteral("zzz"));
    QCOMPARE(state.emptyText(), PrayerPlaceState::kNoCityText);
    state.setQuery(QString());
    QCOMPARE(state.emptyText(), QString());
}

void TestCityIndex::placeByHand_data()
{
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("error");

    // An empty error column means the input must be accepted and a place stored.
    QTest::addRow("good") << "21.4225"
                          << "39.8262"
                          << "Asia/Riyadh"
                          << "";
    // Arabic-Indic digits with the Arabic decimal separator must parse to the same numbers as
    // ASCII input.
    QTest::addRow("Arabic-Indic digits") << "٢١٫٤٢٢٥"
                                         << "٣٩٫٨٢٦٢"
                                         << "Asia/Riyadh"
                                         << "";
    // Persian digits parse as well, and a leading U+2212 minus sign makes the longitude negative.
    QTest::addRow("Persian digits, a minus sign") << "۲۱٫۴۲۲۵"
                                                  << "−٣٩٫٨٢٦٢"
                                                  << "America/Noronha"
                                                  << "";
    QTest::addRow("latitude missing") << ""
                                      << "39.8"
                                      << "Asia/Riyadh" << PrayerPlaceState::kBadLatitudeText;
    // 90.5 is outside the latitude range, so it is rejected with the latitude message.
    QTest::addRow("latitude past 90") << "90.5"
                                      << "39.8"
                                      << "Asia/Riyadh" << PrayerPlaceState::kBadLatitudeText;
    QTest::addRow("longitude not a number") << "21.4"
                                            << "east"
                                            << "Asia/Riyadh" << PrayerPlaceState::kBadLongitudeText;
    // "Riyadh" is not a time zone id, so it is rejected with the zone message.
    QTest::addRow("zone unknown") << "21.4"
                                  << "39.8"
                                  << "Riyadh" << PrayerPlaceState::kBadZoneText;
}

void TestCityIndex::placeByHand()
{
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(QString, zone);
    QFETCH(QString, error);

    TempStore prefs;
    PrayerSettings settings(prefs.get());
    const CityIndex list = smallList();
    PrayerPlaceState state(&settings, &list);
    // setManualPlace returns true exactly when no error message is set, and only then is a place
    // stored.
    QCOMPARE(state.setManualPlace(latitude, longitude, zone), error.isEmpty());
    QCOMPARE(state.manualError(), error);
    QCOMPARE(settings.hasPlace(), error.isEmpty());
    if (error.isEmpty()) {
        QCOMPARE(settings.place()->latitude, 21.4225);
        // Every accepted row parses to the same numbers, and only the longitude's sign follows the
        // minus sign in the input.
        QCOMPARE(settings.place()->longitude, longitude.startsWith(u'−') ? -39.8262 : 39.8262);
    }
}

// The provider lambda stands for fetching the list. Counting its calls shows when, and how often,
// the state asks for the list.
void TestCityIndex::listReadAtTheFirstQuery()
{
    TempStore prefs;
    PrayerSettings settings(prefs.get());
    const CityIndex list = smallList();
    std::atomic<int> reads = 0;
    PrayerPlaceState state(&settings, [&] {
        ++reads;
        return &list;
    });
    // Opened, or given nothing to look for: the list is not read.
    state.setQuery(QStringLiteral("  "));
    // Any background fetch would have finished by now, so a count of zero shows that a blank query
    // never started one.
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(reads.load(), 0);
    QVERIFY(state.results().isEmpty());
    // The first letters: read once, and the query answered when it is.
    state.setQuery(QStringLiteral("مك"));
    // Results appear only after the fetch completes, so the check retries until the two matches
    // show up.
    QTRY_COMPARE(state.results().size(), 2);
    state.setQuery(QStringLiteral("مكة"));
    state.setQuery(QStringLiteral("Lon"));
    // Later queries reuse the list that was already fetched, so the count stays at one and loading
    // has ended.
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(reads.load(), 1);
    QVERIFY(!state.loading());
}

void TestCityIndex::goneWhileTheListIsRead()
{
    // The state goes (the settings closed) while the list is still being
    // read: it does not wait for it, and the reading ends on its own.
    TempStore prefs;
    PrayerSettings settings(prefs.get());
    const CityIndex list = smallList();
    // started tells the test that the fetch has begun, and release holds the fetch inside the
    // provider until the test lets it go.
    QSemaphore started;
    QSemaphore release;
    std::atomic<bool> done = false;
    auto state = std::make_unique<PrayerPlaceState>(&settings, [&] {
        started.release();
        // Bounded, so that a state that waits shows as a failure below
        // rather than a test that never ends.
        (void)release.tryAcquire(1, 10000);
        done = true;
        return &list;
    });
    state->setQuery(QStringLiteral("مك"));
    // Waits until the fetch is under way, so that reset destroys the state in the middle of it.
    QVERIFY(started.tryAcquire(1, 10000));
    state.reset();
    // done is still false, so the destructor returned while the provider was still blocked.
    QVERIFY2(!done, "the state waited for the list");
    release.release();
    // After the provider is released, waiting on the pool lets it finish before the locals it
    // captured by reference go out of scope.
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(done);
}

QTEST_GUILESS_MAIN(TestCityIndex)
#include "tst_city_index.moc"
