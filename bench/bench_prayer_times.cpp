// The prayer day's two costs: a year of times for one place (every day's
// six times, as the calculator gives them), against libitl's own call for
// the same days (the floor: what the wrapping adds is the zone, the order
// and the delta-T mending); and the city search, keystroke to results, over
// the whole offline list, against libgeonames' own query (what the index
// replaces) and a plain substring scan of the folded names.
#include "screens/shared/prayer_place_state.h"
#include "services/city_index.h"
#include "services/prayer_settings.h"
#include "services/prayer_times.h"
#include "storage/preference_store.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

// GLib's headers name a field "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <geonames/geonames.h>
#pragma pop_macro("signals")
#include <itl/prayer.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = QElapsedTimer;

double msOf(const std::function<void()> &run)
{
    Clock t;
    t.start();
    run();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CityIndex::askForArabic();
    const int runs = bench::runsFrom(argc, argv, 15);

    // A year of times: Makkah, Umm al-Qura, 2026.
    const PrayerTimes::Place makkah { 21.4225, 39.8262, QStringLiteral("Asia/Riyadh") };
    PrayerTimes::Options options;
    options.method = PrayerTimes::Method::UmmAlQura;
    const QDate first(2026, 1, 1);
    std::vector<double> ours;
    std::vector<double> bare;
    int valid = 0;
    for (int r = 0; r < runs; ++r) {
        ours.push_back(msOf([&] {
            for (int d = 0; d < 365; ++d)
                valid += PrayerTimes::compute(makkah, options, first.addDays(d)).day ? 1 : 0;
        }));
        bare.push_back(msOf([&] {
            ::Location loc { 39.8262, 21.4225, 3, 0, 0, 1010, 10 };
            ::Method m;
            getMethod(6, &m);
            std::array<::Prayer, 6> out {};
            for (int d = 0; d < 365; ++d) {
                const QDate day = first.addDays(d);
                ::Date date { day.day(), day.month(), day.year() };
                // As compute() does: else the baseline measures the
                // library's stale cache hits, not its work.
                PrayerTimes::clearStackForLibrary();
                getPrayerTimes(&loc, &m, &date, out.data());
            }
        }));
    }
    if (valid != runs * 365) {
        std::fprintf(stderr, "a day had no times\n");
        return 1;
    }
    const double y = bench::median(ours);
    const double yb = bench::median(bare);
    std::printf("year of times (365 days, Makkah): %.2f ms; libitl alone %.2f ms; ratio %.2f\n", y,
        yb, y / yb);

    // The city list: read once.
    const double load = msOf([] { (void)CityIndex::shared(); });
    std::printf("city list read (%lld cities): %.1f ms, once\n",
        static_cast<long long>(CityIndex::shared().size()), load);

    // Keystroke to results: "م", "مك", "مكة" typed one after another, through
    // the settings' state (the query, the ranking and the rows QML reads).
    QTemporaryDir dir;
    PreferenceStore prefs(dir.path());
    PrayerSettings settings(&prefs);
    PrayerPlaceState state(&settings, &CityIndex::shared());
    const QStringList typed { QStringLiteral("م"), QStringLiteral("مك"), QStringLiteral("مكة"),
        QStringLiteral("L"), QStringLiteral("Lo"), QStringLiteral("Lon") };
    std::vector<double> keys;
    std::vector<double> scans;
    qsizetype rows = 0;
    QStringList folded;
    for (qsizetype i = 0; i < CityIndex::shared().size(); ++i)
        folded << CityIndex::fold(CityIndex::shared().at(i).name);
    for (int r = 0; r < runs; ++r) {
        for (const QString &q : typed) {
            state.setQuery(QString());
            keys.push_back(msOf([&] {
                state.setQuery(q);
                rows += state.results().size();
            }));
            const QString f = CityIndex::fold(q);
            scans.push_back(msOf([&] {
                for (const QString &name : std::as_const(folded))
                    rows += name.contains(f) ? 1 : 0;
            }));
        }
    }
    const double k = bench::median(keys);
    const double s = bench::median(scans);
    std::printf("city search keystroke to results: %.2f ms; substring scan of the folded Arabic "
                "names %.2f ms; ratio %.2f\n",
        k, s, k / s);

    // libgeonames' own query for one keystroke, a few times (it is slow).
    std::vector<double> geo;
    for (int r = 0; r < 3; ++r) {
        geo.push_back(msOf([] {
            guint n = 0;
            g_free(geonames_query_cities_sync("مك", GEONAMES_QUERY_DEFAULT, &n, nullptr, nullptr));
        }));
    }
    std::printf("libgeonames query of one keystroke: %.1f ms\n", bench::median(geo));
    return rows > 0 ? 0 : 1;
}
