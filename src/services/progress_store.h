#pragma once

#include "models/zikr.h"
#include "services/one_shot_timer.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>

class PreferenceStore;

// Today's count of every zikr, keyed by zikr id, for one local calendar day.
// Every change emits changed() once; the store is written 400 ms after the
// last change (a burst of taps is one write), or at once by flush().
// Any query or change made on a new day first starts that day afresh.
class ProgressStore final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start and reached through AppScope")

public:
    using Clock = std::function<QDateTime()>;
    // Told of a day's counts as that day ends, before they are cleared.
    using DayEnded = std::function<void(const QString &day, const QMap<QString, int> &counts)>;

    static constexpr const char *kDayKey = "progressDay";
    static constexpr const char *kCountsKey = "progressCounts";
    static constexpr std::chrono::milliseconds kSaveDelay { 400 };

    explicit ProgressStore(PreferenceStore *prefs, QObject *parent = nullptr);
    // clock gives the current local date and time; timer runs the delayed save.
    ProgressStore(PreferenceStore *prefs, Clock clock, std::unique_ptr<OneShotTimer> timer,
        QObject *parent = nullptr);
    ~ProgressStore() override;
    Q_DISABLE_COPY_MOVE(ProgressStore)

    // "2025-03-07": the year without leading zeros, month and day two digits.
    [[nodiscard]] static QString dayKey(const QDate &date);

    // Queries. They are not const: each first checks for a new day.
    Q_INVOKABLE [[nodiscard]] int done(const Zikr &zikr);
    Q_INVOKABLE [[nodiscard]] int remaining(const Zikr &zikr);
    Q_INVOKABLE [[nodiscard]] bool isComplete(const Zikr &zikr);
    [[nodiscard]] int completedCount(const QList<Zikr> &azkar);
    [[nodiscard]] bool hasStarted(const QList<Zikr> &azkar);
    // Position of the first zikr not yet complete, or -1 when all are.
    [[nodiscard]] int firstIncomplete(const QList<Zikr> &azkar);

    // The same for QML, where a list of azkar arrives as a variant list.
    Q_INVOKABLE [[nodiscard]] int completedCount(const QVariantList &azkar);
    Q_INVOKABLE [[nodiscard]] bool hasStarted(const QVariantList &azkar);
    Q_INVOKABLE [[nodiscard]] int firstIncomplete(const QVariantList &azkar);

    // Counts one recitation; true exactly on the tap that completes the zikr.
    // A zikr already complete is left as it is and gives false.
    Q_INVOKABLE bool increment(const Zikr &zikr);
    Q_INVOKABLE void resetZikr(const Zikr &zikr);
    void resetAll(const QList<Zikr> &azkar);
    Q_INVOKABLE void resetAll(const QVariantList &azkar);
    Q_INVOKABLE void resetToday();

    // Starts a new day when the date changed while the app was away, or
    // while it was open; notifies when the listeners have not yet been told
    // of that day.
    Q_INVOKABLE void checkNewDay();
    // Writes the day and the counts now, dropping the delayed save.
    Q_INVOKABLE void flush();

    // The history's hook. A day that ended before the hook was set (the
    // store was opened on a later day) is handed over at once.
    void setDayEnded(DayEnded hook);
    // The day of the counts held and the counts themselves, as they are
    // (no rollover, no capping to a target).
    [[nodiscard]] QString day() const { return _day; }
    [[nodiscard]] QMap<QString, int> counts() const { return _counts; }

    // Today's counts as merged with other devices: they replace what is held
    // for that day (a day other than today's is ignored). Emits changed()
    // and saves when they differ; none of the signals below.
    void applyMerged(const QString &day, const QMap<QString, int> &counts);

signals:
    void changed();
    // What the user did, for the sync service (not sent for applyMerged).
    void counted(const QString &day, const QString &id);
    void zikrReset(const QString &day, const QString &id);
    void dayReset(const QString &day);

private:
    [[nodiscard]] QString _today() const;
    // The count, capped to the target, of the day held (no rollover).
    [[nodiscard]] int _doneToday(const Zikr &zikr) const;
    void _load();
    bool _rollover();
    void _scheduleSave();
    void _notify();
    [[nodiscard]] QString _countsText() const;

    PreferenceStore *_prefs;
    Clock _clock;
    QString _day;
    mutable QDate _todayDate;
    mutable QString _todayKey;
    // The day of the counts the listeners were last told about.
    QString _shownDay;
    // Sorted, so that the stored text does not depend on the order of taps.
    QMap<QString, int> _counts;
    std::unique_ptr<OneShotTimer> _saveTimer;
    DayEnded _dayEnded;
    // A stored day found over at construction, kept for the hook.
    QString _endedDay;
    QMap<QString, int> _endedCounts;
};
