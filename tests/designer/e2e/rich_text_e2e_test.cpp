// The built designer under a virtual X server: a rich text object's text made bold in the rich
// text editor, reached through the inspector's "..." button, stays bold on the page after a switch
// to another page and back, in the saved page file (read with Python's zlib), after the project is
// opened again, and in the built menu. Enter in the editor's font size box gives the text that size
// and leaves the editor open.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "objects/MyRichTextBox.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace rich_text_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kMainColor = TColor(0xFF00FF);  // magenta
const QColor kMainRgb(255, 0, 255);
constexpr TColor kSubColor = TColor(0x00FFFF);  // yellow
const QColor kSubRgb(255, 255, 0);
// The object's own colour: its inspector row shows a swatch of it, which tells where the rows lie.
constexpr TColor kObjectColor = TColor(0x30C000);
const QColor kObjectRgb(0, 192, 48);
const QRect kObject(40, 40, 240, 80);
constexpr int kRowHeight = 18;
// The "Text" row lies five rows above the "Color" row.
constexpr int kTextAboveColour = 5;
// The editor's Bold button and its font size box, from the window's top-left corner.
const QPoint kBoldButton(477, 12);
const QPoint kFontSizeBox(313, 12);

AnsiString RichTextEntry()
{
    TForm holder(nullptr);
    auto* rich = new TMRichTextBox(&holder);
    rich->SetName("RichText1");
    rich->SetParent(&holder);
    rich->SetDataString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs36 Hello world\\par}");
    rich->SetBounds(kObject.x(), kObject.y(), kObject.width(), kObject.height());
    rich->SetColor(kObjectColor);
    rich->CommentName = "RichText1";
    return PageObjectEntry(*rich, "Welcome") + "\r\n";
}

// The ink of the object's text on the page that starts at `page`.
int TextInk(QPoint page) { return InkIn(ScreenShot(), kObject.translated(page).adjusted(4, 4, -4, -4)); }

// The ink of the text once it is more than a tenth above `before`, as bold text is; what it is
// after 10 seconds otherwise. Waiting for that state, not for any change, passes over the moments
// of a repaint in which the object shows no text at all.
int InkOnceBolder(QPoint page, int before)
{
    int ink = TextInk(page);
    for (int i = 0; i < 40 && ink * 10 <= before * 11; ++i) {
        QThread::msleep(250);
        ink = TextInk(page);
    }
    return ink;
}

TEST(RichTextEndToEnd, BoldRichTextSurvivesAPageSwitchASaveAReopenAndTheBuild)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("RichTextOnScreen.*", 2);
}

TEST(RichTextOnScreen, BoldThroughTheEditor)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by RichTextEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteProject(run.App, run.Project,
                 {{"MainPage", "Welcome", kMainColor, RichTextEntry()}, {"SubPage1", "Second", kSubColor, ""}});
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kMainRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QPoint origin = page->topLeft();
    const int plainInk = TextInk(origin);
    ASSERT_GT(plainInk, 50) << "no text on the object";

    // Select the object; its "Color" row's swatch shows where the rows are.
    ClickAt(origin + kObject.topLeft() + QPoint(kObject.width() - 10, kObject.height() - 10));
    const std::optional<QRect> swatch = FindPatch(kObjectRgb, QSize(12, 10), 10000, QRect(0, 0, origin.x() - 1, 2000));
    ASSERT_TRUE(swatch) << "the inspector shows no colour row";
    const int textRowY = swatch->center().y() - kTextAboveColour * kRowHeight;
    ClickAt(QPoint(swatch->left() + 40, textRowY));
    Keys({"ctrl+Return"});  // the cell's "..." button
    const std::optional<QPoint> editor = WindowAt("RichText Editor", 10000);
    ASSERT_TRUE(editor) << "the rich text editor did not open";

    // All of the text, Bold, OK.
    Keys({"ctrl+a"});
    ClickAt(*editor + kBoldButton);
    Keys({"alt+o"});
    const int boldInk = InkOnceBolder(origin, plainInk);
    EXPECT_GT(boldInk * 10, plainInk * 11) << "the text did not turn bold: " << plainInk << " -> " << boldInk;

    // To the second page and back.
    const QRgb areaColour = ScreenShot().pixel(origin - QPoint(5, 5));
    const std::vector<QPoint> tabs = TabTextCentres(areaColour);
    ASSERT_EQ(tabs.size(), 2u) << "the page tabs were not found";
    ClickAt(tabs[1]);
    ASSERT_TRUE(FindColourBox(kSubRgb.rgb(), 10000)) << "the second page did not show";
    ClickAt(tabs[0]);
    const std::optional<QRect> back = FindColourBox(kMainRgb.rgb(), 10000);
    ASSERT_TRUE(back) << "the first page did not show again";
    ASSERT_GT(InkOnceBolder(back->topLeft(), plainInk) * 10, plainInk * 11) << "plain again after the page switch";

    // Saved: the page file holds the bold document.
    const QString window = TProgramRun::DesignerWindow();
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    const QString text = InflatedWhenItHolds(run.Project + "/AutoRunSrc/MainPage", "\\b");
    EXPECT_TRUE(text.contains("DataString")) << text.toStdString();
    EXPECT_TRUE(text.contains("\\b")) << text.toStdString();
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";

    // The built menu plays it bold.
    run.StartPlayer();
    const std::optional<QRect> played = FindColourBox(kMainRgb.rgb(), 30000);
    ASSERT_TRUE(played) << "the player showed no page";
    EXPECT_GT(InkOnceBolder(played->topLeft(), plainInk) * 10, plainInk * 11) << "the built menu shows it plain";
    run.Player.kill();
    run.Player.waitForFinished();

    // Opened again, the designer shows it bold.
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> reopened = FindColourBox(kMainRgb.rgb(), 30000);
    ASSERT_TRUE(reopened) << "the page never showed again";
    EXPECT_GT(InkOnceBolder(reopened->topLeft(), plainInk) * 10, plainInk * 11) << "plain after reopening";
}

}  // namespace

namespace {

using namespace screen_kit;

TEST(RichTextOnScreen, EnterInTheSizeBoxSizesTheTextAndKeepsTheEditorOpen)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by RichTextEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteProject(run.App, run.Project, {{"MainPage", "Welcome", kMainColor, RichTextEntry()}});
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kMainRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QPoint origin = page->topLeft();

    ClickAt(origin + kObject.topLeft() + QPoint(kObject.width() - 10, kObject.height() - 10));
    const std::optional<QRect> swatch = FindPatch(kObjectRgb, QSize(12, 10), 10000, QRect(0, 0, origin.x() - 1, 2000));
    ASSERT_TRUE(swatch) << "the inspector shows no colour row";
    ClickAt(QPoint(swatch->left() + 40, swatch->center().y() - kTextAboveColour * kRowHeight));
    Keys({"ctrl+Return"});
    const std::optional<QPoint> editor = WindowAt("RichText Editor", 10000);
    ASSERT_TRUE(editor) << "the rich text editor did not open";

    // All of the text, then 28 points typed into the size box and Enter.
    Keys({"ctrl+a"});
    ClickAt(*editor + kFontSizeBox);
    Keys({"ctrl+a"});
    Xdo({"type", "--delay", "80", "28"});
    Keys({"Return"});
    EXPECT_FALSE(WaitFor([] { return VisibleWindowIds("RichText Editor").isEmpty(); }, 3000))
        << "Enter in the size box closed the editor";
    Keys({"alt+o"});
    ASSERT_TRUE(WindowGone("RichText Editor")) << "OK did not close the editor";

    const QString window = TProgramRun::DesignerWindow();
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    const QString text = InflatedWhenItHolds(run.Project + "/AutoRunSrc/MainPage", "\\fs56");
    EXPECT_TRUE(text.contains("\\fs56")) << "the text did not take 28 points: " << text.toStdString();
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

}  // namespace

}  // namespace rich_text_e2e
