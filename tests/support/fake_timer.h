#pragma once

#include "services/one_shot_timer.h"

#include <QList>

#include <chrono>
#include <functional>
#include <utility>

namespace testsupport {

class FakeTimer;

// Time that moves only when a test says so. Timers made on it expire while
// it is moved past their deadline, in deadline order.
class FakeClock
{
public:
    FakeClock() = default;
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    [[nodiscard]] std::chrono::milliseconds now() const { return _now; }
    inline void advance(std::chrono::milliseconds by);

private:
    friend class FakeTimer;
    std::chrono::milliseconds _now { 0 };
    QList<FakeTimer *> _timers;
};

// A OneShotTimer on a FakeClock: no wall-clock waiting, and it tells the
// test what it was asked (how often armed, the last delay).
class FakeTimer final : public OneShotTimer
{
public:
    explicit FakeTimer(FakeClock *clock)
        : _clock(clock)
    {
        _clock->_timers.append(this);
    }
    ~FakeTimer() override { _clock->_timers.removeAll(this); }
    FakeTimer(const FakeTimer &) = delete;
    FakeTimer &operator=(const FakeTimer &) = delete;

    void start(std::chrono::milliseconds delay, std::function<void()> onExpiry) override
    {
        _due = _clock->now() + delay;
        _run = std::move(onExpiry);
        lastDelay = delay;
        ++starts;
    }
    void cancel() override { _run = nullptr; }
    [[nodiscard]] bool isActive() const override { return bool(_run); }

    [[nodiscard]] std::chrono::milliseconds due() const { return _due; }
    // Runs the pending expiry now, whatever the clock says.
    void fire()
    {
        if (auto run = std::exchange(_run, nullptr))
            run();
    }

    int starts = 0;
    std::chrono::milliseconds lastDelay { 0 };

private:
    FakeClock *_clock;
    std::chrono::milliseconds _due { 0 };
    std::function<void()> _run;
};

inline void FakeClock::advance(std::chrono::milliseconds by)
{
    const auto until = _now + by;
    for (;;) {
        FakeTimer *next = nullptr;
        for (FakeTimer *t : std::as_const(_timers))
            if (t->isActive() && t->due() <= until && (!next || t->due() < next->due()))
                next = t;
        if (!next)
            break;
        _now = next->due();
        next->fire(); // may arm timers again; they are looked at next round
    }
    _now = until;
}

} // namespace testsupport
