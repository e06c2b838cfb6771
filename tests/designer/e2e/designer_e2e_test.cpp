// The built designer run as a real program under a virtual X server, driven by the mouse and the
// keyboard through xdotool: on a project written by the storage writers, a selected object dragged
// on the grid moves, its bottom-right handle widens it, Save stores both, and the built menu shows
// the object there. Objects and pages are found on the screen by their colours.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <optional>

#include "classlib/IniFile.h"
#include "objects/MyLabel.h"
#include "tests/designer/DesignerTestKit.h"

namespace {

const QColor kPage(0, 255, 0);      // the page's colour
const QColor kObject(255, 0, 255);  // the label's colour

QImage Screenshot()
{
    QGuiApplication::processEvents();
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the pixels of exactly that colour; none when there is none.
std::optional<QRect> Find(const QImage& image, const QColor& color)
{
    const QRgb want = color.rgb() | 0xFF000000u;
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] | 0xFF000000u) == want) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return std::nullopt;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Waits until the object shows and its box passes the check; the last box seen.
std::optional<QRect> WaitFor(const std::function<bool(const QRect&)>& ok, int seconds = 20)
{
    std::optional<QRect> box;
    for (int i = 0; i < seconds * 5; ++i) {
        box = Find(Screenshot(), kObject);
        if (box && ok(*box))
            return box;
        QThread::msleep(200);
    }
    return box;
}

void Xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    ASSERT_TRUE(tool.waitForFinished(10000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// A left-button drag from `from` by (dx, dy), in small steps as a hand moves.
void Drag(QPoint from, int dx, int dy)
{
    Xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())});
    QThread::msleep(150);
    Xdotool({"mousedown", "1"});
    QThread::msleep(150);
    for (int step = 1; step <= 4; ++step) {
        Xdotool({"mousemove", QString::number(from.x() + dx * step / 4), QString::number(from.y() + dy * step / 4)});
        QThread::msleep(120);
    }
    Xdotool({"mouseup", "1"});
    QThread::msleep(400);
}

AnsiString Inflated(const QString& file)
{
    // Read with Python's zlib, not ours.
    QProcess python;
    python.start("python3", {"-c", "import sys,zlib;sys.stdout.buffer.write(zlib.decompress(open(sys.argv[1],'rb').read()))",
                             file});
    if (!python.waitForFinished(10000) || python.exitCode() != 0)
        return {};
    const QByteArray out = python.readAllStandardOutput();
    return AnsiString(out.constData(), static_cast<size_t>(out.size()));
}

TEST(DesignerEndToEnd, DragAndHandleOnTheGridAreSavedAndPlayed)
{
    if (qgetenv("DISPLAY").isEmpty() || qgetenv("QT_QPA_PLATFORM") != "xcb")
        GTEST_SKIP() << "needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
    TestAppWithObjects();
    if (QStandardPaths::findExecutable("xdotool").isEmpty() || QStandardPaths::findExecutable("python3").isEmpty())
        GTEST_SKIP() << "needs xdotool and python3";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString app = tmp.path() + "/app", project = tmp.path() + "/project";
    QDir().mkpath(app);
    ASSERT_TRUE(QFile::copy(PELLDRIN_EXE, app + "/Pelldrin.exe"));
    ASSERT_TRUE(QFile::copy(VESSARO_EXE, app + "/Vessaro.exe"));
    {
        TIniFile ini(app.toStdString() + "/Pelldrin.ini");
        ini.WriteInteger("Option", "GridX", 8);
        ini.WriteInteger("Option", "GridY", 8);
        ini.WriteBool("Option", "SnaptoGrid", true);
        ini.WriteBool("Option", "Show", false);
        ini.WriteString("Start", "DefaultPath", project.toStdString());
    }
    // The page's colour and the label's are the storage writers' own values.
    auto objects = [](TForm& form, FakeDesignSite& site) {
        auto* label = dynamic_cast<TMyLabel*>(CreateObjectOfKind(site, okLabel, {40, 40}, form));
        label->SetCaption("");
        label->SetTransparent(false);
        label->SetColor(clFuchsia);
        label->SetBounds(40, 40, 80, 40);
    };
    WriteTestProject(project.toStdString(), {{"MainPage", "Home", objects, 400, 300}, {"SubPage0", "More", nullptr}});
    {
        // The page's colour: rewrite the project with a green main page.
        TPageList pages;
        TProjectText text = ReadProjectFile(project.toStdString() + "/AutoRunSrc/autorun.bin");
        ReadPageBlocks(text, TPageDefaults::Folder, [&](TPageSettings&& read) {
            pages.push_back(std::make_unique<A_CForm>(std::move(read)));
            pages.back()->BackColor = clLime;
            pages.back()->Shadow = false;
        });
        TCustomHintLabel settings(nullptr);
        platform::WriteFileBytes(project.toStdString() + "/AutoRunSrc/autorun.bin", Compressed(ProjectText(settings, pages)));
    }

    QProcess designer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    designer.setProcessEnvironment(env);
    designer.start(app + "/Pelldrin.exe", {});
    ASSERT_TRUE(designer.waitForStarted(10000));

    std::optional<QRect> page, object = WaitFor([](const QRect& box) { return box.width() == 80 && box.height() == 40; });
    ASSERT_TRUE(object) << "the label shows on the design page";
    ASSERT_EQ(object->size(), QSize(80, 40));
    page = Find(Screenshot(), kPage);
    ASSERT_TRUE(page);
    EXPECT_EQ(object->topLeft() - page->topLeft(), QPoint(40, 40));

    // A drag by (+13, -5) on a grid of 8 with snapping moves the object by (+8, 0).
    Drag(object->center(), 13, -5);
    object = WaitFor([&](const QRect& box) { return box.left() - page->left() != 40; }, 5);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->topLeft() - page->topLeft(), QPoint(48, 40));

    // The same drag of the bottom-right handle widens it by 8.
    Drag(object->bottomRight(), 13, -5);
    object = WaitFor([](const QRect& box) { return box.width() != 80; }, 5);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->size(), QSize(88, 40));

    // Save Normal stores the page file and builds the menu.
    Xdotool({"key", "ctrl+s"});
    const QString pageFile = project + "/AutoRunSrc/MainPage";
    AnsiString saved;
    for (int i = 0; i < 100 && !QFile::exists(project + "/autorun.exe"); ++i)
        QThread::msleep(200);
    QThread::msleep(500);
    saved = Inflated(pageFile);
    EXPECT_NE(saved.find("Left = 48"), AnsiString::npos) << saved.substr(0, 300);
    EXPECT_NE(saved.find("Width = 88"), AnsiString::npos) << saved.substr(0, 300);
    designer.kill();
    designer.waitForFinished(5000);

    // The built menu shows the object where it was put.
    ASSERT_TRUE(QFile::exists(project + "/autorun.exe"));
    QProcess player;
    player.setProcessEnvironment(env);
    player.setWorkingDirectory(project);
    player.start(project + "/autorun.exe", {});
    ASSERT_TRUE(player.waitForStarted(10000));
    object = WaitFor([](const QRect& box) { return box.width() == 88; });
    ASSERT_TRUE(object);
    page = Find(Screenshot(), kPage);
    ASSERT_TRUE(page);
    EXPECT_EQ(object->size(), QSize(88, 40));
    EXPECT_EQ(object->topLeft() - page->topLeft(), QPoint(48, 40));
    player.kill();
    player.waitForFinished(5000);
}

}  // namespace
