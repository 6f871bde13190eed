// Search over a large generated library of vowelled azkar: ArabicText's hit
// test and ranges against a plain substring search over the same texts
// folded in advance (the floor: what search would cost if folding were free).
// The results list keeps every zikr's folded text (FoldedTexts, made once per
// change of the library), so its hit test is a search over those; the goals
// take that path, and the rows that fold per query stay for comparison.
#include "bench_goal.h"
#include "core/arabic_text.h"
#include "core/folded_texts.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <string_view>

namespace {

constexpr int kAzkar = 10'000;
constexpr int kRuns = 31;

// Bare words; the generator adds marks, tatweel and hamza/taa forms.
const char16_t *const kWords[] = {
    u"الله",
    u"لا",
    u"اله",
    u"الا",
    u"هو",
    u"الحي",
    u"القيوم",
    u"سبحان",
    u"وبحمده",
    u"العظيم",
    u"استغفر",
    u"واتوب",
    u"اليه",
    u"اللهم",
    u"انت",
    u"ربي",
    u"خلقتني",
    u"وانا",
    u"عبدك",
    u"على",
    u"عهدك",
    u"ووعدك",
    u"ما",
    u"استطعت",
    u"اعوذ",
    u"بك",
    u"من",
    u"شر",
    u"صنعت",
    u"ابوء",
    u"لك",
    u"بنعمتك",
    u"علي",
    u"بذنبي",
    u"فاغفر",
    u"لي",
    u"فانه",
    u"يغفر",
    u"الذنوب",
    u"الرحمن",
    u"الرحيم",
    u"مالك",
    u"يوم",
    u"الدين",
    u"اصبحنا",
    u"وامسينا",
    u"الملك",
    u"والحمد",
    u"وحده",
    u"شريك",
    u"له",
    u"قدير",
    u"كل",
    u"شيء",
    u"بسم",
    u"الذي",
    u"يضر",
    u"مع",
    u"اسمه",
    u"في",
    u"الارض",
    u"ولا",
    u"السماء",
    u"وهو",
    u"السميع",
    u"العليم",
    u"رضيت",
    u"بالله",
    u"ربا",
    u"وبالاسلام",
    u"دينا",
    u"وبمحمد",
    u"نبيا",
    u"حسبي",
    u"عليه",
    u"توكلت",
    u"رب",
    u"العرش",
    u"مؤمن",
    u"قائم",
    u"رحمة",
    u"جنة",
    u"ومغفرة",
    u"هدى",
};
constexpr char16_t kMarks[] = { u'\u064E', u'\u064F', u'\u0650', u'\u0652', u'\u0651', u'\u064B',
    u'\u064C', u'\u064D', u'\u0670' };

QString vowelled(std::u16string_view word, std::mt19937 &rng)
{
    std::uniform_int_distribution<int> pct(0, 99);
    std::uniform_int_distribution<size_t> mark(0, std::size(kMarks) - 1);
    QString out;
    for (size_t i = 0; i < word.size(); ++i) {
        char16_t u = word[i];
        if (u == u'ا' && i == 0 && pct(rng) < 40)
            u = pct(rng) < 50 ? u'أ' : u'ٱ';
        else if (u == u'ه' && i + 1 == word.size() && pct(rng) < 20)
            u = u'ة';
        else if (u == u'ي' && i + 1 == word.size() && pct(rng) < 30)
            u = u'ى';
        out.append(QChar(u));
        if (pct(rng) < 75)
            out.append(QChar(kMarks[mark(rng)]));
        if (pct(rng) < 15)
            out.append(QChar(kMarks[mark(rng)]));
        if (i + 1 < word.size() && pct(rng) < 3)
            out.append(QChar(u'\u0640'));
    }
    return out;
}

QList<QString> generate()
{
    std::mt19937 rng(20260305);
    std::uniform_int_distribution<size_t> word(0, std::size(kWords) - 1);
    std::uniform_int_distribution<int> len(70, 130);
    QList<QString> azkar;
    azkar.reserve(kAzkar);
    for (int z = 0; z < kAzkar; ++z) {
        const int target = len(rng);
        QString text;
        while (text.size() < target) {
            if (!text.isEmpty())
                text.append(QLatin1Char(' '));
            text.append(vowelled(kWords[word(rng)], rng));
        }
        azkar.append(text);
    }
    return azkar;
}

// One pass over the library, returning a count that is checked against the
// floor's (and keeps the work from being optimised away).
using Pass = std::function<qsizetype()>;

struct Timing
{
    double best = 1e300; // microseconds
    double median = 0;
    qsizetype result = 0;
};

// The variants run interleaved, one pass each per round, so that a busy
// machine slows them alike; the best round of each is reported, and the
// median beside it.
std::vector<Timing> timeAll(const std::vector<Pass> &passes)
{
    std::vector<Timing> t(passes.size());
    std::vector<std::vector<double>> rounds(passes.size());
    for (int r = 0; r < kRuns; ++r) {
        for (size_t v = 0; v < passes.size(); ++v) {
            const auto t0 = std::chrono::steady_clock::now();
            t[v].result = passes[v]();
            const auto t1 = std::chrono::steady_clock::now();
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            t[v].best = std::min(t[v].best, us);
            rounds[v].push_back(us);
        }
    }
    for (size_t v = 0; v < passes.size(); ++v) {
        std::sort(rounds[v].begin(), rounds[v].end());
        t[v].median = rounds[v][rounds[v].size() / 2];
    }
    return t;
}

// The results list's kept texts: every zikr folded once, side by side.
FoldedTexts keep(const QList<QString> &azkar)
{
    qsizetype units = 0;
    for (const QString &z : azkar)
        units += z.size();
    FoldedTexts kept;
    kept.reserve(azkar.size(), units);
    for (const QString &z : azkar)
        kept.append(z);
    kept.squeeze();
    return kept;
}

} // namespace

int main()
{
    const QList<QString> azkar = generate();
    QList<QString> folded;
    qsizetype units = 0;
    for (const QString &z : azkar) {
        folded.append(ArabicText::normalize(z));
        units += z.size();
    }
    std::printf("%d azkar, %lld UTF-16 units (%.2f MB), folded %.0f%% of that\n", kAzkar,
        qlonglong(units), units * 2 / 1e6,
        100.0
            * std::accumulate(folded.begin(), folded.end(), qsizetype(0),
                [](qsizetype a, const QString &s) { return a + s.size(); })
            / units);

    // What keeping the folded texts costs: the fold of all of them, once
    // per change of the library, and the memory they hold.
    FoldedTexts kept;
    {
        const std::vector<Timing> t = timeAll({ [&] {
            kept = keep(azkar);
            return kept.size();
        } });
        std::printf("kept folded texts: all %lld folded in %.0f us (median %.0f us), "
                    "%.2f MB kept\n",
            qlonglong(kept.size()), t[0].best, t[0].median, kept.bytes() / 1e6);
    }

    std::printf("times: best of %d interleaved rounds over all %d azkar (median in brackets);\n"
                "ratio of the bests against the fastest floor for the hit test, the\n"
                "all-hits floor for the ranges\n",
        kRuns, kAzkar);

    bool consistent = true;
    // The goals take the worst query: its times and its floor.
    struct Worst
    {
        double figure = 0, floor = 1;
    } worstHit, worstRanges;
    struct
    {
        double hit = 0, ranges = 0;
    } worstFold; // the calls that fold the text per query, for comparison
    for (const QString &raw :
        { QStringLiteral("الل"), QStringLiteral("رحم"), QStringLiteral("قوي") }) {
        const QString q = ArabicText::foldQuery(raw);
        const std::u16string_view qsv(reinterpret_cast<const char16_t *>(q.utf16()), q.size());
        const std::vector<Timing> t = timeAll({
            // Floors: the text is already folded, only the search is left.
            [&] {
                qsizetype n = 0;
                for (const QString &f : folded)
                    n += QStringView(f).indexOf(q) >= 0;
                return n;
            },
            [&] {
                qsizetype n = 0;
                for (const QString &f : folded)
                    n += std::u16string_view(
                             reinterpret_cast<const char16_t *>(f.utf16()), f.size())
                             .find(qsv)
                        != std::u16string_view::npos;
                return n;
            },
            [&] {
                qsizetype n = 0;
                for (const QString &f : folded) {
                    for (qsizetype c = QStringView(f).indexOf(q); c >= 0;
                         c = QStringView(f).indexOf(q, c + q.size()))
                        ++n;
                }
                return n;
            },
            // The real thing, on the vowelled texts.
            [&] {
                qsizetype n = 0;
                for (const QString &z : azkar)
                    n += ArabicText::containsFolded(z, q);
                return n;
            },
            [&] {
                qsizetype n = 0;
                for (const QString &z : azkar)
                    n += ArabicText::matchesFolded(z, q).size();
                return n;
            },
            [&] {
                qsizetype n = 0;
                for (const QString &z : azkar)
                    n += ArabicText::matches(z, raw).size();
                return n;
            },
            // What the results list does: one search over the kept texts
            // for a new query, a test of one kept text per last hit while
            // the query grows, and ranges from the kept text for a card.
            [&] { return kept.indicesContaining(q).size(); },
            [&] {
                qsizetype n = 0;
                for (qsizetype i = 0; i < kept.size(); ++i)
                    n += kept.contains(i, q);
                return n;
            },
            [&] {
                qsizetype n = 0;
                for (qsizetype i = 0; i < kept.size(); ++i)
                    n += ArabicText::matchesFolded(azkar.at(i), kept.at(i), q).size();
                return n;
            },
        });
        const Timing &floorIndexOf = t[0], &floorSv = t[1], &floorAll = t[2], &contains = t[3],
                     &matchesF = t[4], &matchesRaw = t[5], &keptAll = t[6], &keptEach = t[7],
                     &keptRanges = t[8];

        consistent = consistent && contains.result == floorIndexOf.result
            && floorSv.result == floorIndexOf.result && matchesF.result == floorAll.result
            && matchesRaw.result == floorAll.result && keptAll.result == floorIndexOf.result
            && keptEach.result == floorIndexOf.result && keptRanges.result == floorAll.result;
        // Not only as many: the same texts and the same ranges as the calls
        // that fold per query.
        qsizetype next = 0;
        const QList<qsizetype> keptHits = kept.indicesContaining(q);
        for (qsizetype i = 0; i < kept.size(); ++i) {
            const bool hit = ArabicText::containsFolded(azkar.at(i), q);
            consistent = consistent && hit == (next < keptHits.size() && keptHits.at(next) == i)
                && ArabicText::matchesFolded(azkar.at(i), kept.at(i), q)
                    == ArabicText::matchesFolded(azkar.at(i), q);
            next += hit;
        }
        consistent = consistent && next == keptHits.size();
        const double floorHit = std::min(floorIndexOf.best, floorSv.best);
        std::printf("\nquery %s: %lld azkar hit, %lld ranges\n", qPrintable(raw),
            qlonglong(floorIndexOf.result), qlonglong(floorAll.result));
        const auto row = [](const char *what, const Timing &timing, const Timing *floor = nullptr,
                             double floorBest = 0) {
            std::printf("  %-44s %8.0f us (%6.0f)", what, timing.best, timing.median);
            if (floor || floorBest > 0)
                std::printf("  %.2fx floor", timing.best / (floor ? floor->best : floorBest));
            std::printf("\n");
        };
        row("floor  QStringView::indexOf, first hit", floorIndexOf);
        row("floor  u16string_view::find, first hit", floorSv);
        row("floor  QStringView::indexOf, all hits", floorAll);
        row("FoldedTexts::indicesContaining (hit test)", keptAll, nullptr, floorHit);
        row("FoldedTexts::contains, each text", keptEach, nullptr, floorHit);
        row("matchesFolded with the kept text (ranges)", keptRanges, &floorAll);
        row("ArabicText::containsFolded (folds each)", contains, nullptr, floorHit);
        row("ArabicText::matchesFolded (folds each)", matchesF, &floorAll);
        row("ArabicText::matches (query folded each)", matchesRaw, &floorAll);
        if (keptAll.best / floorHit > worstHit.figure / worstHit.floor)
            worstHit = { keptAll.best, floorHit };
        if (keptRanges.best / floorAll.best > worstRanges.figure / worstRanges.floor)
            worstRanges = { keptRanges.best, floorAll.best };
        if (contains.best / floorHit > worstFold.hit)
            worstFold.hit = contains.best / floorHit;
        if (matchesF.best / floorAll.best > worstFold.ranges)
            worstFold.ranges = matchesF.best / floorAll.best;
    }
    std::printf("\nresults agree with the floor, and the kept texts' hits and ranges with\n"
                "those folded per query: %s\n",
        consistent ? "yes" : "NO");
    std::printf("worst ratios: kept texts %.2fx (hit test) %.2fx (ranges); folding per query "
                "%.2fx / %.2fx\n",
        worstHit.figure / worstHit.floor, worstRanges.figure / worstRanges.floor, worstFold.hit,
        worstFold.ranges);
    bench::goalRatio("arabic.hit_test", worstHit.figure, worstHit.floor, "us", 2);
    bench::goalRatio("arabic.ranges", worstRanges.figure, worstRanges.floor, "us", 3);
    return consistent ? 0 : 1;
}
