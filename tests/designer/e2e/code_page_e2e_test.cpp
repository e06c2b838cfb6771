// The built designer under a virtual X server, typing letters the project's code page has no place
// for: a caption "Glocke ♪" typed into the inspector brings one warning box and is stored as
// "Glocke ?"; a caption the code page holds ("Glocke ü") brings none; the title "Glocke ♪" typed
// into Project Options brings one box when OK stores it. The saved files, inflated, tell what was
// stored.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "tests/designer/e2e/CaptionRow.h"
#include "tests/designer/e2e/ProjectOptionsWindow.h"
#include "tests/support/TestApp.h"

namespace code_page_e2e {
namespace {

using namespace screen_kit;

// The page and each label's FontBackColor, whose swatch in the inspector tells where its rows lie.
constexpr TColor kPageColor = TColor(0xFF00FF);
constexpr TColor kLostBack = TColor(0xC80000);
const QColor kLostRgb(0, 0, 200);
constexpr TColor kKeptBack = TColor(0x00A0C8);
const QColor kKeptRgb(200, 160, 0);

// Project Options' Title field, from the dialog's top-left corner: its group box's place plus its own.
const QPoint kTitleField(8 + 64 + 40, 8 + 22 + 10);

// Types `text` over the Caption of the label at `at` and enters it.
void TypeCaptionOf(QPoint at, QPoint page, const QColor& swatchColour, const QString& text)
{
    ClickCaptionOf(at, page, swatchColour);
    Keys({"ctrl+a"});
    TypeText(text, 80);
    Keys({"Return"});
}

TEST(CodePageEndToEnd, LettersTheCodePageCannotStoreAreNamedOnceWhenTyped)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("CodePageOnScreen.*");
}

TEST(CodePageOnScreen, TypingACaptionBeyondTheCodePage)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by CodePageEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    QPoint origin;
    ASSERT_NO_FATAL_FAILURE(StartOnSwatchLabels(run, kPageColor, {"First", QRect(40, 40, 160, 24), kLostBack},
                                                {"Second", QRect(40, 120, 160, 24), kKeptBack}, origin));

    TypeCaptionOf(origin + QPoint(60, 52), origin, kLostRgb, QString::fromUtf8("Glocke ♪"));
    ASSERT_TRUE(WindowAt("Warning", 10000)) << "no word of the letter the code page has no place for";
    Keys({"Return"});
    EXPECT_FALSE(WindowAt("Warning", 1500)) << "said more than once";

    TypeCaptionOf(origin + QPoint(60, 132), origin, kKeptRgb, QString::fromUtf8("Glocke ü"));
    EXPECT_FALSE(WindowAt("Warning", 3000)) << "a letter the code page holds was warned about";

    // Project Options: the title typed by keys, then Enter for OK.
    const QString window = TProgramRun::DesignerWindow();
    ASSERT_FALSE(window.isEmpty());
    const std::optional<QPoint> dialog = OpenProjectOptions(window);
    ASSERT_TRUE(dialog) << "no Project Options; windows: " << VisibleWindowTitles().toStdString();
    ClickAt(*dialog + kTitleField);
    Keys({"ctrl+a"});
    TypeText(QString::fromUtf8("Glocke ♪"), 80);
    EXPECT_FALSE(WindowAt("Warning", 1500)) << "warned while the title was being typed";
    Keys({"Return"});
    ASSERT_TRUE(WindowAt("Warning", 10000)) << "no word of the title's letter the code page has no place for; windows: "
                                            << VisibleWindowTitles().toStdString();
    Keys({"Return"});
    EXPECT_TRUE(WindowGone("Project Options"));
    EXPECT_FALSE(WindowAt("Warning", 1500)) << "said more than once";

    Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    const QString text = InflatedWhenItHolds(run.Project + "/AutoRunSrc/MainPage", "Caption = 'Glocke ?'");
    EXPECT_TRUE(text.contains("Caption = 'Glocke ?'")) << text.toStdString();
    EXPECT_FALSE(text.contains("'Second'")) << "the second caption was not typed: " << text.toStdString();
    const QString project = InflatedWhenItHolds(run.Project + "/AutoRunSrc/autorun.bin", "Caption = 'Glocke ?'");
    EXPECT_TRUE(project.contains("Caption = 'Glocke ?'")) << project.toStdString();
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

}  // namespace

}  // namespace code_page_e2e
