#include "platform/WindowShape.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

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
        const QRegion region = ImageToRegion(image);
        std::vector<std::string> expected = c.region;
        for (std::string& row : expected)
            for (char& ch : row)
                ch = ch == '.' ? '.' : '#';
        EXPECT_EQ(Pixels(region, image.width(), image.height()), expected) << c.what;
    }
    EXPECT_TRUE(ImageToRegion(QImage()).isEmpty());
}

TEST(ImageToRegion, ComparesColoursWithoutTheAlphaChannel)
{
    TestApp();
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 255, 10));
    image.setPixel(1, 0, qRgba(0, 0, 255, 200));
    EXPECT_TRUE(ImageToRegion(image).isEmpty());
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
