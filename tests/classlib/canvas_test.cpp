/*
 * Draws on small grey QImages through TCanvas and checks the pixels. Shapes end one short of their
 * right and bottom coordinates, lines move the pen and skip their end point, and hatch brushes
 * leave the background in their gaps. Text fills its cell only with a solid brush, and bitmaps
 * draw at their own size or stretch without smoothing. Rows turns an image into strings of
 * characters, so a whole picture compares in one expectation. Pixels are read only after the
 * canvas has gone out of scope or its painter has been ended, so the drawing has reached the
 * image.
 */
#include "classlib/Canvas.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "classlib/Graphics.h"
#include "tests/support/TestApp.h"

namespace {

// Opaque ARGB colours that Rows maps to characters.
constexpr QRgb kGray = 0xFF808080, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000;

// Fills an RGB32 image with grey, so any untouched pixel reads as '.'.
QImage Gray(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kGray);
    return image;
}

// The image as rows of characters: '#' black, '.' untouched grey, 'o' white, 'r' red, '?' other.
std::vector<std::string> Rows(const QImage& image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            row += c == kBlack ? '#' : c == kGray ? '.' : c == kWhite ? 'o' : c == kRed ? 'r' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(Canvas, ShapesLeaveOutTheirRightAndBottomCoordinates)
{
    struct Case {
        const char* what;
        std::function<void(TCanvas&)> draw;
        std::vector<std::string> expected;
    };
    // In these cases the default pen draws black and the default brush fills white. Rectangle(1,
    // 1, 5, 4) covers columns 1 to 4 and rows 1 to 3: a black border with two white pixels inside.
    const Case cases[] = {
        {"rectangle", [](TCanvas& c) { c.Rectangle(1, 1, 5, 4); },
         {"......", ".####.", ".#oo#.", ".####.", "......"}},
        {"rectangle given by its other corners", [](TCanvas& c) { c.Rectangle(5, 4, 1, 1); },
         {"......", ".####.", ".#oo#.", ".####.", "......"}},
        {"rectangle without pen fills one less", [](TCanvas& c) {
             // Without a pen the fill covers columns 1 to 3 and rows 1 to 2, one less each way
             // than the outline would.
             c.Pen.Style = psClear;
             c.Rectangle(1, 1, 5, 4);
         },
         {"......", ".ooo..", ".ooo..", "......", "......"}},
        {"rectangle with a clear brush", [](TCanvas& c) {
             c.Brush.Style = bsClear;
             c.Rectangle(0, 0, 4, 3);
         },
         {"####..", "#..#..", "####..", "......", "......"}},
        {"fill", [](TCanvas& c) {
             c.Brush.Color = clRed;
             // QRect(2, 1, 3, 2) gives x, y, width and height, so columns 2 to 4 of rows 1 and 2
             // fill completely.
             c.FillRect(QRect(2, 1, 3, 2));
         },
         {"......", "..rrr.", "..rrr.", "......", "......"}},
        {"horizontal line", [](TCanvas& c) {
             c.MoveTo(0, 2);
             // The line stops at x 4; its end point is not drawn.
             c.LineTo(5, 2);
         },
         {"......", "......", "#####.", "......", "......"}},
        {"line upwards", [](TCanvas& c) {
             c.MoveTo(3, 4);
             c.LineTo(3, 0);
         },
         {"......", "...#..", "...#..", "...#..", "...#.."}},
        {"diagonal", [](TCanvas& c) {
             c.MoveTo(0, 0);
             c.LineTo(4, 4);
         },
         {"#.....", ".#....", "..#...", "...#..", "......"}},
        {"one step draws its first pixel", [](TCanvas& c) {
             c.MoveTo(2, 2);
             c.LineTo(3, 2);
         },
         {"......", "......", "..#...", "......", "......"}},
        {"a line to where the pen is draws nothing", [](TCanvas& c) {
             c.MoveTo(2, 2);
             c.LineTo(2, 2);
         },
         {"......", "......", "......", "......", "......"}},
        {"dotted pen", [](TCanvas& c) {
             c.Pen.Style = psDot;
             c.MoveTo(0, 0);
             // The dot pattern draws three pixels on and three off over these six.
             c.LineTo(6, 0);
         },
         {"###...", "......", "......", "......", "......"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh image, and its canvas is destroyed before the rows are read.
        QImage image = Gray(6, 5);
        {
            TCanvas canvas(image);
            c.draw(canvas);
        }
        EXPECT_EQ(Rows(image), c.expected);
    }
}

TEST(Canvas, LineToMovesThePen)
{
    QImage image = Gray(8, 8);
    TCanvas canvas(image);
    canvas.MoveTo(1, 1);
    canvas.LineTo(6, 1);
    EXPECT_EQ(canvas.PenPos(), QPoint(6, 1));
    // Pixel (6,1), the first line's end, is drawn as the second line's first pixel; (6,6), the
    // second line's end, stays grey.
    canvas.LineTo(6, 6);  // joins without a gap: the corner pixel is the next line's first
    canvas.Painter().end();
    EXPECT_EQ(image.pixel(6, 1), kBlack);
    EXPECT_EQ(image.pixel(6, 5), kBlack);
    EXPECT_EQ(image.pixel(6, 6), kGray);
}

TEST(Canvas, EllipseAndRoundRectStayInsideTheirBox)
{
    QImage image = Gray(12, 12);
    {
        TCanvas canvas(image);
        // For the box 0 to 10, column 10 and row 10 stay untouched. The outline reaches 0 and 9 at
        // the middle of each side, and the centre fills white.
        canvas.Ellipse(0, 0, 10, 10);
    }
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(image.pixel(10, i), kGray) << i;
        EXPECT_EQ(image.pixel(i, 10), kGray) << i;
    }
    EXPECT_EQ(image.pixel(0, 0), kGray);
    EXPECT_EQ(image.pixel(5, 0), kBlack);
    EXPECT_EQ(image.pixel(9, 5), kBlack);
    EXPECT_EQ(image.pixel(5, 9), kBlack);
    EXPECT_EQ(image.pixel(5, 5), kWhite);

    image = Gray(12, 12);
    {
        TCanvas canvas(image);
        // A corner radius of 6 rounds off (0,0), while the midpoints of the sides lie on the
        // border.
        canvas.RoundRect(0, 0, 10, 10, 6, 6);
    }
    EXPECT_EQ(image.pixel(0, 0), kGray);
    EXPECT_EQ(image.pixel(5, 0), kBlack);
    EXPECT_EQ(image.pixel(0, 5), kBlack);
    EXPECT_EQ(image.pixel(9, 5), kBlack);
    EXPECT_EQ(image.pixel(10, 5), kGray);
}

TEST(Canvas, HatchBrushesDrawLinesOnly)
{
    struct Case {
        TBrushStyle style;
        int linePixels;  // black pixels in a 16 x 16 fill
    };
    // Horizontal, vertical and diagonal hatches each give two full lines of 16 pixels, 32. The
    // cross overlaps at 4 pixels, so 32 + 32 − 4 = 60.
    const Case cases[] = {{bsHorizontal, 32}, {bsVertical, 32}, {bsCross, 60}, {bsFDiagonal, 32}, {bsBDiagonal, 32}, {bsClear, 0}, {bsSolid, 256}};
    for (const auto& c : cases) {
        QImage image = Gray(16, 16);
        {
            TCanvas canvas(image);
            canvas.Brush.Color = clBlack;
            canvas.Brush.Style = c.style;
            canvas.FillRect(QRect(0, 0, 16, 16));
        }
        int black = 0, gray = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                (image.pixel(x, y) == kBlack ? black : gray) += image.pixel(x, y) == kBlack || image.pixel(x, y) == kGray;
        EXPECT_EQ(black, c.linePixels) << c.style;
        EXPECT_EQ(black + gray, 256) << c.style;  // the gaps keep what was there
    }
}

TEST(Canvas, TextFillsItsCellWithASolidBrush)
{
    TestApp();
    for (bool solid : {true, false}) {
        QImage image = Gray(80, 30);
        TCanvas canvas(image);
        canvas.Brush.Color = clRed;
        canvas.Brush.Style = solid ? bsSolid : bsClear;
        canvas.Font.Color = clBlack;
        const int width = canvas.TextWidth("Hi");
        const int height = canvas.TextHeight("Hi");
        EXPECT_GT(width, 0);
        EXPECT_GT(canvas.TextWidth("Hi there"), width);
        EXPECT_GE(height, 11);
        canvas.TextOut(5, 3, "Hi");
        // TextOut leaves the pen at the text's right end on the same row.
        EXPECT_EQ(canvas.PenPos(), QPoint(5 + width, 3));
        canvas.Painter().end();
        // The cell's last column is red only with the solid brush; the column after it and the row
        // below stay untouched.
        EXPECT_EQ(image.pixel(5 + width - 1, 3), solid ? kRed : kGray);
        EXPECT_EQ(image.pixel(5 + width, 3), kGray);
        EXPECT_EQ(image.pixel(5, 3 + height), kGray);
        int dark = 0;
        for (int y = 3; y < 3 + height; ++y)
            for (int x = 5; x < 5 + width; ++x)
                dark += qRed(image.pixel(x, y)) < 100;
        EXPECT_GT(dark, 5);  // the glyphs
    }
}

TEST(Canvas, GraphicsDrawAtTheirSizeOrStretchedWithoutSmoothing)
{
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, kBlack);
    source.setPixel(1, 0, kWhite);
    source.setPixel(0, 1, kWhite);
    source.setPixel(1, 1, kRed);
    TBitmap bitmap;
    bitmap.SetImage(source);
    QImage image = Gray(6, 4);
    {
        TCanvas canvas(image);
        // At its own size the 2 × 2 bitmap lands on columns 4 and 5 of rows 0 and 1. Stretched to
        // 4 × 4, each source pixel becomes a 2 × 2 block with no blended colours, which Rows would
        // show as '?'.
        canvas.Draw(4, 0, bitmap);
        canvas.StretchDraw(QRect(0, 0, 4, 4), bitmap);
    }
    EXPECT_EQ(Rows(image), (std::vector<std::string>{"##oo#o", "##ooor", "oorr..", "oorr.."}));
}

}  // namespace
