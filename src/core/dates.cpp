#include "core/dates.h"

#include <QStringList>

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace {

// ICU's Umm al-Qura tables run from 1 Muharram 1300 to 30 Dhu al-Hijja 1600;
// outside them ICU quietly switches to the civil calculation, so the range
// is guarded here.
const QDate kUmmAlQuraFirst(1882, 11, 12);
const QDate kUmmAlQuraLast(2174, 11, 25);

const char *const kLocale = "ar@numbers=latn";

// ICU works in milliseconds from 1970-01-01 UTC; every calendar here runs in
// GMT so that a QDate maps to its own day whatever the local zone.
UDate utcMidnight(QDate date)
{
    constexpr qint64 kJulianDayOfEpoch = 2440588;
    return double(date.toJulianDay() - kJulianDayOfEpoch) * U_MILLIS_PER_DAY;
}

QString fromIcu(const icu::UnicodeString &s)
{
    return QString(reinterpret_cast<const QChar *>(s.getBuffer()), s.length());
}

// ICU formatters are not safe to share between threads; one per thread.
std::unique_ptr<icu::SimpleDateFormat> makeFormat(const char16_t *pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale(kLocale);
    auto format
        = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(pattern), locale, status);
    auto calendar
        = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), locale, status);
    if (U_FAILURE(status))
        return nullptr;
    // QDate is proleptic Gregorian; ICU would switch to Julian before 1582.
    calendar->setGregorianChange(-1e300, status);
    if (U_FAILURE(status))
        return nullptr;
    format->adoptCalendar(calendar.release());
    return format;
}

QString format(icu::SimpleDateFormat *format, QDate date)
{
    if (!format || !date.isValid())
        return {};
    icu::UnicodeString out;
    format->format(utcMidnight(date), out);
    return fromIcu(out);
}

icu::SimpleDateFormat *weekdayFormat()
{
    thread_local const auto f = makeFormat(u"EEEE");
    return f.get();
}

icu::SimpleDateFormat *gregorianFormat()
{
    thread_local const auto f = makeFormat(u"d MMMM y");
    return f.get();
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
    return format(weekdayFormat(), date);
}

QString AppDates::weekday(const QDateTime &date)
{
    return weekday(date.toLocalTime().date());
}

QString AppDates::gregorian(QDate date)
{
    const QString text = format(gregorianFormat(), date);
    return text.isEmpty() ? text : text + QStringLiteral(" م");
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
