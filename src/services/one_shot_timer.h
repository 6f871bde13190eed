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

// The real one: a single-shot QTimer on the thread that made it.
class QtOneShotTimer final : public OneShotTimer
{
public:
    QtOneShotTimer();
    Q_DISABLE_COPY_MOVE(QtOneShotTimer)

    void start(std::chrono::milliseconds delay, std::function<void()> onExpiry) override;
    void cancel() override;
    [[nodiscard]] bool isActive() const override { return _timer.isActive(); }

private:
    QTimer _timer;
    std::function<void()> _onExpiry;
};
