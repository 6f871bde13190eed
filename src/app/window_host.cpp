#include "app/window_host.h"

#include "platform/freed_memory.h"

#include <QQmlApplicationEngine>
#include <QTimer>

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
        // What the window held goes back to the system.
        releaseFreedMemory();
    });
}
