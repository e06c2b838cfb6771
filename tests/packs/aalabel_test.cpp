// The anti-aliased label and link label: a screenshot of every main effect together, sizing to the
// text, and the link label's hover look with and without fading.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>

#include "packs/AALabel.h"
#include "packs/AALinkLabel.h"
#include "tests/support/TestApp.h"

namespace {

// Fixture for the label tests; SetUp makes sure the test application exists before any widget is
// built.
class AALabel : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    // Sets a bold DejaVu Sans 60 pixels high in the given colour, large enough for the pixel
    // counts in the tests to pass their thresholds.
    static void BigFont(TAALabel& label, TColor colour)
    {
        TFont font;
        font.Name = "DejaVu Sans";
        font.Height = -60;
        // Style is a bit set indexed by the style enumerators.
        font.Style = 1u << fsBold;
        font.Color = colour;
        label.SetFont(font);
    }

    // Sends enter and leave events straight to the widget, so hover can be tested without a real
    // pointer.
    static void Enter(QWidget& w)
    {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&w, &enter);
    }
    static void Leave(QWidget& w)
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&w, &leave);
    }
    // Brightness as the plain sum of the three channels, used to tell that one pixel is darker
    // than another.
    static int Sum(QRgb p) { return qRed(p) + qGreen(p) + qBlue(p); }
};

// Shadow, gradient and outline at once, written as a PNG into the build folder and checked there.
TEST_F(AALabel, ScreenshotShowsShadowGradientAndOutline)
{
    // Builds the same label with or without a shadow, so the two grabs differ only where the
    // shadow falls.
    auto makeLabel = [](bool shadow) {
        auto* label = new TAALabel(nullptr);
        label->SetAutoSize(false);
        label->SetBounds(0, 0, 260, 100);
        label->SetBorder(10);
        BigFont(*label, clLime);
        label->SetCaption("HUE");
        TAAEffect& e = label->Effect();
        e.BackColor = clWhite;
        e.Quality = aqHigh;
        e.FontEffect.Outline = true;
        e.FontEffect.Gradual.Enabled = true;
        e.FontEffect.Gradual.StartColor = clRed;
        e.FontEffect.Gradual.EndColor = clBlue;
        e.FontEffect.Shadow.Enabled = shadow;
        e.FontEffect.Shadow.Color = clBlack;
        e.FontEffect.Shadow.OffsetX = 6;
        e.FontEffect.Shadow.OffsetY = 6;
        e.FontEffect.Shadow.Blur = 0;
        e.FontEffect.Shadow.Alpha = 100;
        return std::unique_ptr<TAALabel>(label);
    };
    const QString path = QStringLiteral(PELLDRIN_BINARY_DIR "/aalabel_effects.png");
    ASSERT_TRUE(makeLabel(true)->grab().toImage().save(path, "PNG"));
    // The image is read back from disk, so the checks cover what was actually saved.
    const QImage shot = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(260, 100));
    const QImage plain = makeLabel(false)->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // outline counts lime pixels, the font colour drawn by the outline; textBox bounds every
    // non-white pixel of the unshadowed grab; a shadow pixel is white in that grab but changed in
    // the shadowed one.
    int outline = 0, shadowOnly = 0;
    QRect shadowBox, textBox;
    std::vector<std::pair<int, QRgb>> filled;  // gradient pixels inside the outline, by x
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            const QRgb q = plain.pixel(x, y);
            if (qGreen(p) > 200 && qRed(p) < 60 && qBlue(p) < 60)
                ++outline;
            if (q != qRgb(255, 255, 255))
                textBox |= QRect(x, y, 1, 1);
            if (q == qRgb(255, 255, 255) && p != q) {
                EXPECT_LT(Sum(p), Sum(q)) << "shadow pixels are darker, at " << x << "," << y;
                ++shadowOnly;
                shadowBox |= QRect(x, y, 1, 1);
            }
            // Low green with strong red or blue picks out gradient pixels and skips the lime
            // outline and the black shadow.
            if (qGreen(p) < 40 && std::max(qRed(p), qBlue(p)) > 150)
                filled.emplace_back(x, p);
        }
    EXPECT_GT(outline, 200) << "the outline has the font's colour";
    EXPECT_GT(shadowOnly, 200);
    // The shadow's far edges lie 6 pixels, the offset, beyond the text's edges, with 2 pixels
    // allowed for rounding.
    EXPECT_NEAR(shadowBox.right(), textBox.right() + 6, 2);
    EXPECT_NEAR(shadowBox.bottom(), textBox.bottom() + 6, 2);

    ASSERT_GT(filled.size(), 200u);
    // Sorting by x lets the leftmost and rightmost gradient pixels stand for the two ends of the
    // gradient.
    std::sort(filled.begin(), filled.end(), [](auto& a, auto& b) { return a.first < b.first; });
    const auto left = filled.front().second;
    const auto right = filled.back().second;
    EXPECT_GT(qRed(left), qBlue(left) + 100) << "the gradient starts red";
    EXPECT_GT(qBlue(right), qRed(right) + 100) << "and ends blue";
}

// A fresh label autosizes to 46 x 12. A longer caption grows it to exactly the measured extent of
// its text, a border of 5 adds 5 on each side, and a shadow offset of 20 with no blur makes it 20
// wider.
TEST_F(AALabel, AutoSizeFitsTheTextAndBorder)
{
    TAALabel label(nullptr);
    EXPECT_EQ(QSize(label.Width(), label.Height()), QSize(46, 12));
    EXPECT_TRUE(label.AutoSize());
    label.SetCaption("A much longer caption");
    const QSize fitted(label.Width(), label.Height());
    EXPECT_GT(fitted.width(), 46);
    TAATextBlock block;
    block.Lines = CaptionLines("A much longer caption", taLeftJustify);
    block.Font = label.Font().ToQFont();
    const QRect extent = MeasureTextBlock(block).Extent;
    EXPECT_EQ(fitted, extent.size());
    label.SetBorder(5);
    EXPECT_EQ(QSize(label.Width(), label.Height()), fitted + QSize(10, 10));

    label.Effect().FontEffect.Shadow.Enabled = true;
    label.Effect().FontEffect.Shadow.OffsetX = 20;
    label.Effect().FontEffect.Shadow.Blur = 0;
    // The effect's fields are changed in place, and AdjustBounds then refits the label to them.
    label.AdjustBounds();
    EXPECT_EQ(label.Width(), fitted.width() + 10 + 20);

    // With autosizing off, a new caption leaves the size as it was.
    label.SetAutoSize(false);
    label.SetCaption("x");
    EXPECT_EQ(label.Width(), fitted.width() + 30);
}

// With FadeDelay 100 the hover level climbs from 0 to 1 in 100 / kFadeInterval ticks of equal size
// and falls back over the same number after leaving. FadeTick is called directly, so no timer has
// to run.
TEST_F(AALabel, LinkLabelFadesIntoItsHoverLookAndBack)
{
    TAALinkLabel link(nullptr);
    int entered = 0, left = 0;
    link.OnMouseEnter = [&](TComponent*) { ++entered; };
    link.OnMouseLeave = [&](TComponent*) { ++left; };
    link.HotLink().FadeDelay = 100;
    ASSERT_TRUE(link.HotLink().Fade);
    Enter(link);
    EXPECT_EQ(entered, 1) << "the events the player hooks still run";
    EXPECT_TRUE(link.Hot());
    EXPECT_TRUE(link.Fading());
    EXPECT_EQ(link.HotLevel(), 0);
    // Integer division; the loop expects each tick to add 1 / steps to the level.
    const int steps = 100 / TAALinkLabel::kFadeInterval;
    for (int i = 1; i <= steps; ++i) {
        link.FadeTick();
        EXPECT_NEAR(link.HotLevel(), double(i) / steps, 1e-9);
    }
    EXPECT_FALSE(link.Fading());
    Leave(link);
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(link.Hot());
    for (int i = 0; i < steps; ++i)
        link.FadeTick();
    EXPECT_EQ(link.HotLevel(), 0);
    EXPECT_FALSE(link.Fading());

    // Without fading, and with fading but no delay, entering jumps straight to full hover and
    // leaving jumps straight back, with no fade left running.
    for (bool fade : {false, true}) {
        link.HotLink().Fade = fade;
        link.HotLink().FadeDelay = fade ? 0 : 100;  // no delay is no fading either
        Enter(link);
        EXPECT_EQ(link.HotLevel(), 1);
        EXPECT_FALSE(link.Fading());
        Leave(link);
        EXPECT_EQ(link.HotLevel(), 0);
    }
}

// Counts exact colours in the grabbed widget. Before hovering nothing is red and the white
// background shows; part way through the fade neither white nor yellow appears exactly; after five
// ticks in all, the red hover text and yellow background show and white is gone.
TEST_F(AALabel, LinkLabelDrawsTheHoverColours)
{
    TAALinkLabel link(nullptr);
    link.SetAutoSize(false);
    link.SetBounds(0, 0, 120, 50);
    BigFont(link, clBlack);
    link.SetCaption("Go");
    link.Effect().BackColor = clWhite;
    link.HotLink().BackColor = clYellow;
    link.HotLink().Color = clRed;
    link.HotLink().FadeDelay = 100;

    // Grabs a new image on each call, so the count follows the current hover level.
    auto count = [&](QRgb colour) {
        const QImage image = link.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    EXPECT_EQ(count(qRgb(255, 0, 0)), 0);
    EXPECT_GT(count(qRgb(255, 255, 255)), 1000);
    Enter(link);
    link.FadeTick();
    link.FadeTick();  // part way: neither look's colours exactly
    EXPECT_EQ(count(qRgb(255, 255, 0)), 0);
    EXPECT_EQ(count(qRgb(255, 255, 255)), 0);
    for (int i = 0; i < 3; ++i)
        link.FadeTick();
    EXPECT_GT(count(qRgb(255, 0, 0)), 200);
    EXPECT_GT(count(qRgb(255, 255, 0)), 1000);
    EXPECT_EQ(count(qRgb(255, 255, 255)), 0);
}

}  // namespace
