// Time from a program's start to its first window on the screen: the player with a 20-page
// project read from its folder, beside a bare Qt program that only shows one window. Each run is
// a process of its own, started by this program; the child reports the moment of its first paint
// on the monotonic clock, so the figure covers the process start, Qt's start-up, the project
// loading and the first paint. The goal: the player within 1.5 times the bare window. Figures are
// medians of 15 runs of each, started in turns.
//
// Run under a real window system (xvfb-run -a build/bench/player_start_bench) or offscreen
// (QT_QPA_PLATFORM=offscreen build/bench/player_start_bench).
#include <time.h>

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "objects/MyLabel.h"
#include "platform/Files.h"
#include "player/AutoRunForm.h"
#include "player/Startup.h"
#include "project/Compress.h"
#include "project/ProjectFile.h"

namespace {

constexpr int kPages = 20;
constexpr int kRuns = 15;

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

// Prints the monotonic time of the widget's first paint and ends the program.
class ReportFirstPaint : public QObject {
public:
    explicit ReportFirstPaint(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !done_) {
            done_ = true;
            std::printf("%lld\n", MonotonicNs());
            std::fflush(stdout);
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    bool done_ = false;
};

// The children: a bare Qt window, or the player's start as its program body runs it.
int BareChild(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(628, 418);
    ReportFirstPaint report(&window);
    window.show();
    return app.exec();
}

int PlayerChild(int argc, char** argv, const AnsiString& exe)
{
    QApplication app(argc, argv);
    InitApplication();
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    TPlayerSession session;
    std::unique_ptr<ReportFirstPaint> report;
    QTimer::singleShot(0, [&] {
        if (!StartPlayer(session, exe, {})) {
            QCoreApplication::exit(1);
            return;
        }
        report = std::make_unique<ReportFirstPaint>(session.MainWindow);
        ShowMainPage(session);
    });
    const int code = app.exec();
    DoneApplication();
    return code;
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

// Starts this program as a child and returns the milliseconds from its start to its report.
double RunChild(const QStringList& arguments)
{
    QProcess child;
    const long long start = MonotonicNs();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(30000) || child.exitCode() != 0)
        return -1;
    const long long painted = QString::fromUtf8(child.readAllStandardOutput()).trimmed().toLongLong();
    return painted > start ? (painted - start) / 1e6 : -1;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--bare") == 0)
        return BareChild(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--player") == 0)
        return PlayerChild(argc, argv, argv[2]);

    if (argc >= 3 && std::strcmp(argv[1], "--write") == 0)
        return WriteChild(argc, argv, argv[2]);

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path();
    // The project is written by a child too: the writers need the class library's widgets, and
    // this process only starts and times the others.
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {"--write", folder});
    if (!writer.waitForFinished(30000) || writer.exitCode() != 0) {
        std::fprintf(stderr, "the project could not be written\n");
        return 1;
    }
    const QString exe = folder + "/autorun.exe";

    RunChild({"--bare"});  // the first runs warm the file cache and the window system
    RunChild({"--player", exe});
    std::vector<double> bare, player;
    for (int i = 0; i < kRuns; ++i) {
        bare.push_back(RunChild({"--bare"}));
        player.push_back(RunChild({"--player", exe}));
    }
    const double b = Median(bare), p = Median(player);
    std::printf("platform: %s\n", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "default" : qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("bare Qt window, process start to first paint:          %8.2f ms\n", b);
    std::printf("player, %d-page project, process start to main page:    %8.2f ms\n", kPages, p);
    std::printf("ratio: %.2fx (goal: within 1.50x)\n", b > 0 ? p / b : 0.0);
    return 0;
}
