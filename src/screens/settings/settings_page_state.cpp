#include "screens/settings/settings_page_state.h"

#include "core/dates.h"
#include "core/labels.h"
#include "platform/platform.h"
#include "services/app_scope.h"
#include "services/prayer_day.h"
#include "services/prayer_scope.h"
#include "services/prayer_settings.h"
#include "services/progress_store.h"
#include "services/reading_fonts.h"

#include <QUrl>
#include <QVariantMap>

#include <array>
#include <cmath>

// Both come from the build (src/CMakeLists.txt).
#ifndef TAZORA_STORE_URL
#error "TAZORA_STORE_URL must be set by the build"
#endif
#ifndef TAZORA_VERSION
#error "TAZORA_VERSION must be set by the build"
#endif

namespace {

constexpr std::array kThemeModes {
    AppSettings::ThemeMode::Light,
    AppSettings::ThemeMode::System,
    AppSettings::ThemeMode::Dark,
};

constexpr std::array kReadingBackgrounds {
    AppSettings::ReadingBackground::Theme,
    AppSettings::ReadingBackground::Paper,
    AppSettings::ReadingBackground::Dim,
};

// After "بـ": "دقيقة واحدة", "دقيقتين", "3 دقائق", "20 دقيقة".
const CountedNoun kMinutesAfter {
    QString(),
    QStringLiteral("دقيقة واحدة"),
    QStringLiteral("دقيقتين"),
    QStringLiteral("%1 دقائق"),
    QStringLiteral("%1 دقيقة"),
    QStringLiteral("%1 دقيقة"),
};

} // namespace

SettingsPageState::SettingsPageState(QObject *parent)
    : SettingsPageState(
        AppScope::instance()->settings(), AppScope::instance()->progress(),
        [] { return QDateTime::currentDateTime(); }, parent)
{
    const PrayerScope *prayers = PrayerScope::create(nullptr, nullptr);
    followPrayers(prayers->settings(), prayers->day());
}

SettingsPageState::SettingsPageState(
    AppSettings *settings, ProgressStore *progress, Clock clock, QObject *parent)
    : SettingsPageState(settings, progress, std::move(clock), buildStoreUrl(), parent)
{ }

SettingsPageState::SettingsPageState(
    AppSettings *settings, ProgressStore *progress, Clock clock, QString storeUrl, QObject *parent)
    : QObject(parent)
    , _settings(settings)
    , _progress(progress)
    , _clock(std::move(clock))
    , _storeUrl(std::move(storeUrl))
{
    if (_settings)
        connect(_settings, &AppSettings::changed, this, &SettingsPageState::changed);
}

AppSettings::ThemeMode SettingsPageState::themeModeAt(int index)
{
    if (index < 0 || index >= int(kThemeModes.size()))
        return AppSettings::ThemeMode::System;
    return kThemeModes[size_t(index)];
}

int SettingsPageState::themeIndex() const
{
    const auto mode = _settings ? _settings->themeMode() : AppSettings::ThemeMode::System;
    for (size_t i = 0; i < kThemeModes.size(); ++i) {
        if (kThemeModes[i] == mode)
            return int(i);
    }
    return 1;
}

void SettingsPageState::chooseTheme(int index)
{
    if (!_settings || index < 0 || index >= int(kThemeModes.size()))
        return;
    _settings->setThemeMode(kThemeModes[size_t(index)]);
}

QString SettingsPageState::readingFont() const
{
    return _settings ? _settings->readingFont() : ReadingFonts::kDefaultFamily;
}

QString SettingsPageState::readingFontLabel() const
{
    return ReadingFonts::label(readingFont());
}

void SettingsPageState::chooseFont(const QString &family)
{
    if (_settings)
        _settings->setReadingFont(family);
}

double SettingsPageState::fontSize() const
{
    return _settings ? _settings->fontSize() : AppSettings::kDefaultFontSize;
}

QString SettingsPageState::fontSizeText() const
{
    // std::round goes half away from zero, as the caption wants (22.5 -> 23).
    return QString::number(qint64(std::round(fontSize())));
}

void SettingsPageState::setFontSize(double size)
{
    if (_settings)
        _settings->setFontSize(size);
}

ReadingMode::Value SettingsPageState::readingMode() const
{
    return _settings ? _settings->readingMode() : ReadingMode::Horizontal;
}

void SettingsPageState::setReadingMode(ReadingMode::Value mode)
{
    if (_settings)
        _settings->setReadingMode(mode);
}

int SettingsPageState::readingBackgroundIndex() const
{
    const auto background
        = _settings ? _settings->readingBackground() : AppSettings::ReadingBackground::Theme;
    for (size_t i = 0; i < kReadingBackgrounds.size(); ++i) {
        if (kReadingBackgrounds[i] == background)
            return int(i);
    }
    return 0;
}

void SettingsPageState::chooseReadingBackground(int index)
{
    if (!_settings || index < 0 || index >= int(kReadingBackgrounds.size()))
        return;
    _settings->setReadingBackground(kReadingBackgrounds[size_t(index)]);
}

bool SettingsPageState::tapToCount() const
{
    return _settings && _settings->tapToCount();
}

void SettingsPageState::setTapToCount(bool on)
{
    if (_settings)
        _settings->setTapToCount(on);
}

bool SettingsPageState::shortSpokenCounts() const
{
    return _settings && _settings->shortSpokenCounts();
}

void SettingsPageState::setShortSpokenCounts(bool on)
{
    if (_settings)
        _settings->setShortSpokenCounts(on);
}

bool SettingsPageState::autoAdvance() const
{
    return _settings && _settings->autoAdvance();
}

void SettingsPageState::setAutoAdvance(bool on)
{
    if (_settings)
        _settings->setAutoAdvance(on);
}

bool SettingsPageState::haptics() const
{
    return _settings && _settings->haptics();
}

bool SettingsPageState::hapticsAvailable()
{
    return Platform::instance()->haptics()->isAvailable();
}

void SettingsPageState::setHaptics(bool on)
{
    if (_settings)
        _settings->setHaptics(on);
}

bool SettingsPageState::morningReminder() const
{
    return _settings && _settings->morningReminder();
}

void SettingsPageState::setMorningReminder(bool on)
{
    if (_settings)
        _settings->setMorningReminder(on);
}

bool SettingsPageState::eveningReminder() const
{
    return _settings && _settings->eveningReminder();
}

void SettingsPageState::setEveningReminder(bool on)
{
    if (_settings)
        _settings->setEveningReminder(on);
}

bool SettingsPageState::reminderOnlyIfIncomplete() const
{
    return !_settings || _settings->reminderOnlyIfIncomplete();
}

void SettingsPageState::setReminderOnlyIfIncomplete(bool on)
{
    if (_settings)
        _settings->setReminderOnlyIfIncomplete(on);
}

int SettingsPageState::morningReminderTime() const
{
    return _settings ? _settings->morningReminderTime() : AppSettings::kDefaultMorningReminderTime;
}

void SettingsPageState::setMorningReminderTime(int minutes)
{
    if (_settings)
        _settings->setMorningReminderTime(minutes);
}

int SettingsPageState::eveningReminderTime() const
{
    return _settings ? _settings->eveningReminderTime() : AppSettings::kDefaultEveningReminderTime;
}

void SettingsPageState::setEveningReminderTime(int minutes)
{
    if (_settings)
        _settings->setEveningReminderTime(minutes);
}

void SettingsPageState::followPrayers(PrayerSettings *prayers, PrayerDay *day)
{
    _prayers = prayers;
    _prayerDay = day;
    if (prayers)
        connect(prayers, &PrayerSettings::changed, this, &SettingsPageState::changed);
    if (day)
        connect(day, &PrayerDay::changed, this, &SettingsPageState::changed);
    emit changed();
}

QString SettingsPageState::ruleText(DayPeriod::Part part) const
{
    if (!_prayers || !_prayerDay || !_prayerDay->today())
        return {};
    // Today at the place: the date its Fajr falls on there.
    const QDate today = _prayerDay->today()->at(PrayerTimes::Prayer::Fajr).date();
    const QDateTime due = _prayerDay->reminderDue(part, today);
    if (!due.isValid())
        return {};
    const bool morning = part == DayPeriod::Part::Morning;
    const QString prayer
        = PrayerTimes::arabicName(morning ? PrayerTimes::Prayer::Fajr : PrayerTimes::Prayer::Asr);
    const int minutes = morning ? _prayers->morningMinutesAfter() : _prayers->eveningMinutesAfter();
    const QString rule = minutes == 0
        ? QStringLiteral("مع ") + prayer
        : QStringLiteral("بعد %1 بـ %2").arg(prayer, Labels::count(minutes, kMinutesAfter));
    return rule + QStringLiteral(" (اليوم %1)").arg(due.toString(QStringLiteral("HH:mm")));
}

DayPeriod SettingsPageState::dayPeriod() const
{
    return _settings ? _settings->dayPeriod() : DayPeriod();
}

int SettingsPageState::hijriOffset() const
{
    return _settings ? _settings->hijriOffset() : 0;
}

QString SettingsPageState::hijriDateText() const
{
    const QDateTime now = _clock ? _clock() : QDateTime::currentDateTime();
    return AppDates::hijri(now, hijriOffset()).value_or(kNoDateText);
}

QString SettingsPageState::offsetText(int offset)
{
    if (offset == 0)
        return QStringLiteral("بدون تعديل");
    const QString days = std::abs(offset) == 1 ? QStringLiteral("يوم") : QStringLiteral("يومين");
    return (offset < 0 ? QStringLiteral("بإنقاص ") : QStringLiteral("بزيادة ")) + days;
}

bool SettingsPageState::canDecreaseOffset() const
{
    return _settings && hijriOffset() > AppSettings::kMinHijriOffset;
}

bool SettingsPageState::canIncreaseOffset() const
{
    return _settings && hijriOffset() < AppSettings::kMaxHijriOffset;
}

void SettingsPageState::decreaseOffset()
{
    if (canDecreaseOffset())
        _settings->setHijriOffset(hijriOffset() - 1);
}

void SettingsPageState::increaseOffset()
{
    if (canIncreaseOffset())
        _settings->setHijriOffset(hijriOffset() + 1);
}

QVariantList SettingsPageState::fonts()
{
    QVariantList list;
    for (const ReadingFonts::Entry &entry : ReadingFonts::catalogue()) {
        list.append(QVariantMap {
            { QStringLiteral("family"), entry.family },
            { QStringLiteral("label"), entry.label },
        });
    }
    return list;
}

QString SettingsPageState::versionText()
{
    return QStringLiteral("الإصدار ") + QStringLiteral(TAZORA_VERSION);
}

QString SettingsPageState::buildStoreUrl()
{
    return QStringLiteral(TAZORA_STORE_URL);
}

QString SettingsPageState::shareText() const
{
    // The colon leads to the store address; without one the line ends.
    const QString invitation = QStringLiteral(
        "تطبيق «تازورا» — أذكار الصباح والمساء مع عدّاد ومتابعة للتقدّم اليومي، وأقسام خاصة بك");
    return hasStorePage() ? invitation + QStringLiteral(":\n") + _storeUrl : invitation + u'.';
}

void SettingsPageState::rate() const
{
    // The row is hidden then; a stray call opens nothing.
    if (hasStorePage())
        Platform::instance()->urlOpener()->open(QUrl(_storeUrl), {});
}

void SettingsPageState::share() const
{
    Platform::instance()->shareSheet()->shareText(shareText(), QString(), {});
}

void SettingsPageState::confirmResetProgress()
{
    // Taken now: the answer acts on this store, whatever happens meanwhile.
    _pendingReset = _progress;
    _resetPending = true;
    emit resetConfirmationRequested();
}

void SettingsPageState::answerResetProgress(const QVariant &answer)
{
    if (!_resetPending)
        return;
    _resetPending = false;
    const QPointer<ProgressStore> progress = std::exchange(_pendingReset, nullptr);
    const bool yes = answer.typeId() == QMetaType::Bool && answer.toBool();
    if (!yes || !progress)
        return;
    progress->resetToday();
    emit snackBarRequested(kResetDoneText);
}
