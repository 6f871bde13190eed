#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QtQuick/QQuickImageProvider>

// The pictures behind SectionAvatar: a rounded square with a diagonal
// gradient in the section's colour, or the section's image file cut to the
// same square. Drawn once per colour and size by QPainter (antialiased
// corners, no per-card items) and shared through the pixmap cache.
class SectionAvatarRules final
{
public:
    SectionAvatarRules() = delete;

    static constexpr double kRadiusFactor = 0.32;
    static constexpr double kGlyphFactor = 0.54;
    static constexpr double kLighten = 0.12;

    // The gradient's first stop: the colour mixed 12 % towards white.
    [[nodiscard]] static QColor gradientStart(const QColor &color);
    // The file exists and holds an image Qt can read (the user may have
    // deleted or replaced it since picking it).
    [[nodiscard]] static bool imageReadable(const QString &path);

    // From the top-start corner (top right when right to left) to the
    // bottom-end corner, gradientStart(color) to color.
    [[nodiscard]] static QImage gradient(const QColor &color, QSize size, bool rightToLeft);
    // The picture scaled to cover the square, centred, corners cut; a null
    // image when the file cannot be read.
    [[nodiscard]] static QImage picture(const QString &path, QSize size);

    // Sources for an Image: the rounded gradient square, and the picture
    // cut to it.
    [[nodiscard]] static QUrl gradientSource(const QColor &color, bool rightToLeft);
    [[nodiscard]] static QUrl pictureSource(const QString &path);
    // Image provider ids and their reverse.
    [[nodiscard]] static QString gradientId(const QColor &color, bool rightToLeft);
    [[nodiscard]] static QString pictureId(const QString &path);
    // The image for an id, or a null image for an id it does not know.
    [[nodiscard]] static QImage forId(const QString &id, QSize size);
};

class SectionAvatarImageProvider final : public QQuickImageProvider
{
public:
    static constexpr const char *kName = "sectionavatar";

    SectionAvatarImageProvider()
        : QQuickImageProvider(QQmlImageProviderBase::Image)
    { }

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
