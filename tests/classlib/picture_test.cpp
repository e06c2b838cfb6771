/*
 * Tests TPicture and its graphic classes by building each format's bytes here, with Qt for BMP and
 * PNG, the library's own encoder for JPEG and by hand for GIF, icon and metafile. The bytes are
 * then loaded from files or as stored data, drawn on white, and written to component text and read
 * back. Stored data is a one-byte class-name length, the name, and the graphic's stored bytes,
 * which Data() assembles for the expectations. Further tests cover corrupt, truncated and
 * oversized input, a failed read keeping the previous graphic, Assign and conversions, bitmaps
 * encoded only on demand, icon frames against Qt's reader, GIF animation, painting under windowed
 * controls, shared decoded pixels and the pixel budget.
 */
#include "classlib/Graphics.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include "classlib/Canvas.h"
#include "classlib/Forms.h"
#include "classlib/Panel.h"
#include "classlib/StdImage.h"
#include "classlib/ComponentText.h"
#include "classlib/PropBuilders.h"
#include "classlib/PictureBudget.h"
#include "platform/Files.h"
#include "tests/support/SolidPng.h"
#include "tests/support/TestApp.h"

namespace {

using namespace std::string_literals;

// ---------------------------------------------------------------- test files

AnsiString LE16(uint32_t v) { return AnsiString{char(v & 0xFF), char(v >> 8 & 0xFF)}; }
// Little-endian, low 16 bits first and then the high ones, so LE32(54) gives the bytes 54, 0, 0, 0
// and LE16(20000) gives 0x20, 0x4E; LE16 keeps only the low 16 bits of its argument.
AnsiString LE32(uint32_t v) { return LE16(v & 0xFFFF) + LE16(v >> 16); }

// Writes the image with Qt into memory in the named format; EXPECT_TRUE is used because ASSERT_
// macros cannot return from a function that returns a value, so on a failed save the test goes on
// with whatever the buffer holds.
AnsiString Saved(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return AnsiString(bytes.constData(), size_t(bytes.size()));
}

// Every pixel its own colour, so scaling or row-order faults show.
QImage Pattern(int w, int h, bool alpha = false)
{
    // The channels rise with x and y and the alpha falls with y; for the small sizes used in the
    // format cases they stay within 0..255, e.g. pixel (3, 0) is red 120, green 0, blue 110, which
    // the PNG case checks.
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba(40 * x, 60 * y, 200 - 30 * x, alpha ? 255 - 50 * y : 255));
    return image;
}

// Left half red, right half blue: survives JPEG compression in recognisable form.
QImage Halves(int w, int h)
{
    // Columns 0 to w / 2 - 1 are red and the rest blue, so at width 32 the split lies between
    // columns 15 and 16.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// A GIF89a with a four-colour table and one frame per index array. The LZW codes stay 3 bits
// wide because a clear code follows every second pixel.
AnsiString MakeGif(int w, int h, const std::vector<std::vector<uint8_t>>& frames, int delay = 1)
{
    AnsiString gif = "GIF89a" + LE16(w) + LE16(h) + "\x81\x00\x00"s;
    gif += "\xFF\x00\x00"s "\x00\xFF\x00"s "\x00\x00\xFF"s "\xFF\xFF\xFF"s;  // red, green, blue, white
    // This extension block is added only when there is more than one frame.
    if (frames.size() > 1)
        gif += "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"s;
    for (const auto& pixels : frames) {
        // Each frame is preceded by the same control block, with delay written little-endian
        // inside it.
        gif += "\x21\xF9\x04\x00"s + LE16(delay) + "\x00\x00"s;
        gif += "\x2C"s + LE16(0) + LE16(0) + LE16(w) + LE16(h) + "\x00\x02"s;
        AnsiString codes;
        uint32_t bits = 0;
        int count = 0;
        // Packs each 3-bit code above the bits still pending, lowest bits first, and moves out
        // every full byte; after three codes 9 bits are pending, so one byte leaves and 1 bit
        // stays.
        auto put = [&](uint32_t code) {
            bits |= code << count;
            count += 3;
            while (count >= 8) {
                codes += char(bits & 0xFF);
                bits >>= 8;
                count -= 8;
            }
        };
        put(4);
        for (size_t i = 0; i < pixels.size(); ++i) {
            put(pixels[i]);
            // True at i = 1, 3, 5, so the clear code follows every second pixel, which keeps the
            // codes 3 bits wide.
            if (i % 2 == 1)
                put(4);
        }
        put(5);
        // A partial last byte is written with its unused high bits zero.
        if (count > 0)
            codes += char(bits & 0xFF);
        // The packed codes go out as sub-blocks of at most 255 bytes, each led by its length byte;
        // the zero byte after them ends the frame's data.
        for (size_t i = 0; i < codes.size(); i += 255) {
            const AnsiString block = codes.substr(i, 255);
            gif += char(block.size()) + block;
        }
        gif += '\0';
    }
    // The ';' ends the file after the last frame.
    return gif + ";";
}

// The colour rows bottom-up, padded to four bytes, then the AND mask the same way.
AnsiString IconDib(int w, int h, int bits, const std::function<QRgb(int, int)>& pixel, const std::function<bool(int, int)>& masked)
{
    // The height field holds 2 * h because both the colour rows and the mask rows follow the
    // header.
    AnsiString dib = LE32(40) + LE32(w) + LE32(2 * h) + LE16(1) + LE16(bits) + LE32(0) + LE32(0) + LE32(0) + LE32(0) +
                     LE32(0) + LE32(0);
    for (int y = h - 1; y >= 0; --y) {
        AnsiString row;
        for (int x = 0; x < w; ++x) {
            const QRgb c = pixel(x, y);
            // Each pixel is written blue, green, red, with alpha added only at 32 bits.
            row += char(qBlue(c));
            row += char(qGreen(c));
            row += char(qRed(c));
            if (bits == 32)
                row += char(qAlpha(c));
        }
        // Rounds each row up to a multiple of four bytes: 3 pixels at 24 bits are 9 bytes, padded
        // to 12, while 16 pixels are 48 bytes and need none.
        row.resize((row.size() + 3) / 4 * 4, '\0');
        dib += row;
    }
    for (int y = h - 1; y >= 0; --y) {
        // One bit a pixel, each row padded to four bytes, so width 16 gives 4 bytes; pixel x sets
        // bit 0x80 >> (x % 8) of byte x / 8, so x = 9 sets 0x40 in byte 1.
        AnsiString row((size_t(w) + 31) / 32 * 4, '\0');
        for (int x = 0; x < w; ++x)
            if (masked(x, y))
                row[size_t(x) / 8] = char(row[size_t(x) / 8] | (0x80 >> (x % 8)));
        dib += row;
    }
    return dib;
}

// An 8-bit frame with a four-colour palette.
AnsiString IconDib8(int w, int h, const std::vector<QRgb>& palette, const std::function<uint8_t(int, int)>& index,
                    const std::function<bool(int, int)>& masked)
{
    // The palette size goes into the header, and each entry follows as blue, green, red and a zero
    // byte.
    AnsiString dib = LE32(40) + LE32(w) + LE32(2 * h) + LE16(1) + LE16(8) + LE32(0) + LE32(0) + LE32(0) + LE32(0) +
                     LE32(palette.size()) + LE32(0);
    for (QRgb c : palette)
        dib += AnsiString{char(qBlue(c)), char(qGreen(c)), char(qRed(c)), '\0'};
    for (int y = h - 1; y >= 0; --y) {
        AnsiString row;
        for (int x = 0; x < w; ++x)
            row += char(index(x, y));
        // One index byte a pixel, bottom-up and padded to four bytes; at width 8 no padding is
        // needed.
        row.resize((row.size() + 3) / 4 * 4, '\0');
        dib += row;
    }
    for (int y = h - 1; y >= 0; --y) {
        AnsiString row((size_t(w) + 31) / 32 * 4, '\0');
        for (int x = 0; x < w; ++x)
            if (masked(x, y))
                row[size_t(x) / 8] = char(row[size_t(x) / 8] | (0x80 >> (x % 8)));
        dib += row;
    }
    return dib;
}

// The directory takes 6 bytes plus 16 per image, so the first image's bytes start at 6 + 16 n and
// each later one after the bytes of those before; with four images the first offset is 70.
AnsiString MakeIco(const std::vector<std::tuple<int, int, int, AnsiString>>& images)
{
    AnsiString ico = LE16(0) + LE16(1) + LE16(images.size());
    size_t offset = 6 + 16 * images.size();
    AnsiString data;
    for (const auto& [w, h, bits, bytes] : images) {
        // A size of 256 or more is written as 0 in the one-byte field.
        ico += char(w >= 256 ? 0 : w);
        ico += char(h >= 256 ? 0 : h);
        ico += "\x00\x00"s + LE16(1) + LE16(bits) + LE32(bytes.size()) + LE32(offset + data.size());
        data += bytes;
    }
    return ico + data;
}

// Four frames: 16 x 16 with a mask over its left half, 32 x 32 with alpha, 48 x 48 as PNG,
// 8 x 8 with a palette and its last column masked.
AnsiString TestIcon()
{
    auto red = [](int, int) { return qRgb(255, 0, 0); };
    auto leftHalf = [](int x, int) { return x < 8; };
    // Only pixel (0, 0) is opaque blue; every other pixel is half-transparent green, which the
    // icon case checks against white.
    auto green = [](int x, int y) { return x == 0 && y == 0 ? qRgba(0, 0, 255, 255) : qRgba(0, 255, 0, 128); };
    auto none = [](int, int) { return false; };
    QImage big(48, 48, QImage::Format_ARGB32);
    big.fill(qRgba(10, 20, 30, 255));
    return MakeIco({{16, 16, 24, IconDib(16, 16, 24, red, leftHalf)},
                    {32, 32, 32, IconDib(32, 32, 32, green, none)},
                    {48, 48, 32, Saved(big, "PNG")},
                    {8, 8, 8,
                     IconDib8(8, 8, {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)},
                              [](int x, int y) { return uint8_t((x + y) % 4); }, [](int x, int) { return x == 7; })}});
}

// An enhanced metafile: the header (frame 25.4 x 12.7 mm, i.e. 96 x 48 pixels) and the end record.
AnsiString TestEmf()
{
    // No drawing records lie between the header and the end record, so the picture draws nothing
    // and the format case expects white.
    AnsiString emf = LE32(1) + LE32(88) + LE32(0) + LE32(0) + LE32(95) + LE32(47);  // type, size, bounds
    emf += LE32(0) + LE32(0) + LE32(2540) + LE32(1270);                              // frame
    emf += " EMF"s + LE32(0x10000) + LE32(108) + LE32(2) + LE16(1) + LE16(0) + LE32(0) + LE32(0) + LE32(0);
    emf += LE32(1024) + LE32(768) + LE32(320) + LE32(240);
    emf += LE32(14) + LE32(20) + LE32(0) + LE32(16) + LE32(20);
    return emf;
}

// Encodes with the library's own TJPEGImage, not Qt, so the JPEG cases exercise that encoder's
// bytes.
AnsiString JpegBytes(const QImage& image, int quality = 90)
{
    TJPEGImage jpeg;
    jpeg.CompressionQuality = quality;
    jpeg.SetImage(image);
    TMemoryStream stream;
    jpeg.SaveToStream(stream);
    return stream.Bytes();
}

// Data("TBitmap", LE32(0)) is the byte 7, the seven letters of the name and four zero bytes, which
// is what the empty-picture test expects written as hex.
AnsiString Data(const AnsiString& className, const AnsiString& stored) { return char(className.size()) + className + stored; }

// Compares red, green and blue each within the tolerance and ignores alpha.
bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The canvas is opaque white, so any transparency in the picture shows as a blend with white; the
// picture is drawn into the whole canvas rectangle.
QImage DrawnOnWhite(const TPicture& picture, int w, int h)
{
    QImage canvas(w, h, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    picture.Draw(painter, canvas.rect());
    return canvas;
}

// ---------------------------------------------------------------- a component with a picture

class TPictureHolder : public TComponent {
    DECLARE_PERSISTENT(TPictureHolder, TComponent)
public:
    using TComponent::TComponent;
    // Public so tests can load into it directly; the property table below exposes it as "Picture",
    // which is why the text form carries Picture.Data.
    TPicture Picture;
};

// Chains to TComponent's table so inherited properties such as Tag are still read and written; the
// function-local static builds the table only once.
const TPropTable& TPictureHolder::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TComponent::StaticProps());
        t.Add(props::Object<TPictureHolder>("Picture", "TPicture", [](TPictureHolder& h) { return &h.Picture; }));
        return t;
    }();
    return table;
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        // Registered so that TextToComponent can make the holder from the class name in the text;
        // TearDown removes it again.
        RegisterClass(ComponentClassOf<TPictureHolder>());
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { UnRegisterClass("TPictureHolder"); }

    AnsiString WriteFile(const AnsiString& name, const AnsiString& bytes)
    {
        const AnsiString path = dir.path().toStdString() + "/" + name;
        platform::WriteFileBytes(path, bytes);
        return path;
    }

    // The cast assumes the text describes a TPictureHolder.
    static std::unique_ptr<TPictureHolder> Read(const AnsiString& text)
    {
        return std::unique_ptr<TPictureHolder>(static_cast<TPictureHolder*>(TextToComponent(text)));
    }

    QTemporaryDir dir;
};

// ---------------------------------------------------------------- formats

struct FormatCase {
    const char* file;
    AnsiString bytes;
    const char* className;
    // Bitmap and JPEG put their file length before the bytes, the metafile its length plus 4, and
    // PNG, GIF and icon nothing.
    AnsiString storedPrefix;  // what stands between the class name and the file bytes
    int width, height;
    std::function<void(const QImage& drawn)> check;  // the picture drawn at its own size on white
};

std::vector<FormatCase> FormatCases()
{
    const AnsiString bmp = Saved(Pattern(5, 3), "BMP");
    const AnsiString jpeg = JpegBytes(Halves(32, 16));
    const AnsiString png = Saved(Pattern(4, 4, true), "PNG");
    const AnsiString gif = MakeGif(3, 2, {{0, 1, 2, 3, 2, 1}});
    const AnsiString ico = TestIcon();
    const AnsiString emf = TestEmf();
    return {
        {"pic.bmp", bmp, "TBitmap", LE32(bmp.size()), 5, 3,
         [](const QImage& d) {
             for (int y = 0; y < 3; ++y)
                 for (int x = 0; x < 5; ++x)
                     EXPECT_EQ(d.pixel(x, y), Pattern(5, 3).pixel(x, y)) << x << "," << y;
         }},
        {"pic.jpg", jpeg, "TJPEGImage", LE32(jpeg.size()), 32, 16,
         [](const QImage& d) {
             // (4, 8) lies in the red half and (27, 8) in the blue one; the tolerance of 12 allows
             // for JPEG loss.
             EXPECT_TRUE(Near(d.pixel(4, 8), qRgb(255, 0, 0), 12));
             EXPECT_TRUE(Near(d.pixel(27, 8), qRgb(0, 0, 255), 12));
         }},
        {"pic.png", png, "TPNGObject", "", 4, 4,
         [](const QImage& d) {
             // Row 0 is opaque; lower rows are blended with the white beneath.
             EXPECT_EQ(d.pixel(3, 0), qRgb(120, 0, 110));
             // Row 3 has alpha 255 - 150 = 105 and colour (0, 180, 200); on white, red is 255 *
             // 150 / 255 = 150, green 180 * 105 / 255 + 150 ≈ 224 and blue 200 * 105 / 255 + 150 ≈
             // 232.
             EXPECT_TRUE(Near(d.pixel(0, 3), qRgb(150, 224, 232), 2)) << std::hex << d.pixel(0, 3);
         }},
        {"pic.gif", gif, "TGIFImage", "", 3, 2,
         [](const QImage& d) {
             // Indices 0, 1, 2, 3, 2, 1 in rows of three, mapped through the red, green, blue,
             // white table.
             const QRgb expected[6] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255), qRgb(0, 0, 255), qRgb(0, 255, 0)};
             for (int i = 0; i < 6; ++i)
                 EXPECT_EQ(d.pixel(i % 3, i / 3), expected[i]) << i;
         }},
        {"pic.ico", ico, "TIcon", "", 32, 32,
         [](const QImage& d) {
             // The 32 x 32 frame is the one drawn; its corner is opaque blue, and green at alpha
             // 128 on white gives red and blue of 255 * 127 / 255 = 127.
             EXPECT_EQ(d.pixel(0, 0), qRgb(0, 0, 255));
             EXPECT_TRUE(Near(d.pixel(5, 5), qRgb(127, 255, 127), 2)) << std::hex << d.pixel(5, 5);
         }},
        {"pic.emf", emf, "TMetafile", LE32(emf.size() + 4), 96, 48,
         [](const QImage& d) { EXPECT_EQ(d.pixel(10, 10), qRgb(255, 255, 255)); }},
    };
}

TEST_F(PictureTest, EachFormatLoadsDrawsAndSurvivesTheTextForm)
{
    for (const auto& c : FormatCases()) {
        SCOPED_TRACE(c.file);
        TPictureHolder holder(nullptr);
        holder.SetName("Image1");
        // LoadFromFile chooses the graphic class, and Data() must then equal the class name with
        // the stored prefix and the file's bytes unchanged.
        holder.Picture.LoadFromFile(WriteFile(c.file, c.bytes));
        ASSERT_NE(holder.Picture.Graphic(), nullptr);
        EXPECT_EQ(holder.Picture.Graphic()->ClassName(), c.className);
        EXPECT_EQ(holder.Picture.Width(), c.width);
        EXPECT_EQ(holder.Picture.Height(), c.height);
        EXPECT_EQ(holder.Picture.Data(), Data(c.className, c.storedPrefix + c.bytes));

        const AnsiString text = ComponentToText(holder);
        // rfind(..., 0) == 0 checks that the text starts with the object line and the Picture.Data
        // opening.
        EXPECT_EQ(text.rfind("object Image1: TPictureHolder\r\n  Picture.Data = {\r\n", 0), 0u);
        auto back = Read(text);
        // Reading the text and writing it again must give the same text, so the stored form
        // survives a round trip.
        EXPECT_EQ(ComponentToText(*back), text);
        ASSERT_NE(back->Picture.Graphic(), nullptr);
        EXPECT_EQ(back->Picture.Graphic()->ClassName(), c.className);
        c.check(DrawnOnWhite(back->Picture, c.width, c.height));

        // Saving gives back the file it came from.
        const AnsiString saved = dir.path().toStdString() + "/saved_" + c.file;
        back->Picture.SaveToFile(saved);
        // SaveToFile writes only the file bytes, without the class name or the prefix of the
        // stored form.
        EXPECT_EQ(platform::ReadFileBytes(saved), c.bytes);
    }
}

TEST_F(PictureTest, AnEmptyPictureWritesNothing)
{
    TPictureHolder holder(nullptr);
    holder.SetName("Image1");
    // With no graphic the Picture.Data line is left out altogether.
    EXPECT_EQ(ComponentToText(holder), "object Image1: TPictureHolder\r\nend\r\n");
    holder.Picture.SetData(Data("TBitmap", LE32(0)));  // the stored form of an empty bitmap is written
    EXPECT_TRUE(holder.Picture.Graphic()->Empty());
    EXPECT_EQ(holder.Picture.Width(), 0);
    const AnsiString text = ComponentToText(holder);
    EXPECT_EQ(text, "object Image1: TPictureHolder\r\n  Picture.Data = {\r\n    07544269746D617000000000}\r\nend\r\n");
    EXPECT_EQ(ComponentToText(*Read(text)), text);
    EXPECT_EQ(DrawnOnWhite(holder.Picture, 2, 2).pixel(0, 0), qRgb(255, 255, 255));
    // Empty data removes the graphic instead of leaving an empty one.
    holder.Picture.SetData("");
    EXPECT_EQ(holder.Picture.Graphic(), nullptr);
}

TEST_F(PictureTest, StoredFormsAreKeptByteForByte)
{
    const AnsiString png = Saved(Pattern(4, 4, true), "PNG");
    const AnsiString jpeg = JpegBytes(Halves(16, 8));
    const AnsiString bmp = Saved(Pattern(5, 3), "BMP");
    const AnsiString gif = MakeGif(3, 2, {{0, 1, 2, 3, 2, 1}});
    struct Case {
        const char* what;
        AnsiString data;
        const char* graphicClass;
    };
    // Each case's Data() must come back exactly as given, even where the graphic class made
    // differs from the stored name or where a size prefix is present, absent or shorter than the
    // bytes.
    const Case cases[] = {
        {"PNG after a size", Data("TPNGObject", LE32(png.size()) + png), "TPNGObject"},
        {"another pack's PNG class", Data("TPngImage", png), "TPNGObject"},
        {"another pack's GIF class with a size", Data("TGifImage2", LE32(gif.size()) + gif), "TGIFImage"},
        {"JPEG followed by bytes its size leaves out", Data("TJPEGImage", LE32(jpeg.size()) + jpeg + "tail"), "TJPEGImage"},
        {"bitmap without its size", Data("TBitmap", bmp), "TBitmap"},
        {"class name in other letter case", Data("tbitmap", LE32(bmp.size()) + bmp), "TBitmap"},
        {"empty JPEG", Data("TJPEGImage", LE32(0)), "TJPEGImage"},
        {"empty metafile", Data("TMetafile", LE32(4)), "TMetafile"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPictureHolder holder(nullptr);
        holder.SetName("P");
        holder.Picture.SetData(c.data);
        ASSERT_NE(holder.Picture.Graphic(), nullptr);
        EXPECT_EQ(holder.Picture.Graphic()->ClassName(), c.graphicClass);
        EXPECT_EQ(holder.Picture.Data(), c.data);
        // Decoding must not throw, whatever the prefix or the trailing bytes.
        EXPECT_NO_THROW(holder.Picture.Graphic()->Image());
        const AnsiString text = ComponentToText(holder);
        EXPECT_EQ(Read(text)->Picture.Data(), c.data);
    }
}

// Each decoder must turn bad bytes into EInvalidGraphic, whether on reading or on first drawing.
void ExpectInvalid(const AnsiString& data, const std::string& what)
{
    TPicture picture;
    try {
        // Both the read and a first draw are run, so a fault found at either point reaches the
        // catch below.
        picture.SetData(data);
        QImage image(8, 8, QImage::Format_RGB32);
        QPainter painter(&image);
        picture.Draw(painter, image.rect());
        // Reached only if neither step threw; an exception other than EInvalidGraphic leaves the
        // function and fails the test as uncaught.
        ADD_FAILURE() << what << ": accepted";
    } catch (const EInvalidGraphic& e) {
        EXPECT_FALSE(e.Message.empty());
    }
}

AnsiString Patched(AnsiString bytes, size_t at, const AnsiString& with)
{
    // Overwrites with.size() bytes from at, so the length is unchanged when the patch lies within
    // the bytes.
    bytes.replace(at, with.size(), with);
    return bytes;
}

TEST_F(PictureTest, CorruptAndTruncatedDataIsRefused)
{
    const AnsiString bmp = Saved(Pattern(5, 3), "BMP");
    const AnsiString png = Saved(Pattern(4, 4, true), "PNG");
    const AnsiString gif = MakeGif(3, 2, {{0, 1, 2, 3, 2, 1}});
    const AnsiString ico = TestIcon();
    const AnsiString jpeg = JpegBytes(Halves(32, 16));
    const AnsiString emf = TestEmf();
    const size_t jpegHeader = jpeg.find("\xFF\xDA"s);  // start of scan
    ASSERT_NE(jpegHeader, AnsiString::npos);

    struct Case {
        std::string what;
        AnsiString data;
    };
    // Each case is named after what its patch or cut does to the bytes made above.
    std::vector<Case> cases = {
        {"bitmap, no pixels", Data("TBitmap", LE32(54) + bmp.substr(0, 54))},
        {"bitmap, size beyond the data", Data("TBitmap", LE32(bmp.size() + 1) + bmp)},
        {"bitmap, huge width", Data("TBitmap", Patched(bmp, 18, LE32(100000)))},
        {"bitmap, 7 bits a pixel", Data("TBitmap", Patched(bmp, 28, LE16(7)))},
        {"bitmap, pixels beyond the end", Data("TBitmap", Patched(bmp, 10, LE32(bmp.size() + 10)))},
        {"bitmap, unknown header", Data("TBitmap", Patched(bmp, 14, LE32(41)))},
        {"bitmap, run-length coded top-down", Data("TBitmap", Patched(Patched(bmp, 22, LE32(uint32_t(-3))), 28, LE16(8) + LE32(1)))},
        {"PNG, no end chunk", Data("TPNGObject", png.substr(0, png.size() - 12))},
        {"PNG, zero width", Data("TPNGObject", Patched(png, 16, "\0\0\0\0"s))},
        {"PNG, 20000 rows", Data("TPNGObject", Patched(png, 20, "\0\0\x4E\x20"s))},
        {"PNG, chunk longer than the file", Data("TPNGObject", Patched(png, 33, "\x7F\0\0\0"s))},
        {"PNG, damaged image data", Data("TPNGObject", Patched(png, png.find("IDAT") + 6, "\xFF\xFF\xFF\xFF"s))},
        {"GIF, no frame", Data("TGIFImage", gif.substr(0, 25) + ";")},
        {"GIF, zero height", Data("TGIFImage", Patched(gif, 8, LE16(0)))},
        {"GIF, unknown block", Data("TGIFImage", Patched(gif, 25, "\x99"s))},
        {"icon, image beyond the file", Data("TIcon", Patched(ico, 6 + 12, LE32(ico.size())))},
        {"icon, 65535 entries", Data("TIcon", Patched(ico, 4, LE16(0xFFFF)))},
        {"icon, image runs past the end", Data("TIcon", Patched(ico, 6 + 16 + 12, LE32(ico.size() - 100)))},
        {"icon, palette of a frame not drawn runs past its bytes", Data("TIcon", Patched(ico, 6 + 3 * 16 + 14, LE16(8)))},
        {"icon, 300 colours for 8 bits", Data("TIcon", Patched(Patched(ico, 6 + 3 * 16 + 14, LE16(8)), 6 + 3 * 16 + 32, LE32(300)))},
        {"JPEG, cut in its header", Data("TJPEGImage", LE32(jpegHeader / 2) + jpeg.substr(0, jpegHeader / 2))},
        {"JPEG, 60000 x 60000", Data("TJPEGImage", Patched(jpeg, jpeg.find("\xFF\xC0"s) + 5, "\xEA\x60\xEA\x60"s))},
        {"JPEG, zero width", Data("TJPEGImage", Patched(jpeg, jpeg.find("\xFF\xC0"s) + 7, "\0\0"s))},
        {"JPEG, end before the frame", Data("TJPEGImage", Patched(jpeg, 2, "\xFF\xD9"s))},
        {"JPEG, 12-bit samples", Data("TJPEGImage", Patched(jpeg, jpeg.find("\xFF\xC0"s) + 4, "\x0C"s))},
        {"metafile, header size beyond the data", Data("TMetafile", LE32(emf.size() + 4) + Patched(emf, 4, LE32(5000)))},
        {"metafile, unknown bytes", Data("TMetafile", LE32(12) + "abcdefgh")},
        {"unknown class", Data("TFooImage", "12345678")},
        {"class name longer than the data", "\x20TBitmap"},
        {"no class name", Data("", bmp)},
    };
    // Cut every format at every eighth of its length.
    const std::pair<const char*, AnsiString> whole[] = {{"TBitmap", bmp}, {"TPNGObject", png}, {"TGIFImage", gif}, {"TIcon", ico}};
    for (const auto& [name, bytes] : whole)
        for (size_t cut = 1; cut < 8; ++cut) {
            // Cuts at size * cut / 8 for cut 1 to 7: a 100-byte file gives parts of 12, 25, 37,
            // 50, 62, 75 and 87 bytes, each stored without a size prefix.
            const AnsiString part = bytes.substr(0, bytes.size() * cut / 8);
            cases.push_back({std::string(name) + " cut at " + std::to_string(part.size()), Data(name, part)});
        }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectInvalid(c.data, c.what);
    }
}

TEST_F(PictureTest, AJpegCutInItsScanDrawsWhatItHas)
{
    // As the class library's decoder does: the missing rows come out grey, no error.
    QImage source = Halves(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            source.setPixel(x, y, source.pixel(x, y) ^ ((x * 7 + y * 13) % 32));  // detail, so the scan is most of the file
    const AnsiString jpeg = JpegBytes(source);
    // Cuts halfway between the start of scan and the end: with the scan at byte 600 of 2000, the
    // cut falls at 600 + 700 = 1300.
    const size_t cut = jpeg.find("\xFF\xDA"s) + (jpeg.size() - jpeg.find("\xFF\xDA"s)) / 2;
    TPicture picture;
    picture.SetData(Data("TJPEGImage", LE32(cut) + jpeg.substr(0, cut)));
    const QImage image = picture.Graphic()->Image();
    EXPECT_EQ(image.size(), QSize(128, 128));
    // Row 1 lies in the part that was read, so the red half still shows there; the tolerance of 40
    // allows for loss.
    EXPECT_TRUE(Near(image.pixel(4, 1), qRgb(255, 0, 0), 40));
}

TEST_F(PictureTest, AFailedReadKeepsThePreviousGraphic)
{
    TPicture picture;
    int changes = 0;
    // Counts changes to the picture: one for the load, and none may follow from the refused data.
    picture.OnChange = [&] { ++changes; };
    picture.LoadFromFile(WriteFile("a.gif", MakeGif(3, 2, {{0, 1, 2, 3, 2, 1}})));
    EXPECT_EQ(changes, 1);
    const AnsiString before = picture.Data();
    // A TPNGObject form cut after its first eight bytes is refused, and both the data and the
    // change count stay as they were.
    EXPECT_THROW(picture.SetData(Data("TPNGObject", "\x89PNG\r\n\x1a\n"s)), EInvalidGraphic);
    EXPECT_EQ(picture.Data(), before);
    EXPECT_EQ(changes, 1);
}

TEST_F(PictureTest, LoadFromFileFollowsTheExtensionOrTheSignature)
{
    TPicture picture;
    try {
        picture.LoadFromFile(WriteFile("notes.txt", "hello"));
        ADD_FAILURE();
    } catch (const EInvalidGraphic& e) {
        // An extension that no graphic class claims gives this exact message, naming the extension
        // with its dot.
        EXPECT_EQ(e.Message, "Unknown picture file extension (.txt)");
    }
    // PNG bytes under a .JPG name: the content decides the class, whatever the extension or its
    // letter case.
    picture.LoadFromFile(WriteFile("really_png.JPG", Saved(Pattern(2, 2), "PNG")));
    EXPECT_EQ(picture.Graphic()->ClassName(), "TPNGObject");
    EXPECT_THROW(picture.LoadFromFile(WriteFile("bad.png", "not a picture")), EInvalidGraphic);
    // The failed load leaves the previous PNG graphic in place.
    EXPECT_EQ(picture.Graphic()->ClassName(), "TPNGObject");
    EXPECT_THROW(picture.LoadFromFile(dir.path().toStdString() + "/missing.bmp"), EFOpenError);
}

TEST_F(PictureTest, AssignCopiesTheGraphic)
{
    TPicture a, b;
    a.LoadFromFile(WriteFile("a.png", Saved(Pattern(4, 4), "PNG")));
    int changes = 0;
    b.OnChange = [&] { ++changes; };
    b.Assign(a);
    EXPECT_EQ(changes, 1);
    ASSERT_NE(b.Graphic(), nullptr);
    // Assign gives b a graphic of its own, a different object with the same stored data, so
    // clearing a afterwards leaves b at width 4.
    EXPECT_NE(b.Graphic(), a.Graphic());
    EXPECT_EQ(b.Data(), a.Data());
    a.Clear();
    EXPECT_EQ(b.Width(), 4);
    b.Assign(a);
    // Assigning an empty picture empties b, and assigning a component that is not a picture throws
    // EConvertError.
    EXPECT_EQ(b.Graphic(), nullptr);
    TPictureHolder holder(nullptr);
    EXPECT_THROW(b.Assign(holder), EConvertError);
}

TEST_F(PictureTest, JpegEncoderOutputIsReadByAnotherDecoder)
{
    // Even at quality 10 the red and blue halves must come within 40 of their colours when Qt
    // decodes the bytes.
    for (int quality : {10, 90, 100}) {
        const AnsiString jpeg = JpegBytes(Halves(40, 20), quality);
        const QImage qt = QImage::fromData(reinterpret_cast<const uchar*>(jpeg.data()), int(jpeg.size()), "JPEG");
        ASSERT_FALSE(qt.isNull()) << quality;
        EXPECT_EQ(qt.size(), QSize(40, 20));
        EXPECT_TRUE(Near(qt.pixel(5, 10), qRgb(255, 0, 0), 40)) << quality;
        EXPECT_TRUE(Near(qt.pixel(35, 10), qRgb(0, 0, 255), 40)) << quality;
    }
    // Grey and CMYK-free files from another encoder decode too.
    QImage gray(8, 8, QImage::Format_Grayscale8);
    gray.fill(128);
    TPicture picture;
    // The greyscale JPEG is written by Qt and read by the library's decoder; the grey of 128 must
    // come back within 2.
    picture.SetData(Data("TJPEGImage", Saved(gray, "JPEG")));
    EXPECT_TRUE(Near(picture.Graphic()->Image().pixel(3, 3), qRgb(128, 128, 128), 2));
}

TEST_F(PictureTest, ConversionsBetweenBitmapAndJpeg)
{
    TBitmap bitmap;
    bitmap.SetImage(Halves(20, 10));
    TJPEGImage jpeg;
    // Assign converts between bitmap and JPEG both ways, keeping the size and the colours within
    // JPEG loss; a PNG cannot take a bitmap.
    jpeg.Assign(bitmap);
    EXPECT_EQ(jpeg.Width(), 20);
    EXPECT_TRUE(Near(jpeg.Image().pixel(2, 5), qRgb(255, 0, 0), 20));
    TBitmap back;
    back.Assign(jpeg);
    EXPECT_EQ(back.Height(), 10);
    EXPECT_TRUE(Near(back.Image().pixel(17, 5), qRgb(0, 0, 255), 20));
    TPNGObject png;
    EXPECT_THROW(png.Assign(bitmap), EConvertError);
}

// A bitmap that counts how often its file form is made.
class CountingBitmap : public TBitmap {
public:
    // Overridden so a graphic copied through Clone stays a CountingBitmap with its own counter
    // starting at 0; the static_cast on the picture's graphic below assumes such a copy.
    std::unique_ptr<TGraphic> Clone() const override
    {
        auto copy = std::make_unique<CountingBitmap>();
        copy->CopyBytesFrom(*this);
        return copy;
    }
    // mutable because Encode is const.
    mutable int Encoded = 0;

protected:
    AnsiString Encode(const QImage& image) const override
    {
        ++Encoded;
        return TBitmap::Encode(image);
    }
};

TEST_F(PictureTest, AMadeBitmapIsShownAsItIsAndEncodedOnlyWhenItsBytesAreAsked)
{
    const QImage image = Pattern(5, 3);
    CountingBitmap bitmap;
    int changes = 0;
    bool emptyInHandler = true;
    bitmap.OnChange = [&] {
        ++changes;
        // Records Empty() at the moment the handler runs, to show that OnChange fires after the
        // new image is in place.
        emptyInHandler = bitmap.Empty();
    };
    bitmap.SetImage(image);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(emptyInHandler) << "the change handler saw the old state";
    EXPECT_FALSE(bitmap.Empty());
    EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), QSize(5, 3));

    // Shown, copied into a picture and drawn: never encoded, and the same pixels.
    EXPECT_EQ(bitmap.Image(), image);
    TPicture picture;
    picture.SetGraphic(&bitmap);
    QImage canvas(5, 3, QImage::Format_RGB32);
    {
        TCanvas c(canvas);
        c.Draw(0, 0, *picture.Graphic());
    }
    EXPECT_EQ(canvas, image);
    // Showing, copying and drawing all use the made image, so no encode has run on either object.
    EXPECT_EQ(bitmap.Encoded, 0);
    EXPECT_EQ(static_cast<const CountingBitmap*>(picture.Graphic())->Encoded, 0);

    // Stored: a BMP file as Qt writes it, made once, that reads back to the same pixels.
    const AnsiString data = bitmap.WriteData();
    EXPECT_EQ(data.substr(4), Saved(image, "BMP"));
    EXPECT_EQ(LE32(uint32_t(data.size() - 4)), data.substr(0, 4));
    TMemoryStream saved;
    bitmap.SaveToStream(saved);
    EXPECT_EQ(saved.Bytes(), data.substr(4));
    EXPECT_EQ(bitmap.Encoded, 1);
    EXPECT_EQ(picture.Data(), Data("TBitmap", data));  // the copy in the picture makes its own
    TBitmap read;
    read.ReadData(data);
    EXPECT_EQ(read.Image().convertToFormat(QImage::Format_RGB32), image);

    // A null image empties the bitmap; new bytes forget the made image.
    bitmap.SetImage(QImage());
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.WriteData(), "");
    bitmap.SetImage(image);
    bitmap.ReadData(read.WriteData());
    EXPECT_EQ(bitmap.Image().convertToFormat(QImage::Format_RGB32), image);
    // ReadData replaced the made image with decoded bytes, and neither it nor Image() encoded
    // anything, so the count stays at 1.
    EXPECT_EQ(bitmap.Encoded, 1);
}

TEST_F(PictureTest, TransparentBitmapLeavesOutTheBottomLeftColour)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(0, 255, 0));
    image.setPixel(0, 1, qRgb(255, 0, 0));  // bottom left: the transparent colour
    image.setPixel(2, 0, qRgb(255, 0, 0));
    TBitmap bitmap;
    bitmap.SetImage(image);
    // The transparent colour is read from the bottom-left pixel, (0, 1) in a 3 x 2 image, so it is
    // red.
    EXPECT_EQ(bitmap.TransparentColor(), qRgb(255, 0, 0));
    bitmap.SetTransparent(true);
    QImage canvas(3, 2, QImage::Format_RGB32);
    canvas.fill(qRgb(0, 0, 255));
    {
        TCanvas c(canvas);
        c.Draw(0, 0, bitmap);
    }
    // Both red pixels, in the corner and at (2, 0), leave the blue canvas showing, while the green
    // ones are drawn.
    EXPECT_EQ(canvas.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(0, 255, 0));
}

TEST_F(PictureTest, IconFramesDecodeAsQtReadsThem)
{
    TIcon icon;
    TMemoryStream stream(TestIcon());
    icon.LoadFromStream(stream);
    ASSERT_EQ(icon.Frames().size(), 4u);
    // Of the four frames, the 32 x 32 one with 32 bits a pixel is current.
    EXPECT_EQ(icon.CurrentFrame(), 1);  // 32 x 32
    EXPECT_EQ(icon.Frames()[2].Width, 48);
    EXPECT_EQ(icon.Frames()[3].BitCount, 8);

    // A 24-bit frame takes its transparency from the mask (Qt's reader ignores that mask).
    const QImage first = icon.FrameImage(0);
    // (2, 2) lies under the left-half mask, so the pixel is fully transparent, 0.
    EXPECT_EQ(first.pixel(2, 2), 0u);
    EXPECT_EQ(first.pixel(12, 2), qRgb(255, 0, 0));

    const AnsiString bytes = TestIcon();
    QByteArray raw(bytes.data(), qsizetype(bytes.size()));
    QBuffer buffer(&raw);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    // Frames 1 to 3 are compared with Qt's reader; frame 0 was checked on its own above.
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage qt = reader.read().convertToFormat(QImage::Format_ARGB32);
        const QImage ours = icon.FrameImage(i).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(ours.size(), qt.size());
        for (int y = 0; y < qt.height(); ++y)
            for (int x = 0; x < qt.width(); ++x) {
                const QRgb a = ours.pixel(x, y), b = qt.pixel(x, y);
                ASSERT_EQ(qAlpha(a), qAlpha(b)) << x << "," << y;
                // Colour is compared only where alpha is non-zero, because a fully transparent
                // pixel's colour bits may differ between decoders.
                if (qAlpha(a)) {
                    ASSERT_EQ(a, b) << x << "," << y;
                }
            }
    }
    // Column 7 of the 8 x 8 frame is masked, so it comes out transparent.
    EXPECT_EQ(qAlpha(icon.FrameImage(3).pixel(7, 0)), 0);
    // Frame indices run from 0 to 3, so 4 throws EListError.
    EXPECT_THROW(icon.FrameImage(4), EListError);
}

TEST_F(PictureTest, GifAnimationRunsAndStops)
{
    // Two frames of 2 x 1 pixels, the first of index 0 (red) and the second of index 2 (blue),
    // each with a delay of 5.
    const AnsiString gif = MakeGif(2, 1, {{0, 0}, {2, 2}}, 5);
    TPicture picture;
    picture.SetData(Data("TGIFImage", gif));
    auto* image = dynamic_cast<TGIFImage*>(picture.Graphic());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->FrameCount(), 2);
    EXPECT_EQ(image->Image().pixel(0, 0), qRgb(255, 0, 0));

    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    auto waitFor = [&](QRgb colour) {
        QElapsedTimer timer;
        timer.start();
        // Runs the event loop, where the animation advances, for up to 3 seconds until the first
        // pixel shows the colour, then returns what it shows.
        while (image->Image().pixel(0, 0) != colour && timer.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return image->Image().pixel(0, 0);
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The second run checks that starting again after a stop goes back to the first, red
        // frame.
        image->StartAnimation();  // (again) from the first frame
        EXPECT_TRUE(image->Animating());
        EXPECT_EQ(image->Image().pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(waitFor(qRgb(0, 0, 255)), qRgb(0, 0, 255));
        EXPECT_GT(changes, 0);
        image->StopAnimation();
        EXPECT_FALSE(image->Animating());
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(image->Image().pixel(0, 0), qRgb(0, 0, 255));  // stands still where it was
    }

    // With Animate off, StartAnimation does nothing; a single-frame GIF does not animate either.
    image->Animate = false;
    image->StartAnimation();
    EXPECT_FALSE(image->Animating());
    TGIFImage still;
    TMemoryStream single(MakeGif(1, 1, {{1}}));
    still.LoadFromStream(single);
    still.StartAnimation();
    EXPECT_FALSE(still.Animating());
}

// Windowed controls over a picture cut holes in the region it paints: the picture shows whole
// around them, each of its pixels in place, and each control over it.
TEST_F(PictureTest, APictureUnderWindowedControlsShowsAroundThem)
{
    // Red is x and green is y, both below 256 here, so each pixel's red and green pair is distinct
    // and any shift of the picture shows.
    QImage pattern(200, 120, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, qRgb(x, y, (x * 7 + y * 3) & 0xFF));
    TForm form(nullptr);
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 200, 120);
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(0, 0, 200, 120);
    TBitmap bitmap;
    bitmap.SetImage(pattern);
    image->Picture().SetGraphic(&bitmap);
    const QRect panels[] = {{20, 10, 50, 30}, {90, 60, 70, 40}};
    for (const QRect& r : panels) {
        auto* panel = new TPanel(&form);
        panel->SetParent(&form);
        // No bevel, so each panel shows as plain red over its whole rectangle.
        panel->SetBevelOuter(bvNone);
        panel->SetColor(clRed);
        panel->SetBounds(r.x(), r.y(), r.width(), r.height());
    }
    form.Show();

    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), pattern.size());
    int wrong = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool covered = panels[0].contains(x, y) || panels[1].contains(x, y);
            // The post-increment counts every wrong pixel but records the place of only the first
            // one.
            if (shown.pixel(x, y) != (covered ? qRgb(255, 0, 0) : pattern.pixel(x, y)) && wrong++ == 0)
                first = QPoint(x, y);
        }
    EXPECT_EQ(wrong, 0) << "first at " << first.x() << "," << first.y();
}

// ---------------------------------------------------------------- shared pixels and their bounds

std::unique_ptr<TPNGObject> PngOf(const AnsiString& bytes)
{
    // Loads from a memory stream, so a decoding failure throws out of PngOf.
    auto png = std::make_unique<TPNGObject>();
    TMemoryStream stream(bytes);
    png->LoadFromStream(stream);
    return png;
}

// Graphics read from equal bytes (forty objects showing one picture, their hover and pressed
// copies) hold its pixels once, and the pixels go with the last of them.
TEST_F(PictureTest, GraphicsOfEqualBytesShareTheirDecodedPixels)
{
    const AnsiString bytes = Saved(Pattern(40, 30), "PNG");
    auto first = PngOf(bytes), second = PngOf(bytes), other = PngOf(Saved(Pattern(40, 31), "PNG"));
    const QImage shown = first->Image();
    // Equal bytes and a clone share the same pixel memory, while other bytes get their own.
    EXPECT_EQ(second->Image().constBits(), shown.constBits());
    EXPECT_EQ(first->Clone()->Image().constBits(), shown.constBits());
    EXPECT_NE(other->Image().constBits(), shown.constBits());
    EXPECT_EQ(second->Image(), Pattern(40, 30).convertToFormat(second->Image().format()));

    const qint64 decoded = shown.cacheKey();
    first.reset();
    second.reset();
    // Once both graphics that shared the pixels are gone, a new load must decode afresh, so its
    // cache key differs.
    EXPECT_NE(PngOf(bytes)->Image().cacheKey(), decoded) << "the pixels outlived every graphic that showed them";
}

// Every picture within the bound decodes: an 8192 x 8192 PNG (256 MB of pixels) lies beyond the
// image reader's own limit of 128 MB. One past the bound is refused when it is read.
TEST_F(PictureTest, PicturesUpToTheBoundDecodeAndPicturesPastItAreRefused)
{
    // 8192 x 8192 = 67108864 pixels, exactly the total the too-large message allows; 8192 x 8193
    // exceeds it by 8192 and is refused on loading.
    auto big = PngOf(solid_png::SolidPng(8192, 8192, 10, 200, 30));
    const QImage image = big->Image();
    ASSERT_FALSE(image.isNull()) << "the 8192 x 8192 picture did not decode";
    EXPECT_EQ(image.size(), QSize(8192, 8192));
    EXPECT_EQ(image.pixel(8191, 8191), qRgb(10, 200, 30));
    EXPECT_THROW(PngOf(solid_png::SolidPng(8192, 8193, 10, 200, 30)), EInvalidGraphic);
}

// A picture past the bound, in any format, says that it is too large and how large; one of no
// size is simply not valid.
TEST_F(PictureTest, APicturePastTheBoundSaysItIsTooLarge)
{
    const AnsiString bmp = Saved(Pattern(5, 3), "BMP");
    const AnsiString png = Saved(Pattern(4, 4, true), "PNG");
    const AnsiString gif = MakeGif(3, 2, {{0, 1, 2, 3, 2, 1}});
    const AnsiString jpeg = JpegBytes(Halves(32, 16));
    struct Case {
        const char* what;
        AnsiString data;
        const char* size;  // empty: not valid
    } cases[] = {
        {"PNG, 16384 x 16384", Data("TPNGObject", Patched(png, 16, "\0\0\x40\0\0\0\x40\0"s)), "16384 x 16384"},
        {"PNG, 4 x 20000", Data("TPNGObject", Patched(png, 20, "\0\0\x4E\x20"s)), "4 x 20000"},
        {"bitmap, 100000 x 3", Data("TBitmap", Patched(bmp, 18, LE32(100000))), "100000 x 3"},
        {"GIF, 20000 x 2", Data("TGIFImage", Patched(gif, 6, LE16(20000))), "20000 x 2"},
        {"JPEG, 60000 x 60000", Data("TJPEGImage", Patched(jpeg, jpeg.find("\xFF\xC0"s) + 5, "\xEA\x60\xEA\x60"s)),
         "60000 x 60000"},
        {"PNG, zero width", Data("TPNGObject", Patched(png, 16, "\0\0\0\0"s)), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPicture picture;
        // The EGraphicTooLarge handler comes first, so that type is matched before the general
        // EInvalidGraphic handler.
        try {
            picture.SetData(c.data);
            ADD_FAILURE() << "accepted";
        } catch (const EGraphicTooLarge& e) {
            // The limit holds per side, 16384, and in total: 16384 x 16384 keeps to the side limit
            // but far exceeds the total, while 4 x 20000 and 100000 x 3 break the side limit with
            // few pixels.
            EXPECT_EQ(e.Message, "The picture is too large: it is " + AnsiString(c.size) +
                                     " pixels, and a picture may have at most 16384 pixels a side and 67108864 pixels in all");
        } catch (const EInvalidGraphic& e) {
            // Only the zero-width case, whose size is empty, may land here, with the plain PNG
            // message.
            EXPECT_EQ(*c.size, 0) << e.Message;
            EXPECT_EQ(e.Message, "PNG image is not valid");
        }
        // Whichever error is thrown, no graphic is left behind.
        EXPECT_TRUE(picture.Graphic() == nullptr);
    }
}

// A reader that takes pictures too large reads the rest of the block and is told once which
// component held the picture and why; the picture stays as it was. Without one the block fails.
TEST_F(PictureTest, AReaderThatTakesPicturesTooLargeReadsTheRest)
{
    const AnsiString png = Saved(Pattern(4, 4, true), "PNG");
    ObjectNode node;
    node.Name = "Holder";
    node.ClassName = "TPictureHolder";
    // The text is built from nodes so that a too-large PNG can be stored, with Tag after it to
    // show that reading goes on past the refused picture.
    node.Props.push_back({"Picture.Data", TextValue::Binary(Data("TPNGObject", Patched(png, 16, "\0\0\x40\0\0\0\x40\0"s)))});
    node.Props.push_back({"Tag", TextValue::Integer(7)});
    const AnsiString text = WriteObjectText(node);

    std::vector<std::pair<AnsiString, AnsiString>> told;
    // The callback receives the component and the reason; passing one lets the read continue past
    // the refusal.
    std::unique_ptr<TComponent> read(TextToComponent(text, nullptr, [&](const TComponent& c, const AnsiString& reason) {
        told.emplace_back(c.Name(), reason);
    }));
    auto* holder = dynamic_cast<TPictureHolder*>(read.get());
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->Tag, 7);
    EXPECT_TRUE(holder->Picture.Graphic() == nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, "Holder");
    EXPECT_NE(told[0].second.find("16384 x 16384"), AnsiString::npos) << told[0].second;

    // Without a callback the read throws EGraphicTooLarge; the delete would free any component
    // returned.
    EXPECT_THROW(delete TextToComponent(text), EGraphicTooLarge);
}

TEST(PictureBudget, EqualPicturesCountOnceAndOneBeyondWhatIsLeftIsRefused)
{
    // A budget of 100 pixels: x is shared by a and b and counts 60 once, c's y of 50 would reach
    // 110 and is refused, and z of 40 fills it to exactly 100.
    TPictureBudget budget(100);
    // Only the addresses of a, b and c matter, as three distinct holders.
    const int a = 0, b = 0, c = 0;
    struct Step {
        const void* holder;
        const char* key;  // nullptr: the holder lets go
        int64_t pixels;
        bool held;
        int64_t total;
    } steps[] = {
        {&a, "x", 60, true, 60},
        {&b, "x", 60, true, 60},    // the same picture counts once
        {&c, "y", 50, false, 60},   // beyond what is left
        {&c, "z", 40, true, 100},   // what is left, exactly
        {&a, "y", 50, false, 100},  // a's picture stays held by b: nothing is freed
        {&a, "x", 60, true, 100},   // what it holds already
        {&b, nullptr, 0, true, 100},
        {&a, nullptr, 0, true, 40},
        {&c, "y", 50, true, 50},    // its own picture, held by it alone, is freed for its new one
        {&a, "w", -1, false, 50},
    };
    // After b lets go, x is still held by a and 100 stays; when a lets go, x is freed and 40
    // remains; c then swaps z for y, freeing z because it held it alone, giving 50; a negative
    // size is refused.
    for (const Step& s : steps) {
        if (s.key)
            EXPECT_EQ(budget.Hold(s.holder, s.key, s.pixels), s.held) << s.key << " " << s.pixels;
        else
            budget.Release(s.holder);
        EXPECT_EQ(budget.Pixels(), s.total) << (s.key ? s.key : "release");
    }
    // FirstRefusal is true once per holder and key; Forget clears what a holder was told, so the
    // same address counts as new.
    EXPECT_TRUE(budget.FirstRefusal(&a, "w"));
    EXPECT_FALSE(budget.FirstRefusal(&a, "w"));
    EXPECT_TRUE(budget.FirstRefusal(&b, "w"));
    budget.Forget(&a);
    EXPECT_TRUE(budget.FirstRefusal(&a, "w")) << "a control made where a gone one was is a new control";
}

}  // namespace
