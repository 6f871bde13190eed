#include "services/one_shot_timer.h"

#include <utility>

QtOneShotTimer::QtOneShotTimer(Qt::TimerType type)
{
    _timer.setSingleShot(true);
    _timer.setTimerType(type);
    QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] {
        // Taken out first: the callback may arm the timer again.
        if (auto run = std::exchange(_onExpiry, nullptr))
            run();
    });
}

void QtOneShotTimer::start(std::chrono::milliseconds delay, std::function<void()> onExpiry)
{
    _onExpiry = std::move(onExpiry);
    _timer.start(delay);
}

void QtOneShotTimer::cancel()
{
    _timer.stop();
    _onExpiry = nullptr;
}
