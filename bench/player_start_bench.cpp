// Time from a program's start to its first window on the screen, taken from outside: the real
// player program ("autorun.exe" beside a 20-page project) and a bare program that shows one
// 628 x 418 window and links Qt Widgets only. Both carry the same preloaded hook, which stamps the
// monotonic clock and the resident size when the window has been painted (the player's main page,
// not its shadow, which comes up after it) and ends the program; nothing in either program times
// itself. Runs are taken in turns; the figures are min, median and max of each, and the ratio of the
// medians. The goal: the player within 1.3x of the bare program in time and 1.5x in resident size.
//
// Two more contenders are the same menu whose main page shows a web view of a page on the disc,
// and one whose main page plays a clip at its start. The web engine (with its module) and the clip
// (with the multimedia module) are made and opened right after the page is on the screen, so they
// are not loaded when the stamp is taken; the stamp says whether they were.
//
// Run under a real window system: xvfb-run -a build/bench/player_start_bench
// (as root the web engine needs its sandbox turned off: QTWEBENGINE_DISABLE_SANDBOX=1)

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/CompressedText.h"
#include "bench/FirstPaint.h"
#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "objects/MyHtml.h"
#include "objects/MyLabel.h"
#include "objects/MyMediaPlayer.h"
#include "objects/WebViewFactory.h"
#include "platform/Files.h"
#include "platform/MultimediaModule.h"
#include "player/AutoRunForm.h"
#include "player/Startup.h"
#include "project/Compress.h"
#include "project/ProjectFile.h"

namespace {

constexpr int kPages = 20;
constexpr int kRuns = 40;

enum class Menu { Plain, WebView, Clip };

// 20 pages of 628 x 418 with a gradient and ten labels each; the first is the main page, which
// also shows a web view of "\web\index.html", or plays "\media\clip.mp4", when asked.
void WriteProject(const AnsiString& folder, Menu menu)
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
        if (menu == Menu::Clip && i == 0) {
            TMMediaPlayer clip(nullptr);
            clip.SetName("Clip1");
            clip.SetFiles("\\media\\clip.mp4");
            clip.Vessaro = true;
            clip.SetBounds(300, 30, 300, 300);
            clip.PageName = page->PageName;
            objects += ComponentToText(clip);
            platform::ForceDirectories(folder + "/media");
            platform::WriteFileBytes(folder + "/media/clip.mp4", platform::ReadFileBytes(PELLDRIN_BENCH_CLIP));
        }
        if (menu == Menu::WebView && i == 0) {
            TMPHtml view(nullptr);
            view.SetName("Browser1");
            view.Style = "File";
            view.Files = "\\web\\index.html";
            view.SetBounds(300, 30, 300, 300);
            objects += WriteHtmlRecord(view, page->PageName);
            platform::ForceDirectories(folder + "/web");
            platform::WriteFileBytes(folder + "/web/index.html",
                                     "<html><body style=\"background:#ffd700\"><h1>Disc</h1></body></html>");
        }
        platform::WriteFileBytes(folder + "/AutoRunSrc/" + page->TabName, Compressed(objects));
        pages.push_back(std::move(page));
    }
    platform::WriteFileBytes(folder + "/AutoRunSrc/autorun.bin", Compressed(ProjectText(settings, pages)));
}

int WriteChild(int argc, char** argv, const AnsiString& folder, Menu menu)
{
    QApplication app(argc, argv);
    InitApplication();
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    WriteProject(folder, menu);
    DoneApplication();
    return 0;
}

struct Run {
    double ms = -1;
    double mib = -1;
    bool engine = false;      // the web engine was loaded when the window was painted
    bool multimedia = false;  // and the multimedia library
};

// One start of `program`, timed from outside to its first paint (of `window` when named), with the
// resident size and whether the web engine was loaded at that moment.
Run Measure(const QString& program, const QString& hook, const QString& stampFile, const QString& window = {})
{
    const bench::FirstPaint paint = bench::StartUntilFirstPaint(program, hook, stampFile, window, 30000);
    if (paint.Ms < 0 || paint.Fields.size() != 3)
        return {};
    return {paint.Ms, paint.Fields[0].toLongLong() / 1024.0, paint.Fields[1] == "1", paint.Fields[2] == "1"};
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


const char* MenuArgument(Menu menu)
{
    return menu == Menu::WebView ? "--write-web" : menu == Menu::Clip ? "--write-clip" : "--write";
}

// Writes a menu into `folder` (through a child: the writers need the class library's widgets) with
// the player beside it as "autorun.exe" and the modules a built menu carries.
bool MakeMenu(const QString& folder, Menu menu)
{
    const QString here = QCoreApplication::applicationDirPath(), apps = here + "/../apps/";
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {MenuArgument(menu), folder});
    if (!writer.waitForFinished(30000) || writer.exitCode() != 0) {
        std::fprintf(stderr, "the project could not be written\n");
        return false;
    }
    // The player runs only under its carried name, and finds its project beside itself.
    if (!QFile::copy(apps + "Vessaro.exe", folder + "/autorun.exe")) {
        std::fprintf(stderr, "%s could not be copied beside the project\n", qPrintable(apps + "Vessaro.exe"));
        return false;
    }
    // The multimedia module as every built menu carries it; the web engine module as a menu with
    // a web view carries it.
    if (!QFile::copy(apps + platform::kMultimediaModuleFile, folder + "/" + platform::kMultimediaModuleFile) &&
        menu == Menu::Clip) {
        std::fprintf(stderr, "the multimedia module is not built\n");
        return false;
    }
    if (menu == Menu::WebView && !QFile::copy(apps + kWebEngineModuleFile, folder + "/" + kWebEngineModuleFile)) {
        std::fprintf(stderr, "the web engine module is not built\n");
        return false;
    }
    return true;
}

struct Contender {
    const char* what;
    QString program;
    std::vector<double> ms, mib;
    bool engine = false, multimedia = false;  // loaded at the stamp in some run
};

}  // namespace

int main(int argc, char** argv)
{
    for (const Menu menu : {Menu::Plain, Menu::WebView, Menu::Clip})
        if (argc >= 3 && std::strcmp(argv[1], MenuArgument(menu)) == 0)
            return WriteChild(argc, argv, argv[2], menu);

    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QString hook = here + "/libfirst_paint_hook.so";
    QTemporaryDir dir;
    std::vector<Contender> contenders;
    for (const auto& [what, program] : {std::pair<const char*, QString>{"bare program (Qt Widgets only)", here + "/bare_window"},
                                        {"player, 20-page project", dir.path() + "/plain/autorun.exe"},
                                        {"player, web view on the main page", dir.path() + "/web/autorun.exe"},
                                        {"player, clip playing on the main page", dir.path() + "/clip/autorun.exe"}}) {
        contenders.emplace_back();
        contenders.back().what = what;
        contenders.back().program = program;
    }
    const Menu menus[] = {Menu::Plain, Menu::WebView, Menu::Clip};
    for (int m = 0; m < 3; ++m) {
        const QString folder = QFileInfo(contenders[size_t(m) + 1].program).path();
        if (!QDir().mkpath(folder) || !MakeMenu(folder, menus[m]))
            return 1;
    }
    const QString stamp = dir.path() + "/stamp";
    // The player shows the main page's shadow before the page itself: the page's own first paint
    // is the one that counts.
    auto window = [](size_t i) { return i == 0 ? QString() : QStringLiteral("AutoRunForm"); };

    // The first runs warm the file cache and the window system.
    for (size_t i = 0; i < contenders.size(); ++i)
        Measure(contenders[i].program, hook, stamp, window(i));
    for (int run = 0; run < kRuns; ++run) {
        for (size_t i = 0; i < contenders.size(); ++i) {
            const Run r = Measure(contenders[i].program, hook, stamp, window(i));
            if (r.ms < 0) {
                std::fprintf(stderr, "a run gave no stamp (is there a window system? run under xvfb-run -a)\n");
                return 1;
            }
            contenders[i].ms.push_back(r.ms);
            contenders[i].mib.push_back(r.mib);
            contenders[i].engine = contenders[i].engine || r.engine;
            contenders[i].multimedia = contenders[i].multimedia || r.multimedia;
        }
    }
    const Contender& bare = contenders[0];
    std::printf("platform: %s; %d runs of each, in turns\n",
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "default" : qgetenv("QT_QPA_PLATFORM").constData(), kRuns);
    std::printf("start to first painted window (goal: within 1.3x of the bare program):\n");
    for (const Contender& c : contenders)
        Print(c.what, "ms", c.ms);
    for (size_t i = 1; i < contenders.size(); ++i)
        std::printf("  ratio of medians, %-38s %.2fx\n", contenders[i].what, MedianRatio(contenders[i].ms, bare.ms));
    std::printf("resident size at that moment (goal: within 1.5x):\n");
    for (const Contender& c : contenders)
        Print(c.what, "MiB", c.mib);
    for (size_t i = 1; i < contenders.size(); ++i)
        std::printf("  ratio of medians, %-38s %.2fx\n", contenders[i].what, MedianRatio(contenders[i].mib, bare.mib));
    std::printf("loaded at the first paint: web engine %s, multimedia %s\n",
                contenders[1].engine || contenders[2].engine || contenders[3].engine ? "SOMETIMES" : "never",
                contenders[1].multimedia || contenders[2].multimedia || contenders[3].multimedia ? "SOMETIMES"
                                                                                                  : "never");
    return contenders[1].engine ? 1 : 0;
}
