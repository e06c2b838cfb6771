// The built designer under a virtual X server: a label's font chosen in the font dialog, reached
// through the inspector's "..." button and answered with keys only (a new size, then the colour
// "Red" from the dialog's colour list), turns the label's text red on the design page, is saved
// red, of the new size and still bold and upright (the page file read with Python's zlib), and the
// built menu plays the label red. Its hover look takes the same font: the label stays red, of that
// size, under the pointer.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "objects/MyLabel.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace font_colour_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow
const QColor kPageRgb(255, 255, 0);
// The label's FontBackColor: its inspector row shows a swatch of it, which tells where the rows lie.
constexpr TColor kLabelBack = TColor(0xC80000);
const QColor kLabelBackRgb(0, 0, 200);
const QColor kRed(255, 0, 0);  // clRed: found nowhere on the screen before the label takes it
const QRect kLabel(40, 40, 320, 70);
constexpr int kRowHeight = 18;
// The "Font" row lies one row above the "FontBackColor" row.
constexpr int kFontAboveColour = 1;

// A bold 24-point Arial label in the window text colour.
AnsiString LabelEntry()
{
    TForm holder(nullptr);
    auto* label = new TMLabel(&holder);
    label->SetName("Label1");
    label->SetParent(&holder);
    label->SetCaption("Coloured");
    label->SetBounds(kLabel.x(), kLabel.y(), kLabel.width(), kLabel.height());
    TFont font = label->Font();
    font.Name = "Arial";
    font.SetSize(24);
    font.Style = 1u << fsBold;
    font.Color = clWindowText;
    label->SetFont(font);
    label->SetFontOut(font);
    label->FontOutColor = kLabelBack;
    // Opaque, so that the hover's own back colour (FontInColor, blue) shows when the pointer is over it.
    label->SetTransparent(false);
    label->SetColor(kLabelBack);
    label->CommentName = "Label1";
    return PageObjectEntry(*label, "Welcome") + "\r\n";
}

TEST(FontColourEndToEnd, ALabelColouredThroughTheFontDialogPlaysInThatColour)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("FontColourOnScreen.*");
}

TEST(FontColourOnScreen, RedThroughTheFontDialog)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by FontColourEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, LabelEntry());
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QPoint origin = page->topLeft();
    const QRect label = kLabel.translated(origin);
    ASSERT_FALSE(FindPatch(kRed, QSize(4, 4), 1, label)) << "the label is red before the dialog";

    // Select the label, then the "..." of its Font row.
    ClickAt(label.topLeft() + QPoint(20, 20));
    const std::optional<QRect> swatch = FindPatch(kLabelBackRgb, QSize(12, 10), 10000, QRect(0, 0, origin.x() - 1, 2000));
    ASSERT_TRUE(swatch) << "the inspector shows no FontBackColor row";
    ClickAt(QPoint(swatch->left() + 40, swatch->center().y() - kFontAboveColour * kRowHeight));
    Keys({"ctrl+Return"});
    const QString dialog = WindowId("Font", 10000);
    ASSERT_FALSE(dialog.isEmpty()) << "the font dialog did not open";
    Xdo({"windowfocus", "--sync", dialog});

    // 30 points in the size box, "Red" in the colour list (the one entry beginning with R), Enter.
    Keys({"alt+s", "ctrl+a"});
    Xdo({"type", "--delay", "80", "30"});
    Keys({"alt+c", "r", "Return"});
    const bool closed = WindowGone("Font");
    if (!closed) {
        const QString file = QDir::tempPath() + "/pelldrin-font-dialog.png";
        ScreenShot().save(file);
        Keys({"Escape"});
        FAIL() << "Enter left the font dialog open, as " << file.toStdString() << " shows";
    }
    EXPECT_TRUE(FindPatch(kRed, QSize(8, 8), 10000, label)) << "the label's text did not turn red";

    // Saved: red, 30 points (40 pixels), still bold and not italic, still Arial.
    const QString window = TProgramRun::DesignerWindow();
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    const QString text = InflatedWhenItHolds(run.Project + "/AutoRunSrc/MainPage", "clRed");
    EXPECT_TRUE(text.contains("Font.Color = clRed")) << text.toStdString();
    EXPECT_TRUE(text.contains("FontOut.Color = clRed")) << text.toStdString();
    EXPECT_TRUE(text.contains("Font.Height = -40")) << text.toStdString();
    EXPECT_TRUE(text.contains("Font.Style = [fsBold]")) << text.toStdString();
    EXPECT_TRUE(text.contains("Font.Name = 'Arial'")) << text.toStdString();
    EXPECT_FALSE(text.contains("fsItalic")) << text.toStdString();
    for (const char* hover : {"FontIn.Color = clRed", "FontIn.Height = -40", "FontIn.Style = [fsBold]",
                              "FontIn.Name = 'Arial'"})
        EXPECT_TRUE(text.contains(hover)) << "no " << hover << " in " << text.toStdString();
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";

    // The built menu plays the label red.
    run.StartPlayer();
    const std::optional<QRect> played = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(played) << "the player showed no page";
    const QRect playedLabel = kLabel.translated(played->topLeft());
    EXPECT_TRUE(FindPatch(kRed, QSize(8, 8), 10000, playedLabel)) << "the built menu does not show the label red";
    // Under the pointer (its back turned to the hover's blue) it keeps the font chosen for it.
    Xdo({"mousemove", "--sync", QString::number(playedLabel.right() - 4), QString::number(playedLabel.bottom() - 4)});
    ASSERT_TRUE(FindPatch(QColor(0, 0, 255), QSize(8, 8), 10000, playedLabel)) << "the hover look never showed";
    EXPECT_TRUE(FindPatch(kRed, QSize(8, 8), 10000, playedLabel)) << "the label under the pointer is no longer red";
    run.Player.kill();
    run.Player.waitForFinished();
}

}  // namespace

}  // namespace font_colour_e2e
