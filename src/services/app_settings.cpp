#include "services/app_settings.h"

#include "services/reading_fonts.h"
#include "storage/preference_store.h"

#include <algorithm>
#include <cmath>

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

double clampFontSize(double size)
{
    return std::clamp(size, AppSettings::kMinFontSize, AppSettings::kMaxFontSize);
}

int clampHijriOffset(qint64 offset)
{
    return int(
        std::clamp<qint64>(offset, AppSettings::kMinHijriOffset, AppSettings::kMaxHijriOffset));
}

} // namespace

AppSettings::AppSettings(PreferenceStore *prefs, QObject *parent)
    : QObject(parent)
    , _prefs(prefs)
    , _themeMode(parseThemeMode(prefs->getString(key(kThemeModeKey))))
    , _readingBackground(parseReadingBackground(prefs->getString(key(kReadingBackgroundKey))))
    , _readingFont(ReadingFonts::resolve(prefs->getString(key(kReadingFontKey))))
    , _readingMode(ReadingMode::parse(prefs->getString(key(kReadingModeKey))))
    , _gridLayout(prefs->getBool(key(kGridLayoutKey)).value_or(true))
    , _haptics(prefs->getBool(key(kHapticsKey)).value_or(true))
    , _autoAdvance(prefs->getBool(key(kAutoAdvanceKey)).value_or(true))
    , _tapToCount(prefs->getBool(key(kTapToCountKey)).value_or(true))
    , _shortSpokenCounts(prefs->getBool(key(kShortSpokenCountsKey)).value_or(false))
    , _hijriOffset(clampHijriOffset(prefs->getInt(key(kHijriOffsetKey)).value_or(0)))
    , _morningReminder(prefs->getBool(key(kMorningReminderKey)).value_or(false))
    , _eveningReminder(prefs->getBool(key(kEveningReminderKey)).value_or(false))
    , _reminderOnlyIfIncomplete(prefs->getBool(key(kReminderOnlyIfIncompleteKey)).value_or(true))
{
    // A time outside its section's time of day is broken: the default.
    const qint64 morning = prefs->getInt(key(kMorningReminderTimeKey)).value_or(-1);
    _morningReminderTime
        = _dayPeriod.isMorningMinute(morning) ? int(morning) : kDefaultMorningReminderTime;
    const qint64 evening = prefs->getInt(key(kEveningReminderTimeKey)).value_or(-1);
    _eveningReminderTime
        = _dayPeriod.isEveningMinute(evening) ? int(evening) : kDefaultEveningReminderTime;
    const double size = prefs->getDouble(key(kFontSizeKey)).value_or(kDefaultFontSize);
    _fontSize = std::isnan(size) ? kDefaultFontSize : clampFontSize(size);
}

QString AppSettings::themeModeKey(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::Dark:
        return QStringLiteral("dark");
    case ThemeMode::Light:
        return QStringLiteral("light");
    case ThemeMode::System:
        break;
    }
    return QStringLiteral("system");
}

AppSettings::ThemeMode AppSettings::parseThemeMode(const std::optional<QString> &text)
{
    if (text == u"dark")
        return ThemeMode::Dark;
    if (text == u"light")
        return ThemeMode::Light;
    return ThemeMode::System;
}

void AppSettings::setThemeMode(ThemeMode mode)
{
    // QML can hand over any integer; one that names no mode changes nothing.
    if (mode != ThemeMode::System && mode != ThemeMode::Light && mode != ThemeMode::Dark)
        return;
    if (mode == _themeMode)
        return;
    _themeMode = mode;
    _prefs->setString(key(kThemeModeKey), themeModeKey(mode));
    emit changed();
}

QString AppSettings::readingBackgroundKey(ReadingBackground background)
{
    switch (background) {
    case ReadingBackground::Paper:
        return QStringLiteral("paper");
    case ReadingBackground::Dim:
        return QStringLiteral("dim");
    case ReadingBackground::Theme:
        break;
    }
    return QStringLiteral("theme");
}

AppSettings::ReadingBackground AppSettings::parseReadingBackground(
    const std::optional<QString> &text)
{
    if (text == u"paper")
        return ReadingBackground::Paper;
    if (text == u"dim")
        return ReadingBackground::Dim;
    return ReadingBackground::Theme;
}

void AppSettings::setReadingBackground(ReadingBackground background)
{
    // QML can hand over any integer; one that names no background changes
    // nothing.
    if (background != ReadingBackground::Theme && background != ReadingBackground::Paper
        && background != ReadingBackground::Dim)
        return;
    if (background == _readingBackground)
        return;
    _readingBackground = background;
    _prefs->setString(key(kReadingBackgroundKey), readingBackgroundKey(background));
    emit changed();
}

void AppSettings::setReadingFont(const QString &family)
{
    const QString resolved = ReadingFonts::resolve(family);
    if (resolved == _readingFont)
        return;
    _readingFont = resolved;
    _prefs->setString(key(kReadingFontKey), resolved);
    emit changed();
}

void AppSettings::setFontSize(double size)
{
    if (std::isnan(size))
        return;
    const double clamped = clampFontSize(size);
    if (clamped == _fontSize)
        return;
    _fontSize = clamped;
    _prefs->setDouble(key(kFontSizeKey), clamped);
    emit changed();
}

void AppSettings::setReadingMode(ReadingMode::Value mode)
{
    if (mode != ReadingMode::Horizontal && mode != ReadingMode::Vertical
        && mode != ReadingMode::List)
        return;
    if (mode == _readingMode)
        return;
    _readingMode = mode;
    _prefs->setString(key(kReadingModeKey), ReadingMode::storageKey(mode));
    emit changed();
}

void AppSettings::setGridLayout(bool on)
{
    _setBool(_gridLayout, on, kGridLayoutKey);
}

void AppSettings::setHaptics(bool on)
{
    _setBool(_haptics, on, kHapticsKey);
}

void AppSettings::setAutoAdvance(bool on)
{
    _setBool(_autoAdvance, on, kAutoAdvanceKey);
}

void AppSettings::setTapToCount(bool on)
{
    _setBool(_tapToCount, on, kTapToCountKey);
}

void AppSettings::setShortSpokenCounts(bool on)
{
    _setBool(_shortSpokenCounts, on, kShortSpokenCountsKey);
}

void AppSettings::setHijriOffset(int offset)
{
    const int clamped = clampHijriOffset(offset);
    if (clamped == _hijriOffset)
        return;
    _hijriOffset = clamped;
    _prefs->setInt(key(kHijriOffsetKey), clamped);
    emit changed();
}

void AppSettings::_setBool(bool &field, bool value, const char *name)
{
    if (value == field)
        return;
    field = value;
    _prefs->setBool(key(name), value);
    emit changed();
}

void AppSettings::setMorningReminder(bool on)
{
    _setBool(_morningReminder, on, kMorningReminderKey);
}

void AppSettings::setEveningReminder(bool on)
{
    _setBool(_eveningReminder, on, kEveningReminderKey);
}

void AppSettings::setReminderOnlyIfIncomplete(bool on)
{
    _setBool(_reminderOnlyIfIncomplete, on, kReminderOnlyIfIncompleteKey);
}

void AppSettings::setMorningReminderTime(int minutes)
{
    if (_dayPeriod.isMorningMinute(minutes))
        _setInt(_morningReminderTime, minutes, kMorningReminderTimeKey);
}

void AppSettings::setEveningReminderTime(int minutes)
{
    if (_dayPeriod.isEveningMinute(minutes))
        _setInt(_eveningReminderTime, minutes, kEveningReminderTimeKey);
}

void AppSettings::_setInt(int &field, int value, const char *name)
{
    if (value == field)
        return;
    field = value;
    _prefs->setInt(key(name), value);
    emit changed();
}
