#pragma once

#include "models/json.h"
#include "models/zikr.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <stdexcept>

// Which of the two looks a section has: a glyph or a picture file.
namespace SectionIconTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(SectionIconType)
enum Value { Icon, Image };
Q_ENUM_NS(Value)
} // namespace SectionIconTypes
using SectionIconType = SectionIconTypes::Value;

// The stored form of a section could not be read; what() says why.
class SectionReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A titled, coloured group of azkar: built in, or made by the user.
class AzkarSection
{
    Q_GADGET
    QML_VALUE_TYPE(azkarSection)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(bool isImage READ isImage CONSTANT)
    Q_PROPERTY(int iconCodePoint READ iconCodePoint CONSTANT)
    Q_PROPERTY(QString imagePath READ imagePathOrEmpty CONSTANT)
    Q_PROPERTY(QColor iconColor READ iconQColor CONSTANT)
    Q_PROPERTY(QColor color READ qColor CONSTANT)
    Q_PROPERTY(QColor textColor READ textQColor CONSTANT)
    Q_PROPERTY(bool enabled READ enabled CONSTANT)
    Q_PROPERTY(bool isImmutable READ isImmutable CONSTANT)
    Q_PROPERTY(int azkarCount READ azkarCount CONSTANT)
    Q_PROPERTY(QVariantList azkar READ azkarVariant CONSTANT)

public:
    static constexpr int kDefaultIcon = 0xE0EF;
    static constexpr QRgb kDefaultIconColor = 0xFFFFFFFF;
    static constexpr QRgb kDefaultColor = 0xFF0E7C6B;
    static constexpr QRgb kDefaultTextColor = 0xFF000000;

    AzkarSection() = default;
    AzkarSection(QString title, QString type, SectionIconType iconType, int iconCodePoint,
        std::optional<QString> imagePath, QRgb iconColor, QRgb color, QRgb textColor, bool enabled,
        bool isImmutable, QList<Zikr> azkar);

    [[nodiscard]] const QString &title() const { return _title; }
    [[nodiscard]] const QString &type() const { return _type; }
    [[nodiscard]] SectionIconType iconType() const { return _iconType; }
    [[nodiscard]] bool isImage() const { return _iconType == SectionIconType::Image; }
    [[nodiscard]] int iconCodePoint() const { return _iconCodePoint; }
    [[nodiscard]] const std::optional<QString> &imagePath() const { return _imagePath; }
    [[nodiscard]] QString imagePathOrEmpty() const { return _imagePath.value_or(QString()); }
    [[nodiscard]] QRgb iconColor() const { return _iconColor; }
    [[nodiscard]] QRgb color() const { return _color; }
    [[nodiscard]] QRgb textColor() const { return _textColor; }
    [[nodiscard]] bool enabled() const { return _enabled; }
    [[nodiscard]] bool isImmutable() const { return _isImmutable; }
    [[nodiscard]] const QList<Zikr> &azkar() const { return _azkar; }
    [[nodiscard]] int azkarCount() const { return int(_azkar.size()); }

    struct Changes
    {
        std::optional<QString> title = {};
        std::optional<QString> type = {};
        std::optional<bool> isImmutable = {};
        std::optional<QList<Zikr>> azkar = {};
    };
    // Only these four can change; icon, colours and "enabled" are copied.
    [[nodiscard]] AzkarSection copyWith(const Changes &changes) const;

    // Throws SectionReadError when "azkar", an element of it, "enabled" or
    // "isImmutable" has the wrong type; everything else falls back.
    static AzkarSection fromMap(const Json &map);
    [[nodiscard]] Json toMap() const;

    // An integer is a 32-bit ARGB colour; anything else gives the fallback.
    static QRgb _toColor(const Json *raw, QRgb fallback);

    friend bool operator==(const AzkarSection &, const AzkarSection &) = default;

private:
    [[nodiscard]] QColor iconQColor() const { return QColor::fromRgba(_iconColor); }
    [[nodiscard]] QColor qColor() const { return QColor::fromRgba(_color); }
    [[nodiscard]] QColor textQColor() const { return QColor::fromRgba(_textColor); }
    [[nodiscard]] QVariantList azkarVariant() const;

    QString _title;
    QString _type;
    SectionIconType _iconType = SectionIconType::Icon;
    int _iconCodePoint = kDefaultIcon;
    std::optional<QString> _imagePath;
    QRgb _iconColor = kDefaultIconColor;
    QRgb _color = kDefaultColor;
    QRgb _textColor = kDefaultTextColor;
    bool _enabled = true;
    bool _isImmutable = false;
    QList<Zikr> _azkar;
};

Q_DECLARE_METATYPE(AzkarSection)
