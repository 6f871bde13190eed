#include "services/city_index.h"

#include "core/arabic_text.h"

// GLib's headers name a field "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <geonames/geonames.h>
#pragma pop_macro("signals")

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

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
    const int count = geonames_get_n_cities();
    QList<City> cities;
    cities.reserve(count);
    for (int i = 0; i < count; ++i) {
        GeonamesCity *g = geonames_get_city(i);
        if (!g)
            continue;
        City city;
        city.name = cleanName(geonames_city_get_name(g));
        // The record's own name is the Latin one; the getter translates.
        GVariant *latin = g_variant_get_child_value(g, 1);
        city.latinName = QString::fromUtf8(g_variant_get_string(latin, nullptr));
        g_variant_unref(latin);
        city.region = cleanName(geonames_city_get_state(g));
        city.country = cleanName(geonames_city_get_country(g));
        city.countryCode = QString::fromUtf8(geonames_city_get_country_code(g));
        city.timeZone = QString::fromUtf8(geonames_city_get_timezone(g));
        city.latitude = geonames_city_get_latitude(g);
        city.longitude = geonames_city_get_longitude(g);
        city.population = geonames_city_get_population(g);
        geonames_city_free(g);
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
