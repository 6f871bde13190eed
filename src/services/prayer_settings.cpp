#include "services/prayer_settings.h"

#include "storage/preference_store.h"

#include <QDate>

#include <algorithm>

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

int minutesAfter(const std::optional<qint64> &stored)
{
    if (!stored || *stored < 0 || *stored > PrayerSettings::kMaxMinutesAfter)
        return PrayerSettings::kDefaultMinutesAfter;
    return int(*stored);
}

bool placeWorks(const PrayerTimes::Place &place)
{
    return PrayerTimes::compute(place, {}, QDate(2026, 1, 1)).day.has_value();
}

} // namespace

PrayerSettings::PrayerSettings(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , _prefs(prefs)
    , _placeName(prefs->getString(key(kPlaceNameKey)).value_or(QString()))
    , _country(prefs->getString(key(kCountryKey)).value_or(QString()))
    , _placeHintDismissed(prefs->getBool(key(kPlaceHintDismissedKey)).value_or(false))
    , _morningAfterPrayer(prefs->getBool(key(kMorningAfterPrayerKey)).value_or(false))
    , _eveningAfterPrayer(prefs->getBool(key(kEveningAfterPrayerKey)).value_or(false))
    , _morningMinutesAfter(minutesAfter(prefs->getInt(key(kMorningMinutesAfterKey))))
    , _eveningMinutesAfter(minutesAfter(prefs->getInt(key(kEveningMinutesAfterKey))))
    , _afterPrayerReminder(prefs->getBool(key(kAfterPrayerReminderKey)).value_or(false))
    , _afterPrayerMinutes(minutesAfter(prefs->getInt(key(kAfterPrayerMinutesKey))))
{
    const std::optional<double> lat = prefs->getDouble(key(kLatitudeKey));
    const std::optional<double> lon = prefs->getDouble(key(kLongitudeKey));
    const std::optional<QString> zone = prefs->getString(key(kTimeZoneKey));
    if (lat && lon && zone) {
        const PrayerTimes::Place place { *lat, *lon, *zone };
        if (placeWorks(place))
            _place = place;
    }
    _options.method
        = PrayerTimes::methodFromKey(prefs->getString(key(kMethodKey)).value_or(QString()))
              .value_or(PrayerTimes::defaultMethod(_country));
    _options.asr = PrayerTimes::asrFromKey(prefs->getString(key(kAsrKey)).value_or(QString()))
                       .value_or(PrayerTimes::defaultAsr(_country));
    _options.highLatitude = PrayerTimes::highLatitudeFromKey(
        prefs->getString(key(kHighLatitudeKey)).value_or(QString()))
                                .value_or(PrayerTimes::HighLatitudeRule::TwilightAngle);
    // Six whole numbers in range, or none of them.
    const QStringList adjustments
        = prefs->getStringList(key(kAdjustmentsKey)).value_or(QStringList());
    if (adjustments.size() == PrayerTimes::kPrayerCount) {
        std::array<int, PrayerTimes::kPrayerCount> values {};
        bool good = true;
        for (size_t i = 0; i < values.size() && good; ++i) {
            values.at(i) = adjustments.at(qsizetype(i)).toInt(&good);
            good = good && std::abs(values.at(i)) <= PrayerTimes::kMaxAdjustment;
        }
        if (good)
            _options.adjustments = values;
    }
}

int PrayerSettings::adjustment(int prayer) const
{
    if (prayer < 0 || prayer >= PrayerTimes::kPrayerCount)
        return 0;
    return _options.adjustments.at(size_t(prayer));
}

bool PrayerSettings::setPlace(const QString &name, const QString &countryCode, double latitude,
    double longitude, const QString &timeZone)
{
    const PrayerTimes::Place place { latitude, longitude, timeZone };
    if (!placeWorks(place))
        return false;
    PreferenceStore::Batch batch(_prefs);
    _place = place;
    _placeName = name;
    // A new country brings its own ways; a place typed by hand (no
    // country) or another town of the same country keeps what was chosen.
    if (!countryCode.isEmpty() && countryCode != _country) {
        _options.method = PrayerTimes::defaultMethod(countryCode);
        _options.asr = PrayerTimes::defaultAsr(countryCode);
    }
    _country = countryCode;
    _prefs->setString(key(kPlaceNameKey), name);
    _prefs->setString(key(kCountryKey), countryCode);
    _prefs->setDouble(key(kLatitudeKey), latitude);
    _prefs->setDouble(key(kLongitudeKey), longitude);
    _prefs->setString(key(kTimeZoneKey), timeZone);
    _writeOptions();
    emit changed();
    return true;
}

void PrayerSettings::clearPlace()
{
    if (!_place && _placeName.isEmpty())
        return;
    PreferenceStore::Batch batch(_prefs);
    _place.reset();
    _placeName.clear();
    _country.clear();
    for (const char *k : { kPlaceNameKey, kCountryKey, kLatitudeKey, kLongitudeKey, kTimeZoneKey })
        _prefs->remove(key(k));
    emit changed();
}

bool PrayerSettings::setMethod(const QString &k)
{
    const std::optional<PrayerTimes::Method> method = PrayerTimes::methodFromKey(k);
    if (!method)
        return false;
    if (*method != _options.method) {
        _options.method = *method;
        _writeOptions();
        emit changed();
    }
    return true;
}

bool PrayerSettings::setAsr(const QString &k)
{
    const std::optional<PrayerTimes::AsrSchool> asr = PrayerTimes::asrFromKey(k);
    if (!asr)
        return false;
    if (*asr != _options.asr) {
        _options.asr = *asr;
        _writeOptions();
        emit changed();
    }
    return true;
}

bool PrayerSettings::setHighLatitude(const QString &k)
{
    const std::optional<PrayerTimes::HighLatitudeRule> rule = PrayerTimes::highLatitudeFromKey(k);
    if (!rule)
        return false;
    if (*rule != _options.highLatitude) {
        _options.highLatitude = *rule;
        _writeOptions();
        emit changed();
    }
    return true;
}

void PrayerSettings::setAdjustment(int prayer, int minutes)
{
    if (prayer < 0 || prayer >= PrayerTimes::kPrayerCount)
        return;
    const int value
        = std::clamp(minutes, -PrayerTimes::kMaxAdjustment, PrayerTimes::kMaxAdjustment);
    if (_options.adjustments.at(size_t(prayer)) == value)
        return;
    _options.adjustments.at(size_t(prayer)) = value;
    _writeOptions();
    emit changed();
}

void PrayerSettings::dismissPlaceHint()
{
    if (_placeHintDismissed)
        return;
    _placeHintDismissed = true;
    _prefs->setBool(key(kPlaceHintDismissedKey), true);
    emit changed();
}

void PrayerSettings::setMorningAfterPrayer(bool on)
{
    if (on == _morningAfterPrayer)
        return;
    _morningAfterPrayer = on;
    _prefs->setBool(key(kMorningAfterPrayerKey), on);
    emit changed();
}

void PrayerSettings::setEveningAfterPrayer(bool on)
{
    if (on == _eveningAfterPrayer)
        return;
    _eveningAfterPrayer = on;
    _prefs->setBool(key(kEveningAfterPrayerKey), on);
    emit changed();
}

void PrayerSettings::setMorningMinutesAfter(int minutes)
{
    const int value = std::clamp(minutes, 0, kMaxMinutesAfter);
    if (value == _morningMinutesAfter)
        return;
    _morningMinutesAfter = value;
    _prefs->setInt(key(kMorningMinutesAfterKey), value);
    emit changed();
}

void PrayerSettings::setEveningMinutesAfter(int minutes)
{
    const int value = std::clamp(minutes, 0, kMaxMinutesAfter);
    if (value == _eveningMinutesAfter)
        return;
    _eveningMinutesAfter = value;
    _prefs->setInt(key(kEveningMinutesAfterKey), value);
    emit changed();
}

void PrayerSettings::setAfterPrayerReminder(bool on)
{
    if (on == _afterPrayerReminder)
        return;
    _afterPrayerReminder = on;
    _prefs->setBool(key(kAfterPrayerReminderKey), on);
    emit changed();
}

void PrayerSettings::setAfterPrayerMinutes(int minutes)
{
    const int value = std::clamp(minutes, 0, kMaxMinutesAfter);
    if (value == _afterPrayerMinutes)
        return;
    _afterPrayerMinutes = value;
    _prefs->setInt(key(kAfterPrayerMinutesKey), value);
    emit changed();
}

void PrayerSettings::_writeOptions()
{
    PreferenceStore::Batch batch(_prefs);
    _prefs->setString(key(kMethodKey), methodKey());
    _prefs->setString(key(kAsrKey), asrKey());
    _prefs->setString(key(kHighLatitudeKey), highLatitudeKey());
    QStringList adjustments;
    for (const int a : _options.adjustments)
        adjustments << QString::number(a);
    _prefs->setStringList(key(kAdjustmentsKey), adjustments);
}
