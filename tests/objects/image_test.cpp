// The picture object and the page pictures: stored form of a new and a changed object, the display
// styles, where the picture is drawn, AutoSize, the GIF switch, the mouse notifications the player
// hooks, and screenshots of the normal, hover and transparent looks.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QPainter>
#include <QSet>
#include <functional>
#include <memory>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "objects/ComponentClasses.h"
#include "objects/MyImage.h"
#include "objects/MyImageG.h"
#include "tests/support/TestApp.h"

using namespace std::string_literals;

namespace {

// Each test builds its objects from scratch; the suite set-up only prepares the application and
// the class registry once before the first test runs.
class ImageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // An application object has to exist before any widget such as TForm or TMImage is
        // created.
        TestApp();
        InitComponentClasses();
        // The read-backs below turn stored text into objects of the class named there, so the
        // classes are registered once for the whole suite.
        RegisterComponentClasses(TAllComponentClass);
    }
};

// Wraps the read object in a unique_ptr so each test frees it when the pointer goes out of scope.
std::unique_ptr<TComponent> ReadBack(const AnsiString& text) { return std::unique_ptr<TComponent>(TextToComponent(text)); }

// A bitmap of one colour, with an optional second colour in its bottom-left pixel.
void SetSolid(TPicture& picture, int w, int h, QColor color, QColor bottomLeft = QColor())
{
    // Format_RGB32 has no alpha channel, so any transparency seen later comes from the picture's
    // transparent colour and not from the pixels.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    if (bottomLeft.isValid())
        image.setPixelColor(0, h - 1, bottomLeft);
    TBitmap bitmap;
    bitmap.SetImage(image);
    picture.SetGraphic(&bitmap);
}

// Writes the low byte first, then the high one. For example, 2 gives the bytes 0x02 and 0x00, and
// 0x1234 gives 0x34 then 0x12.
AnsiString LE16(int v) { return AnsiString{char(v & 0xFF), char(v >> 8 & 0xFF)}; }

// A looping GIF89a of 2 x 2 pixels with one colour per frame (indices into red, green, blue,
// white). A clear code after every pixel keeps the LZW codes 3 bits wide.
AnsiString LoopingGif(const std::vector<uint8_t>& frameColors)
{
    AnsiString gif = "GIF89a" + LE16(2) + LE16(2) + "\x81\x00\x00"s;
    gif += "\xFF\x00\x00"s "\x00\xFF\x00"s "\x00\x00\xFF"s "\xFF\xFF\xFF"s;
    gif += "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"s;
    // Each entry in frameColors adds one frame, so a call with {0, 2} yields a two-frame loop.
    for (uint8_t color : frameColors) {
        gif += "\x21\xF9\x04\x00"s + LE16(2) + "\x00\x00"s;
        gif += "\x2C"s + LE16(0) + LE16(0) + LE16(2) + LE16(2) + "\x00\x02"s;
        AnsiString codes;
        uint32_t bits = 0;
        int count = 0;
        // Packs 3-bit codes into bytes starting from the low bits. Each complete byte is moved
        // into codes, and any leftover bits stay in bits, with their count kept in count.
        auto put = [&](uint32_t code) {
            bits |= code << count;
            count += 3;
            // With three bits per code, the third put brings count to 9. One byte goes out and
            // count drops to 1, so the bits that carry over keep their place.
            for (; count >= 8; count -= 8, bits >>= 8)
                codes += char(bits & 0xFF);
        };
        // Code 4 is the clear code, and it is sent again after every pixel. Because the code table
        // is reset each time, it never grows, and the codes stay 3 bits wide.
        put(4);
        for (int i = 0; i < 4; ++i) {
            put(color);
            put(4);
        }
        // Each frame uses ten codes, which is 30 bits. Three full bytes are written inside put,
        // and six bits are still left in count after the end code.
        put(5);
        // This flushes those leftover six bits as a fourth byte, so every frame's data is exactly
        // 4 bytes long.
        if (count > 0)
            codes += char(bits & 0xFF);
        // The data goes into a sub-block: a length byte (here 4), the bytes themselves, and then a
        // zero-length block that ends the frame's data.
        gif += char(codes.size()) + codes + '\0';
    }
    return gif + ";";
}

void SetGif(TPicture& picture, const std::vector<uint8_t>& frameColors)
{
    TGIFImage gif;
    // The GIF is parsed into TGIFImage first and only then handed to the picture, so Graphic() can
    // be cast back to TGIFImage afterwards.
    gif.ReadData(LoopingGif(frameColors));
    picture.SetGraphic(&gif);
}

// ---------------------------------------------------------------- stored form

const std::vector<AnsiString> kNewImageLines = {
    "object TMImage", "  Left = 0", "  Top = 0", "  Width = 105", "  Height = 105", "  DisplayStyle = 'Normal'",
    "  Sound = False", "  SoundType = 'None'", "  SoundOut = False", "  SoundOutType = 'None'", "  SoundDown = False",
    "  SoundDownType = 'None'", "  SoundUp = False", "  SoundUpType = 'None'", "  DSound = True", "  DDesign = True",
    "  ClickAction = 'None'", "  Close = False", "  Supported = True", "  WindowsMoveHandle = False",
    "  SelectPic = 1", "  PlayGif = False", "end"};

TEST_F(ImageTest, NewObjectsWriteTheirCreationValuesAndReadBackTheSame)
{
    // Each case names the class expected back from the text, the object's creation values, and the
    // exact lines those values must produce when written.
    struct KindCase {
        const char* Name;
        std::function<TComponent*()> Create;
        std::vector<AnsiString> Expected;
    };
    const std::vector<KindCase> cases = {
        {"TMImage", [] { return new TMImage(nullptr); }, kNewImageLines},
        {"TMyImageG", [] { return new TMyImageG(nullptr); },
         {"object TMyImageG", "  Left = 0", "  Top = 0", "  Width = 105", "  Height = 105", "end"}},
        {"TMyImageG", [] {
             auto* g = new TMyImageG(nullptr);
             g->SetName("BackImage");
             g->SetPageName("Main");
             return g;
         },
         {"object BackImage: TMyImageG", "  Left = 0", "  Top = 0", "  Width = 105", "  Height = 105",
          "  PageName = 'Main'", "end"}},
    };
    // Every case makes three checks. The written lines must match exactly, the text must read back
    // as the same class, and writing the read object again must reproduce the same text.
    for (const KindCase& k : cases) {
        SCOPED_TRACE(k.Name);
        std::unique_ptr<TComponent> object(k.Create());
        const AnsiString text = ComponentToText(*object);
        EXPECT_EQ(BlockLines(text), k.Expected);
        std::unique_ptr<TComponent> read = ReadBack(text);
        EXPECT_EQ(read->ClassName(), k.Name);
        EXPECT_EQ(ComponentToText(*read), text);
    }
}

// Every own, common and picture-control setting changed away from its creation value survives a
// write and a read, pictures byte for byte.
TEST_F(ImageTest, ChangedImageSurvivesWriteAndRead)
{
    // Every value set below differs from its creation value, so each one has to be written out
    // explicitly and cannot come back only through defaults.
    TMImage image(nullptr);
    image.SetName("Image1");
    image.SetBounds(10, 20, 64, 48);
    SetSolid(image.Picture(), 8, 4, Qt::red);
    image.SetPictureOut(image.Picture());
    SetSolid(image.PictureIn, 8, 4, Qt::blue);
    SetSolid(image.PictureDown, 8, 4, Qt::green);
    SetSolid(image.GraphicComment, 2, 2, Qt::yellow);
    // This style turns on Stretch, Center and Proportional and leaves AutoSize off, which the
    // checks after the read-back confirm.
    image.SetDisplayStyle("StretchCenterProportional");
    image.SetTransparent(true);
    image.SoundType = "Sound2";
    image.SoundUp = true;
    image.CommentText = "A picture";
    image.CommentViewer = "Memo1";
    image.GraphicCommentViewer = "Image2";
    image.DSound = false;
    image.DDesign = false;
    image.ClickAction = "Go To Page";
    image.Files = "Second";
    image.Parameter = "p";
    image.StartDirectory = "\\";
    image.Close = true;
    image.PicUpS = "up.bmp";
    image.PicDownS = "down.bmp";
    image.Supported = false;
    image.WindowsMoveHandle = true;
    image.SelectPic = 2;
    image.CursorFile = "\\hand.cur";
    image.CommentName = "Logo";
    image.PageName = "Main";
    image.SetHint("Logo");
    image.SetShowHint(true);
    image.PlayGif = true;
    image.ObjectLoadFile.Add("Memo1=\\a.txt");

    const AnsiString text = ComponentToText(image);
    std::unique_ptr<TComponent> read = ReadBack(text);
    auto* back = dynamic_cast<TMImage*>(read.get());
    ASSERT_NE(back, nullptr);
    // Writing the read object again must give the original text, which shows that no property is
    // lost or changed on the round trip.
    EXPECT_EQ(ComponentToText(*back), text);
    EXPECT_EQ(back->DisplayStyle(), "StretchCenterProportional");
    EXPECT_TRUE(back->Stretch() && back->Center() && back->Proportional() && !back->AutoSize());
    EXPECT_TRUE(back->Transparent());
    EXPECT_EQ(back->Picture().Data(), image.Picture().Data());
    EXPECT_EQ(back->PictureOut.Data(), image.Picture().Data());
    EXPECT_EQ(back->PictureIn.Data(), image.PictureIn.Data());
    EXPECT_EQ(back->PictureDown.Data(), image.PictureDown.Data());
    EXPECT_EQ(back->GraphicComment.Data(), image.GraphicComment.Data());
    EXPECT_EQ(back->SelectPic, 2);
    EXPECT_FALSE(back->Supported);
    EXPECT_TRUE(back->PlayGif);
    EXPECT_EQ(back->PicDownS, "down.bmp");
    EXPECT_EQ(back->ObjectLoadFile.Lines, std::vector<AnsiString>{"Memo1=\\a.txt"});
    EXPECT_EQ(back->Left(), 10);
    EXPECT_EQ(back->Height(), 48);
    // The pictures follow the own properties' order: state pictures first, then the control's.
    EXPECT_LT(text.find("PictureDown.Data"), text.find("PictureIn.Data"));
    // PictureOut is written before DisplayStyle, and Picture is written before PictureDown.
    EXPECT_LT(text.find("PictureOut.Data"), text.find("DisplayStyle"));
    EXPECT_LT(text.find("Picture.Data"), text.find("PictureDown.Data"));
}

// An emptied text comes back as its creation value; Booleans are always written.
TEST_F(ImageTest, EmptiedTextsComeBackAsCreationValues)
{
    TMImage image(nullptr);
    image.ClickAction = "";
    // An empty DisplayStyle is also stored, and after the read-back it shows up as 'Normal'.
    image.SetDisplayStyle("");
    const AnsiString text = ComponentToText(image);
    EXPECT_EQ(text.find("ClickAction"), AnsiString::npos);
    std::unique_ptr<TComponent> read = ReadBack(text);
    auto* back = dynamic_cast<TMImage*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ClickAction, "None");
    EXPECT_EQ(back->DisplayStyle(), "Normal");
}

// ---------------------------------------------------------------- display style and drawing

TEST_F(ImageTest, DisplayStyleSetsTheFittingFlags)
{
    struct StyleCase {
        const char* Before;
        const char* Style;
        bool AutoSize, Stretch, Center, Proportional;
    };
    // Before is the style set first, and an empty Before keeps the creation flags. The last two
    // cases show that a spelling not in the recognised set is stored as given while the flags set
    // earlier stay as they were.
    const std::vector<StyleCase> cases = {
        {"", "Normal", false, false, false, false},
        {"", "Stretch", false, true, false, false},
        {"", "StretchCenterProportional", false, true, true, true},
        {"", "StretchNomarlProportional", false, true, false, true},
        {"", "Center", false, false, true, false},
        {"", "AutoSize", true, false, false, false},
        {"StretchCenterProportional", "AutoSize", true, false, false, false},
        {"StretchCenterProportional", "stretch", false, true, true, true},   // stored, no flag changes
        {"Center", "StretchNormalProportional", false, false, true, false},  // only the stored spelling counts
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(std::string(c.Before) + " -> " + c.Style);
        TMImage image(nullptr);
        if (*c.Before)
            image.SetDisplayStyle(c.Before);
        image.SetDisplayStyle(c.Style);
        EXPECT_EQ(image.DisplayStyle(), c.Style);
        EXPECT_EQ(image.AutoSize(), c.AutoSize);
        EXPECT_EQ(image.Stretch(), c.Stretch);
        EXPECT_EQ(image.Center(), c.Center);
        EXPECT_EQ(image.Proportional(), c.Proportional);
    }
}

TEST_F(ImageTest, PictureIsDrawnWhereTheFlagsPutIt)
{
    struct RectCase {
        const char* Name;
        int PictureW, PictureH;
        bool Stretch, Center, Proportional;
        QRect Expected;
    };
    // The control is 100 x 80 in every case. Center offsets the picture by half the difference,
    // for example (100 - 40) / 2 = 30 and (80 - 20) / 2 = 30, and this goes negative for larger
    // pictures. Stretch with Proportional scales by the smaller ratio, so 40 x 20 takes 100 / 40 =
    // 2.5 and gives 100 x 50. The result is then centred vertically at (80 - 50) / 2 = 15. For 30
    // x 7, 7 * 100 / 30 = 23.3, which is truncated to 23.
    const std::vector<RectCase> cases = {
        {"normal", 40, 20, false, false, false, QRect(0, 0, 40, 20)},
        {"stretch", 40, 20, true, false, false, QRect(0, 0, 100, 80)},
        {"center", 40, 20, false, true, false, QRect(30, 30, 40, 20)},
        {"center larger", 140, 100, false, true, false, QRect(-20, -10, 140, 100)},
        {"proportional smaller stays", 40, 20, false, false, true, QRect(0, 0, 40, 20)},
        {"proportional larger shrinks", 200, 50, false, false, true, QRect(0, 0, 100, 25)},
        {"stretch proportional wide", 40, 20, true, false, true, QRect(0, 0, 100, 50)},
        {"stretch proportional tall", 20, 40, true, false, true, QRect(0, 0, 40, 80)},
        {"stretch proportional centred", 40, 20, true, true, true, QRect(0, 15, 100, 50)},
        {"stretch proportional truncates", 30, 7, true, false, true, QRect(0, 0, 100, 23)},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TImage image(nullptr);
        image.SetBounds(0, 0, 100, 80);
        SetSolid(image.Picture(), c.PictureW, c.PictureH, Qt::red);
        image.SetStretch(c.Stretch);
        image.SetCenter(c.Center);
        image.SetProportional(c.Proportional);
        EXPECT_EQ(image.DestRect(), c.Expected);
    }
}

TEST_F(ImageTest, AutoSizeTakesThePictureSize)
{
    TMImage image(nullptr);
    SetSolid(image.Picture(), 30, 12, Qt::red);
    // A newly created object keeps its creation width of 105 until AutoSize is switched on.
    EXPECT_EQ(image.Width(), 105);
    image.SetDisplayStyle("AutoSize");
    EXPECT_EQ(image.Width(), 30);
    EXPECT_EQ(image.Height(), 12);
    // While AutoSize stays on, replacing the picture resizes the object again straight away.
    SetSolid(image.Picture(), 7, 9, Qt::blue);
    EXPECT_EQ(image.Width(), 7);
    EXPECT_EQ(image.Height(), 9);

    // Read back: the stored size and the picture agree.
    std::unique_ptr<TComponent> read = ReadBack(ComponentToText(image));
    auto* back = dynamic_cast<TMImage*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->AutoSize());
    EXPECT_EQ(back->Width(), 7);
    EXPECT_EQ(back->Height(), 9);
}

// ---------------------------------------------------------------- GIF switch

TEST_F(ImageTest, GifStandsStillUnlessPlayGifIsOn)
{
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 200);
    TMImage image(&form);
    image.SetParent(&form);
    // Frame colours are indices into the palette: 0 is red and 2 is blue.
    SetGif(image.Picture(), {0, 2});  // red, then blue
    auto* gif = dynamic_cast<TGIFImage*>(image.Picture().Graphic());
    ASSERT_NE(gif, nullptr);

    // Something started the animation while PlayGif is off: the next paint stops it.
    gif->StartAnimation();
    ASSERT_TRUE(gif->Animating());
    // grab() paints the widget, and painting is where the PlayGif switch is checked.
    image.grab();
    EXPECT_FALSE(gif->Animating());

    // The page starts: the animation runs from the first frame and keeps running through repaints.
    image.StartGif();
    EXPECT_TRUE(image.PlayGif);
    EXPECT_TRUE(gif->Animating());
    QSet<QRgb> seen;
    QElapsedTimer timer;
    timer.start();
    // Events are processed in steps of up to 20 ms, and the pixel at (1, 1) is sampled after each
    // step. The loop ends once both frame colours have been seen, or after 3 seconds. Each repaint
    // must leave the animation running.
    while (timer.elapsed() < 3000 && seen.size() < 2) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        seen.insert(Pixel(image.grab().toImage(), 1, 1));
        ASSERT_TRUE(gif->Animating());
    }
    EXPECT_TRUE(seen.contains(0xFF0000) && seen.contains(0x0000FF));

    // The page closes: PlayGif off, and the next paint stops the animation.
    image.StopGif();
    image.grab();
    EXPECT_FALSE(gif->Animating());
}

// ---------------------------------------------------------------- player hooks and looks

TEST_F(ImageTest, MouseEnterAndLeaveReachTheCallbacks)
{
    TMImage image(nullptr);
    std::vector<std::pair<std::string, TComponent*>> calls;
    image.OnMouseEnter = [&](TComponent* s) { calls.push_back({"enter", s}); };
    image.OnMouseLeave = [&](TComponent* s) { calls.push_back({"leave", s}); };
    // sendEvent delivers the event at once, so both callbacks have already run by the time the
    // order is checked.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&image, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&image, &leave);
    // Each callback receives the image itself as its sender.
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, TComponent*>>{{"enter", &image}, {"leave", &image}}));
}

// The normal picture, the hover and pressed pictures the player swaps in, and a transparent
// bitmap over the page colour.
TEST_F(ImageTest, ScreenshotsShowNormalHoverAndTransparentPictures)
{
    TForm form(nullptr);
    form.SetColor(clWhite);
    form.SetBounds(0, 0, 120, 80);
    TMImage image(&form);
    image.SetParent(&form);
    // The image covers the form from (10, 10) to (70, 50). The picture is 20 x 10 and is drawn at
    // its own size from the top-left corner.
    image.SetBounds(10, 10, 60, 40);
    SetSolid(image.Picture(), 20, 10, Qt::red, Qt::green);
    image.SetPictureOut(image.Picture());
    SetSolid(image.PictureIn, 20, 10, Qt::blue);

    QImage normal = Shot(form, "image_normal");
    // (15, 12) falls inside the picture, whose green pixel in its local (0, 9) corner appears on
    // the form at (10, 19).
    EXPECT_EQ(Pixel(normal, 15, 12), 0xFF0000u);
    EXPECT_EQ(Pixel(normal, 10, 19), 0x00FF00u);  // the bottom-left pixel, drawn while not transparent
    EXPECT_EQ(Pixel(normal, 50, 40), 0xFFFFFFu);  // beside the picture: the page
    // All 200 pixels of the picture are red except the single green one, which gives 199.
    EXPECT_EQ(CountColor(normal, QRect(10, 10, 20, 10), 0xFF0000), 20 * 10 - 1);

    // The player's swap is imitated by copying PictureIn into Picture and setting SelectPic to
    // match.
    image.SetPicture(image.PictureIn);  // the player's hover
    image.SelectPic = TMyImage::spHover;
    QImage hover = Shot(form, "image_hover");
    EXPECT_EQ(CountColor(hover, QRect(10, 10, 20, 10), 0x0000FF), 20 * 10);

    SetSolid(image.PictureDown, 20, 10, Qt::black);
    image.SetPicture(image.PictureDown);  // the player's press
    image.SelectPic = TMyImage::spPressed;
    QImage pressed = Shot(form, "image_pressed");
    EXPECT_EQ(CountColor(pressed, QRect(10, 10, 20, 10), 0x000000), 20 * 10);

    image.SetPicture(image.PictureOut);  // the pointer leaves
    image.SetTransparent(true);
    // Stretch spreads the 20 x 10 picture across the whole 60 x 40 object, so even (69, 49), the
    // object's bottom-right pixel, comes out red.
    image.SetDisplayStyle("Stretch");
    QImage transparent = Shot(form, "image_transparent_stretch");
    EXPECT_EQ(Pixel(transparent, 40, 30), 0xFF0000u);  // stretched over the whole object
    EXPECT_EQ(Pixel(transparent, 69, 49), 0xFF0000u);
    // The green of the bottom-left pixel is the transparent colour: left out, the page shows.
    EXPECT_EQ(CountColor(transparent, QRect(10, 10, 60, 40), 0x00FF00), 0);
    // Where the green pixel is stretched over an area, the white of the form shows through
    // instead.
    EXPECT_GT(CountColor(transparent, QRect(10, 10, 60, 40), 0xFFFFFF), 0);
}

}  // namespace
