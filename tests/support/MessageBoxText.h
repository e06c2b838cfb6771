#pragma once
// The text of a program's message box on the test's X display, as a user copies it: a click into
// the text, select all, copy; read from the clipboard by the test, itself a program on that display.
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QThread>

namespace message_box_text {

inline QString RunXdo(const QStringList& arguments)
{
    QProcess xdo;
    xdo.start("xdotool", arguments);
    if (!xdo.waitForFinished(10000))
        xdo.kill();
    return QString::fromUtf8(xdo.readAllStandardOutput());
}

inline QRect WindowGeometry(const QString& id)
{
    QRect rect;
    for (const QString& line : RunXdo({"getwindowgeometry", "--shell", id}).split('\n')) {
        if (line.startsWith("X="))
            rect.moveLeft(line.mid(2).toInt());
        else if (line.startsWith("Y="))
            rect.moveTop(line.mid(2).toInt());
        else if (line.startsWith("WIDTH="))
            rect.setWidth(line.mid(6).toInt());
        else if (line.startsWith("HEIGHT="))
            rect.setHeight(line.mid(7).toInt());
    }
    return rect;
}

}  // namespace message_box_text

// The text of the message box `windowId`, copied as above (the box's text lies right of its icon,
// above its buttons); copied again until the clipboard holds it, up to `timeoutMs`. Empty when
// nothing came.
inline QString CopiedMessageBoxText(const QString& windowId, int timeoutMs = 15000)
{
    using namespace message_box_text;
    QClipboard& clipboard = *QGuiApplication::clipboard();
    QElapsedTimer clock;
    clock.start();
    QString text;
    while (text.isEmpty() && clock.elapsed() < timeoutMs) {
        // Placed within the window itself: under a window manager the position xdotool gives for
        // the box is not where its frame puts it.
        const QRect box = WindowGeometry(windowId);
        const QPoint inText(box.width() / 2, box.height() / 3);
        // Without --sync, which never ends when the pointer is there already (a second try).
        RunXdo({"mousemove", "--window", windowId, QString::number(inText.x()), QString::number(inText.y())});
        QThread::msleep(150);
        RunXdo({"click", "1"});
        QThread::msleep(150);
        RunXdo({"key", "--clearmodifiers", "ctrl+a", "ctrl+c"});
        for (int look = 0; look < 10 && text.isEmpty(); ++look) {
            QThread::msleep(100);
            // The test learns that the program took the clipboard through its own events.
            QCoreApplication::processEvents();
            text = clipboard.text();
        }
    }
    return text;
}
