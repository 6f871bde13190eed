#include "widgets/section_card_avatar.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kDefaultEdge = 64;

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

double radiusFor(QSize size)
{
    return SectionAvatarRules::kRadiusFactor * std::min(size.width(), size.height());
}

int mixTowardsWhite(int channel)
{
    return int(std::lround(channel + (255 - channel) * SectionAvatarRules::kLighten));
}

} // namespace

QColor SectionAvatarRules::gradientStart(const QColor &color)
{
    const QColor c = color.toRgb();
    return QColor(mixTowardsWhite(c.red()), mixTowardsWhite(c.green()), mixTowardsWhite(c.blue()),
        mixTowardsWhite(c.alpha()));
}

bool SectionAvatarRules::imageReadable(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return false;
    // Only the header: cheap enough for every card that is built.
    return QImageReader(path).canRead();
}

QImage SectionAvatarRules::gradient(const QColor &color, QSize size, bool rightToLeft)
{
    if (size.isEmpty())
        return {};
    QImage image = blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(QPointF(0, 0), QSizeF(size));
    QLinearGradient fill(rightToLeft ? rect.topRight() : rect.topLeft(),
        rightToLeft ? rect.bottomLeft() : rect.bottomRight());
    fill.setColorAt(0, gradientStart(color));
    fill.setColorAt(1, color);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const double r = radiusFor(size);
    painter.drawRoundedRect(rect, r, r);
    return image;
}

QImage SectionAvatarRules::picture(const QString &path, QSize size)
{
    if (size.isEmpty() || !imageReadable(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    QSize source = reader.size();
    if (source.isValid() && !source.isEmpty()) {
        // Decode straight at the size that covers the square.
        reader.setScaledSize(source.scaled(size, Qt::KeepAspectRatioByExpanding));
    }
    QImage decoded = reader.read();
    if (decoded.isNull())
        return {};
    const bool covers = decoded.width() >= size.width() && decoded.height() >= size.height();
    const bool fitsOneSide = decoded.width() == size.width() || decoded.height() == size.height();
    if (!covers || !fitsOneSide)
        decoded = decoded.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QPoint offset(
        (decoded.width() - size.width()) / 2, (decoded.height() - size.height()) / 2);

    QImage image = blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QBrush brush(decoded);
    brush.setTransform(QTransform::fromTranslate(-offset.x(), -offset.y()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    const double r = radiusFor(size);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), r, r);
    return image;
}

QString SectionAvatarRules::gradientId(const QColor &color, bool rightToLeft)
{
    return QStringLiteral("g/%1/%2")
        .arg(color.rgba(), 8, 16, QLatin1Char('0'))
        .arg(rightToLeft ? QLatin1Char('r') : QLatin1Char('l'));
}

QString SectionAvatarRules::pictureId(const QString &path)
{
    // Base64url keeps slashes, spaces and '#' of the path out of the URL.
    return QStringLiteral("p/")
        + QString::fromLatin1(
            path.toUtf8().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QUrl SectionAvatarRules::gradientSource(const QColor &color, bool rightToLeft)
{
    return QUrl(
        QStringLiteral("image://%1/%2")
            .arg(QLatin1String(SectionAvatarImageProvider::kName), gradientId(color, rightToLeft)));
}

QUrl SectionAvatarRules::pictureSource(const QString &path)
{
    return QUrl(QStringLiteral("image://%1/%2")
                    .arg(QLatin1String(SectionAvatarImageProvider::kName), pictureId(path)));
}

QImage SectionAvatarRules::forId(const QString &id, QSize size)
{
    if (id.startsWith(QLatin1String("g/"))) {
        const QStringList parts = id.split(QLatin1Char('/'));
        if (parts.size() != 3)
            return {};
        bool ok = false;
        const QRgb rgba = parts[1].toUInt(&ok, 16);
        if (!ok || (parts[2] != QLatin1String("r") && parts[2] != QLatin1String("l")))
            return {};
        return gradient(QColor::fromRgba(rgba), size, parts[2] == QLatin1String("r"));
    }
    if (id.startsWith(QLatin1String("p/"))) {
        const auto decoded = QByteArray::fromBase64Encoding(id.mid(2).toLatin1(),
            QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return {};
        return picture(QString::fromUtf8(*decoded), size);
    }
    return {};
}

QImage SectionAvatarImageProvider::requestImage(
    const QString &id, QSize *size, const QSize &requestedSize)
{
    QSize edge = requestedSize;
    if (edge.width() <= 0 && edge.height() <= 0)
        edge = QSize(kDefaultEdge, kDefaultEdge);
    else if (edge.width() <= 0)
        edge.setWidth(edge.height());
    else if (edge.height() <= 0)
        edge.setHeight(edge.width());
    // A null image puts the Image into its error state, where the avatar
    // falls back to the glyph (a picture that stopped decoding).
    const QImage image = SectionAvatarRules::forId(id, edge);
    if (size)
        *size = image.size();
    return image;
}
