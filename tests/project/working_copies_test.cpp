// A working copy taken away while the designer runs (its working folder tidied away) comes back
// from the saved project only where that holds the very bytes the copy held; a save then keeps
// the change made on the page shown.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>

#include "SessionFake.h"
#include "objects/MyLabel.h"
#include "platform/Files.h"
#include "project/BoundedInflate.h"
#include "project/SaveProject.h"
#include "project/SingleExe.h"
#include "project/WorkingCopies.h"
#include "tests/support/Compressed.h"
#include "tests/support/ScriptedMessages.h"

namespace fs = std::filesystem;

namespace {

struct WorkingCopiesFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.App = dir.filePath("app").toStdString();
        session.Project = dir.filePath("project").toStdString();
        Start();
    }
    // A project of two pages, saved, the main page shown with a label on its design form.
    void Start()
    {
        fs::remove_all(session.Project);
        fs::remove_all(Temp());
        session.Current = nullptr;
        session.Pages.clear();
        fs::create_directories(Temp());
        fs::create_directories(session.Project);
        for (const char* tab : {"MainPage", "SubPage1"}) {
            auto page = NewPageRecord(TPageDefaults::Folder);
            page->TabName = tab;
            page->PageName = tab;
            session.Pages.push_back(std::move(page));
        }
        form = std::make_unique<TForm>(nullptr);
        label = new TMLabel(form.get());
        label->SetName("Label1");
        label->SetParent(form.get());
        label->SetCaption("Welcome");
        session.Pages[0]->Form = form.get();
        session.Current = session.Pages[0].get();
        WriteWorkingCopy(session, "SubPage1", kSaved);
        SaveProjectFile(session);
    }
    fs::path Temp() const { return fs::path(session.App) / "Temp"; }
    fs::path Source() const { return fs::path(session.Project) / "AutoRunSrc"; }
    A_CForm& Sub() { return *session.Pages[1]; }
    std::string SavedText(const char* tab) const { return InflateBounded(ReadBytes(Source() / tab), 1 << 20); }

    const std::string kSaved = "object Products: TMLabel\r\nend\r\n";
    QTemporaryDir dir;
    FakeSession session;
    std::unique_ptr<TForm> form;
    TMLabel* label = nullptr;
};

// Made again from the page file in "AutoRunSrc", or from the single executable when the project
// was last saved as one; never from a file that holds something else, nor over something that
// stands under the copy's name.
TEST_F(WorkingCopiesFixture, AGoneCopyComesBackOnlyFromAFileHoldingItsVeryBytes)
{
    const std::string savedBytes = ReadBytes(Source() / "SubPage1");
    const struct {
        const char* What;
        std::function<void(WorkingCopiesFixture&)> Then;
        bool ComesBack;
    } cases[] = {
        {"the working folder tidied away", [](WorkingCopiesFixture& f) { fs::remove_all(f.Temp()); }, true},
        {"saved as a single executable",
         [](WorkingCopiesFixture& f) {
             fs::remove(f.Temp() / "SubPage1");
             WriteBytes(fs::path(f.session.Project) / "autorun.exe", "player");
             PackSingleExe(f.session);
             fs::rename(fs::path(f.session.Project) / "autoruntemp.exe", fs::path(f.session.Project) / "autorun.exe");
             fs::remove_all(f.Source());
         },
         true},
        {"changed after the save",
         [](WorkingCopiesFixture& f) {
             WriteWorkingCopy(f.session, "SubPage1", "object Changed: TMLabel\r\nend\r\n");
             fs::remove(f.Temp() / "SubPage1");
         },
         false},
        {"the saved file changed by another program",
         [](WorkingCopiesFixture& f) {
             fs::remove(f.Temp() / "SubPage1");
             WriteBytes(f.Source() / "SubPage1", Compressed("object Other: TMLabel\r\nend\r\n"));
         },
         false},
        {"no saved file",
         [](WorkingCopiesFixture& f) {
             fs::remove(f.Temp() / "SubPage1");
             fs::remove(f.Source() / "SubPage1");
         },
         false},
        {"nothing noted of it",
         [](WorkingCopiesFixture& f) {
             fs::remove(f.Temp() / "SubPage1");
             f.Sub().WorkingCopyDigests.clear();
         },
         false},
        {"a folder in its place",
         [](WorkingCopiesFixture& f) {
             fs::remove(f.Temp() / "SubPage1");
             fs::create_directories(f.Temp() / "SubPage1" / "inside");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Start();
        c.Then(*this);
        EXPECT_EQ(RestoreWorkingCopy(session, Sub()), c.ComesBack);
        if (c.ComesBack)
            EXPECT_EQ(ReadBytes(Temp() / "SubPage1"), savedBytes);
        else
            EXPECT_FALSE(fs::is_regular_file(Temp() / "SubPage1"));
    }
}

// A copy that is there is left as it is, whatever the saved project holds; an empty one that went
// needs no file to come back.
TEST_F(WorkingCopiesFixture, ACopyThatIsThereStaysAndAnEmptyOneComesBackEmpty)
{
    WriteBytes(Temp() / "SubPage1", "whatever the designer wrote");
    EXPECT_TRUE(RestoreWorkingCopy(session, Sub()));
    EXPECT_EQ(ReadBytes(Temp() / "SubPage1"), "whatever the designer wrote");

    NoteWorkingCopy(Sub(), "");
    fs::remove_all(Temp());
    fs::remove_all(Source());
    EXPECT_TRUE(RestoreWorkingCopy(session, Sub()));
    EXPECT_EQ(ReadBytes(Temp() / "SubPage1"), "");
}

// The save brings back what went with the working folder and keeps the change of the page shown.
// Where a page's change since the save went with it, the save asks to keep that page as last
// saved: No (the default) saves nothing, Yes saves it so beside the page shown.
TEST_F(WorkingCopiesFixture, ASaveAfterTheWorkingFolderWentKeepsTheChangeOfThePageShown)
{
    label->SetCaption("Changed");
    fs::remove_all(Temp());
    SaveProjectFile(session);
    EXPECT_NE(SavedText("MainPage").find("Caption = 'Changed'"), std::string::npos) << SavedText("MainPage");
    EXPECT_EQ(SavedText("SubPage1"), kSaved);

    WriteWorkingCopy(session, "SubPage1", "object Changed: TMLabel\r\nend\r\n");
    fs::remove_all(Temp());
    label->SetCaption("Changed again");
    const std::vector<StoredFile> saved = StoredFiles(Source());
    auto fake = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *fake;
    ScopedMessages scope(std::move(fake));
    EXPECT_THROW(SaveProjectFile(session), ESaveDeclined);
    ASSERT_EQ(messages.Prompts.size(), 1u);
    EXPECT_NE(messages.Prompts[0].Text.find("\r\n\"SubPage1\"\r\n"), std::string::npos) << messages.Prompts[0].Text;
    EXPECT_EQ(messages.Prompts[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    EXPECT_EQ(StoredFiles(Source()), saved);

    messages.Answers = {IDYES};
    SaveProjectFile(session);
    EXPECT_EQ(SavedText("SubPage1"), kSaved);
    EXPECT_NE(SavedText("MainPage").find("Caption = 'Changed again'"), std::string::npos) << SavedText("MainPage");

    // A page never saved has nothing to come back from: the save names it.
    session.Pages.push_back(NewPageRecord(TPageDefaults::Folder));
    session.Pages.back()->TabName = "SubPage2";
    session.Pages.back()->PageName = "New";
    WriteWorkingCopy(session, "SubPage2", "object Fresh: TMLabel\r\nend\r\n");
    fs::remove_all(Temp());
    messages.Prompts.clear();
    try {
        SaveProjectFile(session);
        ADD_FAILURE() << "the save went through";
    } catch (const EFCreateError& e) {
        EXPECT_NE(e.Message.find("\"New\": " + (Temp() / "SubPage2").string()), std::string::npos) << e.Message;
    }
    EXPECT_TRUE(messages.Prompts.empty()) << messages.Prompts[0].Text;
}

}  // namespace
