#include "platform/WindowShape.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QBitmap>
#include <QPainter>
#include <QWidget>
#include <QWindow>


using namespace platform;

namespace {

// A picture painted from rows of characters: '.' the key colour (white), anything else red.
QImage Picture(const std::vector<std::string>& rows)
{
    QImage image(int(rows[0].size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rows[size_t(y)][size_t(x)] == '.' ? qRgb(255, 255, 255) : qRgb(255, 0, 0));
    return image;
}

std::vector<std::string> Pixels(const QRegion& region, int w, int h)
{
    std::vector<std::string> rows(size_t(h), std::string(size_t(w), '.'));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (region.contains(QPoint(x, y)))
                rows[size_t(y)][size_t(x)] = '#';
    return rows;
}

TEST(ImageToRegion, HoldsThePixelsThatDifferFromTheTopLeftOne)
{
    TestApp();
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        std::vector<std::string> region;
    } cases[] = {
        {"a shape on a key background",
         {"....", ".##.", ".##.", "...."},
         {"....", ".##.", ".##.", "...."}},
        // The top-left pixel belongs to the shape: the region is everything else, the outside.
        {"key taken from the shape", {"##..", "##..", "...."}, {"..##", "..##", "####"}},
        {"one row", {".#.#"}, {".#.#"}},
        {"runs reaching the bottom row", {"....", ".#..", ".#.#"}, {"....", ".#..", ".#.#"}},
        {"two runs with a one-pixel gap", {"..", ".#", "..", ".#"}, {"..", ".#", "..", ".#"}},
        {"all key", {"...", "..."}, {"...", "..."}},
    };
    for (const Case& c : cases) {
        const QImage image = Picture(c.picture);
        const std::optional<QRegion> region = ImageToRegion(image);
        ASSERT_TRUE(region) << c.what;
        std::vector<std::string> expected = c.region;
        for (std::string& row : expected)
            for (char& ch : row)
                ch = ch == '.' ? '.' : '#';
        EXPECT_EQ(Pixels(*region, image.width(), image.height()), expected) << c.what;
    }
    EXPECT_EQ(ImageToRegion(QImage()), QRegion());
}

// The region holds the pixels of the region the toolkit makes of the picture's mask, in no more
// rectangles (rows alike make one band), and the toolkit's own operations take it.
TEST(ImageToRegion, HoldsThePixelsOfTheToolkitsOwnRegionInNoMoreRectangles)
{
    TestApp();
    QImage image(97, 61, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(5, 3, 80, 50);
    painter.setBrush(Qt::white);
    painter.drawRect(30, 20, 10, 30);
    painter.setBrush(Qt::blue);
    painter.drawRect(60, 0, 37, 61);
    painter.end();
    const QRegion toolkits(QBitmap::fromImage(image.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskInColor)));
    const std::optional<QRegion> region = ImageToRegion(image);
    ASSERT_TRUE(region);
    EXPECT_TRUE((*region ^ toolkits).isEmpty());
    EXPECT_EQ(region->boundingRect(), toolkits.boundingRect());
    EXPECT_LE(region->rectCount(), toolkits.rectCount());
}

// A picture of finer detail than a window may be cut into gives no region, found out without
// making it; one just within the bound gives its region.
TEST(ImageToRegion, APictureOfTooManyPiecesGivesNone)
{
    TestApp();
    const auto checkerboard = [](int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        return image;
    };
    // Each row of width 2n holds n pieces.
    const int rows = kMaxRegionRectangles / 500;
    const std::optional<QRegion> within = ImageToRegion(checkerboard(1000, rows));
    ASSERT_TRUE(within);
    EXPECT_EQ(within->rectCount(), kMaxRegionRectangles);
    EXPECT_FALSE(ImageToRegion(checkerboard(1000, rows + 1)));
    EXPECT_FALSE(ImageToRegion(checkerboard(8192, 2048)));
}

TEST(ImageToRegion, ComparesColoursWithoutTheAlphaChannel)
{
    TestApp();
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 255, 10));
    image.setPixel(1, 0, qRgba(0, 0, 255, 200));
    EXPECT_EQ(ImageToRegion(image), QRegion());
}

TEST(WindowRegion, AnEmptyRegionLeavesNothingShowingButKeepsTheWindow)
{
    TestApp();
    QWidget window;
    window.resize(40, 30);
    window.show();
    SetWindowRegion(&window, QRegion(5, 5, 10, 10));
    EXPECT_EQ(window.mask(), QRegion(5, 5, 10, 10));
    EXPECT_FALSE(HasEmptyWindowRegion(&window));

    SetWindowRegion(&window, QRegion());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.mask().isEmpty());  // Qt would take an empty mask for "no mask"
    EXPECT_FALSE(window.mask().intersects(window.rect()));
    EXPECT_TRUE(HasEmptyWindowRegion(&window));

    RemoveWindowRegion(&window);
    EXPECT_TRUE(window.mask().isEmpty());
    EXPECT_FALSE(HasEmptyWindowRegion(&window));
}

// A region that follows what the window paints goes to the window system only: the widget keeps
// no region, so Qt still paints all of it.
TEST(WindowRegion, AShownRegionLeavesTheWidgetPaintingAllOfItself)
{
    TestApp();
    QWidget window;
    window.resize(40, 30);
    EXPECT_FALSE(SetShownRegion(&window, QRegion(5, 5, 10, 10))) << "no window-system window yet";
    window.show();
    ASSERT_TRUE(SetShownRegion(&window, QRegion(5, 5, 10, 10)));
    EXPECT_EQ(window.windowHandle()->mask(), QRegion(5, 5, 10, 10));
    EXPECT_TRUE(window.mask().isEmpty());

    ASSERT_TRUE(SetShownRegion(&window, QRegion()));
    EXPECT_FALSE(window.windowHandle()->mask().isEmpty());
    EXPECT_FALSE(window.windowHandle()->mask().intersects(window.rect())) << "an empty region shows nothing";
}

}  // namespace
