#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "core/flat_map.h"

#include <compare>
#include <optional>

// What several devices share through a folder, as a state that merges:
// merge() is commutative, associative and idempotent, so every device that
// has read the same files, in any order and any number of times, holds the
// same state. The rules are written down in docs/sync.md.

// A hybrid logical clock reading: wall time in milliseconds, a counter for
// changes within one millisecond (or while the wall clock stands behind the
// latest reading seen), and the device that made it. Compared in that order,
// so any two stamps of different devices are ordered, and a device's own
// changes are ordered however its wall clock jumps.
struct Hlc
{
    qint64 wall = 0;
    quint32 counter = 0;
    QString device;

    [[nodiscard]] bool isNull() const { return wall == 0 && counter == 0 && device.isEmpty(); }
    friend bool operator==(const Hlc &, const Hlc &) = default;
    friend std::strong_ordering operator<=>(const Hlc &a, const Hlc &b)
    {
        if (auto c = a.wall <=> b.wall; c != 0)
            return c;
        if (auto c = a.counter <=> b.counter; c != 0)
            return c;
        const int d = QString::compare(a.device, b.device);
        return d < 0 ? std::strong_ordering::less
            : d > 0  ? std::strong_ordering::greater
                     : std::strong_ordering::equal;
    }
};

// One device's clock. now() gives a stamp later than every stamp it gave or
// observed, near the wall time when the wall clock is sane.
class HlcClock
{
public:
    explicit HlcClock(QString device = {})
        : _device(std::move(device))
    { }

    [[nodiscard]] const QString &device() const { return _device; }
    void setDevice(const QString &device) { _device = device; }
    Hlc now(qint64 wallMs);
    // A stamp read from another device: later readings come after it.
    void observe(const Hlc &stamp);
    [[nodiscard]] Hlc last() const { return { _wall, _counter, _device }; }

private:
    QString _device;
    qint64 _wall = 0;
    quint32 _counter = 0;
};

// An element whose latest write wins; no value is a deletion (a tombstone,
// kept so that an older write read later cannot bring the element back).
struct LwwText
{
    Hlc stamp;
    std::optional<QString> value;
    friend bool operator==(const LwwText &, const LwwText &) = default;
};

struct LwwList
{
    Hlc stamp;
    QStringList value;
    friend bool operator==(const LwwList &, const LwwList &) = default;
};

// One device's counts of one zikr on one day: the stamp of every count, or,
// once the device closed the day, the total it came to (a closed day is no
// longer reset, and its stamps would only cost room).
struct DeviceCounts
{
    QList<Hlc> stamps; // sorted, no duplicates
    int closed = -1;
    friend bool operator==(const DeviceCounts &, const DeviceCounts &) = default;
};

struct SyncDay
{
    // The latest "reset everything today", and the latest reset of each zikr.
    Hlc resetAll;
    QMap<QString, Hlc> resets;
    // device -> zikr -> counts. Flat maps: five years of three devices'
    // days hold over a hundred thousand of these entries.
    FlatMap<QString, FlatMap<QString, DeviceCounts>> counts;
    friend bool operator==(const SyncDay &, const SyncDay &) = default;
};

struct SyncDevice
{
    // The name the user gave the device (latest wins) and its latest change.
    Hlc nameStamp;
    QString name;
    qint64 lastChange = 0;
    friend bool operator==(const SyncDevice &, const SyncDevice &) = default;
};

class SyncState
{
public:
    // The merge: joins another state into this one.
    void merge(const SyncState &other);
    [[nodiscard]] static SyncState merged(SyncState a, const SyncState &b)
    {
        a.merge(b);
        return a;
    }

    // Changes, each with the stamp the changing device's clock gave it.
    void count(const QString &day, const QString &zikr, const Hlc &stamp);
    void resetZikr(const QString &day, const QString &zikr, const Hlc &stamp);
    void resetDay(const QString &day, const Hlc &stamp);
    // The section's stored JSON text, or nothing to delete it.
    void setSection(const QString &type, const std::optional<QString> &text, const Hlc &stamp);
    void setOrder(const QStringList &types, const Hlc &stamp);
    void setFavorite(const QString &id, bool favorite, const Hlc &stamp);
    void setFavoriteOrder(const QStringList &ids, const Hlc &stamp);
    void setDeviceName(const QString &device, const QString &name, const Hlc &stamp);
    // Turns device's counts of the day into totals (what counts after the
    // resets known now); later resets of that day do not touch them.
    void closeDay(const QString &day, const QString &device);
    // closeDay for every day before `day` on which device still has counts
    // open.
    void closeDaysBefore(const QString &day, const QString &device);

    // The merged counts of a day, zikr -> count (not capped: the progress
    // store caps them at the zikr's repetitions where a zikr is at hand).
    [[nodiscard]] QMap<QString, int> counts(const QString &day) const;
    [[nodiscard]] int count(const QString &day, const QString &zikr) const;
    // The reset in force for a zikr of a day (the later of both kinds).
    [[nodiscard]] Hlc resetOf(const QString &day, const QString &zikr) const;

    // Live sections (type -> JSON text), their order, favourites in order.
    [[nodiscard]] QMap<QString, QString> sections() const;
    [[nodiscard]] const QMap<QString, LwwText> &sectionElements() const { return _sections; }
    [[nodiscard]] const LwwList &order() const { return _order; }
    [[nodiscard]] QStringList favorites() const;
    [[nodiscard]] const QMap<QString, LwwText> &favoriteElements() const { return _favorites; }
    [[nodiscard]] const LwwList &favoriteOrder() const { return _favoriteOrder; }
    [[nodiscard]] const QMap<QString, SyncDay> &days() const { return _days; }
    [[nodiscard]] const QMap<QString, SyncDevice> &devices() const { return _devices; }

    // The latest stamp anywhere in the state (for a clock to observe).
    [[nodiscard]] Hlc latest() const;
    // True when the state holds a stamp of device that `mine` does not: a
    // second writer under that device's id.
    [[nodiscard]] bool hasChangesOf(const QString &device, const SyncState &mine) const;
    // A device taking a new id: every stamp of `from` that `shared` (what
    // the other writer under that id holds) lacks becomes one of `to`; what
    // both had before they parted stays where it is, counted once.
    void renameDevice(const QString &from, const QString &to, const SyncState &shared);

    [[nodiscard]] bool isEmpty() const;

    // For the file reader, which builds a state element by element.
    QMap<QString, SyncDay> &daysForReading() { return _days; }
    QMap<QString, LwwText> &sectionsForReading() { return _sections; }
    QMap<QString, LwwText> &favoritesForReading() { return _favorites; }
    LwwList &orderForReading() { return _order; }
    LwwList &favoriteOrderForReading() { return _favoriteOrder; }
    QMap<QString, SyncDevice> &devicesForReading() { return _devices; }

    friend bool operator==(const SyncState &, const SyncState &) = default;

private:
    void _touch(const Hlc &stamp);

    QMap<QString, SyncDay> _days;
    QMap<QString, LwwText> _sections;
    LwwList _order;
    QMap<QString, LwwText> _favorites;
    LwwList _favoriteOrder;
    QMap<QString, SyncDevice> _devices;
};
