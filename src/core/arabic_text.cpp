#include "core/arabic_text.h"

#include <QVarLengthArray>
#include <QVariantMap>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// TAZORA_ARABIC_NO_SIMD builds the portable path on x86 too, so that it
// can be tested where it is not the default.
#if (defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)) && !defined(TAZORA_ARABIC_NO_SIMD)
#include <tmmintrin.h>
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif
#define TAZORA_ARABIC_SIMD
#endif

namespace {

// What each unit of the Arabic block U+0600..U+06FF folds to; 0 means the
// unit is dropped (no unit of the block folds to U+0000, so 0 is free).
constexpr std::array<char16_t, 256> makeArabicTable()
{
    std::array<char16_t, 256> t {};
    for (int i = 0; i < 256; ++i)
        t[i] = char16_t(0x0600 + i);
    auto drop = [&t](int from, int to) {
        for (int cp = from; cp <= to; ++cp)
            t[cp - 0x0600] = 0;
    };
    drop(0x0610, 0x061A); // honorific and small signs
    drop(0x064B, 0x065F); // tanween, short vowels, shadda, sukun, ...
    drop(0x0670, 0x0670); // superscript alef
    drop(0x06D6, 0x06ED); // Quranic annotation and pause marks
    drop(0x0640, 0x0640); // tatweel
    for (int cp : { 0x0622, 0x0623, 0x0625, 0x0671 })
        t[cp - 0x0600] = u'\u0627'; // alef forms -> alef
    t[0x0624 - 0x0600] = u'\u0648'; // waw with hamza -> waw
    t[0x0626 - 0x0600] = u'\u064A'; // yeh with hamza -> yeh
    t[0x0649 - 0x0600] = u'\u064A'; // alef maqsura -> yeh
    t[0x0629 - 0x0600] = u'\u0647'; // taa marbuta -> heh
    return t;
}

constexpr std::array<char16_t, 256> kArabic = makeArabicTable();

inline bool ignorable(char16_t u)
{
    return (u >> 8) == 0x06 && kArabic[u & 0xFF] == 0;
}

// White space as QChar::isSpace has it (the query is trimmed by that), as a
// 0/1 without branches: tab to carriage return, NEL, line and paragraph
// separators, and the space separators (U+0020, no-break space, the U+2000
// spaces, narrow no-break, medium mathematical, ideographic, ogham).
inline unsigned isWhite(unsigned u)
{
    return (u == 0x20) | (u - 0x09u < 5u) | (u == 0x85) | (u == 0xA0) | (u == 0x1680)
        | (u - 0x2000u < 11u) | (u - 0x2028u < 2u) | (u == 0x202F) | (u == 0x205F) | (u == 0x3000);
}

// Folds src[i, n) into dst from position k on and returns the new folded
// length. Every run of white space becomes one U+0020: a white unit after a
// written space writes nothing (the texts keep doubled spaces and line
// breaks, users type one space). Branch-free on purpose: vowelled text
// alternates letters, marks and spaces too irregularly for a branch
// predictor.
template <bool WithMap>
inline qsizetype foldScalar(const char16_t *src, qsizetype n, char16_t *dst, qsizetype *map,
    qsizetype k = 0, qsizetype i = 0)
{
    unsigned afterSpace = k > 0 && dst[k - 1] == u' ';
    for (; i < n; ++i) {
        const unsigned u = src[i];
        const unsigned arabic = kArabic[u & 0xFF];
        const unsigned inBlock = (u >> 8) == 0x06;
        const unsigned white = isWhite(u);
        const unsigned whiteMask = 0u - white;
        const unsigned other = ((u + ((u - u'A' < 26u) << 5)) & ~whiteMask) | (u' ' & whiteMask);
        const unsigned blockMask = 0u - inBlock;
        dst[k] = char16_t((arabic & blockMask) | (other & ~blockMask));
        if constexpr (WithMap)
            map[k] = i;
        const unsigned keep = ((inBlock ^ 1u) | (arabic != 0)) & ~(white & afterSpace);
        // A dropped mark or a swallowed space leaves the state as it was.
        afterSpace = (afterSpace & (keep ^ 1u)) | (keep & white);
        k += keep;
    }
    return k;
}

// The fold works in blocks of 8 source units. When asked, it notes for each
// block the folded length before it, which later leads from a folded
// position back to its source unit without an index map per unit.
constexpr qsizetype kBlock = 8;

qsizetype blockCount(qsizetype n)
{
    return (n + kBlock - 1) / kBlock;
}

qsizetype foldBlocksScalar(const char16_t *src, qsizetype n, char16_t *dst, qsizetype *blockStarts)
{
    if (!blockStarts)
        return foldScalar<false>(src, n, dst, nullptr);
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; i += kBlock) {
        blockStarts[i / kBlock] = k;
        k = foldScalar<false>(src, std::min(n, i + kBlock), dst, nullptr, k, i);
    }
    return k;
}

#ifdef TAZORA_ARABIC_SIMD
// Eight units at a time: the folding table is a handful of ranges and
// single units, so it is computed with compares instead of a lookup.
inline __m128i inRange(__m128i u, char16_t lo, char16_t hi)
{
    const __m128i x = _mm_sub_epi16(u, _mm_set1_epi16(short(lo)));
    return _mm_cmpeq_epi16(_mm_subs_epu16(x, _mm_set1_epi16(short(hi - lo))), _mm_setzero_si128());
}

inline __m128i equals(__m128i u, char16_t v)
{
    return _mm_cmpeq_epi16(u, _mm_set1_epi16(short(v)));
}

inline __m128i replace(__m128i out, __m128i where, char16_t by)
{
    return _mm_or_si128(
        _mm_andnot_si128(where, out), _mm_and_si128(where, _mm_set1_epi16(short(by))));
}

// The lanes that folding drops (marks, signs, tatweel).
inline __m128i droppedLanes(__m128i u)
{
    return _mm_or_si128(_mm_or_si128(inRange(u, 0x0610, 0x061A), inRange(u, 0x064B, 0x065F)),
        _mm_or_si128(
            _mm_or_si128(equals(u, 0x0670), equals(u, 0x0640)), inRange(u, 0x06D6, 0x06ED)));
}

// The white lanes, as isWhite has them.
inline __m128i whiteLanes(__m128i u)
{
    const __m128i white = _mm_or_si128(_mm_or_si128(equals(u, 0x20), inRange(u, 0x09, 0x0D)),
        _mm_or_si128(equals(u, 0x85), equals(u, 0xA0)));
    // The spaces above U+1680 are rare: tested for only when a unit in
    // their stretch is there at all.
    if (!_mm_movemask_epi8(inRange(u, 0x1680, 0x3000)))
        return white;
    return _mm_or_si128(white,
        _mm_or_si128(_mm_or_si128(_mm_or_si128(equals(u, 0x1680), inRange(u, 0x2000, 0x200A)),
                         _mm_or_si128(inRange(u, 0x2028, 0x2029), equals(u, 0x202F))),
            _mm_or_si128(equals(u, 0x205F), equals(u, 0x3000))));
}

// One bit per lane of a compare result.
inline unsigned laneBits(__m128i m)
{
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(m, m))) & 0xFF;
}

// For each 8-bit set of dropped lanes: the byte shuffle that moves the kept
// lanes to the front in order, and how many are kept.
struct CompactTable
{
    alignas(16) std::array<std::array<uint8_t, 16>, 256> shuffle {};
    std::array<uint8_t, 256> kept {};
};

constexpr CompactTable makeCompactTable()
{
    CompactTable t;
    for (int drop = 0; drop < 256; ++drop) {
        int k = 0;
        for (int lane = 0; lane < 8; ++lane) {
            if (!(drop & (1 << lane))) {
                t.shuffle[drop][2 * k] = uint8_t(2 * lane);
                t.shuffle[drop][2 * k + 1] = uint8_t(2 * lane + 1);
                ++k;
            }
        }
        for (int j = 2 * k; j < 16; ++j)
            t.shuffle[drop][j] = 0x80; // zero the unused tail
        t.kept[drop] = uint8_t(k);
    }
    return t;
}

constexpr CompactTable kCompact = makeCompactTable();

// SSSE3 (for the shuffle) is not part of the x86-64 baseline, so it is
// chosen at run time; without it the scalar fold serves.
#if defined(__GNUC__) || defined(__clang__)
#define TAZORA_TARGET_SSSE3 __attribute__((target("ssse3")))
bool hasSsse3()
{
    return __builtin_cpu_supports("ssse3");
}
#else
#define TAZORA_TARGET_SSSE3
bool hasSsse3()
{
    int info[4];
    __cpuid(info, 1);
    return (info[2] >> 9) & 1;
}
#endif

TAZORA_TARGET_SSSE3 qsizetype foldSsse3(
    const char16_t *src, qsizetype n, char16_t *dst, qsizetype *blockStarts)
{
    qsizetype k = 0;
    qsizetype i = 0;
    unsigned afterSpace = 0;
    for (; i + kBlock <= n; i += kBlock) {
        if (blockStarts)
            blockStarts[i / kBlock] = k;
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        const __m128i dropped = droppedLanes(u);
        __m128i out = _mm_add_epi16(u, _mm_and_si128(inRange(u, u'A', u'Z'), _mm_set1_epi16(0x20)));
        out = replace(out,
            _mm_or_si128(
                _mm_or_si128(inRange(u, 0x0622, 0x0623), equals(u, 0x0625)), equals(u, 0x0671)),
            0x0627);
        out = replace(out, equals(u, 0x0624), 0x0648);
        out = replace(out, _mm_or_si128(equals(u, 0x0626), equals(u, 0x0649)), 0x064A);
        out = replace(out, equals(u, 0x0629), 0x0647);
        const __m128i white = whiteLanes(u);
        out = replace(out, white, u' ');

        // A white lane is swallowed when the lane before it is white (for
        // the first lane: when the last unit written is a space, `afterSpace`,
        // kept in a register so that blocks do not wait on the store of the
        // one before). That holds while no dropped mark stands right after a
        // white lane; for the rare block where one does, the one-unit fold
        // decides.
        const unsigned marks = laneBits(dropped);
        const unsigned whites = laneBits(white);
        const unsigned afterWhite = ((whites << 1) | afterSpace) & 0xFF;
        if (marks & afterWhite) {
            k = foldScalar<false>(src, i + kBlock, dst, nullptr, k, i);
            afterSpace = k > 0 && dst[k - 1] == u' ';
            continue;
        }
        const unsigned drop = marks | (whites & afterWhite);
        const unsigned kept = ~drop & 0xFF;
        if (kept)
            afterSpace = (whites >> (std::bit_width(kept) - 1)) & 1u;

        // dst has room for n units and k <= i, so a full 8-unit store fits.
        const __m128i shuffle
            = _mm_load_si128(reinterpret_cast<const __m128i *>(kCompact.shuffle[drop].data()));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + k), _mm_shuffle_epi8(out, shuffle));
        k += kCompact.kept[drop];
    }
    if (i < n && blockStarts)
        blockStarts[i / kBlock] = k;
    return foldScalar<false>(src, n, dst, nullptr, k, i);
}

qsizetype fold(const char16_t *src, qsizetype n, char16_t *dst, qsizetype *blockStarts = nullptr)
{
    static const bool ssse3 = hasSsse3();
    return ssse3 ? foldSsse3(src, n, dst, blockStarts) : foldBlocksScalar(src, n, dst, blockStarts);
}

// First index >= from where needle (not empty) occurs in haystack, or -1.
// Candidates are the places where both the first and the last unit of the
// needle match, eight at a time; only those are compared in full.
qsizetype find(QStringView haystack, QStringView needle, qsizetype from)
{
    const char16_t *h = haystack.utf16();
    const char16_t *q = needle.utf16();
    const qsizetype n = haystack.size();
    const qsizetype m = needle.size();
    const __m128i first = _mm_set1_epi16(short(q[0]));
    const __m128i last = _mm_set1_epi16(short(q[m - 1]));
    qsizetype i = from;
    for (; i + m - 1 + 8 <= n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(h + i + m - 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(a, first), _mm_cmpeq_epi16(b, last))));
        while (mask) {
            const int bit = std::countr_zero(mask);
            const qsizetype at = i + bit / 2;
            if (m <= 2 || std::memcmp(h + at + 1, q + 1, size_t(m - 2) * sizeof(char16_t)) == 0)
                return at;
            mask &= ~(3u << bit);
        }
    }
    // The last few places, one by one: a call into QStringView::indexOf
    // costs more than these on the short texts searched.
    for (; i <= n - m; ++i) {
        if (h[i] == q[0] && h[i + m - 1] == q[m - 1]
            && (m <= 2 || std::memcmp(h + i + 1, q + 1, size_t(m - 2) * sizeof(char16_t)) == 0))
            return i;
    }
    return -1;
}
#else
qsizetype fold(const char16_t *src, qsizetype n, char16_t *dst, qsizetype *blockStarts = nullptr)
{
    return foldBlocksScalar(src, n, dst, blockStarts);
}

qsizetype find(QStringView haystack, QStringView needle, qsizetype from)
{
    return haystack.indexOf(needle, from);
}
#endif

// The folded text of the zikr being searched lives in grow-only buffers per
// thread, so a search over many azkar does not allocate per zikr.
struct Scratch
{
    std::vector<char16_t> folded;
    std::vector<qsizetype> blockStarts;
};

Scratch &scratch()
{
    thread_local Scratch s;
    return s;
}

QStringView foldToScratch(QStringView text, bool withBlockStarts)
{
    Scratch &s = scratch();
    const auto n = size_t(text.size());
    if (s.folded.size() < n)
        s.folded.resize(n);
    qsizetype *starts = nullptr;
    if (withBlockStarts) {
        if (s.blockStarts.size() < size_t(blockCount(text.size())))
            s.blockStarts.resize(size_t(blockCount(text.size())));
        starts = s.blockStarts.data();
    }
    const qsizetype k = fold(text.utf16(), text.size(), s.folded.data(), starts);
    return QStringView(s.folded.data(), k);
}

// The source position of folded unit `target`, given the block starts the
// fold left in the scratch: from the last block that starts at or before
// it, walk the few units up to it.
qsizetype sourceOf(QStringView text, qsizetype target)
{
    const Scratch &s = scratch();
    const qsizetype *starts = s.blockStarts.data();
    const qsizetype block
        = std::upper_bound(starts, starts + blockCount(text.size()), target) - starts - 1;
    const char16_t *src = text.utf16();
    qsizetype fi = starts[block];
    bool afterSpace = fi > 0 && s.folded[size_t(fi - 1)] == u' ';
    for (qsizetype si = block * kBlock;; ++si) {
        const bool white = isWhite(src[si]);
        const bool kept = !ignorable(src[si]) && !(white && afterSpace);
        if (kept && fi == target)
            return si;
        if (kept) {
            afterSpace = white;
            ++fi;
        }
    }
}

// Whether folding leaves `u` only where the source has `u` itself: an
// Arabic letter that no other unit folds to (not alef, waw, yeh or heh,
// which the hamza seats, taa marbuta and alef maqsura become).
bool onlyItself(char16_t u)
{
    return (u >> 8) == 0x06 && kArabic[u & 0xFF] == u && u != u'\u0627' && u != u'\u0648'
        && u != u'\u064A' && u != u'\u0647';
}

// Whether both units occur in `text` (the same unit twice asks for one).
bool hasBoth(QStringView text, char16_t a, char16_t b)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    bool foundA = false;
    bool foundB = false;
    qsizetype i = 0;
#ifdef TAZORA_ARABIC_SIMD
    const __m128i va = _mm_set1_epi16(short(a));
    const __m128i vb = _mm_set1_epi16(short(b));
    for (; i + 8 <= n && !(foundA && foundB); i += 8) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
        foundA = foundA || _mm_movemask_epi8(_mm_cmpeq_epi16(u, va)) != 0;
        foundB = foundB || _mm_movemask_epi8(_mm_cmpeq_epi16(u, vb)) != 0;
    }
#endif
    for (; i < n && !(foundA && foundB); ++i) {
        foundA = foundA || p[i] == a;
        foundB = foundB || p[i] == b;
    }
    return foundA && foundB;
}

// A cheap "no" before the fold: a letter of the query that only comes from
// itself must be in the source text as it is. Most texts of a library lack
// one of the query's rarer letters, and looking for two units costs a
// fraction of folding.
bool mayContain(QStringView text, QStringView foldedQuery)
{
    char16_t first = 0;
    char16_t second = 0;
    for (const QChar c : foldedQuery) {
        const char16_t u = c.unicode();
        if (!onlyItself(u))
            continue;
        if (!first)
            first = u;
        else if (u != first) {
            second = u;
            break;
        }
    }
    if (!first)
        return true;
    return hasBoth(text, first, second ? second : first);
}

using QueryBuffer = QVarLengthArray<char16_t, 64>;

QStringView foldQueryInto(QStringView query, QueryBuffer &buf)
{
    const QStringView trimmed = query.trimmed();
    buf.resize(trimmed.size());
    const qsizetype k = fold(trimmed.utf16(), trimmed.size(), buf.data());
    return QStringView(buf.data(), k);
}

} // namespace

bool ArabicText::_isIgnorable(char16_t unit)
{
    return ignorable(unit);
}

QString ArabicText::normalize(QStringView text)
{
    QString out(text.size(), Qt::Uninitialized);
    const qsizetype k = fold(text.utf16(), text.size(), reinterpret_cast<char16_t *>(out.data()));
    out.resize(k);
    return out;
}

std::pair<QList<qsizetype>, QString> ArabicText::_normalizeWithMap(QStringView text)
{
    // Deliberately the plain one-unit-at-a-time fold: it is the reference
    // the fast paths are checked against.
    QString folded(text.size(), Qt::Uninitialized);
    QList<qsizetype> map(text.size());
    const qsizetype k = foldScalar<true>(
        text.utf16(), text.size(), reinterpret_cast<char16_t *>(folded.data()), map.data());
    folded.resize(k);
    map.resize(k);
    return { std::move(map), std::move(folded) };
}

qsizetype ArabicText::normalizeInto(QStringView text, char16_t *out)
{
    return fold(text.utf16(), text.size(), out);
}

qsizetype ArabicText::indexOfFolded(QStringView folded, QStringView foldedQuery, qsizetype from)
{
    if (foldedQuery.isEmpty() || from < 0 || foldedQuery.size() > folded.size() - from)
        return -1;
    return find(folded, foldedQuery, from);
}

QString ArabicText::foldQuery(QStringView query)
{
    return normalize(query.trimmed());
}

QList<MatchRange> ArabicText::matches(QStringView text, QStringView query)
{
    QueryBuffer buf;
    return matchesFolded(text, foldQueryInto(query, buf));
}

bool ArabicText::contains(QStringView text, QStringView query)
{
    QueryBuffer buf;
    return containsFolded(text, foldQueryInto(query, buf));
}

bool ArabicText::containsFolded(QStringView text, QStringView foldedQuery)
{
    if (foldedQuery.isEmpty() || foldedQuery.size() > text.size())
        return false;
    if (!mayContain(text, foldedQuery))
        return false;
    return find(foldToScratch(text, false), foldedQuery, 0) >= 0;
}

namespace {

// Leads from positions in the fold of `text`, asked for in increasing
// order, to the units of `text` they came from: it walks `text` forward
// once, counting what the fold keeps eight units at a time and unit by unit
// only in the block where the position lies. A position past the end of
// the fold answers text.size().
class SourceWalker
{
public:
    explicit SourceWalker(QStringView text)
        : _src(text.utf16())
        , _n(text.size())
    { }

    qsizetype sourceOf(qsizetype target)
    {
        while (_si < _n) {
#ifdef TAZORA_ARABIC_SIMD
            if (_si + kBlock <= _n && _skipBlock(target))
                continue;
#endif
            // Unit by unit to the end of this block, as foldScalar keeps them.
            const qsizetype end = std::min(_n, _si + kBlock);
            for (; _si < end; ++_si) {
                const unsigned white = isWhite(_src[_si]);
                const bool kept = !ignorable(_src[_si]) && !(white && _afterSpace);
                if (kept && _fi == target)
                    return _si;
                if (kept) {
                    _afterSpace = white;
                    ++_fi;
                }
            }
        }
        return _n;
    }

private:
#ifdef TAZORA_ARABIC_SIMD
    // Passes over the next eight units when `target` is not among what the
    // fold keeps of them; false (nothing moved) when it is, or when a mark
    // follows a white unit there (the unit walk decides those, as the fold).
    bool _skipBlock(qsizetype target)
    {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i *>(_src + _si));
        const unsigned marks = laneBits(droppedLanes(u));
        const unsigned whites = laneBits(whiteLanes(u));
        const unsigned afterWhite = ((whites << 1) | _afterSpace) & 0xFF;
        if (marks & afterWhite)
            return false;
        const unsigned drop = marks | (whites & afterWhite);
        const qsizetype count = kCompact.kept[drop];
        if (_fi + count > target)
            return false;
        const unsigned kept = ~drop & 0xFF;
        if (kept)
            _afterSpace = (whites >> (std::bit_width(kept) - 1)) & 1u;
        _fi += count;
        _si += kBlock;
        return true;
    }
#endif

    const char16_t *_src;
    qsizetype _n;
    qsizetype _si = 0; // next source unit
    qsizetype _fi = 0; // folded units before it
    unsigned _afterSpace = 0;
};

// The ranges of the matches in `text` of the query, given its fold
// `folded` and the first match there, `first`.
QList<MatchRange> mapFoldedMatches(
    QStringView text, QStringView folded, QStringView foldedQuery, qsizetype first)
{
    QList<MatchRange> ranges;
    const qsizetype m = foldedQuery.size();
    const char16_t *src = text.utf16();
    const qsizetype n = text.size();
    SourceWalker walk(text);
    for (qsizetype c = first; c >= 0; c = find(folded, foldedQuery, c + m)) {
        const qsizetype start = walk.sourceOf(c);
        qsizetype end = std::min(n, walk.sourceOf(c + m - 1) + 1);
        // The marks and tatweel after the last letter belong to it.
        while (end < n && ignorable(src[end]))
            ++end;
        ranges.append({ start, end });
    }
    return ranges;
}

// Every match of the query in `text`, as ranges of `text`: the text is
// folded with its block starts, searched, and each hit mapped back.
QList<MatchRange> mapMatches(QStringView text, QStringView foldedQuery)
{
    QList<MatchRange> ranges;
    const qsizetype m = foldedQuery.size();
    const QStringView folded = foldToScratch(text, true);
    const char16_t *src = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype c = find(folded, foldedQuery, 0); c >= 0; c = find(folded, foldedQuery, c + m)) {
        const qsizetype start = sourceOf(text, c);
        qsizetype end = sourceOf(text, c + m - 1) + 1;
        // The marks and tatweel after the last letter belong to it.
        while (end < n && ignorable(src[end]))
            ++end;
        ranges.append({ start, end });
    }
    return ranges;
}

} // namespace

QList<MatchRange> ArabicText::matchesFolded(QStringView text, QStringView foldedQuery)
{
    const qsizetype m = foldedQuery.size();
    if (m == 0 || m > text.size() || !mayContain(text, foldedQuery))
        return {};
    return mapMatches(text, foldedQuery);
}

QList<MatchRange> ArabicText::matchesFolded(
    QStringView text, QStringView folded, QStringView foldedQuery)
{
    const qsizetype first = indexOfFolded(folded, foldedQuery);
    if (first < 0)
        return {};
    return mapFoldedMatches(text, folded, foldedQuery, first);
}

QVariantList ArabicTextQml::matches(const QString &text, const QString &query)
{
    QVariantList list;
    for (const MatchRange &r : ArabicText::matches(text, query))
        list.append(
            QVariantMap { { QStringLiteral("start"), r.start }, { QStringLiteral("end"), r.end } });
    return list;
}
