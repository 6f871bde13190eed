#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// What a section card says of a section's day: whether it is done, the
// status line and the fill of its bar. "total" is the number of azkar in
// the section, "completed" how many of them are complete today.
class SectionCardRules final
{
public:
    SectionCardRules() = delete;

    // A section without azkar is never done.
    [[nodiscard]] static bool isDone(int completed, int total);
    // "اكتمل اليوم", the number of azkar before any is complete, else
    // "أتممت 3 من 7".
    [[nodiscard]] static QString status(int completed, int total);
    // Bar fill in 0..1; empty for an empty section.
    [[nodiscard]] static double progress(int done, int total);
};

// The card and avatar rules for QML, plus the sources of the avatar images.
// Creating it registers the "sectionavatar" image provider on the engine,
// and every avatar asks it for its sources first, so the provider is there
// before the first image request. The methods are instance methods on
// purpose: QML calls static ones without ever creating the singleton.
class SectionCardRulesQml final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SectionCardRules)
    QML_SINGLETON

public:
    static SectionCardRulesQml *create(QQmlEngine *engine, QJSEngine *);

    Q_INVOKABLE bool isDone(int completed, int total) const
    {
        return SectionCardRules::isDone(completed, total);
    }
    Q_INVOKABLE QString status(int completed, int total) const
    {
        return SectionCardRules::status(completed, total);
    }
    Q_INVOKABLE double progress(int done, int total) const
    {
        return SectionCardRules::progress(done, total);
    }

    // Whether an avatar draws the section's picture: an image section whose
    // file can be read now. Anything else draws the glyph.
    Q_INVOKABLE bool showsImage(bool isImage, const QString &imagePath) const;
    Q_INVOKABLE QUrl gradientSource(const QColor &color, bool rightToLeft) const;
    Q_INVOKABLE QUrl pictureSource(const QString &imagePath) const;

private:
    // Not default-constructible, or QML would skip create().
    explicit SectionCardRulesQml(QObject *parent)
        : QObject(parent)
    { }
};
