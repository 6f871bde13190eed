#include "screens/sections/search_excerpt.h"

SearchExcerpt SearchExcerpt::of(QStringView text, QStringView query)
{
    const QStringView trimmed = text.trimmed();
    return of(trimmed, ArabicText::matches(trimmed, query));
}

namespace {

// The card lays its excerpt out as one paragraph, where a line feed is no
// break and takes no room: the words on either side of it would touch. Each
// unit that ends a line becomes one space, so every range keeps its place.
QString oneParagraph(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        switch (c.unicode()) {
        case u'\n':
        case u'\r':
        case u'\v':
        case u'\f':
        case u'\t':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            c = u' ';
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace

SearchExcerpt SearchExcerpt::of(QStringView trimmedText, const QList<MatchRange> &ranges)
{
    const QString paragraph = oneParagraph(trimmedText);
    qsizetype start = 0;
    if (!ranges.isEmpty() && ranges.first().start > kDeepMatch) {
        const qsizetype space = paragraph.lastIndexOf(u' ', ranges.first().start - kLeadIn);
        start = space < 0 ? 0 : space + 1;
    }
    SearchExcerpt excerpt;
    const qsizetype shift = start > 0 ? kEllipsis.size() : 0;
    excerpt.text = (start > 0 ? kEllipsis : QString()) + paragraph.mid(start);
    for (const MatchRange &r : ranges) {
        // Ranges that end before the excerpt are left out; one that begins
        // before it is cut to its start.
        if (r.end <= start)
            continue;
        excerpt.highlights.append(
            { std::max(r.start, start) - start + shift, r.end - start + shift });
    }
    return excerpt;
}
