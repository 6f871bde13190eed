#include "services/history_store.h"

#include "services/azkar_library.h"
#include "services/progress_store.h"
#include "storage/preference_store.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace {

const QString kHistory = QString::fromLatin1(HistoryStore::kHistoryKey);
const QString kTitles = QString::fromLatin1(HistoryStore::kTitlesKey);

// Only what would break the "type=title" form is escaped; the Arabic of a
// type stays as it is (escaped, it would be three times as long).
QString encodeType(const QString &type)
{
    QString text = type;
    text.replace(QLatin1Char('%'), QLatin1String("%25"));
    text.replace(QLatin1Char('='), QLatin1String("%3D"));
    return text;
}

QString decodeType(const QString &text)
{
    QString type = text;
    type.replace(QLatin1String("%3D"), QLatin1String("="));
    type.replace(QLatin1String("%25"), QLatin1String("%"));
    return type;
}

std::optional<int> number(QStringView text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toInt();
}

QDate dateOf(const QString &key)
{
    if (key.size() != 10)
        return {};
    return QDate::fromString(key, Qt::ISODate);
}

} // namespace

HistoryStore::HistoryStore(
    PreferenceStore *prefs, AzkarLibrary *library, ProgressStore *progress, QObject *parent)
    : QObject(parent)
    , _prefs(prefs)
    , _library(library)
    , _progress(progress)
{
    _load();
    if (_progress) {
        _progress->setDayEnded(
            [this](const QString &day, const QMap<QString, int> &counts) { record(day, counts); });
        connect(_progress, &ProgressStore::changed, this, &HistoryStore::_followToday);
    }
}

HistoryStore::~HistoryStore()
{
    if (_progress)
        _progress->setDayEnded({});
}

QString HistoryStore::formatEntry(
    const QDate &day, const DayRecord &record, const QStringList &types)
{
    QString text = day.toString(Qt::ISODate);
    for (const SectionDay &s : record) {
        text += QLatin1Char(' ') + QString::number(types.indexOf(s.type)) + QLatin1Char('=');
        text += s.done == s.total
            ? QString::number(s.total)
            : QString::number(s.done) + QLatin1Char('/') + QString::number(s.total);
    }
    return text;
}

std::optional<std::pair<QDate, DayRecord>> HistoryStore::parseEntry(
    const QString &entry, const QStringList &types, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QStringList parts = entry.split(QLatin1Char(' '));
    const QDate day = dateOf(parts.value(0));
    if (!day.isValid())
        return fail(QStringLiteral("no day: \"%1\"").arg(entry.left(40)));
    DayRecord record;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        const auto position = eq > 0 ? number(QStringView(part).left(eq)) : std::nullopt;
        if (!position || *position >= types.size())
            return fail(QStringLiteral("no known section: \"%1\"").arg(part.left(40)));
        SectionDay s;
        s.type = types.at(*position);
        const QStringView value = QStringView(part).mid(eq + 1);
        const qsizetype slash = value.indexOf(QLatin1Char('/'));
        const auto done = number(slash < 0 ? value : value.left(slash));
        const auto total = slash < 0 ? done : number(value.mid(slash + 1));
        if (!done || !total || *done > *total)
            return fail(QStringLiteral("not a count: \"%1\"").arg(part.left(40)));
        s.done = *done;
        s.total = *total;
        for (const SectionDay &other : std::as_const(record)) {
            if (other.type == s.type)
                return fail(QStringLiteral("a section twice in \"%1\"").arg(entry.left(40)));
        }
        record.append(s);
    }
    if (record.isEmpty())
        return fail(QStringLiteral("a day with nothing in it: \"%1\"").arg(entry.left(40)));
    return std::pair { day, record };
}

QString HistoryStore::formatTitle(const QString &type, const QString &title)
{
    return encodeType(type) + QLatin1Char('=') + title;
}

std::optional<std::pair<QString, QString>> HistoryStore::parseTitle(const QString &text)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return std::nullopt;
    return std::pair { decodeType(text.left(eq)), text.mid(eq + 1) };
}

std::optional<HistoryStore::Parsed> HistoryStore::parseAll(
    const QStringList &entries, const QStringList &sections, QString *error)
{
    Parsed parsed;
    QStringList types;
    for (const QString &text : sections) {
        const auto title = parseTitle(text);
        if (!title || types.contains(title->first)) {
            *error = QStringLiteral("not a section of the history: \"%1\"").arg(text.left(40));
            return std::nullopt;
        }
        types.append(title->first);
        parsed.titles.insert(title->first, title->second);
    }
    for (const QString &entry : entries) {
        const auto day = parseEntry(entry, types, error);
        if (!day)
            return std::nullopt;
        if (parsed.days.contains(day->first)) {
            *error = QStringLiteral("%1 twice").arg(day->first.toString(Qt::ISODate));
            return std::nullopt;
        }
        parsed.days.insert(day->first, day->second);
    }
    return parsed;
}

QString HistoryStore::title(const QString &type) const
{
    if (const auto it = _titles.constFind(type); it != _titles.cend())
        return *it;
    if (_library) {
        if (const auto section = _library->sectionByType(type))
            return section->title();
    }
    return type;
}

bool HistoryStore::isComplete(const QDate &date, const QString &type) const
{
    const auto it = _days.constFind(date);
    if (it == _days.cend())
        return false;
    for (const SectionDay &s : *it) {
        if (s.type == type)
            return s.complete();
    }
    return false;
}

HistoryStore::Streak HistoryStore::streak(const QString &type, const QDate &today) const
{
    Streak result;
    int run = 0;
    QDate previous;
    for (auto it = _days.cbegin(); it != _days.cend(); ++it) {
        if (it.key() > today)
            break; // a clock set back: days "after" today are no run of today's
        bool complete = false;
        for (const SectionDay &s : it.value())
            complete = complete || (s.type == type && s.complete());
        if (!complete) {
            // Today is not over: not complete yet breaks nothing.
            if (it.key() != today)
                run = 0;
            continue;
        }
        run = previous.isValid() && previous.addDays(1) == it.key() && run > 0 ? run + 1 : 1;
        previous = it.key();
        result.longest = std::max(result.longest, run);
    }
    // The run still counts while it reaches today or yesterday.
    if (run > 0 && (previous == today || previous == today.addDays(-1)))
        result.current = run;
    return result;
}

void HistoryStore::record(const QString &dayKey, const QMap<QString, int> &counts)
{
    if (!_recordDay(dayKey, counts))
        return;
    _save();
    emit changed();
}

void HistoryStore::recordDays(const QMap<QString, QMap<QString, int>> &countsByDay)
{
    bool any = false;
    for (auto it = countsByDay.cbegin(); it != countsByDay.cend(); ++it)
        any = _recordDay(it.key(), it.value(), Recording::Combine) || any;
    if (!any)
        return;
    _save();
    emit changed();
}

bool HistoryStore::_recordDay(
    const QString &dayKey, const QMap<QString, int> &counts, Recording how)
{
    const QDate day = dateOf(dayKey);
    if (!day.isValid() || (how == Recording::Combine && counts.isEmpty()))
        return false;
    const DayRecord before = _days.value(day);
    DayRecord now;
    QMap<QString, QString> titles = _titles;
    if (!counts.isEmpty()) {
        QSet<QString> known;
        if (_library) {
            for (const AzkarSection &section : _library->sections()) {
                known.insert(section.type());
                int done = 0;
                bool started = false;
                for (const Zikr &z : section.azkar()) {
                    const int n = counts.value(z.id(), 0);
                    started = started || n > 0;
                    done += n >= z.target() ? 1 : 0;
                }
                if (!started)
                    continue;
                now.append({ section.type(), done, int(section.azkar().size()) });
                titles.insert(section.type(), section.title());
            }
        }
        for (const SectionDay &s : before) {
            const auto same = std::find_if(
                now.begin(), now.end(), [&](const SectionDay &n) { return n.type == s.type; });
            if (same == now.end()) {
                // A section deleted since keeps what was recorded of it that
                // day; so does, in a merge, one the other devices never
                // counted (what they hold of a day may be only part of it).
                if (how == Recording::Combine || !known.contains(s.type))
                    now.append(s);
            } else if (how == Recording::Combine && s.done > same->done) {
                // This device got further that day than the merged counts
                // show (it counted before sync was on): the furthest stays.
                *same = s;
            }
        }
    }
    if (now == before && titles == _titles)
        return false;
    if (now.isEmpty())
        _days.remove(day);
    else
        _days.insert(day, now);
    _titles = titles;
    return true;
}

void HistoryStore::replaceAll(
    const QMap<QDate, DayRecord> &days, const QMap<QString, QString> &titles)
{
    _types.clear();
    _days = days;
    _titles = titles;
    _save();
    emit changed();
}

void HistoryStore::merge(const QMap<QDate, DayRecord> &days, const QMap<QString, QString> &titles)
{
    bool any = false;
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        DayRecord &here = _days[it.key()];
        for (const SectionDay &s : it.value()) {
            const bool present = std::any_of(
                here.cbegin(), here.cend(), [&](const SectionDay &h) { return h.type == s.type; });
            if (!present) {
                here.append(s);
                any = true;
            }
        }
        if (here.isEmpty())
            _days.remove(it.key());
    }
    for (auto it = titles.cbegin(); it != titles.cend(); ++it) {
        if (!_titles.contains(it.key())) {
            _titles.insert(it.key(), it.value());
            any = true;
        }
    }
    if (!any)
        return;
    _save();
    emit changed();
}

QStringList HistoryStore::sectionEntries() const
{
    QStringList list;
    list.reserve(_types.size());
    for (const QString &type : _types)
        list.append(formatTitle(type, _titles.value(type)));
    return list;
}

QStringList HistoryStore::entries() const
{
    QStringList list;
    list.reserve(_days.size());
    for (auto it = _days.cbegin(); it != _days.cend(); ++it)
        list.append(formatEntry(it.key(), it.value(), _types));
    return list;
}

void HistoryStore::_load()
{
    auto readError = [](const QString &what) {
        qDebug().noquote() << QStringLiteral("تعذّر قراءة السجلّ المحفوظ: ") + what;
    };
    if (_prefs->contains(kTitles) && !_prefs->getStringList(kTitles))
        readError(QStringLiteral("\"historySections\" is not a list of texts"));
    for (const QString &text : _prefs->getStringList(kTitles).value_or(QStringList())) {
        const auto parsed = parseTitle(text);
        // A position must stay a position: a bad row keeps its place.
        if (!parsed || _types.contains(parsed->first)) {
            readError(QStringLiteral("not type=title: \"%1\"").arg(text.left(40)));
            _types.append(QString());
            continue;
        }
        _types.append(parsed->first);
        _titles.insert(parsed->first, parsed->second);
    }
    if (_prefs->contains(kHistory) && !_prefs->getStringList(kHistory))
        readError(QStringLiteral("\"history\" is not a list of texts"));
    for (const QString &entry : _prefs->getStringList(kHistory).value_or(QStringList())) {
        QString error;
        auto parsed = parseEntry(entry, _types, &error);
        if (parsed) {
            for (const SectionDay &s : parsed->second) {
                if (s.type.isEmpty())
                    error = QStringLiteral("a section that does not read");
            }
        }
        if (!parsed || !error.isEmpty()) {
            readError(error);
            continue;
        }
        if (_days.contains(parsed->first)) {
            readError(QStringLiteral("%1 twice").arg(parsed->first.toString(Qt::ISODate)));
            continue;
        }
        _days.insert(parsed->first, parsed->second);
    }
}

void HistoryStore::_save()
{
    // Every type in the days has a position; unread rows give theirs up.
    _types.removeAll(QString());
    for (auto it = _days.cbegin(); it != _days.cend(); ++it) {
        for (const SectionDay &s : it.value()) {
            if (!_types.contains(s.type))
                _types.append(s.type);
        }
    }
    for (auto it = _titles.cbegin(); it != _titles.cend(); ++it) {
        if (!_types.contains(it.key()))
            _types.append(it.key());
    }
    // The entries name sections by position in the table: both reach the
    // disk together, or a restore's new table could meet the old entries.
    const PreferenceStore::Batch together(_prefs);
    _prefs->setStringList(kTitles, sectionEntries());
    _prefs->setStringList(kHistory, entries());
}

void HistoryStore::_followToday()
{
    // Today's entry follows the counts; a reset of the day empties it.
    record(_progress->day(), _progress->counts());
}
