#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The dates of the header: Arabic weekday, Gregorian date and the
// Umm al-Qura Hijri date, all with Western digits. A QDateTime is taken in
// local time; a QDate is a local calendar day.
class AppDates final
{
public:
    AppDates() = delete;

    // "الخميس"; empty for an invalid date.
    [[nodiscard]] static QString weekday(QDate date);
    [[nodiscard]] static QString weekday(const QDateTime &date);

    // "5 مارس 2026 م"; empty for an invalid date.
    [[nodiscard]] static QString gregorian(QDate date);
    [[nodiscard]] static QString gregorian(const QDateTime &date);

    // "15 رمضان 1447 هـ" for the day `days` days away from `date`, or nothing
    // when that day lies outside the Umm al-Qura tables (1882-11-12 to
    // 2174-11-25) or cannot be converted.
    [[nodiscard]] static std::optional<QString> hijri(QDate date, int days);
    [[nodiscard]] static std::optional<QString> hijri(const QDateTime &date, int days);
    // The Umm al-Qura month (1 to 12) of that same day, under the same range.
    [[nodiscard]] static std::optional<int> hijriMonth(QDate date, int days);
};

class AppDatesQml final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppDates)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString weekday(const QDateTime &date) { return AppDates::weekday(date); }
    Q_INVOKABLE static QString gregorian(const QDateTime &date)
    {
        return AppDates::gregorian(date);
    }
    // "" when there is no Hijri date; the caller shows the Gregorian one.
    Q_INVOKABLE static QString hijri(const QDateTime &date, int days)
    {
        return AppDates::hijri(date, days).value_or(QString());
    }
};
