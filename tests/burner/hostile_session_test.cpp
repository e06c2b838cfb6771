// The CD writer dialog on the emulated drive, importing an earlier session that a hostile writer
// left: every folder's directory runs to the session's end, and names of dots only. The import
// reads no more sectors than the session holds and Abort stops it; the names of dots become safe
// names that the disc tools read back.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

#include "burner/CDWriterForm.h"
#include "classlib/StdControls.h"
#include "tests/burner/DriveTestSupport.h"
#include "tests/support/ScriptedForms.h"
#include "tests/support/ScriptedMessages.h"

using namespace burner_test;

namespace {

struct HostileOptionsFolder {
    QTemporaryDir Dir;
    explicit HostileOptionsFolder(const std::string& text)
    {
        WriteFile(Dir.filePath("Pelldrin.ini").toStdString(), text);
        setenv("XDG_CONFIG_HOME", Dir.path().toUtf8().constData(), 1);
    }
    ~HostileOptionsFolder() { unsetenv("XDG_CONFIG_HOME"); }
};

// Makes every folder of the Joliet root of the session at sector 0 run to the session's end.
// Returns the session's size in sectors.
uint32_t StretchJolietFolders(const std::string& image)
{
    std::string bytes = ReadFile(image);
    const uint32_t end = Le32At(bytes, 16 * 2048 + 80);
    uint32_t root = 0, rootLength = 0;
    for (size_t lba = 16; lba < 40 && root == 0; ++lba) {
        const size_t at = lba * 2048;
        if (bytes[at] == 2 && bytes.compare(at + 1, 5, "CD001") == 0) {
            root = Le32At(bytes, at + 156 + 2);
            rootLength = Le32At(bytes, at + 156 + 10);
        }
    }
    EXPECT_NE(root, 0u) << "no Joliet descriptor";
    for (size_t sector = root; sector < root + (rootLength + 2047) / 2048; ++sector) {
        for (size_t pos = sector * 2048, stop = pos + 2048; pos < stop && bytes[pos] != 0;
             pos += uint8_t(bytes[pos])) {
            const bool folder = uint8_t(bytes[pos + 25]) & 2;
            const bool dots = uint8_t(bytes[pos + 32]) == 1;
            if (folder && !dots)
                PutBoth32At(bytes, pos + 10, (end - Le32At(bytes, pos + 2)) * 2048);
        }
    }
    WriteFile(image, bytes);
    return end;
}

struct DialogRun {
    std::string Log;
    int Prompts = 0;
};

// The dialog on `folder`, its Write CD pressed; `whileImporting` runs on the event loop while the
// click is under way.
DialogRun Burn(const std::string& folder, const std::function<bool(TCDWriterForm&)>& whileImporting = nullptr)
{
    auto* messages = new ScriptedMessages;
    messages->Answers.push_back(IDYES);
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    forms->Steps.push_back([&](QWidget& window) {
        QTimer poll;
        if (whileImporting) {
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (whileImporting(form))
                    poll.stop();
            });
            poll.start(5);
        }
        PressButton(window, "Button1");
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            const std::string log = form.LogText();
            if (!form.CD.Writing() && (log.find("PROCESS SUCCEEDS") != std::string::npos ||
                                        log.find("ABORTED") != std::string::npos || log.find("FAIL") != std::string::npos))
                loop.quit();
        });
        check.start(20);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        PressButton(window, "Button9");
    });
    form.Execute(folder);
    return {form.LogText(), int(messages->Prompts.size())};
}

int Reads(const EmulatedDriveFiles& drive) { return int(drive.Commands("28").size()); }

// A first session of 150 folders with one file each, burned through the dialog, its folders then
// made to overlap; the second session's folder.
struct HostileDisc {
    EmulatedDriveFiles Drive{"1B"};
    QTemporaryDir First, Second;
    uint32_t SessionSize = 0;
    HostileDisc()
    {
        for (int i = 0; i < 150; ++i)
            WriteFile(First.filePath("f" + QString::number(i) + "/a.txt").toStdString(), "a");
        WriteFile(Second.filePath("new.txt").toStdString(), "new");
    }
};

}  // namespace

TEST(HostileSession, OverlappingFoldersAreReadWithinTheSessionsSizeAndTheBurnGoesOn)
{
    EnsureApp();
    HostileDisc disc;
    BoundDrive bound(disc.Drive);
    {
        HostileOptionsFolder options("[Options]\n");
        ASSERT_NE(Burn(disc.First.path().toStdString()).Log.find("PROCESS SUCCEEDS"), std::string::npos);
    }
    disc.SessionSize = StretchJolietFolders(disc.Drive.Image);
    const int readsBefore = Reads(disc.Drive);
    HostileOptionsFolder options("[Options]\nImportSession=1\nSessionNo=1\n");
    const DialogRun second = Burn(disc.Second.path().toStdString());
    EXPECT_NE(second.Log.find("ITS DIRECTORIES OVERLAP"), std::string::npos) << second.Log;
    EXPECT_NE(second.Log.find("PROCESS SUCCEEDS"), std::string::npos) << second.Log;
    // The descriptors, then at most the session's sectors.
    EXPECT_LE(Reads(disc.Drive) - readsBefore, int(disc.SessionSize) + 64) << "of a session of " << disc.SessionSize;
}

TEST(HostileSession, AbortStopsTheImportAndBurnsNothing)
{
    EnsureApp();
    HostileDisc disc;
    {
        BoundDrive bound(disc.Drive);
        HostileOptionsFolder options("[Options]\n");
        ASSERT_NE(Burn(disc.First.path().toStdString()).Log.find("PROCESS SUCCEEDS"), std::string::npos);
    }
    disc.SessionSize = StretchJolietFolders(disc.Drive.Image);
    // Slow reads keep the whole import far longer than the dialog takes to show its Abort, even on
    // a loaded machine.
    disc.Drive.Rewrite("1B", "[Faults]\nReadDelay=20\n");
    BoundDrive bound(disc.Drive);
    const int readsBefore = Reads(disc.Drive);
    HostileOptionsFolder options("[Options]\nImportSession=1\nSessionNo=1\n");
    bool pressed = false, othersDisabled = false;
    int readsAtAbort = 0;
    const DialogRun second = Burn(disc.Second.path().toStdString(), [&](TCDWriterForm& form) {
        if (form.LogText().find("IMPORTING SESSION") == std::string::npos || !form.Button8->Visible())
            return false;
        othersDisabled = !form.Button1->Enabled() && !form.Button2->Enabled();
        PressButton(form, "Button8");
        readsAtAbort = Reads(disc.Drive);
        pressed = true;
        return true;
    });
    ASSERT_TRUE(pressed) << "Abort was never shown during the import: " << second.Log;
    EXPECT_TRUE(othersDisabled);
    EXPECT_NE(second.Log.find("OPERATION ABORTED BY USER"), std::string::npos) << second.Log;
    EXPECT_EQ(second.Log.find("STARTING BURNCD"), std::string::npos) << second.Log;
    EXPECT_EQ(second.Prompts, 0) << "asked to burn after an abort";
    ASSERT_LT(readsAtAbort - readsBefore, int(disc.SessionSize)) << "the import had read the whole session before Abort";
    // The abort is asked for when the press returns. The import may still finish its look through
    // the 21 sectors of volume descriptors, then looks for a cancel at least every 16 sectors; the
    // session left to read is hundreds.
    const int mostReadsAfterAbort = 21 + 16 + 1;
    EXPECT_LE(Reads(disc.Drive) - readsAtAbort, mostReadsAfterAbort)
        << "the import went on after Abort, in a session of " << disc.SessionSize;
}

// Names of dots and blanks, and names that differ from a sibling's only in trailing dots and
// blanks, are written under safe names: the disc tools list no name twice once trailing dots and
// blanks are dropped, and none that reads as "." or "..".
TEST(HostileSession, NamesThatReadBackAsAnotherAreWrittenUnderSafeNamesTheToolsRead)
{
    if (!HaveTool("xorriso") || !HaveTool("isoinfo"))
        GTEST_SKIP() << "xorriso and isoinfo are not installed (scripts/setup.sh installs them)";
    EnsureApp();
    QTemporaryDir folder;
    for (const char* path : {".. /in1.txt", ". ./in2.txt", "a/in3.txt", "a./in4.txt", "a /in5.txt", "x", "x..", "x ",
                             "plain.txt"})
        WriteFile(folder.filePath(path).toStdString(), path);
    EmulatedDriveFiles drive("1B");
    BoundDrive bound(drive);
    HostileOptionsFolder options("[Options]\n");
    const DialogRun run = Burn(folder.path().toStdString());
    ASSERT_NE(run.Log.find("PROCESS SUCCEEDS"), std::string::npos) << run.Log;
    const QString image = QString::fromStdString(drive.Image);
    const ToolRun joliet = burner_test::Run("isoinfo", {"-i", image, "-J", "-f"});
    ASSERT_EQ(joliet.Exit, 0) << joliet.Out;
    std::set<std::string> seen;
    std::istringstream lines(joliet.Out);
    int files = 0;
    for (std::string line; std::getline(lines, line);) {
        std::string read = line;
        while (!read.empty() && (read.back() == '.' || read.back() == ' '))
            read.pop_back();
        for (char& ch : read)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(seen.insert(read).second) << line << " reads as another name\n" << joliet.Out;
        const std::string last = read.substr(read.find_last_of('/') + 1);
        EXPECT_FALSE(last.empty() || last == "." || last == "..") << line << "\n" << joliet.Out;
        files += line.find("/in") != std::string::npos;
    }
    EXPECT_EQ(files, 5) << joliet.Out;
    const ToolRun loaded = burner_test::Run("xorriso", {"-abort_on", "FAILURE", "-indev", "stdio:" + image, "-find", "/"});
    EXPECT_EQ(loaded.Exit, 0) << loaded.Out;
}

// Names of dots only in the disc folder are written under safe names, logged, and the disc tools
// read the session.
TEST(HostileSession, NamesOfDotsOnlyAreWrittenUnderSafeNamesTheToolsRead)
{
    if (!HaveTool("xorriso") || !HaveTool("isoinfo"))
        GTEST_SKIP() << "xorriso and isoinfo are not installed (scripts/setup.sh installs them)";
    EnsureApp();
    QTemporaryDir folder;
    WriteFile(folder.filePath(".../inside.txt").toStdString(), "inside");
    WriteFile(folder.filePath("..../....").toStdString(), "dots");
    WriteFile(folder.filePath("plain.txt").toStdString(), "plain");
    EmulatedDriveFiles drive("1B");
    BoundDrive bound(drive);
    HostileOptionsFolder options("[Options]\n");
    const DialogRun run = Burn(folder.path().toStdString());
    ASSERT_NE(run.Log.find("PROCESS SUCCEEDS"), std::string::npos) << run.Log;
    EXPECT_NE(run.Log.find("NAME OF DOTS ONLY"), std::string::npos) << run.Log;
    const QString image = QString::fromStdString(drive.Image);
    const ToolRun joliet = burner_test::Run("isoinfo", {"-i", image, "-J", "-f"});
    ASSERT_EQ(joliet.Exit, 0) << joliet.Out;
    for (const char* path : {"/___/inside.txt", "/____/____", "/plain.txt"})
        EXPECT_NE(joliet.Out.find(path), std::string::npos) << path << "\n" << joliet.Out;
    const ToolRun loaded = burner_test::Run("xorriso", {"-abort_on", "FAILURE", "-indev", "stdio:" + image, "-find", "/"});
    EXPECT_EQ(loaded.Exit, 0) << loaded.Out;
}
