// The CD writer and publish dialogs under the offscreen platform: the state without a drive, the
// speed list, a burn answered yes with its log and progress, an image file, and publishing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QEventLoop>
#include <QKeyEvent>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "burner/AspiLoader.h"
#include "burner/CDWriterForm.h"
#include "burner/ImageFilling.h"
#include "burner/PublishForm.h"
#include "burner/SptiEmulation.h"
#include "classlib/StdControls.h"
#include "classlib/StdLists.h"
#include "classlib/StdMemo.h"
#include "platform/CodePage.h"
#include "platform/scsi/EmulatedDisc.h"
#include "tests/burner/DriveTestSupport.h"
#include "tests/project/SessionFake.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedForms.h"
#include "tests/support/ScriptedMessages.h"

using namespace burner_test;

namespace {

// Options come from a folder of the test's own.
struct OptionsFolder {
    // Temporary folder that holds the ini file; it is removed when the struct is destroyed, after
    // the destructor body has unset the variable.
    QTemporaryDir Dir;
    // Writes `text` as the options file and points XDG_CONFIG_HOME at the folder. The last
    // argument 1 overwrites any value already set, so the form reads only this test's options.
    explicit OptionsFolder(const std::string& text)
    {
        WriteFile(Dir.filePath("Pelldrin.ini").toStdString(), text);
        setenv("XDG_CONFIG_HOME", Dir.path().toUtf8().constData(), 1);
    }
    // Unsets the variable rather than restoring an earlier value, so each later test starts with
    // no config folder unless it makes its own.
    ~OptionsFolder() { unsetenv("XDG_CONFIG_HOME"); }
};

// Copies the combo box's entries in order into a vector, so a whole list can be compared with one
// EXPECT_EQ.
std::vector<std::string> Items(TComboBox& box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box.Items().Count(); ++i)
        items.push_back(box.Items()[i]);
    return items;
}

// Runs the event loop until `done` holds or 60 s pass.
void WaitUntil(const std::function<bool()>& done)
{
    // A nested loop lets queued signals, timers and worker-thread updates reach the form while the
    // test's step waits inside a modal dialog.
    QEventLoop loop;
    QTimer poll;
    // `done` is checked only on the 20 ms ticks, so the wait lasts at least one tick even when the
    // condition already holds.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    poll.start(20);
    // The timeout quits the loop without any failure of its own. A wait that runs out is caught by
    // the caller's later expectations, for example a missing "SUCCEEDS" log line.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

// The volume identifier of the image's Joliet descriptor, as UTF-8 without its padding; "(none)"
// without one. (blkid joins it with the primary name's letters past 16 when the first 16 agree.)
std::string JolietVolumeId(const std::string& image)
{
    // Walks the ISO 9660 volume descriptors, one per 2048-byte sector, starting at sector 16. The
    // walk stops at the terminator (type 0xFF) or at the end of the file.
    const std::string bytes = ReadFile(image);
    for (size_t at = 16 * 2048; at + 2048 <= bytes.size() && bytes[at] != char(0xFF); at += 2048) {
        // Only a supplementary descriptor (type 2 with the "CD001" signature) carries the Joliet
        // name; the primary descriptor and any others are skipped.
        if (bytes[at] != 2 || bytes.compare(at + 1, 5, "CD001") != 0)
            continue;
        QString id;
        // The volume identifier occupies bytes 40 to 71 of the descriptor as 16 UCS-2 characters,
        // high byte first. Each pair is joined into one QChar, e.g. bytes 0x00 0x41 give 'A'.
        for (size_t i = 0; i < 32; i += 2)
            id += QChar(char16_t(uint8_t(bytes[at + 40 + i]) << 8 | uint8_t(bytes[at + 41 + i])));
        // Joliet pads the identifier with spaces, so they are trimmed before the UTF-8 text is
        // compared with the label.
        while (id.endsWith(u' '))
            id.chop(1);
        return id.toStdString();
    }
    // Returned when the descriptor set has no type-2 entry, as in an image written with
    // JolietFS=0.
    return "(none)";
}

}  // namespace

TEST(CDWriterForm, WithoutADriveOnlyTheImageFileIsOfferedAndTheOptionsAreRead)
{
    EnsureApp();
    QTemporaryDir empty;
    // Unloads the ASPI layer, removes the emulated-drive variable, releases SPTI and points its
    // device folders at an empty directory, so no drive can be found by any route.
    UnloadASPI();
    unsetenv(kEmulatedDriveVariable);
    SPTIRelease();
    SPTISetDeviceFolders(empty.path().toStdString(), empty.path().toStdString());
    // The option key is spelled VolumeLable here because that is the key the form reads.
    // JolietFS=0 must turn into JolietFileSystem false.
    OptionsFolder options("[Options]\nVolumeLable=MYLABEL\nJolietFS=0\n");
    auto* messages = new ScriptedMessages;
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    bool checked = false;
    // Runs while the form is shown modally. With no drive, only the image button (Button2) and
    // Button9 may be enabled; the burn and eject buttons and the drive list must be disabled.
    forms->Steps.push_back([&](QWidget&) {
        EXPECT_FALSE(form.Button1->Enabled());
        EXPECT_TRUE(form.Button2->Enabled());
        EXPECT_FALSE(form.ComDrive->Enabled());
        EXPECT_FALSE(form.Button6->Enabled());
        EXPECT_TRUE(form.Button9->Enabled());
        checked = true;
    });
    // The folder does not exist; this test looks only at the form's state and its start-up
    // messages, not at a job.
    form.Execute("/nowhere");
    EXPECT_TRUE(checked);
    // Exactly one box is expected: the start-up error with the "Error" caption.
    ASSERT_EQ(messages->Prompts.size(), 1u);
    EXPECT_EQ(messages->Prompts[0].Text, "Error initializing, Please send email to support@example.com.");
    EXPECT_EQ(messages->Prompts[0].Caption, "Error");
    EXPECT_NE(form.LogText().find("--- NO CD/DVD WRITER FOUND; ONLY AN IMAGE FILE CAN BE SAVED.\n"
                                  "--- FOR A TEST DISC, NAME AN EMULATED WRITER: PELLDRIN_MMC_EMU=<DRIVE FILE>"),
              std::string::npos)
        << form.LogText();
    // Shows that the options file was read even though the form found no drive.
    EXPECT_EQ(form.CD.IdVolume, "MYLABEL");
    EXPECT_FALSE(form.CD.JolietFileSystem);
    SPTIRelease();
    // Puts back the system block-device and /dev folders, so later tests in the same process can
    // find drives again.
    SPTISetDeviceFolders("/sys/class/block", "/dev");
}

TEST(CDWriterForm, SpeedsAreListedInTheUnitOfTheDisc)
{
    EnsureApp();
    // Each profile is paired with the first entries its speed list must show. The same KB/s rates
    // appear in the X unit of each medium: for "09", 22,160 / 176.4 ≈ 126X; for "1B", 22,160 /
    // 1,385 = 16.0X.
    const struct {
        const char* Profile;
        std::vector<std::string> First;
    } cases[] = {
        {"09", {"Full speed", "126X (22,160 KB/s)", "63X (11,080 KB/s)", "48X (8,467 KB/s)", "24X (4,234 KB/s)", "10X (1,764 KB/s)"}},
        {"1B", {"Full speed", "16.0X (22,160 KB/s)", "8.0X (11,080 KB/s)", "6.1X (8,467 KB/s)", "3.1X (4,234 KB/s)", "1.3X (1,764 KB/s)"}},
    };
    for (const auto& c : cases) {
        // Creates the emulated drive files for the profile and binds them as the drive the form
        // will find; both are destroyed at the end of each pass.
        EmulatedDriveFiles drive(c.Profile);
        BoundDrive bound(drive);
        auto* forms = new ScriptedForms;
        ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
        TCDWriterForm form(nullptr);
        form.Execute("/nowhere");
        EXPECT_EQ(Items(*form.ComSpeed), c.First) << c.Profile;
        // The emulated writer appears as the single drive E:, and the label beside the list names
        // the same letter.
        EXPECT_EQ(Items(*form.ComDrive), std::vector<std::string>{"E: PELLDRINEMU WRITER"});
        EXPECT_EQ(form.Label1->Caption(), "Drive E:");
        EXPECT_TRUE(form.Button1->Enabled());
    }
    // Speed texts paired with a code and the KB/s result expected. "Full speed" and the empty text
    // give 0.
    const struct {
        const char* Text;
        int Code, KBps;
    } speeds[] = {{"Full speed", 2, 0}, {"", 11, 0}, {"16X (2,822 KB/s)", 2, 2832}, {"4.0X (5,540 KB/s)", 11, 5540},
                  {"2.4X (3,324 KB/s)", 10, 3324}};
    // The expected values follow the X factor, not the bracketed figure. For code 2, 16 × 177 =
    // 2,832 while the text says 2,822; for codes 10 and 11, 4.0 × 1,385 = 5,540 and 2.4 × 1,385 =
    // 3,324.
    for (const auto& s : speeds)
        EXPECT_EQ(SpeedTextToKBps(s.Text, s.Code), s.KBps) << s.Text;
}

TEST(CDWriterForm, WriteCdAnsweredYesBurnsTheFolderWithProgressAndLog)
{
    EnsureApp();
    QTemporaryDir project;
    WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
    WriteFile(project.filePath("AutoRunSrc/page.dat").toStdString(), Bytes(300000, 4));
    // Delay=5 in the Faults section slows the emulated drive, so the progress bar can be sampled
    // while the write is still running.
    EmulatedDriveFiles drive("1B", "[Faults]\nDelay=5\n");
    BoundDrive bound(drive);
    OptionsFolder options("[Options]\n");
    auto* messages = new ScriptedMessages;
    // The single queued answer is Yes to the burn question. Any further box would find no scripted
    // answer.
    messages->Answers.push_back(IDYES);
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    int maxSeen = 0, positionSeen = 0;
    forms->Steps.push_back([&](QWidget& window) {
        // Pressing Button1 first asks the burn question, answered from `messages`, and then starts
        // the burn. While it runs, Button8 is shown and Button9 is disabled.
        PressButton(window, "Button1");
        EXPECT_TRUE(form.Button8->Visible());
        EXPECT_FALSE(form.Button9->Enabled());
        // Keeps the highest progress maximum and position seen until the final log line appears,
        // because the bar may be reset when the job ends.
        WaitUntil([&] {
            maxSeen = std::max(maxSeen, form.ProgressMax());
            positionSeen = std::max(positionSeen, form.ProgressPosition());
            return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos;
        });
    });
    form.Execute(project.path().toStdString());
    const std::string log = form.LogText();
    EXPECT_NE(log.find("--- CD Builder ---"), std::string::npos) << log;
    EXPECT_NE(log.find("--- ADD FILES/DIRS TO CD DONE."), std::string::npos) << log;
    EXPECT_NE(log.find("--- STARTING BURNCD ON E: PELLDRINEMU WRITER"), std::string::npos) << log;
    EXPECT_NE(log.find("--- STARTING WRITE PROCESS ON DVD+R AT 16.0X (22,160 KB/s)"), std::string::npos) << log;
    EXPECT_NE(log.find("--- FINALIZING TRACK"), std::string::npos) << log;
    EXPECT_NE(log.find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << log;
    ASSERT_EQ(messages->Prompts.size(), 1u);
    // The caption is compared word for word, including its wording as the form shows it.
    EXPECT_EQ(messages->Prompts[0].Caption, "Are you want to burn the CD ?");
    EXPECT_EQ(messages->Prompts[0].Text.rfind("Start Writing ", 0), 0u);
    // A maximum above 150 shows that the bar was scaled to the job, and a position above 0 shows
    // that it actually moved.
    EXPECT_GT(maxSeen, 150);
    EXPECT_GT(positionSeen, 0);
    // After the job, Button8 is hidden and Button9 is enabled again.
    EXPECT_FALSE(form.Button8->Visible());
    EXPECT_TRUE(form.Button9->Enabled());
}

// A session larger than the room left on a CD-R, a folder of 1 GB or a boot image of 2 GB, is
// refused before the question with both sizes, and the drive is sent nothing that writes. The
// large files are sparse and never read.
TEST(CDWriterForm, ASessionLargerThanTheDiscIsRefusedBeforeTheQuestion)
{
    EnsureApp();
    // The room is what the disc has left after its sessions: a disc holding one of 300,000 sectors
    // has no room for 200 MB.
    struct Case {
        // Sizes are in bytes: 1 << 30 is 1 GB and 2 << 30 is 2 GB. They are shown in MB as
        // "1,024." and "2,048.".
        int64_t FolderFile, BootImage;
        const char* Session;
        bool EarlierSession;
    } cases[] = {{int64_t(1) << 30, 0, "THE SESSION TAKES 1,024.", false},
                 {0, int64_t(2) << 30, "THE SESSION TAKES 2,048.", false},
                 {int64_t(200) << 20, 0, "THE SESSION TAKES 200.", true}};
    // Each case has its own project folder, boot folder, drive and options, so the refusal is
    // tested once for a large folder, once for a boot image and once for a disc with an earlier
    // session.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Session);
        QTemporaryDir project, boot;
        WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
        if (c.FolderFile) {
            WriteFile(project.filePath("big.dat").toStdString(), "");
            // The file is created empty and then extended to the case's size.
            std::filesystem::resize_file(project.filePath("big.dat").toStdString(), uintmax_t(c.FolderFile));
        }
        const std::string bootImage = boot.filePath("boot.img").toStdString();
        WriteFile(bootImage, "");
        // The boot image file always exists; it is made large only in the boot case, and only that
        // case turns Bootable on.
        if (c.BootImage)
            std::filesystem::resize_file(bootImage, uintmax_t(c.BootImage));
        EmulatedDriveFiles drive("09");
        // This state marks the CD-R as holding one session starting at sector 300,000; the ASSERT
        // below checks that the emulated disc reads it back.
        if (c.EarlierSession)
            WriteFile(drive.Image + ".state", "loaded 9\nprofile 9\nformatted 0\ncomplete 0\ntrack 0 0 0 0 0\n"
                                              "highwater 0\nsession 0 300000\n");
        const platform::scsi::EmulatedDisc disc(platform::scsi::profile::CdR, drive.Image);
        ASSERT_EQ(disc.Sessions().size(), c.EarlierSession ? 1u : 0u);
        // The room left, computed the same way the form must state it: free sectors × 2048 bytes /
        // 1,048,576 gives MB with two grouped decimals.
        const AnsiString free =
            GroupedTwoDecimals(double(disc.Capacity() - disc.NextSessionStart()) * 2048 / 1048576.0);
        BoundDrive bound(drive);
        OptionsFolder options(c.BootImage ? "[Options]\nBootable=1\nBootImage=" + bootImage + "\n" : "[Options]\n");
        auto* messages = new ScriptedMessages;
        messages->Answers.push_back(IDYES);
        ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
        auto* forms = new ScriptedForms;
        ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
        TCDWriterForm form(nullptr);
        // Only the burn button is pressed. The refusal must come before the question, so the
        // queued Yes is never used.
        forms->Steps.push_back([&](QWidget& window) { PressButton(window, "Button1"); });
        form.Execute(project.path().toStdString());
        ASSERT_EQ(messages->Prompts.size(), 1u) << form.LogText();
        EXPECT_EQ(messages->Prompts[0].Caption, "Error");
        const std::string& text = messages->Prompts[0].Text;
        // The error text must start with this prefix and also name the session size and the free
        // MB, e.g. "THE SESSION TAKES 200." against the MB left after the earlier 300,000-sector
        // session.
        EXPECT_EQ(text.rfind("TOO MUCH DATA FOR THIS MODE [", 0), 0u) << text;
        EXPECT_NE(text.find(c.Session), std::string::npos) << text;
        EXPECT_NE(text.find(", THE DISC HAS " + free + " MB FREE]"), std::string::npos) << text;
        if (!c.EarlierSession) {
            // An empty CD-R of this emulated drive has 702.83 MB of room.
            EXPECT_EQ(free, "702.83");
        }
        // The same text must also appear in the log, after the "--- " prefix.
        EXPECT_NE(form.LogText().find("--- " + text), std::string::npos) << form.LogText();
        EXPECT_EQ(form.LogText().find("STARTING BURNCD"), std::string::npos) << form.LogText();
        EXPECT_FALSE(form.CD.Writing());
        // The drive's command journal must hold none of these opcodes, so nothing that writes was
        // sent.
        for (const char* writing : {"2A", "53", "5B"})
            EXPECT_TRUE(drive.Commands(writing).empty()) << writing << " was sent:\n" << ReadFile(drive.Journal);
    }
}

// Closing the dialog while a burn writes (its close box or Alt+F4, Esc) does what its Cancel,
// disabled then, does: nothing. Each way alone has the status line say why; the burn goes on to a
// closed session, and the dialog closes once it has ended.
TEST(CDWriterForm, ClosingTheDialogMidBurnWaitsForTheBurnToEnd)
{
    EnsureApp();
    const struct {
        const char* Name;
        std::function<void(QWidget& window)> Close;
    } ways[] = {
        {"the close box", [](QWidget& window) { window.close(); }},  // as the close box or Alt+F4 asks
        {"Esc",
         [](QWidget& window) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             // Esc goes to the widget that has focus, as a real key press would. The window itself
             // receives it when nothing has focus.
             QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &window, &escape);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        QTemporaryDir project;
        WriteFile(project.filePath("big.dat").toStdString(), Bytes(3000000, 5));
        // Delay=50 makes the burn last long enough for the close attempt and the status check to
        // happen while it is still writing.
        EmulatedDriveFiles drive("09", "[Faults]\nDelay=50\n");
        BoundDrive bound(drive);
        auto* messages = new ScriptedMessages;
        messages->Answers.push_back(IDYES);
        ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
        auto* forms = new ScriptedForms;
        ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
        TCDWriterForm form(nullptr);
        bool shownAfterClose = false, writingAfterClose = false;
        AnsiString status;
        forms->Steps.push_back([&](QWidget& window) {
            PressButton(window, "Button1");
            // Waits until data has actually been written, so the close attempt lands in the middle
            // of the burn rather than before it starts.
            WaitUntil([&] { return form.CD.BytesWritten() > 0; });
            way.Close(window);
            // The status line gaining text is the sign that the close attempt was handled.
            WaitUntil([&] { return !form.StatusText().empty(); });
            shownAfterClose = form.Visible();
            writingAfterClose = form.CD.Writing();
            status = form.StatusText();
            // Keeps the step and the modal window alive until the burn has ended, so the session
            // can close.
            WaitUntil([&] { return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos; });
        });  // the step leaves the window open: it is closed as by its close box, once the burn ended
        form.Execute(project.path().toStdString());
        EXPECT_TRUE(shownAfterClose) << "the dialog closed in the middle of the burn";
        EXPECT_TRUE(writingAfterClose) << "the burn stopped";
        EXPECT_EQ(status, "A WRITE IS RUNNING: THE WINDOW CAN BE CLOSED ONCE IT HAS ENDED");
        // Once the step returns, the window must end up closed and the burn must be over.
        EXPECT_FALSE(form.Visible());
        EXPECT_FALSE(form.CD.Writing());
        EXPECT_NE(form.LogText().find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << form.LogText();
        // Reading the disc back gives one closed session, so the close attempt did not cut the
        // write short.
        EXPECT_EQ(platform::scsi::EmulatedDisc(platform::scsi::profile::CdR, drive.Image).Sessions().size(), 1u);
    }
}

// A disc that an earlier write left with an unfinished track (here as a program killed in the
// middle of a burn leaves it) is refused before the burn question, in a box and the log that name
// the track and the cause; nothing is sent to be written.
TEST(CDWriterForm, AWriteCdOnAnUnfinishedDiscIsRefusedBeforeTheQuestion)
{
    EnsureApp();
    QTemporaryDir project;
    WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
    EmulatedDriveFiles drive("09");
    // The state file gives the disc a track that was started but never closed; the error text
    // below repeats its figures.
    WriteFile(drive.Image + ".state", "loaded 9\nprofile 9\nformatted 1\ncomplete 0\ntrack 1 0 0 54 0\nhighwater 0\n");
    BoundDrive bound(drive);
    // No answers are queued: the error box is the only box expected, so a burn question would find
    // no answer.
    auto* messages = new ScriptedMessages;
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    forms->Steps.push_back([&](QWidget& window) { PressButton(window, "Button1"); });
    form.Execute(project.path().toStdString());
    ASSERT_EQ(messages->Prompts.size(), 1u) << form.LogText();
    EXPECT_EQ(messages->Prompts[0].Caption, "Error");
    const std::string& text = messages->Prompts[0].Text;
    EXPECT_EQ(text, "THE DISC HOLDS AN UNFINISHED TRACK [54 SECTORS WRITTEN FROM SECTOR 0]: AN EARLIER WRITE ENDED "
                    "BEFORE IT CLOSED THE TRACK (AN ABORT, A KILLED PROGRAM, A POWER CUT), AND THE DISC TAKES NO "
                    "NEW SESSION. USE ANOTHER DISC.");
    EXPECT_NE(form.LogText().find("--- " + text + "\n"), std::string::npos) << form.LogText();
    EXPECT_EQ(form.LogText().find("STARTING BURNCD"), std::string::npos) << form.LogText();
    // No write opcode may reach the drive.
    EXPECT_TRUE(drive.Commands("2A").empty()) << ReadFile(drive.Journal);
}

TEST(CDWriterForm, SaveImageIsoWritesTheFolderIntoTheChosenFile)
{
    EnsureApp();
    QTemporaryDir project, out;
    WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
    // An empty profile is passed, since only an image file is written in this test.
    EmulatedDriveFiles drive("");
    BoundDrive bound(drive);
    auto* dialogs = new ScriptedDialogs;
    const std::string file = out.filePath("disc").toStdString();
    // The file dialog answers with the name "disc" and no extension; the check below reads
    // "disc.iso".
    dialogs->FileAnswers.push_back(ScriptedDialogs::FileAnswer{file, 1});
    ScopedDialogs scopedDialogs{std::unique_ptr<IDialogService>(dialogs)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    forms->Steps.push_back([&](QWidget& window) {
        // The surrounding spaces are trimmed before the label becomes IdVolume, so "  LABEL  " is
        // kept as "LABEL".
        form.Edit1->SetText("  LABEL  ");
        PressButton(window, "Button2");
        WaitUntil([&] { return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos; });
    });
    form.Execute(project.path().toStdString());
    EXPECT_NE(form.LogText().find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << form.LogText();
    EXPECT_EQ(form.CD.IdVolume, "LABEL");
    // The image must be at least 614,400 bytes, that is 300 sectors of 2048 bytes.
    EXPECT_GE(ReadFile(file + ".iso").size(), 614400u);
    // The title of the file request is checked as well.
    EXPECT_EQ(dialogs->Requests.at(0).second, "Please Input ISO File Name");
}

// A label typed beyond the code page is kept as typed: the Joliet volume name holds it whole (as
// blkid reads it), the primary one its ASCII letters.
TEST(CDWriterForm, ATypedLabelKeepsEveryLetterInTheJolietVolumeName)
{
    EnsureApp();
    // Skipped rather than failed when either external tool is missing, because only those tools
    // read the label back.
    if (!HaveTool("blkid") || !HaveTool("isoinfo"))
        GTEST_SKIP() << "blkid or isoinfo is not installed";
    QTemporaryDir project, out;
    WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
    EmulatedDriveFiles drive("");
    BoundDrive bound(drive);
    auto* dialogs = new ScriptedDialogs;
    const std::string file = out.filePath("label.iso").toStdString();
    dialogs->FileAnswers.push_back(ScriptedDialogs::FileAnswer{file, 1});
    ScopedDialogs scopedDialogs{std::unique_ptr<IDialogService>(dialogs)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    // The label mixes ASCII letters with two Japanese characters that lie outside the code page.
    const QString typed = QString::fromUtf8("Glocke \xE6\x97\xA5\xE6\x9C\xAC");  // 日本
    forms->Steps.push_back([&](QWidget& window) {
        // Works on the inner QLineEdit so that the edit's own text-change handling runs, which
        // SetText may not do.
        auto* line = form.Edit1->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->selectAll();
        line->insert(typed);  // as typing does: the edit is told the text was edited
        EXPECT_EQ(line->text(), typed);
        PressButton(window, "Button2");
        WaitUntil([&] { return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos; });
    });
    form.Execute(project.path().toStdString());
    ASSERT_NE(form.LogText().find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << form.LogText();
    // blkid prints the Joliet label here; it must be the typed text whole, followed by a newline.
    const ToolRun joliet = burner_test::Run("blkid", {"-p", "-o", "value", "-s", "LABEL", QString::fromStdString(file)});
    EXPECT_EQ(joliet.Out, typed.toStdString() + "\n");
    const ToolRun primary = burner_test::Run("isoinfo", {"-d", "-i", QString::fromStdString(file)});
    // In the primary name the ASCII letters are upper-cased and each of the two Japanese
    // characters becomes "_".
    EXPECT_NE(primary.Out.find("Volume id: GLOCKE __\n"), std::string::npos) << primary.Out;
}

// The label field takes the 32 letters the primary volume name holds. The Joliet one holds 16: a
// longer label is said beside the field as it is typed and in the job's log, naming what the disc
// keeps, and the disc keeps exactly that. Without Joliet names nothing is said.
TEST(CDWriterForm, ALabelLongerThanTheJolietNameHoldsIsSaidWithWhatTheDiscKeeps)
{
    EnsureApp();
    if (!HaveTool("isoinfo"))
        GTEST_SKIP() << "isoinfo is not installed";
    // Kept is the Joliet name the note and the log must state; an empty Kept means the label fits
    // whole and nothing is said. Primary is what isoinfo must show.
    const struct {
        const char* Typed;
        const char* Options;
        const char* Kept;  // the Joliet name; "" when it is the label whole
        const char* Primary;
    } cases[] = {
        {"Instala\xC3\xA7\xC3\xA3o 2026 A", "", "Instala\xC3\xA7\xC3\xA3o 2026", "INSTALA__O 2026 A"},
        {"Instala\xC3\xA7\xC3\xA3o 2026", "", "", "INSTALA__O 2026"},
        {"0123456789abcdefghijklmnopqrstuvwxyz", "", "0123456789abcdef", "0123456789ABCDEFGHIJKLMNOPQRSTUV"},
        {"Instala\xC3\xA7\xC3\xA3o 2026 A", "JolietFS=0\n", "", "INSTALA__O 2026 A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed + std::string(" ") + c.Options);
        QTemporaryDir project, out;
        WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
        EmulatedDriveFiles drive("");
        BoundDrive bound(drive);
        OptionsFolder options(std::string("[Options]\n") + c.Options);
        auto* dialogs = new ScriptedDialogs;
        const std::string file = out.filePath("label.iso").toStdString();
        dialogs->FileAnswers.push_back(ScriptedDialogs::FileAnswer{file, 1});
        ScopedDialogs scopedDialogs{std::unique_ptr<IDialogService>(dialogs)};
        auto* forms = new ScriptedForms;
        ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
        TCDWriterForm form(nullptr);
        AnsiString note;
        forms->Steps.push_back([&](QWidget& window) {
            auto* line = form.Edit1->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            line->selectAll();
            line->insert(QString::fromUtf8(c.Typed));  // as typing does
            // The note is read right after the text is inserted, before the job runs, because it
            // must appear as the label is typed.
            note = form.VolumeLabelNote->Caption();
            PressButton(window, "Button2");
            WaitUntil([&] { return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos; });
        });
        form.Execute(project.path().toStdString());
        ASSERT_NE(form.LogText().find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << form.LogText();
        const std::string kept = *c.Kept ? c.Kept : "";
        EXPECT_EQ(note, kept.empty() ? "" : "Joliet keeps 16 letters: \"" + kept + "\"");
        const std::string logged = "--- THE JOLIET VOLUME NAME KEEPS THE LABEL'S FIRST 16 LETTERS: \"" + kept + "\"\n";
        // The log line is required exactly when something is cut off and is forbidden otherwise.
        EXPECT_EQ(form.LogText().find(logged) != std::string::npos, !kept.empty()) << form.LogText();
        // The primary-name check with isoinfo runs only when kToolsAfterThreads is set.
        if (kToolsAfterThreads) {
            const std::string primary = std::string("Volume id: ") + c.Primary + "\n";
            const ToolRun isoinfo = burner_test::Run("isoinfo", {"-d", "-i", QString::fromStdString(file)});
            EXPECT_NE(isoinfo.Out.find(primary), std::string::npos) << isoinfo.Out;
        }
        // The byte-wise cut at 32 does not shorten the multibyte cases, which are under 32 bytes.
        // It limits the ASCII case to the 32 letters the field takes.
        const std::string whole = std::string(c.Typed).substr(0, 32);
        // Joliet name expected: the truncated name when one is kept, otherwise the label whole,
        // and "(none)" when the options turn Joliet off.
        EXPECT_EQ(JolietVolumeId(file), std::string(c.Options).empty() ? (kept.empty() ? whole : kept) : "(none)");
    }
}

// The label offered is the option's when the options set one, the date otherwise, and the image
// carries what the field held; the first image is offered beside the project's folder (inside it,
// the next image would carry it), the next one where the last one went.
TEST(CDWriterForm, TheVolumeLabelOptionStartsTheFieldAndTheFirstImageIsOfferedBesideTheProject)
{
    EnsureApp();
    struct Case {
        const char* Options;
        const char* Field;  // empty: a date and time
        const char* Written;
    };
    // Cases: a set label; a label with spaces, trimmed in the field and upper-cased on the disc;
    // an empty key; and no options file at all. The last two start the field with a date.
    const Case cases[] = {
        {"[Options]\nVolumeLable=MYLABEL\n", "MYLABEL", "MYLABEL"},
        {"[Options]\nVolumeLable=  Spaced Out  \n", "Spaced Out", "SPACED OUT"},
        {"[Options]\nVolumeLable=\n", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Options);
        OptionsFolder options(c.Options);
        QTemporaryDir project, out;
        WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
        EmulatedDriveFiles drive("");
        BoundDrive bound(drive);
        auto* dialogs = new ScriptedDialogs;
        const std::string first = out.filePath("first").toStdString();
        // The second file request is answered with nullopt, which cancels it, so only one image is
        // written.
        dialogs->FileAnswers.push_back(ScriptedDialogs::FileAnswer{first, 1});
        dialogs->FileAnswers.push_back(std::nullopt);
        ScopedDialogs scopedDialogs{std::unique_ptr<IDialogService>(dialogs)};
        auto* forms = new ScriptedForms;
        ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
        TCDWriterForm form(nullptr);
        AnsiString shown;
        forms->Steps.push_back([&](QWidget& window) {
            shown = form.Edit1->Text();
            PressButton(window, "Button2");
            WaitUntil([&] { return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos; });
            // The second press only records where the next image is offered.
            PressButton(window, "Button2");  // answered with Cancel
        });
        form.Execute(project.path().toStdString());
        if (*c.Field)
            EXPECT_EQ(shown, c.Field);
        else
            EXPECT_TRUE(QDateTime::fromString(QString::fromStdString(shown), "yyyy-MM-dd HH:mm:ss").isValid()) << shown;
        const std::string image = ReadFile(first + ".iso");
        ASSERT_GE(image.size(), 16u * 2048 + 72) << form.LogText();
        // The primary volume id sits at byte 40 of sector 16 and takes 32 bytes padded with
        // spaces; the padding is trimmed before comparing.
        AnsiString written = image.substr(16 * 2048 + 40, 32);
        written.erase(written.find_last_not_of(' ') + 1);
        // For the date cases the disc must carry exactly what the field showed.
        EXPECT_EQ(written, *c.Written ? AnsiString(c.Written) : shown);
        ASSERT_EQ(dialogs->FileRequests.size(), 2u);
        // The first request starts in the project's parent folder with no file name.
        EXPECT_EQ(dialogs->FileRequests[0].InitialDir, QFileInfo(project.path()).path().toStdString());
        EXPECT_EQ(dialogs->FileRequests[0].FileName, "");
        // The second request offers the last image's full name, ".iso" included, where it went.
        EXPECT_EQ(dialogs->FileRequests[1].FileName, first + ".iso");
    }
}

// An image asked for inside the folder it is made of is written only when the warning is answered
// Yes; the next image is then offered beside the folder again, not where that one went.
TEST(CDWriterForm, AnImageInsideTheFolderItIsMadeOfIsWrittenOnlyAfterAWarning)
{
    EnsureApp();
    // An empty options file, shared by both passes.
    OptionsFolder options("");
    // The same write is tried twice: No must leave no image, and Yes must write it.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        QTemporaryDir root;
        const std::string project = root.filePath("acme").toStdString();
        WriteFile(project + "/autorun.inf", "[autorun]\r\n");
        EmulatedDriveFiles drive("");
        BoundDrive bound(drive);
        auto* dialogs = new ScriptedDialogs;
        // The path reaches the project folder through "sub/..", so the inside check must hold for
        // a path that is not in canonical form.
        const std::string inside = project + "/sub/../acme.iso";  // inside, however it is written
        dialogs->FileAnswers.push_back(ScriptedDialogs::FileAnswer{inside, 1});
        dialogs->FileAnswers.push_back(std::nullopt);
        ScopedDialogs scopedDialogs{std::unique_ptr<IDialogService>(dialogs)};
        auto* messages = new ScriptedMessages;
        messages->Answers.push_back(answer);
        ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
        auto* forms = new ScriptedForms;
        ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
        // Creates "sub" so that the "sub/.." path resolves on disk.
        WriteFile(project + "/sub/keep.txt", "a folder the path passes through");
        TCDWriterForm form(nullptr);
        forms->Steps.push_back([&](QWidget& window) {
            PressButton(window, "Button2");
            if (answer == IDYES)
                WaitUntil([&] { return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos; });
            PressButton(window, "Button2");  // answered with Cancel
        });
        form.Execute(project);
        ASSERT_EQ(messages->Prompts.size(), 1u) << form.LogText();
        EXPECT_EQ(messages->Prompts[0].Caption, "Warning");
        // The warning offers Yes and No, with No as the default button.
        EXPECT_EQ(messages->Prompts[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
        // The warning text names the project folder in quotes.
        EXPECT_NE(messages->Prompts[0].Text.find("\"" + project + "\""), std::string::npos) << messages->Prompts[0].Text;
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(project + "/acme.iso")), answer == IDYES) << form.LogText();
        ASSERT_EQ(dialogs->FileRequests.size(), 2u);
        EXPECT_EQ(dialogs->FileRequests[1].FileName, "");
        // After either answer the next request is offered empty, in the folder that holds the
        // project.
        EXPECT_EQ(dialogs->FileRequests[1].InitialDir, root.path().toStdString());
    }
}

// A project in a folder whose name is beyond ASCII: the write folder, the log lines and the status
// line name it as the host does, not read through the code page, and the image holds its files.
TEST(CDWriterForm, HostPathsAreShownAsTheyAreNamed)
{
    EnsureApp();
    OptionsFolder options("");
    QTemporaryDir root;
    // The folder name holds an umlaut and Japanese characters, which are outside ASCII.
    const std::string folder = root.filePath(QString::fromUtf8("app Menü 日本")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    WriteFile(folder + "/autorun.inf", "[autorun]\r\n");
    // A .doc file that the form must skip and name in the log by its host path.
    WriteFile(folder + "/Manual.doc", "kept off the disc");
    EmulatedDriveFiles drive("");
    BoundDrive bound(drive);
    auto* dialogs = new ScriptedDialogs;
    const std::string file = root.filePath(QString::fromUtf8("Bild 日本.iso")).toStdString();
    dialogs->FileAnswers.push_back(ScriptedDialogs::FileAnswer{file, 1});
    ScopedDialogs scopedDialogs{std::unique_ptr<IDialogService>(dialogs)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    QString shownFolder, log;
    forms->Steps.push_back([&](QWidget& window) {
        // The folder field is read through its QLineEdit, so the comparison is of what is shown on
        // screen.
        shownFolder = form.Edit2->findChild<QLineEdit*>()->text();
        PressButton(window, "Button2");
        WaitUntil([&] { return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos; });
        // The memo's plain text, read as a QString, checks the display. The LogText bytes are
        // checked separately below.
        log = form.Memo1->findChild<QTextEdit*>()->toPlainText();
    });
    form.Execute(folder);
    EXPECT_EQ(shownFolder, QString::fromStdString(folder));
    EXPECT_TRUE(log.contains("--- SKIPING; DOC FILE " + QString::fromStdString(folder) + "/Manual.doc")) << log.toStdString();
    // The image file is named as written: upper-casing would name another file here.
    EXPECT_TRUE(log.contains("--- ADD FILES/DIRS TO " + QString::fromStdString(file) + " DONE.")) << log.toStdString();
    EXPECT_TRUE(log.contains("--- START BUILDING " + QString::fromStdString(file) + " FILE")) << log.toStdString();
    // UTF-8 read through a single-byte code page shows up as "Ã" pairs, so the absence of that
    // letter shows that no such reading happened.
    EXPECT_FALSE(log.contains(QString::fromUtf8("Ã"))) << log.toStdString();
    // The log reads back as the bytes it was given.
    EXPECT_NE(form.LogText().find("--- SKIPING; DOC FILE " + folder + "/Manual.doc"), std::string::npos);
    // The image is at least 300 sectors, as in the plain image test.
    EXPECT_GE(ReadFile(file).size(), 614400u) << form.LogText();
}

TEST(PublishForm, AFailedSaveOpensNoWriterAndCancelSavesNothing)
{
    EnsureApp();
    FakeSession session;
    // A project folder that does not exist, so any save into it fails.
    session.Project = "/nonexistent/folder/for/publishing";
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    auto* messages = new ScriptedMessages;
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
    TPublishForm publish(nullptr);
    // The first radio button is selected when the form opens.
    EXPECT_TRUE(publish.RadioButton1->Checked());
    // Each step is queued just before its Execute, so the first run presses Button2 and the second
    // run presses Button1.
    forms->Steps.push_back([](QWidget& window) { PressButton(window, "Button2"); });
    publish.Execute(session);
    forms->Steps.push_back([](QWidget& window) { PressButton(window, "Button1"); });
    publish.Execute(session);
    // `forms->Windows` records every modal window shown; none may be the writer dialog.
    for (const auto& shown : forms->Windows)
        EXPECT_NE(shown.Name, "CDWriterForm") << "the writer opened on a folder that was not saved";
    // The first window shown is the publish dialog itself.
    EXPECT_EQ(forms->Windows.front().Caption, "Publish Project");
}

namespace {

// Every file under `root` has the same bytes under `extracted`.
void ExpectSameFiles(const std::string& root, const std::string& extracted, const std::string& tool)
{
    int compared = 0;
    // Only files under `root` are compared. Extra files under `extracted` go unnoticed, which is
    // why the session test checks "old.txt" separately.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).string();
        EXPECT_EQ(ReadFile(extracted + "/" + relative), ReadFile(entry.path().string())) << relative << " from " << tool;
        ++compared;
    }
    // Keeps the test from passing when the walk finds no files at all.
    EXPECT_GT(compared, 0);
}

// Burns `folder` onto the emulated drive as a session of its own.
void BurnSession(const std::string& folder)
{
    DriveLog log;
    ASSERT_TRUE(log.Open());
    // Adds the folder to the drive log's image and burns it, failing the test when the burn
    // reports an error.
    AddFolderToImage(log.Cdb, folder);
    ASSERT_EQ(BurnAndWait(log.Cdb).Error, "") << log.All();
}

// The memo's inner QTextEdit, whose scroll bar shows whether the newest line is in view.
QTextEdit& MemoEditor(TCDWriterForm& form) { return *form.Memo1->findChild<QTextEdit*>(); }

}  // namespace

TEST(CDWriterForm, AnImageFileNeverImportsTheDiscsSessionAndHoldsEveryFileItNames)
{
    // Both extractors are needed, so the test is skipped when either is missing.
    for (const char* tool : {"xorriso", "7z"})
        if (!HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    EnsureApp();
    QTemporaryDir earlier, project, out;
    WriteFile(earlier.filePath("old.txt").toStdString(), Bytes(5000, 1));
    WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
    WriteFile(project.filePath("AutoRunSrc/page.dat").toStdString(), Bytes(300000, 2));
    WriteFile(project.filePath("AutoRunSrc/deep/Long name.txt").toStdString(), Bytes(123, 3));
    EmulatedDriveFiles drive("09");
    BoundDrive bound(drive);
    // Gives the disc an earlier session holding "old.txt", which the image must not pick up.
    BurnSession(earlier.path().toStdString());
    // These options ask for a session import; the image file must ignore them.
    OptionsFolder options("[Options]\nImportSession=1\nSessionNo=255\n");
    auto* dialogs = new ScriptedDialogs;
    const std::string file = out.filePath("disc").toStdString();
    dialogs->FileAnswers.push_back(ScriptedDialogs::FileAnswer{file, 1});
    ScopedDialogs scopedDialogs{std::unique_ptr<IDialogService>(dialogs)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    forms->Steps.push_back([&](QWidget& window) {
        PressButton(window, "Button2");
        WaitUntil([&] { return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos; });
    });
    form.Execute(project.path().toStdString());
    const std::string log = form.LogText();
    EXPECT_NE(log.find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << log;
    // No import may be logged for an image file.
    EXPECT_EQ(log.find("IMPORTING SESSION"), std::string::npos) << log;
    const QString iso = QString::fromStdString(file + ".iso");
    const std::string extracted = out.filePath("xorriso").toStdString(), unpacked = out.filePath("7z").toStdString();
    // "-abort_on FAILURE" makes xorriso exit non-zero on a failed extraction, so the ASSERT on
    // Exit catches it.
    const ToolRun xorriso = burner_test::Run("xorriso", {"-abort_on", "FAILURE", "-indev", "stdio:" + iso, "-osirrox", "on",
                                            "-extract", "/", QString::fromStdString(extracted)});
    ASSERT_EQ(xorriso.Exit, 0) << xorriso.Out;
    ExpectSameFiles(project.path().toStdString(), extracted, "xorriso");
    const ToolRun seven = burner_test::Run("7z", {"x", "-y", "-o" + QString::fromStdString(unpacked), iso});
    ASSERT_EQ(seven.Exit, 0) << seven.Out;
    ExpectSameFiles(project.path().toStdString(), unpacked, "7z");
    // The earlier session's file must not appear in the image.
    EXPECT_FALSE(std::filesystem::exists(extracted + "/old.txt")) << "a file of the disc's session";
}

TEST(CDWriterForm, AWriteAfterEjectEndsAtTheFailedStepWithTheDiscUnchanged)
{
    EnsureApp();
    QTemporaryDir earlier, project;
    WriteFile(earlier.filePath("old.txt").toStdString(), Bytes(5000, 1));
    WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
    EmulatedDriveFiles drive("09");
    BoundDrive bound(drive);
    BurnSession(earlier.path().toStdString());
    // The disc image's bytes before the job, compared at the end to show the write changed
    // nothing.
    const std::string discBefore = ReadFile(drive.Image);
    OptionsFolder options("[Options]\n");
    auto* messages = new ScriptedMessages;
    // Yes answers the burn question and OK closes the error box that follows.
    messages->Answers = {IDYES, IDOK};
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    size_t ejectedAt = 0;
    forms->Steps.push_back([&](QWidget& window) {
        // Button6 ejects the disc. The journal length right after it marks where the later
        // commands begin.
        PressButton(window, "Button6");
        ejectedAt = drive.JournalLines().size();
        PressButton(window, "Button1");
        WaitUntil([&] { return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos; });
    });
    form.Execute(project.path().toStdString());
    const std::string log = form.LogText();
    EXPECT_NE(log.find("--- EJECT MEDIUM COMMAND DONE."), std::string::npos) << log;
    EXPECT_NE(log.find("--- ERROR GETTING NEXT WRITABLE ADDRESS"), std::string::npos) << log;
    // The two lines must follow each other, the outcome first and then the drive's error.
    EXPECT_NE(log.find("--- WRITE/BURNCD PROCESS DONE WITH ERROR\n--- WRITER ERROR [NOT READY (MEDIUM NOT PRESENT - TRAY OPEN)]"),
              std::string::npos)
        << log;
    EXPECT_EQ(form.StatusText(),
              "WRITE/BURNCD PROCESS DONE WITH ERROR: WRITER ERROR [NOT READY (MEDIUM NOT PRESENT - TRAY OPEN)]");
    ASSERT_EQ(messages->Prompts.size(), 2u);
    EXPECT_EQ(messages->Prompts[1].Caption, "Error");
    EXPECT_EQ(messages->Prompts[1].Flags, MB_OK | MB_ICONERROR);
    // Nothing of the write sequence reached the drive after the eject: no load, no write, no
    // calibration, reservation, flush or close. (Choosing the drive again after the job probes
    // its write types with MODE SELECT, as at the dialog's start.)
    const std::vector<std::string> lines = drive.JournalLines();
    ASSERT_GT(ejectedAt, 0u);
    // No command logged after the eject may carry any of the listed opcodes at the start of its
    // journal line.
    for (size_t i = ejectedAt; i < lines.size(); ++i)
        for (const char* opcode : {"1B", "2A", "35", "53", "5B", "54"})
            EXPECT_NE(lines[i].substr(0, 2), opcode) << "after the eject: " << lines[i];
    EXPECT_EQ(ReadFile(drive.Image), discBefore);
}

TEST(CDWriterForm, TheLogFollowsItsNewestLineAndTheOutcomeIsInTheStatusLine)
{
    EnsureApp();
    QTemporaryDir project;
    WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
    // Each of these is refused with a line of its own, so the log grows past the memo's height.
    for (int i = 0; i < 25; ++i)
        WriteFile(project.filePath("AutoRunSrc/" + QString(104, QChar('a' + i)) + ".txt").toStdString(), "x");
    EmulatedDriveFiles drive("1B");
    BoundDrive bound(drive);
    OptionsFolder options("[Options]\n");
    auto* messages = new ScriptedMessages;
    messages->Answers.push_back(IDYES);
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    int scrolled = -1, scrollMax = -1;
    forms->Steps.push_back([&](QWidget& window) {
        // " BURNED LABEL " is trimmed to 12 letters; the volume id below is padded with 20 spaces
        // to its 32 bytes.
        form.Edit1->SetText(" BURNED LABEL ");
        PressButton(window, "Button1");
        WaitUntil([&] { return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos; });
        // Lets pending scroll updates run before the scroll bar is read.
        QCoreApplication::processEvents();
        QScrollBar* bar = MemoEditor(form).verticalScrollBar();
        scrolled = bar->value();
        scrollMax = bar->maximum();
    });
    form.Execute(project.path().toStdString());
    const std::string log = form.LogText();
    EXPECT_NE(log.find("--- SKIPING; FILE NAME LENGTH > 107 "), std::string::npos) << log;
    EXPECT_NE(log.find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << log;
    // A maximum above 0 shows the memo had to scroll; a value equal to the maximum shows the view
    // is at the bottom.
    EXPECT_GT(scrollMax, 0) << "the log never outgrew the memo";
    EXPECT_EQ(scrolled, scrollMax) << "the newest lines are out of view";
    EXPECT_EQ(form.StatusText(), "WRITE/BURNCD PROCESS SUCCEEDS");
    // The one box expected is the burn question; a success adds no box of its own.
    EXPECT_EQ(messages->Prompts.size(), 1u) << "a success shows no box";
    // The label shown is the volume id of the burned session (its primary descriptor at sector 16).
    EXPECT_EQ(ReadFile(drive.Image).substr(16 * 2048 + 40, 32), "BURNED LABEL" + std::string(20, ' '));
}

TEST(CDWriterForm, TheSpeedListIsRebuiltWhenItDropsDownAndTheDrivesAreDrawnWithTheirBitmap)
{
    EnsureApp();
    EmulatedDriveFiles drive("1B");
    BoundDrive bound(drive);
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    std::vector<std::string> before, after;
    QImage face;
    forms->Steps.push_back([&](QWidget& window) {
        // Grabs the closed drive list before the eject, to look for the drive bitmap's pixels.
        face = form.ComDrive->ComboWidget()->grab().toImage();
        before = Items(*form.ComSpeed);
        PressButton(window, "Button6");  // the disc leaves the drive
        // Opening the popup must rebuild the speed list. After the eject, the same 22,160 KB/s is
        // listed as 126X instead of the 16.0X shown for profile "1B".
        form.ComSpeed->ComboWidget()->showPopup();
        after = Items(*form.ComSpeed);
        form.ComSpeed->ComboWidget()->hidePopup();
    });
    form.Execute("/nowhere");
    ASSERT_GE(before.size(), 2u);
    EXPECT_EQ(before[1], "16.0X (22,160 KB/s)");
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(after[1], "126X (22,160 KB/s)") << "the list still shows the speeds of the disc taken out";
    // The drive bitmap's light, 2 pixels right of the entry's left edge plus its own place.
    const QColor light(0, 160, 0);
    bool found = false;
    // The bitmap counts as drawn when any pixel of the grabbed list has exactly this colour.
    for (int y = 0; y < face.height() && !found; ++y)
        for (int x = 0; x < face.width() && !found; ++x)
            found = face.pixelColor(x, y) == light;
    EXPECT_TRUE(found) << "the closed drive list shows no drive bitmap";
}

TEST(CDWriterForm, SizesAreShownWithThousandsGrouped)
{
    const struct {
        double Value;
        const char* Text;
    } cases[] = {{0, "0.00"}, {0.586, "0.59"}, {999.999, "1,000.00"}, {1234.5, "1,234.50"}, {4482.13, "4,482.13"},
                 {1234567.891, "1,234,567.89"}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupedTwoDecimals(c.Value), c.Text) << c.Value;
}

// Every question the writer asks has Yes and No and no Cancel: Esc and the close box are no
// answer, so neither a burn nor an erase starts on them; only No closes the box here.
TEST(CDWriterForm, TheWritersQuestionsIgnoreEscAndTheCloseBox)
{
    EnsureApp();
    QTemporaryDir project;
    WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
    EmulatedDriveFiles drive("0A");
    BoundDrive bound(drive);
    OptionsFolder options("[Options]\n");
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    std::vector<std::string> stillOpen;
    // Run for each question box: Esc first, then close(), with events processed after each. A box
    // still shown after both has its title recorded; then No closes it.
    const auto refuseEscAndCloseBox = [&](QWidget& box) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &escape);
        QCoreApplication::processEvents();
        const bool afterEsc = box.isVisible();
        box.close();
        QCoreApplication::processEvents();
        if (afterEsc && box.isVisible())
            stillOpen.push_back(platform::QStringToAnsi(box.windowTitle()));
        PressButton(box, "No");
    };
    forms->Steps.push_back([&](QWidget& window) {
        // The burn question and the two erase questions are asked one after another. Each box that
        // opens takes one of the three steps queued below.
        PressButton(window, "Button1");  // the burn question
        form.EraseClick(true);           // the quick erase question
        form.EraseClick(false);          // the complete erase question
    });
    for (int question = 0; question < 3; ++question)
        forms->Steps.push_back(refuseEscAndCloseBox);
    form.Execute(project.path().toStdString());
    // All three titles must be recorded, in the order asked, so none of the boxes gave way to Esc
    // or the close box.
    EXPECT_EQ(stillOpen, (std::vector<std::string>{"Are you want to burn the CD ?", "Want to Quick Erase the Disc ?",
                                                   "Want to Complete Erase the Disc ? (may take 10-70 mins)"}));
    EXPECT_TRUE(drive.Commands("2A").empty()) << "a refused burn wrote";
    EXPECT_TRUE(drive.Commands("A1").empty()) << "a refused erase blanked";
    // After three No answers, no blanking command may have been sent and no erase may be running.
    EXPECT_FALSE(form.CD.Erasing());
}
