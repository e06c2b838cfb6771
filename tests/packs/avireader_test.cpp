// The AVI reader: an uncompressed clip made by ffmpeg decodes to the same pixels as ffmpeg's own
// decoder gives; RLE8 and RLE4 clips written here from the documented format decode run by run,
// delta frames building on the frame before; damaged and unplayable files are refused with a
// reason, never read past their end.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "packs/AviReader.h"
#include "platform/Files.h"
#include "tests/packs/AviFixtures.h"

namespace {

using namespace avi_fixtures;

// Shorthand for reading one pixel of a frame.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y); }

// Success needs ffmpeg to finish within 60 s, exit normally and return 0; it runs quietly,
// printing errors only, and -y lets it overwrite outputs.
bool RunFfmpeg(const QStringList& args)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + args);
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// Offset of the first occurrence of a tag; a missing tag is recorded as a test failure naming it.
size_t Find(const std::string& bytes, const std::string& tag)
{
    const size_t at = bytes.find(tag);
    EXPECT_NE(at, std::string::npos) << tag;
    return at;
}

// Reads a little-endian 32-bit value by shifting in bytes from the highest offset down, so bytes
// 01 02 03 04 give 0x04030201.
uint32_t GetU32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(bytes[at + size_t(i)]);
    return v;
}

// Writes a value low byte first, the inverse of GetU32.
void SetU32(std::string& bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

TEST(AviReader, UncompressedClipFromFfmpegMatchesFfmpegsOwnDecodingFrameByFrame)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString clip = dir.filePath(QStringLiteral("out.avi"));
    // Three raw bgr24 frames of a moving test picture at 5 frames per second, so the expected
    // frame time is 1,000,000 / 5 = 200000 µs.
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=32x24:rate=5", "-frames:v", "3", "-c:v", "rawvideo",
                           "-pix_fmt", "bgr24", clip}));
    // ffmpeg numbers the reference images from 1, which is why frame i is compared with ref(i +
    // 1).png below.
    ASSERT_TRUE(RunFfmpeg({"-i", clip, "-pix_fmt", "rgb24", dir.filePath(QStringLiteral("ref%d.png"))}));

    TAviReader reader = TAviReader::FromFile(clip.toStdString());
    EXPECT_EQ(reader.Width(), 32);
    EXPECT_EQ(reader.Height(), 24);
    ASSERT_EQ(reader.FrameCount(), 3);
    EXPECT_EQ(reader.MicroSecPerFrame(), 200000);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Converting to RGB32 makes both images give pixels in the same form, so they can be
        // compared exactly.
        const QImage expected =
            QImage(dir.filePath(QStringLiteral("ref%1.png").arg(i + 1))).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(expected.isNull());
        const QImage frame = reader.Frame(i);
        ASSERT_EQ(frame.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
                differing += At(frame, x, y) != At(expected, x, y);
        EXPECT_EQ(differing, 0);
    }
    // The test picture moves between frames, so the frames are not all alike.
    EXPECT_NE(reader.Frame(0), reader.Frame(2));
}

TEST(AviReader, Rle8FramesDrawRunsStretchesAndMovesOnTheFrameBefore)
{
    // Rle8Clip comes from the shared fixtures; its palette gives black, red, green and blue as the
    // checks below read them.
    TAviReader reader(Build(Rle8Clip()));
    ASSERT_EQ(reader.FrameCount(), 2);
    const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    const QImage first = reader.Frame(0);
    // Rows are stored from the bottom: the first row of data is the image's last line.
    EXPECT_EQ(std::vector<QRgb>({At(first, 0, 1), At(first, 1, 1), At(first, 2, 1), At(first, 3, 1)}),
              std::vector<QRgb>({black, black, red, red}));
    EXPECT_EQ(std::vector<QRgb>({At(first, 0, 0), At(first, 1, 0), At(first, 2, 0), At(first, 3, 0)}),
              std::vector<QRgb>({green, green, green, blue}));
    const QImage second = reader.Frame(1);
    // The second frame changes only the top row's second pixel to red; every other pixel is kept
    // from the first frame.
    EXPECT_EQ(std::vector<QRgb>({At(second, 0, 0), At(second, 1, 0), At(second, 2, 0), At(second, 3, 0)}),
              std::vector<QRgb>({green, red, green, blue}));
    EXPECT_EQ(At(second, 2, 1), red);
    // Going back starts again from the first frame.
    EXPECT_EQ(reader.Frame(0), first);
    EXPECT_EQ(reader.Frame(1), second);
}

TEST(AviReader, Rle4FramesTakeTwoPixelsPerByteAndDropPixelsBeyondTheRow)
{
    TAviReader reader(Build(Rle4Clip()));
    const QImage frame = reader.Frame(0);
    // The fourth pixel stays black: no pixel from the data is drawn there.
    EXPECT_EQ(std::vector<QRgb>({At(frame, 0, 0), At(frame, 1, 0), At(frame, 2, 0), At(frame, 3, 0)}),
              std::vector<QRgb>({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)}));
}

TEST(AviReader, UncompressedEightBitFramesUseThePaletteAndAnEmptyChunkRepeatsTheFrameBefore)
{
    Clip c;
    // Three one-byte pixels per row are padded to 4 bytes, so each frame needs 8 bytes for its two
    // rows.
    c.Width = 3;  // rows padded to 4 bytes
    c.Height = 2;
    c.BitCount = 8;
    c.FrameTag = "00db";
    c.Palette = {qRgb(0, 0, 0), qRgb(10, 20, 30), qRgb(200, 100, 50)};
    // The first data row, indexes 1 2 0, becomes the bottom line; the second, 2 1 0, becomes the
    // top line. The empty second chunk carries no data.
    c.Frames = {std::string("\x01\x02\x00\x00\x02\x01\x00\x00", 8), std::string()};
    TAviReader reader(Build(c));
    ASSERT_EQ(reader.FrameCount(), 2);
    const QImage first = reader.Frame(0);
    EXPECT_EQ(At(first, 0, 1), qRgb(10, 20, 30));  // bottom row first
    EXPECT_EQ(At(first, 1, 1), qRgb(200, 100, 50));
    EXPECT_EQ(At(first, 0, 0), qRgb(200, 100, 50));
    EXPECT_EQ(reader.Frame(1), first);
}

TEST(AviReader, RleDataThatEndsEarlyEndsItsFrame)
{
    Clip c = Rle8Clip();
    // The bytes 02 01 are a run of two pixels of index 1; 00 05 starts an absolute stretch of five
    // pixels, but only one byte, index 3, follows before the data ends.
    c.Frames = {std::string("\x02\x01\x00\x05\x03", 5)};  // two red pixels, then a stretch of 5 with one byte
    TAviReader reader(Build(c));
    const QImage frame = reader.Frame(0);
    EXPECT_EQ(At(frame, 0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(At(frame, 1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(At(frame, 2, 1), qRgb(0, 0, 255));  // the one byte that is there
    EXPECT_EQ(At(frame, 3, 1), qRgb(0, 0, 0));
    // The clip has one frame, so both 1 and -1 are out of range.
    EXPECT_THROW(reader.Frame(1), EAviError);
    EXPECT_THROW(reader.Frame(-1), EAviError);
}

TEST(AviReader, DamagedAndUnplayableFilesAreRefusedWithAReason)
{
    const std::string good = Build(Rle8Clip());
    // Offsets used from here follow the BITMAPINFOHEADER: +4 width, +8 height, +16 compression
    // code, +32 colours used; strf - 4 is the chunk's size field.
    const size_t strf = Find(good, "strf") + 8;  // the BITMAPINFOHEADER
    struct Case {
        const char* Name;
        const char* Reason;  // part of the message
        std::function<std::string()> Make;
    };
    // A copy of the good clip with one 32-bit field or four bytes changed.
    auto patched = [&](size_t at, uint32_t value) {
        return [&good, at, value] {
            std::string b = good;
            SetU32(b, at, value);
            return b;
        };
    };
    auto replaced = [&](size_t at, const char* tag) {
        return [&good, at, tag] {
            std::string b = good;
            b.replace(at, 4, tag);
            return b;
        };
    };
    Clip sixteenBit;
    sixteenBit.BitCount = 16;
    sixteenBit.Frames = {std::string(16, '\0')};
    Clip noFrames = Rle8Clip();
    noFrames.Frames.clear();
    // Left at the default size and bit count, which the note gives as 4 × 2 at 8 bits.
    Clip cutFrame;  // 4 x 2 at 8 bits needs 8 bytes
    cutFrame.FrameTag = "00db";
    cutFrame.Palette = {qRgb(1, 2, 3)};
    cutFrame.Frames = {std::string(7, '\0')};
    Clip noRate = Rle8Clip();
    noRate.MicroSecPerFrame = 0;
    const std::vector<Case> cases = {
        {"empty", "Not an AVI file", [] { return std::string(); }},
        {"a wave file", "Not an AVI file", replaced(8, "WAVE")},
        {"cut after the RIFF header", "shorter than its header says", [&] { return good.substr(0, 20); }},
        {"cut inside the movie", "runs past its end",
         [&] {
             // The RIFF size is made to match the shortened file again, so the error must come
             // from a chunk inside the movie and not from the outer header.
             std::string b = good.substr(0, good.size() - 30);
             SetU32(b, 4, uint32_t(b.size() - 8));
             return b;
         }},
        {"RIFF size beyond the file", "shorter than its header says", patched(4, uint32_t(good.size()))},
        {"format chunk beyond its list", "chunk 'strf' runs past its end", patched(strf - 4, 0x7FFFFFF0)},
        {"format header size beyond the chunk", "video format has a wrong size", patched(strf, 4000)},
        {"no width", "0 x 2 pixels", patched(strf + 4, 0)},
        {"width beyond the cap", "100000 x 2 pixels", patched(strf + 4, 100000)},
        {"most negative height", "-2147483648 pixels", patched(strf + 8, 0x80000000u)},
        {"huge frame area", "4096 x 4096 pixels",
         [&] {
             std::string b = good;
             SetU32(b, strf + 4, 4096);
             SetU32(b, strf + 8, 4096);
             return b;
         }},
        {"top-down RLE", "top-down", patched(strf + 8, uint32_t(-2))},
        {"JPEG frames", "compressed in a way", replaced(strf + 16, "MJPG")},
        {"16-bit frames", "compressed in a way", [&] { return Build(sixteenBit); }},
        {"palette larger than 256", "palette", patched(strf + 32, 300)},
        {"no frames", "no frames", [&] { return Build(noFrames); }},
        {"uncompressed frame cut short", "frame 1 is cut off", [&] { return Build(cutFrame); }},
        {"no frame rate", "no frame rate",
         [&] {
             std::string b = Build(noRate);
             // Offset 24 into the stream header's data is its rate; with MicroSecPerFrame also 0,
             // the clip gives no frame rate from either field.
             SetU32(b, Find(b, "strh") + 8 + 24, 0);  // the stream's rate
             return b;
         }},
        {"no video stream", "no video", replaced(Find(good, "vids"), "auds")},
    };
    // Each file must throw EAviError with the reason in its message; if construction succeeds, the
    // number of frames read is reported as a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            TAviReader reader(c.Make());
            ADD_FAILURE() << "read " << reader.FrameCount() << " frames";
        } catch (const EAviError& e) {
            EXPECT_NE(e.Message.find(c.Reason), std::string::npos) << e.Message;
        }
    }
}

TEST(AviReader, FrameGroupsNestedTooDeepAreRefused)
{
    // Six nested 'rec ' lists around one frame chunk.
    std::string frame = ChunkOf("00dc", std::string("\x00\x01", 2));
    for (int i = 0; i < 6; ++i)
        frame = ListOf("rec ", frame);
    std::string b = Build(Rle8Clip());
    const size_t movi = Find(b, "movi");
    // The lists go in just after the 'movi' type; the movi list size (4 bytes before its type) and
    // the RIFF size are both grown, so only the nesting depth is wrong.
    b.insert(movi + 4, frame);
    SetU32(b, movi - 4, GetU32(b, movi - 4) + uint32_t(frame.size()));
    SetU32(b, 4, uint32_t(b.size() - 8));
    EXPECT_THROW(TAviReader{b}, EAviError);
}

TEST(AviReader, AMissingFileRaisesTheFileError)
{
    // A missing file raises the file-open error, not EAviError.
    EXPECT_THROW(TAviReader::FromFile("/nonexistent/folder/clip.avi"), EFOpenError);
}

}  // namespace
