#include "screens/shared/prayer_place_state.h"

#include "core/labels.h"
#include "services/prayer_scope.h"
#include "services/prayer_settings.h"
#include "services/prayer_times.h"

#include <QTimeZone>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <utility>

namespace {

QVariantMap entry(const QString &key, const QString &name)
{
    return { { QStringLiteral("key"), key }, { QStringLiteral("name"), name } };
}

QString highLatitudeName(PrayerTimes::HighLatitudeRule rule)
{
    switch (rule) {
    case PrayerTimes::HighLatitudeRule::OneSeventh:
        return QStringLiteral("سُبع الليل");
    case PrayerTimes::HighLatitudeRule::TwilightAngle:
        return QStringLiteral("زاوية الشفق");
    case PrayerTimes::HighLatitudeRule::MiddleOfNight:
        break;
    }
    return QStringLiteral("منتصف الليل");
}

constexpr std::array<PrayerTimes::HighLatitudeRule, 3> kRules {
    PrayerTimes::HighLatitudeRule::MiddleOfNight,
    PrayerTimes::HighLatitudeRule::OneSeventh,
    PrayerTimes::HighLatitudeRule::TwilightAngle,
};

std::optional<double> number(const QString &text, double limit)
{
    bool ok = false;
    // Arabic-Indic digits, the Arabic decimal separator and the minus sign,
    // as typed on an Arabic keyboard, read as the Western ones.
    QString western = Labels::westernDigits(text.trimmed());
    western.replace(u'٫', u'.');
    western.replace(u'−', u'-');
    const double value = western.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > limit)
        return std::nullopt;
    return value;
}

// "21.4225", "-0.1278", "40": as one would type it, never an exponent.
QString coordinateText(double value)
{
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}

} // namespace

PrayerPlaceState::PrayerPlaceState(QObject *parent)
    : PrayerPlaceState(
        PrayerScope::create(nullptr, nullptr)->settings(), [] { return &CityIndex::shared(); },
        parent)
{ }

PrayerPlaceState::PrayerPlaceState(
    PrayerSettings *settings, std::function<const CityIndex *()> load, QObject *parent)
    : PrayerPlaceState(settings, static_cast<const CityIndex *>(nullptr), parent)
{
    _load = std::move(load);
    connect(&_loader, &QFutureWatcher<const CityIndex *>::finished, this, [this] {
        _index = _loader.result();
        _search();
    });
}

PrayerPlaceState::PrayerPlaceState(
    PrayerSettings *settings, const CityIndex *index, QObject *parent)
    : QObject(parent)
    , _settings(settings)
    , _index(index)
{
    if (settings) {
        _shownPlace = settings->place();
        connect(settings, &PrayerSettings::changed, this, &PrayerPlaceState::_settingsChanged);
    }
}

void PrayerPlaceState::_settingsChanged()
{
    emit changed();
    const std::optional<PrayerTimes::Place> place = _settings->place();
    if (place == _shownPlace)
        return;
    _shownPlace = place;
    emit placeValuesChanged();
}

void PrayerPlaceState::setQuery(const QString &query)
{
    if (query == _query)
        return;
    _query = query;
    // The list is read at the first query that can find something.
    if (!_index && _load && !CityIndex::fold(query.trimmed()).isEmpty()) {
        _loader.setFuture(QtConcurrent::run(std::exchange(_load, nullptr)));
        emit resultsChanged();
        return;
    }
    _search();
}

void PrayerPlaceState::_search()
{
    _hits = _index ? _index->search(_query, kResultLimit) : QList<qsizetype>();
    emit resultsChanged();
}

QVariantList PrayerPlaceState::results() const
{
    QVariantList out;
    if (!_index)
        return out;
    for (const qsizetype i : _hits) {
        const City &city = _index->at(i);
        QStringList detail;
        if (!city.region.isEmpty() && city.region != city.name)
            detail << city.region;
        detail << city.country;
        out.append(QVariantMap { { QStringLiteral("name"), city.name },
            { QStringLiteral("detail"), detail.join(QStringLiteral("، ")) },
            { QStringLiteral("label"), city.label() } });
    }
    return out;
}

QString PrayerPlaceState::emptyText() const
{
    return _index && _hits.isEmpty() && !CityIndex::fold(_query.trimmed()).isEmpty() ? kNoCityText
                                                                                     : QString();
}

bool PrayerPlaceState::hasPlace() const
{
    return _settings && _settings->hasPlace();
}

QString PrayerPlaceState::placeText() const
{
    if (!hasPlace())
        return kNoPlaceText;
    return _settings->placeName();
}

QString PrayerPlaceState::defaultTimeZone()
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

QString PrayerPlaceState::manualLatitude() const
{
    return _shownPlace ? coordinateText(_shownPlace->latitude) : QString();
}

QString PrayerPlaceState::manualLongitude() const
{
    return _shownPlace ? coordinateText(_shownPlace->longitude) : QString();
}

QString PrayerPlaceState::manualTimeZone() const
{
    return _shownPlace ? _shownPlace->timeZone : defaultTimeZone();
}

QVariantList PrayerPlaceState::methods()
{
    QVariantList out;
    for (const PrayerTimes::Method m : PrayerTimes::methods())
        out.append(entry(PrayerTimes::methodKey(m), PrayerTimes::methodArabicName(m)));
    return out;
}

QVariantList PrayerPlaceState::asrSchools()
{
    return { entry(PrayerTimes::asrKey(PrayerTimes::AsrSchool::Standard),
                 QStringLiteral("الجمهور (ظل المثل)")),
        entry(PrayerTimes::asrKey(PrayerTimes::AsrSchool::Hanafi),
            QStringLiteral("الحنفي (ظل المثلين)")) };
}

QVariantList PrayerPlaceState::highLatitudeRules()
{
    QVariantList out;
    for (const PrayerTimes::HighLatitudeRule rule : kRules)
        out.append(entry(PrayerTimes::highLatitudeKey(rule), highLatitudeName(rule)));
    return out;
}

QStringList PrayerPlaceState::prayerNames()
{
    QStringList out;
    for (int i = 0; i < PrayerTimes::kPrayerCount; ++i)
        out << PrayerTimes::arabicName(PrayerTimes::Prayer(i));
    return out;
}

QVariantList PrayerPlaceState::adjustments() const
{
    QVariantList out;
    for (int i = 0; i < PrayerTimes::kPrayerCount; ++i)
        out.append(_settings ? _settings->adjustment(i) : 0);
    return out;
}

int PrayerPlaceState::methodIndex() const
{
    return _settings ? int(PrayerTimes::methods().indexOf(_settings->options().method)) : -1;
}

int PrayerPlaceState::asrIndex() const
{
    if (!_settings)
        return -1;
    return _settings->options().asr == PrayerTimes::AsrSchool::Hanafi ? 1 : 0;
}

int PrayerPlaceState::highLatitudeIndex() const
{
    if (!_settings)
        return -1;
    const auto at = std::find(kRules.begin(), kRules.end(), _settings->options().highLatitude);
    return int(at - kRules.begin());
}

bool PrayerPlaceState::morningAfterPrayer() const
{
    return _settings && _settings->morningAfterPrayer();
}

bool PrayerPlaceState::eveningAfterPrayer() const
{
    return _settings && _settings->eveningAfterPrayer();
}

int PrayerPlaceState::morningMinutesAfter() const
{
    return _settings ? _settings->morningMinutesAfter() : PrayerSettings::kDefaultMinutesAfter;
}

int PrayerPlaceState::eveningMinutesAfter() const
{
    return _settings ? _settings->eveningMinutesAfter() : PrayerSettings::kDefaultMinutesAfter;
}

bool PrayerPlaceState::afterPrayerReminder() const
{
    return _settings && _settings->afterPrayerReminder();
}

int PrayerPlaceState::afterPrayerMinutes() const
{
    return _settings ? _settings->afterPrayerMinutes() : PrayerSettings::kDefaultMinutesAfter;
}

int PrayerPlaceState::maxMinutesAfter()
{
    return PrayerSettings::kMaxMinutesAfter;
}

int PrayerPlaceState::maxAdjustment()
{
    return PrayerTimes::kMaxAdjustment;
}

bool PrayerPlaceState::choose(int index)
{
    if (!_settings || !_index || index < 0 || index >= _hits.size())
        return false;
    const City &city = _index->at(_hits.at(index));
    if (!_settings->setPlace(
            city.label(), city.countryCode, city.latitude, city.longitude, city.timeZone))
        return false;
    _manualError.clear();
    emit changed();
    emit placeChosen();
    return true;
}

bool PrayerPlaceState::setManualPlace(
    const QString &latitude, const QString &longitude, const QString &timeZone)
{
    if (!_settings)
        return false;
    const std::optional<double> lat = number(latitude, 90);
    const std::optional<double> lon = number(longitude, 180);
    const QString zone = timeZone.trimmed();
    QString error;
    if (!lat)
        error = kBadLatitudeText;
    else if (!lon)
        error = kBadLongitudeText;
    else if (zone.isEmpty() || !QTimeZone(zone.toUtf8()).isValid())
        error = kBadZoneText;
    else if (!_settings->setPlace(
                 QStringLiteral("%1، %2").arg(*lat).arg(*lon), QString(), *lat, *lon, zone))
        error = kBadZoneText;
    _manualError = error;
    emit changed();
    if (error.isEmpty())
        emit placeChosen();
    return error.isEmpty();
}

void PrayerPlaceState::chooseMethod(int index)
{
    const QList<PrayerTimes::Method> all = PrayerTimes::methods();
    if (_settings && index >= 0 && index < all.size())
        _settings->setMethod(PrayerTimes::methodKey(all.at(index)));
}

void PrayerPlaceState::chooseAsr(int index)
{
    if (_settings && (index == 0 || index == 1))
        _settings->setAsr(PrayerTimes::asrKey(
            index == 1 ? PrayerTimes::AsrSchool::Hanafi : PrayerTimes::AsrSchool::Standard));
}

void PrayerPlaceState::chooseHighLatitude(int index)
{
    if (_settings && index >= 0 && index < int(kRules.size()))
        _settings->setHighLatitude(PrayerTimes::highLatitudeKey(kRules.at(size_t(index))));
}

void PrayerPlaceState::setAdjustment(int prayer, int minutes)
{
    if (_settings)
        _settings->setAdjustment(prayer, minutes);
}

void PrayerPlaceState::clearPlace()
{
    if (_settings)
        _settings->clearPlace();
    _manualError.clear();
    emit changed();
}

void PrayerPlaceState::setMorningAfterPrayer(bool on)
{
    if (_settings)
        _settings->setMorningAfterPrayer(on);
}

void PrayerPlaceState::setEveningAfterPrayer(bool on)
{
    if (_settings)
        _settings->setEveningAfterPrayer(on);
}

void PrayerPlaceState::setMorningMinutesAfter(int minutes)
{
    if (_settings)
        _settings->setMorningMinutesAfter(minutes);
}

void PrayerPlaceState::setEveningMinutesAfter(int minutes)
{
    if (_settings)
        _settings->setEveningMinutesAfter(minutes);
}

void PrayerPlaceState::setAfterPrayerReminder(bool on)
{
    if (_settings)
        _settings->setAfterPrayerReminder(on);
}

void PrayerPlaceState::setAfterPrayerMinutes(int minutes)
{
    if (_settings)
        _settings->setAfterPrayerMinutes(minutes);
}

QString PrayerPlaceState::minutesText(int minutes)
{
    return QString::number(minutes);
}

int PrayerPlaceState::minutesFromText(const QString &text, int fallback)
{
    QString western = Labels::westernDigits(text.trimmed());
    western.replace(u'−', u'-');
    bool ok = false;
    const int minutes = western.toInt(&ok, 10);
    return ok ? minutes : fallback;
}
