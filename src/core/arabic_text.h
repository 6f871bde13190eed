#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <utility>

// A found stretch of the searched text: [start, end) in UTF-16 code units.
struct MatchRange
{
    qsizetype start = 0;
    qsizetype end = 0;

    friend bool operator==(const MatchRange &, const MatchRange &) = default;
};

// Folding of Arabic text for search: vowel marks, Quranic signs and tatweel
// are dropped and the hamza seats, taa marbuta and alef maqsura are reduced
// to their bare letters, and every run of white space (line breaks and
// no-break spaces too) becomes one space, so that a bare query typed with
// single spaces finds a vowelled text that keeps doubled spaces. Works on
// UTF-16 code units; nothing here allocates per call beyond the results.
class ArabicText final
{
public:
    ArabicText() = delete;

    [[nodiscard]] static QString normalize(QStringView text);
    // The folded text with, for each of its units, the position in `text` of
    // the unit it came from.
    [[nodiscard]] static std::pair<QList<qsizetype>, QString> _normalizeWithMap(QStringView text);
    // True for the units that folding drops.
    [[nodiscard]] static bool _isIgnorable(char16_t unit);

    // normalize() into `out`, which has room for text.size() units; returns
    // the folded length.
    static qsizetype normalizeInto(QStringView text, char16_t *out);

    // The substring search the hit test runs over folded text: the first
    // index >= from where `foldedQuery` starts in `folded`, or -1 (also for
    // an empty query).
    [[nodiscard]] static qsizetype indexOfFolded(
        QStringView folded, QStringView foldedQuery, qsizetype from = 0);

    // The query as it is searched for: trimmed, then folded. Empty means
    // "no search".
    [[nodiscard]] static QString foldQuery(QStringView query);

    // Every non-overlapping occurrence of the folded query in `text`, in
    // order, as ranges of `text`; a range takes in the marks that follow its
    // last letter.
    [[nodiscard]] static QList<MatchRange> matches(QStringView text, QStringView query);
    [[nodiscard]] static QList<MatchRange> matchesFolded(QStringView text, QStringView foldedQuery);
    // The same for a text whose folded form is at hand (`folded` is
    // normalize(text)): a text without a hit costs one substring search of
    // `folded`, one with hits a walk of the text up to its last hit, which
    // leads each back to the units it came from.
    [[nodiscard]] static QList<MatchRange> matchesFolded(
        QStringView text, QStringView folded, QStringView foldedQuery);

    // Hit test for the results list: whether matches() would be non-empty,
    // without building any ranges.
    [[nodiscard]] static bool contains(QStringView text, QStringView query);
    [[nodiscard]] static bool containsFolded(QStringView text, QStringView foldedQuery);
};

// QML face of ArabicText; ranges come as a list of {start, end} objects.
class ArabicTextQml final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ArabicText)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString normalize(const QString &text)
    {
        return ArabicText::normalize(text);
    }
    Q_INVOKABLE static bool contains(const QString &text, const QString &query)
    {
        return ArabicText::contains(text, query);
    }
    Q_INVOKABLE static QVariantList matches(const QString &text, const QString &query);
};
