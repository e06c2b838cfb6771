// Balloon hints and the project settings holder: placement, the balloon as drawn in each direction
// (saved as PNG), the hint style's effect on the application, and the holder's stored form.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCursor>
#include <QFontMetrics>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "classlib/Screen.h"
#include "objects/CustomHintLabel.h"
#include "objects/Customhint.h"
#include "tests/support/TestApp.h"

namespace {

// Colours as 0xRRGGBB with no alpha byte, since they are compared directly with what Pixel
// returns. White is the form behind the balloon, yellow the body, red the outline and purple the
// shadow, as the checks below use them.
const QRgb kWhite = 0xFFFFFF, kYellow = 0xFFFF00, kHintRed = 0xFF0000, kPurple = 0x800080;

// A pixel counts as text when blue beats both red and green by more than 64. Pure blue (0,0,255)
// is text. White, the yellow body (255,255,0), the red outline and the purple shadow (128,0,128,
// where blue 128 is not above 0+64... only over red by 0) are not, so only the blue hint font
// matches.
bool IsText(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    return b > r + 64 && b > g + 64;
}

// The first row of the image holding text pixels; -1 when none does.
int FirstTextRow(const QImage& image, int fromRow = 0, int toRow = -1)
{
    // A negative toRow means up to the last row. Both ends are then clamped to the image, so a
    // band reaching past the image scans only its rows inside it; for example, fromRow -5 starts
    // at row 0.
    if (toRow < 0)
        toRow = image.height() - 1;
    for (int y = std::max(fromRow, 0); y <= std::min(toRow, image.height() - 1); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsText(image.pixel(x, y)))
                return y;
    return -1;
}

// Each case puts a W×H text on an 800×600 screen. A 100×30 text makes a 116×50 up balloon, so up
// at y 300 gives top 300−5−50 = 245 and down gives 300+15 = 315. Right directions put the left
// edge at the pointer's x, and left ones at x−116+6, so 750 gives 640. At x 684 the balloon ends
// exactly at 800 and still fits. A 900-wide text gives 400−916+6 = −510, and a 700-high up balloon
// gives 300−5−720 = −425.
TEST(HintPlacement, TurnsToTheSideThatFitsAndAlwaysEnds)
{
    const QSize screen(800, 600);
    const struct {
        const char* What;
        THintDirection Preferred;
        QPoint Cursor;
        int W, H;
        THintDirection Direction;
        QPoint Corner;
    } cases[] = {
        {"room everywhere", hdUpRight, {400, 300}, 100, 30, hdUpRight, {400, 245}},
        {"exactly at the right edge", hdUpRight, {684, 300}, 100, 30, hdUpRight, {684, 245}},
        {"right edge opens left", hdUpRight, {750, 300}, 100, 30, hdUpLeft, {640, 245}},
        {"top opens downwards", hdUpRight, {400, 20}, 100, 30, hdDownRight, {400, 35}},
        {"bottom right corner ends up left", hdDownRight, {750, 580}, 100, 30, hdUpLeft, {640, 525}},
        {"left edge opens right", hdDownLeft, {50, 300}, 100, 30, hdDownRight, {50, 315}},
        {"down left with room", hdDownLeft, {400, 300}, 100, 30, hdDownLeft, {290, 315}},
        // Wider than the room on both sides: the last side tried stays, and the height still counts.
        {"too wide for either side", hdUpRight, {400, 300}, 900, 30, hdUpLeft, {-510, 245}},
        {"too wide, near the top", hdUpRight, {400, 20}, 900, 30, hdDownLeft, {-510, 35}},
        // Taller than the room above and below.
        {"too tall", hdUpRight, {400, 300}, 100, 700, hdDownRight, {400, 315}},
        {"too wide and too tall", hdDownLeft, {400, 300}, 900, 700, hdUpRight, {400, -425}},
    };
    // The size is checked against the direction actually chosen, not the preferred one, so a
    // balloon that turns between up and down must also change its height between 50 and 59.
    for (const auto& c : cases) {
        const THintPlace place = PlaceHint(c.Preferred, c.Cursor, c.W, c.H, screen);
        EXPECT_EQ(place.Direction, c.Direction) << c.What;
        EXPECT_EQ(place.Corner, c.Corner) << c.What;
        EXPECT_EQ(place.Size, BalloonSize(place.Direction, c.W, c.H)) << c.What;
    }
    // Width grows by 16 in every direction, and height by 20 going up and 29 going down, the same
    // sums the drawing test uses.
    EXPECT_EQ(BalloonSize(hdUpLeft, 100, 30), QSize(116, 50));
    EXPECT_EQ(BalloonSize(hdDownLeft, 100, 30), QSize(116, 59));
}

// A white main form over the whole screen with a hint style on it, and the pointer in its middle.
class BalloonTest : public ::testing::Test {
protected:
    // The form is borderless, white and covers the screen, so every shot pixel outside the balloon
    // body is white. The TCustomhint, owned by the form, puts the balloon in as the application's
    // hint window. The pointer is set to (400,400) because the balloon's place is checked against
    // it.
    void SetUp() override
    {
        TestApp();
        form = new TForm(&Application());
        form->SetBorderStyle(bsNone);
        form->SetColor(clWhite);
        form->SetBounds(0, 0, Screen().Width(), Screen().Height());
        Application().SetMainForm(form);
        form->Show();
        style = new TCustomhint(form);
        QCursor::setPos(cursor);
    }
    // The hint style is reset before the form that owns the style is deleted, so the next test
    // starts with the standard hint window and the application's standard timings.
    void TearDown() override
    {
        ResetHintStyle();
        ApplicationHints().SetShowHint(false);
        ApplicationHints().SetShowHint(true);
        delete form;
    }
    // Null whenever the application's hint window is not a balloon, for example after
    // ResetHintStyle.
    TNewHint* Balloon() const { return dynamic_cast<TNewHint*>(ApplicationHints().HintWindow()); }
    // Shows the text as the application's hint for the pointer and returns the balloon as drawn.
    QImage Show(const AnsiString& text, const char* shotName)
    {
        TNewHint* balloon = Balloon();
        EXPECT_NE(balloon, nullptr);
        // On a missing balloon the failure is already recorded and an empty image comes back, so
        // the size assertion that follows fails.
        if (!balloon)
            return {};
        // The text is measured with the whole screen width as its widest line, and the balloon is
        // then shown with that rectangle.
        balloon->ActivateHint(balloon->CalcHintRect(Screen().Width(), text), text);
        return Shot(*balloon, shotName);
    }

    const QPoint cursor{400, 400};
    TForm* form = nullptr;
    TCustomhint* style = nullptr;
};

// For each direction the same text is shown, and the balloon's size, place against the pointer,
// tip, fill, shadow and first text row are checked. The rows and heights of all four are then
// compared.
TEST_F(BalloonTest, EachDirectionHasItsSizePointerShadowAndText)
{
    const AnsiString text = "Balloon hint & text";
    // Indexed by the direction's enum value, so the four directions are taken to be 0 to 3.
    int firstTextRow[4] = {};
    int height[4] = {};
    for (THintDirection d : {hdUpRight, hdUpLeft, hdDownRight, hdDownLeft}) {
        SCOPED_TRACE(kHintDirectionNames[d]);
        style->SetHintDirection(d);
        const QImage image = Show(text, ("balloon_" + kHintDirectionNames[d]).c_str());
        TNewHint& balloon = *Balloon();
        const QRect textRect = balloon.CalcHintRect(Screen().Width(), text);
        const bool up = d == hdUpRight || d == hdUpLeft;
        const bool right = d == hdUpRight || d == hdDownRight;
        // The same sums as BalloonSize: a 100×30 text rectangle gives 116×50 going up and 116×59
        // going down.
        const int W = textRect.width() + 16, H = textRect.height() + (up ? 20 : 29);

        // Size and place: the pointer's tip lies 5 pixels above or 15 below the hot spot, at its x.
        EXPECT_EQ(balloon.Direction, d);
        ASSERT_EQ(image.size(), QSize(W, H));
        // Right balloons have their tip at the left edge, so Left equals the pointer's x. Left
        // balloons have it 6 pixels in from the right edge, so Left + W − 6 does.
        EXPECT_EQ(balloon.Left() + (right ? 0 : W - 6), cursor.x());
        // Up balloons end 5 pixels above the pointer, their bottom Top + H being y − 5; down
        // balloons start 15 below it.
        EXPECT_EQ(up ? balloon.Top() + H : balloon.Top(), up ? cursor.y() - 5 : cursor.y() + 15);

        // The tip: the only outline pixels of the pointer's end row lie at its corner.
        const int tipRow = up ? H - 1 : 0;
        // The tip is on the bottom row of an up balloon and the top row of a down one, in the same
        // column as the pointer's x.
        const int tipX = right ? 0 : W - 6;
        int outline = 0;
        for (int x = 0; x < W; ++x)
            if (Pixel(image, x, tipRow) == kHintRed) {
                ++outline;
                // Outline pixels up to 2 columns either side of the tip's column are accepted, and
                // any further out fail.
                EXPECT_LE(std::abs(x - tipX), 2) << "x " << x;
            }
        EXPECT_GE(outline, 1);

        // The body is filled; outside it the form shows through.
        const int bodyTop = up ? 0 : 15, bodyBottom = up ? H - 14 : H - 8;
        // The body covers rows 0 to H−14 going up and 15 to H−8 going down. The sample 10 pixels
        // in from the right, halfway down the body, must be yellow.
        EXPECT_EQ(Pixel(image, W - 10, (bodyTop + bodyBottom) / 2), kYellow);
        // The top-right pixel lies outside the body, at row 0 going up and row 2 going down, where
        // the white form shows.
        EXPECT_EQ(Pixel(image, W - 1, up ? 0 : 2), kWhite);

        // The shadow is a checkerboard: right strip and bottom strip, shadow exactly where x + y is even.
        const int stripTop = up ? 12 : 27, stripBottom = up ? H - 14 : H - 7;
        // The right strip is the last 6 columns, from row 12 (up) or 27 (down) down to the body's
        // bottom. The bottom strip is rows H−13 to H−10 or H−8 to H−4, checked only from column 40
        // to W−41.
        const int bottomTop = up ? H - 13 : H - 8, bottomEnd = up ? H - 10 : H - 4;
        int wrong = 0, shadow = 0;
        auto check = [&](int x, int y) {
            // Every checked pixel must be purple where x + y is even and white where it is odd;
            // for example, (W−6, 12) is purple when W is even.
            const QRgb expected = (x + y) % 2 == 0 ? kPurple : kWhite;
            wrong += Pixel(image, x, y) != expected;
            shadow += Pixel(image, x, y) == kPurple;
        };
        for (int y = stripTop; y <= stripBottom; ++y)
            for (int x = W - 6; x < W; ++x)
                check(x, y);
        for (int y = bottomTop; y <= bottomEnd; ++y)
            for (int x = 40; x < W - 40; ++x)
                check(x, y);
        EXPECT_EQ(wrong, 0);
        // Strips with no rows would leave wrong at 0, so at least 21 shadow pixels must also be
        // found.
        EXPECT_GT(shadow, 20);

        // −1 would mean no blue text at all; the comparisons after the loop rely on real rows, and
        // up right must start below row 0.
        firstTextRow[d] = FirstTextRow(image);
        height[d] = H;
    }
    // A down balloon is 9 pixels taller and its text starts 15 pixels lower.
    EXPECT_EQ(height[hdDownRight], height[hdUpRight] + 9);
    // The 9-pixel difference is 29 − 20, and the text moves down by the 15 rows that the pointer
    // takes above a down body.
    EXPECT_EQ(firstTextRow[hdDownRight], firstTextRow[hdUpRight] + 15);
    EXPECT_EQ(firstTextRow[hdDownLeft], firstTextRow[hdUpLeft] + 15);
    EXPECT_GT(firstTextRow[hdUpRight], 0);
}

// The text passes 255 characters and ends with a line holding only LAST, so text in the last
// line's band shows that the end was drawn too.
TEST_F(BalloonTest, ALongHintIsDrawnWhole)
{
    AnsiString text;
    // "hint " is added five characters at a time until there are at least 290, then "\nLAST" adds
    // 5 more.
    while (text.size() < 290)
        text += "hint ";
    text += "\nLAST";
    ASSERT_GT(text.size(), 255u);
    const QImage image = Show(text, "balloon_long");
    const QRect textRect = Balloon()->CalcHintRect(Screen().Width(), text);
    const int lineSpacing = QFontMetrics(style->HintFont().ToQFont()).lineSpacing();
    // textBottom takes the text to start 3 rows into the balloon and the measured rectangle to be
    // 2 rows taller than the text. A 20-row rectangle gives 21, so the band checked is the
    // lineSpacing rows ending at row 20. The style's default up-right direction keeps the body at
    // row 0.
    const int textBottom = 3 + textRect.height() - 2;
    // At least three lines of height means the long text wrapped, so the last band is well away
    // from the first line.
    ASSERT_GE(textRect.height() - 2, 3 * lineSpacing);
    // Text in the last line's band, which holds only "LAST".
    EXPECT_GE(FirstTextRow(image, textBottom - lineSpacing, textBottom - 1), textBottom - lineSpacing);
}

// The style's OnSelectHintDirection lets one showing turn another way, depending on the control
// under the pointer.
TEST_F(BalloonTest, EachControlMayChooseItsDirectionWithoutChangingTheStyle)
{
    TLabel* label = new TLabel(form);
    label->SetParent(form);
    // The label covers 350 to 449 both ways, so the pointer at (400,400) is over it.
    label->SetBounds(350, 350, 100, 100);
    // The handler gets the control under the pointer and the direction to change; leaving it alone
    // keeps the style's direction.
    style->OnSelectHintDirection = [&](TControl* control, THintDirection& direction) {
        if (control == label)
            direction = hdDownLeft;
    };
    Show("over the label", "balloon_chosen");
    EXPECT_EQ(Balloon()->Direction, hdDownLeft);
    // The choice applies to that showing only, and the style itself keeps hdUpRight.
    EXPECT_EQ(style->HintDirection(), hdUpRight);

    label->SetBounds(0, 0, 10, 10);  // the pointer is over the form alone now
    Show("over the form", "balloon_form");
    EXPECT_EQ(Balloon()->Direction, hdUpRight);
}

// After SetUp the balloon is the hint window, owned by the application and drawing in the style's
// font. The application uses clBackground as the hint colour and the style's timings of 600, 1000
// and 100.
TEST_F(BalloonTest, TheStyleInstallsTheBalloonAndSetsTheApplicationsTimings)
{
    TApplicationHints& hints = ApplicationHints();
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_TRUE(Balloon()->CanvasFont == style->HintFont());
    EXPECT_EQ(Balloon()->Owner(), &Application());
    EXPECT_EQ(hints.HintColor(), clBackground);
    EXPECT_EQ(hints.HintPause, 600);
    EXPECT_EQ(hints.HintHidePause, 1000);
    EXPECT_EQ(hints.HintShortPause, 100);

    // A pause set to the value it has leaves the application alone; a new one reaches it.
    hints.HintPause = 123;
    // 123 is set on the application directly. Setting the style's pause to its own 600 must not
    // overwrite it, since the style passes a pause on only when its own value changes.
    style->SetHintPauseTime(600);
    EXPECT_EQ(hints.HintPause, 123);
    style->SetHintPauseTime(700);
    EXPECT_EQ(hints.HintPause, 700);
    style->SetHintHidePauseTime(1500);
    style->SetHintShortPauseTime(80);
    EXPECT_EQ(hints.HintHidePause, 1500);
    EXPECT_EQ(hints.HintShortPause, 80);

    // A new font renews the balloon window, which measures in that font.
    TFont font = style->HintFont();
    // Balloon() is fetched again after the font changes because the window may then be a new
    // object.
    font.Name = "Courier New";
    style->SetHintFont(font);
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_TRUE(Balloon()->CanvasFont == font);

    // The standard look comes back with ResetHintStyle.
    ResetHintStyle();
    // ResetHintStyle brings back clInfoBk and the pauses 500 and 2000.
    EXPECT_EQ(hints.HintColor(), clInfoBk);
    EXPECT_EQ(hints.HintPause, 500);
    EXPECT_EQ(hints.HintHidePause, 2000);
    // The class the application now makes hint windows from is not the balloon; the window made to
    // check this is freed by the unique_ptr.
    std::unique_ptr<THintWindow> standard(HintWindowClass()(nullptr));
    EXPECT_EQ(dynamic_cast<TNewHint*>(standard.get()), nullptr);

    // A style read from text installs the balloon when its reading ends.
    TCustomhint read(nullptr);
    // read has no owner. ResetHintStyle first takes the balloon away, so its return can only come
    // from the reading.
    ResetHintStyle();
    TextToComponent("object TCustomhint\r\n  HintFont.Name = 'Arial'\r\nend\r\n", &read);
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(Balloon()->CanvasFont.Name, "Arial");
}

// A fresh style writes only its font, whose values are all written; direction, colours and timings
// at their defaults are left out. Each changed value appears in its own place, the colour as a
// decimal integer, with 0x123456 giving 1193046.
TEST(HintStyle, StoredFormWritesOnlyChangedValues)
{
    TestApp();
    TCustomhint style(nullptr);
    EXPECT_EQ(BlockLines(ComponentToText(style)),
              (std::vector<AnsiString>{"object TCustomhint", "  HintFont.Charset = DEFAULT_CHARSET", "  HintFont.Color = clBlue",
                                       "  HintFont.Height = -16", "  HintFont.Name = 'MS   Sans   Serif'",
                                       "  HintFont.Style = [fsBold, fsItalic]", "end"}));
    style.SetHintDirection(hdDownRight);
    style.SetHintBorderColor(TColor(0x123456));
    style.SetHintShortPauseTime(50);
    EXPECT_EQ(BlockLines(ComponentToText(style)),
              (std::vector<AnsiString>{"object TCustomhint", "  HintDirection = hdDownRight", "  HintBorderColor = 1193046",
                                       "  HintFont.Charset = DEFAULT_CHARSET", "  HintFont.Color = clBlue",
                                       "  HintFont.Height = -16", "  HintFont.Name = 'MS   Sans   Serif'",
                                       "  HintFont.Style = [fsBold, fsItalic]", "  HintShortPauseTime = 50", "end"}));
    // The style's setters reach the application, so the standard hint style is put back for the
    // tests that follow.
    ResetHintStyle();
}

// A 16×16 opaque red image is saved in Qt's ICO format into memory, giving the bytes of an icon
// file for TIcon to load.
std::string IconFileBytes()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "ICO");
    return bytes.toStdString();
}

// The holder keeps the same hint values as the style but stores them for the project instead of
// applying them.
TEST(ProjectSettingsHolder, CreationValuesAndStoredForm)
{
    TestApp();
    TApplicationHints& hints = ApplicationHints();
    // The application's pause is read before the holder exists, to show at the end that neither
    // making nor setting the holder touched it.
    const int pauseBefore = hints.HintPause;
    TCustomHintLabel holder(nullptr);
    EXPECT_EQ(holder.Width(), 65);
    EXPECT_EQ(holder.Height(), 17);
    EXPECT_TRUE(holder.Enabled());
    EXPECT_TRUE(holder.AutoSize());
    EXPECT_EQ(holder.HintDirection(), hdUpRight);
    EXPECT_EQ(holder.HintColor(), clYellow);
    EXPECT_EQ(holder.HintBorderColor(), clRed);
    EXPECT_EQ(holder.HintShadowColor(), clPurple);
    EXPECT_EQ(holder.HintFont().Name, "MS   Sans   Serif");
    EXPECT_EQ(holder.HintFont().Size(), 12);
    EXPECT_EQ(holder.HintFont().Color, clBlue);
    // Style is a bit set with one bit per font style value.
    EXPECT_EQ(holder.HintFont().Style, (1u << fsBold) | (1u << fsItalic));
    EXPECT_EQ(holder.HintPauseTime(), 600);
    EXPECT_EQ(holder.HintHidePauseTime(), 1000);
    EXPECT_EQ(holder.HintShortPauseTime(), 100);
    EXPECT_TRUE(holder.Ficon().Empty());

    // Hint values equal to their declared defaults and Enabled True are not written.
    EXPECT_EQ(BlockLines(ComponentToText(holder)),
              (std::vector<AnsiString>{"object TCustomHintLabel", "  Left = 0", "  Top = 0", "  Width = 65", "  Height = 17",
                                       "  HintFont.Charset = DEFAULT_CHARSET", "  HintFont.Color = clBlue",
                                       "  HintFont.Height = -16", "  HintFont.Name = 'MS   Sans   Serif'",
                                       "  HintFont.Style = [fsBold, fsItalic]", "end"}));

    // The holder's setters never reach the application.
    holder.SetHintPauseTime(4321);
    EXPECT_EQ(hints.HintPause, pauseBefore);
}

// Every setting is changed from its creation value, including a caption with quotes, Enabled false
// and an icon, so a round trip through text shows each one is written and read back.
TEST(ProjectSettingsHolder, EveryValueSurvivesWritingAndReading)
{
    TestApp();
    // Registration lets TextToComponent make the holder from the class name written in the text.
    RegisterClass(ComponentClassOf<TCustomHintLabel>());
    TCustomHintLabel holder(nullptr);
    holder.SetCaption("My 'Menu'");
    holder.SetEnabled(false);
    holder.SetHintDirection(hdUpLeft);
    holder.SetHintColor(clAqua);
    holder.SetHintBorderColor(clNavy);
    holder.SetHintShadowColor(TColor(0x00AABBCC));
    TFont font;
    font.Name = "Verdana";
    font.SetSize(9);
    holder.SetHintFont(font);
    holder.SetHintPauseTime(300);
    holder.SetHintHidePauseTime(5000);
    holder.SetHintShortPauseTime(20);
    TIcon icon;
    TMemoryStream iconFile(IconFileBytes());
    icon.LoadFromStream(iconFile);
    ASSERT_FALSE(icon.Empty());
    holder.SetFicon(icon);
    holder.FileDescription = "Menu of the disc";
    holder.CompanyName = "Company";
    holder.LegalCopyright = "\xA9 2026";

    const AnsiString text = ComponentToText(holder);
    // The icon is written as a binary data block.
    EXPECT_NE(text.find("  Ficon.Data = {"), AnsiString::npos) << text;
    std::unique_ptr<TComponent> read(TextToComponent(text));
    auto* copy = dynamic_cast<TCustomHintLabel*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Caption(), "My 'Menu'");
    EXPECT_FALSE(copy->Enabled());
    EXPECT_EQ(copy->HintDirection(), hdUpLeft);
    EXPECT_EQ(copy->HintColor(), clAqua);
    EXPECT_EQ(copy->HintBorderColor(), clNavy);
    EXPECT_EQ(copy->HintShadowColor(), TColor(0x00AABBCC));
    EXPECT_TRUE(copy->HintFont() == font);
    EXPECT_EQ(copy->HintPauseTime(), 300);
    EXPECT_EQ(copy->HintHidePauseTime(), 5000);
    EXPECT_EQ(copy->HintShortPauseTime(), 20);
    // The icons are compared by the data each one writes.
    EXPECT_EQ(copy->Ficon().WriteData(), icon.WriteData());
    EXPECT_EQ(copy->FileDescription, "Menu of the disc");
    EXPECT_EQ(copy->CompanyName, "Company");
    EXPECT_EQ(copy->LegalCopyright, "\xA9 2026");
    // Writing the copy again gives the same text, so reading changed nothing.
    EXPECT_EQ(ComponentToText(*copy), text);
}

}  // namespace
