/*
 * Builds the history page's data from the history store: a 42-cell calendar starting on a
 * Saturday, two streak rows, and a 30-day chart ending today. The only date state is _today and
 * _focused; the focused day chooses the month shown and can never pass today. Every changed()
 * first clears the cached cells through a connection made before any other, so a cells() read
 * after a change always rebuilds them. Store and settings changes are passed on as this object's
 * changed(), since settings carry the Hijri offset.
 */
#include "screens/history/history_page_state.h"

#include "core/dates.h"
#include "core/day_period.h"
#include "core/labels.h"
#include "services/app_scope.h"
#include "services/app_settings.h"
#include "services/history_store.h"

namespace {

// Six weeks of seven days.
constexpr int kCells = 42;
constexpr int kChartDays = 30;

// Both helpers hand back references to the DayPeriod type names.
const QString &morningType()
{
    return DayPeriod::kMorningType;
}

const QString &eveningType()
{
    return DayPeriod::kEveningType;
}

} // namespace

// Today comes from the day clock when there is one, else from the system date.
HistoryPageState::HistoryPageState(QObject *parent)
    : HistoryPageState(AppScope::instance()->history(), AppScope::instance()->settings(),
        AppScope::instance()->dayClock() ? AppScope::instance()->dayClock()->now().date()
                                         : QDate::currentDate(),
        parent)
{
    if (DayClock *clock = AppScope::instance()->dayClock()) {
        // At a new day, today and the focus both move to it.
        connect(clock, &DayClock::dayChanged, this, [this, clock] { setToday(clock->today()); });
    }
}

HistoryPageState::HistoryPageState(
    HistoryStore *history, AppSettings *settings, const QDate &today, QObject *parent)
    : QObject(parent)
    , _history(history)
    , _settings(settings)
    , _today(today)
    , _focused(today)
{
    // First of all listeners, so that none reads the cells of before.
    connect(this, &HistoryPageState::changed, this, [this] { _cellsValid = false; });
    // Store changes become this object's changed(), which also clears the cell cache.
    if (_history)
        connect(_history, &HistoryStore::changed, this, &HistoryPageState::changed);
    // Settings changes go the same way, since the Hijri offset may have changed.
    if (_settings)
        connect(_settings, &AppSettings::changed, this, &HistoryPageState::changed);
}

QString HistoryPageState::title() const
{
    return QStringLiteral("سجلّي");
}

void HistoryPageState::setToday(const QDate &today)
{
    // An invalid date or the same day changes nothing and emits nothing.
    if (!today.isValid() || today == _today)
        return;
    _today = today;
    // The focus returns to the new today.
    _focused = today;
    emit changed();
}

QString HistoryPageState::monthTitle() const
{
    // "ديسمبر 2026 م": the header's own Gregorian form without the day.
    const QString full = AppDates::gregorian(QDate(year(), month(), 1));
    // Drops the text up to and including the first space; with no space, indexOf gives -1 and the
    // whole text is kept.
    return full.mid(full.indexOf(QLatin1Char(' ')) + 1);
}

QStringList HistoryPageState::weekdays() const
{
    // 2026-12-12 was a Saturday.
    QStringList names;
    // Seven days in a row from a Saturday name the columns in the grid's order.
    for (int i = 0; i < 7; ++i)
        names << AppDates::weekday(QDate(2026, 12, 12).addDays(i));
    return names;
}

QDate HistoryPageState::_firstCell() const
{
    const QDate first(year(), month(), 1);
    // Qt counts Monday 1 … Sunday 7; Saturday (6) starts our week.
    const int back = (first.dayOfWeek() + 1) % 7;
    return first.addDays(-back);
}

QString HistoryPageState::kindOf(const QDate &date) const
{
    if (!_history)
        return {};
    // A day with no record gets no kind.
    const DayRecord record = _history->day(date);
    if (record.isEmpty())
        return {};
    const bool morning = _history->isComplete(date, morningType());
    const bool evening = _history->isComplete(date, eveningType());
    if (morning && evening)
        return QStringLiteral("both");
    if (morning)
        return QStringLiteral("morning");
    if (evening)
        return QStringLiteral("evening");
    // Something was recorded, but neither morning nor evening was complete.
    return QStringLiteral("partial");
}

QString HistoryPageState::nameOf(const QDate &date) const
{
    QString name = AppDates::weekday(date) + QLatin1Char(' ') + AppDates::gregorian(date)
        + QStringLiteral(": ");
    // Without a store the record is empty, and the name ends in "لا شيء".
    const DayRecord record = _history ? _history->day(date) : DayRecord();
    if (record.isEmpty())
        return name + QStringLiteral("لا شيء");
    QStringList parts;
    for (const SectionDay &s : record) {
        const QString title = _history->title(s.type);
        // The verb is the reader's, so it fits a title of either gender.
        parts << (s.complete() ? QStringLiteral("أتممت ") + title
                               : title + QStringLiteral(" %1 من %2").arg(s.done).arg(s.total));
    }
    return name + parts.join(QStringLiteral("، "));
}

QString HistoryPageState::hijriOf(const QString &isoDate) const
{
    const QDate date = QDate::fromString(isoDate, Qt::ISODate);
    // An offset of 0 is used without settings; when AppDates::hijri gives no value, the result is
    // empty.
    return AppDates::hijri(date, _settings ? _settings->hijriOffset() : 0).value_or(QString());
}

QVariantList HistoryPageState::cells() const
{
    // Reused until the next changed() clears the flag.
    if (_cellsValid)
        return _cells;
    QVariantList list;
    list.reserve(kCells);
    const QDate first = _firstCell();
    for (int i = 0; i < kCells; ++i) {
        const QDate date = first.addDays(i);
        list.append(QVariantMap {
            { QStringLiteral("date"), date.toString(Qt::ISODate) },
            { QStringLiteral("day"), date.day() },
            { QStringLiteral("inMonth"), date.month() == month() },
            { QStringLiteral("isToday"), date == _today },
            { QStringLiteral("future"), date > _today },
            { QStringLiteral("kind"), kindOf(date) },
            { QStringLiteral("name"), nameOf(date) },
        });
    }
    // Stored in mutable members, so a const read can fill the cache.
    _cells = list;
    _cellsValid = true;
    return list;
}

int HistoryPageState::focusedIndex() const
{
    // The focus lies in the shown month, and the first cell is at most six days before the 1st, so
    // this is at most 6 + 30 = 36, inside the 42 cells.
    return int(_firstCell().daysTo(_focused));
}

QVariantList HistoryPageState::streaks() const
{
    QVariantList list;
    // Morning first, then evening: one map per type.
    for (const QString &type : { morningType(), eveningType() }) {
        const HistoryStore::Streak s
            = _history ? _history->streak(type, _today) : HistoryStore::Streak {};
        const QString title = _history ? _history->title(type) : type;
        list.append(QVariantMap {
            { QStringLiteral("title"), title },
            { QStringLiteral("current"), s.current },
            { QStringLiteral("longest"), s.longest },
            { QStringLiteral("currentText"), Labels::currentStreak(s.current) },
            { QStringLiteral("longestText"), Labels::longestStreak(s.longest) },
        });
    }
    return list;
}

QString HistoryPageState::chartTitle() const
{
    return QStringLiteral("آخر ") + Labels::days(kChartDays);
}

QVariantList HistoryPageState::chart() const
{
    QVariantList list;
    list.reserve(kChartDays);
    // i runs from 29 down to 0, so the bars go oldest first and end at today.
    for (int i = kChartDays - 1; i >= 0; --i) {
        const QDate date = _today.addDays(-i);
        int done = 0;
        int total = 0;
        if (_history) {
            for (const SectionDay &s : _history->day(date)) {
                done += s.done;
                total += s.total;
            }
        }
        // Sums across sections: 3 of 4 and 5 of 6 give 8 / 10 = 0.8. A day with no sections is 0,
        // with no division by zero.
        const double value = total > 0 ? double(done) / total : 0.0;
        list.append(QVariantMap {
            { QStringLiteral("date"), date.toString(Qt::ISODate) },
            { QStringLiteral("value"), value },
            { QStringLiteral("kind"), kindOf(date) },
            { QStringLiteral("name"), nameOf(date) },
        });
    }
    return list;
}

bool HistoryPageState::canGoNext() const
{
    // With today on 2026-12-15, a focused November gives 1 December, which is not after today, so
    // true; a focused December gives 1 January, so false.
    return QDate(year(), month(), 1).addMonths(1) <= _today;
}

void HistoryPageState::nextMonth()
{
    if (!canGoNext())
        return;
    const QDate next = QDate(year(), month(), 1).addMonths(1);
    // Keeps the day of the month, cut to the new month's length: 31 January becomes 28 or 29
    // February. _setFocused then holds it at today.
    _setFocused(next.addDays(std::min(_focused.day(), next.daysInMonth()) - 1));
}

void HistoryPageState::previousMonth()
{
    const QDate previous = QDate(year(), month(), 1).addMonths(-1);
    // The same rule going back, with no lower limit.
    _setFocused(previous.addDays(std::min(_focused.day(), previous.daysInMonth()) - 1));
}

void HistoryPageState::moveFocus(int days)
{
    // Crossing a month edge turns the month, since year() and month() are read from the focus.
    _setFocused(_focused.addDays(days));
}

void HistoryPageState::focusCell(int index)
{
    // Other indices are ignored. A cell from a neighbouring month moves the focus there and so
    // turns the month.
    if (index >= 0 && index < kCells)
        _setFocused(_firstCell().addDays(index));
}

void HistoryPageState::_setFocused(const QDate &date)
{
    // Nothing lies ahead of today to look at.
    const QDate target = std::min(date, _today);
    // An unchanged focus emits nothing.
    if (!target.isValid() || target == _focused)
        return;
    _focused = target;
    emit changed();
}
