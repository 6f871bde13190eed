#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

// A cancellable one-shot delay. Services take one so that tests can fire it
// by hand instead of waiting on the wall clock.
class OneShotTimer
{
public:
    virtual ~OneShotTimer() = default;

    // Arms the timer; a delay already pending is dropped, not run.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> onExpiry) = 0;
    // Drops the pending delay, if any.
    virtual void cancel() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
};

// The real one: a single-shot QTimer on the thread that made it. Coarse by
// default; a long wait that must end on time asks for a precise one (a
// coarse timer may be late by 5 % of its delay).
class QtOneShotTimer final : public OneShotTimer
{
public:
    explicit QtOneShotTimer(Qt::TimerType type = Qt::CoarseTimer);
    Q_DISABLE_COPY_MOVE(QtOneShotTimer)

    void start(std::chrono::milliseconds delay, std::function<void()> onExpiry) override;
    void cancel() override;
    [[nodiscard]] bool isActive() const override { return _timer.isActive(); }

private:
    QTimer _timer;
    std::function<void()> _onExpiry;
};
