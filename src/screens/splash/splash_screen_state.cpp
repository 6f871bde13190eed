#include "screens/splash/splash_screen_state.h"

#include "platform/freed_memory.h"

#include <algorithm>

SplashScreenState::SplashScreenState(QObject *parent)
    : QObject(parent)
{
    _delay.setSingleShot(true);
    connect(&_delay, &QTimer::timeout, this, [this] {
        emit pendingChanged();
        emit finished();
    });
}

SplashScreenState::~SplashScreenState()
{
    // The splash's decoded frames were the start's largest allocations;
    // once the splash is gone (after this, its picture goes too), the
    // freed pages go back to the system instead of idling in the heap.
    QTimer::singleShot(0, [] { releaseFreedMemory(); });
}

void SplashScreenState::setDelayMs(int ms)
{
    ms = std::max(ms, 0);
    if (ms == _delayMs)
        return;
    _delayMs = ms;
    emit delayMsChanged();
}

double SplashScreenState::imageSide(double width, double height)
{
    const double shorter = std::max(0.0, std::min(width, height));
    return std::clamp(shorter * kImageFraction, kMinImageSide, kMaxImageSide);
}

void SplashScreenState::componentComplete()
{
    start();
}

void SplashScreenState::start()
{
    const bool wasPending = _delay.isActive();
    _delay.start(_delayMs);
    if (!wasPending)
        emit pendingChanged();
}
