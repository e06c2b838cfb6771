// What a built menu costs while its page is at rest, taken from outside: the real player program
// ("autorun.exe") on three main pages, each left alone (the pointer away from it) for a while after
// it came up, then watched for five seconds through /proc: CPU time, voluntary context switches
// (timers and polling show there, CPU time hides them) and the most memory it held.
//   - "cursor": 300 labels on one animated cursor of 64 frames of 256 x 256;
//   - "clip": 12 AVI objects on one clip of 800 frames of 640 x 480 (240 MB);
//   - "pictures": 40 picture objects showing one 4096 x 4096 PNG.
// Goal: a page at rest uses next to no CPU, and one picture or clip shown many times is held once.
// Before each page, in turns, the same watch is kept on the bare program (one window, Qt Widgets
// only, built beside this benchmark) at rest: what any Qt window costs on this machine.
//
// Run under a real window system: xvfb-run -a build/bench/page_rest_bench build/apps/Vessaro.exe [page ...]

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "bench/CompressedText.h"
#include "classlib/Application.h"
#include "classlib/ComponentText.h"
#include "objects/ComponentClasses.h"
#include "objects/CustomHintLabel.h"
#include "objects/MyAvi.h"
#include "objects/MyImage.h"
#include "objects/MyLabel.h"
#include "objects/ObjectRecords.h"
#include "platform/Files.h"
#include "project/Compress.h"
#include "project/ProjectFile.h"
#include "tests/packs/AviFixtures.h"
#include "tests/support/CursorFiles.h"
#include "tests/support/SolidPng.h"

namespace {

enum class Menu { Cursor, Clip, Pictures };

// 800 frames of 640 x 480 at 8 bits with a palette, 15 a second: 240 MB.
std::string LargeClip()
{
    avi_fixtures::Clip c;
    c.Width = 640;
    c.Height = 480;
    c.BitCount = 8;
    c.FrameTag = "00db";
    c.MicroSecPerFrame = 66667;
    for (int i = 0; i < 256; ++i)
        c.Palette.push_back(qRgb(i, 255 - i, (i * 7) & 255));
    for (int i = 0; i < 800; ++i)
        c.Frames.push_back(std::string(size_t(c.Width) * c.Height, char(i)));
    return avi_fixtures::Build(c);
}

AnsiString PageObjects(const AnsiString& folder, Menu menu)
{
    AnsiString objects;
    switch (menu) {
    case Menu::Cursor:
        platform::WriteFileBytes(folder + "/spin.ani", cursor_files::AnimatedCursor(cursor_files::PngCursor(256), 64));
        for (int i = 0; i < 300; ++i) {
            TMLabel label(nullptr);
            label.SetName("Label" + std::to_string(i));
            label.SetCaption("x");
            label.SetBounds(20 * (i % 30), 20 * (i / 30), 18, 18);
            label.PageName = "Menu";
            label.CursorFile = "\\spin.ani";
            objects += ComponentToText(label);
        }
        break;
    case Menu::Clip:
        platform::WriteFileBytes(folder + "/clip.avi", LargeClip());
        for (int i = 0; i < 12; ++i) {
            TMAvi avi(nullptr);
            avi.SetName("Avi" + std::to_string(i));
            avi.SetAutoSize(false);
            avi.SetBounds(50 * (i % 6), 50 * (i / 6), 48, 48);
            avi.PageName = "Menu";
            avi.Files = "\\clip.avi";
            objects += ComponentToText(avi);
        }
        break;
    case Menu::Pictures: {
        TPNGObject png;
        TMemoryStream stream(solid_png::SolidPng(4096, 4096, 200, 30, 30));
        png.LoadFromStream(stream);
        for (int i = 0; i < 40; ++i) {
            TMImage image(nullptr);
            image.SetName("Image" + std::to_string(i));
            image.SetBounds(15 * (i % 20), 40 * (i / 20), 14, 38);
            image.SetDisplayStyle("Stretch");
            image.PageName = "Menu";
            image.Picture().SetGraphic(&png);
            objects += ComponentToText(image);
        }
        break;
    }
    }
    return objects;
}

void WriteMenu(const AnsiString& folder, Menu menu)
{
    TCustomHintLabel settings(nullptr);
    settings.SetCaption("Rest");
    TPageList pages;
    auto page = NewPageRecord(TPageDefaults::Folder);
    page->TabName = "MainPage";
    page->PageName = page->Caption = "Menu";
    page->Width = 628;
    page->Height = 418;
    page->BackColor = page->GradualColor = clNavy;
    page->GradualStyle = "None";
    page->BackImageStyle = "Normal";
    page->BorderStyle = "Single";
    page->PageShape = "Normal";
    page->StartAction = "None";
    page->Closeb = "False";
    platform::ForceDirectories(folder + "/AutoRunSrc");
    platform::WriteFileBytes(folder + "/AutoRunSrc/MainPage", Compressed(PageObjects(folder, menu)));
    pages.push_back(std::move(page));
    platform::WriteFileBytes(folder + "/AutoRunSrc/autorun.bin", Compressed(ProjectText(settings, pages)));
}

struct ProcFigures {
    double cpuSeconds = 0;
    long long voluntarySwitches = 0;
    long long peakMb = 0;
};

ProcFigures Read(qint64 pid)
{
    ProcFigures f;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray text = stat.readAll();
        // The fields after the command name, which is in parentheses and may hold blanks.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            f.cpuSeconds = double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                f.voluntarySwitches = line.mid(24).trimmed().toLongLong();
            else if (line.startsWith("VmHWM:"))
                f.peakMb = line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
        }
    return f;
}

// Starts `program` in `folder`, leaves it alone for 8 s, watches it for 5 s and prints its row
// under `name`. `title` is the window it must show, or empty when any will do.
void Watch(const QString& program, const QString& folder, const char* name, const QString& title)
{
    QProcess watched;
    watched.setWorkingDirectory(folder);
    watched.start(program, {});
    if (!watched.waitForStarted()) {
        std::printf("%-10s %s did not start\n", name, qPrintable(program));
        return;
    }
    QThread::sleep(8);  // the window comes up and settles
    const ProcFigures before = Read(watched.processId());
    QThread::sleep(5);
    const ProcFigures after = Read(watched.processId());
    QProcess search;  // the windows the program shows: its page, or a message
    search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(watched.processId()), "--name", "."});
    search.waitForFinished(10000);
    QStringList titles;
    for (const QByteArray& id : search.readAllStandardOutput().split('\n'))
        if (!id.isEmpty()) {
            QProcess window;
            window.start("xdotool", {"getwindowname", QString::fromLatin1(id)});
            window.waitForFinished(10000);
            titles << QString::fromUtf8(window.readAllStandardOutput()).trimmed();
        }
    if (!title.isEmpty() && !titles.contains(title)) {
        const QString shot = QDir::temp().filePath(QStringLiteral("page_rest_%1.png").arg(name));
        QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
        std::printf("%-10s the page is not up; windows: %s; the screen: %s\n", name, qPrintable(titles.join(", ")),
                    qPrintable(shot));
    }
    if (watched.state() != QProcess::Running) {
        std::printf("%-10s the program ended: %s\n", name, watched.readAllStandardError().constData());
        return;
    }
    std::printf("%-10s %8.1f %14.1f %9lld\n", name, 100 * (after.cpuSeconds - before.cpuSeconds) / 5,
                double(after.voluntarySwitches - before.voluntarySwitches) / 5, after.peakMb);
    std::fflush(stdout);
    watched.terminate();
    if (!watched.waitForFinished(5000))
        watched.kill();
    watched.waitForFinished(5000);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <player program>\n", argv[0]);
        return 2;
    }
    InitApplication();
    InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    const struct {
        Menu menu;
        const char* name;
    } menus[] = {{Menu::Cursor, "cursor"}, {Menu::Clip, "clip"}, {Menu::Pictures, "pictures"}};
    std::printf("%-10s %8s %14s %9s\n", "page", "CPU %", "switches / s", "peak MB");
    const QStringList chosen = app.arguments().mid(2);
    for (const auto& m : menus) {
        if (!chosen.isEmpty() && !chosen.contains(QString::fromLatin1(m.name)))
            continue;
        QTemporaryDir dir;
        const AnsiString folder = dir.path().toStdString();
        WriteMenu(folder, m.menu);
        if (qEnvironmentVariableIsSet("PAGE_REST_KEEP")) {  // to play it by hand
            dir.setAutoRemove(false);
            std::printf("%-10s %s\n", m.name, folder.c_str());
            continue;
        }
        platform::CopyFile(argv[1], folder + "/autorun.exe", false);
        Watch(QCoreApplication::applicationDirPath() + "/bare_window", dir.path(), "bare", QString());
        Watch(dir.path() + "/autorun.exe", dir.path(), m.name, "Menu");
    }
    DoneApplication();
    return 0;
}
