// The built designer under a virtual X server, on a project of a normal page, a page of 3 x 1
// pixels and a large one, all frameless: each page's design form has exactly its page's size on
// the screen, and after every page has been shown and left a save keeps each size.
//
// On the normal page, through the inspector's "..." buttons: the item editor of a list box takes a
// target typed into its target list and frames its picture; the slide show's folder picker goes
// outside the project, copies the chosen folder in, and says so when OK is pressed with no folder.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <functional>

#include <gtest/gtest.h>

#include "objects/MyListBox.h"
#include "objects/MySlideShow.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace page_editors_e2e {
namespace {

using namespace screen_kit;

// Page colours found nowhere else on the screen.
constexpr TColor kMainColor = TColor(0xFF00FF);  // magenta
const QRgb kMainRgb = qRgb(255, 0, 255);
constexpr TColor kTinyColor = TColor(0xFFFF00);  // cyan
const QColor kTinyRgb(0, 255, 255);
constexpr TColor kLargeColor = TColor(0x00FFFF);  // yellow
const QRgb kLargeRgb = qRgb(255, 255, 0);
// The objects' own colours: their inspector rows show swatches of them, which tell where the rows lie.
constexpr TColor kListColor = TColor(0x30C000);
const QColor kListRgb(0, 192, 48);
constexpr TColor kShowColor = TColor(0xC03000);
const QColor kShowRgb(0, 48, 192);
const QRect kList(20, 20, 150, 120);
const QRect kShow(200, 20, 160, 120);
constexpr int kRowHeight = 18;
constexpr int kItemsAboveBackColor = 8;    // the list box's "Items" row above its "BackColor"
constexpr int kFolderAboveBackColor = 5;   // the slide show's "Pictures Folder" row above its "BackColor"
const QSize kLarge(1000, 700);

AnsiString MainPageObjects()
{
    TForm holder(nullptr);
    auto* list = new TMListBox(&holder);
    list->SetName("ListBox1");
    list->SetParent(&holder);
    list->SetBounds(kList.x(), kList.y(), kList.width(), kList.height());
    list->SetColor(kListColor);
    list->CommentName = "ListBox1";
    auto* show = new TMSlideShow(&holder);
    show->SetName("SlideShow1");
    show->SetParent(&holder);
    show->SetBounds(kShow.x(), kShow.y(), kShow.width(), kShow.height());
    show->SetBackColor(kShowColor);
    show->CommentName = "SlideShow1";
    return PageObjectEntry(*list, "Welcome") + "\r\n" + PageObjectEntry(*show, "Welcome") + "\r\n";
}

// Opens the editor of the row `rowsAbove` rows above the "BackColor" row of the object at `object`
// on the page, whose back colour is `swatch`, until `opened` sees it. On a busy machine the cell's
// own editor may not have the keyboard yet when the key comes: the key is pressed again (at most
// three times, each after five seconds without the editor).
void PressRowButton(QPoint object, const QColor& swatch, int rowsAbove, int pageLeft,
                    const std::function<bool(int timeoutMs)>& opened)
{
    ClickAt(object);
    const std::optional<QRect> found = FindPatch(swatch, QSize(12, 10), 10000, QRect(0, 0, pageLeft - 1, 2000));
    ASSERT_TRUE(found) << "the inspector shows no BackColor row";
    ClickAt(QPoint(found->left() + 40, found->center().y() - rowsAbove * kRowHeight));
    for (int press = 0; press < 3; ++press) {
        Keys({"ctrl+Return"});  // the cell's "..." button
        if (opened(5000))
            return;
    }
}

// How many pixels of the rectangle's outline differ from the colour at its centre.
int FramePixels(const QImage& shot, QRect rect)
{
    const QRgb inside = shot.pixel(rect.center());
    int frame = 0;
    for (int x = rect.left(); x <= rect.right(); ++x)
        frame += (shot.pixel(x, rect.top()) != inside) + (shot.pixel(x, rect.bottom()) != inside);
    for (int y = rect.top() + 1; y < rect.bottom(); ++y)
        frame += (shot.pixel(rect.left(), y) != inside) + (shot.pixel(rect.right(), y) != inside);
    return frame;
}

TEST(PageEditorsEndToEnd, DesignFormsHaveTheirPagesSizesAndTheEditorsTakeWhatTheUserGives)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("PageEditorsOnScreen.*");
}

TEST(PageEditorsOnScreen, PageSizesItemEditorAndSlideShowFolder)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by PageEditorsEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteProject(run.App, run.Project,
                 {{"MainPage", "Welcome", kMainColor, MainPageObjects()},
                  {"SubPage0", "Tiny", kTinyColor, "", true, 3, 1},
                  {"SubPage1", "Large", kLargeColor, "", true, kLarge.width(), kLarge.height()}});
    // A folder of pictures outside the project.
    const QString holiday = QFileInfo(run.Project).path() + "/Holiday";
    QDir().mkpath(holiday + "/Beach");
    platform::WriteFileBytes((holiday + "/a.bmp").toStdString(), "BM-a");
    platform::WriteFileBytes((holiday + "/Beach/b.bmp").toStdString(), "BM-b");
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kMainRgb, 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    EXPECT_EQ(page->size(), QSize(400, 300));
    const QPoint origin = page->topLeft();

    // The tiny page and the large one, each at its own size; then back.
    const QRgb areaColour = screen_kit::ScreenShot().pixel(origin - QPoint(5, 5));
    const std::vector<QPoint> tabs = TabTextCentres(areaColour);
    ASSERT_EQ(tabs.size(), 3u) << "the page tabs were not found";
    const std::optional<QRect> area = FindColourBox(areaColour, 5000);
    ASSERT_TRUE(area) << "no design area";
    ClickAt(tabs[1]);
    std::optional<QRect> tiny;
    EXPECT_TRUE(WaitFor([&] { return (tiny = FindPatch(kTinyRgb, QSize(3, 1), 1, *area)) && tiny->size() == QSize(3, 1); },
                        10000))
        << "the tiny page shows " << (tiny ? tiny->width() : 0) << " x " << (tiny ? tiny->height() : 0);
    ClickAt(tabs[2]);
    const std::optional<QRect> large = FindColourBox(kLargeRgb, 10000);
    ASSERT_TRUE(large) << "the large page did not show";
    EXPECT_GE(large->width(), std::min(kLarge.width(), 600));
    EXPECT_LE(large->width(), kLarge.width());
    EXPECT_LE(large->height(), kLarge.height());
    ClickAt(tabs[0]);
    ASSERT_TRUE(FindColourBox(kMainRgb, 10000)) << "the first page did not show again";

    // The list box's items: a new item whose "Show SubPage" target is typed, not chosen.
    std::optional<QPoint> editor;
    PressRowButton(origin + kList.center(), kListRgb, kItemsAboveBackColor, origin.x(),
                   [&](int timeoutMs) { return bool(editor = WindowAt("Item Editor", timeoutMs)); });
    ASSERT_TRUE(editor) << "the item editor did not open";
    QThread::msleep(300);
    // The picture's frame, round the empty picture of the selected item.
    ClickAt(*editor + QPoint(8 + 40, 474 + 12));  // "Add Item"
    const QRect frame(*editor + QPoint(356 + 8, 140 + 92), QSize(93, 93));
    EXPECT_GT(FramePixels(screen_kit::ScreenShot(), frame), 93 * 2) << "the picture has no frame";
    ClickAt(*editor + QPoint(356 + 90 + 60, 140 + 196 + 10));  // the action list drops down
    Keys({"Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"});  // "Show SubPage"
    ClickAt(*editor + QPoint(356 + 90 + 60, 140 + 228 + 10));  // into the target list's text
    Xdo({"type", "--delay", "40", "Typed Page"});
    Keys({"alt+o"});
    ASSERT_TRUE(WaitFor([&] { return WindowId("Item Editor", 0).isEmpty(); }, 10000)) << "the editor stayed open";

    // The slide show's pictures folder, chosen outside the project and copied in.
    QString browser;
    PressRowButton(origin + kShow.center(), kShowRgb, kFolderAboveBackColor, origin.x(),
                   [&](int timeoutMs) { return !(browser = WindowId("Select Pictures Folder", timeoutMs)).isEmpty(); });
    ASSERT_FALSE(browser.isEmpty()) << "no folder dialog";
    Xdo({"windowfocus", "--sync", browser});
    Keys({"ctrl+a"});
    TypeText(holiday, 20);
    Keys({"Return"});
    const QString question = MessageBoxWindow("Information", 10000);
    ASSERT_FALSE(question.isEmpty()) << "no question about copying the folder in";
    PressReturnIn(question);
    const std::optional<QPoint> picker = WindowAt("Select Folder", 10000);
    ASSERT_TRUE(picker) << "no folder picker for the copy";
    // OK as offered takes the project folder, the tree's first node, with no question.
    Keys({"alt+o"});
    ASSERT_TRUE(WaitFor([&] { return WindowId("Select Folder", 0).isEmpty(); }, 10000))
        << "the picker stayed open" << (MessageBoxWindow("Information", 0).isEmpty() ? "" : ", with a message");
    EXPECT_TRUE(WaitFor([&] { return QFile::exists(run.Project + "/Holiday/Beach/b.bmp"); }, 10000))
        << "the folder was not copied in";

    // Saved: the list item's typed target, the slide show's folder and every page's own size.
    const QString window = TProgramRun::DesignerWindow();
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    const QString objects = InflatedWhenItHolds(run.Project + "/AutoRunSrc/MainPage", "Typed Page");
    EXPECT_TRUE(objects.contains("Typed Page")) << objects.toStdString();
    EXPECT_TRUE(objects.contains("PicPath = '\\Holiday'")) << objects.toStdString();
    const QString project = Inflated(run.Project + "/AutoRunSrc/autorun.bin");
    for (const auto& [name, size] : {std::pair{"Welcome", QSize(400, 300)}, std::pair{"Tiny", QSize(3, 1)},
                                      std::pair{"Large", kLarge}}) {
        const qsizetype at = project.indexOf(QString(" PageName = ") + name + "\r\n");
        ASSERT_GE(at, 0) << name;
        const QString block = project.mid(at, project.indexOf("[", at) - at);
        EXPECT_TRUE(block.contains(QString(" Width = %1\r\n").arg(size.width()))) << block.toStdString();
        EXPECT_TRUE(block.contains(QString(" Height = %1\r\n").arg(size.height()))) << block.toStdString();
    }
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

}  // namespace

}  // namespace page_editors_e2e
