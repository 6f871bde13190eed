#include "widgets/section_card.h"

#include "core/labels.h"
#include "widgets/section_card_avatar.h"

#include <QQmlEngine>

#include <algorithm>

bool SectionCardRules::isDone(int completed, int total)
{
    return total >= 1 && completed >= total;
}

QString SectionCardRules::status(int completed, int total)
{
    if (isDone(completed, total))
        return QStringLiteral("اكتمل اليوم");
    if (completed < 1)
        return Labels::azkarCount(total);
    return Labels::completedOf(completed, total);
}

double SectionCardRules::progress(int done, int total)
{
    if (total <= 0)
        return 0.0;
    return std::clamp(double(done) / double(total), 0.0, 1.0);
}

SectionCardRulesQml *SectionCardRulesQml::create(QQmlEngine *engine, QJSEngine *)
{
    const QString name = QString::fromLatin1(SectionAvatarImageProvider::kName);
    if (engine && !engine->imageProvider(name))
        engine->addImageProvider(name, new SectionAvatarImageProvider);
    return new SectionCardRulesQml(nullptr);
}

bool SectionCardRulesQml::showsImage(bool isImage, const QString &imagePath) const
{
    return isImage && SectionAvatarRules::imageReadable(imagePath);
}

QUrl SectionCardRulesQml::gradientSource(const QColor &color, bool rightToLeft) const
{
    return SectionAvatarRules::gradientSource(color, rightToLeft);
}

QUrl SectionCardRulesQml::pictureSource(const QString &imagePath) const
{
    return SectionAvatarRules::pictureSource(imagePath);
}
