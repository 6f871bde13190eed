#pragma once

class QQuickWindow;

// With TAZORA_STARTUP_TRACE set, start-up prints its moments to standard
// error, one line each: "tazora-startup <CLOCK_MONOTONIC ns> <moment>", so
// that bench/bench_startup can time them from outside. Unset, every call is
// one test of a flag read once. TAZORA_STARTUP_TRACE=quit also quits once
// the home shell is shown (for profilers).
namespace StartupTrace {

[[nodiscard]] bool enabled();
void mark(const char *moment);
// Follows the root window: its first frame, the end of the splash's delay,
// the home shell's first frame and its first frame once shown in full
// (then the fonts registered so far, one line each).
void watch(QQuickWindow *window);

} // namespace StartupTrace
