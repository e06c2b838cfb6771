#pragma once
// A window manager started on the test's X server, and awaited until it manages windows.
//
// Users run any window manager, and each decides differently where a window goes, which one stays
// above which, and what the task bar lists: what holds under one may not hold under another. The
// desktop tests run under openbox, icewm, fluxbox and xfwm4 (Xfce's manager, with its compositor on
// and off), and without any.
//
// A window manager names itself on the root window (_NET_SUPPORTING_WM_CHECK) early in its start,
// before it has read its settings and theme; a window mapped in between (on a busy machine, the
// program a test starts right after) can be left unmapped for good, so the program never shows. So
// a window of the test's own is shown until the manager takes it into its list of managed windows,
// shown again after each second in which it did not.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <csignal>
#include <string>
#include <sys/prctl.h>
#include <vector>

// Xfwm4 is Xfce's manager with its compositor on (as an Xfce session starts it), Xfwm4Plain the same
// with its compositor off.
enum class EWindowManager { Openbox, IceWM, Fluxbox, Xfwm4, Xfwm4Plain };

// Every window manager the desktop tests run under.
inline const std::vector<EWindowManager>& AllWindowManagers()
{
    static const std::vector<EWindowManager> all{EWindowManager::Openbox, EWindowManager::IceWM, EWindowManager::Fluxbox,
                                                 EWindowManager::Xfwm4, EWindowManager::Xfwm4Plain};
    return all;
}

// The program, which is also the manager's name in test names and messages.
inline QString WindowManagerProgram(EWindowManager wm)
{
    switch (wm) {
    case EWindowManager::IceWM:
        return "icewm";
    case EWindowManager::Fluxbox:
        return "fluxbox";
    case EWindowManager::Xfwm4:
    case EWindowManager::Xfwm4Plain:
        return "xfwm4";
    case EWindowManager::Openbox:
        break;
    }
    return "openbox";
}

// The manager's name in test names and messages.
inline QString WindowManagerName(EWindowManager wm)
{
    return wm == EWindowManager::Xfwm4Plain ? "xfwm4 without its compositor" : WindowManagerProgram(wm);
}

inline QStringList WindowManagerArguments(EWindowManager wm)
{
    switch (wm) {
    case EWindowManager::IceWM:
        // The manager alone, without the session's extras (tray, sound, background).
        return {"--replace"};
    case EWindowManager::Fluxbox:
        return {};
    case EWindowManager::Xfwm4:
        return {"--replace", "--compositor=on"};
    case EWindowManager::Xfwm4Plain:
        return {"--replace", "--compositor=off"};
    case EWindowManager::Openbox:
        break;
    }
    return {"--sm-disable"};
}

// xfwm4 reads its settings over a session bus and ends at once without one. The desktop tests run
// without a session bus (tests/support/SessionBus.h), so the test program starts one of its own, once,
// that ends with the program; the manager alone, not a launcher around it, is the test's process, so
// that ending it ends the manager. The bus's address, or empty when no bus could be started.
inline QString ManagerSessionBus()
{
    static QProcess* bus = [] {
        auto* daemon = new QProcess;
        daemon->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
        daemon->start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        return daemon;
    }();
    static QString address;
    if (address.isEmpty() && bus->state() != QProcess::NotRunning) {
        for (int waited = 0; waited < 100 && !bus->canReadLine(); ++waited)
            bus->waitForReadyRead(100);
        address = QString::fromUtf8(bus->readLine()).trimmed();
    }
    return address;
}

// fluxbox sets the desktop's wallpaper at its start through fbsetbg, which, finding no program for
// it, shows a box in the middle of the screen over whatever a test looks at, seconds later on a
// busy machine. fluxbox runs with a home folder of the test program's own, whose style overlay
// leaves the wallpaper alone (and keeps the machine's ~/.fluxbox, shared by all, out of it). The
// folder, or empty when it could not be made.
inline QString FluxboxHome()
{
    static QTemporaryDir home;
    static const bool written = [] {
        if (!home.isValid() || !QDir(home.path()).mkpath(".fluxbox"))
            return false;
        QFile overlay(home.filePath(".fluxbox/overlay"));
        return overlay.open(QIODevice::WriteOnly) && overlay.write("background: unset\n") > 0;
    }();
    return written ? home.path() : QString();
}

// Starts `wm` in `manager`; what went wrong, or nothing once it manages windows. Needs the test's
// own application on the X platform.
inline std::string StartWindowManager(QProcess& manager, EWindowManager wm)
{
    const QString program = WindowManagerProgram(wm);
    const std::string name = program.toStdString();
    if (QStandardPaths::findExecutable(program).isEmpty() || QStandardPaths::findExecutable("xprop").isEmpty())
        return "needs " + name + " and xprop (scripts/setup.sh installs them)";
    if (program == "xfwm4") {
        const QString bus = ManagerSessionBus();
        if (bus.isEmpty())
            return "xfwm4 needs a session bus, and dbus-daemon gave none (scripts/setup.sh installs it)";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus);
        env.insert("NO_AT_BRIDGE", "1");  // no accessibility bus beside it
        manager.setProcessEnvironment(env);
    }
    if (wm == EWindowManager::Fluxbox) {
        const QString home = FluxboxHome();
        if (home.isEmpty())
            return "fluxbox needs a home folder of its own, and none could be made in the temporary folder";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        manager.setProcessEnvironment(env);
    }
    manager.start(program, WindowManagerArguments(wm));
    if (!manager.waitForStarted())
        return name + " did not start: " + manager.errorString().toStdString();
    const auto managedWindows = [] {
        QProcess xprop;
        xprop.start("xprop", {"-root", "_NET_CLIENT_LIST"});
        if (!xprop.waitForFinished(10000))
            xprop.kill();
        return QString::fromUtf8(xprop.readAllStandardOutput());
    };
    QWidget probe;
    probe.setWindowTitle("window manager probe");
    probe.setGeometry(0, 0, 24, 24);
    QElapsedTimer clock;
    clock.start();
    QString seen;
    while (clock.elapsed() < 30000) {
        if (manager.state() != QProcess::Running)
            return name + " ended: " + manager.readAllStandardError().toStdString();
        probe.show();
        const QRegularExpression id(QString("\\b0x%1\\b").arg(probe.winId(), 0, 16));
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 1000) {
            QCoreApplication::processEvents();
            if ((seen = managedWindows()).contains(id)) {
                probe.hide();
                QCoreApplication::processEvents();
                return {};
            }
            QThread::msleep(50);
        }
        probe.hide();
        QCoreApplication::processEvents();
    }
    return name + " took no window in 30 s; it manages: " + seen.toStdString();
}

inline std::string StartOpenbox(QProcess& manager)
{
    return StartWindowManager(manager, EWindowManager::Openbox);
}

// A window manager for the time of a scope, started as above; it ends with the scope (or with the
// test program's process group, should the test not end).
class TWindowManagerSession {
public:
    explicit TWindowManagerSession(EWindowManager wm) : why_(StartWindowManager(manager_, wm)) {}
    ~TWindowManagerSession()
    {
        manager_.terminate();
        if (!manager_.waitForFinished(5000))
            manager_.kill();
        manager_.waitForFinished(5000);
    }
    // What kept it from managing windows; empty once it does.
    const std::string& Why() const { return why_; }

private:
    QProcess manager_;
    std::string why_;
};

class TOpenboxSession : public TWindowManagerSession {
public:
    TOpenboxSession() : TWindowManagerSession(EWindowManager::Openbox) {}
};
