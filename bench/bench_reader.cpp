// Opening the reader on a 2,000-zikr section (list mode and page mode): time
// to the first frame, against a bare page in the same window in the same
// run; and one count, from the state update to the next frame.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_reader [runs]
#include "bench_goal.h"
#include "bench_support.h"
#include "services/reading_mode.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

QVariantList generatedAzkar(int n)
{
    QVariantList list;
    for (int i = 0; i < n; ++i) {
        QString text;
        for (int w = 0; w < 25; ++w)
            text += QStringLiteral("سُبْحَانَ اللَّهِ وَبِحَمْدِهِ ");
        list.append(QVariant::fromValue(
            Zikr(QStringLiteral("custom_1#%1").arg(i), text + u'\n', 3, QStringLiteral("\n"))));
    }
    return list;
}

} // namespace

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 7);
    bench::Services services;
    QQmlEngine *engine = &services.engine;

    const QVariantList azkar = generatedAzkar(2000);
    const QByteArray bare
        = "import QtQuick\nimport QtQuick.Controls\nPage { Label { text: \"تازورا\" } }";
    const QByteArray reader = "import QtQuick\nimport Tazora\nReaderScreen {}";
    const QVariantMap props { { QStringLiteral("azkar"), azkar },
        { QStringLiteral("title"), QStringLiteral("قسم") } };

    bench::show(engine, bare); // warm-up: style, fonts, caches
    std::vector<double> base, list, pages, count;
    for (int r = 0; r < runs; ++r) {
        base.push_back(bench::show(engine, bare).firstFrameMs);
        services.settings.setReadingMode(ReadingMode::List);
        list.push_back(bench::show(engine, reader, props).firstFrameMs);
        services.settings.setReadingMode(ReadingMode::Horizontal);
        const bench::Shown shown = bench::show(engine, reader, props);
        pages.push_back(shown.firstFrameMs);

        // One count: the state changes, then the next frame shows it.
        QObject *state = shown.item->property("screenState").value<QObject *>();
        count.push_back(bench::msToNextFrame(
            shown.view.get(), [&] { QMetaObject::invokeMethod(state, "countCurrent"); }));
        QMetaObject::invokeMethod(state, "close");
        services.progress.resetToday();
    }

    const double b = bench::median(base), l = bench::median(list), p = bench::median(pages),
                 c = bench::median(count);
    std::printf("reader on 2000 azkar, %d runs (medians), platform %s\n", runs,
        qPrintable(QGuiApplication::platformName()));
    std::printf("bare page, first frame (baseline)     %8.2f ms\n", b);
    std::printf("reader, list mode, first frame        %8.2f ms  %5.2fx\n", l, l / b);
    std::printf("reader, page mode, first frame        %8.2f ms  %5.2fx\n", p, p / b);
    std::printf("one count, state update to next frame %8.2f ms\n", c);
    bench::goalFigure("reader.first_frame.list", l, b, "ms", 50);
    bench::goalFigure("reader.first_frame.pages", p, b, "ms", 50);
    return 0;
}
