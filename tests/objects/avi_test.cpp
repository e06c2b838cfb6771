// The AVI animation object: its stored form, a clip made by ffmpeg played frame by frame on the
// timer's ticks, auto-size, centring, the transparent colour keyed out, repetitions, and clips that
// cannot be played.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <vector>

#include "WidgetShots.h"
#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "objects/ComponentClasses.h"
#include "objects/MyAvi.h"
#include "platform/Files.h"
#include "tests/packs/AviFixtures.h"
#include "tests/project/MemoryLimit.h"
#include "tests/support/TestApp.h"

namespace {

using namespace avi_fixtures;

// Each test gets its own temporary directory through dir_, and clips written there are gone once
// the test ends.
class AviTest : public ::testing::Test {
protected:
    // Runs once for the suite. The class table is filled only when it is still empty, and the
    // classes are then registered, so that TextToComponent can make a TMAvi from the name in an
    // object block.
    static void SetUpTestSuite()
    {
        TestApp();
        if (TAllComponentClass.empty())
            InitComponentClasses();
        RegisterComponentClasses(TAllComponentClass);
    }
    // A failed ASSERT here stops the test before its body runs, so no test writes a clip into a
    // directory that was never made.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Writes the bytes to a file of that name in the test's directory and returns the full path,
    // ready for SetFileName.
    std::string Write(const char* name, const std::string& bytes)
    {
        const std::string path = dir_.filePath(QString::fromLatin1(name)).toStdString();
        platform::WriteFileBytes(path, bytes);
        return path;
    }
    // The caller owns the object that TextToComponent returns, and the unique_ptr deletes it.
    static std::unique_ptr<TComponent> ReadBack(const AnsiString& text)
    {
        return std::unique_ptr<TComponent>(TextToComponent(text));
    }
    QTemporaryDir dir_;
};

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255);

// A new object is stored with only its position and size, although AutoSize, Transparent and
// Center are all true. Writing the object that was read back gives the same text again.
TEST_F(AviTest, ANewAviObjectIsStoredWithItsSizeAndReadsBackTheSame)
{
    TMAvi avi(nullptr);
    EXPECT_TRUE(avi.AutoSize());
    EXPECT_TRUE(avi.Transparent());
    EXPECT_TRUE(avi.Center());
    const AnsiString text = ComponentToText(avi);
    EXPECT_EQ(BlockLines(text), (std::vector<AnsiString>{"object TMAvi", "  Left = 0", "  Top = 0", "  Width = 150",
                                                         "  Height = 150", "end"}));
    auto read = ReadBack(text);
    ASSERT_EQ(read->ClassName(), "TMAvi");
    EXPECT_EQ(ComponentToText(*read), text);
}

TEST_F(AviTest, ChangedSettingsSurviveWriteAndRead)
{
    // The RLE8 clip has two frames, which is why the stored form below holds StopFrame = 2 once
    // the clip is loaded.
    const std::string clip = Write("clip.avi", Build(Rle8Clip()));
    TMAvi avi(nullptr);
    avi.SetName("Avi1");
    avi.SetAutoSize(false);
    avi.SetBounds(5, 6, 70, 80);
    avi.SetCenter(false);
    avi.SetTransparent(false);
    avi.SetRepetitions(3);
    avi.SetFileName(clip);
    avi.Files = "\\clip.avi";
    avi.CursorFile = "\\hand.cur";
    avi.CommentName = "Intro";
    avi.PageName = "Main";
    avi.SetHint("Look");
    avi.SetShowHint(true);
    const AnsiString text = ComponentToText(avi);
    // Each expected setting must appear as a whole line ending in CR LF, not just as text inside
    // another line.
    for (const char* line :
         {"  AutoSize = False", "  Center = False", "  Repetitions = 3", "  StopFrame = 2", "  Transparent = False",
          "  Files = '\\clip.avi'", "  CommentName = 'Intro'", "  Hint = 'Look'", "  ShowHint = True"})
        EXPECT_NE(text.find(AnsiString(line) + "\r\n"), AnsiString::npos) << line;
    auto read = ReadBack(text);
    auto* back = dynamic_cast<TMAvi*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ComponentToText(*back), text);
    // Reading the block opens the clip again from FileName. Width stays at 70 because AutoSize was
    // turned off before the bounds were set.
    EXPECT_TRUE(back->Open());
    EXPECT_EQ(back->Width(), 70);
    EXPECT_EQ(back->PageName, "Main");
}

TEST_F(AviTest, UncompressedClipFromFfmpegPlaysFrameByFrameOnTheTimersTicks)
{
    // The test needs a real ffmpeg to make its clip, so it is skipped rather than failed when
    // ffmpeg is not on the PATH.
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString clip = QString::fromStdString(dir_.filePath(QStringLiteral("out.avi")).toStdString());
    QProcess ffmpeg;
    // Asks ffmpeg for three uncompressed bgr24 frames of 32 x 24 at 5 frames a second, which gives
    // the size, frame count and interval checked below.
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=32x24:rate=5",
                  "-frames:v", "3", "-c:v", "rawvideo", "-pix_fmt", "bgr24", clip});
    // Waits at most 60 seconds, and then requires a zero exit code, before the clip is used.
    ASSERT_TRUE(ffmpeg.waitForFinished(60000));
    ASSERT_EQ(ffmpeg.exitCode(), 0);

    TMAvi avi(nullptr);
    avi.SetTransparent(false);
    avi.SetFileName(clip.toStdString());
    EXPECT_EQ(avi.Width(), 32);  // auto-size
    EXPECT_EQ(avi.Height(), 24);
    EXPECT_EQ(avi.FrameCount(), 3);
    avi.SetActive(true);
    EXPECT_TRUE(avi.Active());
    // 1000 ms / 5 frames = 200 ms between ticks.
    EXPECT_EQ(avi.Interval(), 200);  // 5 frames a second

    // A separate reader decodes the same file, so every shown frame can be compared pixel for
    // pixel.
    TAviReader reader = TAviReader::FromFile(clip.toStdString());
    // The three frames play through and then start again at the first one: 1, 2, 3, 1, 2.
    const std::vector<int> expected = {1, 2, 3, 1, 2};
    for (size_t step = 0; step < expected.size(); ++step) {
        SCOPED_TRACE(step);
        // Step 0 checks the frame shown right after SetActive, before any tick.
        if (step > 0)
            avi.Tick();
        ASSERT_EQ(avi.CurrentFrame(), expected[step]);
        // CurrentFrame counts from 1 and the reader's Frame counts from 0, hence the minus 1. The
        // frame is converted to RGB32 so both images have the same format.
        EXPECT_EQ(avi.ShownFrame().convertToFormat(QImage::Format_RGB32), reader.Frame(expected[step] - 1));
    }
    avi.SetActive(false);
    avi.Tick();
    // After SetActive(false), Tick leaves the frame where it stopped.
    EXPECT_EQ(avi.CurrentFrame(), 2);  // stopped: ticks change nothing
}

TEST_F(AviTest, RepetitionsStopThePlayAfterTheLastRound)
{
    TMAvi avi(nullptr);
    avi.SetFileName(Write("clip.avi", Build(Rle8Clip())));
    avi.SetRepetitions(2);
    avi.SetActive(true);
    std::vector<int> shown = {avi.CurrentFrame()};
    for (int i = 0; i < 5; ++i) {
        avi.Tick();
        shown.push_back(avi.CurrentFrame());
    }
    // With two frames and two rounds, the frames go 1, 2, 1, 2. Later ticks stay on the last
    // frame, and the object stops being active.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 1, 2, 2, 2}));
    EXPECT_FALSE(avi.Active());
}

TEST_F(AviTest, TheFirstFramesTopLeftColourIsKeyedOutAndThePageShowsThrough)
{
    TForm page(nullptr);
    page.SetBounds(0, 0, 40, 30);
    page.SetColor(clYellow);
    // The page owns the object, so the object is deleted with the page.
    auto* avi = new TMAvi(&page);
    avi->SetParent(&page);
    // These bounds are replaced as soon as the clip loads, because AutoSize is still true.
    avi->SetBounds(0, 0, 10, 10);
    avi->SetFileName(Write("clip.avi", Build(Rle8Clip())));
    ASSERT_EQ(avi->Width(), 4);  // auto-size to the 4 x 2 frames
    ASSERT_EQ(avi->Height(), 2);
    // The key is the first frame's top-left pixel, green: every green pixel is left out.
    const QImage& frame = avi->ShownFrame();
    // A keyed pixel is left fully transparent, with alpha 0, rather than painted in some other
    // colour.
    EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(frame.pixel(2, 0)), 0);
    EXPECT_EQ(frame.pixel(3, 0), kBlue);
    EXPECT_EQ(frame.pixel(2, 1), kRed);

    page.Show();
    const QImage shot = Shot(page, "avi_transparent");
    // The position is mapped to the page so the checks also hold if the object is drawn at an
    // offset.
    const QPoint origin = avi->mapTo(&page, QPoint(0, 0));
    // The mask removes the alpha byte that qRgb sets, so only the colour is compared with the
    // screenshot pixel.
    EXPECT_EQ(Pixel(shot, origin.x(), origin.y()), qRgb(255, 255, 0) & 0xFFFFFF);  // page through the key
    EXPECT_EQ(Pixel(shot, origin.x() + 3, origin.y()), kBlue & 0xFFFFFF);
    EXPECT_EQ(Pixel(shot, origin.x() + 2, origin.y() + 1), kRed & 0xFFFFFF);

    // Not transparent: the frame as it is, and the control's colour around it.
    avi->SetAutoSize(false);
    avi->SetBounds(0, 0, 8, 6);
    avi->SetTransparent(false);
    avi->SetColor(clWhite);
    // Shot is taken again after the changes, and the object's origin is still the one mapped
    // above.
    const QImage opaque = Shot(page, "avi_opaque_centred");
    // Centred: the 4 x 2 frame sits at (2, 2) in the 8 x 6 control.
    EXPECT_EQ(Pixel(opaque, origin.x() + 2, origin.y() + 2), kGreen & 0xFFFFFF);
    EXPECT_EQ(Pixel(opaque, origin.x() + 5, origin.y() + 2), kBlue & 0xFFFFFF);
    // The control's top-left corner lies outside the centred frame, so it shows the control's
    // white.
    EXPECT_EQ(Pixel(opaque, origin.x(), origin.y()), 0xFFFFFFu);
}

TEST_F(AviTest, AClipThatCannotBePlayedIsRefusedWithItsNameAndLeavesTheObjectEmpty)
{
    TMAvi avi(nullptr);
    // Only a RIFF header with the AVI form type and no chunks. The explicit length of 12 keeps the
    // zero bytes that would otherwise end the literal.
    const std::string bad = Write("bad.avi", std::string("RIFF\x04\x00\x00\x00"
                                                         "AVI ",
                                                         12));
    try {
        avi.SetFileName(bad);
        ADD_FAILURE() << "opened";
    } catch (const EInvalidOperation& e) {
        // The message must name the failure, the file and its reason, so that a user can tell
        // which clip was refused.
        EXPECT_NE(e.Message.find("Cannot open AVI"), std::string::npos);
        EXPECT_NE(e.Message.find("bad.avi"), std::string::npos);
        EXPECT_NE(e.Message.find("no video"), std::string::npos) << e.Message;
    }
    EXPECT_FALSE(avi.Open());
    // After a refusal the object keeps its creation size of 150.
    EXPECT_EQ(avi.Width(), 150);
    // SetActive opens the clip again, is refused again, and the object stays inactive.
    EXPECT_THROW(avi.SetActive(true), EInvalidOperation);  // tries the clip again
    EXPECT_FALSE(avi.Active());
}

// Objects on one clip share its bytes, read once: a dozen objects on one large clip once read it a
// dozen times. A clip changed on disc is read anew, whatever objects still hold the old one.
TEST_F(AviTest, ObjectsOnOneClipHoldItOnceAndAChangedClipIsReadAnew)
{
    constexpr int kObjects = 12;
    // resize_file pads the file with zeros after the clip's own bytes. The frame count below shows
    // that the padding does not change what is read.
    constexpr uintmax_t kClipSize = uintmax_t(64) << 20;  // the tail is a hole in a sparse file
    const std::string clip = Write("large.avi", Build(Rle8Clip()));
    std::filesystem::resize_file(clip, kClipSize);
    std::vector<std::unique_ptr<TMAvi>> objects;
    const auto openAll = [&] {
        for (int i = 0; i < kObjects; ++i) {
            objects.push_back(std::make_unique<TMAvi>(nullptr));
            objects.back()->SetFileName(clip);
            // Returning 1 tells a clip that was read wrongly apart from running out of memory.
            if (objects.back()->FrameCount() != 2)
                return 1;
        }
        return 0;
    };
    if (MemoryLimitsWork())
        EXPECT_EQ(RunUnderMemoryLimit(int64_t(kClipSize) * 3, openAll), 0) << "-1: each object read the clip";
    else
        EXPECT_EQ(openAll(), 0);

    // Held by the objects of this process, the old clip gives way to the new one.
    objects.clear();
    // Fills the objects again, so that they hold the old clip while it is overwritten below.
    ASSERT_EQ(openAll(), 0);
    platform::WriteFileBytes(clip, Build(Rle4Clip()));
    TMAvi changed(nullptr);
    changed.SetFileName(clip);
    // The RLE4 clip has one 4 x 1 frame, so these values can only come from the new bytes.
    EXPECT_EQ(changed.FrameCount(), 1);
    EXPECT_EQ(changed.FrameWidth(), 4);
    EXPECT_EQ(changed.FrameHeight(), 1);
}

TEST_F(AviTest, AStoredClipThatIsMissingReadsBackAsAnEmptyObject)
{
    // The stored FileName points at a file that does not exist. Reading must still finish, without
    // an exception.
    auto read = ReadBack(
        "object Avi1: TMAvi\r\n  Width = 150\r\n  Height = 150\r\n"
        "  Active = True\r\n  FileName = '/nowhere/clip.avi'\r\nend\r\n");
    auto* avi = dynamic_cast<TMAvi*>(read.get());
    ASSERT_NE(avi, nullptr);
    EXPECT_FALSE(avi->Open());
    EXPECT_FALSE(avi->Active());
    // The path is kept as stored, even though nothing could be opened from it.
    EXPECT_EQ(avi->FileName(), "/nowhere/clip.avi");
}

TEST_F(AviTest, AStoredActiveClipPlaysOnceRead)
{
    const std::string clip = Write("clip.avi", Build(Rle8Clip()));
    auto read = ReadBack("object Avi1: TMAvi\r\n  Active = True\r\n  FileName = '" + clip + "'\r\nend\r\n");
    auto* avi = dynamic_cast<TMAvi*>(read.get());
    ASSERT_NE(avi, nullptr);
    // Active = True in the stored form starts play once the block has been read, so a single tick
    // moves from frame 1 to frame 2.
    EXPECT_TRUE(avi->Active());
    avi->Tick();
    EXPECT_EQ(avi->CurrentFrame(), 2);
}

}  // namespace
