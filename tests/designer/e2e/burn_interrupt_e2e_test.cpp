// Burns and images cut short, from the built designer under a virtual X server, driven by keys and
// mouse only: the CD writer's close box, Alt+F4 and Esc in the middle of a burn (under openbox)
// leave the burn running to a closed session, and Esc has the status line say why; a designer
// killed in the middle of a burn leaves a disc that the next Write CD names as unfinished; one
// killed in the middle of an image leaves the earlier image of that name whole. The volume label's
// Joliet name is read back from the image.
//
// The outer tests start this same program again under xvfb-run (with the X platform), where the
// inner tests do the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>

#include "tests/designer/e2e/CdWriterKit.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/Python.h"
#include "tests/support/TestApp.h"

namespace burn_interrupt_e2e {
namespace {

using namespace cd_writer_kit;
using namespace screen_kit;

constexpr TColor kPageColor = TColor(0xFFFF00);
const QColor kPageRgb(0, 255, 255);
const QString kImageTitle = "Please Input ISO File Name";
const QString kWriteRunning = "A WRITE IS RUNNING: THE WINDOW CAN BE CLOSED ONCE IT HAS ENDED";

// A one-page project whose folder also holds `bytes` of data (zeros, a file with holes, so that
// reading it costs no disc), published with the designer started on `drive` (a drive file; one
// that does not exist finds no writer, and its error box is answered). False, with the failure
// added, when the CD writer did not come.
bool OpenTheWriter(TProgramRun& run, const QString& drive, const QString& options, int64_t bytes)
{
    WriteOnePageProject(run.App, run.Project, kPageColor, ButtonEntry("Go", QRect(40, 48, 80, 24), "Welcome"));
    const std::string data = (run.Project + "/data.bin").toStdString();
    platform::WriteFileBytes(data, "");
    std::filesystem::resize_file(data, uintmax_t(bytes));
    if (!StartOnDrive(run, kPageRgb.rgb(), drive, options)) {
        ADD_FAILURE() << "the page never showed\n" << run.Designer.readAll().toStdString();
        return false;
    }
    return PublishToTheWriter(run, drive);
}

// Write CD, answered Yes; false when the question did not come.
bool StartBurn()
{
    if (!Focus("CDWriter"))
        return false;
    Keys({"alt+w"});
    if (!Focus(kBurnQuestion))
        return false;
    Keys({"Return"});
    return WaitFor([] { return VisibleWindowIds(kBurnQuestion).isEmpty(); }, 10000);
}

// Where the window manager drew the close box of a framed window: at the right end of its title
// bar. Empty until the window is framed.
std::optional<QPoint> CloseBoxOf(const QString& window)
{
    const QString extents = RunTool("xprop", {"-id", window, "_NET_FRAME_EXTENTS"});
    const QRegularExpressionMatch m = QRegularExpression(R"(= (\d+), (\d+), (\d+), (\d+))").match(extents);
    if (!m.hasMatch() || m.captured(3).toInt() == 0)
        return std::nullopt;
    const QRect client = ClientRect(window);
    const int right = m.captured(2).toInt(), top = m.captured(3).toInt();
    return QPoint(client.right() + right - top / 2, client.top() - top / 2);
}

// What the CD writer's status line says of the texts it may show here.
TPanelReading WriterStatus(const QString& window)
{
    return WriterStatusSays(window,
                            {kWriteRunning, "WRITE/BURNCD PROCESS SUCCEEDS", "WRITE/BURNCD PROCESS DONE WITH ERROR"});
}

// The volume identifier of the image's Joliet descriptor, without its padding; "(none)" without
// one. (blkid joins it with the primary name's letters past the 16th when the first 16 agree.)
QString JolietVolumeId(const QString& image)
{
    QFile file(image);
    if (!file.open(QIODevice::ReadOnly))
        return "(none)";
    for (qint64 at = 16 * 2048; file.seek(at); at += 2048) {
        const QByteArray sector = file.read(2048);
        if (sector.size() < 2048 || uint8_t(sector[0]) == 0xFF)
            break;
        if (sector[0] != 2 || sector.mid(1, 5) != "CD001")
            continue;
        QString id;
        for (int i = 0; i < 32; i += 2)
            id += QChar(char16_t(uint8_t(sector[40 + i]) << 8 | uint8_t(sector[41 + i])));
        while (id.endsWith(u' '))
            id.chop(1);
        return id;
    }
    return "(none)";
}

}  // namespace

TEST(BurnInterruptEndToEnd, TheCloseBoxInTheMiddleOfABurnUnderAWindowManager)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    if (QStandardPaths::findExecutable("isoinfo").isEmpty())
        GTEST_SKIP() << "isoinfo is not installed (scripts/setup.sh installs it)";
    TestApp();
    RunInnerTests("BurnInterruptUnderWm.*", 1);
}

// Esc, Alt+F4, the frame's close box and a window manager's close message, each while the burn
// writes: the CD writer stays and the burn closes its session; Esc, the first, has the status line
// say why. Written again, the disc takes a second session; the burn over, the close box closes the
// writer.
TEST(BurnInterruptUnderWm, TheCloseBoxAltF4AndEscLeaveTheBurnRunning)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by BurnInterruptEndToEnd";
    TestAppWithObjects();
    UnderOpenbox([] {
        TProgramRun run;
        ASSERT_TRUE(run.Ready());
        EmulatedWriter writer(40);
        QTemporaryDir options;
        // 12 MB: 200 writes of 40 ms, eight seconds at the least.
        ASSERT_TRUE(OpenTheWriter(run, writer.DriveFile(), options.path(), 12 << 20));
        const QString window = WindowId("CDWriter", 0);
        ASSERT_TRUE(StartBurn()) << "no burn question: " << Windows();
        ASSERT_TRUE(WaitFor([&] { return writer.Count("2A") >= 2; }, 60000)) << "the burn did not write";

        const TPanelReading before = WriterStatus(window);
        EXPECT_EQ(before.Text.toStdString(), "none")
            << "the status line spoke before Esc (ink match " << before.Match << ")";
        Keys({"Escape"});
        TPanelReading afterEsc;
        EXPECT_TRUE(WaitFor(
            [&] {
                afterEsc = WriterStatus(window);
                return afterEsc.Text == kWriteRunning && afterEsc.Match > 0.9;
            },
            10000))
            << "after Esc the status line says \"" << afterEsc.Text.toStdString() << "\" (ink match " << afterEsc.Match
            << ", the next best " << afterEsc.NextBest << ")";
        Keys({"alt+F4"});
        std::optional<QPoint> closeBox;
        ASSERT_TRUE(WaitFor([&] { return (closeBox = CloseBoxOf(window)).has_value(); }, 10000)) << "the writer is not framed";
        ClickAt(*closeBox);
        PressCloseBox(window);
        QThread::msleep(500);
        ASSERT_EQ(writer.Count("5B"), 0) << "the burn ended before every way to close was tried: it is too short to judge";
        EXPECT_FALSE(VisibleWindowIds("CDWriter").isEmpty()) << "the writer closed in the middle of the burn";
        ASSERT_TRUE(WaitFor([&] { return writer.Count("5B") > 0; }, 90000)) << "the burn did not close its session";
        EXPECT_EQ(PrimaryVolumeId(writer.Image()).isEmpty(), false) << "the first session does not read";
        EXPECT_FALSE(WaitFor([&] { return VisibleWindowIds("CDWriter").isEmpty(); }, 1500))
            << "a close asked for during the burn closed the writer after it";

        // The disc takes the next session, and the writer closes once nothing runs.
        ASSERT_TRUE(StartBurn()) << "no burn question for the second session: " << Windows();
        ASSERT_TRUE(WaitFor([&] { return writer.Count("5B") > 1; }, 90000)) << "the second burn did not end";
        EXPECT_EQ(writer.Sessions(), 2u);
        ASSERT_TRUE(WaitFor([&] { return (closeBox = CloseBoxOf(window)).has_value(); }, 10000));
        ASSERT_TRUE(ActUntilGone("CDWriter", [&] { ClickAt(*closeBox); })) << "the close box does not close the idle writer";
    });
}

TEST(BurnInterruptEndToEnd, ADesignerKilledInTheMiddleOfABurnOrAnImage)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    if (QStandardPaths::findExecutable("isoinfo").isEmpty())
        GTEST_SKIP() << "isoinfo is not installed (scripts/setup.sh installs it)";
    TestApp();
    RunInnerTests("BurnInterruptOnScreen.*", 2);
}

// The designer killed while it burns leaves a track written and never closed. Started again, its
// Write CD ends in an error box before any question, and writes nothing. (The box's words, naming
// the track and the cause, are read where the dialog runs with its boxes answered by the test.)
TEST(BurnInterruptOnScreen, ABurnKilledHalfWayLeavesADiscThatSaysSoWhenNextWritten)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by BurnInterruptEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    EmulatedWriter writer(40);
    QTemporaryDir options;
    ASSERT_TRUE(OpenTheWriter(run, writer.DriveFile(), options.path(), 8 << 20));
    ASSERT_TRUE(StartBurn()) << "no burn question: " << Windows();
    ASSERT_TRUE(WaitFor([&] { return writer.Count("2A") >= 3; }, 60000)) << "the burn did not write";
    run.Designer.kill();
    ASSERT_TRUE(run.Designer.waitForFinished(20000));
    ASSERT_EQ(writer.Count("5B"), 0) << "the burn ended before the kill";
    ASSERT_TRUE(WaitFor([] { return VisibleWindowIds("CDWriter").isEmpty(); }, 10000)) << Windows();
    const int written = writer.Count("2A");

    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kPageRgb.rgb(), 30000)) << "the page never showed again";
    ASSERT_TRUE(PublishToTheWriter(run, writer.DriveFile()));
    Keys({"alt+w"});
    const QString box = MessageBoxWindow("Error", 60000);
    ASSERT_FALSE(box.isEmpty()) << "no error box: " << Windows();
    EXPECT_TRUE(VisibleWindowIds(kBurnQuestion).isEmpty()) << "the burn question came for an unfinished disc";
    ASSERT_TRUE(ActUntilGone("Error", [] { Keys({"Return"}); })) << Windows();
    EXPECT_FALSE(WaitFor([] { return !VisibleWindowIds(kBurnQuestion).isEmpty(); }, 1500)) << "the burn question came after the box";
    EXPECT_EQ(writer.Count("2A"), written) << "the unfinished disc was written";
    EXPECT_EQ(writer.Sessions(), 0u);
}

// A label beyond the Joliet name's 16 letters is said beside the field, and the image holds what
// was said. Then the designer is killed while it writes a larger image under the same name: the
// earlier image stays whole under that name, and no part of the new one takes it.
TEST(BurnInterruptOnScreen, AnImageKilledHalfWayLeavesTheEarlierImageWhole)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by BurnInterruptEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    QTemporaryDir empty;
    ASSERT_TRUE(OpenTheWriter(run, empty.filePath("no-such-drive.ini"), empty.path(), 1 << 20));
    const std::optional<QPoint> at = WindowAt("CDWriter", 5000);
    ASSERT_TRUE(at);
    const QRect note = QRect(298, 64, 640 - 298, 21).translated(*at);

    // The label field: 15 letters say nothing, 17 say what the Joliet name keeps.
    const QString label = QString::fromUtf8("Instala\xC3\xA7\xC3\xA3o 2026");
    ClickAt(*at + QPoint(150, 74));
    Keys({"ctrl+a"});
    TypeText(label, 30);
    EXPECT_TRUE(WaitFor([&] { return InkIn(ScreenShot(), note) == 0; }, 10000)) << "a note for a label that fits";
    TypeText(" A", 30);
    EXPECT_TRUE(WaitFor([&] { return InkIn(ScreenShot(), note) > 20; }, 10000)) << "no note for a label that is cut";

    const QString image = QFileInfo(run.Project).path() + "/disc.iso";
    Keys({"alt+i"});
    ASSERT_FALSE(WindowId(kImageTitle, 15000).isEmpty()) << "no file dialog: " << Windows();
    ASSERT_TRUE(AnswerFileDialog(kImageTitle, image)) << Windows();
    ASSERT_TRUE(WaitFor([&] { return ImageComplete(image); }, 60000)) << "no image";
    EXPECT_EQ(JolietVolumeId(image), label);
    EXPECT_EQ(PrimaryVolumeId(image), "INSTALA__O 2026 A");
    QFile earlierFile(image);
    ASSERT_TRUE(earlierFile.open(QIODevice::ReadOnly));
    const QByteArray earlier = earlierFile.readAll();
    earlierFile.close();

    // A larger image under the same name, killed once its new file is being written.
    std::filesystem::resize_file((run.Project + "/data.bin").toStdString(), uintmax_t(700) << 20);
    const QString folder = QFileInfo(image).path();
    const auto partial = [&] {
        QDirIterator it(folder, {"disc.iso~new~*"}, QDir::Files);
        return it.hasNext() ? QFileInfo(it.next()).size() : qint64(-1);
    };
    ASSERT_TRUE(Focus("CDWriter"));
    Keys({"alt+i"});
    ASSERT_FALSE(WindowId(kImageTitle, 15000).isEmpty()) << "no file dialog: " << Windows();
    ASSERT_TRUE(AnswerFileDialog(kImageTitle, image)) << Windows();
    qint64 seen = -1;
    const bool begun = WaitFor([&] { return (seen = partial()) > 0; }, 60000);
    run.Designer.kill();
    ASSERT_TRUE(run.Designer.waitForFinished(20000));
    ASSERT_TRUE(begun) << "no new image was begun beside the earlier one: "
                       << QDir(folder).entryList(QDir::Files).join(' ').toStdString();
    seen = partial();
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen, qint64(700) << 20) << "the write was not cut";
    QFile after(image);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == earlier) << "the image under its own name is not the earlier one";
    EXPECT_TRUE(ImageComplete(image));
    EXPECT_EQ(JolietVolumeId(image), label);
}

}  // namespace burn_interrupt_e2e
