#pragma once

#include "core/day_period.h"
#include "services/reading_mode.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class PreferenceStore;

// The user's preferences, read once at start. A setter given the current
// value does nothing at all; any other value is kept, its one key written,
// and changed() emitted once. Out-of-range and unknown values are clamped or
// fall back to the default, both when read and when set.
class AppSettings final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start and reached through AppScope")
    Q_PROPERTY(ThemeMode themeMode READ themeMode WRITE setThemeMode NOTIFY changed)
    Q_PROPERTY(ReadingBackground readingBackground READ readingBackground WRITE setReadingBackground
            NOTIFY changed)
    Q_PROPERTY(QString readingFont READ readingFont WRITE setReadingFont NOTIFY changed)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY changed)
    Q_PROPERTY(ReadingMode::Value readingMode READ readingMode WRITE setReadingMode NOTIFY changed)
    Q_PROPERTY(bool gridLayout READ gridLayout WRITE setGridLayout NOTIFY changed)
    Q_PROPERTY(bool haptics READ haptics WRITE setHaptics NOTIFY changed)
    Q_PROPERTY(bool autoAdvance READ autoAdvance WRITE setAutoAdvance NOTIFY changed)
    Q_PROPERTY(bool tapToCount READ tapToCount WRITE setTapToCount NOTIFY changed)
    // A screen reader hears only the number left after each count.
    Q_PROPERTY(
        bool shortSpokenCounts READ shortSpokenCounts WRITE setShortSpokenCounts NOTIFY changed)
    Q_PROPERTY(int hijriOffset READ hijriOffset WRITE setHijriOffset NOTIFY changed)
    // Reminders: on or off, and the local time as minutes after midnight.
    Q_PROPERTY(bool morningReminder READ morningReminder WRITE setMorningReminder NOTIFY changed)
    Q_PROPERTY(int morningReminderTime READ morningReminderTime WRITE setMorningReminderTime NOTIFY
            changed)
    Q_PROPERTY(bool eveningReminder READ eveningReminder WRITE setEveningReminder NOTIFY changed)
    Q_PROPERTY(int eveningReminderTime READ eveningReminderTime WRITE setEveningReminderTime NOTIFY
            changed)
    Q_PROPERTY(bool reminderOnlyIfIncomplete READ reminderOnlyIfIncomplete WRITE
            setReminderOnlyIfIncomplete NOTIFY changed)
    // The morning and the evening a reminder's time must lie in, and the
    // hours its time field offers.
    Q_PROPERTY(DayPeriod dayPeriod READ dayPeriod CONSTANT)
    // Bounds, for the slider and the offset buttons.
    Q_PROPERTY(double minFontSize READ minFontSize CONSTANT)
    Q_PROPERTY(double maxFontSize READ maxFontSize CONSTANT)
    Q_PROPERTY(int minHijriOffset READ minHijriOffset CONSTANT)
    Q_PROPERTY(int maxHijriOffset READ maxHijriOffset CONSTANT)

public:
    enum class ThemeMode { System, Light, Dark };
    Q_ENUM(ThemeMode)
    // What the pages are read on: the theme's light or dark, a warm paper
    // tone, or a dim grey for the night.
    enum class ReadingBackground { Theme, Paper, Dim };
    Q_ENUM(ReadingBackground)

    // Keys in the preference store. Three differ from the property names.
    static constexpr const char *kThemeModeKey = "themeMode";
    static constexpr const char *kReadingBackgroundKey = "readingBackground";
    static constexpr const char *kReadingFontKey = "fontFamily";
    static constexpr const char *kFontSizeKey = "fontSize";
    static constexpr const char *kReadingModeKey = "azkarDirection";
    static constexpr const char *kGridLayoutKey = "isGridDesign";
    static constexpr const char *kHapticsKey = "haptics";
    static constexpr const char *kAutoAdvanceKey = "autoAdvance";
    static constexpr const char *kTapToCountKey = "tapToCount";
    static constexpr const char *kShortSpokenCountsKey = "shortSpokenCounts";
    static constexpr const char *kHijriOffsetKey = "hijriOffset";

    static constexpr const char *kMorningReminderKey = "morningReminder";
    static constexpr const char *kMorningReminderTimeKey = "morningReminderTime";
    static constexpr const char *kEveningReminderKey = "eveningReminder";
    static constexpr const char *kEveningReminderTimeKey = "eveningReminderTime";
    static constexpr const char *kReminderOnlyIfIncompleteKey = "reminderOnlyIfIncomplete";
    // 06:00 and 17:00.
    static constexpr int kDefaultMorningReminderTime = 6 * 60;
    static constexpr int kDefaultEveningReminderTime = 17 * 60;

    static constexpr double kMinFontSize = 16;
    static constexpr double kMaxFontSize = 60;
    static constexpr double kDefaultFontSize = 24;
    // Readers who need large text get at least two and a half times the
    // default; the reader, the cards and the PDF are laid out for it.
    static_assert(kMaxFontSize >= 2.5 * kDefaultFontSize);
    static constexpr int kMinHijriOffset = -2;
    static constexpr int kMaxHijriOffset = 2;

    // Reads every key once; writes nothing, even where a value was repaired.
    // A key holding a value of another type reads as absent.
    explicit AppSettings(PreferenceStore *prefs, QObject *parent = nullptr);

    [[nodiscard]] ThemeMode themeMode() const { return _themeMode; }
    [[nodiscard]] ReadingBackground readingBackground() const { return _readingBackground; }
    [[nodiscard]] QString readingFont() const { return _readingFont; }
    [[nodiscard]] double fontSize() const { return _fontSize; }
    [[nodiscard]] ReadingMode::Value readingMode() const { return _readingMode; }
    [[nodiscard]] bool gridLayout() const { return _gridLayout; }
    [[nodiscard]] bool haptics() const { return _haptics; }
    [[nodiscard]] bool autoAdvance() const { return _autoAdvance; }
    [[nodiscard]] bool tapToCount() const { return _tapToCount; }
    [[nodiscard]] bool shortSpokenCounts() const { return _shortSpokenCounts; }
    [[nodiscard]] int hijriOffset() const { return _hijriOffset; }
    [[nodiscard]] bool morningReminder() const { return _morningReminder; }
    [[nodiscard]] int morningReminderTime() const { return _morningReminderTime; }
    [[nodiscard]] bool eveningReminder() const { return _eveningReminder; }
    [[nodiscard]] int eveningReminderTime() const { return _eveningReminderTime; }
    [[nodiscard]] bool reminderOnlyIfIncomplete() const { return _reminderOnlyIfIncomplete; }
    [[nodiscard]] bool anyReminder() const { return _morningReminder || _eveningReminder; }
    // A reminder's time lies in its section's time of day, as the now-card
    // counts it by default.
    [[nodiscard]] const DayPeriod &dayPeriod() const { return _dayPeriod; }
    [[nodiscard]] static constexpr double minFontSize() { return kMinFontSize; }
    [[nodiscard]] static constexpr double maxFontSize() { return kMaxFontSize; }
    [[nodiscard]] static constexpr int minHijriOffset() { return kMinHijriOffset; }
    [[nodiscard]] static constexpr int maxHijriOffset() { return kMaxHijriOffset; }

    void setThemeMode(ThemeMode mode);
    void setReadingBackground(ReadingBackground background);
    // A key outside the reading-font catalogue becomes the default font.
    void setReadingFont(const QString &family);
    // Clamped to 16..60; NaN is ignored.
    void setFontSize(double size);
    void setReadingMode(ReadingMode::Value mode);
    void setGridLayout(bool on);
    void setHaptics(bool on);
    void setAutoAdvance(bool on);
    void setTapToCount(bool on);
    void setShortSpokenCounts(bool on);
    // Clamped to -2..2.
    void setHijriOffset(int offset);
    void setMorningReminder(bool on);
    void setEveningReminder(bool on);
    void setReminderOnlyIfIncomplete(bool on);
    // A time outside the section's time of day is ignored.
    void setMorningReminderTime(int minutes);
    void setEveningReminderTime(int minutes);

    [[nodiscard]] static QString themeModeKey(ThemeMode mode);
    [[nodiscard]] static ThemeMode parseThemeMode(const std::optional<QString> &text);
    [[nodiscard]] static QString readingBackgroundKey(ReadingBackground background);
    [[nodiscard]] static ReadingBackground parseReadingBackground(
        const std::optional<QString> &text);

signals:
    void changed();

private:
    void _setBool(bool &field, bool value, const char *key);
    void _setInt(int &field, int value, const char *key);

    PreferenceStore *_prefs;
    const DayPeriod _dayPeriod;
    ThemeMode _themeMode = ThemeMode::System;
    ReadingBackground _readingBackground = ReadingBackground::Theme;
    QString _readingFont;
    double _fontSize = kDefaultFontSize;
    ReadingMode::Value _readingMode = ReadingMode::Horizontal;
    bool _gridLayout = true;
    bool _haptics = true;
    bool _autoAdvance = true;
    bool _tapToCount = true;
    bool _shortSpokenCounts = false;
    int _hijriOffset = 0;
    bool _morningReminder = false;
    int _morningReminderTime = kDefaultMorningReminderTime;
    bool _eveningReminder = false;
    int _eveningReminderTime = kDefaultEveningReminderTime;
    bool _reminderOnlyIfIncomplete = true;
};
