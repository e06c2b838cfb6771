// Time from a program's start to its first window on the screen, taken from outside: the real
// player program ("autorun.exe" beside a 20-page project) and a bare program that shows one
// 628 x 418 window and links Qt Widgets only. Both carry the same preloaded hook, which stamps the
// monotonic clock and the resident size when the window has been painted (the player's main page,
// not the shadow it shows first) and ends the program; nothing in either program times itself. Runs are taken in turns; the figures are min,
// median and max of each, and the ratio of the medians. The goal: the player within 1.3x of the
// bare program in time and 1.5x in resident size.
//
// A third contender is the same menu whose main page shows a web view of a page on the disc: it
// pays for the web engine (loaded with its module when the view is built), and only it does. Its
// figure runs to the main page painted; the web page's own pictures follow from the engine.
//
// Run under a real window system: xvfb-run -a build/bench/player_start_bench
// (as root the web engine needs its sandbox turned off: QTWEBENGINE_DISABLE_SANDBOX=1)

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/BenchStats.h"
#include "bench/FirstPaint.h"
#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "objects/MyHtml.h"
#include "objects/MyLabel.h"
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

AnsiString Compressed(const AnsiString& text)
{
    TMemoryStream in(text);
    TMemoryStream out;
    CompressStream(in, out, 1);
    return out.Bytes();
}

// 20 pages of 628 x 418 with a gradient and ten labels each; the first is the main page, which
// also shows a web view of "\web\index.html" when asked.
void WriteProject(const AnsiString& folder, bool webView)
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
        if (webView && i == 0) {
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

int WriteChild(int argc, char** argv, const AnsiString& folder, bool webView)
{
    QApplication app(argc, argv);
    InitApplication();
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    WriteProject(folder, webView);
    DoneApplication();
    return 0;
}

struct Run {
    double ms = -1;
    double mib = -1;
    bool engine = false;  // the web engine was loaded when the window was painted
};

// One start of `program`, timed from outside to its first paint (of `window` when named), with the
// resident size and whether the web engine was loaded at that moment.
Run Measure(const QString& program, const QString& hook, const QString& stampFile, const QString& window = {})
{
    const bench::FirstPaint paint = bench::StartUntilFirstPaint(program, hook, stampFile, window, 30000);
    if (paint.Ms < 0 || paint.Fields.size() != 2)
        return {};
    return {paint.Ms, paint.Fields[0].toLongLong() / 1024.0, paint.Fields[1] == "1"};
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


// Writes a menu into `folder` (through a child: the writers need the class library's widgets) with
// the player beside it as "autorun.exe" and the modules a built menu carries.
bool MakeMenu(const QString& folder, bool webView)
{
    const QString here = QCoreApplication::applicationDirPath(), apps = here + "/../apps/";
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {webView ? "--write-web" : "--write", folder});
    if (!writer.waitForFinished(30000) || writer.exitCode() != 0) {
        std::fprintf(stderr, "the project could not be written\n");
        return false;
    }
    // The player runs only under its carried name, and finds its project beside itself.
    if (!QFile::copy(apps + "Vessaro.exe", folder + "/autorun.exe")) {
        std::fprintf(stderr, "%s could not be copied beside the project\n", qPrintable(apps + "Vessaro.exe"));
        return false;
    }
    // The multimedia module as every built menu carries it, though nothing here plays; the web
    // engine module as a menu with a web view carries it.
    QFile::copy(apps + platform::kMultimediaModuleFile, folder + "/" + platform::kMultimediaModuleFile);
    if (webView && !QFile::copy(apps + kWebEngineModuleFile, folder + "/" + kWebEngineModuleFile)) {
        std::fprintf(stderr, "the web engine module is not built\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && (std::strcmp(argv[1], "--write") == 0 || std::strcmp(argv[1], "--write-web") == 0))
        return WriteChild(argc, argv, argv[2], std::strcmp(argv[1], "--write-web") == 0);

    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QString bare = here + "/bare_window", hook = here + "/libfirst_paint_hook.so";
    QTemporaryDir dir;
    const QString plain = dir.path() + "/plain", web = dir.path() + "/web";
    if (!QDir().mkpath(plain) || !QDir().mkpath(web) || !MakeMenu(plain, false) || !MakeMenu(web, true))
        return 1;
    const QString stamp = dir.path() + "/stamp";
    // The player shows the main page's shadow before the page itself: the page's own first paint
    // is the one that counts.
    const QString mainPage = "AutoRunForm";

    // The first runs warm the file cache and the window system.
    Measure(bare, hook, stamp);
    Measure(plain + "/autorun.exe", hook, stamp, mainPage);
    Measure(web + "/autorun.exe", hook, stamp, mainPage);
    std::vector<double> bareMs, bareMiB, playerMs, playerMiB, webMs, webMiB;
    bool engineWithoutWebView = false, webViewWithoutEngine = false;
    for (int i = 0; i < kRuns; ++i) {
        const Run b = Measure(bare, hook, stamp);
        const Run p = Measure(plain + "/autorun.exe", hook, stamp, mainPage);
        const Run w = Measure(web + "/autorun.exe", hook, stamp, mainPage);
        if (b.ms < 0 || p.ms < 0 || w.ms < 0) {
            std::fprintf(stderr, "a run gave no stamp (is there a window system? run under xvfb-run -a)\n");
            return 1;
        }
        engineWithoutWebView = engineWithoutWebView || p.engine;
        webViewWithoutEngine = webViewWithoutEngine || !w.engine;
        bareMs.push_back(b.ms);
        bareMiB.push_back(b.mib);
        playerMs.push_back(p.ms);
        playerMiB.push_back(p.mib);
        webMs.push_back(w.ms);
        webMiB.push_back(w.mib);
    }
    std::printf("platform: %s; %d runs of each, in turns\n",
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "default" : qgetenv("QT_QPA_PLATFORM").constData(), kRuns);
    std::printf("start to first painted window:\n");
    Print("bare program (Qt Widgets only)", "ms", bareMs);
    Print("player, 20-page project", "ms", playerMs);
    Print("player, web view on the main page", "ms", webMs);
    std::printf("  ratio of medians: %.2fx (goal: within 1.3x); with the web view %.2fx\n", MedianRatio(playerMs, bareMs),
                MedianRatio(webMs, bareMs));
    std::printf("resident size at that moment:\n");
    Print("bare program (Qt Widgets only)", "MiB", bareMiB);
    Print("player, 20-page project", "MiB", playerMiB);
    Print("player, web view on the main page", "MiB", webMiB);
    std::printf("  ratio of medians: %.2fx (goal: within 1.5x); with the web view %.2fx\n", MedianRatio(playerMiB, bareMiB),
                MedianRatio(webMiB, bareMiB));
    std::printf("web engine loaded: %s without a web view, %s with one\n", engineWithoutWebView ? "SOMETIMES" : "never",
                webViewWithoutEngine ? "NOT ALWAYS (is its sandbox on for root? set QTWEBENGINE_DISABLE_SANDBOX=1)" : "always");
    return engineWithoutWebView ? 1 : 0;
}
