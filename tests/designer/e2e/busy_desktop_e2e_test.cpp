// The built designer under a virtual X server, started as a new ordinary user would start it (a
// home of their own with nothing in it yet) where the test can, without a window manager and under
// openbox and icewm: on a page with a shadow, eight buttons and two labels, the shape picture an
// 800 x 600 JPEG chosen through the picture editor shapes the page within seconds and the designer
// answers meanwhile; Publish CD's Ok brings the CD writer within seconds. Each time is printed.
//
// Each outer test starts this same program again under xvfb-run (with the X platform), where its
// inner test does the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <sys/stat.h>

#include "objects/MyLabel.h"
#include "platform/WindowShape.h"
#include "tests/designer/e2e/CdWriterKit.h"
#include "tests/designer/e2e/OrdinaryUser.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/ShapePictures.h"
#include "tests/support/TimeScale.h"
#include "tests/support/TestApp.h"

namespace busy_desktop_e2e {
namespace {

using namespace screen_kit;
using namespace cd_writer_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow
const QColor kPageRgb(255, 255, 0);
const QSize kPage(800, 600);
constexpr int kRowHeight = 18;
constexpr int kShapeImageAboveBackColor = 4;  // ShapeImage, BorderStyle, Staytime, ClickContinue, BackColor

// The page "Welcome", 800 x 600 without a frame, with its shadow, eight buttons and two labels,
// stretched to its shape picture once it has one.
void WriteBusyProject(const QString& app, const QString& project)
{
    AnsiString objects;
    for (int i = 0; i < 8; ++i)
        objects += CaptionedEntry<TMButton>("Button" + std::to_string(i + 1), "Item " + std::to_string(i + 1),
                                            QRect(300, 120 + 40 * i, 200, 30), "Welcome");
    for (int i = 0; i < 2; ++i)
        objects += CaptionedEntry<TMLabel>("Label" + std::to_string(i + 1), "Caption " + std::to_string(i + 1),
                                           QRect(300, 60 + 420 * i, 200, 24), "Welcome");
    WriteProjectFiles(project, {{"MainPage", "Welcome", kPageColor, objects, true, kPage.width(), kPage.height(),
                                 "ShapeImageStretch", true}});
    WriteDesignerSettings(app, project);
}

// The page's shape picture: its fringe cuts it into about ten thousand pieces.
QImage Badge() { return DitheredBadge(14); }

// Starts the run's designer on the emulated writer: as a new ordinary user where the test can (a
// home of their own with nothing in it), as the test's own user otherwise. The project and the
// writer's folder become the user's.
void StartDesigner(TProgramRun& run, const EmulatedWriter& writer)
{
    QProcessEnvironment env = run.Designer.processEnvironment();
    if (ordinary_user::CanStartAsUser()) {
        env = ordinary_user::UsersEnvironment(QFileInfo(run.App).path(), ordinary_user::TUser::AtADesktop);
        ordinary_user::GiveToUser(run.Project);
        ordinary_user::GiveToUser(writer.Dir.path());
        ::chmod(QFile::encodeName(writer.Dir.path()).constData(), 0755);
    }
    env.insert("PELLDRIN_MMC_EMU", writer.DriveFile());
    env.insert("XDG_CONFIG_HOME", writer.Dir.path());  // no burner options: every default holds
    if (ordinary_user::CanStartAsUser()) {
        ordinary_user::StartAsUser(run.Designer, run.App + "/Pelldrin.exe", env);
    } else {
        run.Designer.setProcessEnvironment(env);
        run.Designer.start(run.App + "/Pelldrin.exe", {});
    }
}

double Seconds(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e9; }

// What tells a stall from a busy machine's normal: a window that comes or a question answered
// later than this has waited on something. Two cores shared with a whole test run took up to 2.8 s;
// the stalls this guards against took 7 to 15 s. An instrumented designer is several times slower.
constexpr double kStallSeconds = 6.0 * kTestTimeScale;

// The page's shape picture chosen as a user does: the ShapeImage row of the inspector, its "..."
// button, the picture editor's Load... and the file dialog. The editor's window id, waiting for its
// OK; empty, with the failure added, when a step did not come.
QString ChooseShapePicture(QPoint emptyPage, int inspectorRight, const QString& file)
{
    ClickAt(emptyPage);
    const std::optional<QRect> backColour = FindPatch(kPageRgb, QSize(12, 10), 20000, QRect(0, 0, inspectorRight, 2000));
    if (!backColour) {
        ADD_FAILURE() << "the inspector shows no page rows";
        return {};
    }
    ClickAt(QPoint(backColour->left() + 40, backColour->center().y() - kShapeImageAboveBackColor * kRowHeight));
    QString editor;
    for (int press = 0; press < 3 && editor.isEmpty(); ++press) {
        Keys({"ctrl+Return"});  // the cell's "..." button
        editor = WindowId("Image Editor", 10000);
    }
    if (editor.isEmpty()) {
        ADD_FAILURE() << "the picture editor did not open";
        return {};
    }
    Xdo({"windowfocus", "--sync", editor});
    Keys({"alt+l"});
    if (WindowId("Open", 20000).isEmpty() || !AnswerFileDialog("Open", file)) {
        ADD_FAILURE() << "the file dialog did not take the picture; on screen: " << VisibleWindowTitles().toStdString();
        return {};
    }
    Xdo({"windowfocus", "--sync", editor});
    QThread::msleep(300);
    return editor;
}

// Chooses the shape picture and publishes the project, timing both, under `wm` (none: bare).
void ShapeAndPublish(std::optional<EWindowManager> wm)
{
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteBusyProject(run.App, run.Project);
    const QString picture = QFileInfo(run.App).path() + "/badge.png";
    ASSERT_TRUE(Badge().save(picture, "PNG"));
    ::chmod(QFile::encodeName(run.App).constData(), 0755);
    EmulatedWriter writer;
    StartDesigner(run, writer);
    ASSERT_TRUE(run.Designer.waitForStarted()) << run.Designer.errorString().toStdString();
    const std::optional<QRect> page = FindColourBox(kPageRgb.rgb(), 60000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QString name = wm ? WindowManagerProgram(*wm) : QString("no window manager");

    const QString editor = ChooseShapePicture(page->topLeft() + QPoint(100, 100), page->left() - 1, picture);
    ASSERT_FALSE(editor.isEmpty());
    // The page's top-left corner lies outside the badge: once shaped, the design area shows there.
    const QPoint corner = page->topLeft() + QPoint(4, 4);
    const QString designer = TProgramRun::DesignerWindow();
    ASSERT_FALSE(designer.isEmpty()) << "no designer window: " << Windows();
    QElapsedTimer clock;
    clock.start();
    Keys({"alt+o"});
    const QImage shaped = ScreenWhen([&](const QImage& shot) { return shot.pixelColor(corner) != kPageRgb; }, 60000);
    const double shapeTime = Seconds(clock);
    PrintTime("[" + name + "] picture editor's OK to the page shaped", shapeTime);
    ASSERT_NE(shaped.pixelColor(corner), kPageRgb) << "the page was not shaped within 60 s";
    EXPECT_LT(shapeTime, kStallSeconds) << "the shape picture's OK stalled the designer";

    Xdo({"windowfocus", "--sync", designer});
    Keys({"alt+f"});
    QThread::msleep(300);
    Keys({"Up", "Up", "Return"});
    ASSERT_TRUE(Focus("Publish Project")) << "no publish dialog: " << Windows();
    clock.restart();
    Keys({"alt+o"});
    const QString cdWriter = WindowId("CDWriter", 60000);
    const double publishTime = Seconds(clock);
    PrintTime("[" + name + "] publish dialog's Ok to the CD writer", publishTime);
    ASSERT_FALSE(cdWriter.isEmpty()) << "no CD writer within 60 s: " << Windows();
    EXPECT_LT(publishTime, kStallSeconds) << "the CD writer came late";
}

}  // namespace

SCREEN_OUTER_TEST(BusyDesktopEndToEnd, BusyDesktopOnScreen, WithoutAWindowManager)
{
    SCREEN_INNER_ONLY();
    ShapeAndPublish(std::nullopt);
}

SCREEN_OUTER_TEST(BusyDesktopEndToEnd, BusyDesktopOnScreen, UnderOpenbox)
{
    SCREEN_INNER_ONLY();
    UnderWindowManager(EWindowManager::Openbox, [] { ShapeAndPublish(EWindowManager::Openbox); });
}

SCREEN_OUTER_TEST(BusyDesktopEndToEnd, BusyDesktopOnScreen, UnderIcewm)
{
    SCREEN_INNER_ONLY();
    UnderWindowManager(EWindowManager::IceWM, [] { ShapeAndPublish(EWindowManager::IceWM); });
}

}  // namespace busy_desktop_e2e
