// Opening and closing: the save-changes question, closing the pages, opening a folder or a single
// executable, and opens that fail and change nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "SessionFake.h"
#include "classlib/ComponentText.h"
#include "platform/Files.h"
#include "project/SingleExe.h"
#include "project/OpenProject.h"
#include "project/BoundedInflate.h"
#include "project/PageLimits.h"
#include "project/SaveProject.h"
#include "tests/platform/ElfFixture.h"
#include "tests/support/Compressed.h"
#include "tests/support/FileLinks.h"
#include "tests/support/NotRegularFiles.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessages.h"

namespace fs = std::filesystem;

namespace {

struct PageSpec {
    const char* tab;
    const char* name;
};

AnsiString ProjectBin(const std::vector<PageSpec>& specs, const AnsiString& title = "Demo")
{
    TCustomHintLabel settings(nullptr);
    settings.SetCaption(title);
    TPageList pages;
    for (const auto& spec : specs) {
        auto page = NewPageRecord(TPageDefaults::Folder);
        page->TabName = spec.tab;
        page->PageName = spec.name;
        pages.push_back(std::move(page));
    }
    return Compressed(ProjectText(settings, pages));
}

struct OpenFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.App = dir.filePath("app").toStdString();
        session.Project = dir.filePath("open").toStdString();
        // The open project: one page with its working copy.
        auto page = NewPageRecord(TPageDefaults::Folder);
        page->TabName = "MainPage";
        page->PageName = "Open main";
        session.Pages.push_back(std::move(page));
        session.Current = session.Pages[0].get();
        WriteBytes(Temp() / "MainPage", Compressed("open objects"));
        session.MainWindowNames = {"PageControl1", "StatusBar1"};
    }
    fs::path Temp() const { return fs::path(session.App) / "Temp"; }
    fs::path Folder(const char* name) const { return fs::path(dir.filePath(name).toStdString()); }
    void ChooseFolder(const fs::path& folder) { dialogs->FolderAnswers.push_back(folder.string()); }

    // What an open that failed must leave as it was.
    struct Snapshot {
        std::vector<std::string> temp;
        std::string workingCopy;
        AnsiString projectFolder;
        std::vector<AnsiString> pages;
    };
    Snapshot Take()
    {
        Snapshot s{TreeOf(Temp()), ReadBytes(Temp() / "MainPage"), session.Project, {}};
        for (const auto& page : session.Pages)
            s.pages.push_back(page->PageName);
        return s;
    }
    void ExpectUnchanged(const Snapshot& s, const std::string& context)
    {
        const Snapshot now = Take();
        EXPECT_EQ(now.temp, s.temp) << context;
        EXPECT_EQ(now.workingCopy, s.workingCopy) << context;
        EXPECT_EQ(now.projectFolder, s.projectFolder) << context;
        EXPECT_EQ(now.pages, s.pages) << context;
        EXPECT_EQ(session.Current, session.Pages[0].get()) << context;
    }

    QTemporaryDir dir;
    FakeSession session;
    ScriptedMessages* messages = new ScriptedMessages;
    ScopedMessages messageScope{std::unique_ptr<IMessageService>(messages)};
    ScriptedDialogs* dialogs = new ScriptedDialogs;
    ScopedDialogs dialogScope{std::unique_ptr<IDialogService>(dialogs)};
};

TEST_F(OpenFixture, OpeningAFolderReplacesTheProjectFromAutoRunSrc)
{
    const fs::path folder = Folder("menu");
    WriteBytes(folder / "AutoRunSrc" / "autorun.bin",
               ProjectBin({{"MainPage", "Main"}, {"SubPage1", "First sub"}, {"subPage2", "Second sub"}, {"ExitPage", "Bye"}}));
    WriteBytes(folder / "AutoRunSrc" / "MainPage", Compressed("main objects"));
    WriteBytes(folder / "AutoRunSrc" / "SubPage1", Compressed("sub objects"));
    WriteBytes(folder / "autorun.exe", "a single executable is not read when AutoRunSrc is there");
    ChooseFolder(folder);

    Open2Click(session);

    EXPECT_EQ(session.Project, folder.string());
    ASSERT_EQ(session.Pages.size(), 4u);
    EXPECT_EQ(session.Pages[0]->PageName, "Main");
    EXPECT_EQ(session.Current, session.Pages[0].get());
    EXPECT_EQ(session.SubPages.Lines, (std::vector<AnsiString>{"First sub", "Second sub"}));
    EXPECT_EQ(session.ProjectSettings().Caption(), "Demo");
    EXPECT_EQ(TreeOf(Temp()), (std::vector<std::string>{"MainPage", "SubPage1"}));
    EXPECT_EQ(ReadBytes(Temp() / "MainPage"), Compressed("main objects"));
    EXPECT_EQ(session.Calls,
              (std::vector<std::string>{"Progress opening", "ClearDesignArea", "Release MainPage", "EndClosePages",
                                        "Tab MainPage", "Tab SubPage1", "Tab subPage2", "Tab ExitPage", "ShowFirstPage",
                                        "CloseProgress", "ShowOpened", "Refresh"}));
    // Opening never writes the project folder.
    EXPECT_EQ(TreeOf(folder), (std::vector<std::string>{"AutoRunSrc", "AutoRunSrc/MainPage", "AutoRunSrc/SubPage1",
                                                       "AutoRunSrc/autorun.bin", "autorun.exe"}));
}

TEST_F(OpenFixture, ALinkLeftInTheWorkingFolderUnderAPageNameIsReplacedNeverWrittenThrough)
{
    // Emptying the working folder keeps a file another program holds locked, and a link to such a
    // file; opening must then replace the link by the page's working copy.
    const fs::path outside = Folder("outside.bin");
    WriteBytes(outside, "not the designer's");
    const int held = ::open(outside.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    fs::create_symlink(outside, Temp() / "SubPage1");
    const fs::path folder = Folder("menu");
    WriteBytes(folder / "AutoRunSrc" / "autorun.bin", ProjectBin({{"MainPage", "Main"}, {"SubPage1", "Sub"}}));
    WriteBytes(folder / "AutoRunSrc" / "MainPage", Compressed("main objects"));
    WriteBytes(folder / "AutoRunSrc" / "SubPage1", Compressed("sub objects"));
    ChooseFolder(folder);

    Open2Click(session);
    ::close(held);

    EXPECT_EQ(ReadBytes(outside), "not the designer's");
    EXPECT_FALSE(fs::is_symlink(Temp() / "SubPage1"));
    EXPECT_EQ(ReadBytes(Temp() / "SubPage1"), Compressed("sub objects"));
    EXPECT_EQ(ReadBytes(Temp() / "MainPage"), Compressed("main objects"));
}

// After an open the working copies are the project folder's own page files: whatever the designer
// then does to a working copy leaves the project folder as it was.
TEST_F(OpenFixture, WritingAWorkingCopyAfterAnOpenLeavesTheProjectFolderAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(FakeSession&)> write;
    };
    const Case cases[] = {
        {"a page text written", [](FakeSession& s) { WriteWorkingCopy(s, "MainPage", "object X: TMLabel\r\nend\r\n\r\n"); }},
        {"the page stored as it is left", [](FakeSession& s) { StorePageObjects(s, *s.Pages[0]); }},
        {"the pages closed", [](FakeSession& s) { ClosePages(s); }},
        {"another project opened", [](FakeSession& s) { LoadProjectFile(s, s.App + "\\none\\autorun.bin"); }},
    };
    const fs::path folder = Folder("menu");
    WriteBytes(folder / "AutoRunSrc" / "autorun.bin", ProjectBin({{"MainPage", "Main"}, {"SubPage1", "Sub"}}));
    WriteBytes(folder / "AutoRunSrc" / "MainPage", Compressed("main objects"));
    WriteBytes(folder / "AutoRunSrc" / "SubPage1", Compressed("sub objects"));
    const std::vector<std::string> tree = TreeOf(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseFolder(folder);
        Open2Click(session);
        ASSERT_TRUE(SameFile((Temp() / "MainPage").string(), (folder / "AutoRunSrc" / "MainPage").string())) << "not shared";

        c.write(session);

        EXPECT_EQ(TreeOf(folder), tree);
        EXPECT_EQ(ReadBytes(folder / "AutoRunSrc" / "MainPage"), Compressed("main objects"));
        EXPECT_EQ(ReadBytes(folder / "AutoRunSrc" / "SubPage1"), Compressed("sub objects"));
    }
}

// A working copy shares its page file where it can and is a copy elsewhere; either way the working
// folder holds the same, every file with the mode and owner of a new file of the designer's.
TEST_F(OpenFixture, AWorkingCopyIsTheSameWhetherItSharesItsPageFileOrIsACopy)
{
    fs::path folder = Folder("menu");
    auto open = [&](bool refuseLinks, const std::function<void()>& prepare) {
        fs::remove_all(folder);
        WriteBytes(folder / "AutoRunSrc" / "autorun.bin", ProjectBin({{"MainPage", "Main"}, {"SubPage1", "Sub"}}));
        WriteBytes(folder / "AutoRunSrc" / "MainPage", Compressed("main objects"));
        WriteBytes(folder / "AutoRunSrc" / "SubPage1", Compressed("sub objects"));
        prepare();
        std::optional<platform::ScopedFileLinker> refusing;
        if (refuseLinks)
            refusing.emplace(std::make_unique<RefusingFileLinker>());
        ChooseFolder(folder);
        Open2Click(session);
        return StoredFiles(Temp());
    };
    auto shared = [&](const char* name) {
        return SameFile((Temp() / name).string(), (folder / "AutoRunSrc" / name).string());
    };
    const unsigned mode = platform::NewFileMode(), owner = ::geteuid();

    const auto linked = open(false, [] {});
    EXPECT_EQ(linked, (std::vector<StoredFile>{{"MainPage", Compressed("main objects"), mode, owner},
                                                 {"SubPage1", Compressed("sub objects"), mode, owner}}));
    EXPECT_TRUE(shared("MainPage") && shared("SubPage1"));

    EXPECT_EQ(open(true, [] {}), linked) << "links refused";
    EXPECT_FALSE(shared("MainPage") || shared("SubPage1"));

    // Page files that are not as the designer makes them are copied: one of another mode, and a
    // link to a file (the working copy is a file of its own, not the link).
    EXPECT_EQ(open(false, [&] { fs::permissions(folder / "AutoRunSrc" / "MainPage", fs::perms(mode != 0600 ? 0600 : 0640)); }),
              linked) << "a page file of another mode";
    EXPECT_FALSE(shared("MainPage"));
    EXPECT_TRUE(shared("SubPage1"));
    EXPECT_EQ(open(false,
                   [&] {
                       fs::rename(folder / "AutoRunSrc" / "SubPage1", folder / "sub.bin");
                       fs::create_symlink(folder / "sub.bin", folder / "AutoRunSrc" / "SubPage1");
                   }),
              linked) << "a page file that is a link";
    EXPECT_FALSE(fs::is_symlink(Temp() / "SubPage1"));
    EXPECT_FALSE(SameFile((Temp() / "SubPage1").string(), (folder / "sub.bin").string()));

    const auto elsewhere = FolderOnAnotherFileSystem(session.App);
    if (!elsewhere)
        GTEST_SKIP() << "the project on another file system needs a writable /dev/shm of its own";
    folder = elsewhere->path().toStdString();
    EXPECT_EQ(open(false, [] {}), linked) << "the project on another file system";
}

TEST_F(OpenFixture, ASingleExecutableOpensFromItsArchive)
{
    const fs::path folder = Folder("single");
    WriteBytes(folder / "AutoRunSrc" / "autorun.bin", ProjectBin({{"MainPage", "Packed main"}}));
    WriteBytes(folder / "AutoRunSrc" / "MainPage", Compressed("packed objects"));
    WriteBytes(folder / "autorun.exe", "the player");
    FakeDesignerState packer;
    packer.Project = folder.string();
    PackSingleExe(packer);
    fs::remove_all(folder / "AutoRunSrc");
    fs::rename(folder / "autoruntemp.exe", folder / "autorun.exe");
    ChooseFolder(folder);

    Open2Click(session);

    ASSERT_EQ(session.Pages.size(), 1u);
    EXPECT_EQ(session.Pages[0]->PageName, "Packed main");
    EXPECT_EQ(ReadBytes(Temp() / "MainPage"), Compressed("packed objects"));
}

TEST_F(OpenFixture, ArchiveEntriesWhoseNamesDifferOnlyInCaseEndAsOneWorkingCopyHoldingTheLast)
{
    // The working folder knows no case, as on the system the menus come from: a later entry
    // replaces the earlier one's file, which keeps its name.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;  // name, content
        std::vector<std::string> tree;
        std::vector<std::pair<std::string, std::string>> files;  // name, content
    } cases[] = {
        {"plain names",
         {{"MainPage", "main"}, {"SubPage1", "first"}, {"SUBPAGE1", "second"}, {"subpage1", "third"}},
         {"MainPage", "SubPage1"},
         {{"MainPage", "main"}, {"SubPage1", "third"}}},
        {"names beyond ASCII",
         {{"MainPage", "main"}, {"Seit\xc3\xa9", "first"}, {"SEIT\xc3\x89", "second"}},
         {"MainPage", "Seit\xc3\xa9"},
         {{"MainPage", "main"}, {"Seit\xc3\xa9", "second"}}},
    };
    for (const Case& c : cases) {
        const fs::path folder = Folder("cases");
        fs::remove_all(folder);
        std::string exe = "0123456789";
        TFileindex* index = new TFileindex{};
        auto add = [&](const std::string& name, const std::string& bytes) {
            TFileinfo& entry = index->Entries[index->Count++];
            SetEntryName(entry, name);
            entry.Offset = int64_t(exe.size());
            entry.Size = int64_t(bytes.size());
            exe += bytes;
        };
        add("autorun.exe", "");
        index->Entries[0].Offset = 0;
        index->Entries[0].Size = 10;
        add("autorun.bin", ProjectBin({{"MainPage", "Main"}}));
        for (const auto& [name, content] : c.entries)
            add(name, Compressed(content));
        TMemoryStream stream(exe);
        WriteArchiveDirectory(stream, *index);
        delete index;
        WriteBytes(folder / "autorun.exe", stream.Bytes());
        ChooseFolder(folder);

        Open2Click(session);

        ASSERT_EQ(session.Pages.size(), 1u) << c.what;
        EXPECT_EQ(TreeOf(Temp()), c.tree) << c.what;
        for (const auto& [name, content] : c.files)
            EXPECT_EQ(ReadBytes(Temp() / name), Compressed(content)) << c.what << ": " << name;
    }
}

TEST_F(OpenFixture, AnOpenThatFailsChangesNothing)
{
    struct Case {
        const char* what;
        AnsiString bin;
        const char* message;
        int64_t pageFileSize = -1;  // the page file made that long (sparse), or left as written
        int fullPages = 0;          // sub-pages "SubPage1" on, each file as long as a page file may be
    };
    const auto withFullPages = [](int count) {
        std::vector<PageSpec> specs{{"MainPage", "Main"}};
        std::vector<std::string> names;
        names.reserve(size_t(count));  // the specs point into the names
        for (int i = 1; i <= count; ++i)
            names.push_back("SubPage" + std::to_string(i));
        for (const std::string& name : names)
            specs.push_back({name.c_str(), name.c_str()});
        return ProjectBin(specs);
    };
    const Case cases[] = {
        {"damaged project file", "this is no zlib stream", "autorun.bin"},
        {"duplicate TabName", ProjectBin({{"MainPage", "Main"}, {"SubPage1", "A"}, {"SUBPAGE1", "B"}}),
         "A component named SUBPAGE1 already exists"},
        {"TabName of a main window component", ProjectBin({{"MainPage", "Main"}, {"StatusBar1", "A"}}),
         "A component named StatusBar1 already exists"},
        {"hostile TabName", ProjectBin({{"MainPage", "Main"}, {"..\\..\\evil", "A"}}), "not a valid page name"},
        // Read whole, a page file beyond what the player takes would stall the designer for nothing.
        {"page file larger than a page", ProjectBin({{"MainPage", "Main"}}), "AutoRunSrc/MainPage\" is",
         kMaxPageFileSize + 1},
        // Read whole at once, twelve page files just under their limit once took gigabytes.
        {"page files larger than a project", withFullPages(12),
         "AutoRunSrc/SubPage4\" the page files of the project hold", -1, 12},
    };
    for (const Case& c : cases) {
        const fs::path folder = Folder("bad");
        fs::remove_all(folder);
        WriteBytes(folder / "AutoRunSrc" / "autorun.bin", c.bin);
        WriteBytes(folder / "AutoRunSrc" / "MainPage", Compressed("would replace the working copy"));
        if (c.pageFileSize >= 0)
            fs::resize_file(folder / "AutoRunSrc" / "MainPage", uintmax_t(c.pageFileSize));
        for (int i = 1; i <= c.fullPages; ++i) {
            const fs::path page = folder / "AutoRunSrc" / ("SubPage" + std::to_string(i));
            WriteBytes(page, "");
            fs::resize_file(page, uintmax_t(kMaxPageFileSize));
        }
        const Snapshot before = Take();
        messages->Prompts.clear();
        session.Calls.clear();
        ChooseFolder(folder);

        Open2Click(session);

        ExpectUnchanged(before, c.what);
        ASSERT_EQ(messages->Prompts.size(), 1u) << c.what;
        EXPECT_NE(messages->Prompts[0].Text.find(c.message), std::string::npos) << c.what << ": " << messages->Prompts[0].Text;
        EXPECT_FALSE(session.ProgressShown) << c.what;
        EXPECT_EQ(std::count(session.Calls.begin(), session.Calls.end(), "ClearDesignArea"), 0) << c.what;
        EXPECT_FALSE(fs::exists(dir.filePath("evil").toStdString())) << c.what;
    }
}

TEST_F(OpenFixture, AHostileArchiveWritesNothingAndTheWizardOpens)
{
    const fs::path folder = Folder("hostile");
    // A trailer and a directory whose one entry climbs out of the working folder.
    TFileindex* index = new TFileindex{};
    SetEntryName(index->Entries[0], "autorun.exe");
    index->Entries[0].Size = 10;
    SetEntryName(index->Entries[1], "..\\escape");
    index->Entries[1].Offset = 0;
    index->Entries[1].Size = 10;
    index->Count = 2;
    TMemoryStream exe(AnsiString("0123456789"));
    WriteArchiveDirectory(exe, *index);
    delete index;
    WriteBytes(folder / "autorun.exe", exe.Bytes());
    const Snapshot before = Take();
    ChooseFolder(folder);

    Open2Click(session);

    EXPECT_EQ(TreeOf(Temp()), before.temp);
    EXPECT_EQ(session.Pages.size(), 1u);
    EXPECT_FALSE(fs::exists(fs::path(session.App) / "escape"));
    // The wizard is offered the chosen folder; the open project keeps its own until a new one is made.
    EXPECT_EQ(std::count(session.Calls.begin(), session.Calls.end(), "Wizard " + folder.string()), 1);
    EXPECT_EQ(session.Project, before.projectFolder);
}

TEST_F(OpenFixture, AFolderWithoutAProjectOpensTheWizard)
{
    const fs::path folder = Folder("empty");
    fs::create_directories(folder);
    ChooseFolder(folder);
    const Snapshot before = Take();
    Open2Click(session);
    // The wizard is offered the folder chosen; until it makes a project there, the open project
    // stays in its own folder, so that leaving the wizard keeps it as it was.
    EXPECT_EQ(session.Calls, (std::vector<std::string>{"Wizard " + folder.string(), "ShowOpened", "Refresh"}));
    ExpectUnchanged(before, "wizard");
}

// The message names the folder as the host writes it, whatever form the recent list kept it in.
TEST_F(OpenFixture, ReopeningAFolderThatIsGoneOnlySaysSo)
{
    const Snapshot before = Take();
    const std::string gone = Folder("Projekt Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC").string();
    const size_t slash = gone.find_last_of('/');
    const std::string listed[] = {gone, gone.substr(0, slash) + "\\" + gone.substr(slash + 1), gone + "/"};
    for (const std::string& folder : listed) {
        SCOPED_TRACE(folder);
        messages->Prompts.clear();
        ReopenProjectClick(session, "1: " + folder + "  ");
        ASSERT_EQ(messages->Prompts.size(), 1u);
        EXPECT_EQ(messages->Prompts[0].Text, gone + " not exists.");
        EXPECT_EQ(messages->Prompts[0].Caption, "Information");
        EXPECT_EQ(messages->Prompts[0].Flags, MB_OK | MB_ICONINFORMATION);
        EXPECT_TRUE(session.Calls.empty());
        ExpectUnchanged(before, "reopen");
    }
}

// A page file that the project file lists and that is missing (a save killed while it removed the
// folder, a file deleted by hand) is named at the open; the page keeps its name and opens without
// objects, and a save leaves it out until it holds objects, so an empty file never takes its place.
TEST_F(OpenFixture, APageWhoseFileIsMissingIsNamedAndNeverSavedEmpty)
{
    const fs::path folder = Folder("Projekt Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC");
    WriteBytes(folder / "AutoRunSrc" / "autorun.bin",
               ProjectBin({{"MainPage", "Main"}, {"AgreementPage", "Agreement"}}));
    WriteBytes(folder / "AutoRunSrc" / "MainPage", Compressed("main objects"));
    ReopenProjectClick(session, "1: " + folder.string());

    ASSERT_EQ(session.Pages.size(), 2u);
    EXPECT_EQ(session.Pages[1]->PageName, "Agreement");
    ASSERT_EQ(messages->Prompts.size(), 1u);
    const AnsiString said = messages->Prompts[0].Text;
    // Named as the host writes it: the path as the system computes it does not exist as written.
    EXPECT_NE(said.find("\"Agreement\": " + (folder / "AutoRunSrc" / "AgreementPage").string()), std::string::npos) << said;
    EXPECT_EQ(said.find('\\'), std::string::npos) << said;
    EXPECT_EQ(said.find("\"Main\""), std::string::npos) << said;
    EXPECT_EQ(messages->Prompts[0].Flags, MB_OK | MB_ICONWARNING);

    // Shown and left, the page has an empty working copy: the save writes no file for it.
    WriteWorkingCopy(Temp() / "AgreementPage", "");
    SaveProjectFile(session);
    EXPECT_EQ(TreeOf(folder / "AutoRunSrc"), (std::vector<std::string>{"MainPage", "autorun.bin"}));
    EXPECT_NE(InflateBounded(ReadBytes(folder / "AutoRunSrc" / "autorun.bin"), 1 << 20).find("TabName = AgreementPage"),
              std::string::npos);

    // Once it holds objects it is saved, and from then on like any page.
    WriteWorkingCopy(Temp() / "AgreementPage", Compressed("agreement objects"));
    SaveProjectFile(session);
    EXPECT_EQ(ReadBytes(folder / "AutoRunSrc" / "AgreementPage"), Compressed("agreement objects"));
    EXPECT_TRUE(session.Pages[1]->MissingPageFile.empty());
    WriteWorkingCopy(Temp() / "AgreementPage", "");
    SaveProjectFile(session);
    EXPECT_EQ(ReadBytes(folder / "AutoRunSrc" / "AgreementPage"), "");
}

// What stands under the project file's name in place of a regular file is named, and the open
// fails as for a damaged file; it is never opened, so a FIFO cannot hold the designer. A link
// that leads nowhere is no project, and the wizard is offered the folder.
TEST_F(OpenFixture, AProjectFileThatIsNoRegularFileIsNamedAndNeverWaitedOn)
{
    const fs::path folder = Folder("Projekt Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC");
    const fs::path projectFile = folder / "AutoRunSrc" / "autorun.bin";
    for (const NotRegularCase& c : kNotRegularCases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(folder);
        WriteBytes(folder / "AutoRunSrc" / "MainPage", Compressed("would replace the working copy"));
        ASSERT_TRUE(PutNotRegular(c.Kind, projectFile.string()));
        const FifoReaderWatch watch(projectFile.string());
        const Snapshot before = Take();
        messages->Prompts.clear();
        session.Calls.clear();
        ChooseFolder(folder);

        Open2Click(session);

        EXPECT_FALSE(watch.Opened()) << "the project file was opened";
        ExpectUnchanged(before, c.What);
        const bool wizard =
            std::count(session.Calls.begin(), session.Calls.end(), "Wizard " + folder.string()) == 1;
        if (!c.Named) {
            EXPECT_TRUE(messages->Prompts.empty());
            EXPECT_TRUE(wizard);
            continue;
        }
        EXPECT_FALSE(wizard);
        const std::string named = "\"" + projectFile.string() + "\" is not a regular file";
        ASSERT_EQ(messages->Prompts.size(), 1u);
        EXPECT_EQ(messages->Prompts[0].Text, named + ".");
        // The designer's start loads its last project this way, and shows the error it raises.
        try {
            LoadProjectFile(session, projectFile.string());
            ADD_FAILURE() << "loaded";
        } catch (const EProjectFileError& e) {
            EXPECT_EQ(e.Message, named);
        }
        EXPECT_FALSE(watch.Opened()) << "the project file was opened";
    }
}

// A page file that is no regular file opens its page without objects, as a missing one does, and
// the warning says what stood there; a page whose file is missing is listed apart. Neither is
// saved until it holds objects, and the save leaves what stood there behind.
TEST_F(OpenFixture, APageFileThatIsNoRegularFileIsNamedAndThePageOpensWithoutObjects)
{
    const fs::path folder = Folder("Projekt Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC");
    const fs::path pageFile = folder / "AutoRunSrc" / "SubPage0";
    for (const NotRegularCase& c : kNotRegularCases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(folder);
        WriteBytes(folder / "AutoRunSrc" / "autorun.bin",
                   ProjectBin({{"MainPage", "Main"}, {"SubPage0", "Sub"}, {"ExitPage", "Bye"}}));
        WriteBytes(folder / "AutoRunSrc" / "MainPage", Compressed("main objects"));
        ASSERT_TRUE(PutNotRegular(c.Kind, pageFile.string()));
        const FifoReaderWatch watch(pageFile.string());
        messages->Prompts.clear();

        ReopenProjectClick(session, "1: " + folder.string());

        EXPECT_FALSE(watch.Opened()) << "the page file was opened";
        ASSERT_EQ(session.Pages.size(), 3u);
        EXPECT_EQ(TreeOf(Temp()), std::vector<std::string>{"MainPage"});
        ASSERT_EQ(messages->Prompts.size(), 1u);
        const AnsiString said = messages->Prompts[0].Text;
        EXPECT_EQ(messages->Prompts[0].Flags, MB_OK | MB_ICONWARNING);
        const std::string missing = "The page file of these pages is missing; they open without objects and are not "
                                    "saved until they hold some:\r\n\"Bye\": " +
                                    (folder / "AutoRunSrc" / "ExitPage").string();
        if (c.Named) {
            EXPECT_EQ(said, missing +
                                "\r\n\r\nThe page file of these pages cannot be read; they open without objects and "
                                "are not saved until they hold some:\r\n\"Sub\": \"" +
                                pageFile.string() + "\" is not a regular file");
        } else {
            EXPECT_NE(said.find("\"Sub\": " + pageFile.string()), std::string::npos) << said;
            EXPECT_EQ(said.find("regular"), std::string::npos) << said;
        }

        SaveProjectFile(session);
        EXPECT_EQ(TreeOf(folder / "AutoRunSrc"), (std::vector<std::string>{"MainPage", "autorun.bin"}));
        EXPECT_TRUE(fs::is_character_file("/dev/zero"));
    }
}

TEST_F(OpenFixture, ReopenLoadsTheRecentFolder)
{
    const fs::path folder = Folder("recent");
    WriteBytes(folder / "AutoRunSrc" / "autorun.bin", ProjectBin({{"MainPage", "Recent"}}));
    ReopenProjectClick(session, "2: " + folder.string());
    ASSERT_EQ(session.Pages.size(), 1u);
    EXPECT_EQ(session.Pages[0]->PageName, "Recent");
    EXPECT_EQ(session.Project, folder.string());
    EXPECT_TRUE(TreeOf(Temp()).empty());  // the page had no file
}

TEST_F(OpenFixture, CancellingTheQuestionCancelsOpenNewAndClosing)
{
    for (int answer : {4, -1}) {
        session.Modified = true;
        session.PromptAnswer = answer;
        session.Calls.clear();
        const Snapshot before = Take();
        Open2Click(session);
        New2Click(session);
        EXPECT_FALSE(FormCloseQuery(session, {}));
        ExpectUnchanged(before, "answer " + std::to_string(answer));
        EXPECT_TRUE(session.Modified);
        EXPECT_FALSE(session.IsClosing);
        EXPECT_FALSE(session.ChangingSelection);
        EXPECT_EQ(session.Calls, (std::vector<std::string>{"SaveChangePrompt", "Refresh", "SaveChangePrompt",
                                                           "SaveChangePrompt", "Refresh"}));
        EXPECT_TRUE(dialogs->Requests.empty());
    }
}

TEST_F(OpenFixture, TheQuestionIsAskedOnlyWhenSomethingChanged)
{
    struct Case {
        bool modified;
        int answer;
        bool goOn;
        bool stillModified;
    };
    const Case cases[] = {
        {false, 4, true, false},  // nothing to save: no question
        {true, 3, true, true},    // "No Save": counted until another project replaces them
        {true, 4, false, true},   // "Cancel"
        {true, -1, false, true},  // closed
        {true, 9, true, true},    // any other answer lets the caller go on
    };
    for (const Case& c : cases) {
        session.Modified = c.modified;
        session.PromptAnswer = c.answer;
        session.Calls.clear();
        EXPECT_EQ(AskSaveChanges(session, c.modified), c.goOn) << c.answer;
        EXPECT_EQ(session.Modified, c.stillModified) << c.answer;
        EXPECT_EQ(session.Calls.size(), c.modified ? 1u : 0u) << c.answer;
    }
}

// "No Save" and then no project opened (the folder dialog cancelled, a project that cannot be
// read): the changes on screen are still counted, so the next question comes; a project really
// opened drops them.
TEST_F(OpenFixture, NoSaveDropsTheChangesOnlyWhenAnotherProjectOpens)
{
    const fs::path damaged = Folder("damaged");
    WriteBytes(damaged / "AutoRunSrc" / "autorun.bin", "no zlib stream");
    const fs::path good = Folder("good");
    WriteBytes(good / "AutoRunSrc" / "autorun.bin", ProjectBin({{"MainPage", "Good"}}));
    const struct {
        const char* what;
        std::optional<fs::path> chosen;  // nothing: the folder dialog cancelled
        bool opens;
    } cases[] = {{"dialog cancelled", std::nullopt, false}, {"damaged project", damaged, false}, {"project", good, true}};
    for (const auto& c : cases) {
        session.Modified = true;
        session.PromptAnswer = 3;
        if (c.chosen)
            ChooseFolder(*c.chosen);
        else
            dialogs->FolderAnswers.push_back(std::nullopt);
        Open2Click(session);
        EXPECT_EQ(session.Modified, !c.opens) << c.what;
        EXPECT_EQ(session.Pages[0]->PageName, c.opens ? "Good" : "Open main") << c.what;
    }
}

TEST_F(OpenFixture, ABuildThatFailsInTheQuestionStopsTheCaller)
{
    // "Save Normal" with no player to copy: the project is stored but the build fails, so the
    // designer stays open to show it.
    session.Modified = true;
    session.PromptAnswer = 1;
    session.Project = Folder("unbuilt").string();
    const Snapshot before = Take();
    EXPECT_FALSE(FormCloseQuery(session, {}));
    EXPECT_FALSE(session.IsClosing);
    EXPECT_TRUE(fs::exists(Folder("unbuilt") / "AutoRunSrc" / "autorun.bin"));
    EXPECT_FALSE(fs::exists(Folder("unbuilt") / "autorun.exe"));
    ASSERT_EQ(messages->Prompts.size(), 1u);
    EXPECT_NE(messages->Prompts[0].Text.find("Vessaro.exe"), std::string::npos) << messages->Prompts[0].Text;
    ExpectUnchanged(before, "failed build");
}

TEST_F(OpenFixture, SavingInTheQuestionLetsTheCallerGoOn)
{
    session.Modified = true;
    session.PromptAnswer = 1;
    session.Project = Folder("saved").string();
    platform::WriteFileBytes(session.App + "/Vessaro.exe", elf_fixture::ElfWithEmptyBlock());
    EXPECT_TRUE(FormCloseQuery(session, {}));
    EXPECT_FALSE(session.Modified);
    EXPECT_TRUE(session.IsClosing);
    EXPECT_TRUE(session.ChangingSelection);
    EXPECT_TRUE(fs::exists(Folder("saved") / "AutoRunSrc" / "autorun.bin"));
}

TEST_F(OpenFixture, TheInstallModeClosesWithoutAQuestion)
{
    session.Modified = true;
    EXPECT_TRUE(FormCloseQuery(session, {"Pelldrin.exe", "PrepareprepareprePARE5316"}));
    EXPECT_TRUE(session.Calls.empty());
}

TEST_F(OpenFixture, ClosingThePagesReleasesEverything)
{
    ClosePages(session);
    EXPECT_TRUE(session.Pages.empty());
    EXPECT_EQ(session.Current, nullptr);
    EXPECT_TRUE(TreeOf(Temp()).empty());
    EXPECT_EQ(session.Calls, (std::vector<std::string>{"ClearDesignArea", "Release MainPage", "EndClosePages"}));
}

}  // namespace
