#pragma once
// A second virtual X server beside the test's own, for a second account at a screen of its own:
// started by the test, open to every local account (it keeps no key), ended with the object. While a
// TOnSecondDisplay lives, the tools the test starts (xdotool) work on it instead of the test's own
// display; the test's own window system connection stays where it was.
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <string>

#include "tests/support/ScopedEnvironment.h"

class TSecondDisplay {
public:
    TSecondDisplay()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty()) {
            reason_ = "Xvfb is not installed (scripts/setup.sh installs it)";
            return;
        }
        // The server takes the first free display number and writes it on its output.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        QElapsedTimer clock;
        clock.start();
        QByteArray said;
        while (!said.contains('\n') && clock.elapsed() < 20000 && server_.state() != QProcess::NotRunning) {
            server_.waitForReadyRead(500);
            said += server_.readAllStandardOutput();
        }
        const QByteArray number = said.trimmed();
        if (!said.contains('\n') || number.isEmpty()) {
            reason_ = "Xvfb gave no display within 20 s: " + server_.readAllStandardError().toStdString();
            return;
        }
        name_ = ":" + QString::fromLatin1(number);
    }
    ~TSecondDisplay()
    {
        server_.kill();
        server_.waitForFinished(10000);
    }
    TSecondDisplay(const TSecondDisplay&) = delete;
    TSecondDisplay& operator=(const TSecondDisplay&) = delete;

    // Why there is no second display; empty when there is one.
    const std::string& Reason() const { return reason_; }
    // The display's name (":3") for DISPLAY.
    const QString& Name() const { return name_; }

private:
    QProcess server_;
    QString name_;
    std::string reason_;
};

// The tools the test starts work on the second display for the life of the object.
class TOnSecondDisplay {
public:
    explicit TOnSecondDisplay(const TSecondDisplay& display)
        : environment_({{"DISPLAY", display.Name().toStdString()}, {"XAUTHORITY", std::nullopt}})
    {
    }

private:
    ScopedEnvironment environment_;
};
