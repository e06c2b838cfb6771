// The built designer under a virtual X server, the object selector above the grid as a user meets
// it: on a page with Label1 and Label2, choosing an entry by mouse (open the list, click the entry)
// or by the arrow keys selects that object, with its rows in the grid, its handles on the page and
// "Objects n/2 Properties" in the status bar; the page's entry brings the page back (its rows, no
// handles, "Welcome Properties"); a locked object's entry selects it too, in the lock colour.
//
// A label placed with the tool bar's tool, then Edit > Clone: the clone is selected as the placed
// label was, its entry in the selector, "Objects 4/4 Properties" in the status bar, and it is saved
// under a name of its own.
//
// What the designer shows is read from the screen: whose rows the grid holds (each label's
// FontBackColor and the page's BackColor show as swatches of their own colours), whose handles
// surround which label (the handle at the top-left corner, black, or red when locked), what the
// status bar says, and whether the selector shows the page's icon or a label's.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/designer/e2e/StatusBarInk.h"
#include "tests/support/TestApp.h"

namespace object_selector_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0xFF00FF);  // magenta
const QColor kPageRgb(255, 0, 255);
constexpr TColor kFirstBack = TColor(0xC80000);
const QColor kFirstRgb(0, 0, 200);
constexpr TColor kSecondBack = TColor(0x00A0C8);
const QColor kSecondRgb(200, 160, 0);
// The selector's icons: the page's tile and the object kinds' tiles.
const QRgb kPageIcon = qRgb(70, 110, 180);
const QRgb kKindIcon = qRgb(40, 140, 90);

struct TLabelSpot {
    const char* Name;
    QRect Bounds;  // on the page
    QColor Swatch;
};
const TLabelSpot kLabels[] = {{"Label1", QRect(40, 40, 160, 24), kFirstRgb},
                              {"Label2", QRect(40, 120, 160, 24), kSecondRgb}};

// The one-page project of the two labels, "First" and "Second", on their swatches.
void WriteTheTwoLabels(const QString& project)
{
    WriteProjectFiles(project, {{"MainPage", "Welcome", kPageColor,
                                 SwatchLabelEntry("Label1", "First", kLabels[0].Bounds, kFirstBack) +
                                     SwatchLabelEntry("Label2", "Second", kLabels[1].Bounds, kSecondBack)}});
}

struct TIconRow {
    bool Page;
    QRect Box;
};

// The selector's icon tiles inside `within`, top to bottom: in the selector's face, in its open
// list, and the page's icon on the grid's first page row.
std::vector<TIconRow> IconRows(const QImage& shot, QRect within)
{
    within &= shot.rect();
    std::vector<TIconRow> rows;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        int page = 0, kind = 0, left = within.right(), right = within.left();
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb pixel = line[x] | 0xFF000000;
            if (pixel != kPageIcon && pixel != kKindIcon)
                continue;
            (pixel == kPageIcon ? page : kind) += 1;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (page + kind < 6)
            continue;
        const bool isPage = page > kind;
        if (!rows.empty() && rows.back().Page == isPage && rows.back().Box.bottom() >= y - 1)
            rows.back().Box |= QRect(left, y, right - left + 1, 1);
        else
            rows.push_back({isPage, QRect(left, y, right - left + 1, 1)});
    }
    return rows;
}

// What the designer shows of the selection, in one line: whose rows the grid holds, whose handles
// the page shows, what the status bar says and which icon the selector shows.
QString SelectionShown(const QImage& shot, QRect inspector, QPoint origin, QRect status)
{
    QStringList rows, handles;
    if (PatchIn(shot, kPageRgb, inspector).width() >= 12)
        rows << "page";
    for (const TLabelSpot& label : kLabels) {
        if (PatchIn(shot, label.Swatch, inspector).width() >= 12)
            rows << label.Name;
        const QColor handle = shot.pixelColor(origin + label.Bounds.topLeft() - QPoint(1, 1));
        if (handle == QColor(Qt::black))
            handles << label.Name;
        else if (handle == QColor(Qt::red))
            handles << QString(label.Name) + " locked";
    }
    const QString says =
        StatusPanelSays(shot, status, {"Welcome Properties", "Objects 1/2 Properties", "Objects 2/2 Properties"}).Text;
    const std::vector<TIconRow> icons = IconRows(shot, inspector);
    const QString selector = icons.empty() ? "none" : icons.front().Page ? "page" : "object";
    return QString("rows: %1; handles: %2; status: %3; selector shows: %4")
        .arg(rows.join(","), handles.join(","), says, selector);
}

// Waits, at most 10 seconds, until the designer shows `expected`, then checks it; a failure names
// what was shown last.
void ExpectShown(const QString& expected, QRect inspector, QPoint origin, QRect status, const char* step)
{
    QString shown;
    WaitFor([&] { return (shown = SelectionShown(ScreenShot(), inspector, origin, status)) == expected; }, 10000);
    EXPECT_EQ(shown.toStdString(), expected.toStdString()) << step;
}

// Opens the selector with a click on its face (the topmost icon of the column) and clicks the
// entry of the `n`th label (from 0) in its list, at most three times when a loaded machine loses
// the click that opens it.
void ChooseLabelByMouse(QRect inspector, size_t n)
{
    std::vector<TIconRow> kinds;
    for (int tries = 0; tries < 3 && kinds.size() <= n; ++tries) {
        const std::vector<TIconRow> before = IconRows(ScreenShot(), inspector);
        ASSERT_FALSE(before.empty()) << "no selector icon in the inspector's column";
        ClickAt(before.front().Box.center() + QPoint(60, 0));
        WaitFor(
            [&] {
                kinds.clear();
                for (const TIconRow& row : IconRows(ScreenShot(), inspector))
                    if (!row.Page)
                        kinds.push_back(row);
                return kinds.size() >= 2;
            },
            5000);
    }
    ASSERT_GT(kinds.size(), n) << "the selector's list shows " << kinds.size() << " object entries";
    ClickAt(kinds[n].Box.center() + QPoint(40, 0));
}

TEST(ObjectSelectorEndToEnd, ChoosingAnEntrySelectsItsObjectOrThePage)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("ObjectSelectorOnScreen.ByMouseAndByKeys");
}

TEST(ObjectSelectorEndToEnd, ACloneIsSelectedCountedAndNamedAsAPlacedObject)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("ObjectSelectorOnScreen.ACloneIsSelectedCountedAndNamed");
}

TEST(ObjectSelectorOnScreen, ByMouseAndByKeys)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by ObjectSelectorEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteTheTwoLabels(run.Project);
    // Handles black for a single selection, grey for several, red for a locked object.
    WriteDesignerSettings(run.App, run.Project, "NColor=0\r\nMColor=8421504\r\nLColor=255\r\n");
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QPoint origin = page->topLeft();
    const QRect inspector(0, 0, origin.x() - 1, 2000);
    const QString window = TProgramRun::DesignerWindow();
    const QRect status = StatusPanelRect(WindowRect(window), 0);
    ASSERT_FALSE(status.isEmpty()) << "the designer's window was not found";
    auto expect = [&](const char* shown, const char* step) { ExpectShown(shown, inspector, origin, status, step); };
    ClickAt(origin + QPoint(300, 250));
    expect("rows: page; handles: ; status: Welcome Properties; selector shows: page", "the page at the start");

    // By mouse: the list opened, "Label2" clicked.
    ASSERT_NO_FATAL_FAILURE(ChooseLabelByMouse(inspector, 1));
    expect("rows: Label2; handles: Label2; status: Objects 2/2 Properties; selector shows: object", "Label2 clicked");

    // By keys, in the selector that has the keyboard now: up to Label1, up to the page, down again.
    Xdo({"windowfocus", "--sync", window});
    Keys({"Up"});
    expect("rows: Label1; handles: Label1; status: Objects 1/2 Properties; selector shows: object", "Up to Label1");
    Keys({"Up"});
    expect("rows: page; handles: ; status: Welcome Properties; selector shows: page", "Up to the page");
    Keys({"Down"});
    expect("rows: Label1; handles: Label1; status: Objects 1/2 Properties; selector shows: object", "Down to Label1");

    // A locked label's entry selects it too; by mouse, from the page.
    ClickAt(origin + kLabels[1].Bounds.topLeft() + QPoint(20, 12));
    Keys({"ctrl+l"});
    ClickAt(origin + QPoint(300, 250));
    expect("rows: page; handles: ; status: Welcome Properties; selector shows: page", "the page clicked");
    ASSERT_NO_FATAL_FAILURE(ChooseLabelByMouse(inspector, 1));
    expect("rows: Label2; handles: Label2 locked; status: Objects 2/2 Properties; selector shows: object",
           "the locked Label2 clicked");

    // The page's entry by mouse: open the list, click the page's icon row beneath the selector.
    std::vector<TIconRow> pages;
    for (int tries = 0; tries < 3 && pages.empty(); ++tries) {
        ClickAt(IconRows(ScreenShot(), inspector).front().Box.center() + QPoint(60, 0));
        WaitFor(
            [&] {
                pages.clear();
                for (const TIconRow& row : IconRows(ScreenShot(), inspector))
                    if (row.Page)
                        pages.push_back(row);
                return !pages.empty();
            },
            5000);
    }
    ASSERT_FALSE(pages.empty()) << "the selector's list shows no page entry";
    ClickAt(pages.front().Box.center() + QPoint(40, 0));
    expect("rows: page; handles: ; status: Welcome Properties; selector shows: page", "the page's entry clicked");
}

// The status bar's first panel and the selector's face once both have shown `status`; what they
// showed last otherwise.
QString PlacedShown(QRect inspector, QRect status, const QString& expected)
{
    const QStringList candidates = {"Welcome Properties", "Objects 2/2 Properties", "Objects 3/3 Properties",
                                    "Objects 4/4 Properties", "Objects -1/3 Properties", "Objects -1/4 Properties",
                                    "All Properties"};
    QString shown;
    WaitFor(
        [&] {
            const QImage shot = ScreenShot();
            const std::vector<TIconRow> icons = IconRows(shot, inspector);
            shown = QString("status: %1; selector shows: %2")
                        .arg(StatusPanelSays(shot, status, candidates).Text,
                             icons.empty() ? "none" : icons.front().Page ? "page" : "object");
            return shown == expected;
        },
        10000);
    return shown;
}

TEST(ObjectSelectorOnScreen, ACloneIsSelectedCountedAndNamed)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by ObjectSelectorEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteTheTwoLabels(run.Project);
    WriteDesignerSettings(run.App, run.Project);
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QPoint origin = page->topLeft();
    const QRect inspector(0, 0, origin.x() - 1, 2000);
    const QString window = TProgramRun::DesignerWindow();
    const QRect status = StatusPanelRect(WindowRect(window), 0);
    ASSERT_FALSE(status.isEmpty()) << "the designer's window was not found";

    // The label tool (the first after the select tool on the object tool bar), then a click on the
    // page: the new label is selected.
    ClickAt(WindowRect(window).topLeft() + QPoint(15 + 31, 69));
    ClickAt(origin + QPoint(240, 200));
    const QString placed = "status: Objects 3/3 Properties; selector shows: object";
    ASSERT_EQ(PlacedShown(inspector, status, placed).toStdString(), placed.toStdString()) << "the label placed";

    // Edit > Clone, the item above "Select All", the menu's last: one up from the first, then one more.
    FocusWindow(window);
    Keys({"alt+e", "Up", "Up", "Return"});
    const QString cloned = "status: Objects 4/4 Properties; selector shows: object";
    EXPECT_EQ(PlacedShown(inspector, status, cloned).toStdString(), cloned.toStdString()) << "the label cloned";

    // Saved: the placed label and its clone, each under a name of its own.
    FocusWindow(window);
    Keys({"ctrl+s"});
    const QString pageFile = run.Project + "/AutoRunSrc/MainPage";
    QString text;
    EXPECT_TRUE(WaitFor([&] { return (text = Inflated(pageFile)).contains("object Label4: TMLabel"); }, 60000))
        << text.toStdString();
    for (const char* name : {"Label3", "Label4"})
        EXPECT_TRUE(text.contains(QString("CommentName = '%1'").arg(name))) << name << " in " << text.toStdString();
}

}  // namespace

}  // namespace object_selector_e2e
