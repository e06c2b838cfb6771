#pragma once
// openbox started on the test's X server, and awaited until it manages windows.
//
// openbox names itself on the root window (_NET_SUPPORTING_WM_CHECK) early in its start, before it
// has read its settings and theme; a window mapped in between (on a busy machine, the program a
// test starts right after) can be left unmapped for good, so the program never shows. So a window
// of the test's own is shown until openbox takes it into its list of managed windows, shown again
// after each second in which it did not.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <QWidget>
#include <string>

// Starts openbox in `manager`; what went wrong, or nothing once it manages windows. Needs the test's
// own application on the X platform.
inline std::string StartOpenbox(QProcess& manager)
{
    if (QStandardPaths::findExecutable("openbox").isEmpty() || QStandardPaths::findExecutable("xprop").isEmpty())
        return "needs openbox and xprop (scripts/setup.sh installs them)";
    manager.start("openbox", {"--sm-disable"});
    if (!manager.waitForStarted())
        return "openbox did not start: " + manager.errorString().toStdString();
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
            return "openbox ended: " + manager.readAllStandardError().toStdString();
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
    return "openbox took no window in 30 s; it manages: " + seen.toStdString();
}

// openbox for the time of a scope, started as above; it ends with the scope (or with the test
// program's process group, should the test not end).
class TOpenboxSession {
public:
    TOpenboxSession() : why_(StartOpenbox(manager_)) {}
    ~TOpenboxSession()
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
