// A keystroke in the sections page's search field with 10,000 vowelled
// azkar in the library: time from the text change to the results model
// updated, and to the next frame. Baselines in the same run: the bare hit
// test over the same texts (ArabicText::containsFolded, folding each text,
// nothing else), and a keystroke in a bare text field to its next frame.
// The model keeps the library's folded texts from its first search on;
// that first keystroke, which folds them, is reported on its own.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_search_page [runs]
#include "bench_goal.h"
#include "bench_support.h"
#include "core/arabic_text.h"
#include "core/folded_texts.h"
#include "screens/sections/search_results_model.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <numeric>
#include <random>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

constexpr int kSections = 200;
constexpr int kPerSection = 50;

const char16_t *const kWords[] = { u"الله", u"لا", u"اله", u"الا", u"هو", u"الحي", u"القيوم",
    u"سبحان", u"وبحمده", u"العظيم", u"استغفر", u"واتوب", u"اليه", u"اللهم", u"انت", u"ربي",
    u"خلقتني", u"وانا", u"عبدك", u"على", u"عهدك", u"ووعدك", u"ما", u"استطعت", u"اعوذ", u"بك", u"من",
    u"شر", u"صنعت", u"لك", u"بنعمتك", u"علي", u"فاغفر", u"لي", u"الذنوب", u"الرحمن", u"الرحيم",
    u"مالك", u"يوم", u"الدين", u"اصبحنا", u"وامسينا", u"الملك", u"والحمد", u"وحده", u"شريك", u"له",
    u"قدير", u"كل", u"شيء", u"بسم", u"الذي" };

// A vowelled text of about 100 units: words with a mark after most letters.
QString vowelled(std::mt19937 &rng)
{
    static const char16_t marks[] = { 0x064E, 0x064F, 0x0650, 0x0652, 0x0651 };
    std::uniform_int_distribution<int> word(0, int(std::size(kWords)) - 1);
    std::uniform_int_distribution<int> mark(0, int(std::size(marks)) - 1);
    std::uniform_int_distribution<int> coin(0, 3);
    QString text;
    while (text.size() < 100) {
        for (const char16_t *c = kWords[word(rng)]; *c; ++c) {
            text += QChar(*c);
            if (coin(rng) != 0)
                text += QChar(marks[mark(rng)]);
        }
        text += u' ';
    }
    return text;
}

struct Keystroke
{
    double toModel = 0;
    double toFrame = 0;
};

// Sets the field's text as a keystroke does and times the model's answer
// (the moment it reports new hits, when `results` is given) and the next
// frame.
Keystroke type(QQuickView *view, QObject *field, QObject *results, const QString &text)
{
    Keystroke k;
    QElapsedTimer t;
    QMetaObject::Connection model;
    if (auto *m = qobject_cast<SearchResultsModel *>(results))
        model = QObject::connect(m, &SearchResultsModel::resultsChanged, view,
            [&] { k.toModel = t.nsecsElapsed() / 1e6; });
    k.toFrame = bench::msToNextFrame(view, [&] {
        t.start();
        field->setProperty("text", text);
        // A keystroke that leaves the hits as they were (none before, none
        // after) is done when the change has run through.
        if (k.toModel == 0)
            k.toModel = t.nsecsElapsed() / 1e6;
    });
    QObject::disconnect(model);
    return k;
}

} // namespace

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 5);
    bench::Services services;
    AzkarLibrary &library = services.library;
    std::mt19937 rng(7);
    QStringList texts;
    for (int s = 0; s < kSections; ++s) {
        QList<Zikr> azkar;
        for (int z = 0; z < kPerSection; ++z) {
            azkar.append(Zikr(QString(), vowelled(rng), 3, QString()));
            texts.append(azkar.last().text());
        }
        library.saveSection(AzkarSection(QStringLiteral("قسم %1").arg(s), library.newSectionType(),
            SectionIconType::Icon, AzkarSection::kDefaultIcon, std::nullopt,
            AzkarSection::kDefaultIconColor, AzkarSection::kDefaultColor,
            AzkarSection::kDefaultTextColor, true, false, azkar));
    }

    // Typing "سبحان" letter by letter, then a word that hits nothing, then
    // clearing: each step is one keystroke.
    const QStringList steps { QStringLiteral("س"), QStringLiteral("سب"), QStringLiteral("سبح"),
        QStringLiteral("سبحا"), QStringLiteral("سبحان"), QStringLiteral("سبحان ا"),
        QStringLiteral("قوي"), QString() };

    const bench::Shown bareShown = bench::show(&services.engine,
        "import QtQuick\nimport QtQuick.Controls\nPage { TextField { objectName: \"field\"; "
        "width: 300 } }");
    QQuickView *bare = bareShown.view.get();
    QObject *bareField = bareShown.item->findChild<QObject *>(QStringLiteral("field"));

    const bench::Shown pageShown
        = bench::show(&services.engine, "import QtQuick\nimport Tazora\nSectionsPage {}");
    QQuickView *pageView = pageShown.view.get();
    QObject *page = pageShown.item.get();
    QObject *field = nullptr;
    QVariant fieldVariant;
    QMetaObject::invokeMethod(page, "searchField", Q_RETURN_ARG(QVariant, fieldVariant));
    field = fieldVariant.value<QObject *>();
    QObject *state = page->property("pageState").value<QObject *>();
    QObject *results = state->property("results").value<QObject *>();
    if (!field || !results || !bareField) {
        std::fprintf(stderr, "search field or results not found\n");
        return 1;
    }

    // The same search over the texts folded once, as the model keeps them.
    FoldedTexts kept;
    for (const QString &text : std::as_const(texts))
        kept.append(QStringView(text).trimmed());

    std::vector<double> floor, keptSearch, bareFrame, toModel, toFrame, worstModel, worstFrame;
    Keystroke firstSearch;
    int hitsOfFirst = 0;
    for (int r = 0; r < runs; ++r) {
        for (const QString &q : steps) {
            // Floor: the hit test alone over the same texts.
            QElapsedTimer t;
            t.start();
            const QString folded = ArabicText::foldQuery(q);
            int hits = 0;
            if (!folded.isEmpty())
                for (const QString &text : std::as_const(texts))
                    hits += ArabicText::containsFolded(QStringView(text).trimmed(), folded);
            floor.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            const qsizetype keptHits = folded.isEmpty() ? 0 : kept.indicesContaining(folded).size();
            keptSearch.push_back(t.nsecsElapsed() / 1e6);
            if (keptHits != hits) {
                std::fprintf(stderr, "the kept texts' hits differ: %lld, not %d\n",
                    static_cast<long long>(keptHits), hits);
                return 1;
            }

            bareFrame.push_back(type(bare, bareField, nullptr, q).toFrame);
            const Keystroke k = type(pageView, field, results, q);
            if (r == 0 && &q == &steps.first())
                firstSearch = k;
            toModel.push_back(k.toModel);
            toFrame.push_back(k.toFrame);
            if (q.size() == 1) {
                worstModel.push_back(k.toModel);
                worstFrame.push_back(k.toFrame);
                hitsOfFirst = results->property("count").toInt();
            }
        }
    }

    using bench::median;
    const double f = median(floor), kf = median(keptSearch), b = median(bareFrame),
                 m = median(toModel), fr = median(toFrame), wm = median(worstModel),
                 wf = median(worstFrame);
    std::printf("search on %d azkar (%lld UTF-16 units), %d runs x %lld keystrokes (medians), "
                "platform %s\n",
        int(texts.size()),
        static_cast<long long>(std::accumulate(texts.cbegin(), texts.cend(), qsizetype(0),
            [](qsizetype n, const QString &s) { return n + s.size(); })),
        runs, static_cast<long long>(steps.size()), qPrintable(QGuiApplication::platformName()));
    std::printf("hit test alone over the texts (floor)     %8.2f ms\n", f);
    std::printf("the same over the texts folded once       %8.2f ms\n", kf);
    std::printf(
        "keystroke to results model updated       %8.2f ms  %5.2fx of the floor\n", m, m / f);
    std::printf("bare text field, keystroke to next frame %8.2f ms\n", b);
    std::printf("keystroke to next frame                  %8.2f ms  %5.2fx of the bare field\n", fr,
        fr / b);
    std::printf(
        "first letter (%d hits): to model %.2f ms, to next frame %.2f ms\n", hitsOfFirst, wm, wf);
    std::printf("first search after start (folds the library): to model %.2f ms, to next "
                "frame %.2f ms\n",
        firstSearch.toModel, firstSearch.toFrame);
    bench::goalFigure("search.keystroke_frame", fr, b, "ms", 16.7);
    return 0;
}
