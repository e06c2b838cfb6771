// The built designer under a virtual X server, driven with real mouse and key events:
//
// "Width Size to Value" reads whatever is typed into its number box: a number above 1024 gives
// 1024, one below the grid step and text that is no number give the grid step (8), a number in
// range is taken as it stands; the saved page file holds each width in turn.
//
// A word-wrapped label switched to AutoSize in the inspector takes the height of its wrapped lines,
// and its selection frame goes with it; widened to 420 in the grid, its text stands on one line and
// the label, its frame and the saved page file are one line high.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "objects/MyLabel.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace object_sizes_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow: found nowhere else on the screen
const QColor kPageRgb(255, 255, 0);
// The label's pressed colour: its inspector row shows a swatch of it, which tells where the rows lie.
constexpr TColor kDownColour = TColor(0xC80000);
const QColor kDownRgb(0, 0, 200);
constexpr int kRowHeight = 18;
constexpr int kAutoSizeBelowSwatch = 3;  // Alignment, Layout, AutoSize
constexpr int kWidthBelowSwatch = 20;    // ... Left, Top, Height, Width
const QRect kLabel(40, 40, 53, 17);
const QRect kButton(40, 200, 80, 24);

AnsiString LabelEntry()
{
    TForm holder(nullptr);
    auto* label = new TMLabel(&holder);  // word-wrapped, not auto-sized, as a new label
    label->SetName("Label1");
    label->SetParent(&holder);
    label->SetCaption("New Label");
    label->SetBounds(kLabel.x(), kLabel.y(), kLabel.width(), kLabel.height());
    label->FontDownColor = kDownColour;
    label->CommentName = "Label1";
    return PageObjectEntry(*label, "Welcome") + "\r\n";
}

// The lines of the named object's block in a saved page text.
QString ObjectBlock(const QString& text, const QString& name)
{
    const qsizetype at = text.indexOf("object " + name + ":");
    if (at < 0)
        return {};
    return text.mid(at, text.indexOf("\r\nend", at) - at);
}

// "Edit" > "Size" > "Width Size to Value" from the keyboard, in the designer's main window.
void OpenWidthPrompt(const QString& window)
{
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    // The menu opens on its first enabled item, "Click Action"; "Size" lies two below.
    Keys({"alt+e", "Down", "Down", "Right", "Down", "Down", "Down", "Down", "Return"});
}

void SaveNormal(const QString& window)
{
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
}

// The designer started on the project of the label and the button: where its page lies, its
// window and the page file it saves.
struct TSizesRun {
    TProgramRun Run;
    QPoint Origin;
    QString Window;
    QString PageFile;
};

void StartOnTheProject(TSizesRun& sizes)
{
    TProgramRun& run = sizes.Run;
    ASSERT_TRUE(run.Ready());
    WriteProject(run.App, run.Project,
                 {{"MainPage", "Welcome", kPageColor, LabelEntry() + ButtonEntry("Go", kButton, "Welcome"), true, 640,
                   400}});
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    sizes.Origin = page->topLeft();
    sizes.Window = TProgramRun::DesignerWindow();
    sizes.PageFile = run.Project + "/AutoRunSrc/MainPage";
}

// Each save builds the menu's player as well: the typed widths and the auto-sized label are groups
// of their own, so that neither comes near a group's limit on a loaded machine.
SCREEN_OUTER_TEST(ObjectSizesEndToEnd, ObjectSizesOnScreen, TypedWidths)
{
    SCREEN_INNER_ONLY();
    TSizesRun sizes;
    ASSERT_NO_FATAL_FAILURE(StartOnTheProject(sizes));
    auto& [run, origin, window, pageFile] = sizes;

    // The width prompt, typed into on the selected button, one text after the other; each text
    // gives a width other than the one before.
    const struct {
        const char* Typed;
        int Width;
    } typedWidths[] = {{"2000", 1024}, {"abc", 8}, {"96", 96}, {"7", 8}};
    for (const auto& c : typedWidths) {
        ClickAt(origin + kButton.topLeft() + QPoint(4, 12));
        OpenWidthPrompt(window);
        const QString prompt = WindowId("Object Size", 10000);
        ASSERT_FALSE(prompt.isEmpty()) << "no size prompt for \"" << c.Typed << "\"; windows: "
                                       << VisibleWindowTitles().toStdString();
        Xdo({"windowfocus", "--sync", prompt});
        Keys({"ctrl+a"});
        Xdo({"type", "--delay", "60", c.Typed});
        Keys({"Return"});
        ASSERT_TRUE(WindowGone("Object Size")) << "Enter left the prompt open after \"" << c.Typed << "\"";
        SaveNormal(window);
        const QString wanted = QString("Width = %1\r\n").arg(c.Width);
        QString block;
        WaitFor([&] { return (block = ObjectBlock(Inflated(pageFile), "Button1")).contains(wanted); }, 20000);
        EXPECT_TRUE(block.contains(wanted)) << "typed \"" << c.Typed << "\": " << block.toStdString();
    }

    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

SCREEN_OUTER_TEST(ObjectSizesEndToEnd, ObjectSizesOnScreen, AnAutoSizedLabel)
{
    SCREEN_INNER_ONLY();
    TSizesRun sizes;
    ASSERT_NO_FATAL_FAILURE(StartOnTheProject(sizes));
    auto& [run, origin, window, pageFile] = sizes;

    // The label, selected, switched to AutoSize in its grid row (the list holds "True" above "False").
    const QRect label = kLabel.translated(origin);
    ClickAt(label.topLeft() + QPoint(10, 6));
    const std::optional<QRect> swatch = FindPatch(kDownRgb, QSize(12, 10), 10000, QRect(0, 0, origin.x() - 1, 2000));
    ASSERT_TRUE(swatch) << "the inspector shows no MouseDownFontBackColor row";
    const QPoint valueColumn(swatch->left() + 40, swatch->center().y());
    ClickAt(valueColumn + QPoint(0, kAutoSizeBelowSwatch * kRowHeight));
    Keys({"Up"});
    // Unselected (no frame or handles on the screen), "New" and "Label" stand on two lines of the
    // 53-pixel column: the second line lies below the label's old 17 pixels.
    const QPoint emptyPage = origin + QPoint(600, 380);
    ClickAt(emptyPage);
    const QRect secondLine(label.left(), label.top() + 18, 53, 12);
    const QImage wrapped = ScreenWhen([&](const QImage& shot) { return InkIn(shot, secondLine) > 0; }, 10000);
    EXPECT_GT(InkIn(wrapped, secondLine), 0) << "the caption did not wrap into a second line";

    // 420 wide through the grid's Width row.
    ClickAt(label.topLeft() + QPoint(10, 6));
    ASSERT_TRUE(FindPatch(kDownRgb, QSize(12, 10), 10000, QRect(0, 0, origin.x() - 1, 2000)))
        << "the label's rows did not come back";
    ClickAt(valueColumn + QPoint(0, kWidthBelowSwatch * kRowHeight));
    Keys({"ctrl+a"});
    Xdo({"type", "--delay", "60", "420"});
    Keys({"Return"});
    // The frame is one line high: where its bottom handles stood at two lines' height the page
    // shows, without a red handle pixel.
    const QRect twoLinesBottom(label.left() - 4, label.top() + 22, 430, 8);
    const auto noHandle = [&](const QImage& shot) {
        for (int y = twoLinesBottom.top(); y <= twoLinesBottom.bottom(); ++y)
            for (int x = twoLinesBottom.left(); x <= twoLinesBottom.right(); ++x)
                if (shot.pixelColor(x, y) == QColor(Qt::red))
                    return false;
        return true;
    };
    EXPECT_TRUE(noHandle(ScreenWhen(noHandle, 10000))) << "the frame stayed two lines high";
    // Unselected again: the caption on one line, nothing below it.
    ClickAt(emptyPage);
    const QRect belowOneLine(label.left(), label.top() + 15, 420, 15);
    const QImage oneLine = ScreenWhen([&](const QImage& shot) { return InkIn(shot, belowOneLine) == 0; }, 10000);
    EXPECT_EQ(InkIn(oneLine, belowOneLine), 0) << "the widened caption is not on one line";
    EXPECT_GT(InkIn(oneLine, QRect(label.left() + 30, label.top(), 60, 14)), 0) << "no text right of \"New\"";

    SaveNormal(window);
    QString block;
    WaitFor([&] { return (block = ObjectBlock(Inflated(pageFile), "Label1")).contains("Width = 420\r\n"); }, 20000);
    EXPECT_TRUE(block.contains("AutoSize = True")) << block.toStdString();
    EXPECT_TRUE(block.contains("Width = 420\r\n")) << block.toStdString();
    const QRegularExpressionMatch height = QRegularExpression("Height = (\\d+)\r\n").match(block);
    ASSERT_TRUE(height.hasMatch()) << block.toStdString();
    EXPECT_LT(height.captured(1).toInt(), 22) << "saved higher than one line: " << block.toStdString();
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

}  // namespace

}  // namespace object_sizes_e2e
