#include "services/city_index.h"

#include "core/arabic_text.h"

// GLib's headers name a field "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <geonames/geonames.h>
#pragma pop_macro("signals")

#include <QLibrary>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <type_traits>

namespace {

// libgeonames is loaded when the list is first read, not linked: linked,
// it would bring GIO, GObject and their libraries into every start of the
// app for a search that most starts never make. Debian's package depends
// on it, so its absence is a broken installation: the list is then empty
// (no city is found) and the reason is logged.
struct Geonames
{
    decltype(&geonames_get_n_cities) getNCities = nullptr;
    decltype(&geonames_get_city) getCity = nullptr;
    decltype(&geonames_city_free) cityFree = nullptr;
    decltype(&geonames_city_get_name) name = nullptr;
    decltype(&geonames_city_get_state) state = nullptr;
    decltype(&geonames_city_get_country) country = nullptr;
    decltype(&geonames_city_get_country_code) countryCode = nullptr;
    decltype(&geonames_city_get_timezone) timeZone = nullptr;
    decltype(&geonames_city_get_latitude) latitude = nullptr;
    decltype(&geonames_city_get_longitude) longitude = nullptr;
    decltype(&geonames_city_get_population) population = nullptr;
    // GLib's, found through libgeonames, which links it.
    decltype(&g_variant_get_child_value) childValue = nullptr;
    decltype(&g_variant_get_string) string = nullptr;
    decltype(&g_variant_unref) unref = nullptr;
};

// Every function, or nullopt (and a warning).
std::optional<Geonames> loadGeonames()
{
    QLibrary library(QStringLiteral("geonames"), 0);
    if (!library.load()) {
        qWarning("City list: cannot load libgeonames: %s", qPrintable(library.errorString()));
        return std::nullopt;
    }
    Geonames g;
    bool complete = true;
    const auto resolve = [&](auto &function, const char *name) {
        function
            = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        if (!function) {
            qWarning("City list: libgeonames has no %s", name);
            complete = false;
        }
    };
    resolve(g.getNCities, "geonames_get_n_cities");
    resolve(g.getCity, "geonames_get_city");
    resolve(g.cityFree, "geonames_city_free");
    resolve(g.name, "geonames_city_get_name");
    resolve(g.state, "geonames_city_get_state");
    resolve(g.country, "geonames_city_get_country");
    resolve(g.countryCode, "geonames_city_get_country_code");
    resolve(g.timeZone, "geonames_city_get_timezone");
    resolve(g.latitude, "geonames_city_get_latitude");
    resolve(g.longitude, "geonames_city_get_longitude");
    resolve(g.population, "geonames_city_get_population");
    resolve(g.childValue, "g_variant_get_child_value");
    resolve(g.string, "g_variant_get_string");
    resolve(g.unref, "g_variant_unref");
    // Loaded once and kept: QLibrary's destructor does not unload it.
    return complete ? std::optional<Geonames>(g) : std::nullopt;
}

// Tatweel, vowel marks and direction marks, which some of the list's
// Arabic region names carry for show.
QString cleanName(const char *utf8)
{
    QString out;
    const QString in = QString::fromUtf8(utf8 ? utf8 : "");
    out.reserve(in.size());
    for (const QChar c : in) {
        const char16_t u = c.unicode();
        if (u == 0x0640 || (u >= 0x064B && u <= 0x0652) || u == 0x0670 || u == 0x200E
            || u == 0x200F)
            continue;
        out.append(c);
    }
    return out.simplified();
}

QList<City> readList()
{
    const std::optional<Geonames> geonames = loadGeonames();
    if (!geonames)
        return {};
    const Geonames &gn = *geonames;
    const int count = gn.getNCities();
    QList<City> cities;
    cities.reserve(count);
    for (int i = 0; i < count; ++i) {
        GeonamesCity *g = gn.getCity(i);
        if (!g)
            continue;
        City city;
        city.name = cleanName(gn.name(g));
        // The record's own name is the Latin one; the getter translates.
        GVariant *latin = gn.childValue(g, 1);
        city.latinName = QString::fromUtf8(gn.string(latin, nullptr));
        gn.unref(latin);
        city.region = cleanName(gn.state(g));
        city.country = cleanName(gn.country(g));
        city.countryCode = QString::fromUtf8(gn.countryCode(g));
        city.timeZone = QString::fromUtf8(gn.timeZone(g));
        city.latitude = gn.latitude(g);
        city.longitude = gn.longitude(g);
        city.population = gn.population(g);
        gn.cityFree(g);
        cities.append(std::move(city));
    }
    return cities;
}

// Where the folded query starts a word of the folded name: 0 at the
// start, 1 at a later word, -1 nowhere.
int wordStart(const QString &name, const QString &query)
{
    if (name.startsWith(query))
        return 0;
    qsizetype from = 0;
    while ((from = name.indexOf(query, from + 1)) > 0) {
        const QChar before = name.at(from - 1);
        if (before.isSpace() || before == u'-' || before == u'\'')
            return 1;
        // "ال" is written joined to the word it defines.
        if (from >= 2 && name.at(from - 1) == u'ل' && name.at(from - 2) == u'ا'
            && (from == 2 || name.at(from - 3).isSpace()))
            return 1;
    }
    return -1;
}

} // namespace

QString City::label() const
{
    QStringList parts { name };
    if (!region.isEmpty() && region != name)
        parts << region;
    if (!country.isEmpty())
        parts << country;
    return parts.join(QStringLiteral("، "));
}

void CityIndex::askForArabic()
{
    const char *messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages || std::strcmp(messages, "C") == 0 || std::strcmp(messages, "POSIX") == 0)
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    const char *language = std::getenv("LANGUAGE");
    if (!language || std::strncmp(language, "ar", 2) != 0)
        setenv("LANGUAGE", "ar", 1);
}

const CityIndex &CityIndex::shared()
{
    static const CityIndex index(readList());
    return index;
}

CityIndex::CityIndex(QList<City> cities)
    : _cities(std::move(cities))
{
    _folded.reserve(_cities.size());
    for (const City &c : std::as_const(_cities))
        _folded.append({ fold(c.name), fold(c.latinName) });
}

QString CityIndex::fold(QStringView text)
{
    return ArabicText::normalize(text).toCaseFolded();
}

QList<qsizetype> CityIndex::search(QStringView query, qsizetype limit) const
{
    const QString q = fold(query.trimmed());
    if (q.isEmpty() || limit <= 0)
        return {};
    struct Hit
    {
        qsizetype index;
        int rank;
    };
    QList<Hit> hits;
    for (qsizetype i = 0; i < _folded.size(); ++i) {
        const Entry &e = _folded.at(i);
        int rank = wordStart(e.arabic, q);
        const int latin = wordStart(e.latin, q);
        if (rank < 0 || (latin >= 0 && latin < rank))
            rank = latin;
        if (rank >= 0)
            hits.append({ i, rank });
    }
    std::stable_sort(hits.begin(), hits.end(), [this](const Hit &a, const Hit &b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return _cities.at(a.index).population > _cities.at(b.index).population;
    });
    QList<qsizetype> out;
    for (qsizetype i = 0; i < hits.size() && i < limit; ++i)
        out.append(hits.at(i).index);
    return out;
}
