#include "models/json.h"

#include <QLocale>
#include <cmath>

namespace json {

namespace {

// Depth check before parsing, so that a file of a million '[' is rejected
// as cheaply as any other bad input.
bool tooDeep(const std::string &s)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : s) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > kMaxDepth)
                return true;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

} // namespace

std::optional<Json> parse(const std::string &utf8, QString *error)
{
    if (tooDeep(utf8)) {
        if (error)
            *error = QStringLiteral("nesting deeper than %1 levels").arg(kMaxDepth);
        return std::nullopt;
    }
    try {
        return Json::parse(utf8);
    } catch (const Json::exception &e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

std::optional<Json> parse(const QString &text, QString *error)
{
    return parse(text.toStdString(), error);
}

std::string dump(const Json &value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString dumpString(const Json &value)
{
    return QString::fromStdString(dump(value));
}

QString toText(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
        return {};
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<std::uint64_t>());
    case Json::value_t::number_float: {
        const double d = value.get<double>();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(d, 'f', 1);
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    default:
        return dumpString(value);
    }
}

} // namespace json
