// The CD writer's log as the user reads it, from the built designer under a virtual X server with
// an emulated CD-R: the project lies in a folder named beyond ASCII, the writer is driven by keys
// only, and the log is taken from the screen's log box through the clipboard (select all, copy).
// Two writes name the sessions they make by their first sectors, as the disc's state file and
// isoinfo find them; a third, whose first file is gone when the burn starts, writes nothing and
// names no track.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "tests/designer/e2e/CdWriterKit.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace burn_log_e2e {
namespace {

using namespace cd_writer_kit;
using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FF80);
const QColor kPageRgb(128, 255, 0);
const QPoint kLogInside(200, 180);  // in the CD writer's client area

// The log box's text as the user would copy it: a click into it, select all, copy.
std::string ShownLog(QPoint writer)
{
    ClickAt(writer + kLogInside);
    Keys({"ctrl+a", "ctrl+c"});
    return QGuiApplication::clipboard()->text().toStdString();
}

size_t Count(const std::string& text, const std::string& line)
{
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

// Write CD answered yes; then waits until the log shows the job's outcome, the `outcomes`-th.
std::string WriteCd(QPoint writer, size_t outcomes, const std::function<void()>& atQuestion = {})
{
    Keys({"alt+w"});
    if (!Focus(kBurnQuestion)) {
        ADD_FAILURE() << "no burn question";
        return {};
    }
    if (atQuestion)
        atQuestion();
    Keys({"Return"});
    std::string log;
    const bool ended = WaitFor(
        [&] {
            // A failed job shows its error in a box first.
            if (!WindowId("Error", 0).isEmpty()) {
                Focus("Error");
                Keys({"Return"});
            }
            if (!Focus("CDWriter"))
                return false;
            log = ShownLog(writer);
            return Count(log, "--- WRITE/BURNCD PROCESS") >= outcomes;
        },
        60000);
    EXPECT_TRUE(ended) << "the job's outcome never showed; the log:\n" << log;
    return log;
}

}  // namespace

SCREEN_OUTER_TEST(BurnLogEndToEnd, BurnLogOnScreen, EachWriteNamesItsSessionAndOneThatWroteNothingNoTrack)
{
    SCREEN_INNER_ONLY();
    if (QStandardPaths::findExecutable("isoinfo").isEmpty())
        GTEST_SKIP() << "isoinfo is not installed (scripts/setup.sh installs it)";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    run.Project = QFileInfo(run.App).path() + QString::fromUtf8("/Menü 日本");
    ASSERT_TRUE(QDir().mkpath(run.Project));
    WriteOnePageProject(run.App, run.Project, kPageColor, ButtonEntry("Go", QRect(40, 48, 80, 24), "Welcome"));
    EmulatedWriter writer;
    QTemporaryDir options;  // no burner options: every default holds
    ASSERT_TRUE(StartOnDrive(run, kPageRgb.rgb(), writer.DriveFile(), options.path()))
        << "the page never showed: " << run.Designer.readAll().toStdString();
    ASSERT_TRUE(PublishToTheWriter(run, writer.DriveFile()));
    const std::optional<QPoint> at = WindowAt("CDWriter", 5000);
    ASSERT_TRUE(at);

    const std::string first = WriteCd(*at, 1);
    ASSERT_EQ(Count(first, "--- WRITE/BURNCD PROCESS SUCCEEDS"), 1u) << first;
    const std::string both = WriteCd(*at, 2);
    ASSERT_EQ(Count(both, "--- WRITE/BURNCD PROCESS SUCCEEDS"), 2u) << both;
    const std::vector<uint32_t> sessions = writer.SessionStarts();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0], 0u);
    EXPECT_EQ(Count(both, "--- WRITING THE FIRST SESSION FROM SECTOR 0"), 1u) << both;
    EXPECT_EQ(Count(both, "--- APPENDING A SESSION FROM SECTOR " + std::to_string(sessions[1]) + "\n"), 1u) << both;
    EXPECT_EQ(Count(both, "--- FINALIZING TRACK"), 2u) << both;
    const QString listing = RunTool("isoinfo", {"-i", writer.Image(), "-J", "-l", "-T", QString::number(sessions[1])});
    EXPECT_TRUE(listing.contains("autorun.exe")) << "no session at the sector the log names:\n"
                                                 << listing.toStdString();

    // The player is gone when the burn starts: nothing is written, and the log names no track.
    const int writes = writer.Count("2A");
    const std::string all = WriteCd(*at, 3, [&] { QFile::remove(run.Project + "/autorun.exe"); });
    const std::string third = all.substr(std::min(all.size(), both.size()));
    EXPECT_EQ(Count(third, "--- WRITE/BURNCD PROCESS DONE WITH ERROR"), 1u) << all;
    EXPECT_NE(third.find("autorun.exe\" IS GONE"), std::string::npos) << third;
    EXPECT_EQ(Count(third, "--- FINALIZING TRACK"), 0u) << third;
    EXPECT_EQ(Count(third, "--- STARTING WRITE PROCESS"), 0u) << third;
    EXPECT_EQ(writer.Count("2A"), writes) << "the job wrote";
    EXPECT_EQ(writer.SessionStarts().size(), 2u);
}

}  // namespace burn_log_e2e
