// The built designer under a virtual X server, the inspector as a user meets it: a label locked
// with Ctrl+L cannot be changed by typing into its Caption row (the lock message shows, no cell
// editor opens), while an unlocked label beside it takes the same typing; a new BorderStyle for the
// page builds its form again in the page's own colour with the page's rows back in the grid. The
// saved files, read with Python's zlib, tell.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "objects/MyLabel.h"
#include "tests/designer/e2e/CaptionRow.h"
#include "tests/support/TestApp.h"

namespace inspector_lock_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0xFF00FF);  // magenta
const QColor kPageRgb(255, 0, 255);
// Each label's FontBackColor: its inspector row shows a swatch of it, which tells where the rows lie.
constexpr TColor kLockedBack = TColor(0xC80000);
const QColor kLockedRgb(0, 0, 200);
constexpr TColor kOpenBack = TColor(0x00A0C8);
const QColor kOpenRgb(200, 160, 0);
constexpr int kRowHeight = 18;
// The page's "BorderStyle" row lies three rows above its "BackColor" row.
constexpr int kBorderStyleAboveColour = 3;

TEST(InspectorLockEndToEnd, ALockedLabelsCaptionCannotBeChangedByTyping)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("InspectorLockOnScreen.*");
}

TEST(InspectorLockOnScreen, TypingIntoALockedLabel)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by InspectorLockEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    QPoint origin;
    ASSERT_NO_FATAL_FAILURE(StartOnSwatchLabels(run, kPageColor, {"Locked text", QRect(40, 40, 160, 24), kLockedBack},
                                                {"Open text", QRect(40, 120, 160, 24), kOpenBack}, origin));

    // The first label, locked with Ctrl+L, refuses its Caption row: the message, then nothing.
    ClickAt(origin + QPoint(60, 52));
    Keys({"ctrl+l"});
    ClickCaptionOf(origin + QPoint(60, 52), origin, kLockedRgb);
    ASSERT_TRUE(WindowAt("Information", 10000)) << "no lock message";
    Keys({"Return"});
    Xdo({"type", "--delay", "80", "ZZ"});
    Keys({"Return"});

    // The second label takes the same typing.
    ClickCaptionOf(origin + QPoint(60, 132), origin, kOpenRgb);
    Xdo({"type", "--delay", "80", "YY"});
    Keys({"Return"});

    // The page: its BorderStyle goes from "None" to the next entry of its list, "Single".
    ClickAt(origin + QPoint(300, 250));
    const QRect inspector(0, 0, origin.x() - 1, 2000);
    const std::optional<QRect> backColour = FindPatch(kPageRgb, QSize(12, 10), 10000, inspector);
    ASSERT_TRUE(backColour) << "the inspector shows no page rows";
    ClickAt(QPoint(backColour->left() + 40, backColour->center().y() - kBorderStyleAboveColour * kRowHeight));
    Keys({"Down"});
    // The form is built again: in the page's colour, with its rows back in the grid.
    EXPECT_TRUE(FindColourBox(kPageRgb.rgb(), 10000)) << "the rebuilt page is not in its colour";
    EXPECT_TRUE(FindPatch(kPageRgb, QSize(12, 10), 10000, inspector)) << "the grid lost the page rows";

    const QString window = TProgramRun::DesignerWindow();
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    const QString text = InflatedWhenItHolds(run.Project + "/AutoRunSrc/MainPage", "Caption = 'YY'");
    EXPECT_TRUE(text.contains("Caption = 'YY'")) << "the unlocked label took no typing: " << text.toStdString();
    EXPECT_TRUE(text.contains("Caption = 'Locked text'")) << text.toStdString();
    EXPECT_FALSE(text.contains("ZZ")) << text.toStdString();
    const QString project = Inflated(run.Project + "/AutoRunSrc/autorun.bin");
    EXPECT_TRUE(project.contains("BorderStyle = Single")) << project.toStdString();
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

}  // namespace

}  // namespace inspector_lock_e2e
