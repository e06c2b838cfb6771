// Timing and spread helpers the benchmarks share. Contenders run in turns, so that a busy moment of
// the machine meets them all alike, and each is summed up as min, median and max of its turns.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace bench {

struct Spread {
    double Min = 0, Median = 0, Max = 0;
};

// An empty set gives zeros rather than reading past its end.
inline Spread SpreadOf(std::vector<double> figures)
{
    if (figures.empty())
        return {};
    std::sort(figures.begin(), figures.end());
    return {figures.front(), figures[figures.size() / 2], figures.back()};
}

// How many times the base the figure is; 0 where the base took no measurable time.
inline double Ratio(double figure, double base)
{
    return base > 0 ? figure / base : 0.0;
}

// The wall time of one run of the work.
template <class Work>
double Milliseconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What a contender does before each timed run, outside the clock (undoing the turn before), and
// the run itself.
struct Contender {
    std::function<void()> Run;
    std::function<void()> Before = [] {};
};

// Each contender runs once per turn; the spread of its turns in milliseconds, in the contenders' order.
inline std::vector<Spread> MillisecondsInTurns(int turns, const std::vector<Contender>& contenders)
{
    std::vector<std::vector<double>> times(contenders.size());
    for (int turn = 0; turn < turns; ++turn)
        for (size_t c = 0; c < contenders.size(); ++c) {
            contenders[c].Before();
            times[c].push_back(Milliseconds(contenders[c].Run));
        }
    std::vector<Spread> spreads;
    for (auto& t : times)
        spreads.push_back(SpreadOf(std::move(t)));
    return spreads;
}

}  // namespace bench
