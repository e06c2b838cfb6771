#pragma once
// What the tests of the built player on a virtual X server share: xdotool for the pointer and the
// keyboard, the screen's pixels, and a disc folder with the player as "autorun.exe" whose desktop
// opener is a stand-in that records each call.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "../PlayerTestSupport.h"
#include "tests/support/StandInFolder.h"
#include "tests/support/XdoSearch.h"

// A recording stand-in for the desktop's opener: one line per call with its argument.
inline void WriteOpener(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$RECORD\"\n");
    file.close();
    ::chmod(path.toLocal8Bit().constData(), 0755);
}

inline QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// xdotool with its arguments; its output, trimmed.
inline QString Xdo(const QStringList& args, int timeoutMs = 10000)
{
    QProcess xdo;
    xdo.start("xdotool", args);
    if (!xdo.waitForFinished(timeoutMs))
        xdo.kill();
    return QString::fromUtf8(xdo.readAllStandardOutput()).trimmed();
}

// The visible window whose title is exactly `title`; 0 when none came within the time. The bound
// is long: an instrumented player on a busy machine takes many seconds to show its first page.
inline QString WaitForWindow(const QString& title, int timeoutMs = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const QString found = XdoSearch("^" + title + "$").value(0);
        if (!found.isEmpty())
            return found;
        QThread::msleep(100);
    }
    return {};
}

inline QPoint WindowPosition(const QString& window)
{
    QPoint p;
    for (const QString& line : Xdo({"getwindowgeometry", "--shell", window}).split('\n')) {
        if (line.startsWith("X="))
            p.setX(line.mid(2).toInt());
        else if (line.startsWith("Y="))
            p.setY(line.mid(2).toInt());
    }
    return p;
}

// Moves the pointer to (x, y) of the window's client area.
inline void PointAt(const QString& window, int x, int y)
{
    Xdo({"mousemove", "--window", window, QString::number(x), QString::number(y)});
    QThread::msleep(150);
}

inline void ClickAt(const QString& window, int x, int y)
{
    PointAt(window, x, y);
    Xdo({"click", "1"});
    QThread::msleep(200);
}

inline QColor ScreenPixel(QPoint at)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
}

// Waits for what a test expects to see; the bound only ends a wait that would never succeed.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QThread::msleep(50);
    return done();
}

// Starts "./autorun.exe" in `folder`, as from a terminal there, with the environment `player` has.
// The folder is reached by its bytes, since its name need not be UTF-8, which Qt text cannot hold.
inline void StartPlayerIn(QProcess& player, const std::string& folder)
{
    player.setChildProcessModifier([folder] {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(127);
    });
    player.start("./autorun.exe", {});
}

// A disc folder with the built player as "autorun.exe" and the opener stand-in first on PATH.
struct E2eDisc {
    TestProject project;
    QString record;
    TStandInFolder standIns;
    QProcess player;
    // What a test puts on the disc folder (its host path) once the project's files are written,
    // before the player starts.
    std::function<void(const std::string& disc)> prepare;

    E2eDisc() = default;
    // The disc folder is named `name`, in the host's bytes.
    explicit E2eDisc(const std::string& name) : project(name) {}

    // Starts the player with the environment it gets here, and `extra` on top, in the disc folder;
    // the record lies in the temporary folder around it, the opener stand-in in a folder of its own.
    void Start(const std::vector<std::pair<QString, QString>>& extra = {})
    {
        // The pointer rests in the screen's far corner, away from the page: where an earlier test
        // left it, it could give an object of this page its hover look.
        // A move to where the pointer already is never ends with --sync, which waits for a motion.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        if (!Xdo({"getmouselocation"}).startsWith(QString("x:%1 y:%2 ").arg(screen.right()).arg(screen.bottom())))
            Xdo({"mousemove", "--sync", QString::number(screen.right()), QString::number(screen.bottom())});
        project.Write();
        const std::string disc = project.Folder();
        if (prepare)
            prepare(disc);
        std::error_code error;
        std::filesystem::copy_file(VESSARO_EXE, disc + "/autorun.exe", error);
        ASSERT_FALSE(error) << error.message();
        const QString folder = project.Dir.path();
        WriteOpener(standIns.Path() + "/xdg-open");
        record = folder + "/record.txt";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", standIns.Path() + ":" + env.value("PATH"));
        env.insert("RECORD", record);
        env.insert("QT_QPA_PLATFORM", "xcb");
        for (const char* name : {"BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"})
            env.remove(name);
        for (const auto& [name, value] : extra)
            env.insert(name, value);
        player.setProcessEnvironment(env);
        StartPlayerIn(player, disc);
        ASSERT_TRUE(player.waitForStarted());
    }
    ~E2eDisc()
    {
        if (player.state() != QProcess::NotRunning) {
            player.terminate();
            if (!player.waitForFinished(5000))
                player.kill();
            player.waitForFinished(5000);
        }
    }
    QStringList Requests() const { return ReadLines(record); }
};

inline bool HaveXServerAndXdotool()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") && !QStandardPaths::findExecutable("xdotool").isEmpty();
}

inline void Place(TControl& object, const char* name, int left, int top, int width, int height)
{
    object.SetName(name);
    object.SetBounds(left, top, width, height);
}
