#pragma once
// The Python interpreter that the tests start as an independent reader and helper.
#include <QStandardPaths>
#include <QString>

// Debian's python3, which scripts/setup.sh installs; "python3" from PATH only where it is missing.
// A version manager's shim that comes first on PATH starts the interpreter through shell scripts
// that cost seconds of CPU at every start, and some tests start it hundreds of times.
inline QString PythonProgram()
{
    static const QString program = [] {
        const QString debian = QStandardPaths::findExecutable("python3", {"/usr/bin"});
        return debian.isEmpty() ? QStringLiteral("python3") : debian;
    }();
    return program;
}
