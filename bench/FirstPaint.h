#pragma once
// Starting a program with the first-paint hook preloaded (bench/programs/first_paint_hook.cpp), so
// that every program is timed the same way from outside: from just before its start to the moment
// the hook stamps its first painted window. Nothing times itself.
#include <time.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace bench {

inline long long MonotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// One start: milliseconds to the stamp (-1 when the program gave none in time) and the stamp's
// fields after the paint time (resident size, engine flag), as the hook wrote them.
struct FirstPaint {
    double Ms = -1;
    QList<QByteArray> Fields;
};

// Starts `program` with the hook preloaded and waits for it to end. With a window name, only that
// window's first paint counts.
inline FirstPaint StartUntilFirstPaint(const QString& program, const QString& hook, const QString& stampFile,
                                       const QString& window, int timeoutMs)
{
    QFile::remove(stampFile);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_PRELOAD", hook);
    env.insert("BENCH_STAMP_FILE", stampFile);
    if (!window.isEmpty())
        env.insert("BENCH_STAMP_WINDOW", window);
    child.setProcessEnvironment(env);
    child.setProgram(program);
    const long long start = MonotonicNs();
    child.start();
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    QFile stamp(stampFile);
    if (!stamp.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> fields = stamp.readAll().trimmed().split(' ');
    const long long painted = fields.value(0).toLongLong();
    if (painted <= start)
        return {};
    fields.removeFirst();
    return {(painted - start) / 1e6, fields};
}

}  // namespace bench
