/*
 * Turns the device sync file to and from Contents: a JSON object with a format tag, a version, the
 * writing device's id and a state of days, devices, sections, favorites and two orders, most
 * values carrying an Hlc stamp. read() limits the size, parses with the json helper and rejects a
 * newer version before anything else. It then walks the tree through small checkers that call
 * fail(); the Bad they throw is caught once, in read(), and becomes a NotParsed error with its
 * reason. write() builds no tree: it streams text through TextOut, putting object fields in name
 * order. Helpers at the end check device ids and recognise conflict copies by file name.
 */
#include "storage/sync_file.h"

#include "models/json.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

namespace syncfile {

namespace {

// The value every file's "format" field must equal; write() puts it out and readContents() refuses
// anything else.
const char *const kFormat = "tazora-sync";
// Counted in UTF-16 units (QString::size). Applies to zikr ids, section and favorite names and the
// names in an order list.
constexpr qsizetype kMaxKey = 256;
// Upper bound for a closed count. It stays below the int maximum of 2147483647, so the int cast in
// readCounts loses nothing.
constexpr qint64 kMaxTotal = 1'000'000'000;
// 2^53: beyond it a wall time would not survive a trip through a double.
constexpr qint64 kMaxWall = qint64(1) << 53;

// The only exception the readers throw on purpose; read() copies why into the result's detail.
struct Bad
{
    QString why;
};

// Every validation failure ends here. Being noreturn lets callers go on as if the check had
// passed.
[[noreturn]] void fail(const QString &why)
{
    throw Bad { why };
}

// A missing field is an error, never a default. The reference points into object and lives as long
// as it does.
const Json &field(const Json &object, const char *name)
{
    const auto it = object.find(name);
    if (it == object.end())
        fail(QStringLiteral("no \"%1\"").arg(QLatin1String(name)));
    return *it;
}

// Like expectArray, this only throws. The what text names the part of the file in the message,
// e.g. "days is not an object".
void expectObject(const Json &v, const QString &what)
{
    if (!v.is_object())
        fail(what + QStringLiteral(" is not an object"));
}

void expectArray(const Json &v, const QString &what)
{
    if (!v.is_array())
        fail(what + QStringLiteral(" is not a list"));
}

// Only the named keys, so that a file of another make is not half read.
void onlyKeys(const Json &object, std::initializer_list<const char *> names, const QString &what)
{
    // Each field of the object is checked against the allowed names. The message keeps at most 40
    // characters of an unknown name, so a huge key cannot bloat it.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::none_of(names.begin(), names.end(), [&](const char *n) { return it.key() == n; }))
            fail(what
                + QStringLiteral(" has an unknown field \"%1\"")
                      .arg(QString::fromStdString(it.key()).left(40)));
    }
}

// Anything that is not a JSON integer is refused, so 3.0 fails here. The library keeps
// non-negative integers as unsigned; these are compared as uint64, so a value above the int64
// range is refused rather than wrapped by the cast.
qint64 integer(const Json &v, qint64 low, qint64 high, const QString &what)
{
    if (!v.is_number_integer())
        fail(what + QStringLiteral(" is not a whole number"));
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(high))
            fail(what + QStringLiteral(" is out of range"));
        return qint64(u);
    }
    const auto i = v.get<std::int64_t>();
    if (i < low || i > high)
        fail(what + QStringLiteral(" is out of range"));
    return i;
}

// Rejects empty names and names longer than kMaxKey units.
QString key(const std::string &k, const QString &what)
{
    const QString s = QString::fromStdString(k);
    if (s.isEmpty() || s.size() > kMaxKey)
        fail(what + QStringLiteral(" has an empty or overlong name"));
    return s;
}

// Accepts only what isDeviceId accepts: exactly 16 lowercase hex digits.
QString deviceKey(const std::string &k)
{
    const QString s = QString::fromStdString(k);
    if (!isDeviceId(s))
        fail(QStringLiteral("\"%1\" is not a device id").arg(s.left(40)));
    return s;
}

bool isDayKey(const QString &day)
{
    // The pattern fixes the shape; QDate then rejects impossible dates that fit it, such as month
    // 13 or a 30th of February.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return shape.match(day).hasMatch() && QDate::fromString(day, Qt::ISODate).isValid();
}

// A stamp is [wall, counter, device]. Length and the device's type are checked before any element
// is read, so the indexing below stays in bounds.
Hlc readStamp(const Json &v, const QString &what)
{
    expectArray(v, what);
    if (v.size() != 3 || !v[2].is_string())
        fail(what + QStringLiteral(" is not a stamp"));
    Hlc s;
    s.wall = integer(v[0], 0, kMaxWall, what);
    s.counter = quint32(integer(v[1], 0, std::numeric_limits<quint32>::max(), what));
    s.device = deviceKey(v[2].get<std::string>());
    return s;
}

// A pair is [stamp, value]. With boolean set, true becomes a present empty text and false leaves
// value absent, so presence is the flag; writeElements writes has_value() back as true or false.
// Otherwise a text is the value, and null leaves it absent.
LwwText readText(const Json &v, const QString &what, bool boolean)
{
    expectArray(v, what);
    if (v.size() != 2)
        fail(what + QStringLiteral(" is not a pair"));
    LwwText out;
    out.stamp = readStamp(v[0], what);
    if (boolean) {
        if (!v[1].is_boolean())
            fail(what + QStringLiteral(" is not true or false"));
        if (v[1].get<bool>())
            out.value = QString();
    } else if (v[1].is_string()) {
        out.value = QString::fromStdString(v[1].get<std::string>());
    } else if (!v[1].is_null()) {
        fail(what + QStringLiteral(" is neither a text nor null"));
    }
    return out;
}

// Item order and duplicates are kept as the file has them; each item must pass key().
LwwList readList(const Json &v, const QString &what)
{
    expectArray(v, what);
    if (v.size() != 2)
        fail(what + QStringLiteral(" is not a pair"));
    LwwList out;
    out.stamp = readStamp(v[0], what);
    expectArray(v[1], what);
    for (const Json &item : v[1]) {
        if (!item.is_string())
            fail(what + QStringLiteral(" holds a name that is not a text"));
        out.value.append(key(item.get<std::string>(), what));
    }
    return out;
}

// Counts come in two shapes. A bare integer is a closed total. A flat list alternates wall and
// counter: [100,0,100,1] gives the stamps (100,0) and (100,1), each tagged with device. The stamps
// are sorted and deduplicated, so a stamp listed twice counts once.
DeviceCounts readCounts(const Json &v, const QString &device, const QString &what)
{
    DeviceCounts out;
    if (v.is_number()) {
        out.closed = int(integer(v, 0, kMaxTotal, what));
        return out;
    }
    expectArray(v, what);
    if (v.size() % 2 != 0)
        fail(what + QStringLiteral(" has an odd number of stamp parts"));
    out.stamps.reserve(qsizetype(v.size() / 2));
    for (std::size_t i = 0; i < v.size(); i += 2) {
        Hlc s;
        s.wall = integer(v[i], 0, kMaxWall, what);
        s.counter = quint32(integer(v[i + 1], 0, std::numeric_limits<quint32>::max(), what));
        s.device = device;
        out.stamps.append(s);
    }
    std::sort(out.stamps.begin(), out.stamps.end());
    out.stamps.erase(std::unique(out.stamps.begin(), out.stamps.end()), out.stamps.end());
    return out;
}

// One copy of each name a file repeats: the same zikr ids and device ids
// come back on every day of it, and years of days would otherwise hold a
// text of their own for each.
class Names
{
public:
    // If an equal text was seen before, the pooled copy is returned, so the day maps share one
    // buffer through QString's implicit sharing; otherwise this text joins the pool.
    QString operator()(const QString &name)
    {
        const auto found = _pool.constFind(name);
        if (found != _pool.cend())
            return *found;
        _pool.insert(name);
        return name;
    }

private:
    QSet<QString> _pool;
};

// The stamp's device text goes through the same pool as the map keys.
Hlc readSharedStamp(const Json &v, const QString &what, Names &names)
{
    Hlc s = readStamp(v, what);
    s.device = names(s.device);
    return s;
}

// All three fields are optional: an empty object gives an empty SyncDay. Counts nest device, then
// zikr id, then counts. Each inner hash is reserved to its entry count, and the outer one is
// squeezed afterwards to drop spare capacity.
SyncDay readDay(const Json &v, const QString &what, Names &names)
{
    expectObject(v, what);
    onlyKeys(v, { "resetAll", "resets", "counts" }, what);
    SyncDay day;
    if (v.contains("resetAll"))
        day.resetAll = readSharedStamp(v["resetAll"], what, names);
    if (v.contains("resets")) {
        const Json &resets = v["resets"];
        expectObject(resets, what);
        for (auto it = resets.begin(); it != resets.end(); ++it)
            day.resets.insert(names(key(it.key(), what)), readSharedStamp(it.value(), what, names));
    }
    if (v.contains("counts")) {
        const Json &counts = v["counts"];
        expectObject(counts, what);
        for (auto dev = counts.begin(); dev != counts.end(); ++dev) {
            const QString device = names(deviceKey(dev.key()));
            expectObject(dev.value(), what);
            auto &perZikr = day.counts[device];
            perZikr.reserve(qsizetype(dev.value().size()));
            for (auto z = dev.value().begin(); z != dev.value().end(); ++z)
                perZikr.insert(names(key(z.key(), what)), readCounts(z.value(), device, what));
        }
        day.counts.squeeze();
    }
    return day;
}

// The format is checked right after the root's shape, before any other field is read.
Contents readContents(const Json &root)
{
    expectObject(root, QStringLiteral("the file"));
    const Json &format = field(root, "format");
    if (!format.is_string() || format.get<std::string>() != kFormat)
        fail(QStringLiteral("not a Tazora device file"));
    Contents out;
    const Json &device = field(root, "device");
    if (!device.is_string())
        fail(QStringLiteral("the device is not a text"));
    out.device = deviceKey(device.get<std::string>());
    const Json &state = field(root, "state");
    expectObject(state, QStringLiteral("the state"));
    onlyKeys(state, { "devices", "days", "sections", "order", "favorites", "favoriteOrder" },
        QStringLiteral("the state"));
    SyncState &s = out.state;

    if (state.contains("devices")) {
        const Json &devices = state["devices"];
        expectObject(devices, QStringLiteral("devices"));
        for (auto it = devices.begin(); it != devices.end(); ++it) {
            const QString id = deviceKey(it.key());
            const QString what = QStringLiteral("device %1").arg(id);
            expectObject(it.value(), what);
            onlyKeys(it.value(), { "name", "lastChange" }, what);
            SyncDevice d;
            if (it.value().contains("name")) {
                const LwwText name = readText(it.value()["name"], what, false);
                d.nameStamp = name.stamp;
                // A null name reads as an empty text, with its stamp kept.
                d.name = name.value.value_or(QString());
            }
            if (it.value().contains("lastChange"))
                d.lastChange = integer(it.value()["lastChange"], 0, kMaxWall, what);
            s.devicesForReading().insert(id, d);
        }
    }
    if (state.contains("days")) {
        const Json &days = state["days"];
        expectObject(days, QStringLiteral("days"));
        // One pool serves all days, so an id repeated over years of days is held once.
        Names names;
        for (auto it = days.begin(); it != days.end(); ++it) {
            const QString day = QString::fromStdString(it.key());
            if (!isDayKey(day))
                fail(QStringLiteral("\"%1\" is not a day").arg(day.left(40)));
            s.daysForReading().insert(day, readDay(it.value(), day, names));
        }
    }
    // An absent field leaves the target map as it was.
    auto readElements = [&](const char *name, QMap<QString, LwwText> &into, bool boolean) {
        if (!state.contains(name))
            return;
        const QString what = QString::fromLatin1(name);
        const Json &elements = state[name];
        expectObject(elements, what);
        for (auto it = elements.begin(); it != elements.end(); ++it)
            into.insert(key(it.key(), what), readText(it.value(), what, boolean));
    };
    readElements("sections", s.sectionsForReading(), false);
    readElements("favorites", s.favoritesForReading(), true);
    if (state.contains("order"))
        s.orderForReading() = readList(state["order"], QStringLiteral("order"));
    if (state.contains("favoriteOrder"))
        s.favoriteOrderForReading()
            = readList(state["favoriteOrder"], QStringLiteral("favoriteOrder"));
    return out;
}

} // namespace

ReadResult read(const QByteArray &bytes)
{
    ReadResult result;
    // Oversized input is refused before parsing, so it is never turned into a tree.
    if (bytes.size() > kMaxBytes) {
        result.error = ReadError::TooLarge;
        result.detail = QStringLiteral("%1 bytes, more than %2").arg(bytes.size()).arg(kMaxBytes);
        return result;
    }
    QString error;
    const auto root = json::parse(bytes.toStdString(), &error);
    if (!root) {
        result.error = ReadError::NotParsed;
        result.detail = error;
        return result;
    }
    // The version first: a newer file may be shaped in ways we cannot know.
    if (root->is_object()) {
        // The version is checked before onlyKeys and readContents, so a newer file with unknown
        // fields reports NewerFormat, not NotParsed. Two branches are needed because the library
        // stores non-negative integers as unsigned; a negative version falls through to the check
        // below.
        const auto version = root->find("version");
        if (version != root->end() && version->is_number_integer() && !version->is_number_unsigned()
            && version->get<std::int64_t>() > kVersion) {
            result.error = ReadError::NewerFormat;
            result.detail = QStringLiteral("version %1").arg(version->get<std::int64_t>());
            return result;
        }
        if (version != root->end() && version->is_number_unsigned()
            && version->get<std::uint64_t>() > std::uint64_t(kVersion)) {
            result.error = ReadError::NewerFormat;
            result.detail = QStringLiteral("version %1").arg(version->get<std::uint64_t>());
            return result;
        }
    }
    try {
        // The version must be present and lie between 1 and kVersion. The comparison with kVersion
        // refuses any older one as well.
        if (!root->is_object() || !root->contains("version")
            || integer((*root)["version"], 1, kVersion, QStringLiteral("the version")) != kVersion)
            fail(QStringLiteral("no version we know"));
        onlyKeys(*root, { "format", "version", "device", "state" }, QStringLiteral("the file"));
        result.contents = readContents(*root);
    } catch (const Bad &bad) {
        result.error = ReadError::NotParsed;
        result.detail = bad.why;
    } catch (const Json::exception &e) {
        result.error = ReadError::NotParsed;
        result.detail = QString::fromUtf8(e.what());
    }
    return result;
}

namespace {

// The file's text, written as it goes: a state of years of days would
// otherwise be built once more as a JSON tree, many times its size, on
// every write. Keys come in the order the maps keep and the fields of an
// object in name order, as the tree would have had them.
class TextOut
{
public:
    void raw(const char *text) { _bytes.append(text); }
    void raw(char c) { _bytes.append(c); }
    void number(qint64 n) { _bytes.append(QByteArray::number(n)); }

    void string(const QString &text)
    {
        _bytes.append('"');
        for (const char c : text.toUtf8()) {
            switch (c) {
            case '"':
                _bytes.append("\\\"");
                break;
            case '\\':
                _bytes.append("\\\\");
                break;
            case '\b':
                _bytes.append("\\b");
                break;
            case '\f':
                _bytes.append("\\f");
                break;
            case '\n':
                _bytes.append("\\n");
                break;
            case '\r':
                _bytes.append("\\r");
                break;
            case '\t':
                _bytes.append("\\t");
                break;
            default:
                if (uchar(c) < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    _bytes.append("\\u00");
                    _bytes.append(hex[uchar(c) >> 4]);
                    _bytes.append(hex[uchar(c) & 0xf]);
                } else {
                    _bytes.append(c);
                }
            }
        }
        _bytes.append('"');
    }

    void key(const QString &name)
    {
        string(name);
        _bytes.append(':');
    }

    // The same [wall,counter,device] shape readStamp takes.
    void stamp(const Hlc &s)
    {
        raw('[');
        number(s.wall);
        raw(',');
        number(s.counter);
        raw(',');
        string(s.device);
        raw(']');
    }

    // Separates the members of an object or a list: nothing before the first.
    void next(bool &first)
    {
        // For members a, b, c this writes a,b,c: a comma before every member but the first.
        if (!first)
            raw(',');
        first = false;
    }

    // Moves the buffer out and leaves TextOut empty, so it yields the text once.
    QByteArray take() { return std::move(_bytes); }

private:
    QByteArray _bytes;
};

void writeCounts(TextOut &out, const DeviceCounts &counts)
{
    // Writes the bare total when closed is zero or more, else the flat wall,counter list;
    // readCounts takes either shape back.
    if (counts.closed >= 0) {
        out.number(counts.closed);
        return;
    }
    out.raw('[');
    bool first = true;
    for (const Hlc &stamp : counts.stamps) {
        out.next(first);
        out.number(stamp.wall);
        out.raw(',');
        out.number(stamp.counter);
    }
    out.raw(']');
}

void writeDay(TextOut &out, const SyncDay &day)
{
    // Fields are written in name order (counts, resetAll, resets). Null stamps are left out, and
    // resets is left out entirely when every entry is null, so an empty "resets":{} is never
    // written.
    out.raw('{');
    bool first = true;
    if (!day.counts.isEmpty()) {
        out.next(first);
        out.key(QStringLiteral("counts"));
        out.raw('{');
        bool firstDevice = true;
        for (auto dev = day.counts.cbegin(); dev != day.counts.cend(); ++dev) {
            out.next(firstDevice);
            out.key(dev.key());
            out.raw('{');
            bool firstZikr = true;
            for (auto z = dev->cbegin(); z != dev->cend(); ++z) {
                out.next(firstZikr);
                out.key(z.key());
                writeCounts(out, *z);
            }
            out.raw('}');
        }
        out.raw('}');
    }
    if (!day.resetAll.isNull()) {
        out.next(first);
        out.key(QStringLiteral("resetAll"));
        out.stamp(day.resetAll);
    }
    const bool anyResets = std::any_of(
        day.resets.cbegin(), day.resets.cend(), [](const Hlc &r) { return !r.isNull(); });
    if (anyResets) {
        out.next(first);
        out.key(QStringLiteral("resets"));
        out.raw('{');
        bool firstReset = true;
        for (auto r = day.resets.cbegin(); r != day.resets.cend(); ++r) {
            if (r->isNull())
                continue;
            out.next(firstReset);
            out.key(r.key());
            out.stamp(*r);
        }
        out.raw('}');
    }
    out.raw('}');
}

void writeElements(TextOut &out, const QMap<QString, LwwText> &elements, bool boolean)
{
    // Always written, even when empty. A boolean map writes presence as true or false; a text map
    // writes the value or null.
    out.raw('{');
    bool first = true;
    for (auto it = elements.cbegin(); it != elements.cend(); ++it) {
        out.next(first);
        out.key(it.key());
        out.raw('[');
        out.stamp(it->stamp);
        out.raw(',');
        if (boolean)
            out.raw(it->value.has_value() ? "true" : "false");
        else if (it->value)
            out.string(*it->value);
        else
            out.raw("null");
        out.raw(']');
    }
    out.raw('}');
}

void writeList(TextOut &out, const LwwList &list)
{
    // Written as [stamp,[names]], the shape readList expects.
    out.raw('[');
    out.stamp(list.stamp);
    out.raw(",[");
    bool first = true;
    for (const QString &name : list.value) {
        out.next(first);
        out.string(name);
    }
    out.raw("]]");
}

} // namespace

QByteArray write(const Contents &contents)
{
    const SyncState &s = contents.state;
    TextOut out;
    // The literal keys come in name order: device, format, state and version at the top, and days,
    // devices, favoriteOrder, favorites, order and sections inside state.
    out.raw("{\"device\":");
    out.string(contents.device);
    out.raw(",\"format\":\"");
    out.raw(kFormat);
    out.raw("\",\"state\":{\"days\":{");
    bool first = true;
    for (auto it = s.days().cbegin(); it != s.days().cend(); ++it) {
        out.next(first);
        out.key(it.key());
        writeDay(out, *it);
    }
    out.raw("},\"devices\":{");
    first = true;
    for (auto it = s.devices().cbegin(); it != s.devices().cend(); ++it) {
        out.next(first);
        out.key(it.key());
        // Every device gets lastChange; a name is written only when its stamp is not null.
        out.raw("{\"lastChange\":");
        out.number(it->lastChange);
        if (!it->nameStamp.isNull()) {
            out.raw(",\"name\":[");
            out.stamp(it->nameStamp);
            out.raw(',');
            out.string(it->name);
            out.raw(']');
        }
        out.raw('}');
    }
    out.raw('}');
    // An order whose stamp is null is omitted; readContents then leaves that order untouched.
    if (!s.favoriteOrder().stamp.isNull()) {
        out.raw(",\"favoriteOrder\":");
        writeList(out, s.favoriteOrder());
    }
    out.raw(",\"favorites\":");
    writeElements(out, s.favoriteElements(), true);
    if (!s.order().stamp.isNull()) {
        out.raw(",\"order\":");
        writeList(out, s.order());
    }
    out.raw(",\"sections\":");
    writeElements(out, s.sectionElements(), false);
    out.raw("},\"version\":");
    out.number(kVersion);
    out.raw('}');
    return out.take();
}

bool isDeviceId(const QString &id)
{
    // Exactly 16 lowercase hex digits; uppercase is refused.
    static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{16}$"));
    return shape.match(id).hasMatch();
}

bool isConflictCopy(const QString &fileName)
{
    // Plain substring tests, matched anywhere in the name.
    return fileName.contains(QLatin1String(".sync-conflict-"))
        || fileName.contains(QLatin1String("conflicted copy"));
}

std::optional<QString> deviceOfFileName(const QString &fileName)
{
    // Syncthing: "<id>.sync-conflict-<date>-<time>-<device>.json";
    // Nextcloud: "<id> (conflicted copy <...>).json"; Dropbox puts the
    // device's name first: "<id> (<name>'s conflicted copy <...>).json".
    static const QRegularExpression shape(QStringLiteral(
        "^([0-9a-f]{16})(?:\\.sync-conflict-[^/]*| \\([^/]*conflicted copy[^/]*\\))?\\.json$"));
    // Captures the 16-digit id from a plain "<id>.json" or from one of the conflict-copy forms
    // above. [^/] keeps a match inside one path component. A name that does not end in .json
    // yields nullopt.
    const auto m = shape.match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

} // namespace syncfile
