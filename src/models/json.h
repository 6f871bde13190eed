#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The map form of the records: JSON objects that keep their key order, so
// what we write reads the same as what the stored forms promise.
using Json = nlohmann::ordered_json;

namespace json {

// Deepest nesting we accept from outside. Real data nests three levels;
// anything far deeper is garbage and would only cost stack further on.
inline constexpr int kMaxDepth = 128;

// Parses UTF-8 JSON text. On failure gives nothing and, when asked, the
// parser's description of what was wrong.
std::optional<Json> parse(const std::string &utf8, QString *error = nullptr);
std::optional<Json> parse(const QString &text, QString *error = nullptr);

// Compact JSON with non-ASCII characters written as they are. Invalid UTF-8
// (it can only come from a lone surrogate) is replaced, never thrown on.
std::string dump(const Json &value);
QString dumpString(const Json &value);

// A value turned into text the way the stored forms expect it: strings as
// they are, integers in decimal, fractions with at least one decimal place
// (3.0 stays "3.0"), booleans as true/false, null as the empty text, lists
// and objects as their JSON.
QString toText(const Json &value);

inline QString toQString(const std::string &s)
{
    return QString::fromStdString(s);
}
inline std::string toStd(const QString &s)
{
    return s.toStdString();
}

} // namespace json
