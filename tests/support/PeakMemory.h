#pragma once
// The most memory a program the test started has held (its VmHWM), read from outside.
#include <QFile>
#include <QProcess>
#include <cstdint>

// In MB; -1 when it cannot be read (the process has ended).
inline int64_t PeakMegabytes(const QProcess& process)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
}
