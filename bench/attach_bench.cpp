// Time to place n labels and n panels on one parent, for n and 2n, and to free them again: placing
// or freeing a control should cost the same whatever its siblings, so the 2n figures should stay
// near twice the n figures. Plain Qt labels on a plain widget, placed and freed the same way, show
// what Qt's own widgets cost among more siblings, beneath the class library's figures.
// Before the freeing is timed, the events the new widgets posted are handled, outside the clock, as
// the event loop handles them once a page shows; Qt looks through every waiting event for each
// widget freed before that, which no page shown in the programs meets.
// Prints min, median and max of runs taken in turns, and the ratio of the medians.
#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <memory>
#include <type_traits>

#include "bench/BenchStats.h"
#include "classlib/Panel.h"
#include "classlib/StdLabel.h"

namespace {

template <class Kind>
void Place(TPanel& parent, int count)
{
    for (int i = 0; i < count; ++i) {
        auto* c = new Kind(&parent);
        c->SetBounds(i % 40 * 20, i / 40 * 12, 18, 10);
        c->SetParent(&parent);
    }
}

void PlaceQtLabels(QWidget& parent, int count)
{
    for (int i = 0; i < count; ++i)
        (new QLabel(&parent))->setGeometry(i % 40 * 20, i / 40 * 12, 18, 10);
}

template <class Parent>
std::unique_ptr<Parent> MakeParent()
{
    if constexpr (std::is_same_v<Parent, TPanel>)
        return std::make_unique<TPanel>(nullptr);
    else
        return std::make_unique<Parent>();
}

template <class Parent>
void Compare(const char* what, int n, void (*place)(Parent&, int))
{
    constexpr int kRuns = 7;
    // One parent per size, made in the placing run and freed in the freeing run of the same turn.
    std::unique_ptr<Parent> parents[2];
    std::vector<bench::Contender> contenders;
    for (int size : {0, 1}) {
        const int count = size == 0 ? n : 2 * n;
        contenders.push_back({[&, size, count] {
            parents[size] = MakeParent<Parent>();
            place(*parents[size], count);
        }});
        contenders.push_back({[&, size] { parents[size].reset(); }, [] { QCoreApplication::sendPostedEvents(); }});
    }
    const auto s = bench::MillisecondsInTurns(kRuns, contenders);
    const char* steps[] = {"placed", "freed"};
    for (int step = 0; step < 2; ++step) {
        const bench::Spread& a = s[size_t(step)];
        const bench::Spread& b = s[size_t(2 + step)];
        std::printf("%-7s %-6s %5d: min %8.1f  median %8.1f  max %8.1f ms\n", what, steps[step], n, a.Min, a.Median,
                    a.Max);
        std::printf("%-7s %-6s %5d: min %8.1f  median %8.1f  max %8.1f ms   ratio %.2f\n", what, steps[step], 2 * n,
                    b.Min, b.Median, b.Max, bench::Ratio(b.Median, a.Median));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    Compare<TPanel>("labels", 2000, Place<TLabel>);
    Compare<TPanel>("panels", 2000, Place<TPanel>);
    Compare<QWidget>("QLabels", 2000, PlaceQtLabels);
    return 0;
}
