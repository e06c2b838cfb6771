// The built designer under a virtual X server: an ellipse of 150 x 100 pixels (black on white)
// chosen as the shape picture of two pages through the inspector's "..." button and the picture
// editor's "Load..." shapes them as the page window will be shaped:
//
// | page      | border | PageShape           | design form, preview and built menu          |
// |-----------|--------|---------------------|----------------------------------------------|
// | "Welcome" | none   | "ShapeImageNormal"  | 150 x 100, the ellipse at its own size       |
// | "Stretch" | single | "ShapeImageStretch" | the 400 x 300 page's client area, the ellipse |
// |           |        |                     | stretched over it; no frame or title bar     |
//
// Outside the ellipse the design area shows through, frame and title bar included; the saved
// project keeps the first page 150 x 100, and the built menu plays it so.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include <QPainter>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace {

using namespace screen_kit;

constexpr TColor kNormalColor = TColor(0xFF00FF);  // magenta
const QColor kNormalRgb(255, 0, 255);
constexpr TColor kStretchColor = TColor(0xFFFF00);  // cyan
const QColor kStretchRgb(0, 255, 255);
const QSize kPicture(150, 100);
const QSize kPage(400, 300);
constexpr int kFrame = 3, kCaption = 19;  // a single border
constexpr int kRowHeight = 18;
constexpr int kShapeImageAboveBackColor = 4;  // ShapeImage, BorderStyle, Staytime, ClickContinue, BackColor

struct TShapedPage {
    AnsiString TabName, PageName;
    TColor Color;
    AnsiString BorderStyle, PageShape;
};

// The project of those pages, 400 x 300 each without objects, and the designer's settings.
void WriteShapedProject(const QString& app, const QString& project, const std::vector<TShapedPage>& specs)
{
    const AnsiString folder = (project + "/AutoRunSrc").toStdString();
    QDir().mkpath(QString::fromStdString(folder));
    TCustomHintLabel settings(nullptr);
    TPageList pages;
    for (const TShapedPage& spec : specs) {
        auto page = NewPageRecord(TPageDefaults::Folder);
        page->TabName = spec.TabName;
        page->PageName = spec.PageName;
        page->Caption = spec.PageName;
        page->Width = kPage.width();
        page->Height = kPage.height();
        page->BackColor = spec.Color;
        page->GradualStyle = "None";
        page->BorderStyle = spec.BorderStyle;
        page->PageShape = spec.PageShape;
        page->Closeb = "False";
        pages.push_back(std::move(page));
        platform::WriteFileBytes(folder + "/" + spec.TabName, Compressed(""));
    }
    platform::WriteFileBytes(folder + "/autorun.bin", Compressed(ProjectText(settings, pages)));
    WriteDesignerSettings(app, project);
}

// A black ellipse filling a white picture of that size, as a bitmap file.
void WriteEllipse(const QString& file, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(QPoint(0, 0), size));
    painter.end();
    image.save(file, "BMP");
}

// The current page's shape picture, loaded from `file` through the inspector's ShapeImage row and
// the picture editor. `emptyPage` is a point of the page that no object covers, `colour` the page's.
void LoadShapePicture(QPoint emptyPage, const QColor& colour, int inspectorRight, const QString& file)
{
    ClickAt(emptyPage);
    const std::optional<QRect> backColour = FindPatch(colour, QSize(12, 10), 10000, QRect(0, 0, inspectorRight, 2000));
    ASSERT_TRUE(backColour) << "the inspector shows no page rows";
    ClickAt(QPoint(backColour->left() + 40, backColour->center().y() - kShapeImageAboveBackColor * kRowHeight));
    QString editor;
    for (int press = 0; press < 3 && editor.isEmpty(); ++press) {
        Keys({"ctrl+Return"});  // the cell's "..." button
        editor = WindowId("Image Editor", 5000);
    }
    ASSERT_FALSE(editor.isEmpty()) << "the picture editor did not open";
    Xdo({"windowfocus", "--sync", editor});
    Keys({"alt+l"});
    const QString open = WindowId("Open", 10000);
    ASSERT_FALSE(open.isEmpty()) << "no file dialog";
    Xdo({"windowfocus", "--sync", open});
    Xdo({"type", "--delay", "20", file});
    Keys({"Return"});
    ASSERT_TRUE(WindowGone("Open")) << "the file dialog stayed open";
    Xdo({"windowfocus", "--sync", editor});
    Keys({"alt+o"});
    ASSERT_TRUE(WindowGone("Image Editor")) << "the picture editor stayed open";
}

// The box of the colour inside `within` once it is at least `least` large and stays the same in
// two looks a quarter of a second apart, within 20 seconds; the last box seen otherwise.
std::optional<QRect> SettledPatch(const QColor& colour, QSize least, QRect within)
{
    std::optional<QRect> last;
    for (int i = 0; i < 80; ++i) {
        const std::optional<QRect> now = FindPatch(colour, least, 1, within);
        if (now && last && *now == *last)
            return now;
        last = now;
        QThread::msleep(250);
    }
    return last;
}

// The ellipse of a shaped page found at `box`: about `size` large, the page's colour at its middle,
// not at the corners of its box.
void ExpectEllipse(const QImage& shot, const std::optional<QRect>& box, QSize size, const QColor& colour,
                   const char* where)
{
    ASSERT_TRUE(box) << where << ": the page's colour does not show";
    EXPECT_NEAR(box->width(), size.width(), 3) << where;
    EXPECT_NEAR(box->height(), size.height(), 3) << where;
    EXPECT_EQ(shot.pixelColor(box->center()), colour) << where;
    for (const QPoint corner : {box->topLeft() + QPoint(3, 3), box->topRight() + QPoint(-3, 3),
                                box->bottomLeft() + QPoint(3, -3), box->bottomRight() + QPoint(-3, -3)})
        EXPECT_NE(shot.pixelColor(corner), colour) << where << ": the page shows outside its shape at "
                                                   << corner.x() << "," << corner.y();
}

// The shape of a top-level window as the X server keeps it (the Shape extension's bounding
// rectangles), in the window's coordinates; empty when the window has none or cannot be asked.
QRegion WindowShape(const QString& windowId)
{
    static const char* script = R"(
import ctypes, sys
x = ctypes.cdll.LoadLibrary('libX11.so.6')
ext = ctypes.cdll.LoadLibrary('libXext.so.6')
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
class Rect(ctypes.Structure):
    _fields_ = [('x', ctypes.c_short), ('y', ctypes.c_short), ('w', ctypes.c_ushort), ('h', ctypes.c_ushort)]
ext.XShapeGetRectangles.restype = ctypes.POINTER(Rect)
ext.XShapeGetRectangles.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.c_int)]
display = x.XOpenDisplay(None)
count, ordering = ctypes.c_int(0), ctypes.c_int(0)
rects = ext.XShapeGetRectangles(display, int(sys.argv[1]), 0, ctypes.byref(count), ctypes.byref(ordering))
for i in range(count.value):
    print(rects[i].x, rects[i].y, rects[i].w, rects[i].h)
)";
    QRegion shape;
    for (const QString& line : RunTool(PythonProgram(), {"-c", script, windowId}).split('\n', Qt::SkipEmptyParts)) {
        const QStringList v = line.split(' ');
        if (v.size() == 4)
            shape += QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
    }
    return shape;
}

TEST(PageShapeEndToEnd, ShapePicturesShapeTheDesignFormThePreviewAndTheBuiltMenu)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("PageShapeOnScreen.*");
}

TEST(PageShapeOnScreen, NormalAndStretchedShapes)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by PageShapeEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteShapedProject(run.App, run.Project,
                       {{"MainPage", "Welcome", kNormalColor, "None", "ShapeImageNormal"},
                        {"SubPage0", "Stretch", kStretchColor, "Single", "ShapeImageStretch"}});
    const QString ellipse = QFileInfo(run.Project).path() + "/ellipse.bmp";
    WriteEllipse(ellipse, kPicture);
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kNormalRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    ASSERT_EQ(page->size(), kPage) << "a page without a shape picture has its own size";
    const QPoint origin = page->topLeft();
    const QColor areaColour = screen_kit::Screen().pixelColor(origin - QPoint(5, 5));
    const std::vector<QPoint> tabs = TabTextCentres(areaColour.rgb());
    ASSERT_EQ(tabs.size(), 2u) << "the page tabs were not found";
    const std::optional<QRect> area = FindColourBox(areaColour.rgb(), 5000);
    ASSERT_TRUE(area) << "no design area";
    const QString window = TProgramRun::DesignerWindow();

    // "ShapeImageNormal": the form takes the picture's size and its shape.
    ASSERT_NO_FATAL_FAILURE(LoadShapePicture(origin + QPoint(200, 150), kNormalRgb, origin.x() - 1, ellipse));
    ExpectEllipse(screen_kit::Screen(), SettledPatch(kNormalRgb, QSize(60, 40), *area), kPicture, kNormalRgb,
                  "the designed normal shape");

    // "ShapeImageStretch" on a page with a frame: the client area in the ellipse's shape, nothing
    // of the frame or the title bar outside it.
    ClickAt(tabs[1]);
    const std::optional<QRect> stretchPage = FindColourBox(kStretchRgb.rgb(), 10000);
    ASSERT_TRUE(stretchPage) << "the second page did not show";
    ASSERT_NO_FATAL_FAILURE(LoadShapePicture(stretchPage->center(), kStretchRgb, origin.x() - 1, ellipse));
    const QSize client(kPage.width() - 2 * kFrame, kPage.height() - 2 * kFrame - kCaption);
    const std::optional<QRect> stretched = SettledPatch(kStretchRgb, QSize(200, 150), *area);
    const QImage shot = screen_kit::Screen();
    ExpectEllipse(shot, stretched, client, kStretchRgb, "the designed stretched shape");
    if (stretched) {
        const QPoint frameCorner = stretched->topLeft() - QPoint(kFrame, kFrame + kCaption);
        for (const QPoint at : {frameCorner + QPoint(1, 1), frameCorner + QPoint(kPage.width() - 2, 1),
                                stretched->topLeft() + QPoint(20, -kCaption / 2), stretched->topLeft() + QPoint(2, 2)})
            EXPECT_EQ(shot.pixelColor(at), areaColour)
                << "frame, title bar or grey corner outside the shape at " << at.x() << "," << at.y();
    }

    // The preview of each page, shaped the same way.
    const struct {
        const char* Tab;
        QPoint TabAt;
        QColor Colour;
        QSize Size;
    } previews[] = {{"Stretch", tabs[1], kStretchRgb, client}, {"Welcome", tabs[0], kNormalRgb, kPicture}};
    for (const auto& p : previews) {
        ClickAt(p.TabAt);
        if (!window.isEmpty())
            Xdo({"windowfocus", "--sync", window});
        Keys({"ctrl+r"});
        const QString preview = WindowId(p.Tab, 10000);
        ASSERT_FALSE(preview.isEmpty()) << "no preview of " << p.Tab << "; windows: "
                                        << VisibleWindowTitles().toStdString();
        // The design form may lie behind the preview: the preview's own shape is asked of the X
        // server, and its colour looked for inside that shape only.
        const QRect shown = WindowRect(preview);
        QRegion shape;
        WaitFor([&] { return !(shape = WindowShape(preview)).isEmpty(); }, 10000);
        const QRect box = shape.boundingRect();
        EXPECT_NEAR(box.width(), p.Size.width(), 3) << p.Tab;
        EXPECT_NEAR(box.height(), p.Size.height(), 3) << p.Tab;
        EXPECT_TRUE(shape.contains(box.center())) << p.Tab;
        for (const QPoint corner : {box.topLeft() + QPoint(3, 3), box.topRight() + QPoint(-3, 3),
                                    box.bottomLeft() + QPoint(3, -3), box.bottomRight() + QPoint(-3, -3)})
            EXPECT_FALSE(shape.contains(corner)) << p.Tab << ": the preview is not cut at " << corner.x() << ","
                                                 << corner.y();
        const QPoint middle = shown.topLeft() + box.center();
        EXPECT_EQ(ScreenWhen([&](const QImage& shot) { return shot.pixelColor(middle) == p.Colour; }, 10000)
                      .pixelColor(middle),
                  p.Colour)
            << p.Tab << ": the preview's middle";
        PressCloseBox(preview);
        ASSERT_TRUE(WindowGone(p.Tab)) << "the preview of " << p.Tab << " stayed open";
    }

    // Saved: the first page 150 x 100, its shape picture of that size.
    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    const QString objects = InflatedWhenItHolds(run.Project + "/AutoRunSrc/MainPage", "object ShapeImage");
    const qsizetype at = objects.indexOf("object ShapeImage");
    ASSERT_GE(at, 0) << objects.left(2000).toStdString();
    const QString block = objects.mid(at, objects.indexOf("\r\nend", at) - at);
    EXPECT_TRUE(block.contains("Width = 150\r\n")) << block.left(2000).toStdString();
    EXPECT_TRUE(block.contains("Height = 100\r\n")) << block.left(2000).toStdString();
    const QString project = Inflated(run.Project + "/AutoRunSrc/autorun.bin");
    const qsizetype welcome = project.indexOf(" PageName = Welcome\r\n");
    ASSERT_GE(welcome, 0) << project.toStdString();
    const QString record = project.mid(welcome, project.indexOf("[", welcome) - welcome);
    EXPECT_TRUE(record.contains(" Width = 150\r\n")) << record.toStdString();
    EXPECT_TRUE(record.contains(" Height = 100\r\n")) << record.toStdString();
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";

    // The built menu plays the first page in its shape and size.
    run.StartPlayer();
    ExpectEllipse(screen_kit::Screen(),
                  SettledPatch(kNormalRgb, QSize(60, 40), QRect(0, 0, 1280, 1024)), kPicture, kNormalRgb,
                  "the built menu");
    run.Player.kill();
    run.Player.waitForFinished();
}

}  // namespace
