// Saving: the page object files written from a design form, the project folder after a save, a
// save that fails, and the recovery of a save that stopped half way.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <optional>
#include <filesystem>

#include "SessionFake.h"
#include "classlib/Forms.h"
#include "objects/MyAScrollText.h"
#include "objects/MyButton.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyImageButton.h"
#include "objects/MyImageG.h"
#include "objects/MyLabel.h"
#include "objects/MyMediaPlayer.h"
#include "objects/MyMemo.h"
#include "platform/DiscSync.h"
#include "platform/FileLock.h"
#include "platform/Files.h"
#include "project/BoundedInflate.h"
#include "project/Compress.h"
#include "project/OpenProject.h"
#include "project/SaveProject.h"
#include "tests/support/BindMount.h"
#include "tests/support/Compressed.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FileLinks.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/Python.h"
#include "tests/support/ScriptedMessages.h"

namespace fs = std::filesystem;

namespace {

// Inflated by Python's zlib, the reference reader.
std::string PythonInflate(const fs::path& file)
{
    QProcess python;
    python.start(PythonProgram(), {"-c", "import sys,zlib; d=open(sys.argv[1],'rb').read(); "
                                   "sys.stdout.buffer.write(zlib.decompress(d) if d else b'')",
                             QString::fromStdString(file.string())});
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput().toStdString();
}

std::unique_ptr<A_CForm> Page(const AnsiString& tab, const AnsiString& name)
{
    auto page = NewPageRecord(TPageDefaults::Folder);
    page->TabName = tab;
    page->PageName = name;
    page->Caption = name;
    page->Width = 300;
    page->Height = 200;
    return page;
}

struct SaveFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.App = dir.filePath("app").toStdString();
        session.Project = dir.filePath("project").toStdString();
        fs::create_directories(session.App + "/Temp");
        fs::create_directories(session.Project);
    }
    fs::path Source() const { return fs::path(session.Project) / "AutoRunSrc"; }
    fs::path Temp() const { return fs::path(session.App) / "Temp"; }

    QTemporaryDir dir;
    FakeSession session;
};

// A design form holding one of several kinds, the four page pictures' first and a picture that is
// not one of them.
struct DesignForm {
    explicit DesignForm(A_CForm& page)
    {
        form = new TForm(nullptr);
        page.Form = form;
        auto place = [&](TControl* control, const char* name) {
            control->SetName(name);
            control->SetParent(form);
            return control;
        };
        place(new TMyImageG(form), "BackImage");
        place(new TMyImageG(form), "Decoration");  // a picture of the page's, not stored
        label = static_cast<TMLabel*>(place(new TMLabel(form), "Label1"));
        label->SetCaption("  ");
        place(new TMButton(form), "Button1")->SetCaption("Go");
        imageButton = static_cast<TMImageButton*>(place(new TMImageButton(form), "ImageButton1"));
        memo = static_cast<TMMemo*>(place(new TMMemo(form), "Memo1"));
        scroll = static_cast<TMScrollText*>(place(new TMScrollText(form), "ScrollText1"));
        place(new TMPHtml(form), "Html1");
        place(new TMPFlash(form), "Flash1");
    }
    ~DesignForm() { delete form.data(); }

    QPointer<TForm> form;
    TMLabel* label = nullptr;
    TMImageButton* imageButton = nullptr;
    TMMemo* memo = nullptr;
    TMScrollText* scroll = nullptr;
};

TEST_F(SaveFixture, TheSavedFolderHoldsTheProjectFileAndEveryPageWithAWorkingCopy)
{
    session.Pages.push_back(Page("MainPage", "Main"));
    session.Pages.push_back(Page("SubPage1", "Sub one"));
    session.Pages.push_back(Page("SubPage2", "Never shown"));  // no working copy: its file was missing at the open
    session.Pages[2]->MissingPageFile = session.Project + "\\AutoRunSrc\\SubPage2";
    session.Current = session.Pages[0].get();
    DesignForm design(*session.Pages[0]);
    StorePageObjects(session, *session.Pages[1]);  // no design form: 0 bytes
    WriteBytes(Source() / "left by the user.txt", "gone at the next save");
    session.OwnProjectFolder();

    SaveProjectFile(session);

    EXPECT_EQ(TreeOf(Source()), (std::vector<std::string>{"MainPage", "SubPage1", "autorun.bin"}));
    EXPECT_EQ(TreeOf(session.Project), (std::vector<std::string>{"AutoRunSrc", "AutoRunSrc/MainPage",
                                                                  "AutoRunSrc/SubPage1", "AutoRunSrc/autorun.bin"}));
    EXPECT_EQ(fs::file_size(Source() / "SubPage1"), 0u);
    const std::string project = PythonInflate(Source() / "autorun.bin");
    EXPECT_NE(project.find(" TabName = SubPage2\r\n"), std::string::npos);

    // The entries in stored control order, each followed by an empty line; the picture that is
    // not a page picture is left out.
    const std::string page = PythonInflate(Source() / "MainPage");
    std::vector<size_t> at;
    for (const char* header : {"object BackImage: TMyImageG", "object Label1: TMLabel", "object Button1: TMButton",
                               "object ImageButton1: TMImageButton", "object Memo1: TMMemo",
                               "object ScrollText1: TMScrollText", "object Html1 : TMPHtml", "object Flash1 : TMPFlash"}) {
        at.push_back(page.find(header));
        ASSERT_NE(at.back(), std::string::npos) << header << "\n" << page;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(page.find("Decoration"), std::string::npos);
    EXPECT_EQ(page.substr(page.size() - 7), "end\r\n\r\n");
    EXPECT_NE(page.find("end\r\n\r\nobject Label1"), std::string::npos);
    EXPECT_NE(page.find("PageName = 'Main'"), std::string::npos);
    EXPECT_NE(page.substr(at[6]).find("PageName = Main\r\n"), std::string::npos);  // the records' own form
    // The blank captions and texts are written as one blank, the scrolling text moving.
    const std::string label = page.substr(at[1], at[2] - at[1]);
    EXPECT_NE(label.find("Caption = ' '"), std::string::npos) << label;
    const std::string scroll = page.substr(at[5], at[6] - at[5]);
    EXPECT_NE(scroll.find("DDesign = True"), std::string::npos) << scroll;

    // ... and shown as before in the designer.
    EXPECT_EQ(design.label->Caption(), "");
    EXPECT_EQ(design.imageButton->Caption(), "");
    EXPECT_EQ(design.memo->Lines().Text(), "");
    EXPECT_FALSE(design.scroll->DDesign);
    EXPECT_EQ(design.label->PageName, "Main");
}

TEST_F(SaveFixture, AMediaPlayerIsWrittenWithoutItsInnerPanels)
{
    ScopedFakeMedia media;
    session.Pages.push_back(Page("MainPage", "Main"));
    A_CForm& page = *session.Pages[0];
    page.Form = new TForm(nullptr);
    auto* player = new TMMediaPlayer(page.Form);
    player->SetName("MediaPlayer1");
    player->SetParent(page.Form);
    const AnsiString text = PageObjectText(page);
    EXPECT_EQ(text.rfind("object "), 0u) << text;  // one block, no child blocks
    EXPECT_EQ(text.substr(text.size() - 7), "end\r\n\r\n");
    EXPECT_NE(text.find("PageName = 'Main'"), std::string::npos) << text;
    EXPECT_EQ(player->ControlBar().Parent(), player);
    delete page.Form.data();
}

TEST_F(SaveFixture, StoringAPageReleasesItsNameListsAndAPageWithoutAFormGetsAnEmptyFile)
{
    session.Pages.push_back(Page("MainPage", "Main"));
    A_CForm& page = *session.Pages[0];
    page.PictureNames = std::make_unique<TStrings>();
    page.MediaNames = std::make_unique<TStrings>();
    StorePageObjects(session, page);
    EXPECT_EQ(fs::file_size(Temp() / "MainPage"), 0u);
    EXPECT_FALSE(page.PictureNames);
    EXPECT_FALSE(page.MediaNames);

    // The current page's writing leaves a page without a form its working copy.
    WriteBytes(Temp() / "MainPage", Compressed("kept"));
    WritePageObjects(session, page);
    EXPECT_EQ(ReadBytes(Temp() / "MainPage"), Compressed("kept"));
}

TEST_F(SaveFixture, AWorkingCopyThatCannotBeWrittenLeavesTheFormAsItWas)
{
    session.Pages.push_back(Page("MainPage", "Main"));
    A_CForm& page = *session.Pages[0];
    DesignForm design(page);
    page.TextViewerNames = std::make_unique<TStrings>();
    // The designer's folder lies under a file: no working copy can be written.
    WriteBytes(dir.filePath("file").toStdString(), "a file");
    session.App = dir.filePath("file").toStdString() + "/app";
    EXPECT_THROW(StorePageObjects(session, page), EFCreateError);
    EXPECT_EQ(design.label->Caption(), "");
    EXPECT_EQ(design.imageButton->Caption(), "");
    EXPECT_FALSE(design.scroll->DDesign);
    EXPECT_FALSE(page.TextViewerNames);
}

TEST_F(SaveFixture, AFolderThatCannotHoldAProjectIsRefused)
{
    for (const char* folder : {"", "\\", "/", "relative\\folder"}) {
        session.Project = folder;
        EXPECT_THROW(SaveProjectFile(session), EFCreateError) << folder;
        EXPECT_FALSE(IsUsableProjectFolder(folder)) << folder;
    }
    EXPECT_TRUE(IsUsableProjectFolder("/tmp/menu"));
}

// The last good project as the open tests see it.
std::vector<std::string> SavedPageNames(const fs::path& source)
{
    std::vector<std::string> names;
    ReadPageBlocks(ReadProjectFile((source / "autorun.bin").string()), TPageDefaults::Folder,
                   [&](TPageSettings&& page) { names.push_back(page.PageName); });
    return names;
}

TEST_F(SaveFixture, ASaveThatFailsKeepsTheLastGoodProject)
{
    session.Pages.push_back(Page("MainPage", "Old"));
    WriteBytes(Temp() / "MainPage", Compressed("old objects"));
    SaveProjectFile(session);
    const auto before = TreeOf(session.Project);

    // A working copy that exists and cannot be read fails the save, naming the page.
    session.Pages[0]->PageName = "New";
    fs::remove(Temp() / "MainPage");
    fs::create_symlink("/proc/self/mem", Temp() / "MainPage");
    try {
        SaveProjectFile(session);
        FAIL() << "the save went through";
    } catch (const EFCreateError& e) {
        EXPECT_NE(e.Message.find("The page \"New\" cannot be saved"), std::string::npos) << e.Message;
    }
    EXPECT_EQ(TreeOf(session.Project), before);
    EXPECT_EQ(SavedPageNames(Source()), std::vector<std::string>{"Old"});
    EXPECT_EQ(ReadBytes(Source() / "MainPage"), Compressed("old objects"));
}

// The working copy of a page not on screen goes while the designer runs, holding what the saved
// project may not (written here without a note of what it held): the save asks before it keeps the
// page as last saved, and on No stops; with something else in the copy's place it stops and names
// the page. Either way the last good project stays whole. Only a page whose file was missing at
// the open may be left out.
TEST_F(SaveFixture, AWorkingCopyThatWentFailsTheSaveNamingThePage)
{
    const struct {
        const char* what;
        std::function<void(const fs::path& temp)> breakIt;
        bool asked;
    } cases[] = {
        {"working folder tidied away", [](const fs::path& temp) { fs::remove_all(temp); }, true},
        {"working copy deleted", [](const fs::path& temp) { fs::remove(temp / "SubPage1"); }, true},
        {"a folder in its place",
         [](const fs::path& temp) {
             fs::remove(temp / "SubPage1");
             fs::create_directories(temp / "SubPage1" / "inside");
         },
         false},
        {"a loop of links in its place",
         [](const fs::path& temp) {
             fs::remove(temp / "SubPage1");
             fs::create_symlink("SubPage1", temp / "SubPage1");
         },
         false},
    };
    auto fake = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *fake;
    ScopedMessages scope(std::move(fake));
    for (const auto& c : cases) {
        messages.Prompts.clear();
        fs::remove_all(session.Project);
        fs::remove_all(Temp());
        session.Pages.clear();
        session.Pages.push_back(Page("MainPage", "Main"));
        session.Pages.push_back(Page("SubPage1", "Products"));
        session.Current = session.Pages[0].get();
        DesignForm design(*session.Pages[0]);
        WriteBytes(Temp() / "SubPage1", Compressed("products objects"));
        SaveProjectFile(session);
        const std::vector<StoredFile> saved = StoredFiles(Source());
        ASSERT_EQ(saved.size(), 3u) << c.what;

        c.breakIt(Temp());
        try {
            SaveProjectFile(session);
            ADD_FAILURE() << c.what << ": the save went through";
        } catch (const ESaveDeclined&) {
            EXPECT_TRUE(c.asked) << c.what;
            ASSERT_EQ(messages.Prompts.size(), 1u) << c.what;
            EXPECT_NE(messages.Prompts[0].Text.find("\r\n\"Products\"\r\n"), std::string::npos) << c.what;
            EXPECT_EQ(messages.Prompts[0].Text.find("\"Main\""), std::string::npos) << c.what;
        } catch (const EFCreateError& e) {
            EXPECT_FALSE(c.asked) << c.what;
            EXPECT_NE(e.Message.find("\"Products\": " + (Temp() / "SubPage1").string()), std::string::npos)
                << c.what << ": " << e.Message;
            EXPECT_EQ(e.Message.find("\"Main\""), std::string::npos) << c.what << ": " << e.Message;
        }
        EXPECT_EQ(StoredFiles(Source()), saved) << c.what;
        EXPECT_EQ(TreeOf(session.Project), (std::vector<std::string>{"AutoRunSrc", "AutoRunSrc/MainPage",
                                                                      "AutoRunSrc/SubPage1", "AutoRunSrc/autorun.bin"}))
            << c.what;
        session.Current = nullptr;
        session.Pages[0]->Form = nullptr;
    }
    // A page whose file was missing at the open is left out while it holds nothing.
    fs::remove_all(Temp());
    session.Pages[1]->MissingPageFile = session.Project + "\\AutoRunSrc\\SubPage1";
    WriteBytes(Temp() / "MainPage", Compressed("main objects"));
    SaveProjectFile(session);
    EXPECT_EQ(TreeOf(Source()), (std::vector<std::string>{"MainPage", "autorun.bin"}));
}

// What the project folder held at each flush the save asked for.
struct RecordingDiscSync : platform::IDiscSync {
    struct Flush {
        std::string Kind;
        std::string Path;
        std::vector<std::string> Tree;  // of the project folder
        std::string SourceProject;      // the bytes of "AutoRunSrc\autorun.bin" then
        std::vector<std::string> Names;  // the files of the folder flushed
    };
    fs::path Project;
    std::vector<Flush>* Flushes = nullptr;
    bool Refuse = false;

    bool Record(const char* kind, const std::string& path, std::vector<std::string> names = {})
    {
        const fs::path bin = Project / "AutoRunSrc" / "autorun.bin";
        Flushes->push_back({kind, path, TreeOf(Project), fs::exists(bin) ? ReadBytes(bin) : "", std::move(names)});
        return !Refuse;
    }
    bool SyncFilesIn(const std::string& folder, const std::vector<std::string>& names) override
    {
        return Record("written", folder, names);
    }
    bool SyncWritten(const std::string& path) override { return Record("file", path); }
    bool SyncFolder(const std::string& path) override { return Record("folder", path); }
};

// A save survives a power cut: every new file is whole in the new folder and flushed before the
// first rename, and the folder holding the renamed names is flushed after the last, before the
// old folder goes.
TEST_F(SaveFixture, ASaveFlushesItsNewFilesBeforeTheRenamesAndTheFolderAfter)
{
    session.Pages.push_back(Page("MainPage", "Old"));
    WriteBytes(Temp() / "MainPage", Compressed("old objects"));
    SaveProjectFile(session);
    const std::string oldProject = ReadBytes(Source() / "autorun.bin");
    session.Pages[0]->PageName = "New";
    session.Pages.push_back(Page("SubPage1", "Sub"));
    WriteWorkingCopy(Temp() / "MainPage", Compressed("new objects"));
    WriteWorkingCopy(Temp() / "SubPage1", Compressed("sub objects"));

    std::vector<RecordingDiscSync::Flush> flushes;
    auto* sync = new RecordingDiscSync;
    sync->Project = session.Project;
    sync->Flushes = &flushes;
    {
        platform::ScopedDiscSync scope{std::unique_ptr<platform::IDiscSync>(sync)};
        SaveProjectFile(session);
    }
    ASSERT_EQ(flushes.size(), 2u);
    // The save's two folders carry a mark of its own: six letters or digits, the same for both.
    const std::string fresh = fs::path(platform::HostPath(flushes[0].Path)).filename().string();
    ASSERT_EQ(fresh.rfind(kNewSourceFolder + "~", 0), 0u) << fresh;
    const std::string mark = fresh.substr(kNewSourceFolder.size());
    ASSERT_EQ(mark.size(), 7u) << fresh;
    EXPECT_TRUE(std::all_of(mark.begin() + 1, mark.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        << fresh;
    const auto unmarked = [&](std::vector<std::string> tree) {
        for (std::string& name : tree)
            if (const size_t at = name.find(mark); at != std::string::npos)
                name.replace(at, mark.size(), "~MARK");
        return tree;
    };
    // Before any rename: the new folder whole beside the old one, which is still in place, and
    // every file the save wrote flushed, the working copies written since the last save among them.
    EXPECT_EQ(flushes[0].Kind, "written");
    EXPECT_EQ(flushes[0].Names, (std::vector<std::string>{"autorun.bin", "MainPage", "SubPage1"}));
    EXPECT_EQ(fs::path(platform::HostPath(flushes[0].Path)).parent_path(), Source().parent_path());
    EXPECT_EQ(unmarked(flushes[0].Tree),
              (std::vector<std::string>{"AutoRunSrc", "AutoRunSrc/MainPage", "AutoRunSrc/autorun.bin", "AutoRunSrc~new~MARK",
                                        "AutoRunSrc~new~MARK/MainPage", "AutoRunSrc~new~MARK/SubPage1",
                                        "AutoRunSrc~new~MARK/autorun.bin"}));
    EXPECT_EQ(flushes[0].SourceProject, oldProject);
    // After both renames, with the old folder not yet gone.
    EXPECT_EQ(flushes[1].Kind, "folder");
    EXPECT_EQ(fs::path(platform::HostPath(flushes[1].Path)), fs::path(session.Project));
    EXPECT_EQ(unmarked(flushes[1].Tree),
              (std::vector<std::string>{"AutoRunSrc", "AutoRunSrc/MainPage", "AutoRunSrc/SubPage1", "AutoRunSrc/autorun.bin",
                                        "AutoRunSrc~old~MARK", "AutoRunSrc~old~MARK/MainPage",
                                        "AutoRunSrc~old~MARK/autorun.bin"}));
    EXPECT_EQ(flushes[1].SourceProject, ReadBytes(Source() / "autorun.bin"));
    EXPECT_NE(PythonInflate(Source() / "autorun.bin").find(" PageName = New\r\n"), std::string::npos);
    EXPECT_EQ(TreeOf(session.Project), (std::vector<std::string>{"AutoRunSrc", "AutoRunSrc/MainPage",
                                                                  "AutoRunSrc/SubPage1", "AutoRunSrc/autorun.bin"}));

    // A file system that cannot flush fails the save before any rename: the last good project stays.
    const auto before = TreeOf(session.Project);
    session.Pages[0]->PageName = "Never";
    flushes.clear();
    auto* refusing = new RecordingDiscSync;
    refusing->Project = session.Project;
    refusing->Flushes = &flushes;
    refusing->Refuse = true;
    platform::ScopedDiscSync scope{std::unique_ptr<platform::IDiscSync>(refusing)};
    EXPECT_THROW(SaveProjectFile(session), EFCreateError);
    EXPECT_EQ(flushes.size(), 1u);
    EXPECT_EQ(TreeOf(session.Project), before);
    EXPECT_EQ(SavedPageNames(Source()), (std::vector<std::string>{"New", "Sub"}));
}

// Sets the old project folder aside (renames it) in vain: a file already has the name the save
// would give it, put there while the save flushes its new folder.
struct BlockingDiscSync : platform::IDiscSync {
    bool SyncFilesIn(const std::string& fresh, const std::vector<std::string>&) override
    {
        const std::string host = platform::HostPath(fresh);
        const std::string mark = host.substr(host.size() - 7);
        WriteBytes(fs::path(host).parent_path() / (kOldSourceFolder + mark), "in the way");
        return true;
    }
    bool SyncWritten(const std::string&) override { return true; }
    bool SyncFolder(const std::string&) override { return true; }
};

// A save whose swap of folders fails says why and leaves the project folder as it found it: the
// project whole, no new folder left behind.
TEST_F(SaveFixture, ASaveThatCannotSwapItsFoldersLeavesTheProjectFolderAsItWas)
{
    session.Pages.push_back(Page("MainPage", "Kept"));
    WriteBytes(Temp() / "MainPage", Compressed("kept objects"));
    SaveProjectFile(session);
    session.Pages[0]->PageName = "Never";
    WriteWorkingCopy(Temp() / "MainPage", Compressed("new objects"));
    const auto before = TreeOf(session.Project);
    const std::string project = ReadBytes(Source() / "autorun.bin");
    const std::string page = ReadBytes(Source() / "MainPage");
    const auto unchanged = [&](const char* cause, std::vector<std::string> extra) {
        std::vector<std::string> expected = before;
        expected.insert(expected.end(), extra.begin(), extra.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(TreeOf(session.Project), expected) << cause;
        EXPECT_EQ(ReadBytes(Source() / "autorun.bin"), project) << cause;
        EXPECT_EQ(ReadBytes(Source() / "MainPage"), page) << cause;
    };

    {
        platform::ScopedDiscSync blocking{std::make_unique<BlockingDiscSync>()};
        try {
            SaveProjectFile(session);
            ADD_FAILURE() << "the save went through";
        } catch (const EFCreateError& e) {
            EXPECT_NE(std::string(e.what()).find("Cannot rename"), std::string::npos) << e.what();
        }
    }
    std::vector<std::string> blocker;
    for (const auto& name : TreeOf(session.Project))
        if (name.rfind(kOldSourceFolder + "~", 0) == 0)
            blocker.push_back(name);
    ASSERT_EQ(blocker.size(), 1u) << "the save asked for no flush before its renames";
    unchanged("a name in the way", blocker);
    fs::remove(fs::path(session.Project) / blocker[0]);

    const BindMount mounted(Source());
    if (!mounted.Reason().empty())
        GTEST_SKIP() << mounted.Reason();
    try {
        SaveProjectFile(session);
        ADD_FAILURE() << "the save renamed a mount point";
    } catch (const EFCreateError& e) {
        EXPECT_NE(std::string(e.what()).find("Device or resource busy"), std::string::npos) << e.what();
    }
    unchanged("a mount point", {});
}

// A project in a folder the user cannot write, such as the one that came with a designer installed
// for all users: the save names the folder and says where to make the menu instead.
TEST_F(SaveFixture, ASaveInAFolderThatCannotBeWrittenNamesItAndSaysWhatToDo)
{
    session.Pages.push_back(Page("MainPage", "Main"));
    WriteBytes(Temp() / "MainPage", Compressed("objects"));
    SaveProjectFile(session);
    const auto before = TreeOf(session.Project);
    const BindMount readOnly(session.Project, true);
    if (!readOnly.Reason().empty())
        GTEST_SKIP() << readOnly.Reason();
    try {
        SaveProjectFile(session);
        ADD_FAILURE() << "the save went through";
    } catch (const EFCreateError& e) {
        const std::string why = e.what();
        EXPECT_NE(why.find("\"" + session.Project + "\""), std::string::npos) << why;
        // The cause ends in its own full stop before what to do follows.
        EXPECT_NE(why.find("Read-only file system. This folder cannot be written: "), std::string::npos) << why;
        EXPECT_NE(why.find("File > New Project..."), std::string::npos) << why;
        EXPECT_EQ(why.find(".. "), std::string::npos) << why;
    }
    EXPECT_EQ(TreeOf(session.Project), before);
}

TEST_F(SaveFixture, ALinkNamedAutoRunSrcIsReplacedNotWrittenThrough)
{
    const fs::path elsewhere = dir.filePath("elsewhere").toStdString();
    WriteBytes(elsewhere / "precious.txt", "keep me");
    fs::create_symlink(elsewhere, Source());
    session.OwnProjectFolder();
    session.Pages.push_back(Page("MainPage", "Main"));
    WriteBytes(Temp() / "MainPage", Compressed(""));
    SaveProjectFile(session);
    EXPECT_FALSE(fs::is_symlink(Source()));
    EXPECT_EQ(TreeOf(elsewhere), std::vector<std::string>{"precious.txt"});
    EXPECT_EQ(TreeOf(Source()), (std::vector<std::string>{"MainPage", "autorun.bin"}));
}

// After a save the saved page files are the working copies' own files: whatever the designer then
// does to a working copy leaves the saved project as it was saved.
TEST_F(SaveFixture, WritingAWorkingCopyAfterASaveLeavesTheSavedPageFileAsSaved)
{
    struct Case {
        const char* what;
        std::function<void(FakeSession&, A_CForm&)> write;
    };
    const Case cases[] = {
        {"the shown page written again", [](FakeSession& s, A_CForm& page) { WritePageObjects(s, page); }},
        {"the page stored as it is left", [](FakeSession& s, A_CForm& page) { StorePageObjects(s, page); }},
        {"a page text written", [](FakeSession& s, A_CForm& page) { WriteWorkingCopy(s, page.TabName, "object X: TMLabel\r\nend\r\n\r\n"); }},
        {"the pages closed", [](FakeSession& s, A_CForm&) { ClosePages(s); }},
        {"the project opened again",
         [](FakeSession& s, A_CForm&) { LoadProjectFile(s, s.Project + "\\AutoRunSrc\\autorun.bin"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(session.Project);
        fs::remove_all(Temp());
        session.Pages.clear();
        session.Pages.push_back(Page("MainPage", "Main"));
        session.Pages.push_back(Page("SubPage1", "Sub"));
        A_CForm& main = *session.Pages[0];
        session.Current = &main;
        DesignForm design(main);
        design.label->SetCaption("As saved");
        WriteBytes(Temp() / "SubPage1", Compressed("sub objects"));
        SaveProjectFile(session);
        ASSERT_TRUE(SameFile((Temp() / "MainPage").string(), (Source() / "MainPage").string())) << "not shared";
        std::vector<std::string> saved;
        for (const auto& name : TreeOf(Source()))
            saved.push_back(ReadBytes(Source() / name));

        design.label->SetCaption("Changed since");
        c.write(session, main);

        EXPECT_EQ(TreeOf(Source()), (std::vector<std::string>{"MainPage", "SubPage1", "autorun.bin"}));
        for (size_t i = 0; i < saved.size(); ++i)
            EXPECT_EQ(ReadBytes(Source() / TreeOf(Source())[i]), saved[i]) << TreeOf(Source())[i];
        EXPECT_NE(PythonInflate(Source() / "MainPage").find("As saved"), std::string::npos);
    }
}

// A page file shares its working copy's file where it can and is a copy elsewhere; either way the
// saved folder is the same, every file with the mode and owner of a new file of the designer's.
TEST_F(SaveFixture, APageFileIsTheSameWhetherItSharesItsWorkingCopysFileOrIsACopy)
{
    auto saveTwoPages = [&](bool refuseLinks, unsigned mainMode) {
        fs::remove_all(session.Project);
        fs::remove_all(Temp());
        session.Pages.clear();
        session.Pages.push_back(Page("MainPage", "Main"));
        session.Pages.push_back(Page("SubPage1", "Sub"));
        WriteBytes(Temp() / "MainPage", Compressed("main objects"));
        WriteBytes(Temp() / "SubPage1", Compressed("sub objects"));
        if (mainMode)
            fs::permissions(Temp() / "MainPage", fs::perms(mainMode));
        std::optional<platform::ScopedFileLinker> refusing;
        if (refuseLinks)
            refusing.emplace(std::make_unique<RefusingFileLinker>());
        SaveProjectFile(session);
        return StoredFiles(Source());
    };
    auto shared = [&](const char* name) { return SameFile((Temp() / name).string(), (Source() / name).string()); };

    const std::vector<StoredFile> linked = saveTwoPages(false, 0);
    const unsigned mode = platform::NewFileMode(), owner = ::geteuid();
    ASSERT_EQ(linked.size(), 3u);
    EXPECT_EQ(linked[0], (StoredFile{"MainPage", Compressed("main objects"), mode, owner}));
    EXPECT_EQ(linked[1], (StoredFile{"SubPage1", Compressed("sub objects"), mode, owner}));
    EXPECT_EQ(linked[2].Mode, mode);
    EXPECT_TRUE(shared("MainPage") && shared("SubPage1"));

    EXPECT_EQ(saveTwoPages(true, 0), linked) << "links refused";
    EXPECT_FALSE(shared("MainPage") || shared("SubPage1"));

    // A working copy that is not as the designer made it (a mode given from outside) is copied.
    EXPECT_EQ(saveTwoPages(false, mode != 0600 ? 0600 : 0640), linked) << "a working copy of another mode";
    EXPECT_FALSE(shared("MainPage"));
    EXPECT_TRUE(shared("SubPage1"));

    const auto elsewhere = FolderOnAnotherFileSystem(session.Project);
    if (!elsewhere)
        GTEST_SKIP() << "the working folder on another file system needs a writable /dev/shm of its own";
    session.App = elsewhere->path().toStdString();
    EXPECT_EQ(saveTwoPages(false, 0), linked) << "the working folder on another file system";
}

// The states a save passes through, and what an open or save makes of each.
TEST_F(SaveFixture, AHalfDoneSwapIsCompletedOrUndone)
{
    struct Case {
        const char* what;
        std::vector<const char*> present;  // of "AutoRunSrc", "AutoRunSrc~new", "AutoRunSrc~old"
        const char* expected;              // the project's name afterwards
    };
    const Case cases[] = {
        {"new folder unfinished", {"AutoRunSrc", "AutoRunSrc~new"}, "AutoRunSrc"},
        {"old folder set aside", {"AutoRunSrc~new", "AutoRunSrc~old"}, "AutoRunSrc~new"},
        {"new folder in place, old not yet removed", {"AutoRunSrc", "AutoRunSrc~old"}, "AutoRunSrc"},
        {"first save unfinished", {"AutoRunSrc~new"}, nullptr},
        {"only the old folder aside", {"AutoRunSrc~old"}, "AutoRunSrc~old"},
        // Each save marks its two folders with six letters or digits of its own.
        {"a save's new folder unfinished", {"AutoRunSrc", "AutoRunSrc~new~a1B2c3"}, "AutoRunSrc"},
        {"a save's old folder set aside", {"AutoRunSrc~new~a1B2c3", "AutoRunSrc~old~a1B2c3"}, "AutoRunSrc~new~a1B2c3"},
        {"a save's old folder aside, its new one gone", {"AutoRunSrc~old~Zz9Zz9"}, "AutoRunSrc~old~Zz9Zz9"},
        {"two saves' leftovers", {"AutoRunSrc", "AutoRunSrc~new~a1B2c3", "AutoRunSrc~old~xyz789"}, "AutoRunSrc"},
    };
    for (const Case& c : cases) {
        fs::remove_all(session.Project);
        for (const char* name : c.present)
            WriteBytes(fs::path(session.Project) / name / "autorun.bin", name);
        RecoverProjectSave(session.Project);
        if (c.expected) {
            EXPECT_EQ(TreeOf(session.Project), (std::vector<std::string>{"AutoRunSrc", "AutoRunSrc/autorun.bin"})) << c.what;
            EXPECT_EQ(ReadBytes(Source() / "autorun.bin"), c.expected) << c.what;
        } else {
            EXPECT_TRUE(TreeOf(session.Project).empty()) << c.what;
        }
    }
    // Another save under way holds its new folder locked: neither of its folders is touched.
    fs::remove_all(session.Project);
    for (const char* name : {"AutoRunSrc~new~a1B2c3", "AutoRunSrc~old~a1B2c3"})
        WriteBytes(fs::path(session.Project) / name / "autorun.bin", name);
    {
        platform::TFileLock underWay;
        ASSERT_TRUE(underWay.AcquireFolder(session.Project + "/AutoRunSrc~new~a1B2c3"));
        RecoverProjectSave(session.Project);
        EXPECT_EQ(TreeOf(session.Project).size(), 4u) << ::testing::PrintToString(TreeOf(session.Project));
    }
    RecoverProjectSave(session.Project);
    EXPECT_EQ(ReadBytes(Source() / "autorun.bin"), "AutoRunSrc~new~a1B2c3");
    // Names of the user's that only look alike stay.
    fs::remove_all(session.Project);
    for (const char* name : {"AutoRunSrc", "AutoRunSrc~new~abc", "AutoRunSrc~old~a1B2c3d", "AutoRunSrc~new~a1B2-3"})
        WriteBytes(fs::path(session.Project) / name / "autorun.bin", name);
    RecoverProjectSave(session.Project);
    EXPECT_EQ(TreeOf(session.Project).size(), 8u) << ::testing::PrintToString(TreeOf(session.Project));
}

// ---------------------------------------------------------------- a save killed at many points

constexpr int kKillPages = 100;

void AddKillPages(FakeSession& session, const char* prefix)
{
    for (int i = 0; i < kKillPages; ++i) {
        const std::string tab = i == 0 ? "MainPage" : "SubPage" + std::to_string(i);
        session.Pages.push_back(Page(tab, prefix + std::to_string(i)));
        WriteBytes(fs::path(session.App) / "Temp" / tab, Compressed(std::string(prefix) + " objects of " + tab));
    }
}

// Run by the test below as a child process: saves the new project and is killed, by itself at
// progress step I11_KILL_AT or by the parent at any moment.
TEST(SaveKillChild, SavesTheNewProject)
{
    const char* app = getenv("I11_SAVE_APP");
    if (!app)
        GTEST_SKIP() << "runs only as the child of ASaveKilledAtAnyPointLeavesTheOldOrTheNewProjectWhole";
    FakeSession session;
    session.App = app;
    session.Project = getenv("I11_SAVE_PROJECT");
    session.OwnProjectFolder();
    AddKillPages(session, "New");
    const int killAt = atoi(getenv("I11_KILL_AT"));
    session.OnProgress = [&](int done, int) {
        if (done == killAt)
            raise(SIGKILL);
    };
    puts("saving");
    fflush(stdout);
    SaveProjectFile(session);
}

// The project in the folder opens whole: all pages of one save with their working copies.
void ExpectWholeProject(const fs::path& project, const std::string& context)
{
    FakeSession reader;
    reader.App = project.string() + "-reader";
    reader.Project = project.string();
    RecoverProjectSave(project.string());
    EXPECT_EQ(TreeOf(project).front(), "AutoRunSrc") << context;
    for (const auto& name : TreeOf(project))
        EXPECT_EQ(name.rfind("AutoRunSrc~", 0), std::string::npos) << context;
    const TProjectImage image = ReadProjectFolder(reader, (project / "AutoRunSrc" / "autorun.bin").string());
    ASSERT_EQ(image.Pages.size(), size_t(kKillPages)) << context;
    const std::string which = image.Pages[0]->PageName.substr(0, 3);
    ASSERT_TRUE(which == "Old" || which == "New") << context;
    ASSERT_EQ(image.WorkingCopies.size(), size_t(kKillPages)) << context;
    for (int i = 0; i < kKillPages; ++i) {
        EXPECT_EQ(image.Pages[size_t(i)]->PageName, which + std::to_string(i)) << context;
        EXPECT_EQ(image.WorkingCopies[size_t(i)].Bytes, Compressed(which + " objects of " + image.Pages[size_t(i)]->TabName))
            << context;
    }
}

TEST_F(SaveFixture, ASaveKilledAtAnyPointLeavesTheOldOrTheNewProjectWhole)
{
    AddKillPages(session, "Old");
    SaveProjectFile(session);
    const fs::path pristine = dir.filePath("pristine").toStdString();
    fs::copy(session.Project, pristine, fs::copy_options::recursive);
    const fs::path childApp = dir.filePath("child-app").toStdString();

    auto runChild = [&](int killAt, int killAfterMicroseconds) {
        fs::remove_all(session.Project);
        fs::copy(pristine, session.Project, fs::copy_options::recursive);
        fs::remove_all(childApp);
        QProcess child;
        QProcessEnvironment env = ChildTestProgramEnvironment();
        env.insert("I11_SAVE_APP", QString::fromStdString(childApp.string()));
        env.insert("I11_SAVE_PROJECT", QString::fromStdString(session.Project));
        env.insert("I11_KILL_AT", QString::number(killAt));
        child.setProcessEnvironment(env);
        child.start(QString::fromStdString(platform::ExecutablePath()), {"--gtest_filter=SaveKillChild.*"});
        EXPECT_TRUE(child.waitForStarted(10000));
        if (killAfterMicroseconds >= 0) {
            EXPECT_TRUE(child.waitForReadyRead(30000));
            usleep(useconds_t(killAfterMicroseconds));
            child.kill();
        }
        EXPECT_TRUE(child.waitForFinished(60000));
        return child.exitStatus() == QProcess::CrashExit;
    };

    // Killed by itself at every step of the save; the last step is never reached.
    const int steps = kKillPages + 4;
    int killed = 0;
    for (int step = 1; step <= steps; step += (step < 3 || step > steps - 5) ? 1 : 9) {
        killed += runChild(step, -1);
        ExpectWholeProject(session.Project, "killed at step " + std::to_string(step));
    }
    EXPECT_GT(killed, 10);
    // Killed from outside at moments spread over the save.
    for (int delay : {0, 500, 2000, 5000, 10000, 20000, 40000}) {
        runChild(0, delay);
        ExpectWholeProject(session.Project, "killed after " + std::to_string(delay) + " us");
    }
    // Never killed: the new project.
    EXPECT_FALSE(runChild(0, -1));
    ExpectWholeProject(session.Project, "not killed");
    FakeSession reader;
    reader.App = session.App;
    EXPECT_EQ(ReadProjectFolder(reader, (Source() / "autorun.bin").string()).Pages[0]->PageName, "New0");
}

// ---------------------------------------------------------------- two designers saving at once

// Run by the test below as a child process: one designer of its own program folder saving its
// project into the shared project folder. Ends with 3 when another designer holds the folder.
TEST(SaveRaceChild, SavesItsProject)
{
    const char* app = getenv("I11_RACE_APP");
    if (!app)
        GTEST_SKIP() << "runs only as the child of TwoDesignersSavingAtOnceLeaveOneWholeProject";
    FakeSession session;
    session.App = app;
    session.Project = getenv("I11_RACE_PROJECT");
    AddKillPages(session, getenv("I11_RACE_PREFIX"));
    try {
        session.OwnProjectFolder();
        SaveProjectFile(session);
    } catch (const EProjectInUse& e) {
        printf("refused: %s\n", e.Message.c_str());
        fflush(stdout);
        _exit(3);
    }
}

// Two designers press Save on one project folder at the same moment, round after round: each
// either saves or is refused because the other holds the folder, and the folder always holds one
// whole project.
TEST_F(SaveFixture, TwoDesignersSavingAtOnceLeaveOneWholeProject)
{
    AddKillPages(session, "Old");
    SaveProjectFile(session);
    session.Hold = TProjectHold();  // this designer has closed the project
    auto start = [&](QProcess& child, const char* prefix) {
        QProcessEnvironment env = ChildTestProgramEnvironment();
        env.insert("I11_RACE_APP", dir.filePath(QString("app-") + prefix));
        env.insert("I11_RACE_PROJECT", QString::fromStdString(session.Project));
        env.insert("I11_RACE_PREFIX", prefix);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QString::fromStdString(platform::ExecutablePath()), {"--gtest_filter=SaveRaceChild.*"});
    };
    for (int round = 0; round < 8; ++round) {
        QProcess first, second;
        start(first, "Old");
        start(second, "New");
        for (QProcess* child : {&first, &second}) {
            ASSERT_TRUE(child->waitForFinished(60000)) << "round " << round;
            const std::string said = child->readAll().toStdString();
            EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << said;
            EXPECT_TRUE(child->exitCode() == 0 || child->exitCode() == 3) << said;
            if (child->exitCode() == 3) {
                EXPECT_NE(said.find("is open in another designer"), std::string::npos) << said;
            }
        }
        ExpectWholeProject(session.Project, "round " + std::to_string(round));
    }
}

}  // namespace
