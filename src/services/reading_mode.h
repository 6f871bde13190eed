#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// How the reader lays out a list of azkar, and the text each layout is
// stored as. QML reads the values as ReadingMode.Horizontal and so on.
namespace ReadingMode {
Q_NAMESPACE
QML_ELEMENT

// A fixed underlying type: QML (and a test) may hand in any integer, which
// the setters then reject; without it such a value would be undefined.
enum Value : int {
    Horizontal, // pages swiped sideways
    Vertical, // pages swiped up and down
    List, // one scrolling list
};
Q_ENUM_NS(Value)

// The stored form: "horizontal", "vertical", and "scroll" for the list.
[[nodiscard]] QString storageKey(Value mode);
// The mode whose storage key is text; Horizontal for anything else,
// including nothing and "list".
[[nodiscard]] Value parse(const std::optional<QString> &text);

} // namespace ReadingMode
