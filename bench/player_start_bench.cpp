// Time from a program's start to its first window on the screen, taken from outside: the real
// player program ("autorun.exe" beside a 20-page project) and a bare program that shows one
// 628 x 418 window and links Qt Widgets only. Both carry the same preloaded hook, which stamps the
// monotonic clock and the resident size when the window has been painted (the player's main page,
// not the shadow it shows first) and ends the program; nothing in either program times itself. Runs are taken in turns; the figures are min,
// median and max of each, and the ratio of the medians. The goal: the player within 1.3x of the
// bare program in time and 1.5x in resident size.
//
// Run under a real window system: xvfb-run -a build/bench/player_start_bench
#include <time.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/BenchStats.h"
#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "objects/MyLabel.h"
#include "platform/Files.h"
#include "platform/MultimediaModule.h"
#include "player/AutoRunForm.h"
#include "player/Startup.h"
#include "project/Compress.h"
#include "project/ProjectFile.h"

namespace {

constexpr int kPages = 20;
constexpr int kRuns = 40;

long long MonotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

AnsiString Compressed(const AnsiString& text)
{
    TMemoryStream in(text);
    TMemoryStream out;
    CompressStream(in, out, 1);
    return out.Bytes();
}

// 20 pages of 628 x 418 with a gradient and ten labels each; the first is the main page.
void WriteProject(const AnsiString& folder)
{
    TCustomHintLabel settings(nullptr);
    settings.SetCaption("Benchmark");
    TPageList pages;
    platform::ForceDirectories(folder + "/AutoRunSrc");
    for (int i = 0; i < kPages; ++i) {
        auto page = NewPageRecord(TPageDefaults::Folder);
        page->TabName = i == 0 ? "MainPage" : "SubPage" + std::to_string(i);
        page->PageName = "Page " + std::to_string(i);
        page->Caption = page->PageName;
        page->Width = 628;
        page->Height = 418;
        page->BackColor = clNavy;
        page->GradualColor = clSkyBlue;
        page->GradualStyle = "TopBottom";
        page->BackImageStyle = "Normal";
        page->BorderStyle = "Single";
        page->PageShape = "Normal";
        page->StartAction = "None";
        page->Closeb = "False";
        AnsiString objects;
        for (int j = 0; j < 10; ++j) {
            TMLabel label(nullptr);
            label.SetName("Label" + std::to_string(j));
            label.SetCaption("Menu entry " + std::to_string(j));
            label.SetBounds(40, 30 + 35 * j, 200, 24);
            label.PageName = page->PageName;
            objects += ComponentToText(label);
        }
        platform::WriteFileBytes(folder + "/AutoRunSrc/" + page->TabName, Compressed(objects));
        pages.push_back(std::move(page));
    }
    platform::WriteFileBytes(folder + "/AutoRunSrc/autorun.bin", Compressed(ProjectText(settings, pages)));
}

int WriteChild(int argc, char** argv, const AnsiString& folder)
{
    QApplication app(argc, argv);
    InitApplication();
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    WriteProject(folder);
    DoneApplication();
    return 0;
}

struct Run {
    double ms = -1;
    double mib = -1;
};

// Starts `program` with the hook preloaded; the time runs from just before the start to the stamp.
// With a window name, only that window's first paint counts.
Run Measure(const QString& program, const QString& hook, const QString& stampFile, const QString& window = {})
{
    QFile::remove(stampFile);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_PRELOAD", hook);
    env.insert("BENCH_STAMP_FILE", stampFile);
    if (!window.isEmpty())
        env.insert("BENCH_STAMP_WINDOW", window);
    child.setProcessEnvironment(env);
    child.setProgram(program);
    const long long start = MonotonicNs();
    child.start();
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    QFile stamp(stampFile);
    if (!stamp.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> fields = stamp.readAll().trimmed().split(' ');
    if (fields.size() != 2)
        return {};
    const long long painted = fields[0].toLongLong();
    return {painted > start ? (painted - start) / 1e6 : -1, fields[1].toLongLong() / 1024.0};
}

void Print(const char* what, const char* unit, const std::vector<double>& values)
{
    const bench::Spread s = bench::SpreadOf(values);
    std::printf("  %-34s min %8.1f  median %8.1f  max %8.1f %s\n", what, s.Min, s.Median, s.Max, unit);
}

double MedianRatio(const std::vector<double>& figures, const std::vector<double>& base)
{
    return bench::Ratio(bench::SpreadOf(figures).Median, bench::SpreadOf(base).Median);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--write") == 0)
        return WriteChild(argc, argv, argv[2]);

    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QString bare = here + "/bare_window", hook = here + "/libfirst_paint_hook.so";
    const QString player = here + "/../apps/Vessaro.exe";
    QTemporaryDir dir;
    const QString folder = dir.path();
    // The project is written by a child: the writers need the class library's widgets.
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {"--write", folder});
    if (!writer.waitForFinished(30000) || writer.exitCode() != 0) {
        std::fprintf(stderr, "the project could not be written\n");
        return 1;
    }
    // The player runs only under its carried name, and finds its project beside itself.
    const QString exe = folder + "/autorun.exe";
    if (!QFile::copy(player, exe)) {
        std::fprintf(stderr, "%s could not be copied beside the project\n", qPrintable(player));
        return 1;
    }
    // As a built menu carries it, though nothing of this project plays.
    QFile::copy(here + "/../apps/" + platform::kMultimediaModuleFile, folder + "/" + platform::kMultimediaModuleFile);
    const QString stamp = folder + "/stamp";
    // The player shows the main page's shadow before the page itself: the page's own first paint
    // is the one that counts.
    const QString mainPage = "AutoRunForm";

    Measure(bare, hook, stamp);  // the first runs warm the file cache and the window system
    Measure(exe, hook, stamp, mainPage);
    std::vector<double> bareMs, bareMiB, playerMs, playerMiB;
    for (int i = 0; i < kRuns; ++i) {
        const Run b = Measure(bare, hook, stamp);
        const Run p = Measure(exe, hook, stamp, mainPage);
        if (b.ms < 0 || p.ms < 0) {
            std::fprintf(stderr, "a run gave no stamp (is there a window system? run under xvfb-run -a)\n");
            return 1;
        }
        bareMs.push_back(b.ms);
        bareMiB.push_back(b.mib);
        playerMs.push_back(p.ms);
        playerMiB.push_back(p.mib);
    }
    std::printf("platform: %s; %d runs of each, in turns\n",
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "default" : qgetenv("QT_QPA_PLATFORM").constData(), kRuns);
    std::printf("start to first painted window:\n");
    Print("bare program (Qt Widgets only)", "ms", bareMs);
    Print("player, 20-page project", "ms", playerMs);
    std::printf("  ratio of medians: %.2fx (goal: within 1.3x)\n", MedianRatio(playerMs, bareMs));
    std::printf("resident size at that moment:\n");
    Print("bare program (Qt Widgets only)", "MiB", bareMiB);
    Print("player, 20-page project", "MiB", playerMiB);
    std::printf("  ratio of medians: %.2fx (goal: within 1.5x)\n", MedianRatio(playerMiB, bareMiB));
    return 0;
}
