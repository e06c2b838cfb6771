// The CD writer's log says what the burn did: a track is finalized only when something was written
// to it and the write went well, a write cut short after that says what it leaves on the disc, and
// every write names the session it makes by its first sector, as the emulated disc's state file and
// isoinfo read it back.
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

// Answers the burn question yes, after running `atQuestion`; every other box is acknowledged, and
// kept with what `StatusLine` read while it showed.
class YesToTheBurn : public IMessageService {
public:
    struct Box {
        AnsiString Text, Caption, Status;
    };
    std::function<void()> AtQuestion;
    std::function<AnsiString()> StatusLine;
    std::vector<Box> Boxes;
    int MessageBox(const AnsiString& text, const AnsiString& caption, int) override
    {
        if (caption != "Are you want to burn the CD ?") {
            Boxes.push_back({text, caption, StatusLine ? StatusLine() : AnsiString()});
            return IDOK;
        }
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

// The log says what ran at the end of a burn. A track is finalized when something was written to
// it and the write went well. A write that failed or was aborted after its first blocks only
// flushes the drive's cache: the log says so, and that the disc now holds the unfinished track and
// takes no new session, which the next Write CD indeed refuses. A job that failed before its
// first block wrote nothing and names no track.
TEST(BurnLog, TheEndOfABurnSaysWhatRanAndWhatTheDiscHolds)
{
    EnsureApp();
    enum Spoil { Nothing, GoneBeforeFirstBlock, GoneAfterFirstBlocks, DriveFailsAtThirdWrite, AbortAfterFirstBlock };
    const struct {
        const char* Name;
        Spoil How;
        const char* Error;  // a part of the job's error; null for success
    } cases[] = {
        {"written whole", Nothing, nullptr},
        {"a file gone before its first block", GoneBeforeFirstBlock, "IS GONE"},
        {"a file gone after the first blocks", GoneAfterFirstBlocks, "IS GONE"},
        {"the drive failing at its third write", DriveFailsAtThirdWrite, "WRITER ERROR ["},
        {"aborted after the first block", AbortAfterFirstBlock, "OPERATION ABORTED BY USER"},
    };
    const std::string flushed = "--- FLUSHING THE DRIVE'S CACHE; THE TRACK IS NOT CLOSED AFTER AN ERROR\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir project;
        WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
        WriteFile(project.filePath("AutoRunSrc/first.dat").toStdString(), Bytes(6 << 20, 1));  // beyond the cache
        const std::string gone = project.filePath("AutoRunSrc/gone.dat").toStdString();
        WriteFile(gone, Bytes(300000, 2));
        EmulatedDriveFiles drive("09", c.How == DriveFailsAtThirdWrite ? "[Faults]\n2A@3=3/0C/00\n" : "");
        BoundDrive bound(drive);
        NoOptions options;
        auto* messages = new YesToTheBurn;
        ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
        auto* forms = new ScriptedForms;
        ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
        TCDWriterForm form(nullptr);
        AfterFirstBlock afterFirstBlock;
        if (c.How == GoneBeforeFirstBlock) {
            messages->AtQuestion = [&] {
                std::filesystem::remove(gone);
                std::filesystem::remove(project.filePath("AutoRunSrc/first.dat").toStdString());
            };
        } else if (c.How == GoneAfterFirstBlocks) {
            afterFirstBlock.Once = [&] { std::filesystem::remove(gone); };
        } else if (c.How == AbortAfterFirstBlock) {
            afterFirstBlock.Once = [&] { form.CD.AbortWrite(); };  // what Abort asks, before the next block
        }
        form.CD.Progress = &afterFirstBlock;
        std::string log, again;
        forms->Steps.push_back([&](QWidget& window) {
            WriteCdAndWait(window, form);
            form.CD.Progress = nullptr;
            log = form.LogText();
            // The next Write CD on a disc the failed write left: refused before its question.
            if (c.Error && c.How != GoneBeforeFirstBlock) {
                PressButton(window, "Button1");
                again = form.LogText().substr(log.size());
            }
        });
        form.Execute(project.path().toStdString());
        form.CD.Progress = nullptr;
        const bool wrote = !drive.Commands("2A").empty();
        EXPECT_EQ(wrote, c.How != GoneBeforeFirstBlock) << log;
        EXPECT_EQ(log.find("--- STARTING WRITE PROCESS") != std::string::npos, wrote) << log;
        if (!c.Error) {
            EXPECT_NE(log.find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << log;
            EXPECT_NE(log.find("--- FINALIZING TRACK\n"), std::string::npos) << log;
            EXPECT_EQ(log.find("FLUSHING"), std::string::npos) << log;
            EXPECT_EQ(log.find("UNFINISHED"), std::string::npos) << log;
            EXPECT_EQ(drive.Commands("5B").size(), 1u) << "the session was not closed";
            continue;
        }
        EXPECT_NE(log.find("--- WRITE/BURNCD PROCESS DONE WITH ERROR"), std::string::npos) << log;
        EXPECT_NE(log.find(c.Error), std::string::npos) << log;
        EXPECT_EQ(log.find("FINALIZING TRACK"), std::string::npos) << "the track was not finalized:\n" << log;
        EXPECT_EQ(drive.Commands("5B"), std::vector<std::string>()) << "no session was closed";
        if (!wrote) {
            EXPECT_EQ(log.find("FLUSHING"), std::string::npos) << log;
            EXPECT_EQ(log.find("UNFINISHED"), std::string::npos) << log;
            continue;
        }
        // The track holds what the drive took, from the session's first sector.
        const size_t flush = log.find(flushed);
        EXPECT_NE(flush, std::string::npos) << log;
        const size_t left = log.find("--- THE DISC NOW HOLDS AN UNFINISHED TRACK [");
        EXPECT_NE(left, std::string::npos) << log;
        EXPECT_LT(flush, left) << log;
        EXPECT_NE(log.find(" SECTORS WRITTEN FROM SECTOR 0]: THE WRITE ENDED BEFORE IT CLOSED THE TRACK, AND THE DISC "
                           "TAKES NO NEW SESSION. USE ANOTHER DISC.\n",
                           left),
                  std::string::npos)
            << log;
        EXPECT_LT(left, log.find("--- WRITE/BURNCD PROCESS DONE WITH ERROR")) << log;
        EXPECT_NE(again.find("--- THE DISC HOLDS AN UNFINISHED TRACK ["), std::string::npos)
            << "the next Write CD took the disc:\n" << again;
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

// A write that fails half way (the drive's third write refused) or is aborted leaves its track
// unclosed. The failure's box says so after the job's own words; the next Write CD's refusal names
// that write, and the status line under its box shows that refusal, not the last job's outcome.
// Only the writer that wrote the track can name the write: a writer made anew (as after a restart)
// gives the usual causes.
TEST(BurnLog, AWriteLeftUnfinishedIsSaidInItsBoxAndNamedByTheNextRefusal)
{
    EnsureApp();
    const struct {
        const char* Name;
        bool Abort;
        const char* Box;    // the failure's box; null when the job ends without one
        const char* Cause;  // what the next refusal says of the write
    } cases[] = {
        {"the drive failing at its third write", false,
         "WRITE/BURNCD PROCESS DONE WITH ERROR\nWRITER ERROR [MEDIUM ERROR (WRITE ERROR)]\n\n"
         "THE DISC NOW HOLDS AN UNFINISHED TRACK [54 SECTORS WRITTEN FROM SECTOR 0]: THE WRITE ENDED BEFORE IT "
         "CLOSED THE TRACK, AND THE DISC TAKES NO NEW SESSION. USE ANOTHER DISC.",
         "THE WRITE THAT FAILED WITH \"WRITER ERROR [MEDIUM ERROR (WRITE ERROR)]\" ENDED BEFORE IT CLOSED THE TRACK"},
        {"aborted after the first block", true, nullptr,
         "THE WRITE ABORTED BY THE USER ENDED BEFORE IT CLOSED THE TRACK"},
    };
    const std::string track = "THE DISC HOLDS AN UNFINISHED TRACK [";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir project;
        WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
        WriteFile(project.filePath("AutoRunSrc/page.dat").toStdString(), Bytes(c.Abort ? 6 << 20 : 300000, 1));
        EmulatedDriveFiles drive("09", c.Abort ? "" : "[Faults]\n2A@3=3/0C/00\n");
        BoundDrive bound(drive);
        NoOptions options;
        auto* messages = new YesToTheBurn;
        ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
        auto* forms = new ScriptedForms;
        ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
        TCDWriterForm form(nullptr);
        messages->StatusLine = [&form] { return form.StatusText(); };
        AfterFirstBlock afterFirstBlock;
        if (c.Abort) {
            afterFirstBlock.Once = [&] { form.CD.AbortWrite(); };
            form.CD.Progress = &afterFirstBlock;
        }
        std::string outcome;
        forms->Steps.push_back([&](QWidget& window) {
            WriteCdAndWait(window, form);
            form.CD.Progress = nullptr;
            outcome = form.StatusText();
            PressButton(window, "Button1");
        });
        form.Execute(project.path().toStdString());
        const std::string log = form.LogText();
        std::vector<YesToTheBurn::Box> boxes = messages->Boxes;
        if (c.Box) {
            ASSERT_FALSE(boxes.empty()) << log;
            EXPECT_EQ(boxes.front().Caption, "Error");
            EXPECT_EQ(boxes.front().Text, c.Box);
            boxes.erase(boxes.begin());
        }
        EXPECT_NE(outcome.find("WRITE/BURNCD PROCESS DONE WITH ERROR: "), std::string::npos) << outcome;
        ASSERT_EQ(boxes.size(), 1u) << log;
        const std::string refusal = boxes[0].Text;
        EXPECT_EQ(refusal.rfind(track, 0), 0u) << refusal;
        EXPECT_NE(refusal.find("]: " + std::string(c.Cause) + ", AND THE DISC TAKES NO NEW SESSION. USE ANOTHER DISC."),
                  std::string::npos)
            << refusal;
        EXPECT_EQ(refusal.find("AN ABORT, A KILLED PROGRAM"), std::string::npos) << refusal;
        EXPECT_EQ(boxes[0].Status, refusal) << "the status line under the refusal";
        EXPECT_EQ(form.StatusText(), refusal);
        EXPECT_NE(log.find("--- " + refusal + "\n"), std::string::npos) << log;

        // A writer made anew knows nothing of the write.
        auto* later = new YesToTheBurn;
        ScopedMessages laterMessages{std::unique_ptr<IMessageService>(later)};
        TCDWriterForm anew(nullptr);
        forms->Steps.push_back([&](QWidget& window) { PressButton(window, "Button1"); });
        anew.Execute(project.path().toStdString());
        ASSERT_EQ(later->Boxes.size(), 1u) << anew.LogText();
        EXPECT_NE(later->Boxes[0].Text.find("]: AN EARLIER WRITE ENDED BEFORE IT CLOSED THE TRACK (AN ABORT, A KILLED "
                                            "PROGRAM, A POWER CUT), AND THE DISC TAKES NO NEW SESSION."),
                  std::string::npos)
            << later->Boxes[0].Text;
    }
}

// The writer opened again after a burn starts as it did the first time: its progress bar empty, its
// status line blank, its log new. The log's lines are text only, the adapter's zero-padded maker
// included, which the device list names once a job has laid out a disc.
TEST(BurnLog, AWriterOpenedAgainAfterABurnStartsEmptyWithALogOfTextOnly)
{
    EnsureApp();
    QTemporaryDir project;
    WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
    WriteFile(project.filePath("AutoRunSrc/page.dat").toStdString(), Bytes(300000, 1));
    EmulatedDriveFiles drive("09");
    BoundDrive bound(drive);
    NoOptions options;
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(new YesToTheBurn)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    int fullAt = 0, maxAt = 0;
    forms->Steps.push_back([&](QWidget& window) {
        WriteCdAndWait(window, form);
        fullAt = form.ProgressPosition();
        maxAt = form.ProgressMax();
    });
    form.Execute(project.path().toStdString());
    ASSERT_NE(form.LogText().find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << form.LogText();
    ASSERT_GT(fullAt, 0);
    ASSERT_EQ(fullAt, maxAt) << "the burn's progress was not full";

    int position = -1;
    std::string status = "unread", log;
    forms->Steps.push_back([&](QWidget&) {
        position = form.ProgressPosition();
        status = form.StatusText();
        log = form.LogText();
    });
    form.Execute(project.path().toStdString());
    EXPECT_EQ(position, 0);
    EXPECT_EQ(status, "");
    EXPECT_EQ(log.rfind("--- CD Builder ---\n", 0), 0u) << log;
    EXPECT_EQ(log.find("WRITE/BURNCD"), std::string::npos) << log;
    EXPECT_NE(log.find("--- MMC EMULATION (EMU 1)\n"), std::string::npos) << log;
    for (const char ch : log)
        EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << "byte " << int(uint8_t(ch)) << " in:\n" << log;
}

}  // namespace burn_log
