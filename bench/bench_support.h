#pragma once
// What the benchmarks share: the window system they default to, the app's
// services on a temporary store with a QML engine that finds the app's
// module, QML shown in a phone-sized window up to its first frame, and
// medians.
#include "services/app_scope.h"
#include "services/app_settings.h"
#include "services/azkar_library.h"
#include "services/progress_store.h"
#include "storage/preference_store.h"
#include "storage/sync_file.h"
#include "storage/sync_state.h"
#include "theme/font_registry.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace bench {

// Offscreen unless the caller chose a platform. Before the application.
inline void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The run count from the command line (at least 3), or the fallback.
inline int runsFrom(int argc, char **argv, int fallback)
{
    return argc > 1 ? std::max(3, std::atoi(argv[1])) : fallback;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The three services on a fresh store, published to QML, the app's style
// and fonts, and an engine. Create after the application.
struct Services
{
    Services()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        FontRegistry::ensureRegistered();
        AppScope::install(&settings, &library, &progress);
        engine.addImportPath(QStringLiteral("qrc:/"));
    }

    QTemporaryDir dir;
    PreferenceStore prefs { dir.path() };
    AppSettings settings { &prefs };
    AzkarLibrary library { &prefs };
    ProgressStore progress { &prefs };
    QQmlEngine engine;
};

// Runs `change` and waits for the window's next frame; gives milliseconds
// from the change to that frame.
inline double msToNextFrame(QQuickWindow *window, const std::function<void()> &change)
{
    bool swapped = false;
    const auto conn
        = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swapped = true; });
    QElapsedTimer t;
    t.start();
    change();
    window->update();
    while (!swapped)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = t.nsecsElapsed() / 1e6;
    QObject::disconnect(conn);
    return ms;
}

// QML shown in a 420×820 window. The item goes before its window.
struct Shown
{
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<QQuickItem> item;
    double firstFrameMs = 0; // from creating the component to the first frame
};

// Creates `qml` (whose root is an Item) with `props`, shows it and waits for
// its first frame. Exits the program when the QML does not load.
inline Shown show(QQmlEngine *engine, const QByteArray &qml, const QVariantMap &props = {})
{
    Shown shown;
    shown.view = std::make_unique<QQuickView>(engine, nullptr);
    shown.view->resize(420, 820);
    shown.firstFrameMs = msToNextFrame(shown.view.get(), [&] {
        QQmlComponent component(engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/bench/Bench.qml")));
        shown.item.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(props)));
        if (!shown.item) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            std::exit(1);
        }
        shown.item->setParentItem(shown.view->contentItem());
        shown.item->setSize(QSizeF(420, 820));
        shown.view->show();
    });
    return shown;
}

// One device's sync file with five years of daily use: every past day
// closed to totals (about thirty azkar counted a day), today open with the
// stamp of each count, twenty sections and favourites.
inline QByteArray syncDeviceFile(const QString &device, std::mt19937 &rng)
{
    SyncState s;
    std::uniform_int_distribution<int> die(0, 9);
    const QDate today(2026, 12, 16);
    HlcClock clock(device);
    qint64 wall = 1'600'000'000'000;
    for (QDate d = today.addYears(-5); d < today; d = d.addDays(1)) {
        const QString day = d.toString(Qt::ISODate);
        // Closed days: a handful of counts stand for the day's total.
        for (int z = 0; z < 30; ++z) {
            if (die(rng) < 3)
                continue;
            const QString zikr = QStringLiteral("morning#%1").arg(z);
            s.count(day, zikr, clock.now(wall += 1000));
        }
        s.closeDay(day, device);
    }
    const QString day = today.toString(Qt::ISODate);
    for (int z = 0; z < 30; ++z) {
        for (int n = 0; n < 3; ++n)
            s.count(day, QStringLiteral("morning#%1").arg(z), clock.now(wall += 700));
    }
    for (int i = 0; i < 20; ++i) {
        s.setSection(QStringLiteral("custom_%1").arg(i),
            QStringLiteral("{\"title\":\"قسم %1\",\"type\":\"custom_%1\",\"azkar\":[]}").arg(i),
            clock.now(wall += 10));
        s.setFavorite(QStringLiteral("morning#%1").arg(i), true, clock.now(wall += 10));
    }
    s.setDeviceName(device, QStringLiteral("جهاز"), clock.now(wall += 10));
    return syncfile::write({ device, s });
}

} // namespace bench
