#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AzkarLibrary;
class PreferenceStore;
class ProgressStore;

// How far one section got on one day: azkar complete of the section's azkar.
struct SectionDay
{
    QString type;
    int done = 0;
    int total = 0;

    [[nodiscard]] bool complete() const { return total > 0 && done >= total; }
    friend bool operator==(const SectionDay &, const SectionDay &) = default;
};

using DayRecord = QList<SectionDay>;

// The days on which something was counted: for each, every section that was
// started and how far it got. A day is recorded as it ends (the progress
// store's rollover) and today's entry follows every change of the counts.
//
// Stored in the preference store as two lists of strings, written by its
// background writer like everything else:
//   "historySections": the sections ever recorded, "type=title" (in the type
//                      '%' and '=' are written %25 and %3D); a deleted
//                      section's days still name it;
//   "history":         one entry per day, "2026-12-15 0=39 1=12/39": the
//                      position of the section in "historySections", "=",
//                      azkar complete "/" azkar, or "=n" alone for n of n.
// The positions keep a day to about 24 bytes (the types are Arabic words):
// five years of daily use are some 45 KB. Entries that do not read are
// skipped and logged; they are dropped at the next write of the history.
class HistoryStore final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start and reached through AppScope")

public:
    static constexpr const char *kHistoryKey = "history";
    static constexpr const char *kTitlesKey = "historySections";

    struct Streak
    {
        int current = 0;
        int longest = 0;
    };

    // progress may be null (a command that only restores).
    HistoryStore(PreferenceStore *prefs, AzkarLibrary *library, ProgressStore *progress,
        QObject *parent = nullptr);
    ~HistoryStore() override;
    Q_DISABLE_COPY_MOVE(HistoryStore)

    // An entry with types as positions in `types`, and back (a position
    // beyond `types` does not read).
    [[nodiscard]] static QString formatEntry(
        const QDate &day, const DayRecord &record, const QStringList &types);
    [[nodiscard]] static std::optional<std::pair<QDate, DayRecord>> parseEntry(
        const QString &entry, const QStringList &types, QString *error = nullptr);
    // "type=title" and back; nothing when the text does not read.
    [[nodiscard]] static QString formatTitle(const QString &type, const QString &title);
    [[nodiscard]] static std::optional<std::pair<QString, QString>> parseTitle(const QString &text);

    // Both stored lists read together (entries name sections by position);
    // nothing and the reason when any part does not read.
    struct Parsed
    {
        QMap<QDate, DayRecord> days;
        QMap<QString, QString> titles;
    };
    [[nodiscard]] static std::optional<Parsed> parseAll(
        const QStringList &entries, const QStringList &sections, QString *error);

    [[nodiscard]] const QMap<QDate, DayRecord> &days() const { return _days; }
    [[nodiscard]] const QMap<QString, QString> &titles() const { return _titles; }
    [[nodiscard]] DayRecord day(const QDate &date) const { return _days.value(date); }
    // The section's title as last recorded, or its current one.
    [[nodiscard]] QString title(const QString &type) const;
    [[nodiscard]] bool isComplete(const QDate &date, const QString &type) const;

    // Days in a row with the section complete. The current run ends today,
    // or yesterday while today is not complete yet (the day is not over).
    [[nodiscard]] Streak streak(const QString &type, const QDate &today) const;

    // Records a day's counts (zikr id -> count) by the library's sections;
    // sections already recorded for that day that the library no longer
    // has keep their record. No counts at all removes the day.
    void record(const QString &dayKey, const QMap<QString, int> &counts);
    // Many days at once, merged from other devices, written once. Each is
    // combined with what is recorded here: per section the furthest either
    // got, and sections the counts do not mention stay (this device may
    // have counted that day before sync was on, and the merge lacks that).
    void recordDays(const QMap<QString, QMap<QString, int>> &countsByDay);

    // Restoring.
    void replaceAll(const QMap<QDate, DayRecord> &days, const QMap<QString, QString> &titles);
    // Adds the days and the sections of a day that are not here; what is
    // here stays.
    void merge(const QMap<QDate, DayRecord> &days, const QMap<QString, QString> &titles);

    // The stored forms: the sections table first, as entries refer to it.
    [[nodiscard]] QStringList sectionEntries() const;
    [[nodiscard]] QStringList entries() const;

signals:
    void changed();

private:
    void _load();
    void _save();
    void _followToday();
    enum class Recording { Replace, Combine };
    bool _recordDay(const QString &dayKey, const QMap<QString, int> &counts,
        Recording how = Recording::Replace);

    PreferenceStore *_prefs;
    AzkarLibrary *_library;
    ProgressStore *_progress;
    QMap<QDate, DayRecord> _days;
    QMap<QString, QString> _titles;
    // Positions of the stored sections table; a type keeps its position.
    QStringList _types;
};
