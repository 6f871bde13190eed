#pragma once

#include "core/day_period.h"
#include "services/app_settings.h"
#include "services/reading_mode.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class PrayerDay;
class PrayerSettings;
class ProgressStore;

// What the settings tab decides: the current value of every control, the
// texts that depend on them (font-size caption, Hijri date and offset,
// version), which offset buttons are enabled, and the steps of the
// progress reset after its dialog. It keeps nothing of its own: each
// change goes straight to the settings store, and the store's changed()
// comes back out as changed() so that the page follows.
// Not final: QML derives from a type it creates.
class SettingsPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // Segments of the theme control, in order: light, system, dark.
    Q_PROPERTY(int themeIndex READ themeIndex WRITE chooseTheme NOTIFY changed)
    Q_PROPERTY(QString readingFont READ readingFont WRITE chooseFont NOTIFY changed)
    Q_PROPERTY(QString readingFontLabel READ readingFontLabel NOTIFY changed)
    Q_PROPERTY(double fontSize READ fontSize WRITE setFontSize NOTIFY changed)
    Q_PROPERTY(QString fontSizeText READ fontSizeText NOTIFY changed)
    Q_PROPERTY(ReadingMode::Value readingMode READ readingMode WRITE setReadingMode NOTIFY changed)
    // Segments of the reading background, in order: the theme's, paper, dim.
    Q_PROPERTY(int readingBackgroundIndex READ readingBackgroundIndex WRITE chooseReadingBackground
            NOTIFY changed)
    Q_PROPERTY(bool tapToCount READ tapToCount WRITE setTapToCount NOTIFY changed)
    Q_PROPERTY(
        bool shortSpokenCounts READ shortSpokenCounts WRITE setShortSpokenCounts NOTIFY changed)
    Q_PROPERTY(bool autoAdvance READ autoAdvance WRITE setAutoAdvance NOTIFY changed)
    Q_PROPERTY(bool haptics READ haptics WRITE setHaptics NOTIFY changed)
    // No vibration on this device: the switch is hidden (its stored value stays).
    Q_PROPERTY(bool hapticsAvailable READ hapticsAvailable CONSTANT)
    // The reminder rows: on or off, and the time in minutes after midnight.
    Q_PROPERTY(bool morningReminder READ morningReminder WRITE setMorningReminder NOTIFY changed)
    Q_PROPERTY(int morningReminderTime READ morningReminderTime WRITE setMorningReminderTime NOTIFY
            changed)
    Q_PROPERTY(bool eveningReminder READ eveningReminder WRITE setEveningReminder NOTIFY changed)
    Q_PROPERTY(int eveningReminderTime READ eveningReminderTime WRITE setEveningReminderTime NOTIFY
            changed)
    // What replaces a reminder's fixed time while it follows its prayer:
    // "بعد الفجر بـ 20 دقيقة (اليوم 05:46)"; empty while the fixed time is
    // in force (the rule off, or no place).
    Q_PROPERTY(QString morningRuleText READ morningRuleText NOTIFY changed)
    Q_PROPERTY(QString eveningRuleText READ eveningRuleText NOTIFY changed)
    Q_PROPERTY(bool reminderOnlyIfIncomplete READ reminderOnlyIfIncomplete WRITE
            setReminderOnlyIfIncomplete NOTIFY changed)
    // The hours each time field offers.
    Q_PROPERTY(DayPeriod dayPeriod READ dayPeriod NOTIFY changed)
    Q_PROPERTY(int hijriOffset READ hijriOffset NOTIFY changed)
    Q_PROPERTY(QString hijriDateText READ hijriDateText NOTIFY changed)
    Q_PROPERTY(QString hijriOffsetText READ hijriOffsetText NOTIFY changed)
    Q_PROPERTY(bool canDecreaseOffset READ canDecreaseOffset NOTIFY changed)
    Q_PROPERTY(bool canIncreaseOffset READ canIncreaseOffset NOTIFY changed)
    // [{family, label}] of the reading-font catalogue, in its order.
    Q_PROPERTY(QVariantList fonts READ fonts CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(QString storeUrl READ storeUrl CONSTANT)
    // A build with no store page has no rating row.
    Q_PROPERTY(bool hasStorePage READ hasStorePage CONSTANT)
    Q_PROPERTY(QString shareText READ shareText CONSTANT)

public:
    using Clock = std::function<QDateTime()>;

    static inline const QString kNoDateText = QStringLiteral("—");
    static inline const QString kResetDoneText = QStringLiteral("تمّ تصفير التقدّم");

    // For QML: the services come from AppScope, the clock is the local one.
    explicit SettingsPageState(QObject *parent = nullptr);
    // With the build's store page.
    SettingsPageState(
        AppSettings *settings, ProgressStore *progress, Clock clock, QObject *parent = nullptr);
    // storeUrl: the store page's address, or empty for none.
    SettingsPageState(AppSettings *settings, ProgressStore *progress, Clock clock, QString storeUrl,
        QObject *parent = nullptr);

    [[nodiscard]] static AppSettings::ThemeMode themeModeAt(int index);
    [[nodiscard]] int themeIndex() const;
    // An index outside the three segments is ignored.
    void chooseTheme(int index);

    [[nodiscard]] QString readingFont() const;
    [[nodiscard]] QString readingFontLabel() const;
    void chooseFont(const QString &family);

    [[nodiscard]] double fontSize() const;
    // The size rounded to a whole point, half away from zero: 22.5 is "23".
    [[nodiscard]] QString fontSizeText() const;
    void setFontSize(double size);

    [[nodiscard]] ReadingMode::Value readingMode() const;
    void setReadingMode(ReadingMode::Value mode);

    [[nodiscard]] int readingBackgroundIndex() const;
    // An index outside the three segments is ignored.
    void chooseReadingBackground(int index);

    [[nodiscard]] bool tapToCount() const;
    void setTapToCount(bool on);
    [[nodiscard]] bool shortSpokenCounts() const;
    void setShortSpokenCounts(bool on);
    [[nodiscard]] bool autoAdvance() const;
    void setAutoAdvance(bool on);
    [[nodiscard]] bool haptics() const;
    void setHaptics(bool on);
    [[nodiscard]] static bool hapticsAvailable();

    [[nodiscard]] bool morningReminder() const;
    void setMorningReminder(bool on);
    [[nodiscard]] bool eveningReminder() const;
    void setEveningReminder(bool on);
    [[nodiscard]] bool reminderOnlyIfIncomplete() const;
    void setReminderOnlyIfIncomplete(bool on);
    // A time outside its section's time of day is ignored by the store.
    [[nodiscard]] int morningReminderTime() const;
    void setMorningReminderTime(int minutes);
    [[nodiscard]] int eveningReminderTime() const;
    void setEveningReminderTime(int minutes);
    [[nodiscard]] DayPeriod dayPeriod() const;
    [[nodiscard]] QString morningRuleText() const { return ruleText(DayPeriod::Part::Morning); }
    [[nodiscard]] QString eveningRuleText() const { return ruleText(DayPeriod::Part::Evening); }
    [[nodiscard]] QString ruleText(DayPeriod::Part part) const;
    // The reminders that follow a prayer (the app's, from Prayers, unless
    // a test gives its own).
    void followPrayers(PrayerSettings *prayers, PrayerDay *day);

    [[nodiscard]] int hijriOffset() const;
    // Today's Hijri date with the offset, read from the clock on every call;
    // "—" when there is none.
    [[nodiscard]] QString hijriDateText() const;
    // "بدون تعديل", "بإنقاص يوم", "بزيادة يومين" and so on.
    [[nodiscard]] static QString offsetText(int offset);
    [[nodiscard]] QString hijriOffsetText() const { return offsetText(hijriOffset()); }
    [[nodiscard]] bool canDecreaseOffset() const;
    [[nodiscard]] bool canIncreaseOffset() const;
    // One day less or more; nothing at the ends.
    Q_INVOKABLE void decreaseOffset();
    Q_INVOKABLE void increaseOffset();

    [[nodiscard]] static QVariantList fonts();
    [[nodiscard]] static QString versionText();
    // The app's page in the app store as the build sets it; empty for none.
    [[nodiscard]] static QString buildStoreUrl();
    [[nodiscard]] QString storeUrl() const { return _storeUrl; }
    [[nodiscard]] bool hasStorePage() const { return !_storeUrl.isEmpty(); }
    // The two lines of the share row: the invitation, then the store page;
    // only the invitation when there is no store page.
    [[nodiscard]] QString shareText() const;

    // The rating row: opens the store page (nothing without one). A failure
    // is not reported.
    Q_INVOKABLE void rate() const;
    // The share row: the share sheet with shareText. Not sharing is fine.
    Q_INVOKABLE void share() const;

    // Asks for the reset dialog (resetConfirmationRequested); the answer
    // comes back through answerResetProgress.
    Q_INVOKABLE void confirmResetProgress();
    // true resets today's progress and asks for "تمّ تصفير التقدّم" (even
    // when nothing was counted); false, or nothing for a dismissed dialog,
    // changes nothing. An answer with no question pending is ignored.
    Q_INVOKABLE void answerResetProgress(const QVariant &answer);

signals:
    void changed();
    void resetConfirmationRequested();
    // A confirmation: the message on screen, if any, goes first.
    void snackBarRequested(const QString &text);

private:
    QPointer<AppSettings> _settings;
    QPointer<ProgressStore> _progress;
    QPointer<PrayerSettings> _prayers;
    QPointer<PrayerDay> _prayerDay;
    Clock _clock;
    QString _storeUrl;
    // The progress store taken when the dialog was asked for.
    QPointer<ProgressStore> _pendingReset;
    bool _resetPending = false;
};
