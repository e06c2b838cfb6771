// The transition frame function: every style frame by frame between two solid pictures, the
// placements that tell the families apart, and the inputs a caller may get wrong.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <limits>

#include "packs/TransitionFrame.h"
#include "packs/TransitionNames.h"

namespace {

constexpr QRgb kOld = 0xFF1040C0;
constexpr QRgb kNew = 0xFFE0A010;

QImage Solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Column x of width w has the grey value x * 255 / (w - 1), so a pixel tells which column of
// the picture it shows.
QImage Columns(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = x * 255 / (w - 1);
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

int Count(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

bool Equal(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// A colour strictly between the two pictures' colours in every channel that differs.
bool Between(QRgb c)
{
    auto inside = [](int v, int a, int b) { return a == b ? v == a : v > std::min(a, b) && v < std::max(a, b); };
    return inside(qRed(c), qRed(kOld), qRed(kNew)) && inside(qGreen(c), qGreen(kOld), qGreen(kNew)) &&
           inside(qBlue(c), qBlue(kOld), qBlue(kNew));
}

class EveryStyle : public ::testing::TestWithParam<int> {
protected:
    const QImage old_ = Solid(64, 48, kOld);
    const QImage new_ = Solid(64, 48, kNew);

    // At the default step of 4 %: frame 0 is the old picture, frame 25 the new one and frame 24
    // not yet (a transition runs to the end of its time: its last pixels turn in its last step,
    // never at nine tenths of it), and the frame half way shows both pictures or their mix.
    void RunsFromOldToNew(bool reverse)
    {
        const int style = GetParam();
        const uint32_t seed = 12345;
        for (int k = 0; k <= 25; ++k) {
            const QImage frame = TransitionFrame(old_, new_, style, k * 4 / 100.0, reverse, seed);
            ASSERT_EQ(frame.size(), new_.size()) << "frame " << k;
            if (k == 0) {
                EXPECT_TRUE(Equal(frame, old_)) << "the first frame is the old picture";
            }
            if (k == 25) {
                EXPECT_TRUE(Equal(frame, new_)) << "the last frame is exactly the new picture";
            }
        }
        // On a picture of a usual size, where a pattern's cells span many pixels.
        const QImage large = TransitionFrame(Solid(320, 240, kOld), Solid(320, 240, kNew), style, 0.96, reverse, seed);
        EXPECT_FALSE(Equal(large, Solid(320, 240, kNew)))
            << TransitionStyleName(style) << ": the new picture is whole before the last frames";
        const QImage middle = TransitionFrame(old_, new_, style, 0.5, reverse, seed);
        const int olds = Count(middle, kOld), news = Count(middle, kNew);
        const bool mixed = Between(middle.pixel(32, 24));
        EXPECT_TRUE((olds > 0 && news > 0) || mixed)
            << TransitionStyleName(style) << ": half way shows " << olds << " old and " << news << " new pixels";
    }
};

TEST_P(EveryStyle, RunsFromTheOldPictureToExactlyTheNewOne) { RunsFromOldToNew(false); }

TEST_P(EveryStyle, RunsInReverseFromTheOldPictureToExactlyTheNewOne) { RunsFromOldToNew(true); }

TEST_P(EveryStyle, IsTheSameFrameForTheSameInputs)
{
    const QImage a = TransitionFrame(old_, new_, GetParam(), 0.37, false, 99);
    QImage b(new_.size(), QImage::Format_RGB32);
    b.fill(Qt::green);  // a reused frame image is overwritten completely
    DrawTransitionFrame(old_, new_, GetParam(), 0.37, false, 99, b);
    EXPECT_TRUE(Equal(a, b));
}

// Pictures of one pixel or one line, and odd sizes, draw without a fault and still end right.
TEST_P(EveryStyle, DrawsTinyAndThinPictures)
{
    const QSize sizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 3}, {5, 2}};
    for (const QSize s : sizes) {
        const QImage o = Solid(s.width(), s.height(), kOld), n = Solid(s.width(), s.height(), kNew);
        for (const double p : {0.01, 0.33, 0.5, 0.99}) {
            const QImage frame = TransitionFrame(o, n, GetParam(), p, p > 0.4, 7);
            ASSERT_EQ(frame.size(), s) << s.width() << "x" << s.height() << " at " << p;
        }
        EXPECT_TRUE(Equal(TransitionFrame(o, n, GetParam(), 1.0, false, 7), n));
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, EveryStyle, ::testing::Range(1, kTransitionStyleCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Style" + std::to_string(info.param); });

// ---- what single effects look like half way

TEST(TransitionFrame, ExpandFromRightCoversTheRightHalfHalfWay)
{
    const QImage frame = TransitionFrame(Solid(64, 48, kOld), Solid(64, 48, kNew), 1, 0.5, false, 0);
    for (int y = 0; y < 48; y += 7)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(frame.pixel(x, y), x < 32 ? kOld : kNew) << x << "," << y;
}

TEST(TransitionFrame, CircularRevealFromCentreHasTheCentreNewAndTheCornersOld)
{
    const QImage frame = TransitionFrame(Solid(64, 48, kOld), Solid(64, 48, kNew), 84, 0.5, false, 0);
    EXPECT_EQ(frame.pixel(32, 24), kNew);
    for (const QPoint corner : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 47), QPoint(63, 47)})
        EXPECT_EQ(frame.pixel(corner), kOld);
    // Half way the radius is half the half diagonal (20 pixels), the same in every direction.
    EXPECT_EQ(frame.pixel(32 + 19, 24), kNew);
    EXPECT_EQ(frame.pixel(32 + 21, 24), kOld);
    EXPECT_EQ(frame.pixel(32, 24 - 19), kNew);
    EXPECT_EQ(frame.pixel(32 + 13, 24 + 13), kNew);
    EXPECT_EQ(frame.pixel(32 + 16, 24 + 16), kOld);  // inside a square of that size, outside the circle
}

TEST(TransitionFrame, FadeIsTheMeanHalfWay)
{
    const QImage frame = TransitionFrame(Solid(16, 16, kOld), Solid(16, 16, kNew), 118, 0.5, false, 0);
    const QRgb c = frame.pixel(5, 5);
    EXPECT_NEAR(qRed(c), (qRed(kOld) + qRed(kNew)) / 2.0, 1.0);
    EXPECT_NEAR(qGreen(c), (qGreen(kOld) + qGreen(kNew)) / 2.0, 1.0);
    EXPECT_NEAR(qBlue(c), (qBlue(kOld) + qBlue(kNew)) / 2.0, 1.0);
}

// Half way from the right, the frame's column x shows the new picture's column given here:
// squeezed, moved in whole, or uncovered where it lies; and the push moves the old one away.
TEST(TransitionFrame, ExpandSlideRevealAndPushPlaceThePicturesTheirOwnWay)
{
    const int w = 64;
    const QImage before = Columns(w, 8);
    const QImage after = Solid(w, 8, kNew);
    const QImage columns = Columns(w, 8);
    // A squeezed picture may show a neighbouring column: one column is 4 grey steps.
    auto grey = [](const QImage& image, int x) { return qRed(image.pixel(x, 3)); };
    struct Case {
        int style;
        int x;
        int newColumn;
    } cases[] = {
        {1, 32, 0}, {1, 63, 63}, {1, 48, 32},  // expand from right: the whole picture squeezed in
        {3, 32, 0}, {3, 63, 31},               // slide in from right: its left half moved in
        {6, 32, 32}, {6, 63, 63},              // reveal from right: uncovered in place
        {2, 0, 0}, {2, 31, 63},                // expand from left
        {4, 0, 32}, {4, 31, 63},               // slide in from left: its right half
        {5, 0, 0}, {5, 31, 31},                // reveal from left
    };
    for (const Case& c : cases) {
        const QImage frame = TransitionFrame(Solid(w, 8, kOld), columns, c.style, 0.5, false, 0);
        EXPECT_NEAR(grey(frame, c.x), grey(columns, c.newColumn), 5) << "style " << c.style << " x " << c.x;
    }
    // Push right: the old picture has moved right by half, the new one fills the left half.
    const QImage push = TransitionFrame(before, after, 128, 0.5, false, 0);
    EXPECT_EQ(push.pixel(10, 3), kNew);
    EXPECT_EQ(push.pixel(40, 3), before.pixel(8, 3));
    // Push and squeeze right: the old picture squeezed into the right half, whole.
    const QImage squeeze = TransitionFrame(before, after, 130, 0.5, false, 0);
    EXPECT_EQ(squeeze.pixel(10, 3), kNew);
    EXPECT_NEAR(grey(squeeze, 32), grey(before, 0), 5);
    EXPECT_NEAR(grey(squeeze, 63), grey(before, 63), 5);
}

TEST(TransitionFrame, ReverseRunsTheEffectTheOtherWay)
{
    // Reversed, the expand from the right shrinks the old picture into the right side.
    const QImage frame = TransitionFrame(Solid(64, 8, kOld), Solid(64, 8, kNew), 1, 0.25, true, 0);
    for (int x = 0; x < 64; ++x)
        ASSERT_EQ(frame.pixel(x, 2), x < 16 ? kNew : kOld) << x;
}

TEST(TransitionFrame, SeedChangesOnlyTheRandomStyles)
{
    const QImage o = Solid(64, 48, kOld), n = Solid(64, 48, kNew);
    EXPECT_FALSE(Equal(TransitionFrame(o, n, 169, 0.5, false, 1), TransitionFrame(o, n, 169, 0.5, false, 2)));
    EXPECT_TRUE(Equal(TransitionFrame(o, n, 1, 0.5, false, 1), TransitionFrame(o, n, 1, 0.5, false, 2)));
}

// A transition keeps its per-pixel thresholds from frame to frame; a change of style, seed or
// size in between must never draw with another transition's thresholds.
TEST(TransitionFrame, FramesDoNotDependOnWhatWasDrawnBefore)
{
    const QImage o = Solid(64, 48, kOld), n = Solid(64, 48, kNew);
    const QImage tallOld = Solid(48, 64, kOld), tallNew = Solid(48, 64, kNew);
    const QImage first = TransitionFrame(o, n, 169, 0.4, false, 1);
    const QImage tall = TransitionFrame(tallOld, tallNew, 169, 0.4, false, 1);
    const QImage otherSeed = TransitionFrame(o, n, 169, 0.4, false, 2);
    const QImage otherStyle = TransitionFrame(o, n, 123, 0.4, false, 1);
    EXPECT_TRUE(Equal(TransitionFrame(o, n, 169, 0.4, false, 1), first));
    EXPECT_TRUE(Equal(TransitionFrame(tallOld, tallNew, 169, 0.4, false, 1), tall));
    EXPECT_TRUE(Equal(TransitionFrame(o, n, 169, 0.4, false, 2), otherSeed));
    EXPECT_TRUE(Equal(TransitionFrame(o, n, 123, 0.4, false, 1), otherStyle));
    EXPECT_FALSE(Equal(first, otherSeed));
    EXPECT_FALSE(Equal(first, otherStyle));
}

// ---- inputs outside the rules

TEST(TransitionFrame, StyleOutsideTheListDrawsNoEffect)
{
    const QImage o = Solid(20, 10, kOld), n = Solid(20, 10, kNew);
    for (const int style : {0, 172, 255, 256, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        for (const double p : {0.0, 0.5, 1.0})
            for (const bool reverse : {false, true})
                EXPECT_TRUE(Equal(TransitionFrame(o, n, style, p, reverse, 0), n)) << style << " at " << p;
}

TEST(TransitionFrame, ProgressOutsideZeroToOneCountsAsTheNearerEnd)
{
    const QImage o = Solid(20, 10, kOld), n = Solid(20, 10, kNew);
    const struct {
        double progress;
        bool isNew;
    } cases[] = {{-0.5, false}, {-std::numeric_limits<double>::infinity(), false}, {std::nan(""), false},
                 {1.5, true}, {std::numeric_limits<double>::infinity(), true}};
    for (const auto& c : cases)
        EXPECT_TRUE(Equal(TransitionFrame(o, n, 84, c.progress, false, 0), c.isNew ? n : o)) << c.progress;
}

TEST(TransitionFrame, TakesTheOldPictureAtTheNewPicturesSizeAndFormat)
{
    QImage small(10, 10, QImage::Format_ARGB32);
    small.fill(kOld);
    QImage big(30, 20, QImage::Format_RGB888);
    big.fill(QColor(kNew));
    const QImage first = TransitionFrame(small, big, 5, 0.0, false, 0);
    ASSERT_EQ(first.size(), QSize(30, 20));
    EXPECT_EQ(first.format(), QImage::Format_RGB32);
    EXPECT_EQ(first.pixel(5, 5), kOld);
    EXPECT_EQ(first.pixel(20, 15), 0xFF000000u);  // beyond the old picture: black
    EXPECT_EQ(TransitionFrame(small, big, 5, 1.0, false, 0).pixel(20, 15), kNew);
}

TEST(TransitionFrame, EmptyNewPictureGivesAnEmptyFrame)
{
    QImage frame = Solid(4, 4, kOld);
    DrawTransitionFrame(Solid(4, 4, kOld), QImage(), 1, 0.5, false, 0, frame);
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(TransitionFrame(QImage(), Solid(3, 3, kNew), 84, 0.0, false, 0).pixel(1, 1) == 0xFF000000u);
}

}  // namespace
