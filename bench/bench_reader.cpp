// Opening the reader on a 2,000-zikr section (list mode and page mode): time
// to the first frame, against a bare page in the same window in the same
// run; and one count, from the state update to the next frame.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_reader [runs]
#include "app/app_scope.h"
#include "app/preference_store.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/progress_store.h"
#include "services/reading_mode.h"
#include "theme/font_registry.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QVariantList generatedAzkar(int n)
{
    QVariantList list;
    for (int i = 0; i < n; ++i) {
        QString text;
        for (int w = 0; w < 25; ++w)
            text += QStringLiteral("سُبْحَانَ اللَّهِ وَبِحَمْدِهِ ");
        list.append(QVariant::fromValue(Zikr(QStringLiteral("custom_1#%1").arg(i), text + u'\n',
                                             3, QStringLiteral("\n"))));
    }
    return list;
}

// Shows the QML, waits for its first frame; gives milliseconds.
double firstFrameMs(QQmlEngine *engine, const QByteArray &qml, const QVariantMap &props,
                    QQuickView **keep = nullptr)
{
    auto *view = new QQuickView(engine, nullptr);
    view->resize(420, 820);
    QElapsedTimer t;
    t.start();
    QQmlComponent component(engine);
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench/Bench.qml")));
    QObject *root = component.createWithInitialProperties(props);
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    auto *item = qobject_cast<QQuickItem *>(root);
    item->setParentItem(view->contentItem());
    item->setSize(QSizeF(420, 820));
    bool swapped = false;
    const auto conn = QObject::connect(view, &QQuickWindow::frameSwapped, view,
                                       [&] { swapped = true; });
    view->show();
    while (!swapped)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = t.nsecsElapsed() / 1e6;
    QObject::disconnect(conn);
    if (keep) {
        *keep = view;
    } else {
        delete root;
        delete view;
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen"
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 7;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    FontRegistry::ensureRegistered();

    QTemporaryDir dir;
    PreferenceStore prefs(dir.path());
    AppSettings settings(&prefs);
    AzkarLibrary library(&prefs);
    ProgressStore progress(&prefs);
    AppScope::install(&settings, &library, &progress);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    const QVariantList azkar = generatedAzkar(2000);
    const QByteArray bare = "import QtQuick\nimport QtQuick.Controls\nPage { Label { text: \"تازورا\" } }";
    const QByteArray reader = "import QtQuick\nimport Tazora\nReaderScreen {}";
    const QVariantMap props{{QStringLiteral("azkar"), azkar}, {QStringLiteral("title"), QStringLiteral("قسم")}};

    firstFrameMs(&engine, bare, {}); // warm-up: style, fonts, caches
    std::vector<double> base, list, pages, count;
    for (int r = 0; r < runs; ++r) {
        base.push_back(firstFrameMs(&engine, bare, {}));
        settings.setReadingMode(ReadingMode::List);
        list.push_back(firstFrameMs(&engine, reader, props));
        settings.setReadingMode(ReadingMode::Horizontal);
        QQuickView *view = nullptr;
        pages.push_back(firstFrameMs(&engine, reader, props, &view));

        // One count: the state changes, then the next frame shows it.
        auto *screen = view->contentItem()->childItems().first();
        QObject *state = screen->property("screenState").value<QObject *>();
        bool swapped = false;
        const auto conn = QObject::connect(view, &QQuickWindow::frameSwapped, view,
                                           [&] { swapped = true; });
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(state, "countCurrent");
        while (!swapped)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        count.push_back(t.nsecsElapsed() / 1e6);
        QObject::disconnect(conn);
        QMetaObject::invokeMethod(state, "close");
        delete view;
        progress.resetToday();
    }

    const double b = median(base), l = median(list), p = median(pages), c = median(count);
    std::printf("reader on 2000 azkar, %d runs (medians), platform %s\n", runs,
                qPrintable(QGuiApplication::platformName()));
    std::printf("bare page, first frame (baseline)     %8.2f ms\n", b);
    std::printf("reader, list mode, first frame        %8.2f ms  %5.2fx\n", l, l / b);
    std::printf("reader, page mode, first frame        %8.2f ms  %5.2fx\n", p, p / b);
    std::printf("one count, state update to next frame %8.2f ms\n", c);
    return 0;
}
