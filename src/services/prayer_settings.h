#pragma once

#include "services/prayer_times.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class PreferenceStore;

// The place and the way its prayer times are worked out, as the user set
// them, kept in the preference store. A stored value of the wrong type or
// out of range reads as not set (and the place as a whole as absent when a
// part of it is); nothing is written but by a setter.
class PrayerSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start and reached through Prayers.settings")
    Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY changed)
    Q_PROPERTY(QString placeName READ placeName NOTIFY changed)
    Q_PROPERTY(QString countryCode READ countryCode NOTIFY changed)
    Q_PROPERTY(double latitude READ latitude NOTIFY changed)
    Q_PROPERTY(double longitude READ longitude NOTIFY changed)
    Q_PROPERTY(QString timeZone READ timeZone NOTIFY changed)
    Q_PROPERTY(QString method READ methodKey NOTIFY changed)
    Q_PROPERTY(QString asr READ asrKey NOTIFY changed)
    Q_PROPERTY(QString highLatitude READ highLatitudeKey NOTIFY changed)
    Q_PROPERTY(bool placeHintDismissed READ placeHintDismissed NOTIFY changed)
    Q_PROPERTY(bool morningAfterPrayer READ morningAfterPrayer NOTIFY changed)
    Q_PROPERTY(bool eveningAfterPrayer READ eveningAfterPrayer NOTIFY changed)
    Q_PROPERTY(int morningMinutesAfter READ morningMinutesAfter NOTIFY changed)
    Q_PROPERTY(int eveningMinutesAfter READ eveningMinutesAfter NOTIFY changed)
    Q_PROPERTY(bool afterPrayerReminder READ afterPrayerReminder NOTIFY changed)
    Q_PROPERTY(int afterPrayerMinutes READ afterPrayerMinutes NOTIFY changed)

public:
    static constexpr const char *kPlaceNameKey = "prayerPlaceName";
    static constexpr const char *kCountryKey = "prayerCountry";
    static constexpr const char *kLatitudeKey = "prayerLatitude";
    static constexpr const char *kLongitudeKey = "prayerLongitude";
    static constexpr const char *kTimeZoneKey = "prayerTimeZone";
    static constexpr const char *kMethodKey = "prayerMethod";
    static constexpr const char *kAsrKey = "prayerAsr";
    static constexpr const char *kHighLatitudeKey = "prayerHighLatitude";
    static constexpr const char *kAdjustmentsKey = "prayerAdjustments";
    static constexpr const char *kPlaceHintDismissedKey = "prayerPlaceHintDismissed";
    static constexpr const char *kMorningAfterPrayerKey = "morningReminderAfterPrayer";
    static constexpr const char *kEveningAfterPrayerKey = "eveningReminderAfterPrayer";
    static constexpr const char *kMorningMinutesAfterKey = "morningReminderMinutesAfter";
    static constexpr const char *kEveningMinutesAfterKey = "eveningReminderMinutesAfter";
    static constexpr const char *kAfterPrayerReminderKey = "afterPrayerReminder";
    static constexpr const char *kAfterPrayerMinutesKey = "afterPrayerReminderMinutes";

    static constexpr int kDefaultMinutesAfter = 20;
    static constexpr int kMaxMinutesAfter = 120;

    explicit PrayerSettings(PreferenceStore *prefs, QObject *parent = nullptr);

    [[nodiscard]] bool hasPlace() const { return _place.has_value(); }
    [[nodiscard]] std::optional<PrayerTimes::Place> place() const { return _place; }
    [[nodiscard]] QString placeName() const { return _placeName; }
    [[nodiscard]] QString countryCode() const { return _country; }
    [[nodiscard]] double latitude() const { return _place ? _place->latitude : 0; }
    [[nodiscard]] double longitude() const { return _place ? _place->longitude : 0; }
    [[nodiscard]] QString timeZone() const { return _place ? _place->timeZone : QString(); }

    // Without the Hijri offset, which is the app settings'.
    [[nodiscard]] PrayerTimes::Options options() const { return _options; }
    [[nodiscard]] QString methodKey() const { return PrayerTimes::methodKey(_options.method); }
    [[nodiscard]] QString asrKey() const { return PrayerTimes::asrKey(_options.asr); }
    [[nodiscard]] QString highLatitudeKey() const
    {
        return PrayerTimes::highLatitudeKey(_options.highLatitude);
    }
    Q_INVOKABLE [[nodiscard]] int adjustment(int prayer) const;

    [[nodiscard]] bool placeHintDismissed() const { return _placeHintDismissed; }
    [[nodiscard]] bool morningAfterPrayer() const { return _morningAfterPrayer; }
    [[nodiscard]] bool eveningAfterPrayer() const { return _eveningAfterPrayer; }
    [[nodiscard]] int morningMinutesAfter() const { return _morningMinutesAfter; }
    [[nodiscard]] int eveningMinutesAfter() const { return _eveningMinutesAfter; }
    // The reminder of the after-prayer azkar, so many minutes after each of
    // the five prayers.
    [[nodiscard]] bool afterPrayerReminder() const { return _afterPrayerReminder; }
    [[nodiscard]] int afterPrayerMinutes() const { return _afterPrayerMinutes; }

    // A place with its name and country. A country other than the one
    // before brings its method and Asr school; with no country (a place
    // typed by hand) or the same one, those chosen stay. A place the
    // calculator refuses (latitude, longitude or zone out of range) is not
    // taken: false.
    bool setPlace(const QString &name, const QString &countryCode, double latitude,
        double longitude, const QString &timeZone);
    Q_INVOKABLE void clearPlace();
    Q_INVOKABLE bool setMethod(const QString &key);
    Q_INVOKABLE bool setAsr(const QString &key);
    Q_INVOKABLE bool setHighLatitude(const QString &key);
    // Minutes added to a prayer's time, clamped to -30..30.
    Q_INVOKABLE void setAdjustment(int prayer, int minutes);
    Q_INVOKABLE void dismissPlaceHint();
    Q_INVOKABLE void setMorningAfterPrayer(bool on);
    Q_INVOKABLE void setEveningAfterPrayer(bool on);
    // Clamped to 0..120.
    Q_INVOKABLE void setMorningMinutesAfter(int minutes);
    Q_INVOKABLE void setEveningMinutesAfter(int minutes);
    Q_INVOKABLE void setAfterPrayerReminder(bool on);
    // Clamped to 0..120.
    Q_INVOKABLE void setAfterPrayerMinutes(int minutes);

signals:
    void changed();

private:
    void _writeOptions();

    PreferenceStore *_prefs;
    std::optional<PrayerTimes::Place> _place;
    QString _placeName;
    QString _country;
    PrayerTimes::Options _options;
    bool _placeHintDismissed = false;
    bool _morningAfterPrayer = false;
    bool _eveningAfterPrayer = false;
    int _morningMinutesAfter = kDefaultMinutesAfter;
    int _eveningMinutesAfter = kDefaultMinutesAfter;
    bool _afterPrayerReminder = false;
    int _afterPrayerMinutes = kDefaultMinutesAfter;
};
