// Time to place n labels and n panels on one parent, for n and 2n, and to free them again: placing
// or freeing a control should cost the same whatever its siblings, so the 2n figures should stay
// near twice the n figures. Plain Qt labels on a plain widget, placed and freed the same way, show
// what Qt's own widgets cost among more siblings, beneath the class library's figures.
// Before the freeing is timed, the events the new widgets posted are handled, outside the clock, as
// the event loop handles them once a page shows; Qt looks through every waiting event for each
// widget freed before that, which no page shown in the programs meets.
// A page is freed long after it was placed, when other work has taken the processor's caches: so
// "freed" first fills the caches with other memory, outside the clock, and both sizes start cold.
// "freed warm" frees a parent placed just before, outside the clock: the smaller one is then still
// partly in the caches and the larger one is not, which shows as more than twice the time.
// Prints min, median and max of runs taken in turns, and the ratio of the medians.
#include <QApplication>
#include <QLabel>

#include <cstdio>
#include <memory>
#include <functional>
#include <iterator>
#include <vector>

#include "bench/BenchStats.h"
#include "classlib/Panel.h"
#include "classlib/StdLabel.h"

namespace {

// A parent with `count` children placed on it, as one kind of control places them.
using MakeParent = std::function<QWidget*(int count)>;

template <class Kind>
QWidget* PlacedOnPanel(int count)
{
    auto* parent = new TPanel(nullptr);
    for (int i = 0; i < count; ++i) {
        auto* c = new Kind(parent);
        c->SetBounds(i % 40 * 20, i / 40 * 12, 18, 10);
        c->SetParent(parent);
    }
    return parent;
}

QWidget* QtLabelsPlaced(int count)
{
    auto* parent = new QWidget;
    for (int i = 0; i < count; ++i)
        (new QLabel(parent))->setGeometry(i % 40 * 20, i / 40 * 12, 18, 10);
    return parent;
}

struct Kind {
    const char* What;
    MakeParent Make;
    // One parent per size: made by the placing run and freed cold, then made again outside the clock
    // and freed warm, in every turn.
    std::unique_ptr<QWidget> Parents[2];
};

// Reads more memory than the processor's caches hold, so that what was in them is gone; reading
// leaves no lines to write back while the freeing runs.
void EvictCaches()
{
    static const std::vector<char> other(size_t{256} << 20, 1);
    char sum = 0;
    for (size_t at = 0; at < other.size(); at += 64)
        sum = static_cast<char>(sum + other[at]);
    const volatile char kept = sum;  // kept, so that the reads are made
    (void)kept;
}

constexpr const char* kSteps[] = {"placed", "freed", "freed warm"};

// Every kind at n and 2n, all taken in the same turns, so that the plain Qt figures share the
// machine's state with the class library's.
void Compare(std::vector<Kind>& kinds, int n)
{
    constexpr int kRuns = 11;
    std::vector<bench::Contender> contenders;
    for (Kind& kind : kinds)
        for (int size : {0, 1}) {
            const int count = size == 0 ? n : 2 * n;
            std::unique_ptr<QWidget>& parent = kind.Parents[size];
            contenders.push_back({[&kind, &parent, count] { parent.reset(kind.Make(count)); }});
            contenders.push_back({[&parent] { parent.reset(); }, [] {
                                      QCoreApplication::sendPostedEvents();
                                      EvictCaches();
                                  }});
            contenders.push_back({[&parent] { parent.reset(); }, [&kind, &parent, count] {
                                      parent.reset(kind.Make(count));
                                      QCoreApplication::sendPostedEvents();
                                  }});
        }
    constexpr size_t kStepCount = std::size(kSteps);
    const auto s = bench::MillisecondsInTurns(kRuns, contenders);
    for (size_t k = 0; k < kinds.size(); ++k)
        for (size_t step = 0; step < kStepCount; ++step) {
            const bench::Spread& a = s[2 * kStepCount * k + step];
            const bench::Spread& b = s[2 * kStepCount * k + kStepCount + step];
            std::printf("%-7s %-10s %5d: min %8.1f  median %8.1f  max %8.1f ms\n", kinds[k].What, kSteps[step], n,
                        a.Min, a.Median, a.Max);
            std::printf("%-7s %-10s %5d: min %8.1f  median %8.1f  max %8.1f ms   ratio %.2f\n", kinds[k].What,
                        kSteps[step], 2 * n, b.Min, b.Median, b.Max, bench::Ratio(b.Median, a.Median));
        }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::vector<Kind> kinds;
    kinds.push_back({"labels", PlacedOnPanel<TLabel>, {}});
    kinds.push_back({"panels", PlacedOnPanel<TPanel>, {}});
    kinds.push_back({"QLabels", QtLabelsPlaced, {}});
    Compare(kinds, 2000);
    return 0;
}
