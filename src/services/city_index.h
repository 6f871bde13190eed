#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The cities of the offline GeoNames list that Debian ships
// (libgeonames: about 24,000 towns of 15,000 people or more, with their
// region, country, coordinates, time zone and population), each with its
// Arabic name where the list has one and its Latin one.
//
// libgeonames answers a query in some 0.6 s, since it translates every
// name anew each time; far too slow for results as one types. So the list
// is read once into memory (about half a second, best off the interface
// thread) and searched here: a query matches the start of any word of
// either name, folded as the app folds Arabic (hamza seats, taa marbuta,
// marks) and case.
//
// The Arabic names come through gettext, which libgeonames asks in the
// process's language (it has no way to be asked for one): askForArabic()
// sets LANGUAGE to Arabic for the process (and a "C" message locale to
// C.UTF-8, under which gettext would translate nothing). The app speaks
// only Arabic, so nothing else changes.
struct City
{
    QString name; // Arabic where the list has it, else the Latin name
    QString latinName;
    QString region;
    QString country;
    QString countryCode;
    QString timeZone;
    double latitude = 0;
    double longitude = 0;
    quint32 population = 0;

    // "مكة المكرمة، منطقة مكة المكرمة، المملكة العربية السعودية"
    [[nodiscard]] QString label() const;
};

class CityIndex
{
public:
    // Makes gettext give the list's Arabic names. It changes the process's
    // environment and message locale, which other threads may be reading:
    // call it on the main thread before the list is first read and before
    // other threads start (the composition root does, at once).
    static void askForArabic();

    // The whole list, read on first use (thread-safe; the first caller
    // waits). Its names are Latin unless askForArabic() was called first.
    static const CityIndex &shared();

    // A list of one's own, for tests.
    explicit CityIndex(QList<City> cities);

    [[nodiscard]] qsizetype size() const { return _cities.size(); }
    [[nodiscard]] const City &at(qsizetype i) const { return _cities.at(i); }

    // The cities whose name or a word of it starts with the query: those
    // whose whole name starts with it first, then by population. An empty
    // query finds nothing.
    [[nodiscard]] QList<qsizetype> search(QStringView query, qsizetype limit = 20) const;

    // Folds a name or a query for matching.
    [[nodiscard]] static QString fold(QStringView text);

private:
    struct Entry
    {
        QString arabic;
        QString latin;
    };
    QList<City> _cities;
    QList<Entry> _folded;
};
