#include "models/azkar_section.h"

#include <limits>

namespace {

const QString kDefaultType = QStringLiteral("عام");
const QString kDefaultTitle = QStringLiteral("بدون عنوان");

const Json *find(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &*it;
}

} // namespace

AzkarSection::AzkarSection(QString title, QString type, SectionIconType iconType, int iconCodePoint,
    std::optional<QString> imagePath, QRgb iconColor, QRgb color, QRgb textColor, bool enabled,
    bool isImmutable, QList<Zikr> azkar)
    : _title(std::move(title))
    , _type(std::move(type))
    , _iconType(iconType)
    , _iconCodePoint(iconCodePoint)
    , _imagePath(std::move(imagePath))
    , _iconColor(iconColor)
    , _color(color)
    , _textColor(textColor)
    , _enabled(enabled)
    , _isImmutable(isImmutable)
    , _azkar(std::move(azkar))
{ }

AzkarSection AzkarSection::copyWith(const Changes &changes) const
{
    AzkarSection copy = *this;
    if (changes.title)
        copy._title = *changes.title;
    if (changes.type)
        copy._type = *changes.type;
    if (changes.isImmutable)
        copy._isImmutable = *changes.isImmutable;
    if (changes.azkar)
        copy._azkar = *changes.azkar;
    return copy;
}

QRgb AzkarSection::_toColor(const Json *raw, QRgb fallback)
{
    if (!raw || !raw->is_number_integer())
        return fallback;
    // Any integer is taken as ARGB; only its low 32 bits mean anything.
    if (raw->is_number_unsigned())
        return QRgb(raw->get<std::uint64_t>() & 0xFFFFFFFFu);
    return QRgb(std::uint64_t(raw->get<std::int64_t>()) & 0xFFFFFFFFu);
}

AzkarSection AzkarSection::fromMap(const Json &map)
{
    if (!map.is_object())
        throw SectionReadError("a section must be a JSON object");

    const Json *iconTypeRaw = find(map, "iconType");
    const bool isImage = iconTypeRaw && iconTypeRaw->is_string()
        && iconTypeRaw->get_ref<const std::string &>() == "image";
    const Json *icon = find(map, "icon");

    const Json *typeRaw = find(map, "type");
    const QString type = typeRaw ? json::toText(*typeRaw) : kDefaultType;

    QList<Zikr> azkar;
    if (const Json *list = find(map, "azkar"); list) {
        if (!list->is_array())
            throw SectionReadError("\"azkar\" must be a list");
        azkar.reserve(qsizetype(list->size()));
        int position = 0;
        for (const Json &element : *list) {
            if (!element.is_object())
                throw SectionReadError(
                    "element " + std::to_string(position) + " of \"azkar\" must be an object");
            azkar.append(Zikr::fromMap(element, type + u'#' + QString::number(position)));
            ++position;
        }
    }

    const Json *titleRaw = find(map, "title");
    const QString title = titleRaw ? json::toText(*titleRaw) : kDefaultTitle;

    int codePoint = kDefaultIcon;
    if (icon && icon->is_number_integer()) {
        const bool fits = icon->is_number_unsigned()
            ? icon->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
            : (icon->get<std::int64_t>() >= std::numeric_limits<int>::min()
                && icon->get<std::int64_t>() <= std::numeric_limits<int>::max());
        if (fits)
            codePoint = int(icon->get<std::int64_t>());
    }

    std::optional<QString> imagePath;
    if (isImage && icon && !icon->is_null())
        imagePath = json::toText(*icon);

    const QRgb iconColor = _toColor(find(map, "iconColor"), kDefaultIconColor);
    const QRgb color = _toColor(find(map, "color"), kDefaultColor);
    const QRgb textColor = _toColor(find(map, "textColor"), kDefaultTextColor);

    bool enabled = true;
    if (const Json *v = find(map, "enabled"); v) {
        if (!v->is_boolean())
            throw SectionReadError("\"enabled\" must be a boolean");
        enabled = v->get<bool>();
    }
    bool isImmutable = false;
    if (const Json *v = find(map, "isImmutable"); v) {
        if (!v->is_boolean())
            throw SectionReadError("\"isImmutable\" must be a boolean");
        isImmutable = v->get<bool>();
    }

    return AzkarSection(title, type, isImage ? SectionIconType::Image : SectionIconType::Icon,
        codePoint, imagePath, iconColor, color, textColor, enabled, isImmutable, azkar);
}

Json AzkarSection::toMap() const
{
    Json m = Json::object();
    m["title"] = _title.toStdString();
    if (isImage())
        m["icon"] = _imagePath ? Json(_imagePath->toStdString()) : Json(nullptr);
    else
        m["icon"] = _iconCodePoint;
    m["iconType"] = isImage() ? "image" : "icon";
    m["iconColor"] = std::uint32_t(_iconColor);
    m["color"] = std::uint32_t(_color);
    m["textColor"] = std::uint32_t(_textColor);
    m["type"] = _type.toStdString();
    m["enabled"] = _enabled;
    m["isImmutable"] = _isImmutable;
    Json list = Json::array();
    for (const Zikr &z : _azkar)
        list.push_back(z.toMap());
    m["azkar"] = std::move(list);
    return m;
}

QVariantList AzkarSection::azkarVariant() const
{
    QVariantList list;
    list.reserve(_azkar.size());
    for (const Zikr &z : _azkar)
        list.append(QVariant::fromValue(z));
    return list;
}
