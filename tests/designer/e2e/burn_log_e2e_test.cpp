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

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace burn_log_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FF80);
const QColor kPageRgb(128, 255, 0);
const QString kQuestion = "Are you want to burn the CD ?";
const QPoint kLogInside(200, 180);  // in the CD writer's client area

struct Writer {
    QTemporaryDir Dir;
    QString DriveFile() const { return Dir.filePath("drive.ini"); }
    QString Image() const { return Dir.filePath("disc.img"); }
    Writer()
    {
        platform::WriteFileBytes(DriveFile().toStdString(),
                                 "[Drive]\nVendor=PELLDRIN\nProduct=EMU WRITER\nLetter=E\nWriteSpeeds=1764,4234\n"
                                 "Journal=journal.txt\n[Medium]\nProfile=09\nImage=disc.img\n");
    }
    // The first sectors of the sessions the disc's state file lists.
    std::vector<uint32_t> Sessions() const
    {
        std::vector<uint32_t> starts;
        const QString state = QString::fromStdString(platform::ReadFileBytes((Image() + ".state").toStdString()));
        for (const QString& line : state.split('\n')) {
            const QStringList fields = line.split(' ');
            if (fields.size() == 3 && fields[0] == "session")
                starts.push_back(fields[1].toUInt());
        }
        return starts;
    }
    int Writes() const
    {
        const QString journal = QString::fromStdString(platform::ReadFileBytes(Dir.filePath("journal.txt").toStdString()));
        return int(journal.count(QRegularExpression("(^|\n)2A")));
    }
};

bool TakeKeyboard(const QString& title)
{
    const QString id = WindowId(title, 60000);
    if (id.isEmpty())
        return false;
    Xdo({"windowfocus", "--sync", id});
    QThread::msleep(200);
    return true;
}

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
    if (!TakeKeyboard(kQuestion)) {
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
                TakeKeyboard("Error");
                Keys({"Return"});
            }
            if (!TakeKeyboard("CDWriter"))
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
    Writer writer;
    QTemporaryDir options;  // no burner options: every default holds
    QProcessEnvironment env = run.Designer.processEnvironment();
    env.insert("PELLDRIN_MMC_EMU", writer.DriveFile());
    env.insert("XDG_CONFIG_HOME", options.path());
    run.Designer.setProcessEnvironment(env);
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kPageRgb.rgb(), 30000)) << "the page never showed: " << run.Designer.readAll().toStdString();

    // File > Publish CD, OK: Save Normal, then the CD writer on the project folder.
    ASSERT_TRUE(TakeKeyboard("Pelldrin"));
    Keys({"alt+f"});
    QThread::msleep(300);
    Keys({"Up", "Up", "Return"});
    ASSERT_TRUE(TakeKeyboard("Publish Project")) << "no publish dialog";
    const std::optional<QPoint> publish = WindowAt("Publish Project", 5000);
    ASSERT_TRUE(publish);
    ClickAt(*publish + QPoint(80 + 37, 120 + 12));
    ASSERT_TRUE(TakeKeyboard("CDWriter")) << "no CD writer: " << run.Designer.readAll().toStdString();
    const std::optional<QPoint> at = WindowAt("CDWriter", 5000);
    ASSERT_TRUE(at);

    const std::string first = WriteCd(*at, 1);
    ASSERT_EQ(Count(first, "--- WRITE/BURNCD PROCESS SUCCEEDS"), 1u) << first;
    const std::string both = WriteCd(*at, 2);
    ASSERT_EQ(Count(both, "--- WRITE/BURNCD PROCESS SUCCEEDS"), 2u) << both;
    const std::vector<uint32_t> sessions = writer.Sessions();
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0], 0u);
    EXPECT_EQ(Count(both, "--- WRITING THE FIRST SESSION FROM SECTOR 0"), 1u) << both;
    EXPECT_EQ(Count(both, "--- APPENDING A SESSION FROM SECTOR " + std::to_string(sessions[1]) + "\n"), 1u) << both;
    EXPECT_EQ(Count(both, "--- FINALIZING TRACK"), 2u) << both;
    const QString listing = RunTool("isoinfo", {"-i", writer.Image(), "-J", "-l", "-T", QString::number(sessions[1])});
    EXPECT_TRUE(listing.contains("autorun.exe")) << "no session at the sector the log names:\n"
                                                 << listing.toStdString();

    // The player is gone when the burn starts: nothing is written, and the log names no track.
    const int writes = writer.Writes();
    const std::string all = WriteCd(*at, 3, [&] { QFile::remove(run.Project + "/autorun.exe"); });
    const std::string third = all.substr(std::min(all.size(), both.size()));
    EXPECT_EQ(Count(third, "--- WRITE/BURNCD PROCESS DONE WITH ERROR"), 1u) << all;
    EXPECT_NE(third.find("autorun.exe\" IS GONE"), std::string::npos) << third;
    EXPECT_EQ(Count(third, "--- FINALIZING TRACK"), 0u) << third;
    EXPECT_EQ(Count(third, "--- STARTING WRITE PROCESS"), 0u) << third;
    EXPECT_EQ(writer.Writes(), writes) << "the job wrote";
    EXPECT_EQ(writer.Sessions().size(), 2u);
}

}  // namespace burn_log_e2e
