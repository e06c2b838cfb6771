// The built designer under a virtual X server, started on a folder that holds no project: the
// new-project wizard opens with that folder in its folder field; a folder still to be made typed on
// after it makes "Select Folder..." start at that folder, whose choice Finish takes, and a save
// writes the new project there. The wizard's eight tabs stand in two rows, all in view,
// and Next goes on to the last; the page template gallery's seven tabs are all in view as well.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace new_project_e2e {
namespace {

using namespace screen_kit;

// Where the wizard's tab control and the gallery's lie in their windows' client areas.
const QRect kWizardTabs(18, 164, 590, 355);
const QRect kGalleryTabs(0, 13, 561, 470);
// The wizard's folder field and its "Select Folder..." button.
const QRect kFolderField(8 + 16, 48 + 24, 480, 21);
const QRect kSelectFolder(8 + 504, 48 + 22, 97, 25);
// How far down from a tab control's top its tab rows may reach.
constexpr int kTabBand = 80;

// A line of text on the screen: its rows and the centres of its words' clusters (columns of ink
// closer than 10 pixels to each other belong to one cluster).
struct TInkLine {
    int Top = 0;
    int Bottom = 0;
    int Left = 0;
    int Right = 0;
    std::vector<int> Clusters;
};

// The lines of text in the area, top to bottom.
std::vector<TInkLine> InkLines(const QImage& shot, QRect area)
{
    area &= shot.rect();
    auto inky = [&](int x, int y) { return qGray(shot.pixel(x, y)) < 96; };
    std::vector<TInkLine> lines;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool any = false;
        for (int x = area.left(); x <= area.right() && !any; ++x)
            any = inky(x, y);
        if (!any)
            continue;
        if (lines.empty() || y > lines.back().Bottom + 1)
            lines.push_back({y, y, 0, 0, {}});
        lines.back().Bottom = y;
    }
    for (TInkLine& line : lines) {
        int last = -100, start = -1;
        line.Left = area.right();
        for (int x = area.left(); x <= area.right(); ++x) {
            bool dark = false;
            for (int y = line.Top; y <= line.Bottom && !dark; ++y)
                dark = inky(x, y);
            if (!dark)
                continue;
            line.Left = std::min(line.Left, x);
            line.Right = x;
            if (x - last > 10) {
                if (start >= 0)
                    line.Clusters.push_back((start + last) / 2);
                start = x;
            }
            last = x;
        }
        if (start >= 0)
            line.Clusters.push_back((start + last) / 2);
    }
    return lines;
}

// The captions seen on the first two lines of text of a tab control: the tab rows.
int CaptionsOnTwoRows(const std::vector<TInkLine>& lines)
{
    if (lines.size() < 2)
        return 0;
    return int(lines[0].Clusters.size() + lines[1].Clusters.size());
}

std::string Describe(const std::vector<TInkLine>& lines)
{
    std::string text;
    for (const TInkLine& line : lines)
        text += "[y " + std::to_string(line.Top) + "-" + std::to_string(line.Bottom) + ": " +
                std::to_string(line.Clusters.size()) + " clusters, x " + std::to_string(line.Left) + "-" +
                std::to_string(line.Right) + "] ";
    return text;
}

TEST(NewProjectEndToEnd, TheWizardAtStartOffersTheFolderAndShowsEveryTab)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("NewProjectOnScreen.*");
}

TEST(NewProjectOnScreen, WizardAtStartAndTheGalleryTabs)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by NewProjectEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    QDir().mkpath(run.Project);  // the folder to open holds no project
    WriteDesignerSettings(run.App, run.Project);
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QPoint> wizard = WindowAt("New Project Step by Step", 30000);
    ASSERT_TRUE(wizard) << "no wizard: " << run.Designer.readAll().toStdString();

    // Eight captions on two rows of tabs.
    const QRect band(kWizardTabs.topLeft() + *wizard, QSize(kWizardTabs.width(), kTabBand));
    std::vector<TInkLine> lines;
    ASSERT_TRUE(WaitFor([&] { return CaptionsOnTwoRows(lines = InkLines(ScreenShot(), band)) == 8; }, 10000))
        << Describe(lines);
    EXPECT_GE(lines[0].Clusters.size(), 3u) << Describe(lines);
    EXPECT_GE(lines[1].Clusters.size(), 3u) << Describe(lines);

    // Next, seven times: the last tab, "Sub Pages", shows its long line of text, and every tab is
    // still in view.
    const QString id = WindowId("New Project Step by Step", 5000);
    Xdo({"windowfocus", "--sync", id});
    for (int i = 0; i < 7; ++i)
        Keys({"alt+n"});
    const QRect sheets(band.topLeft(), kWizardTabs.size());
    auto subPagesShown = [&] {
        lines = InkLines(ScreenShot(), sheets);
        return std::any_of(lines.begin(), lines.end(), [](const TInkLine& l) { return l.Right - l.Left > 250; });
    };
    ASSERT_TRUE(WaitFor(subPagesShown, 10000)) << "Next did not reach \"Sub Pages\": " << Describe(lines);
    EXPECT_EQ(CaptionsOnTwoRows(lines), 8) << Describe(lines);

    // A folder still to be made typed on at the end of the field as the start-up filled it:
    // "Select Folder..." starts at the nearest folder of it that exists, and taking that as offered
    // puts it back in the field, so Finish saves the new project there.
    ClickAt(*wizard + kFolderField.center());
    Keys({"End"});
    Xdo({"type", "--delay", "20", "/New Menu/Disc"});
    ClickAt(*wizard + kSelectFolder.center());
    const QString browser = WindowId("Select Project Folder", 10000);
    ASSERT_FALSE(browser.isEmpty()) << "no folder dialog";
    Xdo({"windowfocus", "--sync", browser});
    Keys({"Return"});
    ASSERT_TRUE(WaitFor([&] { return WindowId("Select Project Folder", 0).isEmpty(); }, 10000))
        << "the folder dialog stayed open";
    Xdo({"windowfocus", "--sync", id});
    Keys({"alt+f"});
    ASSERT_TRUE(WaitFor([&] { return WindowId("New Project Step by Step", 0).isEmpty(); }, 10000))
        << "Finish refused the folder field";
    const QString window = WindowId("Pelldrin", 20000);
    ASSERT_FALSE(window.isEmpty());
    Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    const QString text = InflatedWhenItHolds(run.Project + "/AutoRunSrc/autorun.bin", "MainPage");
    EXPECT_TRUE(text.contains(" TabName = MainPage\r\n")) << text.toStdString();

    // Tools > Page Templates Group...: the gallery's seven captions, all in view.
    Xdo({"windowfocus", "--sync", window});
    Keys({"alt+t", "Return"});
    const std::optional<QPoint> gallery = WindowAt("Page Template", 15000);
    ASSERT_TRUE(gallery) << "no gallery";
    const QRect galleryBand(kGalleryTabs.topLeft() + *gallery, QSize(kGalleryTabs.width(), kTabBand));
    EXPECT_TRUE(WaitFor([&] { return CaptionsOnTwoRows(lines = InkLines(ScreenShot(), galleryBand)) == 7; }, 10000))
        << Describe(lines);
    Keys({"Return"});
    EXPECT_TRUE(WaitFor([&] { return WindowId("Page Template", 0).isEmpty(); }, 10000));
}

}  // namespace

}  // namespace new_project_e2e
