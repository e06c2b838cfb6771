// Shaped pages of the built player on a virtual X server, bare and under a window manager (started
// by the test on its own X server):
// - a page shaped by a picture of fine detail up to the bound of pieces (one-pixel checkerboards, a
//   noise picture), framed or not, has exactly the picture's shape, as the X server keeps it and as
//   the screen shows it; its shadow has the same shape;
// - such a page answers a click at once, a sub page opens over it and closes again, and the page
//   shows whole again, while another program on the display is served all along;
// - a page shaped by a picture past the bound shows unshaped and says so;
// - a window given a shape of several requests keeps it whole as it is hidden and shown again, and
//   resized;
// - a page shaped by a picture larger than the screen shows as a window centred on the screen and
//   covering it, not a corner of it, and its close box closes it;
// - a framed page's shadow lies at its offset from the page's shape, or from its frame when it has
//   none, bare and under openbox, icewm, fluxbox and xfwm4 (its compositor on and off);
// - a page whose transparent colour cuts it into pieces up to the bound is keyed exactly; past the
//   bound it says so once and shows its whole area.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <atomic>
#include <thread>
#include <QWidget>
#include <QWindow>

#include "E2eDesktop.h"
#include "classlib/BorderStyle.h"
#include "classlib/FormFrame.h"
#include "objects/MyImageG.h"
#include "objects/MyLabel.h"
#include "platform/WindowShape.h"
#include "tests/support/MessageBoxText.h"
#include "tests/support/WindowManager.h"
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
            found = XdoSearch("^" + title + "$", {"--all", "--pid", QString::number(player.processId())}).value(0);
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

// Shapes just within the bound of pieces (11,858 and 11,565 of 12,000), framed or not, with a
// shadow or not.
std::vector<TShapeCase> ShapesUpToTheBound(const char* border)
{
    return {
        {"checkerboard 154 x 154", solid_png::CheckerboardPng(154, 154), border},
        {"noise 215 x 215", solid_png::NoisePng(215, 215, 52), border},
        {"checkerboard 154 x 154 with a shadow", solid_png::CheckerboardPng(154, 154), border, true},
    };
}

// Shapes past the bound: just past it (12,012 pieces), about 200,000 pieces, and a noise picture.
std::vector<TShapeCase> ShapesPastTheBound(const char* border)
{
    return {
        {"checkerboard 155 x 155", solid_png::CheckerboardPng(155, 155), border},
        {"checkerboard 632 x 632", solid_png::CheckerboardPng(632, 632), border, true},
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

// The region of the non-key pixels of `picture` without the bound of pieces: rows of one-pixel
// rectangles, banded as a region keeps them.
QRegion CheckerboardRegion(const QImage& picture)
{
    std::vector<QRect> rects;
    const QRgb key = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != key)
                rects.emplace_back(x, y, 1, 1);
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

// Plays menus shaped by pictures past the bound: each page says once that its shape is not used,
// and then shows as the rectangle of its picture's size, in the page's colour all over its client
// area, with no shape on the X server.
void ExpectShapesRefused(const std::vector<TShapeCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        E2eDisc d;
        ShapedMenu(d, c.Png, c.Border, c.Shadow);
        d.Start();
        const QImage picture = Decoded(c.Png);
        ASSERT_FALSE(WindowOf(d.player, "Menu").isEmpty()) << "no page window: " << d.player.readAllStandardError().toStdString();
        // The word about the shape: a box, the program's one shown window of another size than the
        // page's. It is left open: the page is read around it (and around a window manager's frame
        // of it).
        const QString pid = QString::number(d.player.processId());
        QList<QRect> boxes;
        WaitUntil([&] {
            boxes.clear();
            QRect shown;
            for (const QString& id : XdoSearch(".", {"--onlyvisible", "--pid", pid}))
                if (const QRect r = ScreenArea(id); r.width() > 1 && r.height() > 1 && r.size() != picture.size()) {
                    boxes << r.adjusted(-40, -40, 40, 40);
                    shown = r;
                }
            // The box lies above the page, which is centred under it: its middle is not the page's.
            return !boxes.isEmpty() && ScreenPixel(shown.center()) != kPageColour;
        });
        ASSERT_FALSE(boxes.isEmpty()) << "the page did not say that its shape is not used";
        EXPECT_NE(ScreenPixel(boxes.last().center()), kPageColour) << "the box lies under the page";
        // The page as it shows: its shown window of the picture's size (its window-system window
        // may have been made anew for its own frame).
        QString window;
        std::optional<TXWindowShape> shape;
        WaitUntil([&] {
            window.clear();
            for (const QString& id : XdoSearch("^Menu$", {"--all", "--onlyvisible", "--pid", pid}))
                if (ScreenArea(id).size() == picture.size())
                    window = id;
            return !window.isEmpty() && (shape = ReadXWindowShape(window)) && !shape->Shaped;
        });
        ASSERT_TRUE(shape) << "the window's shape cannot be read; the player "
                           << (d.player.state() == QProcess::Running ? "runs" : "ended");
        EXPECT_FALSE(shape->Shaped) << "the page kept a shape of " << shape->Rects.size() << " rectangles";
        const TFrameMetrics m = FrameMetrics(StyleOf(c.Border));
        QRect area;
        int wrong = -1;
        WaitUntil([&] {
            area = ScreenArea(window);
            if (area.size() != picture.size())
                return false;
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
            const QRect client = QRect(QPoint(0, 0), area.size()).adjusted(m.Frame, m.Frame + m.Caption, -m.Frame, -m.Frame);
            wrong = 0;
            const auto underABox = [&](int x, int y) {
                return std::any_of(boxes.begin(), boxes.end(), [&](const QRect& box) { return box.contains(area.topLeft() + QPoint(x, y)); });
            };
            for (int y = client.top(); y <= client.bottom(); ++y)
                for (int x = client.left(); x <= client.right(); ++x)
                    wrong += !underABox(x, y) && shot.pixelColor(x, y) != kPageColour;
            return wrong == 0;
        });
        EXPECT_EQ(area.size(), picture.size());
        EXPECT_EQ(wrong, 0) << "pixels of the client area, beside the box, that are not the page's colour";
        EXPECT_EQ(d.player.state(), QProcess::Running) << d.player.readAllStandardError().toStdString();
    }
}

// How long another program on the display waits for the X server's answers: a connection of its
// own asks for the input focus over and over, and the longest round trip is kept.
class TDisplayWaits {
public:
    TDisplayWaits()
        : thread_([this] {
              xcb_connection_t* c = xcb_connect(nullptr, nullptr);
              while (!stop_) {
                  QElapsedTimer clock;
                  clock.start();
                  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
                  longest_ = std::max<qint64>(longest_, clock.elapsed());
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
              xcb_disconnect(c);
          })
    {
    }
    ~TDisplayWaits()
    {
        stop_ = true;
        thread_.join();
    }
    // The longest wait since the last call, in milliseconds.
    qint64 TakeLongest() { return longest_.exchange(0); }

private:
    std::atomic<bool> stop_{false};
    std::atomic<qint64> longest_{0};
    std::thread thread_;
};

// A menu whose main page is shaped by a checkerboard just within the bound, with a label "Sub" that
// opens a plain sub page, on which "Back" brings the main page back. The first show, the sub page
// and the way back each come at once, and another program waits little meanwhile; the bounds below
// only tell such a page from one that stalls the display for tens of seconds. Back on the main page
// every pixel of its shape shows again.
void ExpectADetailedShapeAnswersAtOnce()
{
    const int kStepMs = 20000, kDisplayWaitMs = 5000;
    for (const char* border : {"None", "Single"}) {
        SCOPED_TRACE(border);
        E2eDisc d;
        const std::string png = solid_png::CheckerboardPng(154, 154);
        ShapedMenu(d, png, border, true);
        ::A_CForm& sub = d.project.AddPage("SubPage", "Sub");
        sub.Width = 300;
        sub.Height = 200;
        sub.BackColor = sub.GradualColor = clYellow;
        // The labels' corners lie on the page's shape (x + y odd), where clicks reach the page.
        TMLabel open(nullptr);
        Place(open, "Label1", 40, 40, 60, 30);
        open.SetCaption("Sub");
        open.ClickAction = "Show SubPage";
        open.Files = "Sub";
        d.project.AddObject("MainPage", open);
        TMLabel back(nullptr);
        Place(back, "Label2", 20, 20, 60, 30);
        back.SetCaption("Back");
        back.ClickAction = "Back MainPage";
        d.project.AddObject("SubPage", back);
        const QImage picture = Decoded(png);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The sub page, centred on the screen, covers the main page, which is centred as well.
        const QRect subArea(QPoint((screen.width() - 300) / 2, (screen.height() - 200) / 2), QSize(300, 200));
        const TFrameMetrics m = FrameMetrics(StyleOf(border));
        const QPoint inClient(m.Frame, m.Frame + m.Caption);
        TDisplayWaits waits;
        QElapsedTimer clock;
        clock.start();
        d.Start();
        const QString window = WindowOf(d.player, "Menu");
        ASSERT_FALSE(window.isEmpty()) << "no page window: " << d.player.readAllStandardError().toStdString();
        // A pixel of the picture's shape at or right of `p` (in the window).
        const auto onShapeAt = [&](QPoint p) { return picture.pixel(p) != picture.pixel(0, 0) ? p : p + QPoint(1, 0); };
        QRect area;
        const QPoint onShape = onShapeAt(inClient + QPoint(61, 75));  // below the label
        ASSERT_TRUE(WaitUntil([&] { return (area = ScreenArea(window)).size() == picture.size() && ScreenPixel(area.topLeft() + onShape) == kPageColour; }, kStepMs))
            << "the page did not show in " << kStepMs << " ms";
        const qint64 shown = clock.restart();
        const qint64 waitedAtShow = waits.TakeLongest();

        const QPoint label = area.topLeft() + onShapeAt(inClient + QPoint(51, 50));
        Xdo({"mousemove", "--sync", QString::number(label.x()), QString::number(label.y())});
        clock.restart();
        Xdo({"click", "1"});
        QColor seen;
        ASSERT_TRUE(WaitUntil([&] { return (seen = ScreenPixel(subArea.center())) == QColor(Qt::yellow); }, kStepMs))
            << "the sub page did not show in " << kStepMs << " ms: the screen shows " << seen.name().toStdString();
        const qint64 opened = clock.restart();
        const qint64 waitedAtOpen = waits.TakeLongest();

        Xdo({"mousemove", "--sync", QString::number(subArea.x() + 41), QString::number(subArea.y() + 30)});
        clock.restart();
        Xdo({"click", "1"});
        ASSERT_TRUE(WaitUntil([&] { return ScreenPixel(subArea.center()) != QColor(Qt::yellow) && ScreenPixel(area.topLeft() + onShape) == kPageColour; }, kStepMs))
            << "the main page did not come back in " << kStepMs << " ms";
        const qint64 cameBack = clock.restart();
        const qint64 waitedAtBack = waits.TakeLongest();
        std::printf("shown in %lld ms, sub page in %lld ms, back in %lld ms; another program waited at most %lld, %lld and %lld ms\n",
                    shown, opened, cameBack, waitedAtShow, waitedAtOpen, waitedAtBack);
        for (const qint64 waited : {waitedAtShow, waitedAtOpen, waitedAtBack})
            EXPECT_LT(waited, kDisplayWaitMs) << "another program waited for the display";
        QString difference;
        WaitUntil([&] { return (difference = ShapeDifference(window, picture)).isEmpty(); }, 10000);
        EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
        // The page's own pixels, uncovered by the sub page: the page's colour wherever the shape is.
        int wrong = 0;
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
        const QRect client = QRect(QPoint(0, 0), area.size()).adjusted(m.Frame, m.Frame + m.Caption, -m.Frame, -m.Frame);
        const QRect labelArea = QRect(40, 40, 60, 30).translated(inClient);
        for (int y = client.top(); y <= client.bottom(); ++y)
            for (int x = client.left(); x <= client.right(); ++x)
                wrong += picture.pixel(x, y) != picture.pixel(0, 0) && !labelArea.contains(x, y) && shot.pixelColor(x, y) != kPageColour;
        EXPECT_EQ(wrong, 0) << "pixels of the shape that do not show the page after the sub page closed";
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

// A 1-bit picture of `width` x `height`, white with a black rectangle `inside`: it shapes a window
// to that rectangle.
std::string RectangleInWhite(int width, int height, const QRect& inside)
{
    const size_t rowBytes = 1 + (size_t(width) + 7) / 8;
    std::vector<unsigned char> white(rowBytes, 0xFF), cut(rowBytes, 0xFF);
    white[0] = cut[0] = 0;  // no filter
    for (int x = inside.left(); x <= inside.right(); ++x)
        cut[1 + size_t(x) / 8] &= static_cast<unsigned char>(~(0x80 >> (x % 8)));
    return solid_png::RowsPng(width, height, 1, 0, [&](int y) -> const std::vector<unsigned char>& {
        return y >= inside.top() && y <= inside.bottom() ? cut : white;
    });
}

// What a window of the player shows on the screen: the extents of the shape the X server keeps for
// it, on its place, or, unshaped, its place with the frame a window manager gave it. None while it
// cannot be read.
std::optional<QRect> ShownOnScreen(const QString& window)
{
    const std::optional<TXWindowShape> shape = ReadXWindowShape(window);
    if (!shape)
        return std::nullopt;
    if (shape->Shaped)
        return shape->Extents.translated(ScreenArea(window).topLeft());
    // The frame's widths as the window manager states them (left, right, top, bottom); none
    // without a window manager.
    QProcess xprop;
    xprop.start("xprop", {"-id", window, "_NET_FRAME_EXTENTS"});
    if (!xprop.waitForFinished(10000))
        xprop.kill();
    const QRegularExpressionMatch extents =
        QRegularExpression(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))").match(QString::fromUtf8(xprop.readAllStandardOutput()));
    const auto width = [&](int i) { return extents.hasMatch() ? extents.captured(i).toInt() : 0; };
    return ScreenArea(window).adjusted(-width(1), -width(3), width(2), width(4));
}

QString Described(const std::optional<QRect>& r)
{
    return r ? QString("%1 x %2 at %3,%4").arg(r->width()).arg(r->height()).arg(r->x()).arg(r->y()) : QString("nothing");
}

// A framed page's shadow lies at its offset from what the page shows, and is of its size: from the
// page's shape when a picture stretched over its client area shapes it, from its frame when it is
// unshaped, wherever the window manager (or none) puts the page's client area and whatever frame it
// draws; and again after the page moved.
void ExpectShadowsAtTheirOffset()
{
    const int kXoff = 12, kYoff = 9;
    for (const bool shaped : {true, false}) {
        SCOPED_TRACE(shaped ? "shaped" : "unshaped");
        E2eDisc d;
        d.project.Settings.SetCaption("Shapes");
        ::A_CForm& main = d.project.AddPage("MainPage", "Menu");
        main.PageShape = shaped ? "ShapeImageStretch" : "Normal";
        main.BorderStyle = "Single";
        main.Width = 320;
        main.Height = 240;
        main.BackColor = main.GradualColor = clRed;
        main.Shadow = true;
        main.ShadowColor = clBlue;
        main.ShadowXoff = kXoff;
        main.ShadowYoff = kYoff;
        main.ShadowAlpha = 100;
        TPNGObject picture;
        TMemoryStream stream(RectangleInWhite(100, 80, QRect(10, 10, 80, 60)));
        picture.LoadFromStream(stream);
        TMyImageG shape(nullptr);
        shape.SetName("ShapeImage");
        shape.SetAutoSize(true);
        shape.Picture().SetGraphic(&picture);
        d.project.AddObject("MainPage", shape);
        d.Start();
        const QString page = WindowOf(d.player, "Menu");
        ASSERT_FALSE(page.isEmpty()) << "no page window: " << d.player.readAllStandardError().toStdString();
        const QString shadow = WindowOf(d.player, "Shadow", 30000);
        ASSERT_FALSE(shadow.isEmpty()) << "no shadow";
        std::optional<QRect> pageShows, shadowShows;
        const auto atItsOffset = [&] {
            pageShows = ShownOnScreen(page);
            shadowShows = ShownOnScreen(shadow);
            return pageShows && shadowShows && *shadowShows == pageShows->translated(kXoff, kYoff) &&
                   ReadXWindowShape(page)->Shaped == shaped;
        };
        WaitUntil(atItsOffset, 20000);
        EXPECT_TRUE(atItsOffset()) << "the page shows " << Described(pageShows).toStdString() << ", its shadow "
                                   << Described(shadowShows).toStdString();
        const QRect before = ScreenArea(page);
        Xdo({"windowmove", page, QString::number(before.x() + 40), QString::number(before.y() + 30)});
        WaitUntil([&] { return ScreenArea(page).topLeft() != before.topLeft() && atItsOffset(); }, 20000);
        EXPECT_NE(ScreenArea(page).topLeft(), before.topLeft()) << "the page did not move";
        EXPECT_TRUE(atItsOffset()) << "after a move the page shows " << Described(pageShows).toStdString()
                                   << ", its shadow " << Described(shadowShows).toStdString();
        EXPECT_EQ(d.player.state(), QProcess::Running) << d.player.readAllStandardError().toStdString();
    }
}

// An 8-bit RGB picture of `side` x `side`, red and white pixels by turns, white in the top-left
// corner: keyed by white, it cuts a window into side * side / 2 pieces, about.
std::string RedCheckerboardPng(int side)
{
    std::vector<unsigned char> even(1 + size_t(side) * 3, 255), odd(even.size(), 255);
    even[0] = odd[0] = 0;  // no filter
    for (int x = 0; x < side; ++x) {
        std::vector<unsigned char>& red = x % 2 ? even : odd;
        red[2 + 3 * size_t(x)] = red[3 + 3 * size_t(x)] = 0;
    }
    return solid_png::RowsPng(side, side, 8, 2, [&](int y) -> const std::vector<unsigned char>& { return y % 2 ? odd : even; });
}

// The visible windows of the player other than `page` (a box it shows).
QStringList OtherWindows(const QProcess& player, const QString& page)
{
    QStringList others;
    for (const QString& id : XdoSearch(".", {"--all", "--onlyvisible", "--pid", QString::number(player.processId())}))
        if (const QRect r = ScreenArea(id); id != page && r.width() > 1 && r.height() > 1)
            others << id;
    return others;
}

// Frameless pages of the picture `RedCheckerboardPng(side)` as their background, whose transparent
// colour is white: cut into 11,858 pieces (154 x 154), the page is keyed exactly, the screen behind
// it showing through its white pixels; into 12,012 (155 x 155), past the bound, it says once, naming
// itself, that its transparent colour is not used, and shows its whole area.
void ExpectKeyedPagesUpToTheBound()
{
    for (const int side : {154, 155}) {
        SCOPED_TRACE(side);
        const bool keyed = side == 154;
        E2eDisc d;
        d.project.Settings.SetCaption("Shapes");
        ::A_CForm& main = d.project.AddPage("MainPage", "Menu");
        main.BorderStyle = "None";
        main.Width = main.Height = side;
        main.BackColor = main.GradualColor = clRed;
        main.TransparentColor = true;
        main.TransparentColorValue = clWhite;
        main.BackImageStyle = "Normal";
        const std::string png = RedCheckerboardPng(side);
        TPNGObject picture;
        TMemoryStream stream(png);
        picture.LoadFromStream(stream);
        TMyImageG back(nullptr);
        back.SetName("BackImage");
        back.SetPageName("Menu");
        back.SetAutoSize(true);
        back.Picture().SetGraphic(&picture);
        d.project.AddObject("MainPage", back);
        d.Start();
        const QImage decoded = Decoded(png);
        const QString page = WindowOf(d.player, "Menu");
        ASSERT_FALSE(page.isEmpty()) << "no page window: " << d.player.readAllStandardError().toStdString();
        QRect area;
        QString difference;
        if (keyed) {
            WaitUntil([&] {
                area = ScreenArea(page);
                return area.size() == decoded.size() && !area.contains(QPoint(0, 0)) &&
                       (difference = ScreenDifference(area, decoded, bsNone, Background())).isEmpty();
            });
            EXPECT_EQ(area.size(), decoded.size());
            EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
            EXPECT_TRUE(OtherWindows(d.player, page).isEmpty()) << "the page said something";
            continue;
        }
        QStringList boxes;
        WaitUntil([&] { return !(boxes = OtherWindows(d.player, page)).isEmpty(); });
        ASSERT_EQ(boxes.size(), 1) << "the page did not say once that its transparent colour is not used";
        const QString said = CopiedMessageBoxText(boxes[0]);
        EXPECT_TRUE(said.contains("transparent colour") && said.contains("\"Menu\"") && said.contains("not used"))
            << said.toStdString();
        Xdo({"windowfocus", "--sync", boxes[0]});
        Xdo({"key", "Return"});
        // Its whole area shows: red and white as the picture has them.
        int wrong = -1;
        WaitUntil([&] {
            area = ScreenArea(page);
            if (area.size() != decoded.size() || !OtherWindows(d.player, page).isEmpty())
                return false;
            const QImage shot =
                QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
            wrong = 0;
            for (int y = 0; y < decoded.height(); ++y)
                for (int x = 0; x < decoded.width(); ++x)
                    wrong += shot.pixel(x, y) != decoded.pixel(x, y);
            return wrong == 0;
        });
        EXPECT_EQ(wrong, 0) << "pixels of the page that do not show its picture";
        EXPECT_TRUE(OtherWindows(d.player, page).isEmpty()) << "the page said it again";
        EXPECT_EQ(d.player.state(), QProcess::Running) << d.player.readAllStandardError().toStdString();
    }
}

}  // namespace

// A window of the test's own, shaped through the platform's window regions by a checkerboard of
// several requests, and then hidden and shown, and resized; a smaller shape and no shape at all
// follow. The toolkit is not given the shape: it paints the whole window, which the display cuts.
TEST(PlayerShapes, AWindowKeepsADetailedShapeThroughShowsAndResizes)
{
    TestApp();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const QImage board = Decoded(solid_png::CheckerboardPng(400, 400));
    const QRegion region = CheckerboardRegion(board);
    ASSERT_GT(region.rectCount(), 2 * 32767) << "the shape must take several requests";
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(100, 100, 400, 400);
    platform::SetWindowRegion(&window, region);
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
        EXPECT_TRUE(window.mask().isEmpty()) << when << ": the toolkit clips its painting to the shape";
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
            QCoreApplication::processEvents();
            return (difference = ShapeDifference(id, small)).isEmpty();
        },
        10000);
    EXPECT_TRUE(difference.isEmpty()) << "a smaller shape: " << difference.toStdString();
    EXPECT_EQ(platform::WindowRegion(&window), *platform::ImageToRegion(small));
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
    EXPECT_TRUE(platform::WindowRegion(&window).isEmpty());
}

TEST(PlayerShapes, ShapesUpToTheBoundShowWhole)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    ExpectShapesWhole(ShapesUpToTheBound("None"));
}

TEST(PlayerShapes, FramedShapesUpToTheBoundShowWhole)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    ExpectShapesWhole(ShapesUpToTheBound("Single"));
}

TEST(PlayerShapes, ShapesPastTheBoundShowUnshapedAndSaySo)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    ExpectShapesRefused(ShapesPastTheBound("None"));
}

TEST(PlayerShapes, ADetailedShapeAnswersAtOnce)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    ExpectADetailedShapeAnswersAtOnce();
}

TEST(PlayerShapes, PagesLargerThanTheScreenCoverIt)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    ExpectLargePagesCoverTheScreen();
}

TEST(PlayerShapesUnderWindowManager, ShapesUpToTheBoundShowWhole)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const TOpenboxSession openbox;
    ASSERT_TRUE(openbox.Why().empty()) << openbox.Why();
    ExpectShapesWhole(ShapesUpToTheBound("None"));
}

TEST(PlayerShapesUnderWindowManager, FramedShapesUpToTheBoundShowWhole)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const TOpenboxSession openbox;
    ASSERT_TRUE(openbox.Why().empty()) << openbox.Why();
    ExpectShapesWhole(ShapesUpToTheBound("Single"));
}

TEST(PlayerShapesUnderWindowManager, ShapesPastTheBoundShowUnshapedAndSaySo)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const TOpenboxSession openbox;
    ASSERT_TRUE(openbox.Why().empty()) << openbox.Why();
    ExpectShapesRefused(ShapesPastTheBound("None"));
}

TEST(PlayerShapesUnderWindowManager, ADetailedShapeAnswersAtOnce)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    const TOpenboxSession openbox;
    ASSERT_TRUE(openbox.Why().empty()) << openbox.Why();
    ExpectADetailedShapeAnswersAtOnce();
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

TEST(PlayerShapesShadows, LieAtTheirOffset)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    ExpectShadowsAtTheirOffset();
}

TEST(PlayerShapesShadows, LieAtTheirOffsetUnderEveryWindowManager)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    for (const EWindowManager wm : AllWindowManagers()) {
        SCOPED_TRACE(WindowManagerName(wm).toStdString());
        const TWindowManagerSession session(wm);
        ASSERT_TRUE(session.Why().empty()) << session.Why();
        ExpectShadowsAtTheirOffset();
    }
}

TEST(PlayerShapesColourKeys, KeyedUpToTheBoundAndWholePastIt)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    ExpectKeyedPagesUpToTheBound();
}

// Fluxbox is left out: the holes of a shaped window show its frame's colour there, not the screen
// behind (a page shaped by a picture as well).
TEST(PlayerShapesColourKeys, KeyedUpToTheBoundAndWholePastItUnderAWindowManager)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    for (const EWindowManager wm : {EWindowManager::Openbox, EWindowManager::IceWM}) {
        SCOPED_TRACE(WindowManagerName(wm).toStdString());
        const TWindowManagerSession session(wm);
        ASSERT_TRUE(session.Why().empty()) << session.Why();
        ExpectKeyedPagesUpToTheBound();
    }
}

}  // namespace player_shapes_e2e
