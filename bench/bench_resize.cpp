// Resizing the window step by step from 400 to 1400 and back with the home
// shell on 200 sections: each step's time to the next frame, median and
// worst, against the same resize of a bare page in the same run. The
// steps cross the compact, medium and expanded classes both ways.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_resize [runs]
#include "bench_goal.h"
#include "bench_support.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TazoraPlugin)

namespace {

constexpr int kSections = 200;
constexpr int kStep = 20;

// The widths of the steps, in order: 400 → 1400 → 400.
std::vector<int> stepWidths()
{
    std::vector<int> w;
    for (int x = 400 + kStep; x <= 1400; x += kStep)
        w.push_back(x);
    for (int x = 1400 - kStep; x >= 400; x -= kStep)
        w.push_back(x);
    return w;
}

// Where a step's time went, in milliseconds: the resize itself (the
// bindings it runs at once), then up to the scene graph's sync (events and
// polish: layouts), the sync (paint nodes: text laid out into glyphs), the
// render (the software renderer's painting) and the rest to the swap.
struct Phases
{
    double step = 0, polish = 0, sync = 0, render = 0, swap = 0;
    [[nodiscard]] double total() const { return step + polish + sync + render + swap; }
};

// Milliseconds to the next frame after each step of stepWidths().
//
// Each step is one event of a running event loop, as a resize from the
// window system is, and the loop goes on to the frame. Not a change made
// from main() with processEvents() after it: objects that a step lets go
// (deleteLater) are freed only by the event loop they were let go in, so
// driven from outside any loop they would never be, and every later step
// would still run their bindings.
std::vector<double> resizeSteps(bench::Shown &shown, std::vector<Phases> *phases = nullptr)
{
    std::vector<double> ms;
    Phases p;
    double last = 0;
    const auto mark = [&](double &slot, const QElapsedTimer &t) {
        const double now = t.nsecsElapsed() / 1e6;
        slot = now - last;
        last = now;
    };
    QQuickWindow *window = shown.view.get();
    const std::vector<int> widths = stepWidths();
    QEventLoop loop;
    QElapsedTimer t;
    size_t next = 0;
    bool waiting = false;
    const auto step = [&] {
        if (next == widths.size()) {
            loop.quit();
            return;
        }
        const int width = widths[next++];
        waiting = true;
        p = {};
        last = 0;
        t.start();
        window->resize(width, 900);
        shown.item->setSize(QSizeF(width, 900));
        window->update();
        mark(p.step, t);
    };
    const QMetaObject::Connection phaseConnections[] = {
        QObject::connect(window, &QQuickWindow::beforeSynchronizing, &loop,
            [&] {
                if (waiting)
                    mark(p.polish, t);
            }),
        QObject::connect(window, &QQuickWindow::afterSynchronizing, &loop,
            [&] {
                if (waiting)
                    mark(p.sync, t);
            }),
        QObject::connect(window, &QQuickWindow::afterRendering, &loop,
            [&] {
                if (waiting)
                    mark(p.render, t);
            }),
    };
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (!waiting)
            return;
        waiting = false;
        ms.push_back(t.nsecsElapsed() / 1e6);
        mark(p.swap, t);
        if (phases)
            phases->push_back(p);
        // The next step once this frame is out, from the loop.
        QTimer::singleShot(0, &loop, step);
    });
    QTimer::singleShot(0, &loop, step);
    loop.exec();
    for (const auto &c : phaseConnections)
        QObject::disconnect(c);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    bench::preferOffscreen();
    QGuiApplication app(argc, argv);
    const int runs = bench::runsFrom(argc, argv, 5);
    bench::Services services;
    AzkarLibrary &library = services.library;
    for (int s = 0; s < kSections - 2; ++s) {
        QList<Zikr> azkar;
        for (int z = 0; z < 5; ++z)
            azkar.append(Zikr(QString(), QStringLiteral("سُبْحَانَ اللَّهِ %1").arg(z), 1, QString()));
        const QRgb color = qRgb(40 + (s * 37) % 180, 60 + (s * 53) % 160, 80 + (s * 29) % 150);
        library.saveSection(AzkarSection(QStringLiteral("قسم رقم %1").arg(s + 1),
            library.newSectionType(), SectionIconType::Icon, 0xE0EF, std::nullopt, 0xFFFFFFFF,
            color | 0xFF000000, 0xFF000000, true, false, azkar));
    }

    const QByteArray bare
        = "import QtQuick\nimport QtQuick.Controls\nPage { Label { text: \"تازورا\" } }";
    // The shell as the app has it: under a navigator, right to left.
    const QByteArray shell
        = "import QtQuick\nimport QtQuick.Controls\nimport Tazora\n"
          "StackView { objectName: \"navigator\"\n"
          "  LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true\n"
          "  initialItem: HomeShell {} }";

    std::vector<double> base, app_;
    // Per step, the worst of the runs: which widths cost the most.
    std::vector<double> worstAt(stepWidths().size(), 0.0);
    std::vector<Phases> worstPhases(stepWidths().size());
    std::vector<Phases> allPhases;
    for (int r = 0; r < runs + 1; ++r) {
        bench::Shown b = bench::show(&services.engine, bare);
        auto bs = resizeSteps(b);
        bench::Shown s = bench::show(&services.engine, shell);
        std::vector<Phases> phases;
        auto ss = resizeSteps(s, &phases);
        if (r == 0)
            continue; // warm-up: style, fonts, caches
        for (size_t i = 0; i < ss.size(); ++i) {
            if (ss[i] > worstAt[i]) {
                worstAt[i] = ss[i];
                worstPhases[i] = phases[i];
            }
        }
        allPhases.insert(allPhases.end(), phases.begin(), phases.end());
        base.insert(base.end(), bs.begin(), bs.end());
        app_.insert(app_.end(), ss.begin(), ss.end());
    }
    const double bm = bench::median(base), sm = bench::median(app_);
    const double bw = *std::max_element(base.begin(), base.end());
    const double sw = *std::max_element(app_.begin(), app_.end());
    std::printf(
        "resize 400 -> 1400 -> 400 in steps of %d, %d sections, %d runs (%zu frames each side), "
        "platform %s\n",
        kStep, int(library.sections().size()), runs, app_.size(),
        qPrintable(QGuiApplication::platformName()));
    std::printf(
        "bare page, frame after a step (baseline)  median %7.2f ms  worst %7.2f ms\n", bm, bw);
    std::printf("home shell, frame after a step            median %7.2f ms  worst %7.2f ms  "
                "%5.2fx / %5.2fx\n",
        sm, sw, sm / bm, sw / bw);
    std::vector<size_t> order(worstAt.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(
        order.begin(), order.end(), [&](size_t a, size_t b) { return worstAt[a] > worstAt[b]; });
    const std::vector<int> widths = stepWidths();
    std::printf("home shell, slowest steps (worst of the runs):");
    for (size_t i = 0; i < std::min<size_t>(6, order.size()); ++i) {
        const size_t at = order[i];
        std::printf("  %s%d: %.1f ms", at < widths.size() / 2 ? "up to " : "down to ", widths[at],
            worstAt[at]);
    }
    std::printf("\n");
    // Where the time of a step goes: the median of each phase over all
    // steps, then the phases of the slowest steps.
    const auto phaseMedian = [&](double Phases::*slot) {
        std::vector<double> v;
        for (const Phases &p : allPhases)
            v.push_back(p.*slot);
        return bench::median(v);
    };
    const auto printPhases = [](const char *what, const Phases &p) {
        std::printf("  %-22s resize %5.2f  polish %5.2f  sync %5.2f  render %5.2f  swap %5.2f ms\n",
            what, p.step, p.polish, p.sync, p.render, p.swap);
    };
    std::printf("home shell, where a step's time goes:\n");
    printPhases("median of each phase",
        { phaseMedian(&Phases::step), phaseMedian(&Phases::polish), phaseMedian(&Phases::sync),
            phaseMedian(&Phases::render), phaseMedian(&Phases::swap) });
    for (size_t i = 0; i < std::min<size_t>(3, order.size()); ++i) {
        const size_t at = order[i];
        char what[32];
        std::snprintf(
            what, sizeof what, "%s %d", at < widths.size() / 2 ? "up to" : "down to", widths[at]);
        printPhases(what, worstPhases[at]);
    }
    bench::goalRatio("resize.worst_frame", sw, bw, "ms", 2);
    return 0;
}
