#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// One run of a note as it is shown: plain text, or a link that shows `text`
// and opens `url`. start and end give the run's place in the original note,
// so the runs of a note lie end to start and cover all of it.
struct LinkSpan
{
    Q_GADGET
    QML_VALUE_TYPE(linkSpan)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(bool isLink MEMBER isLink CONSTANT)
    Q_PROPERTY(int start READ startInt CONSTANT)
    Q_PROPERTY(int end READ endInt CONSTANT)

public:
    QString text;
    QString url; // empty for plain text
    bool isLink = false;
    qsizetype start = 0;
    qsizetype end = 0;

    [[nodiscard]] int startInt() const { return int(start); }
    [[nodiscard]] int endInt() const { return int(end); }
    friend bool operator==(const LinkSpan &, const LinkSpan &) = default;
};

// The link syntax of notes. Two forms: a labelled link "[label](https://…)"
// whose label may run over several lines, and a bare link starting with
// http://, https:// or www. that runs to the next white space, punctuation
// included. The QML view that draws a note is widgets/LinkifiedText.qml;
// this is its logic.
class LinkifiedText final
{
public:
    LinkifiedText() = delete;

    // Both forms, case-insensitive: group 1 label and 2 URL of a labelled
    // link, group 3 a bare link. Made once, shared.
    [[nodiscard]] static const QRegularExpression &pattern();
    // The labelled form alone, case-sensitive: what copy, share and the PDF
    // reduce to plain text.
    [[nodiscard]] static const QRegularExpression &labelledPattern();

    // The note cut into plain and link runs, in order. A labelled link shows
    // its label; a bare link shows itself and opens itself, with "https://"
    // in front when it starts with a lower-case "www.".
    [[nodiscard]] static QList<LinkSpan> spans(const QString &text);

    // The runs as HTML for a Text item in rich-text format: white space and
    // line breaks kept, each link an <a href> drawn in linkColor and
    // underlined. Its linkActivated(link) hands over the target URL.
    [[nodiscard]] static QString richText(const QString &text, const QColor &linkColor);
};

// QML access: LinkSpans.spans(note), LinkSpans.richText(note, color).
class LinkSpansQml final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LinkSpans)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] static QVariantList spans(const QString &text);
    Q_INVOKABLE [[nodiscard]] static QString richText(const QString &text, const QColor &linkColor)
    {
        return LinkifiedText::richText(text, linkColor);
    }
};
