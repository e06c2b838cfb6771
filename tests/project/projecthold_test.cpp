// One project, one designer: the lock a designer holds on its open project's folder, what another
// designer is told, and the question before a save replaces a project changed on disc or one it
// could not read.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "SessionFake.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "project/BoundedInflate.h"
#include "project/BuildOutput.h"
#include "project/OpenProject.h"
#include "project/PageKind.h"
#include "project/ProjectHold.h"
#include "project/SaveProject.h"
#include "platform/FileLock.h"
#include "platform/ProcessList.h"
#include "tests/support/BindMount.h"
#include "tests/support/Compressed.h"
#include "tests/support/NotRegularFiles.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedMessages.h"

namespace fs = std::filesystem;

namespace {

// A project folder of one main page of that name.
void WriteOnePageProject(const fs::path& folder, const AnsiString& pageName)
{
    TCustomHintLabel settings(nullptr);
    TPageList pages;
    auto page = NewPageRecord(TPageDefaults::Folder);
    page->TabName = "MainPage";
    page->PageName = pageName;
    pages.push_back(std::move(page));
    WriteBytes(folder / "AutoRunSrc" / "autorun.bin", Compressed(ProjectText(settings, pages)));
    WriteBytes(folder / "AutoRunSrc" / "MainPage", Compressed(pageName + " objects"));
}

// Every file of the folder with its bytes.
std::map<std::string, std::string> FilesOf(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : TreeOf(folder))
        if (fs::is_regular_file(folder / name))
            files[name] = ReadBytes(folder / name);
    return files;
}

// Every name under the folder (a FIFO among them) with the bytes of each regular file.
std::pair<std::vector<std::string>, std::map<std::string, std::string>> EverythingIn(const fs::path& folder)
{
    return {TreeOf(folder), FilesOf(folder)};
}

std::string SavedProjectText(const fs::path& folder)
{
    return InflateBounded(ReadBytes(folder / "AutoRunSrc" / "autorun.bin"), 1 << 20);
}

struct HoldFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (FakeSession* session : {&first, &second}) {
            session->App = dir.filePath(session == &first ? "app-first" : "app-second").toStdString();
            session->Project = dir.filePath(session == &first ? "own-first" : "own-second").toStdString();
        }
    }
    fs::path Folder(const std::string& name) const { return fs::path(dir.filePath(QString::fromStdString(name)).toStdString()); }
    static void Reopen(FakeSession& session, const fs::path& folder) { ReopenProjectClick(session, "1: " + folder.string()); }
    static AnsiString FirstPageName(const FakeSession& session)
    {
        return session.Pages.empty() ? AnsiString("(no page)") : session.Pages[0]->PageName;
    }

    QTemporaryDir dir;
    FakeSession first;
    FakeSession second;
    ScriptedMessages* messages = new ScriptedMessages;
    ScopedMessages messageScope{std::unique_ptr<IMessageService>(messages)};
    ScriptedDialogs* dialogs = new ScriptedDialogs;
    ScopedDialogs dialogScope{std::unique_ptr<IDialogService>(dialogs)};
};

TEST_F(HoldFixture, AProjectIsOpenInOneDesignerAtATime)
{
    const fs::path shared = Folder("shared");
    const fs::path other = Folder("other");
    WriteOnePageProject(shared, "Shared");
    WriteOnePageProject(other, "Other");
    Reopen(first, shared);
    ASSERT_EQ(FirstPageName(first), "Shared");
    Reopen(first, shared);  // the same folder again: this designer's own lock
    ASSERT_EQ(FirstPageName(first), "Shared");
    ASSERT_TRUE(messages->Prompts.empty()) << messages->Prompts[0].Text;

    // The second designer is told which program holds the folder, and opens nothing.
    Reopen(second, other);
    ASSERT_EQ(FirstPageName(second), "Other");
    Reopen(second, shared);
    EXPECT_EQ(FirstPageName(second), "Other");
    EXPECT_EQ(second.Project, other.string());
    ASSERT_EQ(messages->Prompts.size(), 1u);
    const AnsiString said = messages->Prompts[0].Text;
    EXPECT_NE(said.find("The project in \"" + shared.string() + "\" is open in another designer"), std::string::npos)
        << said;
    EXPECT_NE(said.find(": \"" + platform::ExecutablePath() + "\" of the account \"" + platform::AccountName(getuid()) +
                        "\" (process " + std::to_string(getpid()) + ")"),
              std::string::npos)
        << said;

    // Nor does a save of its own into that folder touch it.
    const auto before = FilesOf(shared);
    second.Project = shared.string();
    EXPECT_THROW(SaveProjectFile(second), EProjectInUse);
    EXPECT_EQ(FilesOf(shared), before);
    second.Project = other.string();

    // Once the first designer has opened another project, the folder is free.
    const fs::path third = Folder("third");
    WriteOnePageProject(third, "Third");
    Reopen(first, third);
    ASSERT_EQ(FirstPageName(first), "Third");
    Reopen(second, shared);
    EXPECT_EQ(FirstPageName(second), "Shared");
    SaveProjectFile(second);
    EXPECT_NE(SavedProjectText(shared).find("Shared"), std::string::npos);
}

// The refusal names the account and the program that hold the folder as far as the system tells
// them: another account's program file is not told, only the name it was started by.
TEST(ProjectInUse, TheRefusalNamesTheAccountAndTheProgramThatHoldTheFolder)
{
    const std::string folder = "/srv/menus/Men\xc3\xbc";
    const std::string start = "The project in \"" + folder + "\" is open in another designer";
    const std::string end = ". A project is open in one designer at a time: close it there first";
    const auto held = [](int pid, uid_t account, const std::string& program) {
        return platform::LockHolder{pid, platform::ProcessFacts{account, program}};
    };
    const struct {
        const char* what;
        std::optional<platform::LockHolder> holder;
        std::string said;  // between start and end
    } cases[] = {
        {"no holder seen", std::nullopt, ""},
        {"a process that cannot be looked at", platform::LockHolder{4242, std::nullopt}, ": a program (process 4242)"},
        {"another account's designer, started by its start command",
         held(4242, 65534, "/opt/menus/bin/pelldrin"),
         ": \"/opt/menus/bin/pelldrin\" of the account \"" + platform::AccountName(65534) + "\" (process 4242)"},
        {"a program whose name is not told", held(7, 0, ""),
         ": a program of the account \"" + platform::AccountName(0) + "\" (process 7)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectInUseMessage(folder, c.holder), start + c.said + end) << c.what;
}

// A project in a folder this account may only read (mounted read-only here, as the default project
// of a designer installed for all users is to its users): every designer opens it without the
// folder's lock and says once that it cannot be saved there; the lock of the project it had open
// before is let go; a save refuses before it asks anything or writes, naming the folder.
TEST_F(HoldFixture, AProjectInAFolderThatMayOnlyBeReadOpensInEveryDesignerAndIsNotSaved)
{
    const fs::path shipped = Folder("shipped Men\xc3\xbc");
    const fs::path own = Folder("own");
    WriteOnePageProject(shipped, "Shipped");
    WriteOnePageProject(own, "Own");
    const BindMount readOnly(shipped, true);
    if (!readOnly.Reason().empty())
        GTEST_SKIP() << readOnly.Reason();
    Reopen(first, own);
    ASSERT_EQ(FirstPageName(first), "Own");
    for (FakeSession* session : {&first, &second}) {
        messages->Prompts.clear();
        Reopen(*session, shipped);
        ASSERT_EQ(FirstPageName(*session), "Shipped");
        EXPECT_EQ(session->Project, shipped.string());
        EXPECT_TRUE(session->Hold.ReadOnly());
        ASSERT_EQ(messages->Prompts.size(), 1u) << messages->Prompts.back().Text;
        EXPECT_EQ(messages->Prompts[0].Text,
                  "The project in \"" + shipped.string() + "\" is open for reading only: this account cannot write its "
                  "folder (Read-only file system), so it cannot be saved there. Make your menu in a folder of your own "
                  "with \"File > New Project...\".");
        EXPECT_EQ(messages->Prompts[0].Flags, MB_OK | MB_ICONINFORMATION);
    }
    // Nobody holds the folder, and the first designer let go of the one it had open.
    for (const fs::path& folder : {shipped, own}) {
        platform::TFileLock lock;
        EXPECT_TRUE(lock.AcquireFolder(folder.string())) << folder;
    }
    const auto before = FilesOf(shipped);
    first.Pages[0]->PageName = "Changed";
    messages->Prompts.clear();
    try {
        SaveProjectFile(first);
        ADD_FAILURE() << "the save went through";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The project cannot be saved in \"" + shipped.string() + "\": Read-only file system. This folder "
                  "cannot be written: make the menu in a folder of your own with \"File > New Project...\".");
    }
    EXPECT_TRUE(messages->Prompts.empty()) << messages->Prompts[0].Text;
    EXPECT_EQ(FilesOf(shipped), before);
}

// A project changed on disc since this designer opened it: the save asks first, and "No" leaves the
// folder as the other program made it.
TEST_F(HoldFixture, ASaveAsksBeforeReplacingAProjectChangedOnDisc)
{
    const struct {
        const char* what;
        std::function<void(const fs::path&)> change;  // nothing: left alone
    } cases[] = {
        {"left alone", nullptr},
        {"its project file written over",
         [](const fs::path& folder) { WriteBytes(folder / "AutoRunSrc" / "autorun.bin", "another project file"); }},
        // A sync tool, a restore of one file or an editor that keeps the file: the same file, and
        // so the designer's own working copy until it writes a new one.
        {"a page file rewritten in place",
         [](const fs::path& folder) {
             WriteBytes(folder / "AutoRunSrc" / "MainPage", Compressed("Theirs objects, one more"));
         }},
        {"a page file rewritten in place to the same size",
         [](const fs::path& folder) {
             const fs::path page = folder / "AutoRunSrc" / "MainPage";
             std::string theirs = ReadBytes(page);
             theirs.back() ^= 1;
             WriteBytes(page, theirs);
             // Later than the time the file had, as a writer's clock would make it.
             fs::last_write_time(page, fs::last_write_time(page) + std::chrono::seconds(2));
         }},
        {"its project file rewritten in place to the same size",
         [](const fs::path& folder) {
             const fs::path file = folder / "AutoRunSrc" / "autorun.bin";
             std::string theirs = ReadBytes(file);
             theirs.back() ^= 1;
             WriteBytes(file, theirs);
             fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
         }},
        {"saved by another designer",
         [](const fs::path& folder) {
             WriteOnePageProject(folder / "elsewhere", "Theirs");
             fs::remove_all(folder / "AutoRunSrc");
             fs::rename(folder / "elsewhere" / "AutoRunSrc", folder / "AutoRunSrc");
         }},
        {"packed into a single executable",
         [](const fs::path& folder) {
             fs::remove_all(folder / "AutoRunSrc");
             WriteBytes(folder / "autorun.exe", "a single executable");
         }},
    };
    int n = 0;
    // What the designer knows of the files comes from reading them at the open, or from writing
    // them at its own last save.
    for (const bool saved : {false, true}) {
        for (const auto& c : cases) {
            const std::string what = std::string(c.what) + (saved ? " (after a save)" : "");
            for (const int answer : {IDNO, IDYES}) {
                const fs::path folder = Folder("project" + std::to_string(n++));
                WriteOnePageProject(folder, "Mine");
                Reopen(first, folder);
                ASSERT_EQ(FirstPageName(first), "Mine") << what;
                messages->Prompts.clear();
                if (saved) {
                    SaveProjectFile(first);
                    ASSERT_TRUE(messages->Prompts.empty()) << what << ": the first save asked";
                }
                first.Pages[0]->PageName = "Mine again";
                if (c.change)
                    c.change(folder);
                const auto changed = FilesOf(folder);
                messages->Prompts.clear();
                messages->Answers = {answer};
                if (!c.change) {
                    SaveProjectFile(first);
                    EXPECT_TRUE(messages->Prompts.empty()) << what;
                    break;
                }
                if (answer == IDNO) {
                    // Through the command: no error follows the answer.
                    EXPECT_FALSE(Save2Click(first)) << what;
                    EXPECT_EQ(FilesOf(folder), changed) << what;
                } else {
                    SaveProjectFile(first);
                    EXPECT_NE(SavedProjectText(folder).find("Mine again"), std::string::npos) << what;
                }
                ASSERT_EQ(messages->Prompts.size(), 1u) << what;
                const auto& asked = messages->Prompts[0];
                EXPECT_NE(asked.Text.find("The project in \"" + folder.string() + "\" was changed on disc"),
                          std::string::npos)
                    << asked.Text;
                EXPECT_EQ(asked.Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
                if (answer == IDYES) {
                    // What this designer saved is what it knows: the next save asks nothing.
                    messages->Prompts.clear();
                    SaveProjectFile(first);
                    EXPECT_TRUE(messages->Prompts.empty()) << what << ": " << messages->Prompts[0].Text;
                }
            }
        }
    }
}

// A project this designer could not read, in the folder it was started on, or that it opened again
// from the recent folders: the designer went on with a blank main page (the wizard cancelled). The
// save asks first, naming the folder, and No (the default, Enter) leaves every file as it was,
// before the build's first step; after Yes the project is this designer's from then on, also when
// that save fails.
TEST_F(HoldFixture, ASaveAsksBeforeReplacingAProjectItCouldNotRead)
{
    const struct {
        const char* what;
        std::function<void(const fs::path&)> spoil;  // nothing: readable, but never read here
    } cases[] = {
        {"its project file a FIFO",
         [](const fs::path& folder) {
             ASSERT_TRUE(PutNotRegular(NotRegular::Fifo, (folder / "AutoRunSrc" / "autorun.bin").string()));
         }},
        {"its project file a few bytes that are no project",
         [](const fs::path& folder) { WriteBytes(folder / "AutoRunSrc" / "autorun.bin", "no project"); }},
        {"an autorun.exe that holds no project",
         [](const fs::path& folder) {
             fs::remove_all(folder / "AutoRunSrc");
             WriteBytes(folder / "autorun.exe", "a program of someone else's");
         }},
        // Another designer held it when this one started on it, and has closed since.
        {"a project it did not read", nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        for (const int answer : {IDNO, IDYES}) {
            const std::string what = std::string(c.what) + (answer == IDYES ? ", Yes" : ", No");
            const fs::path folder = Folder("unread" + std::to_string(n++));
            WriteOnePageProject(folder, "Theirs");
            WriteBytes(folder / "autoruntemp.exe", "what a build left");
            first.Project = folder.string();
            if (c.spoil) {
                ASSERT_NO_FATAL_FAILURE(c.spoil(folder));
                // Opened again from the recent folders: it still cannot be read, and nothing changes.
                messages->Prompts.clear();
                Reopen(first, folder);
                ASSERT_EQ(first.Project, folder.string()) << what;
            }
            first.Pages.clear();
            first.Pages.push_back(NewBlankPage("Main Page", "MainPage", 800, 600, true));
            StorePageObjects(first, *first.Pages[0]);
            const auto before = EverythingIn(folder);
            messages->Prompts.clear();
            messages->Answers.clear();
            if (answer == IDYES)
                messages->Answers = {IDYES};
            if (answer == IDNO) {
                EXPECT_FALSE(Save2Click(first)) << what;
            } else {
                // A save that fails after Yes (a folder in the place of the page's working copy)
                // keeps the folder whole.
                fs::remove(fs::path(first.App) / "Temp" / "MainPage");
                fs::create_directories(fs::path(first.App) / "Temp" / "MainPage" / "inside");
                EXPECT_THROW(SaveProjectFile(first), EFCreateError) << what;
            }
            EXPECT_EQ(EverythingIn(folder), before) << what;
            ASSERT_EQ(messages->Prompts.size(), 1u) << what << ": " << messages->Prompts.back().Text;
            const auto& asked = messages->Prompts[0];
            EXPECT_NE(asked.Text.find("The project in \"" + folder.string() + "\" was not opened in this designer"),
                      std::string::npos)
                << asked.Text;
            EXPECT_EQ(asked.Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) << what;
            if (answer == IDYES) {
                // The project is the user's from the Yes on: the next save asks nothing and writes.
                fs::remove_all(fs::path(first.App) / "Temp" / "MainPage");
                StorePageObjects(first, *first.Pages[0]);
                messages->Prompts.clear();
                SaveProjectFile(first);
                EXPECT_TRUE(messages->Prompts.empty()) << what << ": " << messages->Prompts[0].Text;
                EXPECT_NE(SavedProjectText(folder).find("PageName = Main Page"), std::string::npos) << what;
            }
        }
    }
}

// Without a page there is nothing to save: no file of the folder is written or removed, and no
// folder is made; the user is told why.
TEST_F(HoldFixture, ASaveWithoutAPageWritesNothing)
{
    const fs::path unreadable = Folder("unreadable");
    WriteOnePageProject(unreadable, "Theirs");
    WriteBytes(unreadable / "AutoRunSrc" / "autorun.bin", "no project");
    const fs::path none = Folder("none");
    for (const fs::path& folder : {unreadable, none}) {
        first.Project = folder.string();
        first.Pages.clear();
        const auto before = EverythingIn(folder);
        messages->Prompts.clear();
        EXPECT_FALSE(Save2Click(first)) << folder;
        EXPECT_EQ(EverythingIn(folder), before) << folder;
        EXPECT_EQ(fs::exists(folder), folder == unreadable);
        ASSERT_EQ(messages->Prompts.size(), 1u) << folder;
        EXPECT_NE(messages->Prompts[0].Text.find("There is no page to save, so nothing was saved in \"" +
                                                 folder.string() + "\""),
                  std::string::npos)
            << messages->Prompts[0].Text;
    }
}

}  // namespace
