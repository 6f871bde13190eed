// The sections page's first frame with 200 sections, in grid form (and in
// list form), against a bare page in the same kind of window in the same
// run.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_sections_page [runs]
#include "bench_support.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

constexpr int kSections = 200;

} // namespace

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 7);
    bench::Services services;
    AppSettings &settings = services.settings;
    AzkarLibrary &library = services.library;
    // 198 user sections of 5 azkar each beside the two built-in ones, in
    // a spread of colours and icons; a few counted today.
    static const int icons[] = { 0xE0EF, 0xF02AE, 0xE87D, 0xE3A9, 0xE430 };
    for (int s = 0; s < kSections - 2; ++s) {
        QList<Zikr> azkar;
        for (int z = 0; z < 5; ++z)
            azkar.append(Zikr(QString(), QStringLiteral("سُبْحَانَ اللَّهِ %1").arg(z), 1, QString()));
        const QRgb color = qRgb(40 + (s * 37) % 180, 60 + (s * 53) % 160, 80 + (s * 29) % 150);
        library.saveSection(AzkarSection(QStringLiteral("قسم رقم %1").arg(s + 1),
            library.newSectionType(), SectionIconType::Icon, icons[s % 5], std::nullopt, 0xFFFFFFFF,
            color | 0xFF000000, 0xFF000000, true, false, azkar));
    }
    for (const AzkarSection &s : library.sections().mid(0, 12))
        services.progress.increment(s.azkar().first());
    const auto firstFrameMs
        = [&](const QByteArray &qml) { return bench::show(&services.engine, qml).firstFrameMs; };

    const QByteArray bare
        = "import QtQuick\nimport QtQuick.Controls\nPage { Label { text: \"تازورا\" } }";
    const QByteArray page = "import QtQuick\nimport Tazora\nSectionsPage {}";

    firstFrameMs(bare); // warm-up: style, fonts, caches
    settings.setGridLayout(true);
    firstFrameMs(page);
    std::vector<double> base, grid, list;
    for (int r = 0; r < runs; ++r) {
        base.push_back(firstFrameMs(bare));
        settings.setGridLayout(true);
        grid.push_back(firstFrameMs(page));
        settings.setGridLayout(false);
        list.push_back(firstFrameMs(page));
    }
    const double b = bench::median(base), g = bench::median(grid), l = bench::median(list);
    std::printf("sections page with %d sections, %d runs (medians), platform %s\n",
        int(library.sections().size()), runs, qPrintable(QGuiApplication::platformName()));
    std::printf("bare page, first frame (baseline)  %8.2f ms\n", b);
    std::printf("sections page, grid, first frame   %8.2f ms  %5.2fx\n", g, g / b);
    std::printf("sections page, list, first frame   %8.2f ms  %5.2fx\n", l, l / b);
    return 0;
}
