// Time to place n labels and n panels on one parent, for n and 2n: placing a control should cost
// the same whatever its siblings, so the 2n figure should stay near twice the n figure.
// Prints min, median and max of runs taken in turns, and the ratio of the medians.
#include <QApplication>

#include <cstdio>

#include "bench/BenchStats.h"
#include "classlib/Panel.h"
#include "classlib/StdLabel.h"

namespace {

template <class Kind>
void Place(int count)
{
    TPanel parent(nullptr);
    for (int i = 0; i < count; ++i) {
        auto* c = new Kind(&parent);
        c->SetBounds(i % 40 * 20, i / 40 * 12, 18, 10);
        c->SetParent(&parent);
    }
}

template <class Kind>
void Compare(const char* what, int n)
{
    constexpr int kRuns = 7;
    const auto s = bench::MillisecondsInTurns(kRuns, {{[n] { Place<Kind>(n); }}, {[n] { Place<Kind>(2 * n); }}});
    const bench::Spread& a = s[0];
    const bench::Spread& b = s[1];
    std::printf("%-7s %5d: min %8.1f  median %8.1f  max %8.1f ms\n", what, n, a.Min, a.Median, a.Max);
    std::printf("%-7s %5d: min %8.1f  median %8.1f  max %8.1f ms   ratio %.2f\n", what, 2 * n, b.Min, b.Median,
                b.Max, bench::Ratio(b.Median, a.Median));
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
