/*
 * Keeps a state that any device's copy can be merged into and that gives the same result in
 * whatever order copies arrive. Texts, lists, favourites and device names keep the write with the
 * larger stamp. Resets keep the larger stamp. Counts are sorted, de-duplicated lists of stamps per
 * day, device and zikr, or a closed total once a day is closed. Local changes take stamps from
 * HlcClock::now and record the device's last change through `_touch`. The queries work out counts
 * by dropping stamps that are not after the day's or the zikr's reset.
 */
#include "storage/sync_state.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <limits>
#include <utility>

// ---- clock -----------------------------------------------------------------

Hlc HlcClock::now(qint64 wallMs)
{
    // For example, with `_wall` at 900, now(1000) gives wall 1000, counter 0. A second now(1000),
    // or a clock that went back to 950, gives wall 1000, counter 1, so stamps never go backwards.
    if (wallMs > _wall) {
        _wall = wallMs;
        _counter = 0;
    } else if (_counter == std::numeric_limits<quint32>::max()) {
        // A wall clock stuck for four billion changes: step time on instead.
        ++_wall;
        _counter = 0;
    } else {
        ++_counter;
    }
    return last();
}

void HlcClock::observe(const Hlc &stamp)
{
    // Adopting a larger wall and counter makes the next now() come after everything seen from
    // other devices; the stamp's device plays no part here.
    if (stamp.wall > _wall || (stamp.wall == _wall && stamp.counter > _counter)) {
        _wall = stamp.wall;
        _counter = stamp.counter;
    }
}

// ---- joins -----------------------------------------------------------------

namespace {

// The later write wins. Two writes with one stamp can only come from two
// devices under one id: the value decides then, so that the order in which
// they are read does not.
template <typename T>
bool wins(const Hlc &aStamp, const T &aValue, const Hlc &bStamp, const T &bValue)
{
    if (aStamp != bStamp)
        return aStamp > bStamp;
    // When both stamp and value are equal, nothing wins and the target is left as it is.
    return aValue > bValue;
}

void joinText(LwwText &into, const LwwText &from)
{
    if (wins(from.stamp, from.value, into.stamp, into.value))
        into = from;
}

void joinList(LwwList &into, const LwwList &from)
{
    if (wins(from.stamp, from.value, into.stamp, into.value))
        into = from;
}

void joinStamp(Hlc &into, const Hlc &from)
{
    if (from > into)
        into = from;
}

// std::set_union needs both lists sorted, and an element in both is kept once: {1,3} with {2,3}
// gives {1,2,3}.
QList<Hlc> unite(const QList<Hlc> &a, const QList<Hlc> &b)
{
    QList<Hlc> out;
    out.reserve(a.size() + b.size());
    std::set_union(a.cbegin(), a.cend(), b.cbegin(), b.cend(), std::back_inserter(out));
    return out;
}

// A negative `closed` means the list is still open. With one side closed, max() picks that side's
// total over the -1: open stamps joined with a closed 3 give a closed 3 with no stamps.
void joinCounts(DeviceCounts &into, const DeviceCounts &from)
{
    // A closed day is the device's last word on it: it outranks any stamps.
    if (into.closed >= 0 || from.closed >= 0) {
        into.closed = std::max(into.closed, from.closed);
        into.stamps.clear();
        return;
    }
    // Equal lists are not rebuilt, so shared data stays shared.
    if (into.stamps != from.stamps)
        into.stamps = unite(into.stamps, from.stamps);
}

// Joins `from` into the element of `into` under `key`. What `into` lacks is
// taken as a copy, which shares the other side's data (Qt's containers are
// implicitly shared) instead of being built again entry by entry: a large
// state read from a file becomes the merged one without a second copy. An
// element that already holds the same data is left alone, so that nothing
// shared is detached for nothing.
template <typename Map, typename Join>
void joinInto(
    Map &into, const typename Map::key_type &key, const typename Map::mapped_type &from, Join join)
{
    // The const lookup keeps a shared map from detaching; only into[key] below does, and only when
    // there is something to join.
    const auto found = std::as_const(into).constFind(key);
    if (found == into.cend())
        into.insert(key, from);
    else if (!(*found == from))
        join(into[key], from);
}

void joinDay(SyncDay &into, const SyncDay &from)
{
    joinStamp(into.resetAll, from.resetAll);
    for (auto it = from.resets.cbegin(); it != from.resets.cend(); ++it)
        joinInto(into.resets, it.key(), it.value(), joinStamp);
    for (auto dev = from.counts.cbegin(); dev != from.counts.cend(); ++dev) {
        // The lambda joins one device's per-zikr map, item by item.
        joinInto(into.counts, dev.key(), dev.value(),
            [](FlatMap<QString, DeviceCounts> &mine, const FlatMap<QString, DeviceCounts> &theirs) {
                for (auto z = theirs.cbegin(); z != theirs.cend(); ++z)
                    joinInto(mine, z.key(), z.value(), joinCounts);
            });
    }
}

void joinDevice(SyncDevice &into, const SyncDevice &from)
{
    if (wins(from.nameStamp, from.name, into.nameStamp, into.name)) {
        into.nameStamp = from.nameStamp;
        into.name = from.name;
    }
    // The last change is joined apart from the name, so an older name can still carry a newer last
    // change.
    into.lastChange = std::max(into.lastChange, from.lastChange);
}

} // namespace

void SyncState::merge(const SyncState &other)
{
    // Every join only keeps the larger stamp, the larger total or the union, so merging the same
    // state again leaves it as it is.
    for (auto it = other._days.cbegin(); it != other._days.cend(); ++it)
        joinInto(_days, it.key(), it.value(), joinDay);
    for (auto it = other._sections.cbegin(); it != other._sections.cend(); ++it)
        joinText(_sections[it.key()], it.value());
    joinList(_order, other._order);
    for (auto it = other._favorites.cbegin(); it != other._favorites.cend(); ++it)
        joinText(_favorites[it.key()], it.value());
    joinList(_favoriteOrder, other._favoriteOrder);
    for (auto it = other._devices.cbegin(); it != other._devices.cend(); ++it)
        joinDevice(_devices[it.key()], it.value());
}

// ---- changes ---------------------------------------------------------------

void SyncState::_touch(const Hlc &stamp)
{
    // Creates the device's entry on its first change.
    auto &device = _devices[stamp.device];
    device.lastChange = std::max(device.lastChange, stamp.wall);
}

void SyncState::count(const QString &day, const QString &zikr, const Hlc &stamp)
{
    // The count goes under the stamp's own device, and missing day, device and zikr entries are
    // made on the way.
    DeviceCounts &mine = _days[day].counts[stamp.device][zikr];
    if (mine.closed >= 0) {
        // Once the day is closed a count adds to the total, and its stamp is not kept.
        ++mine.closed;
    } else {
        const auto at = std::lower_bound(mine.stamps.begin(), mine.stamps.end(), stamp);
        // A stamp already present is not added again, so a count replayed with the same stamp
        // counts once. Insertion at the lower bound keeps the list sorted, as counts() and unite()
        // need.
        if (at == mine.stamps.end() || *at != stamp)
            mine.stamps.insert(at, stamp);
    }
    _touch(stamp);
}

void SyncState::resetZikr(const QString &day, const QString &zikr, const Hlc &stamp)
{
    // A reset older than the one stored changes nothing.
    joinStamp(_days[day].resets[zikr], stamp);
    _touch(stamp);
}

void SyncState::resetDay(const QString &day, const Hlc &stamp)
{
    joinStamp(_days[day].resetAll, stamp);
    _touch(stamp);
}

void SyncState::setSection(
    const QString &type, const std::optional<QString> &text, const Hlc &stamp)
{
    // An empty optional is stored as a stamped removal, which beats older texts and is left out by
    // sections().
    joinText(_sections[type], { stamp, text });
    _touch(stamp);
}

void SyncState::setOrder(const QStringList &types, const Hlc &stamp)
{
    joinList(_order, { stamp, types });
    _touch(stamp);
}

void SyncState::setFavorite(const QString &id, bool favorite, const Hlc &stamp)
{
    // Marked is a present value and unmarked an absent one; favorites() only checks for presence.
    joinText(_favorites[id],
        { stamp, favorite ? std::optional<QString>(QString()) : std::optional<QString>() });
    _touch(stamp);
}

void SyncState::setFavoriteOrder(const QStringList &ids, const Hlc &stamp)
{
    joinList(_favoriteOrder, { stamp, ids });
    _touch(stamp);
}

void SyncState::setDeviceName(const QString &device, const QString &name, const Hlc &stamp)
{
    SyncDevice named;
    named.nameStamp = stamp;
    named.name = name;
    joinDevice(_devices[device], named);
    _touch(stamp);
}

// Only `device`'s own counts are closed, and only on a day it has counted on.
void SyncState::closeDay(const QString &day, const QString &device)
{
    const auto d = _days.find(day);
    if (d == _days.end())
        return;
    const auto dev = d->counts.find(device);
    if (dev == d->counts.end())
        return;
    for (auto z = dev->begin(); z != dev->end(); ++z) {
        if (z->closed >= 0)
            continue;
        const Hlc reset = resetOf(day, z.key());
        // Only stamps after the current reset are counted: stamps with counters 1, 2 and 3 and a
        // reset at 2 close to a total of 1. Later resets of that day no longer lower the total.
        z->closed = int(std::count_if(
            z->stamps.cbegin(), z->stamps.cend(), [&](const Hlc &s) { return s > reset; }));
        z->stamps.clear();
    }
}

void SyncState::closeDaysBefore(const QString &day, const QString &device)
{
    // The days are found first and closed after: closing changes the map,
    // which must not happen under iterators over it (and a copy sharing it,
    // a look at the folder on another thread, must keep what it has).
    QStringList open;
    // Day keys compare as text, so the days before `day` are those that sort earlier; only days
    // where the device has an open count are closed.
    for (auto d = _days.cbegin(); d != _days.cend() && d.key() < day; ++d) {
        const auto mine = d->counts.constFind(device);
        if (mine != d->counts.cend()
            && std::any_of(
                mine->cbegin(), mine->cend(), [](const DeviceCounts &c) { return c.closed < 0; }))
            open.append(d.key());
    }
    for (const QString &key : std::as_const(open))
        closeDay(key, device);
}

// ---- queries ---------------------------------------------------------------

Hlc SyncState::resetOf(const QString &day, const QString &zikr) const
{
    const auto d = _days.constFind(day);
    // A missing day, and a zikr with no reset of its own, both give a default stamp.
    if (d == _days.cend())
        return {};
    return std::max(d->resetAll, d->resets.value(zikr));
}

QMap<QString, int> SyncState::counts(const QString &day) const
{
    QMap<QString, int> out;
    const auto d = _days.constFind(day);
    if (d == _days.cend())
        return out;
    for (const auto &perZikr : d->counts) {
        for (auto z = perZikr.cbegin(); z != perZikr.cend(); ++z) {
            int n = z->closed;
            if (n < 0) {
                const Hlc reset = std::max(d->resetAll, d->resets.value(z.key()));
                // Stamps are sorted: those after the reset are the tail.
                const auto first = std::upper_bound(z->stamps.cbegin(), z->stamps.cend(), reset);
                n = int(z->stamps.cend() - first);
            }
            if (n > 0) {
                int &sum = out[z.key()];
                // The sum saturates: at INT_MAX - 2, adding 5 gives INT_MAX rather than wrapping.
                sum = n > INT_MAX - sum ? INT_MAX : sum + n;
            }
        }
    }
    return out;
}

int SyncState::count(const QString &day, const QString &zikr) const
{
    // Builds the whole day's map for one value.
    return counts(day).value(zikr, 0);
}

QMap<QString, QString> SyncState::sections() const
{
    QMap<QString, QString> out;
    for (auto it = _sections.cbegin(); it != _sections.cend(); ++it) {
        if (it->value)
            out.insert(it.key(), *it->value);
    }
    return out;
}

QStringList SyncState::favorites() const
{
    // The order list first, for the ids that are favourites now; favourites
    // it does not name (marked since, maybe elsewhere) follow as marked.
    QStringList out;
    for (const QString &id : _favoriteOrder.value) {
        const auto it = _favorites.constFind(id);
        // Ids named twice in the order list are taken once, and ids no longer marked are dropped.
        if (it != _favorites.cend() && it->value && !out.contains(id))
            out.append(id);
    }
    QList<std::pair<Hlc, QString>> rest;
    for (auto it = _favorites.cbegin(); it != _favorites.cend(); ++it) {
        if (it->value && !out.contains(it.key()))
            rest.append({ it->stamp, it.key() });
    }
    // Pairs sort by stamp first, so the rest follow in the order they were marked, ties going by
    // id.
    std::sort(rest.begin(), rest.end());
    for (const auto &[stamp, id] : rest)
        out.append(id);
    return out;
}

Hlc SyncState::latest() const
{
    Hlc best;
    auto see = [&](const Hlc &s) { joinStamp(best, s); };
    for (const SyncDay &d : _days) {
        see(d.resetAll);
        for (const Hlc &r : d.resets)
            see(r);
        for (const auto &perZikr : d.counts) {
            for (const DeviceCounts &c : perZikr) {
                // Lists are sorted, so their last stamp is their largest. Closed totals carry no
                // stamps and add nothing.
                if (!c.stamps.isEmpty())
                    see(c.stamps.constLast());
            }
        }
    }
    for (const LwwText &s : _sections)
        see(s.stamp);
    for (const LwwText &f : _favorites)
        see(f.stamp);
    see(_order.stamp);
    see(_favoriteOrder.stamp);
    // Devices' last changes are wall times, not stamps, and are not looked at.
    for (const SyncDevice &d : _devices)
        see(d.nameStamp);
    return best;
}

void SyncState::renameDevice(const QString &from, const QString &to, const SyncState &shared)
{
    // A stamp is moved to `to` only when `shared` does not hold that same stamp; what was already
    // shared under the old id stays under it.
    auto rename = [&](Hlc &stamp, const Hlc &theirs) {
        if (stamp.device == from && stamp != theirs)
            stamp.device = to;
    };
    for (auto d = _days.begin(); d != _days.end(); ++d) {
        // A day missing from `shared` yields a default day, whose stamps match nothing here.
        const SyncDay theirs = shared._days.value(d.key());
        rename(d->resetAll, theirs.resetAll);
        for (auto r = d->resets.begin(); r != d->resets.end(); ++r)
            rename(*r, theirs.resets.value(r.key()));
        const auto mine = d->counts.find(from);
        if (mine == d->counts.end())
            continue;
        QMap<QString, DeviceCounts> moved;
        for (auto z = mine->begin(); z != mine->end(); ++z) {
            const DeviceCounts known = theirs.counts.value(from).value(z.key());
            if (z->closed >= 0) {
                // A total cannot be split; past the shared one it is ours.
                if (z->closed > qMax(0, known.closed)) {
                    moved[z.key()].closed = z->closed - qMax(0, known.closed);
                    z->closed = qMax(0, known.closed);
                }
                continue;
            }
            QList<Hlc> keep;
            for (const Hlc &stamp : std::as_const(z->stamps)) {
                // binary_search relies on the shared stamps being sorted.
                if (std::binary_search(known.stamps.cbegin(), known.stamps.cend(), stamp)) {
                    keep.append(stamp);
                } else {
                    Hlc renamed = stamp;
                    renamed.device = to;
                    moved[z.key()].stamps.append(renamed);
                }
            }
            z->stamps = keep;
        }
        if (!moved.isEmpty()) {
            // The moved counts are joined into `to`'s entries, made here if missing, rather than
            // replacing what `to` already counted.
            auto &target = d->counts[to];
            for (auto z = moved.cbegin(); z != moved.cend(); ++z)
                joinCounts(target[z.key()], z.value());
        }
    }
    for (auto it = _sections.begin(); it != _sections.end(); ++it)
        rename(it->stamp, shared._sections.value(it.key()).stamp);
    for (auto it = _favorites.begin(); it != _favorites.end(); ++it)
        rename(it->stamp, shared._favorites.value(it.key()).stamp);
    rename(_order.stamp, shared._order.stamp);
    rename(_favoriteOrder.stamp, shared._favoriteOrder.stamp);
    // The old device's entry stays, and `to` gets its name, with the stamp re-signed as `to`'s.
    if (const auto old = _devices.constFind(from); old != _devices.cend()) {
        SyncDevice copy = *old;
        copy.nameStamp.device = to;
        joinDevice(_devices[to], copy);
    }
}

// True when this state holds something from `device` that `mine` lacks: counts are joined and
// compared, and the other fields are checked for a larger stamp signed by `device`.
bool SyncState::hasChangesOf(const QString &device, const SyncState &mine) const
{
    // Counts are the usual sign, and the cheap one: a count of `device`
    // that `mine` lacks (a closed total larger than mine too).
    for (auto d = _days.cbegin(); d != _days.cend(); ++d) {
        const auto theirs = d->counts.constFind(device);
        if (theirs == d->counts.cend())
            continue;
        const auto myDay = mine._days.constFind(d.key());
        for (auto z = theirs->cbegin(); z != theirs->cend(); ++z) {
            DeviceCounts known;
            if (myDay != mine._days.cend())
                known = myDay->counts.value(device).value(z.key());
            DeviceCounts joined = known;
            joinCounts(joined, z.value());
            // Joining changes nothing when theirs adds nothing: open stamps that are a subset of
            // mine, or a closed total no larger than mine.
            if (joined != known)
                return true;
        }
        auto newerReset
            = [&](const Hlc &r, const Hlc &myReset) { return r.device == device && r > myReset; };
        const Hlc myAll = myDay != mine._days.cend() ? myDay->resetAll : Hlc();
        if (newerReset(d->resetAll, myAll))
            return true;
        for (auto r = d->resets.cbegin(); r != d->resets.cend(); ++r) {
            const Hlc myReset = myDay != mine._days.cend() ? myDay->resets.value(r.key()) : Hlc();
            if (newerReset(r.value(), myReset))
                return true;
        }
    }
    auto newerElement
        = [&](const QMap<QString, LwwText> &theirs, const QMap<QString, LwwText> &ours) {
              for (auto it = theirs.cbegin(); it != theirs.cend(); ++it) {
                  if (it->stamp.device == device && it->stamp > ours.value(it.key()).stamp)
                      return true;
              }
              return false;
          };
    if (newerElement(_sections, mine._sections) || newerElement(_favorites, mine._favorites))
        return true;
    if (_order.stamp.device == device && _order.stamp > mine._order.stamp)
        return true;
    return _favoriteOrder.stamp.device == device
        && _favoriteOrder.stamp > mine._favoriteOrder.stamp;
}

bool SyncState::isEmpty() const
{
    // The two order lists are plain values, not containers, so a null stamp is what shows they
    // were never set.
    return _days.isEmpty() && _sections.isEmpty() && _order.stamp.isNull() && _favorites.isEmpty()
        && _favoriteOrder.stamp.isNull() && _devices.isEmpty();
}
