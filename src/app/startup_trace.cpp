#include "app/startup_trace.h"

#include "screens/splash/splash_screen_state.h"
#include "theme/font_registry.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long nowNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Tells what the next swapped frame means. Frames may be swapped on the
// render thread, so the step is atomic.
class Watcher final : public QObject
{
    Q_OBJECT

public:
    enum Step { FirstFrame, Splash, HomeFrame, HomeShowing, HomeShown, Done };

    Watcher(QQuickWindow *window, QObject *navigator)
        : QObject(window)
        , _window(window)
        , _navigator(navigator)
    {
        connect(window, &QQuickWindow::frameSwapped, this, &Watcher::swapped, Qt::DirectConnection);
        if (!navigator)
            return;
        connect(navigator, SIGNAL(currentItemChanged()), this, SLOT(navigatorChanged()));
        connect(navigator, SIGNAL(busyChanged()), this, SLOT(navigatorChanged()));
        // The splash's delay ends just before it builds the home shell.
        const auto *splash = navigator->property("currentItem").value<QObject *>();
        if (auto *state = splash ? splash->findChild<SplashScreenState *>() : nullptr) {
            connect(state, &SplashScreenState::pendingChanged, this, [state] {
                if (!state->pending())
                    StartupTrace::mark("splash-done");
            });
        }
    }

    void swapped()
    {
        int s = _step.load();
        if (s == FirstFrame && _step.compare_exchange_strong(s, Splash)) {
            StartupTrace::mark("first-frame");
        } else if (s == HomeFrame && _step.compare_exchange_strong(s, HomeShowing)) {
            StartupTrace::mark("home-frame");
        } else if (s == HomeShown && _step.compare_exchange_strong(s, Done)) {
            for (const FontRegistry::File &f : FontRegistry::registeredFiles())
                std::fprintf(stderr, "tazora-startup-font %lld %s\n", f.bytes, qPrintable(f.name));
            StartupTrace::mark("home-shown");
            // For profilers, which want a process that ends by itself.
            if (qgetenv("TAZORA_STARTUP_TRACE") == "quit")
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        }
    }

public slots:
    // The splash leaves the navigator when it hands over; the shell is
    // shown in full once its fade-in ends and the navigator is idle again.
    void navigatorChanged()
    {
        const bool busy = _navigator->property("busy").toBool();
        int s = _step.load();
        if (s <= Splash && busy) {
            _step.store(HomeFrame);
        } else if (s == HomeShowing && !busy) {
            _step.store(HomeShown);
        } else {
            return;
        }
        _window->update();
    }

private:
    QQuickWindow *_window;
    QObject *_navigator;
    std::atomic<int> _step { FirstFrame };
};

} // namespace

bool StartupTrace::enabled()
{
    static const bool on = std::getenv("TAZORA_STARTUP_TRACE") != nullptr;
    return on;
}

void StartupTrace::mark(const char *moment)
{
    if (!enabled())
        return;
    std::fprintf(stderr, "tazora-startup %lld %s\n", nowNs(), moment);
    std::fflush(stderr);
}

void StartupTrace::watch(QQuickWindow *window)
{
    if (!enabled() || !window)
        return;
    new Watcher(window, window->findChild<QObject *>(QStringLiteral("navigator")));
}

#include "startup_trace.moc"
