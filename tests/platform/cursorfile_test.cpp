/*
 * Tests reading of icon, cursor and animated-cursor files built byte by byte: Dib makes one
 * bitmap, IconFile wraps bitmaps in an icon or cursor directory, and Chunk and Ani wrap those in
 * RIFF chunks. Each test calls TestApp before any image is decoded. The tests check which image
 * and hot spot are chosen, how sequences and rates become steps with display times, which damaged
 * inputs give no cursor, loading by a path of another letter case and separator, and the pixel
 * budget over decoded frames.
 */
#include "platform/CursorFile.h"
#include "platform/ByteOrder.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <fstream>


using namespace platform;
using platform::byte_order::AppendLE16;
using platform::byte_order::AppendLE32;

namespace {


// A 32-bit device-independent bitmap of one colour with an all-clear mask, bottom-up rows.
std::string Dib(int w, int h, QRgb colour)
{
    // The 40-byte header gives twice the height because an icon bitmap holds the colour rows and
    // the AND mask together.
    std::string d;
    AppendLE32(d, 40);
    AppendLE32(d, uint32_t(w));
    AppendLE32(d, uint32_t(2 * h));
    AppendLE16(d, 1);
    AppendLE16(d, 32);
    for (int i = 0; i < 6; ++i)
        AppendLE32(d, 0);
    for (int i = 0; i < w * h; ++i) {
        d += char(qBlue(colour));
        d += char(qGreen(colour));
        d += char(qRed(colour));
        d += char(0xFF);
    }
    // Mask rows are padded to 4 bytes: for w = 32, (32 + 31) / 32 * 4 = 4 bytes a row, so 32 rows
    // add 128 zero bytes, a mask that hides nothing.
    d.append(size_t((w + 31) / 32 * 4 * h), '\0');
    return d;
}

struct Image {
    int W, H;
    QRgb Colour;
    int HotX, HotY;
};

// An icon (type 1) or cursor (type 2) file of the given images.
std::string IconFile(int type, const std::vector<Image>& images)
{
    std::string head, body;
    AppendLE16(head, 0);
    AppendLE16(head, uint32_t(type));
    AppendLE16(head, uint32_t(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image; with two images
    // the first bitmap lies at 6 + 32 = 38.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (const Image& i : images) {
        const std::string dib = Dib(i.W, i.H, i.Colour);
        // Width and height are single bytes, so only sizes up to 255 fit; 256 is stored as 0, as
        // the PNG case below does.
        head += char(i.W);
        head += char(i.H);
        head += char(0);
        head += char(0);
        // In a cursor these two fields hold the hot spot; in an icon they hold the plane count 1
        // and the bit count 32.
        AppendLE16(head, type == 2 ? uint32_t(i.HotX) : 1);
        AppendLE16(head, type == 2 ? uint32_t(i.HotY) : 32);
        AppendLE32(head, uint32_t(dib.size()));
        AppendLE32(head, offset);
        offset += uint32_t(dib.size());
        body += dib;
    }
    return head + body;
}

std::string Chunk(const std::string& id, const std::string& data)
{
    std::string c = id;
    AppendLE32(c, uint32_t(data.size()));
    c += data;
    // RIFF chunks are padded to an even length while the size field keeps the unpadded length.
    if (data.size() & 1)
        c += '\0';
    return c;
}

// An animated cursor: frames, optional sequence and rates (jiffies), default rate.
std::string Ani(const std::vector<std::string>& frames, const std::vector<uint32_t>& seq, const std::vector<uint32_t>& rates,
                uint32_t defaultRate)
{
    std::string anih;
    AppendLE32(anih, 36);
    AppendLE32(anih, uint32_t(frames.size()));
    // The step count is the sequence length when one is given, else one step per frame.
    AppendLE32(anih, uint32_t(seq.empty() ? frames.size() : seq.size()));
    for (int i = 0; i < 4; ++i)
        AppendLE32(anih, 0);
    AppendLE32(anih, defaultRate);
    AppendLE32(anih, seq.empty() ? 1 : 3);  // icon frames, with a sequence
    std::string fram = "fram";
    for (const std::string& f : frames)
        fram += Chunk("icon", f);
    std::string body = "ACON" + Chunk("anih", anih);
    if (!rates.empty()) {
        std::string r;
        for (uint32_t v : rates)
            AppendLE32(r, v);
        body += Chunk("rate", r);
    }
    if (!seq.empty()) {
        std::string s;
        for (uint32_t v : seq)
            AppendLE32(s, v);
        body += Chunk("seq ", s);
    }
    body += Chunk("LIST", fram);
    return Chunk("RIFF", body);
}

TEST(CursorFile, CursorsKeepTheHotSpotOfTheirDirectory)
{
    TestApp();
    const std::string cur = IconFile(2, {{16, 16, qRgb(255, 0, 0), 3, 4}, {32, 32, qRgb(0, 0, 255), 7, 9}});
    const std::optional<CursorFileData> data = ReadCursorFile(cur);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->Steps.size(), 1u);
    EXPECT_FALSE(data->Animated());
    // The image nearest the standard cursor size is taken.
    EXPECT_EQ(data->Steps[0].Image.size(), QSize(32, 32));
    EXPECT_EQ(data->Steps[0].Image.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(data->Steps[0].HotSpot, QPoint(7, 9));
}

TEST(CursorFile, IconsHaveTheirHotSpotInTheMiddle)
{
    TestApp();
    const std::optional<CursorFileData> data = ReadCursorFile(IconFile(1, {{32, 32, qRgb(0, 255, 0), 0, 0}}));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Steps[0].HotSpot, QPoint(16, 16));
    EXPECT_EQ(data->Steps[0].Image.pixel(0, 0), qRgb(0, 255, 0));
}

TEST(CursorFile, AnimatedCursorsFollowTheirSequenceAndRates)
{
    TestApp();
    const std::string red = IconFile(2, {{32, 32, qRgb(255, 0, 0), 1, 2}});
    const std::string blue = IconFile(2, {{32, 32, qRgb(0, 0, 255), 5, 6}});

    const std::optional<CursorFileData> plain = ReadCursorFile(Ani({red, blue}, {}, {}, 6));
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->Steps.size(), 2u);
    EXPECT_TRUE(plain->Animated());
    EXPECT_EQ(plain->Steps[0].Image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(plain->Steps[1].HotSpot, QPoint(5, 6));
    EXPECT_EQ(plain->Steps[0].DisplayMs, 100);  // 6 jiffies of 1/60 s

    const std::optional<CursorFileData> sequenced = ReadCursorFile(Ani({red, blue}, {1, 1, 0}, {3, 0, 60}, 6));
    ASSERT_TRUE(sequenced);
    ASSERT_EQ(sequenced->Steps.size(), 3u);
    EXPECT_EQ(sequenced->Steps[0].Image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(sequenced->Steps[2].Image.pixel(0, 0), qRgb(255, 0, 0));
    // Rates apply per step: 3 jiffies give 3 * 1000 / 60 = 50 ms and 60 jiffies give 1000 ms.
    EXPECT_EQ(sequenced->Steps[0].DisplayMs, 50);
    EXPECT_EQ(sequenced->Steps[1].DisplayMs, 16);  // a rate of 0 would spin: one jiffy at least
    EXPECT_EQ(sequenced->Steps[2].DisplayMs, 1000);
}

TEST(CursorFile, DamagedFilesGiveNoCursor)
{
    TestApp();
    const std::string good = IconFile(2, {{32, 32, qRgb(255, 0, 0), 1, 2}});
    std::string pastEnd = good;
    pastEnd[18] = char(0x7F);  // the image's offset lies beyond the file
    std::string hugeCount = good;
    // A count of 65535 asks for a directory of 6 + 16 * 65535 bytes, far more than the file holds.
    hugeCount[4] = char(0xFF);
    hugeCount[5] = char(0xFF);
    std::string tooWide = good;
    // The bitmap begins at byte 22 and its width follows the 4-byte header size, so bytes 26 and
    // 27 set the low half of the width.
    tooWide[22 + 4] = char(0x00);
    tooWide[22 + 5] = char(0x10);  // 4096 pixels wide
    const std::string red = good;
    std::string badSequence = Ani({red}, {0, 5}, {}, 6);  // step 2 names frame 5 of 1
    std::string cutRiff = Ani({red, red}, {}, {}, 6);
    // Cutting 40 bytes shortens the last frame while the RIFF and LIST sizes still claim the full
    // length.
    cutRiff.resize(cutRiff.size() - 40);
    std::string overlongChunk = Ani({red}, {}, {}, 6);
    // Bytes 16 and 17 are the low half of the anih size field: 8 bytes of RIFF header, 4 of ACON
    // and 4 of the chunk id come first.
    overlongChunk[16] = char(0xFF);  // the "anih" chunk claims more bytes than the file has
    overlongChunk[17] = char(0xFF);

    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "not a cursor at all"},
        {"cut directory", good.substr(0, 10)},
        {"offset past the end", pastEnd},
        {"count beyond the file", hugeCount},
        {"too wide", tooWide},
        {"cut image", good.substr(0, good.size() - 200)},
        {"sequence past the frames", badSequence},
        {"cut animated cursor", cutRiff},
        {"overlong chunk", overlongChunk},
        {"riff of another kind", "RIFF\x04\0\0\0WAVE"},
    };
    for (const auto& [what, bytes] : cases)
        EXPECT_FALSE(ReadCursorFile(bytes)) << what;
}

TEST(CursorFile, LoadsThroughTheFilesLayer)
{
    TestApp();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The file is written as Hand.CUR but loaded as hand.cur after a backslash, and the test
    // expects it to be found.
    std::ofstream(tmp.path().toStdString() + "/Hand.CUR", std::ios::binary) << IconFile(2, {{32, 32, qRgb(1, 2, 3), 0, 0}});
    EXPECT_TRUE(LoadCursorFile(tmp.path().toStdString() + "\\hand.cur"));
    EXPECT_FALSE(LoadCursorFile(tmp.path().toStdString() + "\\missing.cur"));
}

// Frames are weighed before they are decoded: a small file may declare a thousand large frames.
TEST(CursorFile, DecodedFramesStayWithinThePixelBudgetAndALargerCursorIsRefusedByName)
{
    TestApp();
    // A cursor file of one PNG image of 256 x 256: a few hundred bytes for 65,536 pixels.
    QImage image(256, 256, QImage::Format_ARGB32);
    image.fill(qRgba(9, 9, 9, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    std::string big;
    for (uint32_t value : {0u, 2u, 1u})
        AppendLE16(big, value);
    big += std::string(4, '\0');  // 256 is stored as 0
    // Hot spot 0,0, then the PNG's length and its offset 22, right after the 6-byte header and the
    // one 16-byte entry.
    AppendLE16(big, 0);
    AppendLE16(big, 0);
    AppendLE32(big, uint32_t(png.size()));
    AppendLE32(big, 22);
    big += png.toStdString();
    // fit is how many 256 x 256 frames the budget admits, so the first case sits exactly at it and
    // the second goes one frame over.
    const int fit = int(kMaxCursorPixels / (256 * 256));
    struct Case {
        const char* What;
        std::vector<std::string> Frames;
        std::vector<uint32_t> Sequence;
        bool Kept;
    };
    const Case cases[] = {
        {"frames filling the budget", std::vector<std::string>(size_t(fit), big), {}, true},
        {"one frame more", std::vector<std::string>(size_t(fit) + 1, big), {}, false},
        // A frame shown at many steps is decoded once.
        {"one frame at every step", {big}, std::vector<uint32_t>(size_t(kMaxCursorSteps), 0), true},
    };
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string ani = Ani(c.Frames, c.Sequence, {}, 6);
        bool tooLarge = false;
        // tooLarge must be set exactly when the file is refused, telling a size refusal apart from
        // damage.
        const std::optional<CursorFileData> read = ReadCursorFile(ani, &tooLarge);
        EXPECT_EQ(bool(read), c.Kept);
        EXPECT_EQ(tooLarge, !c.Kept);
        // &c - cases is the case's index, giving each case its own file name.
        const std::string file = tmp.path().toStdString() + "/" + std::to_string(&c - cases) + ".ani";
        std::ofstream(file, std::ios::binary) << ani;
        if (c.Kept) {
            EXPECT_TRUE(LoadCursorFile(file));
            continue;
        }
        try {
            LoadCursorFile(file);
            ADD_FAILURE() << "not refused";
        } catch (const ECursorTooLarge& e) {
            EXPECT_NE(e.Message.find(file), std::string::npos) << e.Message;
        }
    }
}

}  // namespace
