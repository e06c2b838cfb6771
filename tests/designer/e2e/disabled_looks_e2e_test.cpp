// The built designer under a virtual X server: Project Options' hint settings, switched off with
// "Use Custom Hint", look disabled, the "Direction" drop-down list and the font sample included (no
// text in black or in the font's colour there, grey text instead), and look enabled again when it
// is switched back on. The screen's pixels tell.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "tests/designer/e2e/ProjectOptionsWindow.h"
#include "tests/support/TestApp.h"

namespace disabled_looks_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0xFF00FF);  // magenta
const QRgb kPageRgb = qRgb(255, 0, 255);
// Places in the dialog, from its top-left corner: "Use Custom Hint", the face of the "Direction"
// list (its text, without the frame and the arrow) and the font sample's caption.
const QPoint kUseCustomHint(24 + 7, 94 + 8);
const QRect kDirectionText(124, 125, 100, 16);
const QRect kFontSample(324, 123, 97, 21);
const QPoint kCancel(456 + 37, 300 + 12);

struct Looks {
    int black = 0;  // text in the enabled colour (black, or the sample's own colour)
    int grey = 0;   // text in a disabled grey
};

Looks LooksIn(const QImage& shot, QRect area)
{
    Looks looks;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            const bool neutral = std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12;
            if (qGray(c.rgb()) < 64 || (!neutral && c.saturation() > 120))
                ++looks.black;
            else if (neutral && qGray(c.rgb()) >= 96 && qGray(c.rgb()) <= 176)
                ++looks.grey;
        }
    return looks;
}

TEST(DisabledLooksEndToEnd, ProjectOptionsHintSettingsLookDisabledWhenSwitchedOff)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("DisabledLooksOnScreen.*");
}

TEST(DisabledLooksOnScreen, ProjectOptions)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by DisabledLooksEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kPageRgb, 30000)) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QString window = TProgramRun::DesignerWindow();
    ASSERT_FALSE(window.isEmpty());

    const std::optional<QPoint> dialog = OpenProjectOptions(window);
    ASSERT_TRUE(dialog) << "no Project Options; windows: " << VisibleWindowTitles().toStdString();
    const QRect direction = kDirectionText.translated(*dialog);
    const QRect sample = kFontSample.translated(*dialog);

    // One state, then the other: whichever the project starts with, one is on and one is off.
    const QImage first = ScreenShot();
    ClickAt(*dialog + kUseCustomHint);
    AwaitStill(QRect(*dialog, kProjectOptionsSize));
    const QImage second = ScreenShot();
    const bool firstOn = LooksIn(first, direction).black > LooksIn(second, direction).black;
    const QImage& on = firstOn ? first : second;
    const QImage& off = firstOn ? second : first;

    const Looks directionOn = LooksIn(on, direction), directionOff = LooksIn(off, direction);
    EXPECT_GT(directionOn.black, 15) << "the enabled list shows its direction";
    EXPECT_EQ(directionOff.black, 0) << "the disabled list draws its text as enabled";
    EXPECT_GT(directionOff.grey, 15) << "the disabled list shows no grey text";
    const Looks sampleOn = LooksIn(on, sample), sampleOff = LooksIn(off, sample);
    EXPECT_GT(sampleOn.black, 15) << "the enabled font sample shows its caption";
    EXPECT_EQ(sampleOff.black, 0) << "the disabled font sample draws its caption as enabled";
    EXPECT_GT(sampleOff.grey, 15) << "the disabled font sample shows no grey caption";

    // Cancel leaves the project as it was.
    ClickAt(*dialog + kCancel);
    EXPECT_TRUE(WindowGone("Project Options"));
}

}  // namespace

}  // namespace disabled_looks_e2e
