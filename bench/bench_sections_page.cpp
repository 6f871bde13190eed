// The sections page's first frame with 200 sections, in grid form (and in
// list form), against a bare page in the same kind of window in the same
// run.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_sections_page [runs]
#include "app/app_scope.h"
#include "app/preference_store.h"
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
#include <vector>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

constexpr int kSections = 200;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Creates the QML in a new window and waits for its first frame.
double firstFrameMs(QQmlEngine *engine, const QByteArray &qml)
{
    auto *view = new QQuickView(engine, nullptr);
    view->resize(420, 820);
    QElapsedTimer t;
    t.start();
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
    const double ms = t.nsecsElapsed() / 1e6;
    QObject::disconnect(conn);
    delete item;
    delete view;
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 7;
    QQuickStyle::setStyle(QStringLiteral("Material"));
    FontRegistry::ensureRegistered();

    QTemporaryDir dir;
    PreferenceStore prefs(dir.path());
    AppSettings settings(&prefs);
    AzkarLibrary library(&prefs);
    ProgressStore progress(&prefs);
    // 198 user sections of 5 azkar each beside the two built-in ones, in
    // a spread of colours and icons; a few counted today.
    static const int icons[] = { 0xE0EF, 0xF02AE, 0xE87D, 0xE3A9, 0xE430 };
    for (int s = 0; s < kSections - 2; ++s) {
        QList<Zikr> azkar;
        for (int z = 0; z < 5; ++z)
            azkar.append(Zikr(QString(), QStringLiteral("سُبْحَانَ اللَّهِ %1").arg(z), 1, QString()));
        const QRgb color = qRgb(40 + (s * 37) % 180, 60 + (s * 53) % 160, 80 + (s * 29) % 150);
        library.saveSection(AzkarSection(QStringLiteral("قسم رقم %1").arg(s + 1),
            library.newSectionType(), SectionIconType::Icon, icons[s % 5], std::nullopt,
            0xFFFFFFFF, color | 0xFF000000, 0xFF000000, true, false, azkar));
    }
    for (const AzkarSection &s : library.sections().mid(0, 12))
        progress.increment(s.azkar().first());
    AppScope::install(&settings, &library, &progress);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));

    const QByteArray bare
        = "import QtQuick\nimport QtQuick.Controls\nPage { Label { text: \"تازورا\" } }";
    const QByteArray page = "import QtQuick\nimport Tazora\nSectionsPage {}";

    firstFrameMs(&engine, bare); // warm-up: style, fonts, caches
    settings.setGridLayout(true);
    firstFrameMs(&engine, page);
    std::vector<double> base, grid, list;
    for (int r = 0; r < runs; ++r) {
        base.push_back(firstFrameMs(&engine, bare));
        settings.setGridLayout(true);
        grid.push_back(firstFrameMs(&engine, page));
        settings.setGridLayout(false);
        list.push_back(firstFrameMs(&engine, page));
    }
    const double b = median(base), g = median(grid), l = median(list);
    std::printf("sections page with %d sections, %d runs (medians), platform %s\n",
        int(library.sections().size()), runs, qPrintable(QGuiApplication::platformName()));
    std::printf("bare page, first frame (baseline)  %8.2f ms\n", b);
    std::printf("sections page, grid, first frame   %8.2f ms  %5.2fx\n", g, g / b);
    std::printf("sections page, list, first frame   %8.2f ms  %5.2fx\n", l, l / b);
    return 0;
}
