#include "storage/sync_file.h"

#include "models/json.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace syncfile {

namespace {

const char *const kFormat = "tazora-sync";
constexpr qsizetype kMaxKey = 256;
constexpr qint64 kMaxTotal = 1'000'000'000;
// 2^53: beyond it a wall time would not survive a trip through a double.
constexpr qint64 kMaxWall = qint64(1) << 53;

struct Bad
{
    QString why;
};

[[noreturn]] void fail(const QString &why)
{
    throw Bad { why };
}

const Json &field(const Json &object, const char *name)
{
    const auto it = object.find(name);
    if (it == object.end())
        fail(QStringLiteral("no \"%1\"").arg(QLatin1String(name)));
    return *it;
}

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
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::none_of(names.begin(), names.end(), [&](const char *n) { return it.key() == n; }))
            fail(what
                + QStringLiteral(" has an unknown field \"%1\"")
                      .arg(QString::fromStdString(it.key()).left(40)));
    }
}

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

QString key(const std::string &k, const QString &what)
{
    const QString s = QString::fromStdString(k);
    if (s.isEmpty() || s.size() > kMaxKey)
        fail(what + QStringLiteral(" has an empty or overlong name"));
    return s;
}

QString deviceKey(const std::string &k)
{
    const QString s = QString::fromStdString(k);
    if (!isDeviceId(s))
        fail(QStringLiteral("\"%1\" is not a device id").arg(s.left(40)));
    return s;
}

bool isDayKey(const QString &day)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return shape.match(day).hasMatch() && QDate::fromString(day, Qt::ISODate).isValid();
}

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

Json writeStamp(const Hlc &s)
{
    return Json::array({ s.wall, s.counter, json::toStd(s.device) });
}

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

SyncDay readDay(const Json &v, const QString &what)
{
    expectObject(v, what);
    onlyKeys(v, { "resetAll", "resets", "counts" }, what);
    SyncDay day;
    if (v.contains("resetAll"))
        day.resetAll = readStamp(v["resetAll"], what);
    if (v.contains("resets")) {
        const Json &resets = v["resets"];
        expectObject(resets, what);
        for (auto it = resets.begin(); it != resets.end(); ++it)
            day.resets.insert(key(it.key(), what), readStamp(it.value(), what));
    }
    if (v.contains("counts")) {
        const Json &counts = v["counts"];
        expectObject(counts, what);
        for (auto dev = counts.begin(); dev != counts.end(); ++dev) {
            const QString device = deviceKey(dev.key());
            expectObject(dev.value(), what);
            auto &perZikr = day.counts[device];
            for (auto z = dev.value().begin(); z != dev.value().end(); ++z)
                perZikr.insert(key(z.key(), what), readCounts(z.value(), device, what));
        }
    }
    return day;
}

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
        for (auto it = days.begin(); it != days.end(); ++it) {
            const QString day = QString::fromStdString(it.key());
            if (!isDayKey(day))
                fail(QStringLiteral("\"%1\" is not a day").arg(day.left(40)));
            s.daysForReading().insert(day, readDay(it.value(), day));
        }
    }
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

QByteArray write(const Contents &contents)
{
    const SyncState &s = contents.state;
    Json state = Json::object();

    Json devices = Json::object();
    for (auto it = s.devices().cbegin(); it != s.devices().cend(); ++it) {
        Json d = Json::object();
        if (!it->nameStamp.isNull())
            d["name"] = Json::array({ writeStamp(it->nameStamp), json::toStd(it->name) });
        d["lastChange"] = it->lastChange;
        devices[json::toStd(it.key())] = std::move(d);
    }
    state["devices"] = std::move(devices);

    Json days = Json::object();
    for (auto it = s.days().cbegin(); it != s.days().cend(); ++it) {
        Json day = Json::object();
        if (!it->resetAll.isNull())
            day["resetAll"] = writeStamp(it->resetAll);
        Json resets = Json::object();
        for (auto r = it->resets.cbegin(); r != it->resets.cend(); ++r) {
            if (!r->isNull())
                resets[json::toStd(r.key())] = writeStamp(*r);
        }
        if (!resets.empty())
            day["resets"] = std::move(resets);
        Json counts = Json::object();
        for (auto dev = it->counts.cbegin(); dev != it->counts.cend(); ++dev) {
            Json perZikr = Json::object();
            for (auto z = dev->cbegin(); z != dev->cend(); ++z) {
                if (z->closed >= 0) {
                    perZikr[json::toStd(z.key())] = z->closed;
                    continue;
                }
                Json flat = Json::array();
                for (const Hlc &stamp : z->stamps) {
                    flat.push_back(stamp.wall);
                    flat.push_back(stamp.counter);
                }
                perZikr[json::toStd(z.key())] = std::move(flat);
            }
            counts[json::toStd(dev.key())] = std::move(perZikr);
        }
        if (!counts.empty())
            day["counts"] = std::move(counts);
        days[json::toStd(it.key())] = std::move(day);
    }
    state["days"] = std::move(days);

    auto writeElements = [](const QMap<QString, LwwText> &elements, bool boolean) {
        Json out = Json::object();
        for (auto it = elements.cbegin(); it != elements.cend(); ++it) {
            Json value = boolean ? Json(it->value.has_value())
                : it->value      ? Json(json::toStd(*it->value))
                                 : Json(nullptr);
            out[json::toStd(it.key())] = Json::array({ writeStamp(it->stamp), std::move(value) });
        }
        return out;
    };
    auto writeList = [](const LwwList &list) {
        Json names = Json::array();
        for (const QString &n : list.value)
            names.push_back(json::toStd(n));
        return Json::array({ writeStamp(list.stamp), std::move(names) });
    };
    state["sections"] = writeElements(s.sectionElements(), false);
    if (!s.order().stamp.isNull())
        state["order"] = writeList(s.order());
    state["favorites"] = writeElements(s.favoriteElements(), true);
    if (!s.favoriteOrder().stamp.isNull())
        state["favoriteOrder"] = writeList(s.favoriteOrder());

    Json root = Json::object();
    root["format"] = kFormat;
    root["version"] = kVersion;
    root["device"] = json::toStd(contents.device);
    root["state"] = std::move(state);
    return QByteArray::fromStdString(json::dump(root));
}

bool isDeviceId(const QString &id)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9a-f]{16}$"));
    return shape.match(id).hasMatch();
}

bool isConflictCopy(const QString &fileName)
{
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
    const auto m = shape.match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1);
}

} // namespace syncfile
