// Time to place n labels and n panels on one parent, for n and 2n: placing a control should cost
// the same whatever its siblings, so the 2n figure should stay near twice the n figure.
// Prints min, median and max of runs taken in turns, and the ratio of the medians.
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "classlib/Panel.h"
#include "classlib/StdLabel.h"

namespace {

template <class Kind>
double Place(int count)
{
    auto start = std::chrono::steady_clock::now();
    {
        TPanel parent(nullptr);
        for (int i = 0; i < count; ++i) {
            auto* c = new Kind(&parent);
            c->SetBounds(i % 40 * 20, i / 40 * 12, 18, 10);
            c->SetParent(&parent);
        }
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Spread {
    double min, median, max;
};

Spread Of(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

template <class Kind>
void Compare(const char* what, int n)
{
    constexpr int kRuns = 7;
    std::vector<double> small, large;
    for (int r = 0; r < kRuns; ++r) {  // in turns, so a busy moment hits both alike
        small.push_back(Place<Kind>(n));
        large.push_back(Place<Kind>(2 * n));
    }
    const Spread a = Of(small), b = Of(large);
    std::printf("%-7s %5d: min %8.1f  median %8.1f  max %8.1f ms\n", what, n, a.min, a.median, a.max);
    std::printf("%-7s %5d: min %8.1f  median %8.1f  max %8.1f ms   ratio %.2f\n", what, 2 * n, b.min, b.median,
                b.max, b.median / a.median);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Compare<TLabel>("labels", 2000);
    Compare<TPanel>("panels", 2000);
    return 0;
}
