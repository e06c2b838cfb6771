// The design-time page background by pixel: gradient ends and band counts, flat pages for gradients
// without bands, back pictures, grid dots, and the page form painting itself when its size changes.
#include <gtest/gtest.h>

#include <QImage>

#include "classlib/Graphics.h"
#include "designer/PagePainter.h"
#include "player/Gradient.h"
#include "tests/designer/DesignPageFixture.h"

namespace {

constexpr TColor kBack = TColor(0x00204080);      // red 0x80, green 0x40, blue 0x20
constexpr TColor kGradient = TColor(0x00F0C010);  // red 0x10, green 0xC0, blue 0xF0

QColor Rgb(TColor c) { return ToQColor(c); }

QImage Paint(int w, int h, int style, bool grid = false, const AnsiString& placing = "", const TGraphic* picture = nullptr)
{
    return PaintDesignBackground(QSize(w, h), kBack, kGradient, style, grid, 8, 8, clRed, placing, picture);
}

TEST(PagePainter, GradientsRunFromTheBackColourToTheGradientColour)
{
    struct Case {
        const char* Name;
        int Style;
        QPoint BackAt, GradientAt;
    };
    const Case cases[] = {
        {"TopBottom", 1, {10, 0}, {10, 299}},
        {"BottomTop", 2, {10, 299}, {10, 0}},
        {"RightLeft", 3, {399, 10}, {0, 10}},
        {"LeftRight", 4, {0, 10}, {399, 10}},
        {"TopBottomMiddle: back at both edges", 5, {10, 0}, {10, 151}},
        {"TopBottomMiddle at the bottom", 5, {10, 299}, {10, 148}},
        {"MiddleLeftRight", 7, {0, 10}, {201, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = Paint(400, 300, c.Style);
        EXPECT_EQ(image.pixelColor(c.BackAt), Rgb(kBack));
        EXPECT_EQ(image.pixelColor(c.GradientAt), Rgb(kGradient));
    }
    // The rectangles grow from the centre; the last one, of pen width 2, runs along the edge.
    const QImage out = Paint(800, 600, 13), in = Paint(800, 600, 14);
    for (QPoint p : {QPoint(0, 0), QPoint(0, 300), QPoint(799, 599), QPoint(400, 598)}) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        EXPECT_EQ(out.pixelColor(p), Rgb(kGradient));
        EXPECT_EQ(in.pixelColor(p), Rgb(kBack));
    }
    EXPECT_NE(out.pixelColor(2, 300), Rgb(kGradient)) << "the band inside is one step nearer the back colour";
}

TEST(PagePainter, BandCountsOfTheDesigner)
{
    struct Case {
        int Style, W, H, Bands;
    };
    const Case cases[] = {
        {1, 800, 300, 299},  {4, 800, 300, 799},
        // The mirrored styles count near(H / 2 + 1) and near(W / 2 + 1), not the player's count.
        {5, 800, 300, 151},  {6, 800, 301, 152}, {7, 300, 800, 151}, {8, 301, 10, 152},
        // Style 13 on 800 x 600: bands 0 to 266, so 267 rectangles.
        {13, 800, 600, 266}, {15, 800, 600, 99}, {9, 800, 600, 1598},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.Style << " on " << c.W << " x " << c.H);
        EXPECT_EQ(DesignGradientBands(c.Style, c.W, c.H), c.Bands);
    }
    EXPECT_NE(DesignGradientBands(5, 800, 300), GradientBands(5, 800, 300)) << "the player keeps its own count";
}

TEST(PagePainter, GradientWithoutABandPaintsTheBackColour)
{
    // A page one pixel high or wide has no band between two ends for the linear styles, nor a
    // tiny one for the rectangles and ellipses; reversed styles must not start from the gradient.
    struct Case {
        int Style, W, H;
    };
    const Case cases[] = {{1, 300, 1}, {2, 300, 1}, {3, 1, 300}, {4, 1, 300}, {14, 1, 1}, {16, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Style);
        const QImage image = Paint(c.W, c.H, c.Style);
        ASSERT_FALSE(image.isNull());
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x)
                ASSERT_EQ(image.pixelColor(x, y), Rgb(kBack)) << x << "," << y;
    }
    EXPECT_EQ(Paint(300, 200, 0).pixelColor(150, 100), Rgb(kBack)) << "style 0 is flat";
    EXPECT_TRUE(Paint(0, 200, 1).isNull());
}

TEST(PagePainter, GridDotsAtEveryMultipleOfTheSteps)
{
    const QImage image = Paint(800, 600, 0, true);
    int dots = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (image.pixelColor(x, y) == QColor(255, 0, 0)) {
                ++dots;
                ASSERT_TRUE(x % 8 == 0 && y % 8 == 0) << x << "," << y;
            }
    EXPECT_EQ(dots, 100 * 75);
    EXPECT_EQ(image.pixelColor(792, 592), QColor(255, 0, 0));
}

TEST(PagePainter, CentredPictureLargerThanThePageShowsItsMiddle)
{
    QImage picture(1000, 800, QImage::Format_RGB32);
    picture.fill(Qt::green);
    for (int y = 0; y < 800; ++y)
        picture.setPixel(500, y, qRgb(0, 0, 255));  // the picture's middle column
    TBitmap bitmap;
    bitmap.SetImage(picture);
    const QImage image = Paint(800, 600, 1, false, "Center", &bitmap);
    EXPECT_EQ(image.pixelColor(400, 300), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 255, 0));
    EXPECT_EQ(Paint(800, 600, 1, false, "Nowhere", &bitmap).pixelColor(400, 0), Rgb(kBack)) << "unknown placing";
}

TEST_F(DesignPageTest, PageFormPaintsItsBackgroundOnceWhenItsSizeChanges)
{
    host.DisplayGrid = true;
    host.GridColor = clRed;
    host.Current->GradualStyle = "TopBottom";
    host.Current->GradualColor = kGradient;
    form->SetColor(kBack);
    form->SetBounds(0, 0, 400, 300);
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(shot.pixelColor(1, 0), Rgb(kBack));
    EXPECT_EQ(shot.pixelColor(1, 299), Rgb(kGradient));
    EXPECT_EQ(shot.pixelColor(8, 8), QColor(255, 0, 0));
    EXPECT_EQ(form->LastWidth, 400);

    // The same size again paints nothing new.
    host.Current->GradualColor = kBack;
    form->SetBounds(10, 10, 400, 300);
    EXPECT_EQ(form->grab().toImage().pixelColor(1, 299), Rgb(kGradient));
}

}  // namespace
