// The built designer under a virtual X server: the object template strip shows the group picture
// on each group's tab; an item of the strip dragged with the real pointer onto the page lands
// there as a copy of the stored object, with a new name, at the drop point truncated to the grid,
// and the saved page file holds it.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "classlib/ComponentText.h"
#include "designer/ToolGlyphs.h"
#include "objects/MyLabel.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace object_library_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow: found nowhere else on the screen
const QColor kPageRgb(255, 255, 0);
const QColor kIconRgb(0, 200, 200);  // the stored item's icon

// How many separate patches of the colour lie in the area: runs of columns that hold it.
int PatchesOf(const QImage& shot, QRect area, QRgb colour)
{
    int patches = 0;
    bool inPatch = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool found = false;
        for (int y = area.top(); y <= area.bottom() && !found; ++y)
            found = shot.valid(x, y) && shot.pixel(x, y) == colour;
        patches += found && !inPatch;
        inPatch = found;
    }
    return patches;
}

// A group "Labels" beside the designer with one label template and a plain-coloured icon, and a
// second group so that the strip has two tabs.
void WriteLibrary(const QString& app)
{
    const AnsiString labels = app.toStdString() + "/Option/Objects/Labels";
    platform::ForceDirectories(labels + "/ICONS");
    platform::ForceDirectories(app.toStdString() + "/Option/Objects/Other");
    TForm holder(nullptr);
    auto* label = new TMLabel(&holder);
    label->SetName("Label7");
    label->SetParent(&holder);
    label->SetCaption("From library");
    label->SetBounds(300, 200, 90, 20);
    label->CommentName = "Stored name";
    platform::WriteFileBytes(labels + "/Label001", Compressed(ComponentToText(*label)));
    QImage icon(64, 48, QImage::Format_RGB32);
    icon.fill(kIconRgb);
    icon.save(QString::fromStdString(labels + "/ICONS/Label001"), "BMP");
}

TEST(ObjectLibraryEndToEnd, AnItemDraggedFromTheStripLandsOnThePage)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("ObjectLibraryOnScreen.*");
}

TEST(ObjectLibraryOnScreen, DragFromTheStrip)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by ObjectLibraryEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    WriteLibrary(run.App);
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const std::optional<QRect> icon = FindPatch(kIconRgb, QSize(40, 30), 10000);
    ASSERT_TRUE(icon) << "the strip shows no icon";
    // The tabs above the strip, one per group, each with the group picture.
    const QRect tabRow(icon->left() - 20, icon->top() - 45, 400, 43);
    int pictures = 0;
    EXPECT_TRUE(WaitFor([&] { return (pictures = PatchesOf(ScreenShot(), tabRow, 0xFF000000 | designer::kGroupTabFolderRgb)) == 2; },
                        5000))
        << "the group tabs show " << pictures << " pictures";

    // Pressed on the icon, moved in steps onto the page, released at (61, 45): grid 8 gives (56, 40).
    DragInSteps(icon->center(), page->topLeft() + QPoint(61, 45));

    // The page shows the copy where it was dropped, once the designer has drawn it.
    const QPoint dropped = page->topLeft() + QPoint(56 + 10, 40 + 8);
    QImage shot = ScreenShot();
    for (int waited = 0; waited < 30000 && shot.pixelColor(dropped) == kPageRgb; waited += 250) {
        QThread::msleep(250);
        shot = ScreenShot();
    }
    EXPECT_NE(shot.pixelColor(dropped), kPageRgb) << "the dropped label";
    EXPECT_EQ(shot.pixelColor(page->topLeft() + QPoint(300 + 10, 200 + 8)), kPageRgb) << "not at its stored place";

    const QString window = TProgramRun::DesignerWindow();
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    Xdo({"key", "--clearmodifiers", "ctrl+s"});
    const QString text = InflatedWhenItHolds(run.Project + "/AutoRunSrc/MainPage", "From library");
    EXPECT_TRUE(text.contains("object Label1: TMLabel")) << text.toStdString();
    EXPECT_TRUE(text.contains("Left = 56")) << text.toStdString();
    EXPECT_TRUE(text.contains("Top = 40")) << text.toStdString();
    EXPECT_TRUE(text.contains("CommentName = 'Label1'")) << text.toStdString();
    EXPECT_FALSE(text.contains("Stored name")) << text.toStdString();
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

}  // namespace

}  // namespace object_library_e2e
