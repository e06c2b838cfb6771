// The CD writer and publish dialogs under the offscreen platform: the state without a drive, the
// speed list, a burn answered yes with its log and progress, an image file, and publishing.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <cstdlib>

#include "burner/AspiLoader.h"
#include "burner/CDWriterForm.h"
#include "burner/PublishForm.h"
#include "burner/SptiEmulation.h"
#include "classlib/StdControls.h"
#include "classlib/StdLists.h"
#include "tests/burner/DriveTestSupport.h"
#include "tests/project/SessionFake.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedForms.h"
#include "tests/support/ScriptedMessages.h"

using namespace burner_test;

namespace {

// Options come from a folder of the test's own.
struct OptionsFolder {
    QTemporaryDir Dir;
    explicit OptionsFolder(const std::string& text)
    {
        WriteFile(Dir.filePath("Pelldrin.ini").toStdString(), text);
        setenv("XDG_CONFIG_HOME", Dir.path().toUtf8().constData(), 1);
    }
    ~OptionsFolder() { unsetenv("XDG_CONFIG_HOME"); }
};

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
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    poll.start(20);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

TEST(CDWriterForm, WithoutADriveOnlyTheImageFileIsOfferedAndTheOptionsAreRead)
{
    EnsureApp();
    QTemporaryDir empty;
    UnloadASPI();
    unsetenv(kEmulatedDriveVariable);
    SPTIRelease();
    SPTISetDeviceFolders(empty.path().toStdString(), empty.path().toStdString());
    OptionsFolder options("[Options]\nVolumeLable=MYLABEL\nJolietFS=0\n");
    auto* messages = new ScriptedMessages;
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    bool checked = false;
    forms->Steps.push_back([&](QWidget&) {
        EXPECT_FALSE(form.Button1->Enabled());
        EXPECT_TRUE(form.Button2->Enabled());
        EXPECT_FALSE(form.ComDrive->Enabled());
        EXPECT_FALSE(form.Button6->Enabled());
        EXPECT_TRUE(form.Button9->Enabled());
        checked = true;
    });
    form.Execute("/nowhere");
    EXPECT_TRUE(checked);
    ASSERT_EQ(messages->Prompts.size(), 1u);
    EXPECT_EQ(messages->Prompts[0].Text, "Error initializing, Please send email to support@example.com.");
    EXPECT_EQ(messages->Prompts[0].Caption, "Error");
    EXPECT_EQ(form.CD.IdVolume, "MYLABEL");
    EXPECT_FALSE(form.CD.JolietFileSystem);
    SPTIRelease();
    SPTISetDeviceFolders("/sys/class/block", "/dev");
}

TEST(CDWriterForm, SpeedsAreListedInTheUnitOfTheDisc)
{
    EnsureApp();
    const struct {
        const char* Profile;
        std::vector<std::string> First;
    } cases[] = {
        {"09", {"Full speed", "126X (22,160 KB/s)", "63X (11,080 KB/s)", "48X (8,467 KB/s)", "24X (4,234 KB/s)", "10X (1,764 KB/s)"}},
        {"1B", {"Full speed", "16.0X (22,160 KB/s)", "8.0X (11,080 KB/s)", "6.1X (8,467 KB/s)", "3.1X (4,234 KB/s)", "1.3X (1,764 KB/s)"}},
    };
    for (const auto& c : cases) {
        EmulatedDriveFiles drive(c.Profile);
        BoundDrive bound(drive);
        auto* forms = new ScriptedForms;
        ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
        TCDWriterForm form(nullptr);
        form.Execute("/nowhere");
        EXPECT_EQ(Items(*form.ComSpeed), c.First) << c.Profile;
        EXPECT_EQ(Items(*form.ComDrive), std::vector<std::string>{"E: PELLDRINEMU WRITER      "});
        EXPECT_EQ(form.Label1->Caption(), "Drive E:");
        EXPECT_TRUE(form.Button1->Enabled());
    }
    const struct {
        const char* Text;
        int Code, KBps;
    } speeds[] = {{"Full speed", 2, 0}, {"", 11, 0}, {"16X (2,822 KB/s)", 2, 2832}, {"4.0X (5,540 KB/s)", 11, 5540},
                  {"2.4X (3,324 KB/s)", 10, 3324}};
    for (const auto& s : speeds)
        EXPECT_EQ(SpeedTextToKBps(s.Text, s.Code), s.KBps) << s.Text;
}

TEST(CDWriterForm, WriteCdAnsweredYesBurnsTheFolderWithProgressAndLog)
{
    EnsureApp();
    QTemporaryDir project;
    WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
    WriteFile(project.filePath("AutoRunSrc/page.dat").toStdString(), Bytes(300000, 4));
    EmulatedDriveFiles drive("1B", "[Faults]\nDelay=5\n");
    BoundDrive bound(drive);
    OptionsFolder options("[Options]\n");
    auto* messages = new ScriptedMessages;
    messages->Answers.push_back(IDYES);
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    int maxSeen = 0, positionSeen = 0;
    forms->Steps.push_back([&](QWidget& window) {
        PressButton(window, "Button1");
        EXPECT_TRUE(form.Button8->Visible());
        EXPECT_FALSE(form.Button9->Enabled());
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
    EXPECT_EQ(messages->Prompts[0].Caption, "Are you want to burn the CD ?");
    EXPECT_EQ(messages->Prompts[0].Text.rfind("Start Writing ", 0), 0u);
    EXPECT_GT(maxSeen, 150);
    EXPECT_GT(positionSeen, 0);
    EXPECT_FALSE(form.Button8->Visible());
    EXPECT_TRUE(form.Button9->Enabled());
}

TEST(CDWriterForm, ClosingTheDialogMidBurnAbortsAndJoins)
{
    EnsureApp();
    QTemporaryDir project;
    WriteFile(project.filePath("big.dat").toStdString(), Bytes(3000000, 5));
    EmulatedDriveFiles drive("1B", "[Faults]\nDelay=50\n");
    BoundDrive bound(drive);
    auto* messages = new ScriptedMessages;
    messages->Answers.push_back(IDYES);
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    forms->Steps.push_back([&](QWidget& window) {
        PressButton(window, "Button1");
        WaitUntil([&] { return form.CD.BytesWritten() > 0; });
    });  // the step leaves the window open: it is closed as by its close box
    form.Execute(project.path().toStdString());
    EXPECT_FALSE(form.CD.Writing());
    EXPECT_NE(form.LogText().find("--- OPERATION ABORTED BY USER"), std::string::npos) << form.LogText();
}

TEST(CDWriterForm, SaveImageIsoWritesTheFolderIntoTheChosenFile)
{
    EnsureApp();
    QTemporaryDir project, out;
    WriteFile(project.filePath("autorun.inf").toStdString(), "[autorun]\r\n");
    EmulatedDriveFiles drive("");
    BoundDrive bound(drive);
    auto* dialogs = new ScriptedDialogs;
    const std::string file = out.filePath("disc").toStdString();
    dialogs->FileAnswers.push_back(ScriptedDialogs::FileAnswer{file, 1});
    ScopedDialogs scopedDialogs{std::unique_ptr<IDialogService>(dialogs)};
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    TCDWriterForm form(nullptr);
    forms->Steps.push_back([&](QWidget& window) {
        form.Edit1->SetText("  LABEL  ");
        PressButton(window, "Button2");
        WaitUntil([&] { return form.LogText().find("--- WRITE/BURNCD PROCESS") != std::string::npos; });
    });
    form.Execute(project.path().toStdString());
    EXPECT_NE(form.LogText().find("--- WRITE/BURNCD PROCESS SUCCEEDS"), std::string::npos) << form.LogText();
    EXPECT_EQ(form.CD.IdVolume, "LABEL");
    EXPECT_GE(ReadFile(file + ".iso").size(), 614400u);
    EXPECT_EQ(dialogs->Requests.at(0).second, "Please Input ISO File Name");
}

TEST(PublishForm, AFailedSaveOpensNoWriterAndCancelSavesNothing)
{
    EnsureApp();
    FakeSession session;
    session.Project = "/nonexistent/folder/for/publishing";
    auto* forms = new ScriptedForms;
    ScopedModalForms scopedForms{std::unique_ptr<IModalForms>(forms)};
    auto* messages = new ScriptedMessages;
    ScopedMessages scopedMessages{std::unique_ptr<IMessageService>(messages)};
    TPublishForm publish(nullptr);
    EXPECT_TRUE(publish.RadioButton1->Checked());
    forms->Steps.push_back([](QWidget& window) { PressButton(window, "Button2"); });
    publish.Execute(session);
    forms->Steps.push_back([](QWidget& window) { PressButton(window, "Button1"); });
    publish.Execute(session);
    for (const auto& shown : forms->Windows)
        EXPECT_NE(shown.Name, "CDWriterForm") << "the writer opened on a folder that was not saved";
    EXPECT_EQ(forms->Windows.front().Caption, "Publish Project");
}
