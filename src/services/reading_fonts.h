#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The catalogue of reading fonts: family key -> Arabic label, in the order
// the font pickers list them. The settings keep one of these keys; the
// theme loads the face behind it.
namespace ReadingFonts {

struct Entry
{
    QString family;
    QString label;
};

inline const QString kDefaultFamily = QStringLiteral("ArbFONTS-Amiri");

[[nodiscard]] const QList<Entry> &catalogue();
// The label of a catalogue key; any other key is given back unchanged.
[[nodiscard]] QString label(const QString &family);
// The family when it is a catalogue key, else the default reading font.
[[nodiscard]] QString resolve(const std::optional<QString> &family);
[[nodiscard]] QStringList families();

} // namespace ReadingFonts
