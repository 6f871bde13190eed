#include "services/progress_store.h"

#include "models/json.h"
#include "storage/preference_store.h"

#include <QDebug>

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

namespace {

const QString kDay = QString::fromLatin1(ProgressStore::kDayKey);
const QString kCounts = QString::fromLatin1(ProgressStore::kCountsKey);

// A stored count as a whole number of recitations: fractions are cut off,
// and what no tap can produce (below zero, beyond int) is pulled back into
// range rather than trusted.
int toCount(const Json &value)
{
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u > std::uint64_t(INT_MAX) ? INT_MAX : int(u);
    }
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        return i < 0 ? 0 : i > INT_MAX ? INT_MAX : int(i);
    }
    const double d = value.get<double>();
    if (!(d > 0)) // also NaN
        return 0;
    return d >= double(INT_MAX) ? INT_MAX : int(d);
}

// The stored counts, or nothing with the reason in error. One bad value
// spoils the whole table: we cannot tell what else is wrong with it.
std::optional<QMap<QString, int>> readCounts(const QString &text, QString *error)
{
    const auto parsed = json::parse(text, error);
    if (!parsed)
        return std::nullopt;
    if (!parsed->is_object()) {
        *error = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    QMap<QString, int> counts;
    for (auto it = parsed->begin(); it != parsed->end(); ++it) {
        const QString id = QString::fromStdString(it.key());
        if (!it.value().is_number()) {
            *error = QStringLiteral("the count of \"%1\" is not a number: %2")
                         .arg(id, json::dumpString(it.value()).left(40));
            return std::nullopt;
        }
        counts.insert(id, toCount(it.value()));
    }
    return counts;
}

QList<Zikr> fromVariants(const QVariantList &list)
{
    // Positions matter (firstIncomplete), so an element that is no zikr
    // stays as an empty one rather than being dropped.
    QList<Zikr> azkar;
    azkar.reserve(list.size());
    for (const QVariant &v : list)
        azkar.append(v.value<Zikr>());
    return azkar;
}

} // namespace

ProgressStore::ProgressStore(PreferenceStore *prefs, QObject *parent)
    : ProgressStore(
        prefs, [] { return QDateTime::currentDateTime(); }, std::make_unique<QtOneShotTimer>(),
        parent)
{ }

ProgressStore::ProgressStore(
    PreferenceStore *prefs, Clock clock, std::unique_ptr<OneShotTimer> timer, QObject *parent)
    : QObject(parent)
    , _prefs(prefs)
    , _clock(std::move(clock))
    , _saveTimer(std::move(timer))
{
    _load();
}

ProgressStore::~ProgressStore() = default;

QString ProgressStore::dayKey(const QDate &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString ProgressStore::_today() const
{
    // The key of the last date asked for is kept: the clock is read on
    // every query, the date changes once a day.
    const QDate date = _clock().date();
    if (date != _todayDate) {
        _todayDate = date;
        _todayKey = dayKey(date);
    }
    return _todayKey;
}

void ProgressStore::_load()
{
    _day = _prefs->getString(kDay).value_or(QString());

    if (_prefs->contains(kCounts)) {
        QString error;
        std::optional<QMap<QString, int>> counts;
        if (const auto text = _prefs->getString(kCounts))
            counts = readCounts(*text, &error);
        else
            error = QStringLiteral("the stored value is not a text");
        if (counts)
            _counts = std::move(*counts);
        else
            qDebug().noquote() << QStringLiteral("تعذّر قراءة التقدّم المحفوظ: ") + error;
    }

    // A new day starts empty. Nothing is written here: the first change
    // (or flush) writes the new day.
    const QString today = _today();
    if (_day != today) {
        if (!_day.isEmpty() && !_counts.isEmpty()) {
            _endedDay = _day;
            _endedCounts = _counts;
        }
        _day = today;
        _counts.clear();
    }
    _shownDay = _day;
}

// ---- queries ---------------------------------------------------------------

int ProgressStore::done(const Zikr &zikr)
{
    _rollover();
    return _doneToday(zikr);
}

int ProgressStore::_doneToday(const Zikr &zikr) const
{
    return qBound(0, _counts.value(zikr.id(), 0), zikr.target());
}

int ProgressStore::remaining(const Zikr &zikr)
{
    return zikr.target() - done(zikr);
}

bool ProgressStore::isComplete(const Zikr &zikr)
{
    return remaining(zikr) == 0;
}

// The list queries look at the day once: reading the clock costs more than
// the lookup of a count (the time zone is checked on each reading).
int ProgressStore::completedCount(const QList<Zikr> &azkar)
{
    _rollover();
    int n = 0;
    for (const Zikr &z : azkar)
        n += _doneToday(z) == z.target() ? 1 : 0;
    return n;
}

bool ProgressStore::hasStarted(const QList<Zikr> &azkar)
{
    _rollover();
    return std::any_of(
        azkar.cbegin(), azkar.cend(), [this](const Zikr &z) { return _doneToday(z) > 0; });
}

int ProgressStore::firstIncomplete(const QList<Zikr> &azkar)
{
    _rollover();
    for (qsizetype i = 0; i < azkar.size(); ++i) {
        if (_doneToday(azkar.at(i)) != azkar.at(i).target())
            return int(i);
    }
    return -1;
}

int ProgressStore::completedCount(const QVariantList &azkar)
{
    return completedCount(fromVariants(azkar));
}

bool ProgressStore::hasStarted(const QVariantList &azkar)
{
    return hasStarted(fromVariants(azkar));
}

int ProgressStore::firstIncomplete(const QVariantList &azkar)
{
    return firstIncomplete(fromVariants(azkar));
}

// ---- changes ---------------------------------------------------------------

bool ProgressStore::increment(const Zikr &zikr)
{
    // The day first: a tap just after midnight counts for the new day, also
    // when nothing has told the store of it yet.
    _rollover();
    if (isComplete(zikr))
        return false;
    const int now = done(zikr) + 1;
    _counts.insert(zikr.id(), now);
    _scheduleSave();
    _notify();
    emit counted(_day, zikr.id());
    return now >= zikr.target();
}

// A reset is told even when nothing is counted here: it also covers counts
// another device made before it that have not reached this one yet.
void ProgressStore::resetZikr(const Zikr &zikr)
{
    // A new day first, so that yesterday's counts are never saved again.
    _rollover();
    if (_counts.remove(zikr.id()) > 0) {
        _scheduleSave();
        _notify();
    }
    emit zikrReset(_day, zikr.id());
}

void ProgressStore::resetAll(const QList<Zikr> &azkar)
{
    _rollover();
    bool removed = false;
    for (const Zikr &z : azkar)
        removed = _counts.remove(z.id()) > 0 || removed;
    if (removed) {
        _scheduleSave();
        _notify();
    }
    for (const Zikr &z : azkar) {
        if (!z.id().isEmpty())
            emit zikrReset(_day, z.id());
    }
}

void ProgressStore::resetAll(const QVariantList &azkar)
{
    resetAll(fromVariants(azkar));
}

void ProgressStore::resetToday()
{
    _rollover();
    if (!_counts.isEmpty()) {
        _counts.clear();
        _scheduleSave();
        _notify();
    }
    emit dayReset(_day);
}

void ProgressStore::applyMerged(const QString &day, const QMap<QString, int> &counts)
{
    _rollover();
    if (day != _day || counts == _counts)
        return;
    _counts = counts;
    _scheduleSave();
    _notify();
}

void ProgressStore::checkNewDay()
{
    // A query may already have started the day without telling anyone (a
    // view read a count just after midnight): the day the listeners last
    // heard of decides, not whether this call did the rollover.
    _rollover();
    if (_day != _shownDay)
        _notify();
}

void ProgressStore::flush()
{
    _saveTimer->cancel();
    // The day and its counts go to the disk as one: a file with the new day
    // and the old day's counts would count yesterday's taps as today's.
    const PreferenceStore::Batch together(_prefs);
    // A key that already holds the value is left alone: an unchanged day is
    // not rewritten, so a burst of taps reaches the disk as one write.
    if (_prefs->getString(kDay) != _day)
        _prefs->setString(kDay, _day);
    const QString counts = _countsText();
    if (_prefs->getString(kCounts) != counts)
        _prefs->setString(kCounts, counts);
}

// ---- private ---------------------------------------------------------------

bool ProgressStore::_rollover()
{
    const QString today = _today();
    if (today == _day)
        return false;
    if (_dayEnded && !_counts.isEmpty())
        _dayEnded(_day, _counts);
    _day = today;
    _counts.clear();
    _scheduleSave();
    return true;
}

void ProgressStore::setDayEnded(DayEnded hook)
{
    _dayEnded = std::move(hook);
    if (_dayEnded && !_endedDay.isEmpty())
        _dayEnded(std::exchange(_endedDay, QString()), std::exchange(_endedCounts, {}));
}

void ProgressStore::_scheduleSave()
{
    _saveTimer->cancel();
    _saveTimer->start(kSaveDelay, [this] { flush(); });
}

void ProgressStore::_notify()
{
    _shownDay = _day;
    emit changed();
}

QString ProgressStore::_countsText() const
{
    Json object = Json::object();
    for (auto it = _counts.cbegin(); it != _counts.cend(); ++it)
        object[it.key().toStdString()] = it.value();
    return json::dumpString(object);
}
