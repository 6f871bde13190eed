#include "app/window_host.h"

#include <QQmlApplicationEngine>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

WindowHost::WindowHost(Loader load, QObject *parent)
    : QObject(parent)
    , _load(std::move(load))
{ }

WindowHost::~WindowHost() = default;

void WindowHost::show()
{
    if (!_engine)
        _engine = _load();
}

void WindowHost::release()
{
    if (!_engine)
        return;
    QQmlApplicationEngine *engine = _engine.release();
    QTimer::singleShot(0, this, [engine] {
        delete engine;
#if defined(__GLIBC__)
        // Hand the freed heap back to the system: what the window held is
        // otherwise kept by malloc for a reuse that may not come for hours.
        malloc_trim(0);
#endif
    });
}
