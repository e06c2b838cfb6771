// The text engine: each effect checked on pixels, measuring and placing, determinism, and settings
// from files that would exhaust memory or time if taken as they stand.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <set>

#include "packs/AARender.h"
#include "tests/support/TestApp.h"
#include "tests/support/TimeScale.h"

namespace {

// Fixture for the text engine; its helpers build a bold DejaVu Sans block, draw it at the top left
// of a transparent image and count its pixels by alpha.
class AARender : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    // One left-justified Latin-1 line in black and bold, at the given pixel height.
    static TAATextBlock Block(const char* text, int pixelHeight = 40)
    {
        TAATextBlock block;
        block.Lines = {{QString::fromLatin1(text), taLeftJustify}};
        block.Font = QFont(QStringLiteral("DejaVu Sans"));
        block.Font.setPixelSize(pixelHeight);
        block.Font.setBold(true);
        block.Color = Qt::black;
        return block;
    }

    // The block drawn at the top-left of a transparent image with room for its extent.
    static QImage Render(const TAATextBlock& block, QSize size = QSize(200, 100))
    {
        // Premultiplied ARGB cleared to transparent, so any pixel with alpha above 0 was painted
        // by the block.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        const TAAMetrics m = MeasureTextBlock(block);
        // PlaceExtent gives the origin that puts the measured extent at the top left; the whole
        // image is passed as the area to draw.
        DrawTextBlock(p, block, PlaceExtent(m, image.rect(), taLeftJustify, tlTop), image.rect());
        return image;
    }

    // Bounding box of every pixel whose alpha is at least minAlpha, or an empty QRect if there are
    // none.
    static QRect Covered(const QImage& image, int minAlpha = 1)
    {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) >= minAlpha)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // Counts pixels with alpha from low to high inclusive: 1 to 254 counts partly covered edge
    // pixels, 255 to 255 solid ones.
    static int CountAlpha(const QImage& image, int low, int high)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int a = qAlpha(image.pixel(x, y));
                n += a >= low && a <= high;
            }
        return n;
    }
};

// Every quality fills the glyph interiors solidly; only aqNone leaves no partial-alpha edge
// pixels.
TEST_F(AARender, SmoothingFollowsTheQuality)
{
    struct Case {
        TAAQuality quality;
        bool partialEdges;
    } cases[] = {{aqHigh, true}, {aqNormal, true}, {aqLow, true}, {aqNone, false}};
    for (const auto& c : cases) {
        TAATextBlock block = Block("Sow");
        block.Quality = c.quality;
        const QImage image = Render(block);
        EXPECT_GT(CountAlpha(image, 255, 255), 100) << c.quality;
        EXPECT_EQ(CountAlpha(image, 1, 254) > 0, c.partialEdges) << c.quality;
    }
}

TEST_F(AARender, MirrorsFlipTheGlyphsWithinTheirBox)
{
    TAATextBlock plain = Block("L");
    plain.Quality = aqNone;
    const QImage normal = Render(plain);
    // The glyph box in image coordinates: the measured Box moved by the same origin that Render
    // uses.
    const QRect box = MeasureTextBlock(plain).Box.translated(PlaceExtent(MeasureTextBlock(plain), normal.rect(), taLeftJustify, tlTop));

    struct Case {
        bool horz, vert;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        TAATextBlock mirrored = plain;
        mirrored.Effect.HorzMirror = c.horz;
        mirrored.Effect.VertMirror = c.vert;
        const QImage image = Render(mirrored);
        // The expectation is the unmirrored box flipped as a whole, so mirroring must happen
        // within the glyph box, not across the image.
        const QImage expected = normal.copy(box).mirrored(c.horz, c.vert);
        int differing = 0;
        for (int y = 0; y < box.height(); ++y)
            for (int x = 0; x < box.width(); ++x)
                differing += (qAlpha(image.pixel(box.x() + x, box.y() + y)) > 127) != (qAlpha(expected.pixel(x, y)) > 127);
        EXPECT_LT(differing, box.width() + box.height()) << c.horz << c.vert;  // at most a seam of rounding
    }
}

TEST_F(AARender, AngleTurnsTheBox)
{
    TAATextBlock block = Block("Wide text");
    const QRect flat = MeasureTextBlock(block).Box;
    // A quarter turn swaps the box's width and height, within 2 pixels.
    block.Effect.Angle = 90;
    const QRect turned = MeasureTextBlock(block).Box;
    EXPECT_NEAR(turned.width(), flat.height(), 2);
    EXPECT_NEAR(turned.height(), flat.width(), 2);

    const QImage image = Render(block, QSize(100, 300));
    const QRect covered = Covered(image, 128);
    // Only pixels at least half opaque are counted, so faint edges do not widen the box.
    EXPECT_GT(covered.height(), covered.width() * 2) << "the text runs upwards";
    block.Effect.Angle = 450;  // a whole turn more draws the same
    EXPECT_EQ(Render(block, QSize(100, 300)), image);
}

// Alpha 50 halves the coverage: nothing reaches 200, and many pixels fall between 120 and 135,
// around half of 255. Blur, spray and noise each change the image, and the same settings always
// give the same image again.
TEST_F(AARender, AlphaBlurSprayAndNoiseChangeTheGlyphs)
{
    const TAATextBlock plain = Block("Mow");
    const QImage normal = Render(plain);
    const int partialNormal = CountAlpha(normal, 1, 254);

    TAATextBlock half = plain;
    half.Effect.Alpha = 50;
    const QImage faded = Render(half);
    EXPECT_EQ(CountAlpha(faded, 200, 255), 0);
    EXPECT_GT(CountAlpha(faded, 120, 135), 100);

    TAATextBlock blurred = plain;
    blurred.Effect.Blur = 100;
    const QImage soft = Render(blurred);
    // Blur spreads outward, so the blurred image's covered box contains the plain one.
    EXPECT_GT(CountAlpha(soft, 1, 254), 3 * partialNormal);
    EXPECT_TRUE(Covered(soft).contains(Covered(normal)));

    TAATextBlock sprayed = plain;
    sprayed.Effect.Spray = 100;
    const QImage spray = Render(sprayed);
    EXPECT_NE(spray, normal);
    EXPECT_EQ(Render(sprayed), spray) << "spraying is the same every time";

    TAATextBlock noisy = plain;
    // A mid grey lets noise move the channels both up and down; more than 20 distinct opaque
    // colours shows that noise varies from pixel to pixel.
    noisy.Color = QColor(128, 128, 128);
    noisy.Effect.Noise = 60;
    const QImage noise = Render(noisy);
    std::set<QRgb> colours;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            if (qAlpha(noise.pixel(x, y)) == 255)
                colours.insert(noise.pixel(x, y));
    EXPECT_GT(colours.size(), 20u);
    EXPECT_EQ(Render(noisy), noise);
}

// Spray and noise must depend on a pixel's place in the block, not on the area being drawn or the
// device. Drawing only a part, or into a device that holds only a part, gives the same pixels as
// drawing the whole.
TEST_F(AARender, SprayAndNoiseStayWithTheirPixelsHoweverMuchOfTheBlockIsDrawn)
{
    TAATextBlock block = Block("Mow");
    block.Color = QColor(128, 128, 128);
    block.Effect.Spray = 100;
    block.Effect.Noise = 60;
    const QImage whole = Render(block);
    const QPoint origin = PlaceExtent(MeasureTextBlock(block), whole.rect(), taLeftJustify, tlTop);
    const QRect part(40, 20, 60, 40);

    // A repaint of a part of the block, as when a window above it moves away.
    QImage clipped(whole.size(), QImage::Format_ARGB32_Premultiplied);
    clipped.fill(Qt::transparent);
    {
        QPainter p(&clipped);
        // The last argument limits drawing to the part, while the origin stays that of the whole
        // block.
        DrawTextBlock(p, block, origin, part);
    }
    EXPECT_EQ(clipped.copy(part), whole.copy(part)) << "a part repainted differs from the whole";

    // A device that holds only a part of the block, as a window smaller than its control.
    QImage window(part.size(), QImage::Format_ARGB32_Premultiplied);
    window.fill(Qt::transparent);
    {
        QPainter p(&window);
        // Translating by the part's corner maps the part onto the small image, which clips
        // everything else.
        p.translate(-part.topLeft());
        DrawTextBlock(p, block, origin, whole.rect());
    }
    EXPECT_EQ(window, whole.copy(part)) << "the part a smaller device holds differs from the whole";
}

TEST_F(AARender, AControlFarLargerThanItsDeviceIsDrawnWhereTheDeviceShowsIt)
{
    // Text and its shadow at the farthest offset, in a control of the largest size drawn into a small
    // image: what shows is the same as in a control of the image's size.
    TAATextBlock block = Block("Hello", 20);
    block.Quality = aqHigh;
    block.Effect.Blur = 100;
    block.Effect.Spray = 100;
    block.Effect.Noise = 60;
    block.Effect.Outline = true;
    block.Effect.Gradual.Enabled = true;
    block.Effect.Shadow.Enabled = true;
    // Offsets near the int limits, where adding them to coordinates would overflow an int.
    block.Effect.Shadow.OffsetX = 2000000000;
    block.Effect.Shadow.OffsetY = -2000000000;
    const QRect huge(0, 0, 32767, 32767);
    const QPoint origin(10, 10);
    QImage small(120, 80, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    QImage fitting = small;
    {
        QPainter p(&small);
        // The two drawings differ only in the area argument, so equal images show that the huge
        // area changes nothing that the device holds.
        DrawTextBlock(p, block, origin, huge);
        QPainter q(&fitting);
        DrawTextBlock(q, block, origin, fitting.rect());
    }
    EXPECT_EQ(small, fitting);
    // Guards against both images being empty, which would also make them equal.
    EXPECT_GT(CountAlpha(small, 1, 255), 100) << "the text was not drawn";
}

TEST_F(AARender, OutlineMakesPlainLettersHollow)
{
    TAATextBlock plain = Block("I", 100);
    plain.Quality = aqNone;
    TAATextBlock outlined = plain;
    outlined.Effect.Outline = true;
    const QImage full = Render(plain, QSize(200, 200));
    const QImage hollow = Render(outlined, QSize(200, 200));
    const QRect stem = Covered(full);
    const QRect ring = Covered(hollow);  // the outline reaches a little further out
    EXPECT_EQ(qAlpha(full.pixel(stem.center())), 255);
    EXPECT_EQ(qAlpha(hollow.pixel(ring.center())), 0) << "the inside of the stem stays empty";
    // Two pixels in from the left of the covered box falls on the drawn edge.
    EXPECT_EQ(qAlpha(hollow.pixel(ring.left() + 2, ring.center().y())), 255) << "the edge is drawn";
    EXPECT_LT(CountAlpha(hollow, 255, 255), CountAlpha(full, 255, 255));
}

TEST_F(AARender, TextureFillsTheGlyphs)
{
    // A 2 x 2 red and blue checker; at aqNone every painted pixel must be exactly one of the two
    // colours, and both must appear many times.
    QImage checker(2, 2, QImage::Format_RGB32);
    checker.setPixel(0, 0, qRgb(255, 0, 0));
    checker.setPixel(1, 1, qRgb(255, 0, 0));
    checker.setPixel(1, 0, qRgb(0, 0, 255));
    checker.setPixel(0, 1, qRgb(0, 0, 255));
    TBitmap bitmap;
    bitmap.SetImage(checker);
    TAATextBlock block = Block("W", 60);
    block.Quality = aqNone;
    block.Effect.Texture.Enabled = true;
    block.Effect.Texture.Picture.SetGraphic(&bitmap);
    const QImage image = Render(block);
    int red = 0, blue = 0, other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            red += p == qRgb(255, 0, 0);
            blue += p == qRgb(0, 0, 255);
            other += p != qRgb(255, 0, 0) && p != qRgb(0, 0, 255);
        }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    EXPECT_EQ(other, 0);
}

// A 4 x 4 red picture on a lime background in a 20 x 20 image. Normal leaves (1,1) red and (10,10)
// lime; Center reds (10,10) and leaves the corner lime; Tiled repeats it out to (17,13); Stretched
// fills out to (19,19). A plain point of -1 skips the background check.
TEST_F(AARender, BackgroundModesPlaceThePicture)
{
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(qRgb(255, 0, 0));
    TBitmap bitmap;
    bitmap.SetImage(dot);
    TPicture picture;
    picture.SetGraphic(&bitmap);

    struct Case {
        TAABackGroundMode mode;
        QPoint red;
        QPoint plain;
    } cases[] = {
        {bmNormal, {1, 1}, {10, 10}},
        {bmCenter, {10, 10}, {1, 1}},
        {bmTiled, {17, 13}, {-1, -1}},
        {bmStretched, {19, 19}, {-1, -1}},
    };
    for (const auto& c : cases) {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        DrawBackground(p, image.rect(), {false, clLime, &picture, c.mode});
        p.end();
        EXPECT_EQ(image.pixel(c.red), qRgb(255, 0, 0)) << c.mode;
        if (c.plain.x() >= 0) {
            EXPECT_EQ(image.pixel(c.plain), qRgb(0, 255, 0)) << c.mode;
        }
    }
    QImage untouched(20, 20, QImage::Format_ARGB32_Premultiplied);
    untouched.fill(Qt::transparent);
    QPainter p(&untouched);
    // With the first field true, nothing at all is painted, neither the colour nor the picture.
    DrawBackground(p, untouched.rect(), {true, clLime, &picture, bmTiled});
    p.end();
    EXPECT_EQ(Covered(untouched), QRect());
}

// A shadow leaves the glyph Box unchanged and grows the Extent by the offset on its side: 10 more
// on the right and 6 more at the top. Placement keeps the extent inside the area, at the top-left
// or bottom-right corner, or centred within 1 pixel.
TEST_F(AARender, ExtentMakesRoomForTheShadowAndIsPlacedByAlignment)
{
    TAATextBlock block = Block("Ab");
    const TAAMetrics flat = MeasureTextBlock(block);
    block.Effect.Shadow.Enabled = true;
    block.Effect.Shadow.Blur = 0;
    block.Effect.Shadow.OffsetX = 10;
    block.Effect.Shadow.OffsetY = -6;
    const TAAMetrics shadowed = MeasureTextBlock(block);
    EXPECT_EQ(shadowed.Box, flat.Box);
    EXPECT_EQ(shadowed.Extent.right(), flat.Extent.right() + 10);
    EXPECT_EQ(shadowed.Extent.top(), flat.Extent.top() - 6);

    const QRect area(5, 5, 300, 200);
    struct Case {
        TAlignment alignment;
        TTextLayout layout;
    } cases[] = {{taLeftJustify, tlTop}, {taRightJustify, tlBottom}, {taCenter, tlCenter}};
    for (const auto& c : cases) {
        const QRect placed = shadowed.Extent.translated(PlaceExtent(shadowed, area, c.alignment, c.layout));
        EXPECT_TRUE(area.contains(placed));
        if (c.alignment == taLeftJustify) {
            EXPECT_EQ(placed.topLeft(), area.topLeft());
        } else if (c.alignment == taRightJustify) {
            EXPECT_EQ(placed.bottomRight(), area.bottomRight());
        } else {
            EXPECT_LE(std::abs(placed.center().x() - area.center().x()), 1);
        }
    }
}

TEST_F(AARender, CaptionsSplitAtEveryLineBreak)
{
    // CR LF, a lone CR and a lone LF each end a line, giving four lines that all take the given
    // alignment; an empty caption is still one line.
    const auto lines = CaptionLines("a\r\nb\rc\nd", taCenter);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].Text, QStringLiteral("c"));
    EXPECT_EQ(lines[3].Alignment, taCenter);
    EXPECT_EQ(CaptionLines("", taLeftJustify).size(), 1u);
}

// Each case applies out-of-range settings that a file could hold. Measuring and drawing twice,
// once placed and once at the origin, must complete in under 10 seconds scaled by kTestTimeScale.
TEST_F(AARender, HostileSettingsStayBoundedAndFast)
{
    struct Case {
        const char* what;
        void (*apply)(TAATextBlock&);
    } cases[] = {
        {"huge shadow offset", [](TAATextBlock& b) { b.Effect.Shadow.Enabled = true; b.Effect.Shadow.OffsetX = 2000000000; b.Effect.Shadow.OffsetY = -2000000000; }},
        {"blur and spray beyond range", [](TAATextBlock& b) { b.Effect.Blur = 100000; b.Effect.Spray = 100000; b.Effect.Shadow.Enabled = true; b.Effect.Shadow.Blur = 100000; }},
        {"negative percentages", [](TAATextBlock& b) { b.Effect.Blur = -5; b.Effect.Spray = -5; b.Effect.Alpha = -5; b.Effect.Noise = -9; }},
        {"odd angle", [](TAATextBlock& b) { b.Effect.Angle = -2147483647 - 1; }},
        {"huge font and row gap", [](TAATextBlock& b) { b.Font.setPixelSize(2048); b.RowGap = 1000000; b.Lines.push_back({"second", taLeftJustify}); }},
        {"long text", [](TAATextBlock& b) { b.Lines[0].Text = QString(100000, QChar(u'x')); b.Effect.Outline = true; }},
        {"many rows", [](TAATextBlock& b) { b.Lines.assign(100000, {QStringLiteral("row"), taCenter}); b.Effect.Angle = 30; }},
    };
    for (const auto& c : cases) {
        TAATextBlock block = Block("Hello");
        block.Quality = aqHigh;
        c.apply(block);
        QElapsedTimer clock;
        clock.start();
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        const TAAMetrics m = MeasureTextBlock(block);
        DrawTextBlock(p, block, PlaceExtent(m, image.rect(), taCenter, tlCenter), image.rect());
        // A second draw at the origin, rather than at the placed position, adds a differently
        // positioned pass to the timed work.
        DrawTextBlock(p, block, QPoint(0, 0), image.rect());
        p.end();
        EXPECT_LT(clock.elapsed(), 10000 * kTestTimeScale) << c.what;
    }
}

}  // namespace
