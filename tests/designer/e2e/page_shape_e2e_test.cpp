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
// A framed page ("Single") shaped by "ShapeImageNormal" with a 300 x 200 ellipse shows the whole
// ellipse, its own title bar and frame inside it, in the designer, the preview and the built menu,
// on a bare X server and under a window manager (openbox), which adds no frame of its own.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include <QPainter>

#include "classlib/ComponentText.h"
#include "objects/MyImageG.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"
#include "tests/support/ShapePictures.h"

namespace page_shape_e2e {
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
    AnsiString ObjectText{};  // the page file's objects: none by default
    bool Shadow = true;
};

// The project of those pages, 400 x 300 each, and the designer's settings with `moreOptions`.
void WriteShapedProject(const QString& app, const QString& project, const std::vector<TShapedPage>& specs,
                        const std::string& moreOptions = "")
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
        page->Shadow = spec.Shadow;
        pages.push_back(std::move(page));
        platform::WriteFileBytes(folder + "/" + spec.TabName, Compressed(spec.ObjectText));
    }
    platform::WriteFileBytes(folder + "/autorun.bin", Compressed(ProjectText(settings, pages)));
    WriteDesignerSettings(app, project, moreOptions);
}


void WriteEllipse(const QString& file, QSize size) { Ellipse(size).save(file, "BMP"); }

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
        look.Shot = ScreenShot();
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
    const QColor areaColour = screen_kit::ScreenShot().pixelColor(origin - QPoint(5, 5));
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

// ---------------------------------------------------------------- a framed page's whole shape

constexpr TColor kFramedColor = TColor(0x00C000);  // green
const QColor kFramedRgb(0, 192, 0);
constexpr TColor kAreaColor = TColor(0x808000);  // the design area's teal
const QColor kAreaRgb(0, 128, 128);
const QSize kFramedPicture(300, 200);

// The page file's ShapeImage holding the ellipse of that size.
AnsiString ShapeImageEntry(QSize size)
{
    TMyImageG shape(nullptr);
    shape.SetName("ShapeImage");
    shape.SetAutoSize(true);
    TBitmap bitmap;
    bitmap.SetImage(Ellipse(size));
    shape.Picture().SetGraphic(&bitmap);
    shape.SetBounds(0, 0, size.width(), size.height());
    return ComponentToText(shape);
}

// The bounding box of the pixels inside `within` that `differs` tells apart from what lies behind
// the page.
QRect ShownBox(const QImage& shot, QRect within, const std::function<bool(QPoint)>& differs)
{
    QRect box;
    within &= shot.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (differs(QPoint(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// What differs from the whole framed ellipse in that box of the shot, empty when nothing does: the
// box's size, the corners that must show what lies behind, and, inside the shape, the page's own
// title bar at the top, the page's colour in the middle and down to the ellipse's bottom.
QString FramedShapeFault(const QImage& shot, QRect box, const std::function<bool(QPoint)>& behind)
{
    QStringList faults;
    if (std::abs(box.width() - kFramedPicture.width()) > 3 || std::abs(box.height() - kFramedPicture.height()) > 3)
        faults << QString("shown %1 x %2 at %3,%4").arg(box.width()).arg(box.height()).arg(box.x()).arg(box.y());
    if (box.isEmpty())
        return faults.join("; ");
    for (const QPoint corner : InnerCorners(box))
        if (!behind(corner))
            faults << QString("shown outside the shape at %1,%2").arg(corner.x()).arg(corner.y());
    const int middle = box.left() + box.width() / 2;
    const struct {
        QPoint At;
        QColor Colour;
        const char* What;
    } inside[] = {{{middle, box.top() + 11}, ToQColor(clActiveCaption), "title bar"},
                  {box.center(), kFramedRgb, "middle"},
                  {{middle, box.bottom() - 6}, kFramedRgb, "bottom"}};
    for (const auto& p : inside)
        if (shot.pixelColor(p.At) != p.Colour)
            faults << QString("the %1 at %2,%3 is %4").arg(p.What).arg(p.At.x()).arg(p.At.y()).arg(shot.pixelColor(p.At).name());
    return faults.join("; ");
}

// Waits, at most 20 seconds, until the shot shows the whole framed ellipse inside `within`, where
// `behind` tells the pixels that show what lies behind the page; then checks it, saving the last
// shot when it does not.
void ExpectFramedShape(QRect within, const std::function<bool(const QImage&, QPoint)>& behind, const char* where)
{
    QImage shot;
    QString fault;
    WaitFor(
        [&] {
            shot = ScreenShot();
            auto behindHere = [&](QPoint at) { return behind(shot, at); };
            const QRect box = ShownBox(shot, within, [&](QPoint at) { return !behindHere(at); });
            fault = FramedShapeFault(shot, box, behindHere);
            return fault.isEmpty();
        },
        20000);
    if (!fault.isEmpty()) {
        const QString file =
            QDir::tempPath() + QString("/pelldrin-framed-%1-%2.png").arg(QCoreApplication::applicationPid()).arg(where).replace(' ', '-');
        shot.save(file);
        ADD_FAILURE() << where << ": " << fault.toStdString() << ", as " << file.toStdString() << " shows";
    }
}

// The framed shaped page in the designer, its preview and the built menu.
void FramedShapeEverywhere()
{
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteShapedProject(run.App, run.Project,
                       {{"MainPage", "Framed", kFramedColor, "Single", "ShapeImageNormal", ShapeImageEntry(kFramedPicture), false}},
                       "BackColor=" + std::to_string(int(kAreaColor)) + "\r\n");
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> area = FindColourBox(kAreaRgb.rgb(), 30000);
    ASSERT_TRUE(area) << "no design area: " << run.Designer.readAll().toStdString();
    const QRect inside = area->adjusted(2, 2, -2, -2);
    ExpectFramedShape(
        inside, [](const QImage& shot, QPoint at) { return shot.pixelColor(at) == kAreaRgb; }, "the designer");

    // The preview: what lay there before it opened shows around its shape.
    const QString window = TProgramRun::DesignerWindow();
    const QImage beforePreview = ScreenShot();
    const QString preview = OpenPreview(window, "Framed");
    ASSERT_FALSE(preview.isEmpty()) << "no preview; windows: " << VisibleWindowTitles().toStdString();
    const QRect shown = WindowRect(preview);
    ExpectFramedShape(
        shown.adjusted(-40, -40, 40, 40),
        [&](const QImage& shot, QPoint at) { return shot.pixel(at) == beforePreview.pixel(at); }, "the preview");
    PressCloseBox(preview);
    ASSERT_TRUE(WindowGone("Framed")) << "the preview stayed open";

    if (!window.isEmpty())
        Xdo({"windowfocus", "--sync", window});
    Keys({"ctrl+s"});
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";
    ASSERT_TRUE(WindowGone("Pelldrin")) << "the designer's window stayed";
    const QImage empty = ScreenShot();
    run.StartPlayer();
    ExpectFramedShape(
        empty.rect(), [&](const QImage& shot, QPoint at) { return shot.pixel(at) == empty.pixel(at); },
        "the built menu");
    run.Player.kill();
    run.Player.waitForFinished();
}

TEST(FramedShapeEndToEnd, BareDisplay)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("FramedShapeOnScreen.WithoutAWindowManager");
}

TEST(FramedShapeEndToEnd, UnderAWindowManager)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("FramedShapeOnScreen.UnderOpenbox");
}

TEST(FramedShapeOnScreen, WithoutAWindowManager)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by FramedShapeEndToEnd";
    TestAppWithObjects();
    FramedShapeEverywhere();
}

TEST(FramedShapeOnScreen, UnderOpenbox)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by FramedShapeEndToEnd";
    TestAppWithObjects();
    UnderOpenbox(FramedShapeEverywhere);
}

}  // namespace

}  // namespace page_shape_e2e
