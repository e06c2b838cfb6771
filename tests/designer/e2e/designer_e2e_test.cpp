// The built designer run as a real program under a virtual X server, driven with real mouse and
// key events through xdotool: a project written by the storage writers is opened, one object is
// dragged on the grid and widened by its bottom-right handle, the project is saved, the saved page
// file is read back with Python's zlib, and the built player shows the object where it was put.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include "objects/CustomHintLabel.h"
#include "objects/MyButton.h"
#include "platform/Files.h"
#include "project/ProjectFile.h"
#include "project/SaveProject.h"
#include "tests/support/Compressed.h"
#include "tests/support/TestApp.h"

namespace {

// The page's colour, found nowhere else on the screen: it tells where the page lies.
constexpr TColor kPageColor = TColor(0xFF00FF);
const QColor kPageRgb(255, 0, 255);
constexpr int kLeft = 40, kTop = 48, kWidth = 80, kHeight = 24;

bool Inner() { return qEnvironmentVariableIsSet("PELLDRIN_E2E_INNER"); }

QString RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 20000)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(timeoutMs);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void Xdo(const QStringList& arguments) { RunTool("xdotool", arguments); }

QImage Screen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

// The bounding box of the page colour on the screen, once it has shown.
std::optional<QRect> FindPage(int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 250) {
        const QImage shot = Screen();
        // Only long runs of the page's colour count: the inspector shows the same colour in the
        // swatch of the page's "BackColor" row.
        QRect box;
        for (int y = 0; y < shot.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x < shot.width();) {
                int end = x;
                while (end < shot.width() && line[end] == kPageRgb.rgb())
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

void DragBy(QPoint from, QPoint by)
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

// The page text of a saved page file, inflated by Python's zlib.
QString Inflated(const QString& path)
{
    return RunTool("python3", {"-c", "import sys, zlib; sys.stdout.write(zlib.decompress(open(sys.argv[1], 'rb').read())"
                                 ".decode('latin-1'))",
                           path});
}

void WriteProject(const QString& app, const QString& project)
{
    QDir().mkpath(project + "/AutoRunSrc");
    TCustomHintLabel settings(nullptr);
    TPageList pages;
    auto page = NewPageRecord(TPageDefaults::Folder);
    page->TabName = "MainPage";
    page->PageName = "Welcome";
    page->Caption = "Welcome";
    page->Width = 400;
    page->Height = 300;
    page->BackColor = kPageColor;
    page->GradualStyle = "None";
    page->BorderStyle = "None";
    page->PageShape = "Normal";
    page->Closeb = "False";
    pages.push_back(std::move(page));
    const AnsiString source = project.toStdString() + "/AutoRunSrc";
    platform::WriteFileBytes(source + "/autorun.bin", Compressed(ProjectText(settings, pages)));
    TForm holder(nullptr);
    auto* button = new TMButton(&holder);
    button->SetName("Button1");
    button->SetParent(&holder);
    button->SetCaption("Go");
    button->SetBounds(kLeft, kTop, kWidth, kHeight);
    button->CommentName = "Button1";
    platform::WriteFileBytes(source + "/MainPage", Compressed(PageObjectEntry(*button, "Welcome") + "\r\n"));
    // The designer's settings: grid 8 with snapping, no grid dots, no start-up boxes.
    platform::WriteFileBytes(app.toStdString() + "/Pelldrin.ini",
                             "[Option]\r\nGridX=8\r\nGridY=8\r\nSnaptoGrid=1\r\nKeepInForm=0\r\nDisplayGrid=0\r\n"
                             "DesignHint=0\r\nDesignSound=0\r\nShow=0\r\n[Start]\r\nDefaultPath=" +
                                 project.toStdString() + "\r\n");
}

TEST(DesignerEndToEnd, DragAndHandleDragOnTheGridAreSavedAndPlayed)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    for (const char* tool : {"xvfb-run", "xdotool", "python3"})
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    TestApp();
    QProcess inner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PELLDRIN_E2E_INNER", "1");
    env.insert("QT_QPA_PLATFORM", "xcb");
    inner.setProcessEnvironment(env);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start("xvfb-run", {"-a", "-s", "-screen 0 1280x1024x24", QCoreApplication::applicationFilePath(),
                             "--gtest_filter=DesignerOnScreen.*"});
    ASSERT_TRUE(inner.waitForFinished(150000));
    const QString out = QString::fromUtf8(inner.readAll());
    EXPECT_EQ(inner.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

TEST(DesignerOnScreen, DragAndHandleDrag)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by DesignerEndToEnd";
    TestAppWithObjects();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString app = tmp.path() + "/app", project = tmp.path() + "/project";
    QDir().mkpath(app);
    ASSERT_TRUE(QFile::copy(PELLDRIN_EXE, app + "/Pelldrin.exe"));
    ASSERT_TRUE(QFile::copy(VESSARO_EXE, app + "/Vessaro.exe"));
    WriteProject(app, project);

    QProcess designer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    designer.setProcessEnvironment(env);
    designer.setProcessChannelMode(QProcess::MergedChannels);
    designer.start(app + "/Pelldrin.exe", {});
    ASSERT_TRUE(designer.waitForStarted());
    const std::optional<QRect> page = FindPage(30000);
    ASSERT_TRUE(page) << "the page never showed: " << designer.readAll().toStdString();
    ASSERT_EQ(page->size(), QSize(400, 300));
    const QPoint origin = page->topLeft();
    const QString window = RunTool("xdotool", {"search", "--onlyvisible", "--name", "^Pelldrin$"}).split('\n').value(0);

    // Select the object, then drag it by (+13, -5): with grid 8 it moves by (+8, 0).
    const QPoint grip = origin + QPoint(kLeft + 10, kTop + 10);
    Xdo({"mousemove", "--sync", QString::number(grip.x()), QString::number(grip.y()), "click", "1"});
    QThread::msleep(400);
    DragBy(grip, QPoint(13, -5));
    // The bottom-right handle of the moved object, dragged the same way: 8 wider, as high.
    const QPoint handle = origin + QPoint(kLeft + 8 + kWidth - 1, kTop + kHeight - 1);
    DragBy(handle, QPoint(13, -5));

    // "Save Normal" from its short cut.
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    Xdo({"key", "--clearmodifiers", "ctrl+s"});
    const QString pageFile = project + "/AutoRunSrc/MainPage";
    QString text;
    for (int i = 0; i < 80 && !text.contains("Width = 88"); ++i) {
        QThread::msleep(250);
        text = Inflated(pageFile);
    }
    EXPECT_TRUE(text.contains("Left = 48")) << text.toStdString();
    EXPECT_TRUE(text.contains("Top = 48")) << text.toStdString();
    EXPECT_TRUE(text.contains("Width = 88")) << text.toStdString();
    EXPECT_TRUE(text.contains("Height = 24")) << text.toStdString();
    // The save goes on to build the menu's player beside the project.
    for (int i = 0; i < 120 && !QFile::exists(project + "/autorun.exe"); ++i)
        QThread::msleep(250);
    QThread::msleep(500);
    designer.kill();
    designer.waitForFinished();

    // The built player shows the page with the object in its new place and size.
    ASSERT_TRUE(QFile::exists(project + "/autorun.exe")) << "Save Normal built no player";
    QProcess player;
    player.setProcessEnvironment(env);
    player.setWorkingDirectory(project);
    player.start(project + "/autorun.exe", {});
    const std::optional<QRect> played = FindPage(30000);
    ASSERT_TRUE(played) << "the player showed no page";
    const QImage shot = Screen();
    const QPoint p = played->topLeft();
    EXPECT_NE(shot.pixelColor(p + QPoint(48 + 84, 48 + 12)), kPageRgb) << "the widened part of the object";
    EXPECT_EQ(shot.pixelColor(p + QPoint(48 + 92, 48 + 12)), kPageRgb) << "the page right of the object";
    EXPECT_EQ(shot.pixelColor(p + QPoint(44, 48 + 12)), kPageRgb) << "the page where the object stood";
    player.kill();
    player.waitForFinished();
}

}  // namespace
