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
    ASSERT_FALSE(WindowId("Open", 10000).isEmpty()) << "no file dialog";
    ASSERT_TRUE(AnswerFileDialog("Open", file)) << "the file dialog stayed open; on screen: "
                                                << VisibleWindowTitles().toStdString();
    ASSERT_TRUE(PressUntilGone("Image Editor", "alt+o")) << "the picture editor stayed open; on screen: "
                                                         << VisibleWindowTitles().toStdString();
}

// The corners of the box that a shape of that box leaves out, three pixels in.
std::vector<QPoint> InnerCorners(QRect box)
{
    return {box.topLeft() + QPoint(3, 3), box.topRight() + QPoint(-3, 3), box.bottomLeft() + QPoint(3, -3),
            box.bottomRight() + QPoint(-3, -3)};
}

// Whether the colour's patch in the shot is the ellipse of a shaped page: about `size` large, the
// page's colour at its middle and not at the corners of its box.
bool ShowsEllipse(const QImage& shot, QRect box, QSize size, const QColor& colour)
{
    if (std::abs(box.width() - size.width()) > 3 || std::abs(box.height() - size.height()) > 3 ||
        shot.pixelColor(box.center()) != colour)
        return false;
    for (const QPoint corner : InnerCorners(box))
        if (shot.pixelColor(corner) == colour)
            return false;
    return true;
}

// A look at the screen once the colour's patch inside `within` shows the ellipse of a page shaped to
// `size`, within 20 seconds; the last look otherwise. The page is reshaped a moment after its picture
// is chosen or the program starts, later still on a loaded machine.
struct TShapeLook {
    QImage Shot;
    QRect Box;
};
TShapeLook ShapedPatch(const QColor& colour, QSize size, QRect within)
{
    TShapeLook look;
    for (int i = 0; i < 80; ++i) {
        look.Shot = Screen();
        look.Box = PatchIn(look.Shot, colour, within);
        if (ShowsEllipse(look.Shot, look.Box, size, colour))
            break;
        QThread::msleep(250);
    }
    return look;
}

// The ellipse of a shaped page in that look, with what differs when it is not.
void ExpectEllipse(const TShapeLook& look, QSize size, const QColor& colour, const char* where)
{
    if (!ShowsEllipse(look.Shot, look.Box, size, colour)) {
        const QString file = QDir::tempPath() + QString("/pelldrin-shape-%1.png").arg(QCoreApplication::applicationPid());
        look.Shot.save(file);
        ADD_FAILURE() << where << ": no shaped page of " << size.width() << " x " << size.height() << ", as "
                      << file.toStdString() << " shows";
    }
    ASSERT_FALSE(look.Box.isEmpty()) << where << ": the page's colour does not show";
    EXPECT_NEAR(look.Box.width(), size.width(), 3) << where;
    EXPECT_NEAR(look.Box.height(), size.height(), 3) << where;
    EXPECT_EQ(look.Shot.pixelColor(look.Box.center()), colour) << where;
    for (const QPoint corner : InnerCorners(look.Box))
        EXPECT_NE(look.Shot.pixelColor(corner), colour) << where << ": the page shows outside its shape at "
                                                        << corner.x() << "," << corner.y();
}

// Opens the preview of the current page (Ctrl+R in the designer's window): the key is pressed
// again, at most three times in all, when no preview came, as a busy machine may lose it. The
// preview's window id; empty when none came.
QString OpenPreview(const QString& designerWindow, const char* pageName)
{
    QString preview;
    for (int press = 0; press < 3 && preview.isEmpty(); ++press) {
        if (!designerWindow.isEmpty())
            Xdo({"windowfocus", "--sync", designerWindow});
        Keys({"ctrl+r"});
        preview = WindowId(pageName, 10000);
    }
    return preview;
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
    ExpectEllipse(ShapedPatch(kNormalRgb, kPicture, *area), kPicture, kNormalRgb, "the designed normal shape");

    // "ShapeImageStretch" on a page with a frame: the client area in the ellipse's shape, nothing
    // of the frame or the title bar outside it.
    ClickAt(tabs[1]);
    const std::optional<QRect> stretchPage = FindColourBox(kStretchRgb.rgb(), 10000);
    ASSERT_TRUE(stretchPage) << "the second page did not show";
    ASSERT_NO_FATAL_FAILURE(LoadShapePicture(stretchPage->center(), kStretchRgb, origin.x() - 1, ellipse));
    const QSize client(kPage.width() - 2 * kFrame, kPage.height() - 2 * kFrame - kCaption);
    const TShapeLook stretched = ShapedPatch(kStretchRgb, client, *area);
    ExpectEllipse(stretched, client, kStretchRgb, "the designed stretched shape");
    if (!stretched.Box.isEmpty()) {
        const QPoint frameCorner = stretched.Box.topLeft() - QPoint(kFrame, kFrame + kCaption);
        for (const QPoint at : {frameCorner + QPoint(1, 1), frameCorner + QPoint(kPage.width() - 2, 1),
                                stretched.Box.topLeft() + QPoint(20, -kCaption / 2),
                                stretched.Box.topLeft() + QPoint(2, 2)})
            EXPECT_EQ(stretched.Shot.pixelColor(at), areaColour)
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
        const QString preview = OpenPreview(window, p.Tab);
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
        for (const QPoint corner : InnerCorners(box))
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
    ExpectEllipse(ShapedPatch(kNormalRgb, kPicture, QRect(0, 0, 1280, 1024)), kPicture, kNormalRgb, "the built menu");
    run.Player.kill();
    run.Player.waitForFinished();
}

}  // namespace
