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
#include "theme/font_registry.h"

#include <QCoreApplication>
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

} // namespace bench
