#include "models/zikr.h"

#include <limits>

namespace {

// "count": a JSON integer as it is; anything else through its text, parsed
// as a decimal integer with an optional sign; 0 when that fails (null, a
// fraction such as 3.0, words, or a number too large for a count).
int readCount(const Json &map)
{
    const auto it = map.find("count");
    if (it == map.end())
        return 0;
    const Json &v = *it;
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            return u <= std::uint64_t(std::numeric_limits<int>::max()) ? int(u) : 0;
        }
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return 0;
        return int(i);
    }
    bool ok = false;
    const int parsed = json::toText(v).trimmed().toInt(&ok, 10);
    return ok ? parsed : 0;
}

QString readText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it == map.end() ? QString() : json::toText(*it);
}

} // namespace

Zikr::Zikr(QString id, QString text, int count, QString info)
    : _id(std::move(id))
    , _text(std::move(text))
    , _count(count)
    , _info(std::move(info))
{ }

Zikr Zikr::withId(const QString &id) const
{
    Zikr copy = *this;
    copy._id = id;
    return copy;
}

Zikr Zikr::fromMap(const Json &map, const QString &fallbackId)
{
    if (!map.is_object())
        return Zikr(fallbackId, {}, 0, {});
    QString id = readText(map, "id");
    if (id.isEmpty())
        id = fallbackId;
    return Zikr(id, readText(map, "text"), readCount(map), readText(map, "info"));
}

Json Zikr::toMap() const
{
    Json m = Json::object();
    m["id"] = _id.toStdString();
    m["text"] = _text.toStdString();
    m["count"] = _count;
    m["info"] = _info.toStdString();
    return m;
}
