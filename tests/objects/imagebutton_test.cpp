// The image button: its stored form (with Margin and Spacing surviving a reload), the placement of
// picture and caption in the six layouts, the proportional fit, the state machine of hover, press,
// drag-off and disabling, and screenshots of each layout and style.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMouseEvent>
#include <functional>
#include <memory>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "objects/ComponentClasses.h"
#include "objects/MyImageButton.h"
#include "tests/support/TestApp.h"

namespace {

// Runs once before any test of the suite: the application object is made first, then the component
// class tables are set up and registered.
class ImageButtonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestApp();
        InitComponentClasses();
        RegisterComponentClasses(TAllComponentClass);
    }
};

// Colours as 0xRRGGBB with no alpha byte; kFace, kShadow and kDarkShadow are the tones the frame
// tests expect, and kYellow is the panel colour that shows wherever the button paints nothing.
constexpr QRgb kCyan = 0x00FFFF, kBlue = 0x0000FF, kGreen = 0x00FF00, kRed = 0xFF0000, kMagenta = 0xFF00FF, kYellow = 0xFFFF00;
constexpr QRgb kWhite = 0xFFFFFF, kFace = 0xD4D0C8, kShadow = 0x808080, kDarkShadow = 0x404040;

// A bitmap picture of one colour, with its bottom-left pixel in another (the transparent colour).
void FillPicture(TPicture& picture, int w, int h, QRgb color, QRgb corner)
{
    // Sets the corner to (0, h - 1): for a 4 x 3 picture that is (0, 2). Passing the same colour
    // twice gives a picture of one colour throughout.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    image.setPixel(0, h - 1, corner);
    TBitmap bitmap;
    bitmap.SetImage(image);
    picture.SetGraphic(&bitmap);
}

// The smallest rectangle holding every pixel of the colour; null when there is none.
QRect BoundsOf(const QImage& image, QRgb color)
{
    // A null QRect united with another gives the other, so the first match starts the bounds;
    // matches at (2, 3) and (5, 4) give QRect(2, 3, 4, 2). The scan visits all w x h pixels.
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Pixel(image, x, y) == color)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Owns whatever TextToComponent returns, so each read-back component is deleted at the end of its
// test.
std::unique_ptr<TComponent> ReadBackButton(const AnsiString& text) { return std::unique_ptr<TComponent>(TextToComponent(text)); }

void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons held)
{
    // Press and release carry the left button as the changing button and moves carry none; held is
    // the button state after the event, so a release holds nothing. The global position is mapped
    // from the widget, and sendEvent delivers synchronously.
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
void Press(QWidget* w, QPoint p) { SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton); }
void Release(QWidget* w, QPoint p) { SendMouse(w, QEvent::MouseButtonRelease, p, Qt::NoButton); }
// A move with the left button held, as in a drag.
void DragTo(QWidget* w, QPoint p) { SendMouse(w, QEvent::MouseMove, p, Qt::LeftButton); }
void Enter(QWidget* w)
{
    // Local, window and screen positions are all (5, 5), whatever the widget's size or place.
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(w, &e);
}
void Leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// ---------------------------------------------------------------- stored form

TEST_F(ImageButtonTest, NewButtonWritesItsCreationValues)
{
    TMImageButton button(nullptr);
    // The expected block is five geometry lines, then five lines for each of the four fonts in
    // font order, then 20 property lines ending in end: 45 lines in all.
    std::vector<AnsiString> expected = {"object TMImageButton", "  Left = 0", "  Top = 0", "  Width = 100", "  Height = 25"};
    for (const char* font : {"Font", "FontIn", "FontOut", "FontDown"})
        for (const AnsiString& line : {AnsiString(".Charset = DEFAULT_CHARSET"), AnsiString(".Color = clWindowText"),
                                       AnsiString(".Height = -11"), AnsiString(".Name = 'MS Sans Serif'"),
                                       AnsiString(".Style = []")})
            expected.push_back("  " + AnsiString(font) + line);
    for (const char* line :
         {"  ButtonLayout = bbsImageStretch", "  ButtonStyle = bbsDefault", "  Margin = 0", "  Spacing = 0", "  TextX = 0",
          "  TextY = 0", "  Sound = False", "  SoundType = 'None'", "  SoundOut = False", "  SoundOutType = 'None'",
          "  SoundDown = False", "  SoundDownType = 'None'", "  SoundUp = False", "  SoundUpType = 'None'",
          "  Slide = False", "  ButtomType = 'Normal'", "  ClickAction = 'None'", "  Close = False",
          "  Proportional = False", "end"})
        expected.push_back(line);
    const AnsiString text = ComponentToText(button);
    EXPECT_EQ(BlockLines(text), expected);
    // Writing the read-back button must give the same text, so every written value survives one
    // read.
    EXPECT_EQ(ComponentToText(*ReadBackButton(text)), text);
    EXPECT_EQ(button.State(), TMyImageButton::StateUp);
    EXPECT_FALSE(button.Hovered());
}

// A Margin or Spacing of 2, the class library's declared default, would not be written and would
// come back as the creation value 0.
TEST_F(ImageButtonTest, EveryMarginAndSpacingSurvivesAReload)
{
    // 0 is the creation value, 2 the declared default named above, and 7 an ordinary value.
    for (int value : {0, 2, 7}) {
        SCOPED_TRACE(value);
        TMImageButton button(nullptr);
        button.SetMargin(value);
        button.SetSpacing(value);
        auto read = ReadBackButton(ComponentToText(button));
        auto& b = dynamic_cast<TMImageButton&>(*read);
        EXPECT_EQ(b.Margin(), value);
        EXPECT_EQ(b.Spacing(), value);
    }
    // A block without them reads as a new button.
    auto read = ReadBackButton("object ImageButton1: TMImageButton\r\n  Caption = 'Go'\r\nend\r\n");
    EXPECT_EQ(dynamic_cast<TMImageButton&>(*read).Margin(), 0);
}

TEST_F(ImageButtonTest, ChangedButtonSurvivesWriteAndRead)
{
    TMImageButton button(nullptr);
    button.SetCaption("Install");
    button.SetButtonLayout(bbsImageLeft);
    button.SetButtonStyle(bbsFlat);
    // ImageNormal and ImageOver get distinct sizes so each can be told apart after reading;
    // ImageDown is left empty and must still have no graphic after the reload.
    FillPicture(button.ImageNormal, 4, 3, kBlue, kMagenta);
    FillPicture(button.ImageOver, 3, 2, kGreen, kMagenta);
    button.SetTextX(-3);
    button.SetTextY(5);
    button.SetProportional(true);
    button.Slide = true;
    button.ButtomType = "Ok";
    button.FontIn.Color = clRed;
    // Disabled before writing, so the text must carry Enabled = False and the read-back button
    // must start in the disabled state.
    button.SetEnabled(false);
    button.ClickAction = "Run Program";
    button.Files = "\\setup.exe";
    button.CommentName = "Install";
    const AnsiString text = ComponentToText(button);
    auto read = ReadBackButton(text);
    EXPECT_EQ(ComponentToText(*read), text);
    auto& b = dynamic_cast<TMImageButton&>(*read);
    EXPECT_EQ(b.Caption(), "Install");
    EXPECT_EQ(b.ButtonLayout(), bbsImageLeft);
    EXPECT_EQ(b.ImageNormal.Width(), 4);
    EXPECT_EQ(b.ImageDown.Graphic(), nullptr);
    EXPECT_EQ(b.ImageOver.Height(), 2);
    EXPECT_FALSE(b.Enabled());
    EXPECT_EQ(b.State(), TMyImageButton::StateDisabled);
    EXPECT_EQ(b.FontIn.Color, clRed);
    // The stored text uses CR LF line endings, so the search includes them.
    EXPECT_NE(text.find("  Enabled = False\r\n"), AnsiString::npos);
    EXPECT_NE(text.find("  ImageNormal.Data = {"), AnsiString::npos);
}

TEST_F(ImageButtonTest, SettersKeepTheirRules)
{
    TMImageButton button(nullptr);
    button.SetMargin(5);
    // A negative margin leaves the previous value of 5 in place.
    button.SetMargin(-1);  // ignored
    EXPECT_EQ(button.Margin(), 5);
    // Fonts are copied; changing the source later does not reach the button.
    TFont font;
    font.Color = clLime;
    button.SetFontIn(font);
    font.Color = clRed;
    EXPECT_EQ(button.FontIn.Color, clLime);
    // Setting FontIn does not change the font drawn at the moment.
    EXPECT_EQ(button.Font().Color, clWindowText);
    // The picture is cleared after SetImageDown, so the button's width of 2 shows it holds its own
    // picture.
    TPicture picture;
    FillPicture(picture, 2, 2, kBlue, kBlue);
    button.SetImageDown(picture);
    picture.Clear();
    EXPECT_EQ(button.ImageDown.Width(), 2);
}

// ---------------------------------------------------------------- placement

TEST_F(ImageButtonTest, PlacementOfPictureAndCaptionFollowsTheLayoutTable)
{
    // Button 100 x 40, picture 20 x 10, caption 30 x 12, Margin 4, Spacing 3, TextX 1, TextY 2.
    struct Case {
        TImageButtonLayout Layout;
        int Shift;
        QPoint Picture, Caption;
    };
    // Left layout traced: picture at Margin 4 across and (40 - 10) / 2 = 15 down; caption at 4 +
    // 20 + 3 + TextX 1 = 28 across and (40 - 12) / 2 + TextY 2 = 16 down. Right layout mirrors
    // this: picture at 100 - 4 - 20 = 76, caption at 76 - 3 - 30 + 1 = 44.
    const Case cases[] = {
        {bbsImageLeft, 0, {4, 15}, {28, 16}},   {bbsImageRight, 0, {76, 15}, {44, 16}},
        {bbsImageTop, 0, {40, 9}, {36, 21}},    {bbsImageBottom, 0, {40, 23}, {36, 11}},
        {bbsImageMiddle, 0, {40, 15}, {36, 16}}, {bbsImageStretch, 0, {0, 0}, {36, 16}},
        // Sliding moves everything by 2; top and bottom add it twice to the second coordinate.
        {bbsImageLeft, 2, {6, 17}, {30, 18}},   {bbsImageRight, 2, {78, 17}, {46, 18}},
        {bbsImageTop, 2, {42, 11}, {38, 25}},   {bbsImageBottom, 2, {42, 27}, {38, 13}},
        {bbsImageMiddle, 2, {42, 17}, {38, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kImageButtonLayoutNames[c.Layout] + " shift " + std::to_string(c.Shift));
        // Arguments: layout, button size, picture size, caption size, Margin, Spacing, TextX,
        // TextY and the slide shift.
        const auto place = PlaceImageButtonContent(c.Layout, {100, 40}, {20, 10}, {30, 12}, 4, 3, 1, 2, c.Shift);
        // The stretch picture covers the whole button, so its {0, 0} entry is not compared.
        if (c.Layout != bbsImageStretch) {
            EXPECT_EQ(place.Picture, c.Picture);
        }
        EXPECT_EQ(place.Caption, c.Caption);
    }
    // Margin and Spacing act only in the left and right layouts.
    for (TImageButtonLayout layout : {bbsImageTop, bbsImageBottom, bbsImageMiddle, bbsImageStretch}) {
        // Margin 9 and Spacing 7 against 0 and 0, with all offsets zero, must place both items
        // identically.
        const auto a = PlaceImageButtonContent(layout, {100, 40}, {20, 10}, {30, 12}, 0, 0, 0, 0, 0);
        const auto b = PlaceImageButtonContent(layout, {100, 40}, {20, 10}, {30, 12}, 9, 7, 0, 0, 0);
        EXPECT_EQ(a.Picture, b.Picture);
        EXPECT_EQ(a.Caption, b.Caption);
    }
    // Halves round toward zero, also below zero.
    EXPECT_EQ(PlaceImageButtonContent(bbsImageMiddle, {10, 10}, {21, 21}, {}, 0, 0, 0, 0, 0).Picture, QPoint(-5, -5));
    // Stored values of any size stay within the painter's range.
    const auto far = PlaceImageButtonContent(bbsImageLeft, {10, 10}, {1, 1}, {1, 1}, INT32_MAX, INT32_MAX, INT32_MAX, 0, 0);
    EXPECT_GT(far.Caption.x(), 0);
}

TEST_F(ImageButtonTest, ProportionalFitKeepsThePicturesShapeCentred)
{
    // Arguments are picture width and height, then client width and height. 200 x 100 into 100 x
    // 100 scales by one half to 100 x 50, centred at (100 - 50) / 2 = 25.
    EXPECT_EQ(FitProportional(200, 100, 100, 100), QRect(0, 25, 100, 50));  // (0, 25, 100, 75)
    EXPECT_EQ(FitProportional(100, 200, 100, 100), QRect(25, 0, 50, 100));
    // The fit also enlarges: 50 x 50 into 100 x 40 grows to 40 x 40, centred at (100 - 40) / 2 =
    // 30.
    EXPECT_EQ(FitProportional(50, 50, 100, 40), QRect(30, 0, 40, 40));
    // Fitting the width would give 100 x 33, taller than 20, so the height limits it: 60 x 20 at
    // (100 - 60) / 2 = 20.
    EXPECT_EQ(FitProportional(300, 100, 100, 20), QRect(20, 0, 60, 20));  // wide, client even wider
    // A zero-width picture has no shape to keep, so it fills the whole client.
    EXPECT_EQ(FitProportional(0, 10, 100, 40), QRect(0, 0, 100, 40));
}

// ---------------------------------------------------------------- states

TEST_F(ImageButtonTest, HoverPressReleaseAndDisableFollowTheStateTable)
{
    TMImageButton button(nullptr);
    button.FontIn.Color = clBlue;
    button.FontDown.Color = clRed;
    button.FontOut.Color = clGreen;
    std::vector<AnsiString> log;
    button.OnMouseEnter = [&](TComponent*) { log.push_back("enter"); };
    button.OnMouseLeave = [&](TComponent*) { log.push_back("leave"); };
    // Logs the State() value at the moment OnClick runs.
    button.OnClick = [&](TComponent*) { log.push_back("click state " + std::to_string(button.State())); };

    // Entering selects FontIn, pressing FontDown, and releasing inside goes back to FontIn with
    // one click.
    Enter(&button);
    EXPECT_TRUE(button.Hovered());
    EXPECT_EQ(button.Font().Color, clBlue);
    Press(&button, {10, 10});
    EXPECT_EQ(button.State(), TMyImageButton::StateDown);
    EXPECT_EQ(button.Font().Color, clRed);
    Release(&button, {10, 10});
    EXPECT_EQ(button.State(), TMyImageButton::StateUp);
    EXPECT_EQ(button.Font().Color, clBlue);

    // Dragged off: released in look and hover, still down until the release, which does not click.
    Press(&button, {10, 10});
    // x = 300 lies outside the 100-wide button.
    DragTo(&button, {300, 10});
    EXPECT_FALSE(button.Hovered());
    EXPECT_EQ(button.State(), TMyImageButton::StateDown);
    EXPECT_EQ(button.Font().Color, clGreen);
    Release(&button, {300, 10});
    Leave(&button);  // Qt reports the leave only after the release: it was reported already
    EXPECT_EQ(button.State(), TMyImageButton::StateUp);
    // A single leave in the log: the drag-off reported it, and the later Leave event adds nothing;
    // the release outside adds no click.
    EXPECT_EQ(log, (std::vector<AnsiString>{"enter", "click state 0", "leave"}));

    // Changing FontIn while hovered shows only at the next enter.
    Enter(&button);
    // Font() keeps the colour taken at entry, so the change shows only after a leave and a new
    // enter.
    button.FontIn.Color = clYellow;
    EXPECT_EQ(button.Font().Color, clBlue);
    Leave(&button);
    Enter(&button);
    EXPECT_EQ(button.Font().Color, clYellow);

    button.SetEnabled(false);
    EXPECT_EQ(button.State(), TMyImageButton::StateDisabled);
    button.SetEnabled(true);
    EXPECT_EQ(button.State(), TMyImageButton::StateUp);
}

// ---------------------------------------------------------------- screenshots

// A button on a yellow panel, so that what the button leaves undrawn shows.
struct Stage {
    // The button fills the panel exactly, so yellow in a shot marks pixels the button left
    // unpainted.
    TWinControl Panel{nullptr};
    TMImageButton* Button;
    Stage(int w, int h)
    {
        Panel.SetColor(clYellow);
        Panel.SetBounds(0, 0, w, h);
        Button = new TMImageButton(nullptr);
        Button->SetParent(&Panel);
        Button->SetBounds(0, 0, w, h);
    }
    // Calls the global Shot helper, prefixing every name with imagebutton_.
    QImage Shot(const std::string& name) { return ::Shot(Panel, ("imagebutton_" + name).c_str()); }
};

TEST_F(ImageButtonTest, NewButtonPaintsAPlainPushButtonFace)
{
    Stage stage(100, 25);
    const QImage up = stage.Shot("new");
    // Raised face: white top-left, dark shadow at the outer bottom-right, shadow one pixel inside
    // it, face colour in the middle.
    EXPECT_EQ(Pixel(up, 0, 0), kWhite);
    EXPECT_EQ(Pixel(up, 99, 24), kDarkShadow);
    EXPECT_EQ(Pixel(up, 98, 23), kShadow);
    EXPECT_EQ(Pixel(up, 50, 12), kFace);
    EXPECT_EQ(Pixel(up, 0, 24), kDarkShadow);  // bottom-left corner belongs to the dark edge
    Enter(stage.Button);
    Press(stage.Button, {5, 5});
    const QImage down = stage.Shot("new_pressed");
    // Pressed face inverts the frame: dark shadow at the outer top-left, shadow one pixel inside,
    // white at the bottom-right.
    EXPECT_EQ(Pixel(down, 0, 0), kDarkShadow);
    EXPECT_EQ(Pixel(down, 1, 1), kShadow);
    EXPECT_EQ(Pixel(down, 99, 24), kWhite);
    EXPECT_EQ(Pixel(down, 50, 12), kFace);
}

TEST_F(ImageButtonTest, EachLayoutPlacesThePictureWhereTheTableSays)
{
    // Walks the layout enumeration as a contiguous range from bbsImageLeft to bbsImageStretch.
    for (int l = bbsImageLeft; l <= bbsImageStretch; ++l) {
        const auto layout = static_cast<TImageButtonLayout>(l);
        SCOPED_TRACE(kImageButtonLayoutNames[l]);
        Stage stage(100, 40);
        TMImageButton& b = *stage.Button;
        // The corner is also cyan, so the whole picture counts in BoundsOf.
        FillPicture(b.ImageNormal, 20, 10, kCyan, kCyan);  // light, so the dark caption stands out on it
        b.SetCaption("Go");
        b.SetButtonLayout(layout);
        b.SetMargin(4);
        b.SetSpacing(3);
        const QImage shot = stage.Shot(kImageButtonLayoutNames[l]);
        const QFontMetrics metrics(b.Font().ToQFont());
        // The caption size is measured from the button's own font so the expected places match
        // what is drawn.
        const QSize caption(metrics.horizontalAdvance("Go"), metrics.height());
        const auto place = PlaceImageButtonContent(layout, {100, 40}, {20, 10}, caption, 4, 3, 0, 0, 0);
        // Stretch covers the whole 100 x 40 button; every other layout puts the 20 x 10 picture at
        // the computed point.
        const QRect expected = layout == bbsImageStretch ? QRect(0, 0, 100, 40) : QRect(place.Picture, QSize(20, 10));
        EXPECT_EQ(BoundsOf(shot, kCyan), expected);
        // The caption is drawn on top, where the table puts it.
        int dark = 0;
        for (int y = place.Caption.y(); y < place.Caption.y() + caption.height(); ++y)
            for (int x = place.Caption.x(); x < place.Caption.x() + caption.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 60;
        EXPECT_GT(dark, 5);
    }
}

TEST_F(ImageButtonTest, StylesDrawTheirFramesInEachState)
{
    struct Case {
        TImageButtonStyle Style;
        const char* State;
        // Yellow at a corner means nothing was painted there and the panel shows.
        QRgb TopLeft, BottomRight;  // the corner pixels (0, 0) and (W-1, H-1)
    };
    const Case cases[] = {
        {bbsDefault, "normal", kWhite, kDarkShadow},  {bbsDefault, "hover", kWhite, kDarkShadow},
        {bbsDefault, "pressed", kDarkShadow, kWhite},  {bbsDefault, "draggedoff", kWhite, kDarkShadow},
        {bbsFlat, "normal", kYellow, kYellow},         {bbsFlat, "hover", kWhite, kShadow},
        {bbsFlat, "pressed", kShadow, kWhite},         {bbsFlat, "draggedoff", kWhite, kShadow},
        {bbsFlat, "disabled", kYellow, kYellow},       {bbsBorderNone, "normal", kYellow, kYellow},
        {bbsBorderNone, "hover", kYellow, kYellow},   {bbsBorderNone, "pressed", kYellow, kYellow},
    };
    for (const Case& c : cases) {
        const std::string name = kImageButtonStyleNames[c.Style] + "_" + c.State;
        SCOPED_TRACE(name);
        Stage stage(60, 30);
        TMImageButton& b = *stage.Button;
        b.SetButtonStyle(c.Style);
        b.SetButtonLayout(bbsImageMiddle);
        const std::string state = c.State;
        if (state == "disabled")
            b.SetEnabled(false);
        // Every state but normal and disabled begins with an enter, then a press where needed,
        // then a drag to x = 200, outside the 60-wide button, following a real pointer's order.
        if (state != "normal" && state != "disabled")
            Enter(&b);
        if (state == "pressed" || state == "draggedoff")
            Press(&b, {5, 5});
        if (state == "draggedoff")
            DragTo(&b, {200, 5});
        const QImage shot = stage.Shot(name);
        EXPECT_EQ(Pixel(shot, 0, 0), c.TopLeft);
        EXPECT_EQ(Pixel(shot, 59, 29), c.BottomRight);
    }
}

TEST_F(ImageButtonTest, PicturesFollowHoverPressAndTheFlatStylesTransparency)
{
    Stage stage(40, 30);
    TMImageButton& b = *stage.Button;
    b.SetButtonLayout(bbsImageMiddle);
    FillPicture(b.ImageNormal, 10, 10, kBlue, kMagenta);
    FillPicture(b.ImageOver, 10, 10, kGreen, kMagenta);
    FillPicture(b.ImageDown, 10, 10, kRed, kMagenta);
    // Default style: the bitmap is drawn whole, its bottom-left pixel included.
    QImage shot = stage.Shot("pictures_normal");
    // Middle layout in 40 x 30: the 10 x 10 picture sits at (40 - 10) / 2 = 15 and (30 - 10) / 2 =
    // 10. Pixel (15, 19) is its magenta bottom-left corner.
    EXPECT_EQ(BoundsOf(shot, kBlue), QRect(15, 10, 10, 10));
    EXPECT_EQ(Pixel(shot, 15, 19), kMagenta);

    Enter(&b);
    EXPECT_EQ(BoundsOf(stage.Shot("pictures_hover"), kGreen), QRect(15, 10, 10, 10));
    Press(&b, {5, 5});
    EXPECT_EQ(BoundsOf(stage.Shot("pictures_pressed"), kRed), QRect(15, 10, 10, 10));
    DragTo(&b, {200, 5});
    // Dragged off, the normal picture returns while the button stays down; the release outside
    // ends the press before the style changes.
    EXPECT_EQ(BoundsOf(stage.Shot("pictures_draggedoff"), kBlue), QRect(15, 10, 10, 10));
    Release(&b, {200, 5});

    // Flat and borderless: the bottom-left colour lets the page show through.
    for (TImageButtonStyle style : {bbsFlat, bbsBorderNone}) {
        b.SetButtonStyle(style);
        shot = stage.Shot("pictures_" + kImageButtonStyleNames[style]);
        // The corner (15, 19) shows the yellow panel while its neighbour keeps the picture's blue.
        EXPECT_EQ(Pixel(shot, 15, 19), kYellow);
        EXPECT_EQ(Pixel(shot, 16, 19), kBlue);
    }

    // A disabled button never shows its hover picture.
    Enter(&b);
    b.SetEnabled(false);
    // Disabling keeps the hover flag but must hide every green pixel.
    EXPECT_TRUE(b.Hovered());
    EXPECT_TRUE(BoundsOf(stage.Shot("pictures_disabled"), kGreen).isNull());
}

TEST_F(ImageButtonTest, SlideMovesThePressedContent)
{
    Stage stage(60, 30);
    TMImageButton& b = *stage.Button;
    b.SetButtonLayout(bbsImageLeft);
    b.SetMargin(3);
    b.Slide = true;
    FillPicture(b.ImageNormal, 10, 10, kBlue, kBlue);
    // Left layout with Margin 3: x = 3, y = (30 - 10) / 2 = 10; pressed with Slide, both move by
    // 2, giving (5, 12).
    EXPECT_EQ(BoundsOf(stage.Shot("slide_up"), kBlue), QRect(3, 10, 10, 10));
    Enter(&b);
    Press(&b, {5, 5});
    EXPECT_EQ(BoundsOf(stage.Shot("slide_down"), kBlue), QRect(5, 12, 10, 10));
}

TEST_F(ImageButtonTest, StretchWithProportionalFitsThePicture)
{
    Stage stage(100, 100);
    TMImageButton& b = *stage.Button;
    // Borderless, so no frame covers the picture's edge pixels.
    b.SetButtonStyle(bbsBorderNone);
    FillPicture(b.ImageNormal, 200, 100, kBlue, kMagenta);
    EXPECT_EQ(BoundsOf(stage.Shot("stretch"), kBlue), QRect(0, 0, 100, 100));
    b.SetProportional(true);
    // Proportional matches FitProportional(200, 100, 100, 100) above: 100 x 50 at y = 25.
    EXPECT_EQ(BoundsOf(stage.Shot("stretch_proportional"), kBlue), QRect(0, 25, 100, 50));
    // Proportional has no effect outside the stretch layout.
    FillPicture(b.ImageNormal, 20, 10, kBlue, kMagenta);
    b.SetButtonLayout(bbsImageMiddle);
    // Middle layout places the 20 x 10 picture unscaled at (100 - 20) / 2 = 40 and (100 - 10) / 2
    // = 45.
    EXPECT_EQ(BoundsOf(stage.Shot("middle_proportional"), kBlue), QRect(40, 45, 20, 10));
    // Stretch without a picture draws the face and the caption only.
    b.ImageNormal.Clear();
    b.SetButtonLayout(bbsImageStretch);
    b.SetButtonStyle(bbsDefault);
    EXPECT_EQ(Pixel(stage.Shot("stretch_empty"), 50, 20), kFace);
}

TEST_F(ImageButtonTest, DisabledCaptionIsGreyWhateverItsFont)
{
    Stage stage(80, 25);
    TMImageButton& b = *stage.Button;
    b.SetButtonStyle(bbsBorderNone);
    b.SetCaption("Exit");
    TFont red = b.FontOut;
    red.Color = clRed;
    b.SetFontOut(red);
    // Red is set both as FontOut and as the current Font, so the disabled shot shows whether
    // disabling overrides both.
    b.SetFont(red);
    auto reddish = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qRed(image.pixel(x, y)) > 150 && qGreen(image.pixel(x, y)) < 90;
        return n;
    };
    EXPECT_GT(reddish(stage.Shot("caption_enabled")), 10);
    b.SetEnabled(false);
    const QImage grey = stage.Shot("caption_disabled");
    EXPECT_EQ(reddish(grey), 0);
    int greyish = 0;  // clGrayText, blended into the yellow at the glyph edges
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = grey.pixel(x, y);
            // Equal red and green below 200 with some blue; plain yellow has blue 0 and red 255,
            // so the panel is excluded.
            greyish += qRed(p) == qGreen(p) && qRed(p) < 200 && qBlue(p) > 50;
        }
    EXPECT_GT(greyish, 10);
}

}  // namespace
