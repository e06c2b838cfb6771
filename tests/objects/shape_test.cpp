// The shape object: its stored form, the fill style driving the brush, repaint rules, the gradient
// bands, and screenshots of every shape, both bevel styles, the hatches and the gradients.
#include <gtest/gtest.h>

#include <QEvent>
#include <functional>
#include <memory>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "objects/ComponentClasses.h"
#include "objects/MyBevel.h"
#include "tests/support/TestApp.h"

namespace {

// Every test in this suite shares one setup, run once before the first test.
class ShapeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        InitComponentClasses();
        // Registration comes before ReadBack, which builds objects from the class name in stored
        // text.
        RegisterComponentClasses(TAllComponentClass);
    }
};

// Colours in the 0xRRGGBB form that Pixel and CountColor compare against. kShadow is the grey the
// probes expect on the dark bevel edges.
constexpr QRgb kYellow = 0xFFFF00, kWhite = 0xFFFFFF, kBlack = 0x000000, kShadow = 0x808080, kRed = 0xFF0000;

// The caller owns what TextToComponent returns from here on.
std::unique_ptr<TComponent> ReadBack(const AnsiString& text) { return std::unique_ptr<TComponent>(TextToComponent(text)); }

// A shape on a yellow panel, so that what the shape leaves undrawn shows.
struct Stage {
    // Being a member, the panel lives as long as the stage.
    TWinControl Panel{nullptr};
    TMBevel* Shape;
    Stage(int w, int h)
    {
        Panel.SetColor(clYellow);
        Panel.SetBounds(0, 0, w, h);
        // The shape has no owner; it is parented to the panel and sized to cover it fully.
        Shape = new TMBevel(nullptr);
        Shape->SetParent(&Panel);
        Shape->SetBounds(0, 0, w, h);
    }
    // Every screenshot's name starts with "shape_".
    QImage Shot(const std::string& name) { return ::Shot(Panel, ("shape_" + name).c_str()); }
};

// ---------------------------------------------------------------- stored form

TEST_F(ShapeTest, NewShapeWritesItsCreationValues)
{
    TMBevel shape(nullptr);
    const std::vector<AnsiString> expected = {
        "object TMBevel",         "  Left = 0",           "  Top = 0",           "  Width = 50",
        "  Height = 50",          "  StartColor = clWhite", "  EndColor = clBlack", "  Sound = False",
        "  SoundType = 'None'",   "  SoundOut = False",   "  SoundOutType = 'None'", "  SoundDown = False",
        "  SoundDownType = 'None'", "  SoundUp = False",  "  SoundUpType = 'None'", "  DSound = True",
        "  DDesign = True",       "  ClickAction = 'None'", "  Close = False",     "  WindowsMoveHandle = False",
        "end"};
    // A new shape writes only these lines, in this order.
    const AnsiString text = ComponentToText(shape);
    EXPECT_EQ(BlockLines(text), expected);
    // Writing what was read gives the same text, so the stored form round-trips.
    EXPECT_EQ(ComponentToText(*ReadBack(text)), text);
}

TEST_F(ShapeTest, ChangedShapeSurvivesWriteAndRead)
{
    TMBevel shape(nullptr);
    shape.Brush.SetColor(clAqua);
    shape.Pen.SetColor(clRed);
    shape.Pen.SetWidth(3);
    shape.Pen.SetStyle(psDot);
    shape.SetStartColor(clBlue);
    // A colour with no name is stored as a decimal number: 0x123456 is 1193046.
    shape.SetEndColor(TColor(0x123456));
    shape.SetShape(bsa_RoundRect);
    shape.SetStyle(bsy_Raised);
    // The fill style also sets the brush style, so the text holds both FillStyle and Brush.Style.
    shape.SetFillStyle(fsDiagCross);
    shape.ClickAction = "Go To Page";
    shape.ClickFiles = "Page2";
    shape.WindowsMoveHandle = true;
    shape.SetAlign(alBottom);
    // ParentShowHint set to false also brings a ShowHint = False line.
    shape.SetParentShowHint(false);
    const AnsiString text = ComponentToText(shape);
    const std::vector<AnsiString> lines = BlockLines(text);
    // Only presence is checked here, not the order of the lines.
    for (const char* line : {"  Brush.Color = clAqua", "  Brush.Style = bsDiagCross", "  Pen.Color = clRed",
                             "  Pen.Style = psDot", "  Pen.Width = 3", "  Align = alBottom", "  ParentShowHint = False",
                             "  ShowHint = False", "  StartColor = clBlue", "  EndColor = 1193046",
                             "  Shape = bsa_RoundRect", "  Style = bsy_Raised", "  FillStyle = fsDiagCross",
                             "  ClickFiles = 'Page2'", "  WindowsMoveHandle = True"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    auto read = ReadBack(text);
    EXPECT_EQ(ComponentToText(*read), text);
    // A failed cast would throw std::bad_cast and fail the test.
    auto& s = dynamic_cast<TMBevel&>(*read);
    EXPECT_EQ(s.Pen.Width(), 3);
    EXPECT_EQ(s.Brush.Style(), bsDiagCross);
    EXPECT_EQ(s.Shape(), bsa_RoundRect);
    EXPECT_EQ(s.EndColor(), TColor(0x123456));
}

TEST_F(ShapeTest, FillStyleSetsTheBrushStyle)
{
    const std::pair<TMFillStyle, TBrushStyle> cases[] = {
        {fsSolid, bsSolid},         {fsClear, bsClear},         {fsBDiagonal, bsBDiagonal},
        {fsCross, bsCross},         {fsDiagCross, bsDiagCross}, {fsFDiagonal, bsFDiagonal},
        {fsHorizontal, bsHorizontal}, {fsVertical, bsVertical},
    };
    TMBevel shape(nullptr);
    for (const auto& [fill, brush] : cases) {
        shape.SetFillStyle(fill);
        // Each hatch or plain fill maps to the brush style of the same name.
        EXPECT_EQ(shape.Brush.Style(), brush) << kFillStyleNames[fill];
    }
    for (int g = fsGradientTopBottom; g <= fsGradientLeftRightMiddle; ++g) {
        // Switching to fsClear first means a bsSolid seen next cannot be left over from the step
        // before.
        shape.SetFillStyle(fsClear);
        shape.SetFillStyle(static_cast<TMFillStyle>(g));
        // Every gradient uses a solid brush.
        EXPECT_EQ(shape.Brush.Style(), bsSolid) << kFillStyleNames[g];
    }
}

TEST_F(ShapeTest, PenWidthsFromFilesAreCheckedAndBoundedInDrawing)
{
    auto read = ReadBack("object Bevel1: TMBevel\r\n  Pen.Width = -4\r\nend\r\n");
    // The stored width is set aside and the default of 1 kept.
    EXPECT_EQ(dynamic_cast<TMBevel&>(*read).Pen.Width(), 1);  // a negative width is ignored

    // The widest pen covers the whole shape and still draws at once.
    Stage stage(40, 40);
    // Drawing with this width must not hang. Every one of the 40 x 40 pixels ends up black.
    stage.Shape->Pen.SetWidth(INT32_MAX);
    stage.Shape->SetShape(bsa_Circle);
    const QImage shot = stage.Shot("widest_pen");
    EXPECT_EQ(CountColor(shot, shot.rect(), kBlack), 40 * 40);
}

// Shape and Style repaint only when they change; the two colours always.
TEST_F(ShapeTest, SettersRepaintAsTheirRulesSay)
{
    TForm form(nullptr);
    auto* shape = new TMBevel(&form);
    shape->SetParent(&form);
    // Counts paint events on the shape and returns false, so each one still reaches the shape.
    struct PaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            Paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    shape->installEventFilter(&counter);
    form.Show();
    // Showing the form queues its first paints; they are flushed here so they are not counted
    // below.
    QCoreApplication::processEvents();
    // Flushes what is pending, zeroes the counter, applies the change, then flushes again and
    // returns the paints that change caused.
    auto paintsAfter = [&](const std::function<void()>& change) {
        QCoreApplication::processEvents();
        counter.Paints = 0;
        change();
        QCoreApplication::processEvents();
        return counter.Paints;
    };
    // The shape already has bsa_Box and bsy_Lowered, so setting them again must paint nothing.
    EXPECT_EQ(paintsAfter([&] { shape->SetShape(bsa_Box); }), 0);
    EXPECT_EQ(paintsAfter([&] { shape->SetStyle(bsy_Lowered); }), 0);
    EXPECT_GT(paintsAfter([&] { shape->SetShape(bsa_Frame); }), 0);
    // StartColor is already white, as the stored form shows, yet setting it still repaints.
    EXPECT_GT(paintsAfter([&] { shape->SetStartColor(clWhite); }), 0);
    EXPECT_GT(paintsAfter([&] { shape->SetEndColor(clBlack); }), 0);
    EXPECT_GT(paintsAfter([&] { shape->Pen.SetColor(clRed); }), 0);
    EXPECT_GT(paintsAfter([&] { shape->Brush.SetColor(clRed); }), 0);
    form.Hide();
}

// ---------------------------------------------------------------- gradient bands

TEST_F(ShapeTest, OneWayGradientHasOneRowPerBandOnA255PixelShape)
{
    // On a shape 255 high there are 256 one-row bands. Band i lies on row i in grey 255 - i, so
    // band 255 is black on row 255, just below the shape.
    const auto bands = GradientBands(fsGradientTopBottom, 10, 255, 0xFFFFFF, 0x000000);
    ASSERT_EQ(bands.size(), 256u);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(bands[i].Rect, QRect(0, i, 10, 1)) << i;
        EXPECT_EQ(bands[i].Color & 0xFFFFFF, qRgb(255 - i, 255 - i, 255 - i) & 0xFFFFFF) << i;
    }
    // The other way round: band i on row 254 - i.
    const auto up = GradientBands(fsGradientBottomTop, 10, 255, 0xFFFFFF, 0x000000);
    EXPECT_EQ(up[0].Rect, QRect(0, 254, 10, 1));
    EXPECT_EQ(up[255].Rect, QRect(0, -1, 10, 1));
    // The colours are in TColor's byte order, so a start of 0x0000FF reads as red.
    const auto left = GradientBands(fsGradientRightLeft, 255, 10, 0x0000FF, 0xFF0000);
    EXPECT_EQ(left[0].Rect, QRect(254, 0, 1, 10));
    EXPECT_EQ(left[0].Color & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF);  // ColorToRGB form: red in the low byte
    // A hatch style gives no bands at all.
    EXPECT_TRUE(GradientBands(fsCross, 10, 10, 0, 0).empty());
}

TEST_F(ShapeTest, MiddleGradientsRunTwiceAsFastFromTheirStartColour)
{
    struct Case {
        TMFillStyle Style;
        int Band;
        QRect Rect;
        int Grey;
    };
    // White to black on 255 x 255.
    const Case cases[] = {
        {fsGradientTopBottomMiddle, 0, QRect(0, 0, 255, 1), 255},
        {fsGradientTopBottomMiddle, 127, QRect(0, 127, 255, 1), 1},
        {fsGradientTopBottomMiddle, 128, QRect(0, 254, 255, 1), 255},
        {fsGradientMiddleTopBottom, 0, QRect(0, 127, 255, 1), 255},
        {fsGradientMiddleTopBottom, 128, QRect(0, 128, 255, 1), 255},
        {fsGradientMiddleTopBottom, 127, QRect(0, 0, 255, 1), 1},
        {fsGradientMiddleLeftRight, 0, QRect(126, 0, 1, 255), 255},
        {fsGradientMiddleLeftRight, 128, QRect(-2, 0, 1, 255), 255},
        {fsGradientMiddleLeftRight, 129, QRect(128, 0, 1, 255), 253},
        {fsGradientLeftRightMiddle, 200, QRect(182, 0, 1, 255), 111},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kFillStyleNames[c.Style] + " band " + std::to_string(c.Band));
        const auto bands = GradientBands(c.Style, 255, 255, 0xFFFFFF, 0x000000);
        EXPECT_EQ(bands[c.Band].Rect, c.Rect);
        EXPECT_EQ(qRed(bands[c.Band].Color), c.Grey);
    }
}

TEST_F(ShapeTest, GradientsCoverTheShapeWithoutGapsAndHideTheShapeBeneath)
{
    struct Case {
        TMFillStyle Style;
        QPoint StartAt, EndAt;  // where the start colour shows and where the colour nearest the end shows
    };
    const Case cases[] = {
        {fsGradientTopBottom, {30, 0}, {30, 99}},    {fsGradientBottomTop, {30, 99}, {30, 0}},
        {fsGradientLeftRight, {0, 50}, {59, 50}},    {fsGradientRightLeft, {59, 50}, {0, 50}},
        {fsGradientTopBottomMiddle, {30, 0}, {30, 49}}, {fsGradientMiddleTopBottom, {30, 50}, {30, 0}},
        {fsGradientMiddleLeftRight, {29, 50}, {0, 50}}, {fsGradientLeftRightMiddle, {0, 50}, {29, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kFillStyleNames[c.Style]);
        Stage stage(60, 100);
        // A circle is chosen so that an outline or a corner left yellow would show if the gradient
        // did not cover the whole box.
        stage.Shape->SetShape(bsa_Circle);
        stage.Shape->SetStartColor(clRed);
        stage.Shape->SetEndColor(clBlue);
        stage.Shape->SetFillStyle(c.Style);
        const QImage shot = stage.Shot(kFillStyleNames[c.Style]);
        EXPECT_EQ(CountColor(shot, shot.rect(), kYellow), 0);  // no gap, no circle left
        // Each end shows the band next to its colour: the band of the colour itself may fall between rows.
        EXPECT_GT(qRed(shot.pixel(c.StartAt)), 240);
        EXPECT_LT(qBlue(shot.pixel(c.StartAt)), 15);
        EXPECT_GT(qBlue(shot.pixel(c.EndAt)), 200);
        EXPECT_LT(qRed(shot.pixel(c.EndAt)), 60);
    }
}

// ---------------------------------------------------------------- shapes

TEST_F(ShapeTest, EachShapeDrawsItsEdgesInTheirColours)
{
    // A pixel to sample and the colour it must have.
    struct Probe {
        QPoint At;
        QRgb Color;
    };
    struct Case {
        TMBevelShape Shape;
        TMBevelStyle Style;
        std::vector<Probe> Probes;
    };
    // 50 x 50; lowered: shadow first, highlight second.
    const Case cases[] = {
        {bsa_Box, bsy_Lowered,
         {{{0, 0}, kShadow}, {{48, 0}, kShadow}, {{49, 0}, kWhite}, {{0, 49}, kShadow}, {{49, 49}, kWhite},
          {{1, 49}, kWhite}, {{25, 25}, kYellow}, {{1, 1}, kYellow}}},
        {bsa_Box, bsy_Raised, {{{0, 0}, kWhite}, {{49, 49}, kShadow}, {{25, 25}, kYellow}}},
        {bsa_Frame, bsy_Lowered,
         {{{0, 0}, kShadow}, {{1, 1}, kWhite}, {{48, 48}, kShadow}, {{49, 49}, kWhite}, {{25, 1}, kWhite},
          {{25, 2}, kYellow}}},
        {bsa_Frame, bsy_Raised, {{{0, 0}, kWhite}, {{1, 1}, kShadow}, {{48, 48}, kWhite}, {{49, 49}, kShadow}}},
        {bsa_TopLine, bsy_Lowered, {{{0, 0}, kShadow}, {{49, 0}, kShadow}, {{49, 1}, kWhite}, {{25, 2}, kYellow}}},
        {bsa_BottomLine, bsy_Lowered, {{{0, 48}, kShadow}, {{49, 49}, kWhite}, {{25, 47}, kYellow}}},
        {bsa_LeftLine, bsy_Lowered, {{{0, 49}, kShadow}, {{1, 0}, kWhite}, {{2, 25}, kYellow}}},
        {bsa_RightLine, bsy_Raised, {{{48, 0}, kWhite}, {{49, 49}, kShadow}, {{47, 25}, kYellow}}},
        {bsa_Spacer, bsy_Lowered, {{{0, 0}, kYellow}, {{49, 49}, kYellow}, {{25, 25}, kYellow}}},
        {bsa_Circle, bsy_Lowered, {{{25, 0}, kBlack}, {{25, 25}, kWhite}, {{0, 0}, kYellow}, {{0, 25}, kBlack}}},
        {bsa_RoundRect, bsy_Lowered, {{{0, 0}, kYellow}, {{25, 0}, kBlack}, {{0, 25}, kBlack}, {{25, 25}, kWhite}}},
    };
    // Each case gets a fresh 50 x 50 stage; the file name joins the shape name and the style name.
    for (const Case& c : cases) {
        const std::string name = kBevelShapeNames[c.Shape] + "_" + kBevelStyleNames[c.Style];
        SCOPED_TRACE(name);
        Stage stage(50, 50);
        // The other shape settings stay at their defaults here: a one-pixel pen, a white brush and
        // a black outline.
        stage.Shape->SetShape(c.Shape);
        stage.Shape->SetStyle(c.Style);
        const QImage shot = stage.Shot(name);
        for (const Probe& p : c.Probes)
            EXPECT_EQ(Pixel(shot, p.At.x(), p.At.y()), p.Color) << p.At.x() << "," << p.At.y();
    }
}

TEST_F(ShapeTest, CircleAndRoundRectSitInTheirBoxes)
{
    Stage stage(100, 50);
    stage.Shape->SetShape(bsa_Circle);
    QImage shot = stage.Shot("circle_wide");
    // The circle's box is (25, 0, 75, 50).
    EXPECT_EQ(Pixel(shot, 25, 25), kBlack);
    EXPECT_EQ(Pixel(shot, 24, 25), kYellow);
    EXPECT_EQ(Pixel(shot, 74, 25), kBlack);
    EXPECT_EQ(Pixel(shot, 75, 25), kYellow);
    EXPECT_EQ(Pixel(shot, 50, 0), kBlack);
    EXPECT_EQ(Pixel(shot, 50, 49), kBlack);

    // Corner ellipses of 12 x 12: the outline leaves the corner pixels and meets the edges 6 in.
    stage.Shape->SetShape(bsa_RoundRect);
    shot = stage.Shot("roundrect_wide");
    EXPECT_EQ(Pixel(shot, 0, 0), kYellow);
    EXPECT_EQ(Pixel(shot, 99, 49), kYellow);
    EXPECT_EQ(Pixel(shot, 6, 0), kBlack);
    EXPECT_EQ(Pixel(shot, 99, 25), kBlack);
    EXPECT_EQ(Pixel(shot, 1, 1), kYellow);

    // A wider pen widens the bevel lines and insets the circle by half its width.
    stage.Shape->Pen.SetWidth(5);
    stage.Shape->SetShape(bsa_Box);
    shot = stage.Shot("box_pen5");
    // Row 1 and row 48 fall inside the wider dark and light lines.
    EXPECT_EQ(Pixel(shot, 50, 1), kShadow);
    EXPECT_EQ(Pixel(shot, 50, 48), kWhite);
    EXPECT_EQ(Pixel(shot, 50, 25), kYellow);
}

TEST_F(ShapeTest, HatchesShowInTheCircleAndNowhereElse)
{
    // A 20 x 20 square at the circle's middle: 400 pixels, all inside the circle.
    auto interior = [](const QImage& shot) { return shot.copy(QRect(15, 15, 20, 20)); };
    std::vector<QImage> patterns;
    // Only the non-gradient fills are covered, fsSolid through fsVertical.
    for (int f = fsSolid; f <= fsVertical; ++f) {
        const auto fill = static_cast<TMFillStyle>(f);
        SCOPED_TRACE(kFillStyleNames[f]);
        Stage stage(50, 50);
        stage.Shape->Brush.SetColor(clRed);
        stage.Shape->SetFillStyle(fill);
        stage.Shape->SetShape(bsa_Circle);
        const QImage circle = interior(stage.Shot("circle_" + kFillStyleNames[f]));
        // Every interior pixel should be either the brush's red or the panel's yellow.
        const int red = CountColor(circle, circle.rect(), kRed), yellow = CountColor(circle, circle.rect(), kYellow);
        if (fill == fsSolid) {
            EXPECT_EQ(red, 400);
        } else if (fill == fsClear) {
            EXPECT_EQ(yellow, 400);
        } else {
            EXPECT_GT(red, 20);  // hatch lines on the page's colour, no background of their own
            EXPECT_GT(yellow, 200);
            EXPECT_EQ(red + yellow, 400);
        }
        // Every pattern must differ from all the ones before it.
        for (const QImage& other : patterns)
            EXPECT_NE(circle, other);
        patterns.push_back(circle);

        // On a box, frame, line or spacer the brush shows nowhere.
        for (TMBevelShape plain : {bsa_Box, bsa_Frame, bsa_TopLine, bsa_Spacer}) {
            // Each plain shape is shot with the current fill, then with fsSolid. Equal images show
            // that the brush is not drawn. The fill is restored for the next shape.
            stage.Shape->SetShape(plain);
            const QImage hatched = stage.Shot("plain");
            stage.Shape->SetFillStyle(fsSolid);
            EXPECT_EQ(hatched, stage.Shot("plain")) << kBevelShapeNames[plain];
            stage.Shape->SetFillStyle(fill);
        }
    }
}

TEST_F(ShapeTest, DashedPenDrawsGapsInTheBevel)
{
    Stage stage(80, 20);
    stage.Shape->Pen.SetStyle(psDash);
    stage.Shape->SetShape(bsa_TopLine);
    const QImage shot = stage.Shot("topline_dash");
    // Only the shape's top row is counted. Between 40 and 80 dark pixels means some gaps are
    // drawn, but dashes still cover more than half of the row.
    const int dark = CountColor(shot, QRect(0, 0, 80, 1), kShadow);
    EXPECT_GT(dark, 40);
    EXPECT_LT(dark, 80);
}

}  // namespace
