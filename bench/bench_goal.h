#pragma once
// One line per goal, for scripts/bench to gather into its closing table:
//
//   GOAL <name> <figure> <baseline> <ratio> <limit>
//
// name: letters, digits and . _ - (no spaces), e.g. search.keystroke_frame;
// figure and baseline: a number with its unit glued on (12.40ms, 3.1MB,
// 1480us), baseline "-" when the goal has none; ratio: figure / baseline
// as a plain number, "-" without a baseline; limit: "<=16.7ms" bounds the
// figure (same unit), "<=2x" bounds the ratio. The script decides met or
// not met from these, so a bench only reports.
#include <cstdio>

namespace bench {

// A goal on the figure itself (limit in the figure's unit).
inline void goalFigure(
    const char *name, double figure, double baseline, const char *unit, double limit)
{
    if (baseline > 0)
        std::printf("GOAL %s %.2f%s %.2f%s %.2f <=%g%s\n", name, figure, unit, baseline, unit,
            figure / baseline, limit, unit);
    else
        std::printf("GOAL %s %.2f%s - - <=%g%s\n", name, figure, unit, limit, unit);
}

// A goal on the ratio to the baseline.
inline void goalRatio(
    const char *name, double figure, double baseline, const char *unit, double limit)
{
    std::printf("GOAL %s %.2f%s %.2f%s %.2f <=%gx\n", name, figure, unit, baseline, unit,
        figure / baseline, limit);
}

} // namespace bench
