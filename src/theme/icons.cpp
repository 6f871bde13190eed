/*
 * Maps icon names and stored section code points to a glyph in one of the three icon fonts, along
 * with whether it flips in right-to-left layouts. A name is checked against the aliases first,
 * then against the style suffixes, and otherwise resolved as filled. resolve looks the base name
 * up in kIconTable and drops to the filled column when the asked style has no glyph. Stored code
 * points go through a hash built once from storedIcons by name lookup. The QML-facing methods
 * register a style's font through FontRegistry before handing out its family, and use the rounded
 * "category" glyph for anything unknown.
 */
#include "theme/icons.h"

#include "theme/font_registry.h"
#include "theme/icon_table.h"

#include <QDebug>
#include <QHash>

#include <algorithm>
#include <cstring>

namespace {

// Names that differ from the icon fonts' own, or that the outlined font
// lacks and whose outlined base glyph draws the same outline.
struct Alias
{
    // Aliases are checked before suffix stripping, so an exact name here wins over its "_rounded"
    // or "_outlined" ending; target is looked up in the given style.
    const char *name;
    Icons::Style style;
    const char *target;
};
constexpr Alias kAliases[] = {
    { "lightbulb_outline", Icons::Style::Outlined, "lightbulb" },
    { "info_outline", Icons::Style::Outlined, "info" },
    { "door_front_door", Icons::Style::Filled, "door_front" },
    { "door_front_door_rounded", Icons::Style::Rounded, "door_front" },
    { "door_front_door_outlined", Icons::Style::Outlined, "door_front" },
};

// Icons that point along the reading direction.
constexpr const char *kMirrored[] = {
    "arrow_back",
    "arrow_back_ios",
    "arrow_back_ios_new",
    "arrow_forward",
    "arrow_forward_ios",
    "arrow_left",
    "arrow_right",
    "chevron_left",
    "chevron_right",
    "first_page",
    "flight_land",
    "flight_takeoff",
    "keyboard_arrow_left",
    "keyboard_arrow_right",
    "last_page",
    "navigate_before",
    "navigate_next",
    "redo",
    "reply",
    "send",
    "undo",
};

// fallback() dereferences the resolved glyph unchecked, so this name must have a rounded or filled
// code point in kIconTable.
constexpr const char *kFallbackName = "category";

// std::lower_bound needs kIconTable sorted ascending by byte comparison of names; the equality
// check then rejects the nearest larger entry when the name itself is absent.
const IconTableEntry *find(QByteArrayView name)
{
    const IconTableEntry *end = kIconTable + kIconTableSize;
    const IconTableEntry *it
        = std::lower_bound(kIconTable, end, name, [](const IconTableEntry &e, QByteArrayView n) {
              return QByteArrayView(e.name).compare(n) < 0;
          });
    if (it == end || QByteArrayView(it->name) != name)
        return nullptr;
    return it;
}

// Compared against the base name with the suffix already removed, so "chevron_left_rounded" is
// mirrored through "chevron_left".
bool isMirroredBase(QByteArrayView base)
{
    return std::any_of(std::begin(kMirrored), std::end(kMirrored),
        [base](const char *n) { return base == QByteArrayView(n); });
}

// The code point column is int(style), following the enum order Filled, Rounded, Outlined; 0 marks
// a style the icon lacks. The returned style can differ from the one asked for, and it decides the
// font family.
std::optional<Icons::Glyph> resolve(QByteArrayView base, Icons::Style style)
{
    const IconTableEntry *entry = find(base);
    if (!entry)
        return std::nullopt;
    char16_t cp = entry->codePoints[int(style)];
    if (cp == 0) {
        // Some icons exist in one style only; draw them in the filled font.
        style = Icons::Style::Filled;
        cp = entry->codePoints[int(style)];
    }
    if (cp == 0)
        return std::nullopt;
    return Icons::Glyph { style, cp, isMirroredBase(base) };
}

QString text(char16_t codePoint)
{
    return QString(QChar(codePoint));
}

// The family of a style, its font registered: what QML draws with.
QString loadedFamily(Icons::Style style)
{
    const QString family = Icons::familyName(style);
    FontRegistry::ensureFamily(family);
    return family;
}

// known is false when the fallback stands in, so QML can tell a real icon from the placeholder.
QVariantMap toMap(const Icons::Glyph &g, bool known)
{
    return {
        { QStringLiteral("family"), loadedFamily(g.style) },
        { QStringLiteral("glyph"), text(g.codePoint) },
        { QStringLiteral("mirrored"), g.mirrored },
        { QStringLiteral("known"), known },
    };
}

} // namespace

// Names go through lookup, so their suffixes pick the style; "book" has no suffix and resolves in
// the filled style.
const QList<Icons::StoredIcon> &Icons::storedIcons()
{
    // Code points of the original Material icon font (rounded style unless
    // the name says otherwise).
    static const QList<StoredIcon> icons = {
        { 0xF02AE, "wb_sunny_rounded" },
        { 0xF0008, "nights_stay_rounded" },
        { 0xF5B8, "bedtime_rounded" },
        { 0xF553, "alarm_rounded" },
        { 0xF0355, "mosque_rounded" },
        { 0xF8B4, "menu_book_rounded" },
        { 0xF59C, "auto_stories_rounded" },
        { 0xF029B, "volunteer_activism_rounded" },
        { 0xF55C, "all_inclusive_rounded" },
        { 0xF0144, "self_improvement_rounded" },
        { 0xF738, "favorite_rounded" },
        { 0xF016B, "shield_rounded" },
        { 0xF773, "flight_takeoff_rounded" },
        { 0xF6B3, "directions_car_rounded" },
        { 0xF7F5, "home_rounded" },
        { 0xF6D8, "door_front_door_rounded" },
        { 0xF0108, "restaurant_rounded" },
        { 0xF03B4, "water_drop_rounded" },
        { 0xF025F, "umbrella_rounded" },
        { 0xF0823, "thunderstorm_rounded" },
        { 0xF7DE, "healing_rounded" },
        { 0xF733, "family_restroom_rounded" },
        { 0xF63C, "child_care_rounded" },
        { 0xF012E, "school_rounded" },
        { 0xF02C7, "work_rounded" },
        { 0xF71C, "event_rounded" },
        { 0xF012B, "schedule_rounded" },
        { 0xF5E3, "brightness_3_rounded" },
        { 0xF01D4, "star_rounded" },
        { 0xF01AD, "spa_rounded" },
        { 0xF004E, "park_rounded" },
        { 0xF855, "lightbulb_rounded" },
        { kDefaultSectionCodePoint, "book" },
    };
    return icons;
}

// Example: "auto_stories_outlined" matches no alias, ends with "_outlined", is chopped by 9
// characters to "auto_stories" and resolved as Outlined; "favorite" matches nothing and is
// resolved as Filled.
std::optional<Icons::Glyph> Icons::lookup(QStringView name)
{
    const QByteArray latin = name.toLatin1();
    const QByteArrayView n(latin);
    for (const Alias &a : kAliases) {
        if (n == QByteArrayView(a.name))
            return resolve(QByteArrayView(a.target), a.style);
    }
    static constexpr struct
    {
        const char *suffix;
        Style style;
    } kSuffixes[] = {
        { "_rounded", Style::Rounded },
        { "_outlined", Style::Outlined },
        // No sharp font ships; the filled one is its nearest.
        { "_sharp", Style::Filled },
    };
    // The first suffix that matches wins; a name matching none keeps its full text as the base.
    for (const auto &s : kSuffixes) {
        if (n.endsWith(QByteArrayView(s.suffix)))
            return resolve(n.chopped(qsizetype(std::strlen(s.suffix))), s.style);
    }
    return resolve(n, Style::Filled);
}

std::optional<Icons::Glyph> Icons::lookupCodePoint(qint64 codePoint)
{
    // Built on the first call and kept; only code points listed in storedIcons are found, however
    // valid they are in the font.
    static const QHash<qint64, Glyph> byCodePoint = [] {
        QHash<qint64, Glyph> map;
        for (const StoredIcon &icon : storedIcons()) {
            const auto glyph = lookup(QString::fromLatin1(icon.name));
            // A stored name that fails to resolve stops a debug build; in a release build it is
            // left out and its code point reads as unknown.
            Q_ASSERT(glyph);
            if (glyph)
                map.insert(icon.codePoint, *glyph);
        }
        return map;
    }();
    const auto it = byCodePoint.constFind(codePoint);
    if (it == byCodePoint.cend())
        return std::nullopt;
    return *it;
}

Icons::Glyph Icons::fallback()
{
    // Resolved once and cached, so every fallback caller gets the same glyph.
    static const Glyph g = *resolve(QByteArrayView(kFallbackName), Style::Rounded);
    return g;
}

Icons::Glyph Icons::forStored(qint64 codePoint)
{
    // value_or evaluates fallback() every time, which stays cheap because of its cached static.
    return lookupCodePoint(codePoint).value_or(fallback());
}

QString Icons::familyName(Style style)
{
    switch (style) {
    case Style::Filled:
        return QStringLiteral("MaterialIconsFilled");
    case Style::Outlined:
        return QStringLiteral("MaterialIconsOutlined");
    case Style::Rounded:
        break;
    }
    // Rounded, and any value outside the enum, get the rounded family; these names are the family
    // keys FontRegistry knows.
    return QStringLiteral("MaterialIconsRounded");
}

Icons *Icons::create(QQmlEngine *, QJSEngine *)
{
    return new Icons;
}

namespace {

// Unknown names are logged and answered with the fallback, so the QML accessors below never return
// an empty glyph.
Icons::Glyph byName(const QString &name)
{
    const auto g = Icons::lookup(name);
    if (!g) {
        qWarning() << "unknown icon name" << name;
        return Icons::fallback();
    }
    return *g;
}

} // namespace

QString Icons::glyph(const QString &name)
{
    return text(byName(name).codePoint);
}

// The family comes from the resolved style, which may be filled even for a "_rounded" name whose
// rounded column is 0.
QString Icons::familyOf(const QString &name)
{
    return loadedFamily(byName(name).style);
}

QString Icons::family(Style style)
{
    return loadedFamily(style);
}

bool Icons::isMirrored(const QString &name)
{
    return byName(name).mirrored;
}

// Unlike byName, this reports through known whether the fallback was used.
QVariantMap Icons::forName(const QString &name)
{
    const auto g = lookup(name);
    if (!g)
        qWarning() << "unknown icon name" << name;
    return toMap(g.value_or(fallback()), g.has_value());
}

// Unknown code points are not logged here, unlike unknown names.
QVariantMap Icons::forCodePoint(qint64 codePoint)
{
    const auto g = lookupCodePoint(codePoint);
    return toMap(g.value_or(fallback()), g.has_value());
}
