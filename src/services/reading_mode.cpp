#include "services/reading_mode.h"

#include <array>

namespace ReadingMode {

namespace {
constexpr std::array kAll = { Horizontal, Vertical, List };
}

QString storageKey(Value mode)
{
    switch (mode) {
    case Vertical:
        return QStringLiteral("vertical");
    case List:
        return QStringLiteral("scroll");
    case Horizontal:
        break;
    }
    return QStringLiteral("horizontal");
}

Value parse(const std::optional<QString> &text)
{
    if (text) {
        for (const Value mode : kAll) {
            if (storageKey(mode) == *text)
                return mode;
        }
    }
    return Horizontal;
}

} // namespace ReadingMode
