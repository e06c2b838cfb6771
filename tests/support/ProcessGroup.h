#pragma once
// A program a test starts under xvfb-run (or any program that starts others), run in a process
// group of its own: when it outlasts the test's bound, the whole group ends (the X server and every
// program started there), instead of running on beside the tests after it.
#include <QProcess>

#include <signal.h>
#include <unistd.h>

inline void StartInOwnGroup(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments);
}

// Waits at most `boundMs` for the process to end; when it does not, ends its whole group. True when
// it ended by itself. What it printed stays readable either way.
inline bool EndsWithin(QProcess& process, int boundMs)
{
    if (process.waitForFinished(boundMs))
        return true;
    if (process.processId() > 0)
        ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
    process.waitForFinished(10000);
    return false;
}
