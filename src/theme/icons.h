#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;

// Icons drawn from the three icon fonts in assets/fonts. UI icons are named
// the way the design names them ("check_rounded", "auto_stories_outlined",
// "favorite"); sections store code points of the original Material icon
// font (0xF02AE), which map to a glyph here. Anything unknown draws a
// neutral fallback glyph, never a missing box.
class Icons final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Style { Filled, Rounded, Outlined };
    Q_ENUM(Style)

    struct Glyph
    {
        Style style = Style::Rounded;
        char16_t codePoint = 0;
        // Drawn flipped in a right-to-left layout (arrows, take-off).
        bool mirrored = false;
        bool operator==(const Glyph &) const = default;
    };

    // A stored code point the app knows, with the icon it stands for.
    struct StoredIcon
    {
        uint codePoint;
        const char *name;
    };

    // The section icons a user can pick and the code point the content model
    // falls back to (a book).
    static const QList<StoredIcon> &storedIcons();
    static constexpr uint kDefaultSectionCodePoint = 0xE0EF;

    [[nodiscard]] static std::optional<Glyph> lookup(QStringView name);
    [[nodiscard]] static std::optional<Glyph> lookupCodePoint(qint64 codePoint);
    // The glyph for a stored code point, or the fallback glyph.
    [[nodiscard]] static Glyph forStored(qint64 codePoint);
    [[nodiscard]] static Glyph fallback();
    [[nodiscard]] static QString familyName(Style style);

    static Icons *create(QQmlEngine *, QJSEngine *);

    // QML side.
    Q_INVOKABLE static QString glyph(const QString &name);
    Q_INVOKABLE static QString familyOf(const QString &name);
    // The family QML draws a style with; its font is registered first.
    Q_INVOKABLE static QString family(Icons::Style style);
    Q_INVOKABLE static bool isMirrored(const QString &name);
    // {family, glyph, mirrored, known} for a name or a stored code point.
    Q_INVOKABLE static QVariantMap forName(const QString &name);
    Q_INVOKABLE static QVariantMap forCodePoint(qint64 codePoint);

private:
    explicit Icons(QObject *parent = nullptr)
        : QObject(parent)
    { }
};
