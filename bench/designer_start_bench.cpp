// Time from the designer's start to its main window on the screen, taken from outside, against a
// bare program that shows one window and links Qt Widgets only. The designer runs from a folder of
// its own with the default project beside it, as after a build. Its start shows the splash first
// (which fades in, holds and fades out by design), so two figures are taken: the first painted
// window (the splash) and the main window. The same preloaded hook stamps every program; nothing
// times itself. Runs are taken in turns; the figures are min, median and max, with the ratios of
// the medians.
//
// Run under a real window system: xvfb-run -a build/bench/designer_start_bench
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/FirstPaint.h"

namespace {

constexpr int kRuns = 10;

// Milliseconds from the start to the stamp, or -1.
double Measure(const QString& program, const QString& hook, const QString& stampFile, const QString& window)
{
    return bench::StartUntilFirstPaint(program, hook, stampFile, window, 60000).Ms;
}

void Print(const char* what, const std::vector<double>& values)
{
    const bench::Spread s = bench::SpreadOf(values);
    std::printf("  %-40s min %8.1f  median %8.1f  max %8.1f ms\n", what, s.Min, s.Median, s.Max);
}

double MedianRatio(const std::vector<double>& figures, const std::vector<double>& base)
{
    return bench::Ratio(bench::SpreadOf(figures).Median, bench::SpreadOf(base).Median);
}

bool CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + "/" + entry.fileName();
        if (entry.isDir() ? !CopyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QString bare = here + "/bare_window", hook = here + "/libfirst_paint_hook.so";
    const QString apps = here + "/../apps";
    QTemporaryDir dir;
    const QString folder = dir.path();
    if (!QFile::copy(apps + "/Pelldrin.exe", folder + "/Pelldrin.exe") || !CopyTree(apps + "/CDROM", folder + "/CDROM")) {
        std::fprintf(stderr, "the designer and its default project could not be copied from %s\n", qPrintable(apps));
        return 1;
    }
    const QString designer = folder + "/Pelldrin.exe", stamp = folder + "/stamp";

    Measure(bare, hook, stamp, "");  // the first runs warm the file cache and the window system
    Measure(designer, hook, stamp, "MainForm");
    std::vector<double> bareMs, firstMs, mainMs;
    for (int i = 0; i < kRuns; ++i) {
        const double b = Measure(bare, hook, stamp, "");
        const double f = Measure(designer, hook, stamp, "");
        const double m = Measure(designer, hook, stamp, "MainForm");
        if (b < 0 || f < 0 || m < 0) {
            std::fprintf(stderr, "a run gave no stamp (is there a window system? run under xvfb-run -a)\n");
            return 1;
        }
        bareMs.push_back(b);
        firstMs.push_back(f);
        mainMs.push_back(m);
    }
    std::printf("%d runs of each, in turns:\n", kRuns);
    Print("bare program (Qt Widgets only)", bareMs);
    Print("designer, first window (the splash)", firstMs);
    Print("designer, main window on the default project", mainMs);
    std::printf("  ratio of medians, first window: %.2fx\n", MedianRatio(firstMs, bareMs));
    std::printf("  ratio of medians, main window:  %.2fx (the splash's fade and hold included)\n",
                MedianRatio(mainMs, bareMs));
    return 0;
}
