#pragma once
// Finding windows on the test's X display with xdotool.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

// The ids of the windows whose title matches the regular expression `pattern` (visible ones only
// unless `hiddenToo`), further narrowed by `more` (such as "--pid", "1234"), in xdotool's order.
// xdotool walks every window of the display and dies at the first that is destroyed under it (an X
// BadWindow error), printing no window at all: a dialog closing anywhere on the display makes every
// window look gone for that search. Such a search is made again, up to 20 times, 50 ms apart.
inline QStringList XdoSearch(const QString& pattern, const QStringList& more = {}, bool hiddenToo = false)
{
    QStringList arguments{"search"};
    if (!hiddenToo)
        arguments << "--onlyvisible";
    arguments << more << "--name" << pattern;
    QString found;
    for (int tries = 0; tries < 20; ++tries) {
        QProcess xdo;
        xdo.start("xdotool", arguments);
        const bool ended = xdo.waitForFinished(10000);
        if (!ended)
            xdo.kill();
        found = QString::fromUtf8(xdo.readAllStandardOutput());
        if (ended && !xdo.readAllStandardError().contains("X Error"))
            break;
        QThread::msleep(50);
    }
    return found.split('\n', Qt::SkipEmptyParts);
}
