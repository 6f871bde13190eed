#include "screens/search/search_excerpt.h"

SearchExcerpt SearchExcerpt::of(QStringView text, QStringView query)
{
    const QStringView trimmed = text.trimmed();
    return of(trimmed, ArabicText::matches(trimmed, query));
}

SearchExcerpt SearchExcerpt::of(QStringView trimmedText, const QList<MatchRange> &ranges)
{
    qsizetype start = 0;
    if (!ranges.isEmpty() && ranges.first().start > kDeepMatch) {
        const qsizetype space = trimmedText.lastIndexOf(u' ', ranges.first().start - kLeadIn);
        start = space < 0 ? 0 : space + 1;
    }
    SearchExcerpt excerpt;
    const qsizetype shift = start > 0 ? kEllipsis.size() : 0;
    excerpt.text = (start > 0 ? kEllipsis : QString()) + trimmedText.mid(start).toString();
    for (const MatchRange &r : ranges) {
        // Ranges that end before the excerpt are left out; one that begins
        // before it is cut to its start.
        if (r.end <= start)
            continue;
        excerpt.highlights.append({ std::max(r.start, start) - start + shift, r.end - start + shift });
    }
    return excerpt;
}
