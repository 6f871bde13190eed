// A keystroke in the sections page's search field with 10,000 vowelled
// azkar in the library: time from the text change to the results model
// updated, and to the next frame. Baselines in the same run: the bare hit
// test over the same texts (ArabicText::containsFolded, nothing else), and
// a keystroke in a bare text field to its next frame.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_search_page [runs]
#include "app/app_scope.h"
#include "app/preference_store.h"
#include "core/arabic_text.h"
#include "screens/search/search_results_model.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/progress_store.h"
#include "theme/font_registry.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

constexpr int kSections = 200;
constexpr int kPerSection = 50;

const char16_t *const kWords[] = { u"الله", u"لا", u"اله", u"الا", u"هو", u"الحي", u"القيوم",
    u"سبحان", u"وبحمده", u"العظيم", u"استغفر", u"واتوب", u"اليه", u"اللهم", u"انت", u"ربي",
    u"خلقتني", u"وانا", u"عبدك", u"على", u"عهدك", u"ووعدك", u"ما", u"استطعت", u"اعوذ", u"بك",
    u"من", u"شر", u"صنعت", u"لك", u"بنعمتك", u"علي", u"فاغفر", u"لي", u"الذنوب", u"الرحمن",
    u"الرحيم", u"مالك", u"يوم", u"الدين", u"اصبحنا", u"وامسينا", u"الملك", u"والحمد", u"وحده",
    u"شريك", u"له", u"قدير", u"كل", u"شيء", u"بسم", u"الذي" };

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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QQuickView *show(QQmlEngine *engine, const QByteArray &qml)
{
    auto *view = new QQuickView(engine, nullptr);
    view->resize(420, 820);
    QQmlComponent component(engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench/Bench.qml")));
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    item->setParentItem(view->contentItem());
    item->setSize(QSizeF(420, 820));
    bool swapped = false;
    const auto conn
        = QObject::connect(view, &QQuickWindow::frameSwapped, view, [&] { swapped = true; });
    view->show();
    while (!swapped)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(conn);
    return view;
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
    bool swapped = false;
    const auto frame
        = QObject::connect(view, &QQuickWindow::frameSwapped, view, [&] { swapped = true; });
    QMetaObject::Connection model;
    if (auto *m = qobject_cast<SearchResultsModel *>(results))
        model = QObject::connect(m, &SearchResultsModel::resultsChanged, view,
            [&] { k.toModel = t.nsecsElapsed() / 1e6; });
    t.start();
    field->setProperty("text", text);
    // A keystroke that leaves the hits as they were (none before, none
    // after) is done when the change has run through.
    if (k.toModel == 0)
        k.toModel = t.nsecsElapsed() / 1e6;
    QObject::disconnect(model);
    view->update();
    while (!swapped)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    k.toFrame = t.nsecsElapsed() / 1e6;
    QObject::disconnect(frame);
    return k;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 5;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    FontRegistry::ensureRegistered();

    QTemporaryDir dir;
    PreferenceStore prefs(dir.path());
    AppSettings settings(&prefs);
    AzkarLibrary library(&prefs);
    ProgressStore progress(&prefs);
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
    AppScope::install(&settings, &library, &progress);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    // Typing "سبحان" letter by letter, then a word that hits nothing, then
    // clearing: each step is one keystroke.
    const QStringList steps { QStringLiteral("س"), QStringLiteral("سب"), QStringLiteral("سبح"),
        QStringLiteral("سبحا"), QStringLiteral("سبحان"), QStringLiteral("سبحان ا"),
        QStringLiteral("قوي"), QString() };

    QQuickView *bare = show(&engine,
        "import QtQuick\nimport QtQuick.Controls\nPage { TextField { objectName: \"field\"; "
        "width: 300 } }");
    QObject *bareField
        = bare->contentItem()->childItems().first()->findChild<QObject *>(QStringLiteral("field"));

    QQuickView *pageView = show(&engine, "import QtQuick\nimport Tazora\nSectionsPage {}");
    QObject *page = pageView->contentItem()->childItems().first();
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

    std::vector<double> floor, bareFrame, toModel, toFrame, worstModel, worstFrame;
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

            bareFrame.push_back(type(bare, bareField, nullptr, q).toFrame);
            const Keystroke k = type(pageView, field, results, q);
            toModel.push_back(k.toModel);
            toFrame.push_back(k.toFrame);
            if (q.size() == 1) {
                worstModel.push_back(k.toModel);
                worstFrame.push_back(k.toFrame);
                hitsOfFirst = results->property("count").toInt();
            }
        }
    }

    const double f = median(floor), b = median(bareFrame), m = median(toModel),
                 fr = median(toFrame), wm = median(worstModel), wf = median(worstFrame);
    std::printf("search on %d azkar (%lld UTF-16 units), %d runs x %lld keystrokes (medians), "
                "platform %s\n",
        int(texts.size()),
        static_cast<long long>(std::accumulate(texts.cbegin(), texts.cend(), qsizetype(0),
            [](qsizetype n, const QString &s) { return n + s.size(); })),
        runs, static_cast<long long>(steps.size()), qPrintable(QGuiApplication::platformName()));
    std::printf("hit test alone over the texts (floor)     %8.2f ms\n", f);
    std::printf("keystroke to results model updated       %8.2f ms  %5.2fx of the floor\n", m,
        m / f);
    std::printf("bare text field, keystroke to next frame %8.2f ms\n", b);
    std::printf("keystroke to next frame                  %8.2f ms  %5.2fx of the bare field\n",
        fr, fr / b);
    std::printf("first letter (%d hits): to model %.2f ms, to next frame %.2f ms\n", hitsOfFirst,
        wm, wf);
    delete pageView;
    delete bare;
    return 0;
}
