// The CD writer's log says what the burn did: a track is finalized only when something was written
// to it, and every write names the session it makes by its first sector, as the emulated disc's
// state file and isoinfo read it back.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "burner/AspiLoader.h"
#include "burner/CDWriterForm.h"
#include "classlib/Dialogs.h"
#include "tests/burner/DriveTestSupport.h"
#include "tests/support/ScriptedForms.h"

using namespace burner_test;

namespace burn_log {
namespace {

// The burner's options, none set, from a folder of the test's own.
struct NoOptions {
    QTemporaryDir Dir;
    NoOptions() { setenv("XDG_CONFIG_HOME", Dir.path().toUtf8().constData(), 1); }
    ~NoOptions() { unsetenv("XDG_CONFIG_HOME"); }
};

// Answers the burn question yes, after running `atQuestion`; every other box is acknowledged.
class YesToTheBurn : public IMessageService {
public:
    std::function<void()> AtQuestion;
    int MessageBox(const AnsiString&, const AnsiString& caption, int) override
    {
        if (caption != "Are you want to burn the CD ?")
            return IDOK;
        if (AtQuestion)
            AtQuestion();
        return IDYES;
    }
    int MessageDlg(const AnsiString&, TMsgDlgType, TMsgDlgButtons) override { return mrYes; }
};

// The progress report the writer makes after each block written, running `once` at the first.
class AfterFirstBlock : public IProgress {
public:
    std::function<void()> Once;
    void ReportProgress(int64_t, int64_t) override
    {
        if (!done_.exchange(true) && Once)
            Once();
    }
    void ReportText(const AnsiString&) override {}
    bool CancelRequested() const override { return false; }

private:
    std::atomic<bool> done_{false};
};

// Presses Write CD and runs the event loop until the job's outcome is logged (60 s at most).
void WriteCdAndWait(QWidget& window, TCDWriterForm& form)
{
    const auto count = [&form] {
        const std::string log = form.LogText();
        size_t n = 0;
        for (size_t at = log.find("--- WRITE/BURNCD PROCESS"); at != std::string::npos;
             at = log.find("--- WRITE/BURNCD PROCESS", at + 1))
            ++n;
        return n;
    };
    const size_t before = count();
    PressButton(window, "Button1");
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (count() > before)
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_GT(count(), before) << "no outcome was logged:\n" << form.LogText();
}

// The starting sectors of the sessions the emulated disc's state file lists.
std::vector<uint32_t> StateSessions(const std::string& image)
{
    std::vector<uint32_t> starts;
    std::istringstream in(ReadFile(image + ".state"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        uint32_t start = 0;
        if (fields >> key >> start && key == "session")
            starts.push_back(start);
    }
    return starts;
}

}  // namespace

// A file gone before its first block: nothing is written, and the log names no track. Gone after
// the first blocks: the track holds them and is finalized (flushed) before the job fails.
TEST(BurnLog, ATrackIsFinalizedOnlyWhenSomethingWasWrittenToIt)
{
    EnsureApp();
    const struct {
        const char* Name;
        bool BeforeFirstBlock;
    } cases[] = {{"gone before its first block", true}, {"gone after the first blocks", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir project;
        WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
        WriteFile(project.filePath("AutoRunSrc/first.dat").toStdString(), Bytes(6 << 20, 1));  // beyond the cache
        const std::string gone = project.filePath("AutoRunSrc/gone.dat").toStdString();
        WriteFile(gone, Bytes(300000, 2));
        EmulatedDriveFiles drive("09");
        BoundDrive bound(drive);
        NoOptions options;
        auto* messages = new YesToTheBurn;
        ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
        auto* forms = new ScriptedForms;
        ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
        TCDWriterForm form(nullptr);
        AfterFirstBlock afterFirstBlock;
        if (c.BeforeFirstBlock) {
            messages->AtQuestion = [&] {
                std::filesystem::remove(gone);
                std::filesystem::remove(project.filePath("AutoRunSrc/first.dat").toStdString());
            };
        } else {
            afterFirstBlock.Once = [&] { std::filesystem::remove(gone); };
            form.CD.Progress = &afterFirstBlock;
        }
        forms->Steps.push_back([&](QWidget& window) { WriteCdAndWait(window, form); });
        form.Execute(project.path().toStdString());
        form.CD.Progress = nullptr;
        const std::string log = form.LogText();
        EXPECT_NE(log.find("--- WRITE/BURNCD PROCESS DONE WITH ERROR"), std::string::npos) << log;
        EXPECT_NE(log.find("IS GONE"), std::string::npos) << log;
        const bool wrote = !drive.Commands("2A").empty();
        EXPECT_EQ(wrote, !c.BeforeFirstBlock) << log;
        EXPECT_EQ(log.find("--- FINALIZING TRACK") != std::string::npos, wrote) << log;
        EXPECT_EQ(log.find("--- STARTING WRITE PROCESS") != std::string::npos, wrote) << log;
        EXPECT_EQ(drive.Commands("5B"), std::vector<std::string>()) << "no session was closed";
    }
}

// Two Write CDs onto one disc: the first names its session at sector 0, the second the session it
// appends, at the sector where the disc's state file puts it and isoinfo reads it.
TEST(BurnLog, EachWriteNamesTheSessionItMakesByItsFirstSector)
{
    EnsureApp();
    for (const char* profile : {"09", "1B"}) {
        SCOPED_TRACE(profile);
        QTemporaryDir project;
        WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
        WriteFile(project.filePath("AutoRunSrc/page.dat").toStdString(), Bytes(300000, 3));
        EmulatedDriveFiles drive(profile);
        BoundDrive bound(drive);
        NoOptions options;
        ScopedMessages scopedMessages{std::make_unique<YesToTheBurn>()};
        auto* forms = new ScriptedForms;
        ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
        TCDWriterForm form(nullptr);
        std::string firstLog;
        forms->Steps.push_back([&](QWidget& window) {
            WriteCdAndWait(window, form);
            firstLog = form.LogText();
            WriteFile(project.filePath("second.txt").toStdString(), "only in the second session");
            WriteCdAndWait(window, form);
        });
        form.Execute(project.path().toStdString());
        const std::string secondLog = form.LogText().substr(firstLog.size());
        ASSERT_NE(firstLog.find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << firstLog;
        ASSERT_NE(secondLog.find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << secondLog;
        UnloadASPI();  // the drive keeps its state beside the image
        const std::vector<uint32_t> sessions = StateSessions(drive.Image);
        ASSERT_EQ(sessions.size(), 2u) << ReadFile(drive.Image + ".state");
        EXPECT_EQ(sessions[0], 0u);
        EXPECT_NE(firstLog.find("--- WRITING THE FIRST SESSION FROM SECTOR 0\n"), std::string::npos) << firstLog;
        EXPECT_EQ(firstLog.find("APPENDING"), std::string::npos) << firstLog;
        const std::string appended = "--- APPENDING A SESSION FROM SECTOR " + std::to_string(sessions[1]) + "\n";
        EXPECT_NE(secondLog.find(appended), std::string::npos) << secondLog;
        EXPECT_EQ(secondLog.find("FIRST SESSION"), std::string::npos) << secondLog;
        // The session's volume descriptors lie 16 sectors into it.
        const std::string image = ReadFile(drive.Image);
        ASSERT_GT(image.size(), (size_t(sessions[1]) + 17) * 2048);
        EXPECT_EQ(image.substr((size_t(sessions[1]) + 16) * 2048, 6), "\x01" "CD001");
        if (kToolsAfterThreads && HaveTool("isoinfo")) {
            // The README's read-back of the session at that sector lists the file only it holds.
            const ToolRun listing = burner_test::Run(
                "isoinfo", {"-i", QString::fromStdString(drive.Image), "-J", "-l", "-T", QString::number(sessions[1])});
            EXPECT_NE(listing.Out.find("second.txt"), std::string::npos) << listing.Out;
            const ToolRun first = burner_test::Run("isoinfo", {"-i", QString::fromStdString(drive.Image), "-J", "-l"});
            EXPECT_EQ(first.Out.find("second.txt"), std::string::npos) << first.Out;
        }
    }
}

}  // namespace burn_log
