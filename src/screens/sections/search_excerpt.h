#pragma once

#include "core/arabic_text.h"

#include <QList>
#include <QString>
#include <QStringView>

// What a search hit's card shows of its zikr: the text from a little before
// the first match when that lies deep in the text (led by "… "), and the
// stretches to highlight, as positions in the excerpt. Line breaks show as
// spaces, one for one, so the words on either side stay apart.
struct SearchExcerpt
{
    QString text;
    QList<MatchRange> highlights;

    // A first match starting after this position moves the excerpt's start
    static constexpr qsizetype kDeepMatch = 70;
    // to the word start found looking back from this far before the match.
    static constexpr qsizetype kLeadIn = 40;
    static inline const QString kEllipsis = QStringLiteral("… ");

    // `text` is the zikr's text (trimmed here); `query` the raw query.
    [[nodiscard]] static SearchExcerpt of(QStringView text, QStringView query);
    // The same with the ranges already found in the trimmed text.
    [[nodiscard]] static SearchExcerpt of(QStringView trimmedText, const QList<MatchRange> &ranges);

    friend bool operator==(const SearchExcerpt &, const SearchExcerpt &) = default;
};
