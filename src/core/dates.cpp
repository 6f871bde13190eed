#include "core/dates.h"

#include <QStringList>

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <memory>

namespace {

// ICU's Umm al-Qura tables run from 1 Muharram 1300 to 30 Dhu al-Hijja 1600;
// outside them ICU quietly switches to the civil calculation, so the range
// is guarded here.
const QDate kUmmAlQuraFirst(1882, 11, 12);
const QDate kUmmAlQuraLast(2174, 11, 25);

// ICU works in milliseconds from 1970-01-01 UTC; the calendar here runs in
// GMT so that a QDate maps to its own day whatever the local zone.
UDate utcMidnight(QDate date)
{
    constexpr qint64 kJulianDayOfEpoch = 2440588;
    return double(date.toJulianDay() - kJulianDayOfEpoch) * U_MILLIS_PER_DAY;
}

// The Arabic locale's names, as ICU's "ar" gives them for the patterns
// "EEEE" and "MMMM". Kept here rather than asked of ICU: its date
// formatters load about 1.3 MB of locale data at every start for these
// nineteen words.
const QStringList &weekdayNames()
{
    static const QStringList names = {
        QStringLiteral("الأحد"),
        QStringLiteral("الاثنين"),
        QStringLiteral("الثلاثاء"),
        QStringLiteral("الأربعاء"),
        QStringLiteral("الخميس"),
        QStringLiteral("الجمعة"),
        QStringLiteral("السبت"),
    };
    return names;
}

const QStringList &gregorianMonths()
{
    static const QStringList names = {
        QStringLiteral("يناير"),
        QStringLiteral("فبراير"),
        QStringLiteral("مارس"),
        QStringLiteral("أبريل"),
        QStringLiteral("مايو"),
        QStringLiteral("يونيو"),
        QStringLiteral("يوليو"),
        QStringLiteral("أغسطس"),
        QStringLiteral("سبتمبر"),
        QStringLiteral("أكتوبر"),
        QStringLiteral("نوفمبر"),
        QStringLiteral("ديسمبر"),
    };
    return names;
}

icu::Calendar *ummAlQura()
{
    thread_local const std::unique_ptr<icu::Calendar> calendar = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Calendar> c(icu::Calendar::createInstance(
            *icu::TimeZone::getGMT(), icu::Locale("ar@calendar=islamic-umalqura"), status));
        if (U_FAILURE(status) || !c || qstrcmp(c->getType(), "islamic-umalqura") != 0)
            c.reset();
        return c;
    }();
    return calendar.get();
}

const QStringList &hijriMonths()
{
    static const QStringList names = {
        QStringLiteral("محرم"),
        QStringLiteral("صفر"),
        QStringLiteral("ربيع الأول"),
        QStringLiteral("ربيع الآخر"),
        QStringLiteral("جمادى الأولى"),
        QStringLiteral("جمادى الآخرة"),
        QStringLiteral("رجب"),
        QStringLiteral("شعبان"),
        QStringLiteral("رمضان"),
        QStringLiteral("شوال"),
        QStringLiteral("ذي القعدة"),
        QStringLiteral("ذي الحجة"),
    };
    return names;
}

} // namespace

QString AppDates::weekday(QDate date)
{
    if (!date.isValid())
        return {};
    // QDate counts Monday 1 to Sunday 7, proleptic Gregorian before 1582.
    return weekdayNames().at(date.dayOfWeek() % 7);
}

QString AppDates::weekday(const QDateTime &date)
{
    return weekday(date.toLocalTime().date());
}

QString AppDates::gregorian(QDate date)
{
    if (!date.isValid())
        return {};
    // The year of its era, as "y" writes it: QDate's year -1 is 1 BC.
    const int year = date.year() > 0 ? date.year() : -date.year();
    return QString::number(date.day()) + QLatin1Char(' ') + gregorianMonths().at(date.month() - 1)
        + QLatin1Char(' ') + QString::number(year) + QStringLiteral(" م");
}

QString AppDates::gregorian(const QDateTime &date)
{
    return gregorian(date.toLocalTime().date());
}

namespace {

struct HijriDay
{
    int day = 0;
    int month = 0;
    int year = 0;
};

std::optional<HijriDay> hijriDay(QDate date, int days)
{
    if (!date.isValid())
        return std::nullopt;
    // The offset moves by calendar days. (Adding 24-hour spans to local
    // midnight would land on the wrong day across a daylight-saving change.)
    const QDate day = date.addDays(days);
    if (!day.isValid() || day < kUmmAlQuraFirst || day > kUmmAlQuraLast)
        return std::nullopt;

    icu::Calendar *calendar = ummAlQura();
    if (!calendar)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(utcMidnight(day), status);
    HijriDay out;
    out.day = calendar->get(UCAL_DATE, status);
    out.month = calendar->get(UCAL_MONTH, status) + 1;
    out.year = calendar->get(UCAL_YEAR, status);
    if (U_FAILURE(status) || out.month < 1 || out.month > 12)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<QString> AppDates::hijri(QDate date, int days)
{
    const std::optional<HijriDay> h = hijriDay(date, days);
    if (!h)
        return std::nullopt;
    return QString::number(h->day) + QLatin1Char(' ') + hijriMonths().at(h->month - 1)
        + QLatin1Char(' ') + QString::number(h->year) + QStringLiteral(" هـ");
}

std::optional<int> AppDates::hijriMonth(QDate date, int days)
{
    const std::optional<HijriDay> h = hijriDay(date, days);
    return h ? std::optional<int>(h->month) : std::nullopt;
}

std::optional<QString> AppDates::hijri(const QDateTime &date, int days)
{
    return hijri(date.toLocalTime().date(), days);
}
