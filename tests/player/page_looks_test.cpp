// The looks of a page: gradients, background pictures, the shape mask, the shadow and cursors.
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>
#include <utility>

#include "classlib/Screen.h"
#include "classlib/Waiter.h"
#include "classlib/PictureBudget.h"
#include "objects/MyImage.h"
#include "objects/MyImageG.h"
#include "platform/WindowShape.h"
#include "player/Gradient.h"
#include "player/PagePictures.h"
#include "player/ScreenCursors.h"
#include "player/Shadow.h"
#include "tests/support/CountingWaiter.h"
#include "tests/support/CursorFiles.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/SolidPng.h"
#include "tests/support/StoredPicture.h"
#include "tests/project/MemoryLimit.h"
#include "PlayerTestSupport.h"

namespace {

QRgb Rgb(TColor c) { return ToQColor(c).rgb(); }

TEST(Gradient, StyleNamesCompareExactly)
{
    EXPECT_EQ(TextToGradualStyle("TopBottom"), 1);
    EXPECT_EQ(TextToGradualStyle("RectangleIn"), 14);
    EXPECT_EQ(TextToGradualStyle("CircleIn"), 16);
    EXPECT_EQ(TextToGradualStyle("topbottom"), 0);
    EXPECT_EQ(TextToGradualStyle("None"), 0);
    EXPECT_EQ(GradientBands(1, 400, 300), 299);
    EXPECT_EQ(GradientBands(5, 400, 300), 149);
    EXPECT_EQ(GradientBands(16, 600, 400), 74);
    EXPECT_EQ(GradientBands(13, 600, 400), 199);
    EXPECT_EQ(GradientBands(9, 600, 400), 1198);
}

// Near a colour: the bands next to an end differ from it by a few steps.
bool Near(QRgb pixel, TColor colour, int tolerance = 10)
{
    const QRgb c = Rgb(colour);
    return std::abs(qRed(pixel) - qRed(c)) <= tolerance && std::abs(qGreen(pixel) - qGreen(c)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(c)) <= tolerance;
}

TEST(Gradient, BandsRunFromTheFirstColourToTheSecond)
{
    TestAppWithObjects();
    struct Case {
        const char* style;
        QPoint firstAt;   // a pixel in (or next to) the first colour
        QPoint secondAt;  // a pixel in (or next to) the second colour
    } cases[] = {
        {"TopBottom", {50, 0}, {50, 299}},
        {"BottomTop", {50, 299}, {50, 0}},
        {"LeftRight", {0, 50}, {399, 50}},
        {"RightLeft", {399, 50}, {0, 50}},
        {"TopBottomMiddle", {50, 0}, {50, 149}},
        {"MiddleTopBottom", {50, 149}, {50, 0}},
        {"MiddleLeftRight", {0, 50}, {199, 50}},
        {"LeftRightMiddle", {199, 50}, {399, 50}},
        {"TopLeftBottomRight", {1, 1}, {396, 296}},
        {"BottomRightTopLeft", {396, 296}, {1, 1}},
        {"BottomLeftTopRight", {1, 298}, {396, 2}},
        {"TopRightBottomLeft", {396, 2}, {1, 298}},
        {"RectangleOut", {200, 150}, {0, 0}},
        {"RectangleIn", {0, 0}, {200, 150}},
        {"CircleOut", {200, 150}, {0, 0}},
        {"CircleIn", {0, 0}, {200, 150}},
    };
    for (const Case& c : cases) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        PaintGradient(image, clRed, clBlue, TextToGradualStyle(c.style));
        EXPECT_TRUE(Near(image.pixel(c.firstAt), clRed)) << c.style << " " << std::hex << image.pixel(c.firstAt);
        EXPECT_TRUE(Near(image.pixel(c.secondAt), clBlue)) << c.style << " " << std::hex << image.pixel(c.secondAt);
    }
    // The straight styles hit their ends exactly; halfway the colours are mixed evenly.
    QImage image(10, 301, QImage::Format_RGB32);
    PaintGradient(image, clRed, clBlue, 1);
    EXPECT_EQ(image.pixel(5, 0), Rgb(clRed));
    EXPECT_EQ(image.pixel(5, 300), Rgb(clBlue));
    EXPECT_EQ(image.pixel(5, 150), qRgb(128, 0, 128));  // 127.5 goes to the even neighbour
    // A flat page, a gradient of one band, and a style name in another letter case.
    QImage flat(20, 10, QImage::Format_RGB32);
    PaintGradient(flat, clLime, clBlue, 0);
    EXPECT_EQ(flat.pixel(19, 9), Rgb(clLime));
    QImage oneRow(20, 1, QImage::Format_RGB32);
    PaintGradient(oneRow, clLime, clBlue, 1);
    EXPECT_EQ(oneRow.pixel(10, 0), Rgb(clLime));
    QImage lower(20, 10, QImage::Format_RGB32);
    PaintGradient(lower, clLime, clBlue, TextToGradualStyle("topbottom"));
    EXPECT_EQ(lower.pixel(10, 9), Rgb(clLime));
}

// A straight band covers its whole row (or column), the last pixel included, and nothing else; the
// bands past a count the designer gives leave the rows beyond them as they were.
TEST(Gradient, StraightBandsCoverTheirWholeRowOrColumnAndNoMore)
{
    TestAppWithObjects();
    const QRgb untouched = qRgb(0, 255, 0);
    struct Case {
        int style;
        bool rows;       // bands run along rows (else along columns)
        int bands;       // -1: the style's own count
        int paintedEnd;  // rows (columns) from 0 the bands reach; the rest keep the old pixels
    } cases[] = {
        {1, true, -1, 5},  {2, true, -1, 5},  {3, false, -1, 8}, {4, false, -1, 8},
        {5, true, -1, 5},  {6, true, -1, 5},  {7, false, -1, 8}, {8, false, -1, 8},
        {1, true, 2, 3},   {3, false, 3, 4},  {1, true, 40, 5},
    };
    for (const Case& c : cases) {
        QImage image(8, 5, QImage::Format_RGB32);
        image.fill(untouched);
        if (c.bands < 0)
            PaintGradient(image, clRed, clBlue, c.style);
        else
            PaintGradientBands(image, clRed, clBlue, c.style, c.bands);
        const int lines = c.rows ? image.height() : image.width(), across = c.rows ? image.width() : image.height();
        for (int line = 0; line < lines; ++line) {
            const QRgb first = c.rows ? image.pixel(0, line) : image.pixel(line, 0);
            EXPECT_EQ(first == untouched, line >= c.paintedEnd) << c.style << " line " << line;
            for (int at = 1; at < across; ++at)
                EXPECT_EQ(c.rows ? image.pixel(at, line) : image.pixel(line, at), first) << c.style << " line " << line << " at " << at;
        }
    }
}

// A page on its own, built from a project and shown without the special pages.
struct ShownPage {
    TestProject project;
    PlayerRun run;
    ScopedWaiter waiter{std::make_unique<CountingWaiter>()};

    TAutoRunForm& Show()
    {
        project.Write();
        EXPECT_TRUE(run.Start(project.ExePath()));
        ShowMainPage(run.Session);
        return run.Main();
    }
};

// Runs `seen` at each event of a type that reaches a widget.
class EventWatch : public QObject {
public:
    EventWatch(QWidget& widget, QEvent::Type type, std::function<void()> seen) : type_(type), seen_(std::move(seen))
    {
        widget.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            seen_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

// The screen as the window system would compose it: white desktop, the shadow in its colour at
// its opacity within its shape, the page's pixels within the page's shape.
QImage Compose(TAutoRunForm& page, QSize screen)
{
    QImage desktop(screen, QImage::Format_RGB32);
    desktop.fill(Qt::white);
    QPainter painter(&desktop);
    TShadow& shadow = *page.ShadowWindow;
    if (shadow.isVisible()) {
        painter.save();
        painter.setOpacity(shadow.windowOpacity());
        const QRect r(shadow.Left(), shadow.Top(), shadow.Width(), shadow.Height());
        QRegion area(r);
        if (!shadow.mask().isEmpty())
            area = shadow.mask().translated(r.topLeft());
        painter.setClipRegion(area);
        painter.fillRect(r, ToQColor(shadow.Color()));
        painter.restore();
    }
    const QImage pixels = page.grab().toImage();
    QRegion area(QRect(page.Left(), page.Top(), pixels.width(), pixels.height()));
    if (!page.mask().isEmpty())
        area = page.mask().translated(page.Left(), page.Top());
    painter.setClipRegion(area);
    painter.drawImage(page.Left(), page.Top(), pixels);
    return desktop;
}

TEST(PageLooks, ScreenshotOfAGradientPageWithPictureShapeAndShadow)
{
    ShownPage s;
    ::A_CForm& main = s.project.AddPage("MainPage", "Main");
    main.Width = 300;
    main.Height = 200;
    main.BackColor = clRed;
    main.GradualColor = clBlue;
    main.GradualStyle = "TopBottom";
    main.BackImageStyle = "Center";
    main.Shadow = true;
    main.ShadowColor = clBlack;
    main.ShadowXoff = 12;
    main.ShadowYoff = 8;
    main.ShadowAlpha = 40;
    main.PageShape = "ShapeImageStretch";
    TMyImageG back(nullptr);
    back.SetName("BackImage");
    back.SetPageName("Main");
    FillPicture(back.Picture(), 40, 20, Qt::green);
    back.SetAutoSize(true);
    s.project.AddObject("MainPage", back);
    // The shape: a white background (the key, top-left) with a black disc 300 x 200.
    TMyImageG shape(nullptr);
    shape.SetName("ShapeImage");
    {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QRect(0, 0, 300, 200));
        p.end();
        TBitmap bitmap;
        bitmap.SetImage(picture);
        shape.Picture().SetGraphic(&bitmap);
    }
    s.project.AddObject("MainPage", shape);

    TAutoRunForm& page = s.Show();
    TShadow& shadow = *page.ShadowWindow;
    EXPECT_EQ(shadow.AlphaBlendValue(), 1);  // until the page is opaque
    // It comes up right after the page is on the screen.
    ASSERT_TRUE(WaitFor([&] { return !page.ShadowWaiting(); }));
    EXPECT_TRUE(shadow.isVisible());
    EXPECT_EQ(QPoint(shadow.Left(), shadow.Top()), QPoint(page.Left() + 12, page.Top() + 8));
    EXPECT_EQ(QSize(shadow.Width(), shadow.Height()), QSize(300, 200));
    page.Timer4->Tick();
    EXPECT_EQ(shadow.AlphaBlendValue(), 102);  // 40 percent
    EXPECT_DOUBLE_EQ(shadow.windowOpacity(), 102 / 255.0);
    // The window and its shadow take the disc's shape.
    EXPECT_TRUE(page.mask().contains(QPoint(150, 100)));
    EXPECT_FALSE(page.mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(shadow.mask().contains(QPoint(150, 100)));
    EXPECT_FALSE(shadow.mask().contains(QPoint(2, 2)));

    const QImage screen = Compose(page, QSize(800, 800));
    const QString png = QString(PELLDRIN_BINARY_DIR) + "/player_page_screenshot.png";
    ASSERT_TRUE(screen.save(png));
    const QImage saved(png);
    const QPoint o(page.Left(), page.Top());
    // The gradient's ends, inside the disc: bands 1 and 198 of 0 to 199, red above and blue below.
    EXPECT_EQ(saved.pixel(o + QPoint(150, 1)), qRgb(254, 0, 1));
    EXPECT_EQ(saved.pixel(o + QPoint(150, 198)), qRgb(1, 0, 254));
    // The picture centred: 40 x 20 green in the middle.
    EXPECT_EQ(saved.pixel(o + QPoint(131, 91)), qRgb(0, 255, 0));
    EXPECT_EQ(saved.pixel(o + QPoint(168, 108)), qRgb(0, 255, 0));
    EXPECT_NE(saved.pixel(o + QPoint(128, 88)), qRgb(0, 255, 0));
    // Outside the disc the desktop shows, and the shadow lies 12 right and 8 down at 40 percent.
    EXPECT_EQ(saved.pixel(o + QPoint(1, 1)), qRgb(255, 255, 255));
    const int shade = 255 - qRound(255 * 102 / 255.0);
    EXPECT_EQ(qRed(saved.pixel(o + QPoint(150 + 12, 200 + 8 - 3))), shade);
    EXPECT_EQ(saved.pixel(o + QPoint(150, 200 + 8 + 3)), qRgb(255, 255, 255));
}

// The page's first paint does not wait for a second window: its shadow comes up right after it, at
// its offset behind the page and at its own alpha.
TEST(PageLooks, TheShadowComesUpRightAfterThePagesFirstPaint)
{
    ShownPage s;
    ::A_CForm& main = s.project.AddPage("MainPage", "Main");
    main.Shadow = true;
    main.ShadowXoff = 10;
    main.ShadowYoff = 6;
    main.ShadowAlpha = 40;
    s.project.Write();
    ASSERT_TRUE(s.run.Start(s.project.ExePath()));
    TAutoRunForm& page = s.run.Main();
    int paints = 0;
    bool shadowAtFirstPaint = true;
    EventWatch paint(*page.ImageDesign, QEvent::Paint, [&] {
        if (paints++ == 0)
            shadowAtFirstPaint = page.ShadowWindow->isVisible();
    });
    ShowMainPage(s.run.Session);
    EXPECT_TRUE(page.ShadowWaiting());
    ASSERT_TRUE(WaitFor([&] { return !page.ShadowWaiting(); }));
    EXPECT_GE(paints, 1);
    EXPECT_FALSE(shadowAtFirstPaint);
    TShadow& shadow = *page.ShadowWindow;
    EXPECT_TRUE(shadow.isVisible());
    EXPECT_EQ(QPoint(shadow.Left(), shadow.Top()), QPoint(page.Left() + 10, page.Top() + 6));
    EXPECT_EQ(QSize(shadow.Width(), shadow.Height()), QSize(page.Width(), page.Height()));
    // The page is opaque: the shadow shows at its own alpha from the start.
    EXPECT_EQ(shadow.AlphaBlendValue(), 102);
}

TEST(PageLooks, BackPicturesAreNormalStretchedOrTiled)
{
    struct Case {
        const char* style;
        std::vector<std::pair<QPoint, bool>> green;  // pixel, green or not
    } cases[] = {
        {"Normal", {{{0, 0}, true}, {{39, 19}, true}, {{41, 21}, false}}},
        {"Stretch", {{{0, 0}, true}, {{299, 199}, true}}},
        {"Tile", {{{0, 0}, true}, {{45, 25}, true}, {{299, 199}, true}}},
        {"tile", {{{0, 0}, false}}},
    };
    for (const Case& c : cases) {
        ShownPage s;
        ::A_CForm& main = s.project.AddPage("MainPage", "Main");
        main.BackColor = clRed;
        main.BackImageStyle = c.style;
        TMyImageG back(nullptr);
        back.SetName("BackImage");
        back.SetAutoSize(true);
        FillPicture(back.Picture(), 40, 20, Qt::green);
        s.project.AddObject("MainPage", back);
        const QImage pixels = s.Show().grab().toImage();
        for (const auto& [at, green] : c.green)
            EXPECT_EQ(pixels.pixel(at) == qRgb(0, 255, 0), green) << c.style << " " << at.x() << "," << at.y();
    }
}

TEST(PageLooks, TheBackgroundPainterPlacesThePictureOnTheColours)
{
    AppReady app;
    TPicture picture;
    FillPicture(picture, 40, 20, Qt::green);
    const QRgb green = qRgb(0, 255, 0), red = Rgb(clRed);
    struct Case {
        const char* placing;
        std::vector<std::pair<QPoint, QRgb>> pixels;
    } cases[] = {
        {"Normal", {{{0, 0}, green}, {{39, 19}, green}, {{40, 20}, red}, {{99, 59}, red}}},
        {"Center", {{{29, 19}, red}, {{30, 20}, green}, {{69, 39}, green}, {{70, 40}, red}}},
        {"Stretch", {{{0, 0}, green}, {{99, 59}, green}}},
        {"Tile", {{{0, 0}, green}, {{45, 25}, green}, {{99, 59}, green}}},
        {"center", {{{50, 30}, red}}},  // names compare exactly
    };
    for (const Case& c : cases) {
        const QImage image = PaintPageBackground(QSize(100, 60), clRed, clBlue, 0, c.placing, picture.Graphic());
        ASSERT_EQ(image.size(), QSize(100, 60)) << c.placing;
        for (const auto& [at, rgb] : c.pixels)
            EXPECT_EQ(image.pixel(at), rgb) << c.placing << " " << at.x() << "," << at.y();
    }
    // Without a picture: the gradient alone, from the first colour to the second.
    const QImage plain = PaintPageBackground(QSize(100, 60), clRed, clBlue, TextToGradualStyle("TopBottom"), "Tile", nullptr);
    EXPECT_EQ(plain.pixel(50, 0), red);
    EXPECT_EQ(plain.pixel(50, 59), Rgb(clBlue));
    // A picture larger than the page is centred by its own size, beyond the top-left corner.
    TPicture large;
    FillPicture(large, 300, 100, Qt::green);
    EXPECT_EQ(PaintPageBackground(QSize(100, 60), clRed, clRed, 0, "Center", large.Graphic()).pixel(0, 0), green);
    EXPECT_TRUE(PaintPageBackground(QSize(0, 60), clRed, clBlue, 0, "Normal", picture.Graphic()).isNull());
}

TEST(PageLooks, ExtremeGeometryFromAFileKeepsThePageAndItsShadowInRange)
{
    const struct {
        int width, height, shadowX, shadowY;
    } cases[] = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MIN},
        {INT_MAX, INT_MAX, INT_MIN, INT_MAX},
        {300, 200, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        ShownPage s;
        ::A_CForm& main = s.project.AddPage("MainPage", "Main");
        main.BorderStyle = "Single";
        main.Width = c.width;
        main.Height = c.height;
        main.Shadow = true;
        main.ShadowXoff = c.shadowX;
        main.ShadowYoff = c.shadowY;
        TAutoRunForm& window = s.Show();
        EXPECT_TRUE(window.isVisible()) << c.width;
        EXPECT_GE(window.ClientWidth(), 1) << c.width;
        EXPECT_LE(window.Width(), Screen().Width()) << c.width;
        // Once shown, the shadow sits at the offset from the framed window, held to the int range.
        ASSERT_TRUE(WaitFor([&] { return !window.ShadowWaiting(); })) << c.width;
        const QRect framed = window.frameGeometry();
        const int64_t x = int64_t(framed.x()) + c.shadowX, y = int64_t(framed.y()) + c.shadowY;
        EXPECT_EQ(window.ShadowWindow->Left(), std::clamp<int64_t>(x, INT_MIN, INT_MAX)) << c.width;
        EXPECT_EQ(window.ShadowWindow->Top(), std::clamp<int64_t>(y, INT_MIN, INT_MAX)) << c.width;
    }
}

TEST(PageLooks, AShapeWithoutAWindowPixelLeavesTheWindowWhole)
{
    ShownPage s;
    ::A_CForm& main = s.project.AddPage("MainPage", "Main");
    main.PageShape = "ShapeImageNormal";
    TMyImageG shape(nullptr);
    shape.SetName("ShapeImage");
    shape.SetAutoSize(true);
    FillPicture(shape.Picture(), 120, 80, Qt::white);
    s.project.AddObject("MainPage", shape);
    TAutoRunForm& page = s.Show();
    EXPECT_TRUE(page.isVisible());
    EXPECT_TRUE(page.mask().isEmpty());
    EXPECT_FALSE(platform::HasEmptyWindowRegion(&page));
    // "ShapeImageNormal" gives the window the picture's size.
    EXPECT_EQ(QSize(page.Width(), page.Height()), QSize(120, 80));
}

// A framed page shaped by "ShapeImageNormal": the shape lies over the whole window, frame and title
// bar included, so the window draws them itself inside the shape (no window manager lets its own
// frame be cut); the client area keeps its place inside them. "ShapeImageStretch" shapes the client
// area and leaves the frame to the window system.
TEST(PageLooks, AFramedShapeTakesInTheFrameThatTheWindowDrawsItself)
{
    struct Case {
        const char* Shape;
        bool OwnFrame;
        QSize Widget;      // the window's own size, the system's frame outside it
        QRegion Mask;      // in the window's own coordinates; empty: only inside the window
        QRect Background;  // where the client area's background lies in the window
    };
    const Case cases[] = {
        {"ShapeImageNormal", true, {120, 80}, QRegion(1, 5, 99, 65), QRect(3, 22, 114, 55)},
        {"ShapeImageStretch", false, {194, 125}, QRegion(), QRect(0, 0, 194, 125)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shape);
        ShownPage s;
        ::A_CForm& main = s.project.AddPage("MainPage", "Main");
        main.BorderStyle = "Single";
        main.Width = 200;
        main.Height = 150;
        main.PageShape = c.Shape;
        TMyImageG shape(nullptr);
        shape.SetName("ShapeImage");
        shape.SetAutoSize(true);
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(QRect(1, 5, 99, 65), Qt::red);
        TBitmap bitmap;
        bitmap.SetImage(picture);
        shape.Picture().SetGraphic(&bitmap);
        s.project.AddObject("MainPage", shape);
        TAutoRunForm& page = s.Show();

        EXPECT_EQ(page.DrawsOwnFrame(), c.OwnFrame);
        EXPECT_EQ(bool(page.windowFlags() & Qt::FramelessWindowHint), c.OwnFrame);
        EXPECT_EQ(page.size(), c.Widget);
        if (c.Mask.isEmpty()) {
            EXPECT_FALSE(page.mask().isEmpty());
            EXPECT_TRUE(page.rect().contains(page.mask().boundingRect()));
        } else {
            EXPECT_EQ(page.mask(), c.Mask);
        }
        EXPECT_EQ(page.ImageDesign->geometry(), c.Background);
        if (c.OwnFrame) {
            // The page's own title bar inside the shape, its frame beside the client area.
            const QImage shot = page.grab().toImage();
            EXPECT_EQ(shot.pixelColor(60, 12), ToQColor(clActiveCaption));
            EXPECT_EQ(shot.pixelColor(2, 50), ToQColor(clBtnFace));
        }
    }
}

// A checkerboard of single pixels: a shape of more pieces than a window may be cut into once it
// has more than a few hundred rows of a thousand pixels.
QImage Checkerboard(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return image;
}

// A shape picture that would cut the window into more pieces than the display stays responsive
// with leaves the page whole, its shadow too; the page says so once, however often it is resized,
// and shows.
TEST(PageLooks, AShapeOfTooManyPiecesLeavesThePageWholeAndSaysSoOnce)
{
    // A stretched picture of the client area's size, which the screen holds whole.
    const std::pair<const char*, QSize> cases[] = {{"ShapeImageNormal", {1000, 600}}, {"ShapeImageStretch", {780, 560}}};
    for (const auto& [shapeName, size] : cases) {
        SCOPED_TRACE(shapeName);
        ShownPage s;
        ::A_CForm& main = s.project.AddPage("MainPage", "Main");
        main.PageShape = shapeName;
        main.Width = size.width();
        main.Height = size.height();
        main.Shadow = true;
        TMyImageG shape(nullptr);
        shape.SetName("ShapeImage");
        shape.SetAutoSize(true);
        TBitmap bitmap;
        bitmap.SetImage(Checkerboard(size.width(), size.height()));
        shape.Picture().SetGraphic(&bitmap);
        s.project.AddObject("MainPage", shape);
        auto fake = std::make_unique<ScriptedMessages>();
        ScriptedMessages& messages = *fake;
        ScopedMessages scope(std::move(fake));
        TAutoRunForm& page = s.Show();
        EXPECT_TRUE(WaitFor([&] { return !messages.Prompts.empty(); }));
        page.SetBounds(page.Left(), page.Top(), size.width() - 10, size.height() - 10);
        page.SetBounds(page.Left(), page.Top(), size.width(), size.height());
        Settle();

        EXPECT_TRUE(page.isVisible());
        EXPECT_TRUE(page.mask().isEmpty());
        EXPECT_TRUE(page.ShapeRegion.isEmpty());
        EXPECT_TRUE(page.ShadowWindow->mask().isEmpty());
        ASSERT_EQ(messages.Prompts.size(), 1u);
        EXPECT_EQ(messages.Prompts[0].Text,
                  "The shape of the page \"Main\" is not used: its picture cuts the window into more than 12000 "
                  "pieces, too many for the display to stay responsive.");
    }
}

// A page whose transparent colour would cut it into more pieces than the display stays responsive
// with shows its whole area and says so once, however often it is cut again; at the bound it is
// cut exactly. The background picture is a checkerboard with the key colour, white, in its corner.
TEST(PageLooks, AKeyColourOfTooManyPiecesLeavesThePageWholeAndSaysSoOnce)
{
    const struct {
        int side;
        int pieces;  // of the keyed region; 0 for a page past the bound
    } cases[] = {{154, 11858}, {155, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        ShownPage s;
        ::A_CForm& main = s.project.AddPage("MainPage", "Main");
        main.BorderStyle = "None";
        main.Width = main.Height = c.side;
        main.TransparentColor = true;
        main.TransparentColorValue = clWhite;
        main.BackImageStyle = "Normal";
        TMyImageG back(nullptr);
        back.SetName("BackImage");
        back.SetPageName("Main");
        TBitmap bitmap;
        bitmap.SetImage(Checkerboard(c.side, c.side));
        back.Picture().SetGraphic(&bitmap);
        back.SetAutoSize(true);
        s.project.AddObject("MainPage", back);
        auto fake = std::make_unique<ScriptedMessages>();
        ScriptedMessages& messages = *fake;
        ScopedMessages scope(std::move(fake));
        TAutoRunForm& page = s.Show();
        Settle();
        // Cut again, as each resize does.
        page.ApplyColourKey();
        page.ApplyColourKey();
        Settle();

        ASSERT_NE(page.windowHandle(), nullptr);
        const QRegion region = page.windowHandle()->mask();
        if (c.pieces) {
            EXPECT_TRUE(messages.Prompts.empty()) << messages.Prompts[0].Text;
            EXPECT_EQ(region.rectCount(), c.pieces);
            EXPECT_FALSE(region.contains(QPoint(0, 0)));
            EXPECT_TRUE(region.contains(QPoint(1, 0)));
            continue;
        }
        EXPECT_TRUE(page.isVisible());
        EXPECT_TRUE(region.isEmpty()) << "the page kept a region of " << region.rectCount() << " rectangles";
        ASSERT_EQ(messages.Prompts.size(), 1u);
        EXPECT_EQ(messages.Prompts[0].Text,
                  "The transparent colour clWhite of the page \"Main\" is not used: it cuts the window into more than "
                  "12000 pieces, too many for the display to stay responsive.");
    }
}

// A stored picture past the pixel bound leaves its object on the page, empty, and is named once
// with the reason; the rest of the page, and the page after it, show as stored.
TEST(PageLooks, AStoredPicturePastTheBoundLeavesItsObjectEmptyAndIsNamedOnce)
{
    ShownPage s;
    s.project.AddPage("MainPage", "Main");
    TMImage image(nullptr);
    image.SetName("Image1");
    image.PageName = "Main";
    image.SetBounds(10, 10, 100, 100);
    // A whole PNG of 4 x 4 pixels whose header says 16384 x 16384: it is refused on its header.
    std::string png = solid_png::SolidPng(4, 4, 30, 200, 30);
    png.replace(16, 8, std::string("\0\0\x40\0\0\0\x40\0", 8));
    s.project.Objects["MainPage"] += WithStoredPng(image, png);
    TMImage after(nullptr);
    after.SetName("Image2");
    after.PageName = "Main";
    after.SetBounds(120, 10, 50, 50);
    after.SetDisplayStyle("Stretch");
    TPNGObject small;
    TMemoryStream stream(solid_png::SolidPng(4, 4, 30, 30, 200));
    small.LoadFromStream(stream);
    after.Picture().SetGraphic(&small);
    s.project.AddObject("MainPage", after);

    auto fake = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *fake;
    ScopedMessages scope(std::move(fake));
    TAutoRunForm& page = s.Show();
    EXPECT_TRUE(WaitFor([&] { return !messages.Prompts.empty(); }));
    page.grab();
    Settle();

    EXPECT_TRUE(page.isVisible());
    const auto object = [&](const char* name) -> TMImage* {
        for (int i = 0; i < page.ControlCount(); ++i)
            if (page.Controls(i)->Name() == name)
                return dynamic_cast<TMImage*>(page.Controls(i));
        return nullptr;
    };
    TMImage* refused = object("Image1");
    TMImage* shown = object("Image2");
    ASSERT_TRUE(refused && shown);
    EXPECT_TRUE(refused->Picture().Graphic() == nullptr);
    EXPECT_EQ(QRect(refused->Left(), refused->Top(), refused->Width(), refused->Height()), QRect(10, 10, 100, 100));
    ASSERT_TRUE(shown->Picture().Graphic());
    EXPECT_EQ(page.grab().toImage().pixel(140, 30), qRgb(30, 30, 200));
    ASSERT_EQ(messages.Prompts.size(), 1u);
    EXPECT_EQ(messages.Prompts[0].Text,
              "The picture of \"Image1\" is not shown. The picture is too large: it is 16384 x 16384 pixels, and a "
              "picture may have at most 16384 pixels a side and 67108864 pixels in all.");
}

TEST(PageLooks, CursorFilesLoadByTheirExtension)
{
    ShownPage s;
    ::A_CForm& main = s.project.AddPage("MainPage", "Main");
    main.CursorFile = "\\cursors\\Hand.CUR";
    // A 32 x 32 cursor file with its hot spot at 3, 5.
    std::string cur = std::string("\0\0\2\0\1\0", 6);
    auto put16 = [](std::string& s, uint32_t v) { s += char(v & 0xFF); s += char(v >> 8); };
    auto put32 = [&](std::string& s, uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); };
    std::string dib;
    put32(dib, 40); put32(dib, 32); put32(dib, 64); put16(dib, 1); put16(dib, 32);
    for (int i = 0; i < 6; ++i) put32(dib, 0);
    dib.append(32 * 32 * 4, '\x7f');
    dib.append(4 * 32, '\0');
    cur += char(32); cur += char(32); cur += '\0'; cur += '\0';
    put16(cur, 3); put16(cur, 5); put32(cur, uint32_t(dib.size())); put32(cur, 22);
    cur += dib;
    platform::ForceDirectories(s.project.Folder() + "/cursors");
    platform::WriteFileBytes(s.project.Folder() + "/cursors/hand.cur", cur);
    platform::WriteFileBytes(s.project.Folder() + "/cursors/hand.cursor", cur);

    TAutoRunForm& page = s.Show();
    EXPECT_EQ(page.Cursor(), 1);
    EXPECT_EQ(page.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(page.cursor().hotSpot(), QPoint(3, 5));

    TMyImageG other(nullptr);
    ScreenCursors().Clear();
    page.LoadCursorFile(s.project.Folder() + "\\cursors\\hand.cursor", &other, 7);
    EXPECT_FALSE(ScreenCursors().HasCursor(7));
    page.LoadCursorFile(".ico", &other, 7);
    EXPECT_FALSE(ScreenCursors().HasCursor(7));
    page.LoadCursorFile(s.project.Folder() + "\\cursors\\missing.cur", &other, 7);
    EXPECT_FALSE(ScreenCursors().HasCursor(7));
}

// Objects naming one cursor file share its frames: a small animated cursor of 64 frames of
// 256 x 256 on 300 objects once took 16 MB for each object. The frame pixels are held for the page:
// a second file beyond what is left is refused once, naming it, and its objects keep their cursor.
TEST(PageLooks, ObjectsNamingOneCursorFileShareItsFramesWithinThePagesBudget)
{
    constexpr int kObjects = 300;
    ShownPage s;
    s.project.AddPage("MainPage", "Main");
    const int fit = int(platform::kMaxCursorPixels / (256 * 256));
    platform::WriteFileBytes(s.project.Folder() + "/spin.ani", cursor_files::AnimatedCursor(cursor_files::PngCursor(256), fit));
    platform::WriteFileBytes(s.project.Folder() + "/other.cur", cursor_files::PngCursor(16, qRgba(255, 0, 0, 255)));
    for (int i = 0; i < kObjects; ++i) {
        TMLabel label(nullptr);
        label.SetName("Label" + std::to_string(i));
        label.PageName = "Main";
        label.SetBounds(i % 200, i % 100, 20, 12);
        label.CursorFile = i < kObjects - 2 ? "\\spin.ani" : "\\other.cur";
        s.project.AddObject("MainPage", label);
    }
    auto fake = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *fake;
    ScopedMessages scope(std::move(fake));
    const auto showAndLook = [&] {
        ScreenCursors().Clear();
        TAutoRunForm& page = s.Show();
        int shared = 0, without = 0;
        for (int i = 0; i < page.ControlCount(); ++i) {
            auto* label = dynamic_cast<TMLabel*>(page.Controls(i));
            if (!label)
                continue;
            const int slot = label->Cursor();
            if (label->CursorFile == "\\spin.ani")
                shared += slot >= 2 && ScreenCursors().Current(slot) ? 1 : 0;
            else
                without += ScreenCursors().HasCursor(2 + i) ? 0 : 1;
        }
        if (shared != kObjects - 2)
            return 1;
        if (without != 2)
            return 2;
        if (messages.Prompts.size() != 1 || messages.Prompts[0].Text.find("other.cur") == AnsiString::npos)
            return 3;
        return 0;
    };
    if (!MemoryLimitsWork()) {
        EXPECT_EQ(showAndLook(), 0);
        return;
    }
    EXPECT_EQ(RunUnderMemoryLimit(int64_t(300) << 20, showAndLook), 0)
        << "1: an object without the shared cursor, 2: the file beyond the budget taken, 3: not one message "
           "naming it, -1: ran out of memory";
}

// Forty objects showing one 4096 x 4096 picture once held 64 MB each (2.6 GB). Objects of equal
// picture data share one decoded image, and the page's pictures share its budget of pixels: a
// picture beyond what is left is refused once, naming its object, and the page shows the rest.
TEST(PageLooks, ObjectsShowingOnePictureShareItsPixelsWithinThePagesBudget)
{
    constexpr int kObjects = 40;
    ShownPage s;
    s.project.AddPage("MainPage", "Main");
    const auto addPicture = [&](const AnsiString& name, const std::string& png, int left) {
        TPNGObject graphic;
        TMemoryStream stream(png);
        graphic.LoadFromStream(stream);
        TMImage image(nullptr);
        image.SetName(name);
        image.PageName = "Main";
        image.SetBounds(left, 10, 6, 20);
        image.SetDisplayStyle("Stretch");
        image.Picture().SetGraphic(&graphic);
        s.project.AddObject("MainPage", image);
    };
    const std::string shared = solid_png::SolidPng(4096, 4096, 200, 30, 30);
    for (int i = 0; i < kObjects; ++i)
        addPicture("Image" + std::to_string(i), shared, 6 * i);
    // With the shared picture, the budget has 48 M pixels left.
    addPicture("Beyond", solid_png::SolidPng(8192, 6145, 30, 30, 200), 250);

    auto fake = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *fake;
    ScopedMessages scope(std::move(fake));
    const auto showAndLook = [&] {
        TAutoRunForm& page = s.Show();
        const QImage shown = page.grab().toImage();
        WaitFor([&] { return !messages.Prompts.empty(); });
        Settle();
        qint64 decoded = 0;
        for (int i = 0; i < page.ControlCount(); ++i) {
            auto* image = dynamic_cast<TMImage*>(page.Controls(i));
            if (!image || image->Name() == "Beyond")
                continue;
            const qint64 key = image->Picture().Graphic()->Image().cacheKey();
            if (decoded != 0 && key != decoded)
                return 1;
            decoded = key;
            if (shown.pixel(image->Left() + 3, 15) != qRgb(200, 30, 30))
                return 2;
        }
        if (shown.pixel(253, 15) != qRgb(255, 255, 255))
            return 3;
        if (page.PictureBudget()->Pixels() != int64_t(4096) * 4096)
            return 4;
        page.grab();  // painted again: said once
        Settle();
        if (messages.Prompts.size() != 1 || messages.Prompts[0].Text.find("\"Beyond\"") == AnsiString::npos)
            return 5;
        return 0;
    };
    if (!MemoryLimitsWork()) {
        EXPECT_EQ(showAndLook(), 0);
        return;
    }
    EXPECT_EQ(RunUnderMemoryLimit(int64_t(600) << 20, showAndLook), 0)
        << "1: objects of one picture hold copies of it, 2: one does not show it, 3: the picture beyond the budget "
           "shows, 4: the budget does not hold the shared picture alone, 5: not one message naming the object "
           "refused, -1: ran out of memory";
}

// A page at rest does nothing for its cursors: 300 objects on one animated cursor once all took
// each of its steps, keeping a core two-thirds busy. The cursor steps while the pointer is over one
// of them, and only that one takes the steps.
TEST(PageLooks, AnAnimatedCursorStepsOnlyWhileThePointerIsOverOneOfItsObjects)
{
    constexpr int kObjects = 300;
    ShownPage s;
    s.project.AddPage("MainPage", "Main");
    platform::WriteFileBytes(s.project.Folder() + "/spin.ani", cursor_files::AnimatedCursor(cursor_files::PngCursor(32), 8));
    for (int i = 0; i < kObjects; ++i) {
        TMLabel label(nullptr);
        label.SetName("Label" + std::to_string(i));
        label.PageName = "Main";
        label.SetBounds(i % 200, i % 100, 20, 12);
        label.CursorFile = "\\spin.ani";
        s.project.AddObject("MainPage", label);
    }
    ScreenCursors().Clear();
    TAutoRunForm& page = s.Show();
    std::vector<TMLabel*> labels;
    for (int i = 0; i < page.ControlCount(); ++i)
        if (auto* label = dynamic_cast<TMLabel*>(page.Controls(i)))
            labels.push_back(label);
    ASSERT_EQ(labels.size(), size_t(kObjects));
    // Each object has a slot of its own; the slots share the file's frames.
    std::map<AnsiString, int> changed;
    std::vector<std::unique_ptr<EventWatch>> watches;
    for (TMLabel* label : labels) {
        ASSERT_TRUE(ScreenCursors().Current(label->Cursor())) << label->Name() << " has no cursor";
        watches.push_back(std::make_unique<EventWatch>(*label, QEvent::CursorChange, [&changed, label] { ++changed[label->Name()]; }));
    }
    const auto animating = [&] {
        std::vector<AnsiString> names;
        for (TMLabel* label : labels)
            if (ScreenCursors().Animating(label->Cursor()))
                names.push_back(label->Name());
        return names;
    };
    const auto steps = [&](int count) {
        changed.clear();
        for (int i = 0; i < count; ++i)
            for (TMLabel* label : labels)
                ScreenCursors().Step(label->Cursor());
        return changed;
    };

    EXPECT_EQ(animating(), std::vector<AnsiString>{}) << "cursors step with the pointer away";
    EXPECT_EQ(steps(5), (std::map<AnsiString, int>{})) << "objects away from the pointer took steps";

    TMLabel& over = *labels[7];
    over.setAttribute(Qt::WA_UnderMouse, true);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&over, &enter);
    EXPECT_EQ(animating(), std::vector<AnsiString>{over.Name()});
    EXPECT_EQ(steps(5), (std::map<AnsiString, int>{{over.Name(), 5}}));

    over.setAttribute(Qt::WA_UnderMouse, false);
    steps(1);
    EXPECT_EQ(animating(), std::vector<AnsiString>{}) << "the cursor goes on stepping once the pointer left";
}

}  // namespace
