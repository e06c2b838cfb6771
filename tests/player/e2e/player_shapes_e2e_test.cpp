// Shaped pages of the built player on a virtual X server, bare and under a window manager (openbox,
// started by the test on its own X server):
// - a page shaped by a picture of fine detail (one-pixel checkerboards of 255 x 255 to 632 x 632,
//   a 640 x 480 noise picture), framed or not, has exactly the picture's shape, as the X server
//   keeps it and as the screen shows it; its shadow has the same shape;
// - a window given such a shape keeps it whole as it is hidden and shown again, and resized;
// - a page shaped by a picture larger than the screen shows as a window centred on the screen and
//   covering it, not a corner of it, and its close box closes it.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QWidget>
#include <QWindow>

#include "E2eDesktop.h"
#include "classlib/BorderStyle.h"
#include "classlib/FormFrame.h"
#include "objects/MyImageG.h"
#include "platform/WindowShape.h"
#include "tests/support/Openbox.h"
#include "tests/support/SolidPng.h"
#include "tests/support/XWindowShape.h"

namespace player_shapes_e2e {
namespace {

const QColor kPageColour(255, 0, 0);  // clRed, the pages' colour

// A menu whose main page "Menu" has the shape "ShapeImageNormal" of the PNG `png`.
void ShapedMenu(E2eDisc& d, const std::string& png, const char* border, bool shadow = false)
{
    d.project.Settings.SetCaption("Shapes");
    ::A_CForm& main = d.project.AddPage("MainPage", "Menu");
    main.PageShape = "ShapeImageNormal";
    main.BorderStyle = border;
    main.BackColor = main.GradualColor = clRed;
    main.Shadow = shadow;
    main.ShadowColor = clBlue;
    TPNGObject picture;
    TMemoryStream stream(png);
    picture.LoadFromStream(stream);
    TMyImageG shape(nullptr);
    shape.SetName("ShapeImage");
    shape.SetAutoSize(true);
    shape.Picture().SetGraphic(&picture);
    d.project.AddObject("MainPage", shape);
}

// Where the window lies on the screen (its own area, inside any frame of a window manager).
QRect ScreenArea(const QString& window)
{
    QProcess info;
    info.start("xwininfo", {"-id", window});
    if (!info.waitForFinished(10000))
        info.kill();
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const auto field = [&](const char* name) {
        return QRegularExpression(QString(name) + R"(:\s+(-?\d+))").match(text).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

// The first window of the player titled exactly `title`; empty when none came in time.
QString WindowOf(const QProcess& player, const QString& title, int timeoutMs = 60000)
{
    QString found;
    WaitUntil(
        [&] {
            found = XdoSearch("^" + title + "$", {"--pid", QString::number(player.processId())}).value(0);
            return !found.isEmpty();
        },
        timeoutMs);
    return found;
}

// Where the shape the X server keeps for `window` differs from the non-key pixels of `picture`
// (key: its top-left pixel); empty when it holds exactly those.
QString ShapeDifference(const QString& window, const QImage& picture)
{
    const std::optional<TXWindowShape> shape = ReadXWindowShape(window);
    if (!shape)
        return "the window's shape cannot be read";
    if (!shape->Shaped)
        return "the window has no shape";
    if (shape->Rects.empty())
        return "the window's shape is empty: nothing of it shows";
    if (!picture.rect().contains(shape->Extents))
        return QString("the shape reaches beyond the picture: %1,%2 %3 x %4")
            .arg(shape->Extents.x())
            .arg(shape->Extents.y())
            .arg(shape->Extents.width())
            .arg(shape->Extents.height());
    const QImage held = ShapePixels(*shape, picture.size());
    const QRgb key = picture.pixel(0, 0);
    int missing = 0, extra = 0, inPicture = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool wanted = picture.pixel(x, y) != key;
            const bool has = qGray(held.pixel(x, y)) != 0;
            inPicture += wanted;
            missing += wanted && !has;
            extra += has && !wanted;
        }
    if (missing == 0 && extra == 0)
        return {};
    return QString("the shape of %1 rectangles, extents %2 x %3, lacks %4 of the picture's %5 pixels and has %6 others")
        .arg(shape->Rects.size())
        .arg(shape->Extents.width())
        .arg(shape->Extents.height())
        .arg(missing)
        .arg(inPicture)
        .arg(extra);
}

// Where the screen differs from a page window of `picture`'s shape at `area`: over the client area
// (inside a frame of `border`) the page's colour where the picture has a non-key pixel, and the
// screen's background (`background`) wherever it has the key colour. Empty when it shows so.
QString ScreenDifference(const QRect& area, const QImage& picture, TFormBorderStyle border, const QColor& background)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    if (shot.size() != area.size())
        return "the screen cannot be read";
    const TFrameMetrics m = FrameMetrics(border);
    const QRect client(m.Frame, m.Frame + m.Caption, area.width() - 2 * m.Frame, area.height() - 2 * m.Frame - m.Caption);
    const QRgb key = picture.pixel(0, 0);
    int wrong = 0;
    QString first;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool shown = picture.pixel(x, y) != key;
            if (shown && !client.contains(x, y))
                continue;  // the frame's own colours
            const QColor want = shown ? kPageColour : background;
            if (shot.pixelColor(x, y) == want)
                continue;
            if (wrong++ == 0)
                first = QString("at %1,%2 %3 where %4 belongs").arg(x).arg(y).arg(shot.pixelColor(x, y).name(), want.name());
        }
    return wrong ? QString("%1 pixels differ, first %2").arg(wrong).arg(first) : QString();
}

TFormBorderStyle StyleOf(const char* border) { return std::string(border) == "Single" ? bsSingle : bsNone; }

QImage Decoded(const std::string& png)
{
    return QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size())).convertToFormat(QImage::Format_RGB32);
}

// The screen's background, read in its top-left corner, where no page of these tests lies; read
// again at each look, as a window that was just hidden there (the window manager's probe) may
// still show for a moment.
QColor Background() { return ScreenPixel(QPoint(0, 0)); }

struct TShapeCase {
    const char* What;
    std::string Png;
    const char* Border;
    bool Shadow = false;
};

// Shapes about as large as one request to the X server holds (some 32,700 rectangles): 32,512 and
// 33,024 pieces.
std::vector<TShapeCase> ShapesAroundOneRequest()
{
    return {
        {"checkerboard 255 x 255", solid_png::CheckerboardPng(255, 255), "None"},
        {"checkerboard 257 x 257", solid_png::CheckerboardPng(257, 257), "None"},
        {"framed checkerboard 257 x 257", solid_png::CheckerboardPng(257, 257), "Single"},
        {"checkerboard 257 x 257 with a shadow", solid_png::CheckerboardPng(257, 257), "None", true},
    };
}

// Shapes of many requests: about 200,000 pieces, and a noise picture; framed or not. Under a window
// manager the X server takes seconds for each change of such a window.
std::vector<TShapeCase> ShapesOfManyRequests(const char* border)
{
    return {
        {"checkerboard 632 x 632", solid_png::CheckerboardPng(632, 632), border},
        {"noise 640 x 480", solid_png::NoisePng(640, 480, 52), border},
    };
}

// Plays menus shaped by pictures of fine detail and compares the window's shape and the screen with
// each picture.
void ExpectShapesWhole(const std::vector<TShapeCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        E2eDisc d;
        ShapedMenu(d, c.Png, c.Border, c.Shadow);
        d.Start();
        const QImage picture = Decoded(c.Png);
        const QString window = WindowOf(d.player, "Menu");
        ASSERT_FALSE(window.isEmpty()) << "no page window: " << d.player.readAllStandardError().toStdString();
        QString difference;
        WaitUntil([&] { return (difference = ShapeDifference(window, picture)).isEmpty(); });
        EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
        if (c.Shadow) {
            // The shadow, which shows through the page's holes, takes the same shape.
            const QString shadow = WindowOf(d.player, "Shadow", 30000);
            ASSERT_FALSE(shadow.isEmpty()) << "no shadow";
            WaitUntil([&] { return (difference = ShapeDifference(shadow, picture)).isEmpty(); });
            EXPECT_TRUE(difference.isEmpty()) << "the shadow: " << difference.toStdString();
            continue;
        }
        QRect area;
        WaitUntil([&] {
            area = ScreenArea(window);
            return area.size() == picture.size() && !area.contains(QPoint(0, 0)) &&
                   (difference = ScreenDifference(area, picture, StyleOf(c.Border), Background())).isEmpty();
        });
        EXPECT_EQ(area.size(), picture.size());
        EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
        EXPECT_EQ(d.player.state(), QProcess::Running) << d.player.readAllStandardError().toStdString();
    }
}

// A 1-bit picture of `width` x `height`, black but for its white top-left pixel: it shapes a window
// to all of it but that pixel.
std::string AllButTheCorner(int width, int height)
{
    std::vector<unsigned char> first(1 + (size_t(width) + 7) / 8, 0), rest(first.size(), 0);
    first[1] = 0x80;
    return solid_png::RowsPng(width, height, 1, 0, [&](int y) -> const std::vector<unsigned char>& { return y ? rest : first; });
}

// Plays menus shaped by pictures larger than the screen: the window covers the screen, centred on
// it, the page's colour fills the screen but for the picture's key pixel, and the close box of a
// framed page ends the menu.
void ExpectLargePagesCoverTheScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const struct {
        const char* What;
        QSize Size;
        const char* Border;
    } cases[] = {
        {"2000 x 1500", {2000, 1500}, "None"},
        {"1100 x 900", {1100, 900}, "None"},
        {"framed 2000 x 1500", {2000, 1500}, "Single"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        E2eDisc d;
        ShapedMenu(d, AllButTheCorner(c.Size.width(), c.Size.height()), c.Border);
        d.Start();
        const QString window = WindowOf(d.player, "Menu");
        ASSERT_FALSE(window.isEmpty()) << "no page window: " << d.player.readAllStandardError().toStdString();
        QRect area;
        QString difference;
        const TFormBorderStyle style = StyleOf(c.Border);
        const TFrameMetrics m = FrameMetrics(style);
        const QRect client = QRect(QPoint(0, 0), screen.size()).adjusted(m.Frame, m.Frame + m.Caption, -m.Frame, -m.Frame);
        WaitUntil([&] {
            area = ScreenArea(window);
            if (!area.contains(screen) || area.center() != screen.center())
                return false;
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            int wrong = 0;
            for (int y = client.top(); y <= client.bottom(); ++y)
                for (int x = client.left(); x <= client.right(); ++x)
                    wrong += (x || y) && shot.pixelColor(x, y) != kPageColour;
            difference = wrong ? QString("%1 pixels of the screen's client area are not the page's colour").arg(wrong) : QString();
            return wrong == 0;
        });
        EXPECT_TRUE(area.contains(screen)) << area.x() << "," << area.y() << " " << area.width() << " x " << area.height();
        EXPECT_EQ(area.center(), screen.center()) << area.x() << "," << area.y() << " " << area.width() << " x " << area.height();
        EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
        if (style == bsNone)
            continue;
        const QRect box = FormCloseBox(area.size(), style, BorderIconBit(biSystemMenu)).translated(area.topLeft());
        ASSERT_FALSE(box.isEmpty());
        ASSERT_TRUE(screen.contains(box)) << "the close box lies off the screen";
        Xdo({"mousemove", "--sync", QString::number(box.center().x()), QString::number(box.center().y())});
        Xdo({"click", "1"});
        EXPECT_TRUE(d.player.waitForFinished(30000)) << "the close box did not close the menu";
    }
}

}  // namespace

// A window of the test's own, shaped through the platform's window regions by a checkerboard of
// several requests, and then hidden and shown, and resized; a smaller shape and no shape at all
// follow.
TEST(PlayerShapes, AWindowKeepsADetailedShapeThroughShowsAndResizes)
{
    TestApp();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const QImage board = Decoded(solid_png::CheckerboardPng(400, 400));
    const std::optional<QRegion> region = platform::ImageToRegion(board);
    ASSERT_TRUE(region);
    ASSERT_GT(region->rectCount(), 2 * 32767) << "the shape must take several requests";
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 400, 400);
    platform::SetWindowRegion(&window, *region);
    const auto expectWhole = [&](const char* when) {
        const QString id = QString::number(window.windowHandle()->winId());
        QString difference;
        WaitUntil(
            [&] {
                QCoreApplication::processEvents();
                return (difference = ShapeDifference(id, board)).isEmpty();
            },
            10000);
        EXPECT_TRUE(difference.isEmpty()) << when << ": " << difference.toStdString();
    };
    window.show();
    expectWhole("shown");
    window.hide();
    window.show();
    expectWhole("shown again");
    window.resize(300, 300);
    window.resize(400, 400);
    expectWhole("resized");

    const QImage small = Decoded(solid_png::CheckerboardPng(100, 100));
    platform::SetWindowRegion(&window, *platform::ImageToRegion(small));
    QString difference;
    const QString id = QString::number(window.windowHandle()->winId());
    WaitUntil(
        [&] {
            QCoreApplication::processEvents();  // the toolkit sends its requests from its event loop
            return (difference = ShapeDifference(id, small)).isEmpty();
        },
        10000);
    EXPECT_TRUE(difference.isEmpty()) << "a smaller shape: " << difference.toStdString();
    platform::RemoveWindowRegion(&window);
    std::optional<TXWindowShape> shape;
    WaitUntil(
        [&] {
            QCoreApplication::processEvents();
            return (shape = ReadXWindowShape(id)) && !shape->Shaped;
        },
        10000);
    ASSERT_TRUE(shape);
    EXPECT_FALSE(shape->Shaped) << "the shape was not removed";
}

TEST(PlayerShapes, ShapesAroundOneRequestShowWhole)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    ExpectShapesWhole(ShapesAroundOneRequest());
}

TEST(PlayerShapes, ShapesOfManyRequestsShowWhole)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    ExpectShapesWhole(ShapesOfManyRequests("None"));
}

TEST(PlayerShapes, FramedShapesOfManyRequestsShowWhole)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    ExpectShapesWhole(ShapesOfManyRequests("Single"));
}

TEST(PlayerShapes, PagesLargerThanTheScreenCoverIt)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    ExpectLargePagesCoverTheScreen();
}

TEST(PlayerShapesUnderWindowManager, ShapesAroundOneRequestShowWhole)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const TOpenboxSession openbox;
    ASSERT_TRUE(openbox.Why().empty()) << openbox.Why();
    ExpectShapesWhole(ShapesAroundOneRequest());
}

TEST(PlayerShapesUnderWindowManager, ShapesOfManyRequestsShowWhole)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const TOpenboxSession openbox;
    ASSERT_TRUE(openbox.Why().empty()) << openbox.Why();
    ExpectShapesWhole(ShapesOfManyRequests("None"));
}

TEST(PlayerShapesUnderWindowManager, FramedShapesOfManyRequestsShowWhole)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const TOpenboxSession openbox;
    ASSERT_TRUE(openbox.Why().empty()) << openbox.Why();
    ExpectShapesWhole(ShapesOfManyRequests("Single"));
}

TEST(PlayerShapesUnderWindowManager, PagesLargerThanTheScreenCoverIt)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const TOpenboxSession openbox;
    ASSERT_TRUE(openbox.Why().empty()) << openbox.Why();
    ExpectLargePagesCoverTheScreen();
}

}  // namespace player_shapes_e2e
