// The built designer under a virtual X server, driven with real mouse and key events, as a user
// meets its first objects:
//
// New objects placed with the tool bar's tools show their caption whole: widened to 400 pixels
// through "Width Size to Value", none of them shows more of its caption than it showed as made.
//
// The grid's Left and Width rows follow Ctrl+Right, Shift+Right and "Width Size to Value": right
// after each command the row shows what it shows once the label is selected again, and the saved
// page file holds the bounds the command gave.
//
// Radio buttons and check boxes take a click beside their caption: in the "New Page" dialog, a click
// in the empty right half of "Sub Page" makes the new page a sub page; in the built menu, a click
// far right of a check box's caption checks it.
//
// The outer tests start this same program again under xvfb-run (with the X platform), where the
// inner tests do the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include "objects/MyCheckBox.h"
#include "objects/MyLabel.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace first_objects_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0xFF00FF);  // magenta: found nowhere else on the screen
const QColor kPageRgb(255, 0, 255);

// The designer as it showed a 640 x 400 page: where the page lies on the screen, and its window.
struct TShownPage {
    QPoint Origin;
    QString Window;
};

// The designer started on a page holding the objects of `objectText`; fails the test when the page
// or the window never showed.
void StartOnPage(TProgramRun& run, const AnsiString& objectText, TShownPage& shown)
{
    ASSERT_TRUE(run.Ready());
    WriteProject(run.App, run.Project, {{"MainPage", "Welcome", kPageColor, objectText, true, 640, 400}});
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    shown.Origin = page->topLeft();
    shown.Window = TProgramRun::DesignerWindow();
    ASSERT_FALSE(shown.Window.isEmpty());
}

// The tool bar's insert tools, from the designer window's top-left corner: the label's tool is the
// first after the select tool, and each tool lies 31 pixels right of the one before.
QPoint InsertTool(int index) { return QPoint(15 + 31 * index, 69); }

// "Edit" > "Size" > "Width Size to Value" from the keyboard, the width typed, Enter.
void SizeWidthTo(const QString& window, int width)
{
    Xdo({"windowfocus", "--sync", window});
    // The menu opens on its first enabled item, "Click Action"; "Size" lies two below.
    Keys({"alt+e", "Down", "Down", "Right", "Down", "Down", "Down", "Down", "Return"});
    const QString prompt = WindowId("Object Size", 10000);
    ASSERT_FALSE(prompt.isEmpty()) << "no size prompt; windows: " << VisibleWindowTitles().toStdString();
    Xdo({"windowfocus", "--sync", prompt});
    Keys({"ctrl+a"});
    Xdo({"type", "--delay", "60", QString::number(width)});
    Keys({"Return"});
    ASSERT_TRUE(WindowGone("Object Size")) << "Enter left the size prompt open";
}

// The rightmost column of the rectangle holding a dark pixel (text ink); -1 when none does.
int RightmostInk(const QImage& shot, QRect rect)
{
    for (int x = rect.right(); x >= rect.left(); --x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (qGray(shot.pixel(x, y)) < 96)
                return x;
    return -1;
}

// The lines of the named object's block in a saved page text.
QString ObjectBlock(const QString& text, const QString& name)
{
    const qsizetype at = text.indexOf("object " + name + ":");
    if (at < 0)
        return {};
    return text.mid(at, text.indexOf("\r\nend", at) - at);
}

// ---------------------------------------------------------------- new objects' captions

TEST(FirstObjectsEndToEnd, NewObjectsShowTheirWholeCaption)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("FirstObjectsOnScreen.*");
}

TEST(FirstObjectsOnScreen, NewObjectsShowTheirWholeCaption)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by FirstObjectsEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    TShownPage shown;
    ASSERT_NO_FATAL_FAILURE(StartOnPage(run, "", shown));
    const QPoint origin = shown.Origin;
    const QString window = shown.Window;
    const QPoint at = WindowRect(window).topLeft();
    const QPoint emptyPage = origin + QPoint(600, 380);

    // The kinds whose caption stands at their left, each on a line of its own.
    const struct {
        const char* Kind;
        int Tool;
    } kinds[] = {{"Label", 1}, {"ALabel", 6}, {"ALinkLabel", 7}, {"RadioButton", 20}, {"CheckBox", 21}};
    int top = 24;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.Kind);
        ClickAt(at + InsertTool(k.Tool));
        ClickAt(origin + QPoint(40, top));
        ClickAt(emptyPage);
        // The object's line, from its left edge to 400 pixels right of it.
        const QRect line(origin + QPoint(40, top - 2), QSize(404, 26));
        AwaitStill(line);
        const QImage made = ScreenShot();
        const int madeEnd = RightmostInk(made, line);
        ASSERT_GT(madeEnd, line.left()) << "no caption shows";

        ClickAt(origin + QPoint(44, top + 6));
        SizeWidthTo(window, 400);
        ClickAt(emptyPage);
        // A caption cut as made goes on further right once there is room for it.
        const auto longer = [&](const QImage& shot) { return RightmostInk(shot, line) > madeEnd + 1; };
        const QImage wide = ScreenWhen(longer, 3000);
        if (longer(wide)) {
            const QString file = QDir::tempPath() + "/pelldrin-new-" + k.Kind + ".png";
            made.copy(line).save(file);
            ADD_FAILURE() << "widened, the caption ends at " << RightmostInk(wide, line) - line.left()
                          << ", as made at " << madeEnd - line.left() << " (" << file.toStdString()
                          << " shows it as made)";
        }
        top += 50;
    }
}

// ---------------------------------------------------------------- the grid after sizing

// The label's pressed colour: its inspector row shows a swatch of it, which tells where the rows lie.
constexpr TColor kDownColour = TColor(0xC80000);
const QColor kDownRgb(0, 0, 200);
constexpr int kRowHeight = 18;
constexpr int kLeftBelowSwatch = 17;   // ... AutoSize, Transparent, WindowsMoveHandle, hint, comment, sounds, Left
constexpr int kWidthBelowSwatch = 20;  // ... Left, Top, Height, Width
const QRect kLabel(40, 40, 53, 17);

AnsiString LabelEntry()
{
    return CaptionedEntry<TMLabel>("Label1", "New Label", kLabel, "Welcome",
                                   [](TMLabel& label) { label.FontDownColor = kDownColour; });
}

TEST(GridBoundsEndToEnd, TheGridFollowsKeyAndMenuSizing)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("GridBoundsOnScreen.*");
}

TEST(GridBoundsOnScreen, TheGridFollowsKeyAndMenuSizing)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by GridBoundsEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    TShownPage shown;
    ASSERT_NO_FATAL_FAILURE(StartOnPage(run, LabelEntry(), shown));
    const QPoint origin = shown.Origin;
    const QString window = shown.Window;
    const QString pageFile = run.Project + "/AutoRunSrc/MainPage";
    const QPoint onLabel = origin + kLabel.topLeft() + QPoint(10, 6);

    ClickAt(onLabel);
    const std::optional<QRect> swatch = FindPatch(kDownRgb, QSize(12, 10), 10000, QRect(0, 0, origin.x() - 1, 2000));
    ASSERT_TRUE(swatch) << "the inspector shows no MouseDownFontBackColor row";
    const QPoint valueColumn(swatch->left() + 40, swatch->center().y());

    // Each command on the selected label: the row it changed before it, right after it, and once the
    // label's rows are filled again by a click on it. The command changes what the refilled row
    // shows; the row shows that at once.
    const struct {
        const char* Command;
        std::function<void()> Run;
        int RowBelowSwatch;
    } commands[] = {
        {"Ctrl+Right", [&] { Keys({"ctrl+Right"}); }, kLeftBelowSwatch},
        {"Shift+Right", [&] { Keys({"shift+Right"}); }, kWidthBelowSwatch},
        {"Width Size to Value", [&] { SizeWidthTo(window, 150); }, kWidthBelowSwatch},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.Command);
        ClickAt(onLabel);  // the label selected, the design area holding the keys
        const QRect cell(swatch->left() - 4, swatch->center().y() + c.RowBelowSwatch * kRowHeight - 7, 64, 15);
        AwaitStill(cell);
        const QImage before = ScreenShot().copy(cell);
        c.Run();
        AwaitStill(cell);
        const QImage afterCommand = ScreenShot().copy(cell);
        // A little beside the last click: xdotool waits for a move that does not come when the
        // pointer stands where it is sent.
        ClickAt(onLabel + QPoint(3, 0));
        AwaitStill(cell);
        const QImage refilled = ScreenShot().copy(cell);
        EXPECT_NE(refilled, before) << "the command changed nothing the row shows";
        if (afterCommand != refilled) {
            const QString file = QDir::tempPath() + "/pelldrin-grid-" + QString(c.Command).replace(' ', '-') + ".png";
            afterCommand.save(file);
            ADD_FAILURE() << "the row showed another value than its object's (" << file.toStdString() << ")";
        }
    }
    // The commands' bounds, saved.
    Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    QString block;
    const auto saved = [&] {
        block = ObjectBlock(Inflated(pageFile), "Label1");
        return block.contains("Left = 41\r\n") && block.contains("Width = 150\r\n");
    };
    EXPECT_TRUE(WaitFor(saved, 10000)) << block.toStdString();
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

// ---------------------------------------------------------------- clicks beside captions

const QRect kCheckBox(40, 40, 240, 17);

AnsiString CheckBoxEntry() { return CaptionedEntry<TMCheckBox>("CheckBox1", "Ok", kCheckBox, "Welcome"); }

TEST(ChoiceClicksEndToEnd, RadioButtonsAndCheckBoxesTakeClicksBesideTheirCaption)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("ChoiceClicksOnScreen.*");
}

TEST(ChoiceClicksOnScreen, RadioButtonsAndCheckBoxesTakeClicksBesideTheirCaption)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by ChoiceClicksEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    TShownPage shown;
    ASSERT_NO_FATAL_FAILURE(StartOnPage(run, CheckBoxEntry(), shown));
    const QString window = shown.Window;

    // Page > Add Page: "Sub Page" is the first of the kinds, a 150-pixel radio button at 16, 24 in
    // its 8, 8 group; its caption ends far left of the middle, where the click goes.
    Xdo({"windowfocus", "--sync", window});
    Keys({"alt+p", "Return"});
    const std::optional<QPoint> newPage = WindowAt("New Page", 15000);
    ASSERT_TRUE(newPage) << "no new page dialog";
    QThread::msleep(300);
    ClickAt(*newPage + QPoint(8 + 16 + 110, 8 + 24 + 8));
    Keys({"Return"});
    ASSERT_TRUE(WindowGone("New Page")) << "Enter left the new page dialog open";
    Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    const QString project = InflatedWhenItHolds(run.Project + "/AutoRunSrc/autorun.bin", "TabName = SubPage");
    EXPECT_TRUE(project.contains("TabName = SubPage")) << project.toStdString();
    EXPECT_FALSE(project.contains("TabName = SplashPage")) << "the click beside \"Sub Page\" was lost";
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";

    // The built menu: a click far right of "Ok" checks the box, whose indicator fills with a mark.
    run.StartPlayer();
    const std::optional<QRect> played = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(played) << "the player showed no page";
    const QRect box = kCheckBox.translated(played->topLeft());
    const QRect indicator(box.topLeft(), QSize(17, 17));
    AwaitStill(indicator);
    const int before = InkIn(ScreenShot(), indicator);
    ClickAt(box.topLeft() + QPoint(200, 8));
    const QImage after = ScreenWhen([&](const QImage& shot) { return InkIn(shot, indicator) > before + 4; }, 10000);
    EXPECT_GT(InkIn(after, indicator), before + 4) << "the click beside the caption left the box unchecked";
    run.Player.kill();
    run.Player.waitForFinished();
}

}  // namespace

}  // namespace first_objects_e2e
