#pragma once
// What the end-to-end tests of the built programs share: tools run as processes (xdotool, python3),
// the screen of the virtual X server, a page found on it by its colour, mouse drags, and the outer
// test that starts this same program again under xvfb-run, where the inner tests do the work.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <signal.h>
#include <vector>

#include "objects/CustomHintLabel.h"
#include "objects/MyButton.h"
#include "objects/MyLabel.h"
#include "platform/Files.h"
#include "platform/ProcessList.h"
#include "project/ProjectFile.h"
#include "project/SaveProject.h"
#include "tests/support/Compressed.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/WindowManager.h"
#include "tests/support/ProcessGroup.h"
#include "tests/support/XdoSearch.h"
#include "tests/support/Python.h"
#include "tests/support/TestApp.h"

namespace screen_kit {

// True inside the virtual X server that the outer test started.
inline bool Inner() { return qEnvironmentVariableIsSet("PELLDRIN_E2E_INNER"); }

inline QString RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 20000)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(timeoutMs);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

inline void Xdo(const QStringList& arguments) { RunTool("xdotool", arguments); }

// Waits (bounded) until `done` holds, asking at least once; false when it never held.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 200) {
        if (done())
            return true;
        QThread::msleep(200);
    }
    return done();
}

// The ids of the visible windows of exactly that title (its characters taken literally).
inline QStringList VisibleWindowIds(const QString& title)
{
    return XdoSearch("^" + QRegularExpression::escape(title) + "$");
}

inline QImage ScreenShot()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// The screen once it shows what `shows` looks for; the last one taken when it did not within the
// time, so that the test's own check fails on what was seen.
inline QImage ScreenWhen(const std::function<bool(const QImage&)>& shows, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QImage shot = ScreenShot();
    while (!shows(shot) && clock.elapsed() < timeoutMs) {
        QThread::msleep(100);
        shot = ScreenShot();
    }
    return shot;
}

// Waits, at most 6 seconds, until the area shows the same in two shots 300 ms apart: on a busy
// machine a window may still be filling or opening an editor when a click has been sent, and keys
// typed then do not reach what was clicked.
inline void AwaitStill(const QRect& area)
{
    QImage last = ScreenShot().copy(area);
    for (int i = 0; i < 20; ++i) {
        QThread::msleep(300);
        const QImage now = ScreenShot().copy(area);
        if (now == last)
            return;
        last = now;
    }
}

// The bounding box of the colour on the screen once it covers more than 100 x 100 pixels. Only
// long runs of it count, so a small swatch of the same colour elsewhere is left out.
inline std::optional<QRect> FindColourBox(QRgb colour, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 250) {
        const QImage shot = ScreenShot();
        QRect box;
        for (int y = 0; y < shot.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x < shot.width();) {
                int end = x;
                while (end < shot.width() && line[end] == colour)
                    ++end;
                if (end - x >= 50)
                    box |= QRect(x, y, end - x, 1);
                x = end > x ? end : x + 1;
            }
        }
        if (box.width() > 100 && box.height() > 100)
            return box;
        QThread::msleep(250);
    }
    return std::nullopt;
}

// The bounding box of the pixels of exactly that colour inside `within` (the whole shot when
// empty); empty when there are none.
inline QRect PatchIn(const QImage& shot, const QColor& colour, QRect within = QRect())
{
    const QRect area = within.isEmpty() ? shot.rect() : within & shot.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (line[x] == colour.rgb())
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// The bounding box of the pixels of exactly that colour inside `within` (the whole screen when
// empty) once it is at least `size` large.
inline std::optional<QRect> FindPatch(const QColor& colour, QSize size, int timeoutMs, QRect within = QRect())
{
    for (int waited = 0; waited < timeoutMs; waited += 250) {
        const QRect box = PatchIn(ScreenShot(), colour, within);
        if (box.width() >= size.width() && box.height() >= size.height())
            return box;
        QThread::msleep(250);
    }
    return std::nullopt;
}

// The number of dark pixels (text ink) inside the rectangle of the screen.
inline int InkIn(const QImage& shot, QRect rect)
{
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(shot.pixel(x, y)) < 96)
                ++ink;
    return ink;
}

// The centres of the page tabs' captions above the design area of that colour: clusters of
// columns with dark pixels in the band of the tab row.
inline std::vector<QPoint> TabTextCentres(QRgb areaColour)
{
    const std::optional<QRect> area = FindColourBox(areaColour, 5000);
    if (!area)
        return {};
    const QImage shot = ScreenShot();
    const int top = std::max(0, area->top() - 30), bottom = area->top() - 3;
    std::vector<QPoint> centres;
    int start = -1, last = -100, inkTop = bottom, inkBottom = top;
    auto close = [&] {
        if (start >= 0)
            centres.emplace_back((start + last) / 2, (inkTop + inkBottom) / 2);
    };
    for (int x = area->left(); x < area->left() + 400 && x < shot.width(); ++x) {
        bool dark = false;
        for (int y = top; y <= bottom; ++y)
            if (qGray(shot.pixel(x, y)) < 96) {
                dark = true;
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        if (!dark)
            continue;
        if (x - last > 12) {
            close();
            start = x;
        }
        last = x;
    }
    close();
    return centres;
}

// The id of the first visible window of exactly that title; empty when none showed within the time
// (0: looked for once).
inline QString WindowId(const QString& title, int timeoutMs)
{
    QString id;
    WaitFor([&] { return !(id = VisibleWindowIds(title).value(0)).isEmpty(); }, timeoutMs);
    return id;
}

// True once no visible window has exactly that title, within 10 seconds.
inline bool WindowGone(const QString& title)
{
    for (int i = 0; i < 40; ++i) {
        if (VisibleWindowIds(title).isEmpty())
            return true;
        QThread::msleep(250);
    }
    return false;
}

// The titles of every visible window, for a failure's message.
inline QString VisibleWindowTitles()
{
    QStringList titles;
    for (const QString& id : XdoSearch("."))
        titles << "\"" + RunTool("xdotool", {"getwindowname", id}) + "\"";
    return titles.join(", ");
}

// Gives the window of that title the keyboard and does `act` there until the window closes, at most
// three times. True when it closed.
inline bool ActUntilGone(const QString& title, const std::function<void()>& act)
{
    for (int tries = 0; tries < 3; ++tries) {
        const QString id = WindowId(title, 0);
        if (id.isEmpty())
            return true;
        Xdo({"windowfocus", "--sync", id});
        act();
        if (WindowGone(title))
            return true;
    }
    return false;
}

// Presses `key` in the window of that title until it closes: on a busy machine the window may be
// given the keyboard and still lose a key that comes at once. True when it closed.
inline bool PressUntilGone(const QString& title, const QString& key)
{
    return ActUntilGone(title, [&] { Xdo({"key", key}); });
}

// Binds each character of `text` that the X server's keyboard map lacks (letters beyond ASCII, such
// as those of a temporary folder's path) to a spare key, for good. xdotool binds such a character
// itself for the moment it types it and then takes it back; a program that reads the changed map
// only after that reads the key as nothing, and the character is lost. Bound beforehand, it is
// typed as any other key.
inline void BindKeysFor(const QString& text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return;
    static const char* script = R"(
import ctypes, sys
x = ctypes.cdll.LoadLibrary('libX11.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
x.XFree.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
x.XDisplayKeycodes(display, ctypes.byref(low), ctypes.byref(high))
count = high.value - low.value + 1
table = x.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per))
rows = [[table[i * per.value + j] for j in range(per.value)] for i in range(count)]
x.XFree(table)
bound = {symbol for row in rows for symbol in row}
spare = [low.value + i for i, row in enumerate(rows) if not any(row)]
for character in sys.argv[1]:
    code = ord(character)
    symbol = code if code < 0x100 else 0x1000000 + code
    if code < 0x80 or symbol in bound or not spare:
        continue
    x.XChangeKeyboardMapping(display, spare.pop(0), 2, (ctypes.c_ulong * 2)(symbol, symbol), 1)
    bound.add(symbol)
x.XSync(display, 0)
x.XCloseDisplay(display)
)";
    RunTool(PythonProgram(), {"-c", script, text});
}

// Types `text` with xdotool, `delayMs` between the keys, into whatever window has the keyboard; any
// character beyond ASCII bound to a key first (BindKeysFor).
inline void TypeText(const QString& text, int delayMs)
{
    BindKeysFor(text);
    Xdo({"type", "--delay", QString::number(delayMs), text});
}

// Types `name` into the name box of the file dialog of that title and presses Enter, as a user
// does, until the dialog closes. A dialog that has only just appeared may lose every key typed into
// it on a loaded machine: seen under AddressSanitizer with eight test programs at once, the dialog
// held the keyboard all along and its name box stayed empty. The box is cleared before each try, so
// that a try that lost only some keys leaves nothing behind. True when it closed.
inline bool AnswerFileDialog(const QString& title, const QString& name)
{
    return ActUntilGone(title, [&] {
        Xdo({"key", "--clearmodifiers", "ctrl+a"});
        TypeText(name, 20);
        Xdo({"key", "Return"});
    });
}

// Asks the window to close as a window manager's close box does (a WM_DELETE_WINDOW message).
// The virtual X server runs no window manager, so this is the only close box there is.
inline void PressCloseBox(const QString& windowId)
{
    static const char* script = R"(
import ctypes, sys
x = ctypes.cdll.LoadLibrary('libX11.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('data', ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [('xclient', ClientMessage), ('pad', ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
display = x.XOpenDisplay(None)
window = int(sys.argv[1])
event = Event()
event.xclient.type = 33
event.xclient.window = window
event.xclient.message_type = x.XInternAtom(display, b'WM_PROTOCOLS', 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b'WM_DELETE_WINDOW', 0)
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
)";
    RunTool(PythonProgram(), {"-c", script, windowId});
}

// The top-left corner of the first visible window of exactly that title; nothing when none showed
// within the time.
inline std::optional<QPoint> WindowAt(const QString& title, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 250) {
        const QString id = VisibleWindowIds(title).value(0);
        if (!id.isEmpty()) {
            const QString shell = RunTool("xdotool", {"getwindowgeometry", "--shell", id});
            int x = -1, y = -1;
            for (const QString& line : shell.split('\n')) {
                if (line.startsWith("X="))
                    x = line.mid(2).toInt();
                if (line.startsWith("Y="))
                    y = line.mid(2).toInt();
            }
            if (x >= 0 && y >= 0)
                return QPoint(x, y);
        }
        QThread::msleep(250);
    }
    return std::nullopt;
}

// Where a window lies on the screen, by its id; empty when that cannot be told.
inline QRect WindowRect(const QString& id)
{
    const QString shell = RunTool("xdotool", {"getwindowgeometry", "--shell", id});
    int x = -1, y = -1, width = 0, height = 0;
    for (const QString& line : shell.split('\n')) {
        if (line.startsWith("X="))
            x = line.mid(2).toInt();
        if (line.startsWith("Y="))
            y = line.mid(2).toInt();
        if (line.startsWith("WIDTH="))
            width = line.mid(6).toInt();
        if (line.startsWith("HEIGHT="))
            height = line.mid(7).toInt();
    }
    return x >= 0 && y >= 0 ? QRect(x, y, width, height) : QRect();
}

// A message box of a program whose windows bear that title: the visible window of that title
// narrower than the screen (the main window covers it). Its id; empty when none showed in the time.
inline QString MessageBoxWindow(const QString& title, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 250) {
        for (const QString& id : VisibleWindowIds(title)) {
            const QRect rect = WindowRect(id);
            if (!rect.isEmpty() && rect.width() < 1000)
                return id;
        }
        QThread::msleep(250);
    }
    return {};
}

// Answers a message box with its default button.
inline void PressReturnIn(const QString& id)
{
    Xdo({"windowfocus", "--sync", id});
    Xdo({"key", "Return"});
}

inline void ClickAt(QPoint at)
{
    Xdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    QThread::msleep(150);
    Xdo({"click", "1"});
    QThread::msleep(300);
}

inline void DragBy(QPoint from, QPoint by)
{
    const QPoint half = from + by / 2, to = from + by;
    Xdo({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())});
    QThread::msleep(150);
    Xdo({"mousedown", "1"});
    QThread::msleep(150);
    Xdo({"mousemove", "--sync", QString::number(half.x()), QString::number(half.y())});
    QThread::msleep(100);
    Xdo({"mousemove", "--sync", QString::number(to.x()), QString::number(to.y())});
    QThread::msleep(150);
    Xdo({"mouseup", "1"});
    QThread::msleep(300);
}

// Presses on `from`, moves in eight steps to `to` and releases there, as a hand drags something
// from one widget onto another (the drag starts only once the mouse has moved far enough).
inline void DragInSteps(QPoint from, QPoint to)
{
    Xdo({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())});
    QThread::msleep(200);
    Xdo({"mousedown", "1"});
    QThread::msleep(200);
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = from + (to - from) * step / 8;
        Xdo({"mousemove", QString::number(at.x()), QString::number(at.y())});
        QThread::msleep(120);
    }
    Xdo({"mousemove", QString::number(to.x()), QString::number(to.y())});
    QThread::msleep(300);
    Xdo({"mouseup", "1"});
}

// Keys typed into whatever window has the focus, as xdotool names them ("ctrl+s", "Return").
inline void Keys(const QStringList& keys)
{
    for (const QString& key : keys) {
        Xdo({"key", "--clearmodifiers", key});
        QThread::msleep(150);
    }
}

// A saved file's text, inflated by Python's zlib.
inline QString Inflated(const QString& path)
{
    return RunTool(PythonProgram(), {"-c", "import sys, zlib; sys.stdout.write(zlib.decompress(open(sys.argv[1], 'rb').read())"
                                 ".decode('latin-1'))",
                           path});
}

// The object entry of an object of that kind, name, caption and place on the page of that name,
// with the settings of `more`.
template <class Kind>
AnsiString CaptionedEntry(const AnsiString& name, const AnsiString& caption, QRect bounds, const AnsiString& pageName,
                          const std::function<void(Kind&)>& more = nullptr)
{
    TForm holder(nullptr);
    auto* object = new Kind(&holder);
    object->SetName(name);
    object->SetParent(&holder);
    object->SetCaption(caption);
    object->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    object->CommentName = name;
    if (more)
        more(*object);
    return PageObjectEntry(*object, pageName) + "\r\n";
}

// The object entry of a button "Button1" of that caption and place on the page of that name.
inline AnsiString ButtonEntry(const AnsiString& caption, QRect bounds, const AnsiString& pageName)
{
    return CaptionedEntry<TMButton>("Button1", caption, bounds, pageName);
}

// The object entry of a label of that name, caption and place on the page "Welcome"; its FontOutColor
// `back` shows as the swatch of its "FontBackColor" row in the inspector, which tells whose rows
// the grid shows and where they lie.
inline AnsiString SwatchLabelEntry(const AnsiString& name, const AnsiString& caption, QRect bounds, TColor back)
{
    TForm holder(nullptr);
    auto* label = new TMLabel(&holder);
    label->SetName(name);
    label->SetParent(&holder);
    label->SetCaption(caption);
    label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label->FontOutColor = back;
    label->CommentName = name;
    return PageObjectEntry(*label, "Welcome") + "\r\n";
}

// A page of a project written for a run: its tab and page names, its colour, the object text of
// its page file (no file at all when HasFile is false), its size, its shape and its shadow.
struct TPageSpec {
    AnsiString TabName;
    AnsiString PageName;
    TColor Color;
    AnsiString ObjectText;
    bool HasFile = true;
    int Width = 400;
    int Height = 300;
    AnsiString Shape = "Normal";
    bool Shadow = true;
};

// The project files of those pages, frameless and flat in their colours, in `project` + "/" +
// `source`.
inline void WriteProjectFiles(const QString& project, const std::vector<TPageSpec>& specs,
                              const QString& source = "AutoRunSrc")
{
    const AnsiString folder = (project + "/" + source).toStdString();
    QDir().mkpath(QString::fromStdString(folder));
    TCustomHintLabel settings(nullptr);
    TPageList pages;
    for (const TPageSpec& spec : specs) {
        auto page = NewPageRecord(TPageDefaults::Folder);
        page->TabName = spec.TabName;
        page->PageName = spec.PageName;
        page->Caption = spec.PageName;
        page->Width = spec.Width;
        page->Height = spec.Height;
        page->BackColor = spec.Color;
        page->GradualStyle = "None";
        page->BorderStyle = "None";
        page->PageShape = spec.Shape;
        page->Shadow = spec.Shadow;
        page->Closeb = "False";
        pages.push_back(std::move(page));
        if (spec.HasFile)
            platform::WriteFileBytes(folder + "/" + spec.TabName, Compressed(spec.ObjectText));
    }
    platform::WriteFileBytes(folder + "/autorun.bin", Compressed(ProjectText(settings, pages)));
}

// The designer's settings beside it: grid 8 with snapping, no grid dots, no start-up boxes, the
// options of `moreOptions` ("Key=value\r\n" lines), `project` as the folder to open and `recent`
// in the Reopen menu.
inline void WriteDesignerSettings(const QString& app, const QString& project, const std::string& moreOptions = "",
                                  const QStringList& recent = {})
{
    std::string ini = "[Option]\r\nGridX=8\r\nGridY=8\r\nSnaptoGrid=1\r\nKeepInForm=0\r\nDisplayGrid=0\r\n"
                      "DesignHint=0\r\nDesignSound=0\r\nShow=0\r\n" +
                      moreOptions + "[Start]\r\nDefaultPath=" + project.toStdString() + "\r\n";
    if (!recent.isEmpty()) {
        ini += "[FileList]\r\n";
        for (int i = 0; i < recent.size(); ++i)
            ini += "File" + std::to_string(i) + "=" + recent[i].toStdString() + "\r\n";
    }
    platform::WriteFileBytes(app.toStdString() + "/Pelldrin.ini", ini);
}

// A project of those pages with the designer's settings beside it (WriteDesignerSettings).
inline void WriteProject(const QString& app, const QString& project, const std::vector<TPageSpec>& specs)
{
    WriteProjectFiles(project, specs);
    WriteDesignerSettings(app, project);
}

// A project of one main page "Welcome" in that colour, holding the objects of `objectText`.
inline void WriteOnePageProject(const QString& app, const QString& project, TColor pageColor,
                                const AnsiString& objectText)
{
    WriteProject(app, project, {{"MainPage", "Welcome", pageColor, objectText}});
}

// The saved file's text once it holds `part`, read with Python's zlib; what it holds after 20
// seconds otherwise.
inline QString InflatedWhenItHolds(const QString& path, const QString& part)
{
    QString text;
    for (int i = 0; i < 80 && !text.contains(part); ++i) {
        QThread::msleep(250);
        text = Inflated(path);
    }
    return text;
}

// Edit > Start Action in the designer's window: the action editor's corner once it shows.
inline std::optional<QPoint> OpenStartActionEditor(const QString& designerWindow)
{
    Xdo({"windowfocus", "--sync", designerWindow});
    Xdo({"key", "--clearmodifiers", "alt+e"});
    QThread::msleep(400);
    Xdo({"key", "s"});
    return WindowAt("Start Action", 15000);
}

// Runs `body` with the window manager `wm` managing the virtual X server's windows; the test is
// skipped when that manager is not installed. The window manager runs in the test's process group,
// which ends with the outer test's run, and is ended after the body.
inline void UnderWindowManager(EWindowManager wm, const std::function<void()>& body)
{
    if (QStandardPaths::findExecutable(WindowManagerProgram(wm)).isEmpty())
        GTEST_SKIP() << WindowManagerProgram(wm).toStdString() << " is not installed (scripts/setup.sh installs it)";
    QProcess manager;
    const std::string started = StartWindowManager(manager, wm);
    ASSERT_TRUE(started.empty()) << started;
    body();
    manager.kill();
    manager.waitForFinished();
}

inline void UnderOpenbox(const std::function<void()>& body)
{
    UnderWindowManager(EWindowManager::Openbox, body);
}

// One run of the built programs in a folder of its own: "app" with copies of the built designer and
// player, "project" beside it. Both programs run with the X platform and end with the run.
class TProgramRun {
public:
    TProgramRun()
    {
        App = tmp_.path() + "/app";
        Project = tmp_.path() + "/project";
        QDir().mkpath(App);
        copied_ = QFile::copy(PELLDRIN_EXE, App + "/Pelldrin.exe") && QFile::copy(VESSARO_EXE, App + "/Vessaro.exe");
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert("QT_QPA_PLATFORM", "xcb");
        Designer.setProcessEnvironment(env_);
        Designer.setProcessChannelMode(QProcess::MergedChannels);
        Player.setProcessEnvironment(env_);
        Player.setWorkingDirectory(Project);
    }
    ~TProgramRun()
    {
        for (QProcess* process : {&Designer, &Player}) {
            process->kill();
            process->waitForFinished();
        }
    }
    // The folders exist and the programs were copied.
    bool Ready() const { return tmp_.isValid() && copied_; }
    bool StartDesigner()
    {
        Designer.start(App + "/Pelldrin.exe", {});
        return Designer.waitForStarted();
    }
    // Saving goes on to build the menu's player beside the project: waits for it, then ends the
    // designer. False when no player was built.
    bool EndDesignerAfterBuild()
    {
        for (int i = 0; i < 120 && !QFile::exists(Project + "/autorun.exe"); ++i)
            QThread::msleep(250);
        QThread::msleep(500);
        Designer.kill();
        Designer.waitForFinished();
        return QFile::exists(Project + "/autorun.exe");
    }
    void StartPlayer() { Player.start(Project + "/autorun.exe", {}); }
    // The designer's main window, by its title.
    static QString DesignerWindow()
    {
        return XdoSearch("^Pelldrin$").value(0);
    }

    QString App;
    QString Project;
    QProcess Designer;
    QProcess Player;

private:
    QTemporaryDir tmp_;
    bool copied_ = false;
    QProcessEnvironment env_;
};

// The user's own menu started from the project folder (by "Save Normal and Run") ends with the test.
struct TEndMenuOf {
    std::string Folder;
    ~TEndMenuOf()
    {
        if (const auto menu = platform::OwnProgramRunning(Folder, "autorun.exe"))
            ::kill(menu->Pid, SIGKILL);
    }
};

// Every regular file under the folder and its bytes, by path relative to it.
inline std::map<std::string, std::string> FilesUnder(const QString& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder.toStdString(), ec))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder.toStdString()).string()] =
                platform::ReadFileBytes(entry.path().string());
    return files;
}

// The paths of FilesUnder, for a message.
inline std::string PathsOf(const std::map<std::string, std::string>& files)
{
    std::string names;
    for (const auto& [name, bytes] : files)
        names += name + " ";
    return names;
}

inline void FocusWindow(const QString& window)
{
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
}

// The start of a line an inner test prints for the outer test to pass on, passed or failed: the
// time a step took, which a run that passed would otherwise never show.
constexpr const char* kTimeLine = "[time] ";

inline void PrintTime(const QString& what, double seconds)
{
    std::printf("%s%s: %.2f s\n", kTimeLine, qPrintable(what), seconds);
    std::fflush(stdout);
}

// The outer test: this program again under xvfb-run with the X platform, running the inner tests
// of `filter`, which must all pass. Skips when a tool the tests need is not installed.
inline void RunInnerTests(const QString& filter, int innerTests = 1)
{
    for (const char* tool : {"xvfb-run", "xdotool", "python3"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    // The group's limit as CTest keeps it (240 s when run by hand): this run ends 50 s before it.
    const int limit = qEnvironmentVariableIntValue("PELLDRIN_E2E_LIMIT") >= 100
                          ? qEnvironmentVariableIntValue("PELLDRIN_E2E_LIMIT")
                          : 240;
    const int boundMs = (limit - 50) * 1000;
    QProcess inner;
    QProcessEnvironment env = ChildTestProgramEnvironment();
    env.insert("PELLDRIN_E2E_INNER", "1");
    env.insert("QT_QPA_PLATFORM", "xcb");
    // An inner test that hangs is failed by the inner program's own watch, with the windows it
    // waited on, before this run's bound when it was among the first.
    env.insert("PELLDRIN_TEST_HANG_SECONDS", QString::number(limit - 80));
    inner.setProcessEnvironment(env);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    StartInOwnGroup(inner, PELLDRIN_XVFB_RUN, {"-a", "-s", "-screen 0 1280x1024x24", QCoreApplication::applicationFilePath(),
                                        "--gtest_filter=" + filter});
    const bool ended = EndsWithin(inner, boundMs);
    const QString out = QString::fromUtf8(inner.readAll());
    for (const QString& line : out.split('\n'))
        if (line.startsWith(kTimeLine))
            std::printf("%s\n", qPrintable(line));
    ASSERT_TRUE(ended) << "the inner tests " << filter.toStdString() << " did not end within " << boundMs / 1000
                       << " s; what they printed:\n" << out.toStdString();
    EXPECT_EQ(inner.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QString("[  PASSED  ] %1 test").arg(innerTests))) << out.toStdString();
}

}  // namespace screen_kit

// An outer test `outer`.`name` that runs the inner test `inner`.`name` under xvfb-run, followed by
// the inner test's body; the inner body starts with SCREEN_INNER_ONLY().
#define SCREEN_OUTER_TEST(outer, inner, name)                                                                  \
    TEST(outer, name)                                                                                          \
    {                                                                                                          \
        if (screen_kit::Inner())                                                                               \
            GTEST_SKIP() << "the outer test";                                                                  \
        TestApp();                                                                                             \
        screen_kit::RunInnerTests(#inner "." #name);                                                           \
    }                                                                                                          \
    TEST(inner, name)

#define SCREEN_INNER_ONLY()                                                                                    \
    if (!screen_kit::Inner())                                                                                  \
        GTEST_SKIP() << "runs inside the virtual X server started by the outer test";                          \
    TestAppWithObjects()
