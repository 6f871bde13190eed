// Any text and query: the ranges of ArabicText::matches must lie in the
// text, come in order without overlapping, and each fold to the query.
#include "core/arabic_text.h"
#include "core/folded_texts.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Most bytes pick a unit that folding treats specially (so the fuzzer meets
// marks, hamza forms and spaces often); 0xFF takes the next two bytes as a
// raw unit, so every UTF-16 unit is reachable.
constexpr char16_t kAlphabet[] = {
    u' ',
    u'\t',
    u'\n',
    u'A',
    u'a',
    u'Z',
    u'3',
    u'\u0660',
    u'\u0621',
    u'\u0622',
    u'\u0623',
    u'\u0624',
    u'\u0625',
    u'\u0626',
    u'\u0627',
    u'\u0629',
    u'\u0644',
    u'\u0647',
    u'\u0648',
    u'\u0649',
    u'\u064A',
    u'\u0671',
    u'\u0610',
    u'\u061A',
    u'\u061B',
    u'\u0640',
    u'\u064B',
    u'\u0651',
    u'\u065F',
    u'\u0670',
    u'\u06D6',
    u'\u06ED',
    u'\u06EE',
    u'\u00A0',
    u'\u3000',
    char16_t(0xD83D),
    char16_t(0xDE00),
    u'\u0000',
};
constexpr size_t kAlphabetSize = sizeof(kAlphabet) / sizeof(kAlphabet[0]);

QString decode(const uint8_t *data, size_t size)
{
    QString s;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && i + 2 < size) {
            s.append(QChar(char16_t(data[i + 1] | data[i + 2] << 8)));
            i += 2;
        } else {
            s.append(QChar(kAlphabet[data[i] % kAlphabetSize]));
        }
    }
    return s;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_arabic_matches: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // First byte: how many of the following bytes make the query.
    const size_t querySize = std::min<size_t>(data[0] % 16, size - 1);
    const QString query = decode(data + 1, querySize);
    const QString text = decode(data + 1 + querySize, size - 1 - querySize);

    const QList<MatchRange> ranges = ArabicText::matches(text, query);
    const QString q = ArabicText::foldQuery(query);
    qsizetype previousEnd = 0;
    for (const MatchRange &r : ranges) {
        if (r.start < 0 || r.end > text.size() || r.start >= r.end)
            fail("range out of bounds or empty");
        if (r.start < previousEnd)
            fail("ranges overlap or are out of order");
        if (ArabicText::normalize(QStringView(text).sliced(r.start, r.end - r.start)) != q)
            fail("range does not fold to the query");
        previousEnd = r.end;
    }
    if (ArabicText::contains(text, query) != !ranges.isEmpty())
        fail("hit test disagrees with the ranges");
    if (ranges != ArabicText::matchesFolded(text, q))
        fail("matches and matchesFolded disagree");
    if (ranges != ArabicText::matchesFolded(text, ArabicText::normalize(text), q))
        fail("ranges from the kept fold disagree");

    // Kept side by side as the results list keeps them, the text cut in two
    // is searched once: each part is a hit exactly when its own test is.
    const qsizetype cut = text.size() / 2;
    const QStringView parts[] = { QStringView(text).first(cut), QStringView(text).sliced(cut) };
    FoldedTexts kept;
    for (const QStringView part : parts)
        kept.append(part);
    QList<qsizetype> expectedHits;
    for (qsizetype i = 0; i < 2; ++i) {
        if (ArabicText::containsFolded(parts[i], q))
            expectedHits.append(i);
        if (kept.contains(i, q) != ArabicText::containsFolded(parts[i], q))
            fail("a kept text's hit test disagrees");
    }
    if (kept.indicesContaining(q) != expectedHits)
        fail("the search over the kept texts disagrees");

    // The one-unit-at-a-time fold with its index map is the reference for
    // the fast fold and search.
    const auto [map, folded] = ArabicText::_normalizeWithMap(text);
    if (folded != ArabicText::normalize(text) || map.size() != folded.size())
        fail("index map and folded text disagree");
    if (q != ArabicText::_normalizeWithMap(query.trimmed()).second)
        fail("query folded differently");
    qsizetype expected = 0;
    if (!q.isEmpty()) {
        for (qsizetype c = folded.indexOf(q); c >= 0; c = folded.indexOf(q, c + q.size())) {
            if (size_t(expected) >= size_t(ranges.size()) || ranges[expected].start != map[c])
                fail("a range is missing or starts elsewhere");
            ++expected;
        }
    }
    if (expected != ranges.size())
        fail("more ranges than occurrences");
    for (qsizetype k = 0; k < map.size(); ++k) {
        if (map[k] < 0 || map[k] >= text.size() || (k > 0 && map[k] <= map[k - 1])
            || ArabicText::_isIgnorable(text.at(map[k]).unicode()))
            fail("index map is not increasing into kept units");
    }
    return 0;
}
