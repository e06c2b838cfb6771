/*
 * Tests the file helpers that take paths in the system's backslash form, on a POSIX host. The
 * fixture's S builds that form for a name under a temporary folder, while P gives the host path
 * the test uses to prepare files and inspect the result. HeldOpen takes an exclusive flock so that
 * a file looks in use to the deletion and in-use checks. The cases cover deleting trees without
 * following links, creating folders, copying bytes and permission bits, name helpers, the
 * project-folder test and listings. Folder browsing is driven through a scripted dialog service
 * installed by ScopedDialogs for the test's scope.
 */
#include "project/FileHelpers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "ProjectTestSupport.h"
#include "classlib/Dialogs.h"
#include "tests/support/ScriptedDialogs.h"

namespace fs = std::filesystem;

namespace {

class FileHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    fs::path P(const std::string& rel) const { return fs::path(tmp.path().toStdString()) / rel; }
    // The system's form of a path below the temporary folder: backslashes after the host root.
    AnsiString S(const std::string& rel) const
    {
        // For "one/two" this gives the temporary folder followed by "\one\two"; an empty name
        // gives the temporary folder itself.
        AnsiString r = rel;
        std::replace(r.begin(), r.end(), '/', '\\');
        return tmp.path().toStdString() + (r.empty() ? "" : "\\" + r);
    }
    QTemporaryDir tmp;
};

// Holds an exclusive lock on a file, as another program that has it open would.
class HeldOpen {
public:
    // Neither open nor flock is checked; the lock ends when the destructor closes the descriptor.
    explicit HeldOpen(const fs::path& path) : fd_(::open(path.c_str(), O_RDWR)) { ::flock(fd_, LOCK_EX); }
    ~HeldOpen() { ::close(fd_); }

private:
    int fd_;
};

TEST_F(FileHelpersTest, DeleteFolderTreeDeletesLinksButNeverWhatTheyPointTo)
{
    WriteBytes(P("outside/keep.txt"), "keep");
    WriteBytes(P("Temp/a.txt"), "a");
    WriteBytes(P("Temp/sub/deeper/b.txt"), "b");
    // Links sit both at the top of the tree and one level down, and one points to a file, so none
    // of them may be followed wherever it stands.
    fs::create_directory_symlink(P("outside"), P("Temp/link_to_folder"));
    fs::create_directory_symlink(P("outside"), P("Temp/sub/link_to_folder"));
    fs::create_symlink(P("outside/keep.txt"), P("Temp/link_to_file"));

    DeleteFolderTree(S("Temp"));

    // symlink_status, so that a link left under the name would still count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(P("Temp"))));
    EXPECT_EQ(ReadBytes(P("outside/keep.txt")), "keep");
    EXPECT_EQ(TreeOf(P("outside")), std::vector<std::string>{"keep.txt"});
}

TEST_F(FileHelpersTest, DeleteFolderTreeKeepsAFileInUseAndTheFoldersListedAfterIt)
{
    // Listed in the order of their upper-cased names.
    WriteBytes(P("Temp/aa_dir/x.txt"), "x");
    WriteBytes(P("Temp/bb_inuse.txt"), "busy");
    WriteBytes(P("Temp/cc_dir/y.txt"), "y");
    WriteBytes(P("Temp/dd.txt"), "d");
    HeldOpen busy(P("Temp/bb_inuse.txt"));

    // A trailing backslash is accepted.
    DeleteFolderTree(S("Temp") + "\\");

    // aa_dir, listed before the busy file, is gone, and so is dd.txt, a file listed after it. Only
    // the folder after it, cc_dir, stays with its contents, and Temp stays because it is not
    // empty.
    EXPECT_EQ(TreeOf(P("Temp")), (std::vector<std::string>{"bb_inuse.txt", "cc_dir", "cc_dir/y.txt"}));
}

TEST_F(FileHelpersTest, DeleteFolderTreeRefusesNoPathAndTheRootAndRemovesALinkInTheFoldersPlace)
{
    for (const char* path : {"", "\\", "/", "\\\\"})
        DeleteFolderTree(path);  // nothing happens, and nothing is asked of the file system root
    // /tmp still existing shows that no root form emptied the file system root.
    EXPECT_TRUE(fs::exists("/tmp"));

    WriteBytes(P("real/keep.txt"), "keep");
    // Temp is itself a link to real: the link goes, and real keeps its file.
    fs::create_directory_symlink(P("real"), P("Temp"));
    DeleteFolderTree(S("Temp"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(P("Temp"))));
    EXPECT_EQ(ReadBytes(P("real/keep.txt")), "keep");
}

TEST_F(FileHelpersTest, DeletePathSilentlyDeletesFilesAndTreesOnly)
{
    WriteBytes(P("outside/keep.txt"), "keep");
    WriteBytes(P("AutoRunSrc/autorun.bin"), "bin");
    fs::create_directory_symlink(P("outside"), P("AutoRunSrc/link"));
    WriteBytes(P("single.txt"), "s");

    EXPECT_TRUE(DeletePathSilently(S("single.txt")));
    EXPECT_FALSE(fs::exists(P("single.txt")));
    // A folder path with a trailing backslash deletes the whole tree and still returns true.
    EXPECT_TRUE(DeletePathSilently(S("AutoRunSrc") + "\\"));
    EXPECT_FALSE(fs::exists(P("AutoRunSrc")));
    EXPECT_EQ(ReadBytes(P("outside/keep.txt")), "keep");

    // A link, to a folder or to nothing, goes itself; what it points to stays.
    fs::create_directory_symlink(P("outside"), P("folder-link"));
    fs::create_symlink(P("missing"), P("dangling"));
    for (const char* link : {"folder-link", "dangling"}) {
        EXPECT_TRUE(DeletePathSilently(S(link))) << link;
        EXPECT_FALSE(fs::exists(fs::symlink_status(P(link)))) << link;
    }
    EXPECT_EQ(ReadBytes(P("outside/keep.txt")), "keep");

    // Something missing, or a root form, gives false.
    EXPECT_FALSE(DeletePathSilently(S("missing")));
    for (const char* path : {"", "\\", "/"})
        EXPECT_FALSE(DeletePathSilently(path)) << path;
}

TEST_F(FileHelpersTest, ForceFolderCreatesEveryLevelWithoutInventingADrive)
{
    ForceFolder(S("one\\two"));
    EXPECT_TRUE(fs::is_directory(P("one/two")));
    // A folder that already exists is no error.
    ForceFolder(S("one\\two"));  // already there: nothing to do
    EXPECT_TRUE(fs::is_directory(P("one/two")));

    // A relative path stays relative to the current folder; no "C:" appears anywhere.
    const fs::path before = fs::current_path();
    // The current folder is the temporary one only around the call, so the relative path lands
    // inside it.
    fs::current_path(P(""));
    ForceFolder("rel\\x");
    fs::current_path(before);
    EXPECT_TRUE(fs::is_directory(P("rel/x")));
    for (const auto& name : TreeOf(P("")))
        EXPECT_EQ(name.find("C:"), std::string::npos) << name;
}

TEST_F(FileHelpersTest, IsFileInUseAndCopyFileTo)
{
    // The content holds a zero byte, so both reading and copying must go by length, not by
    // terminator.
    WriteBytes(P("a.bin"), std::string("a\0b", 3));
    EXPECT_FALSE(::IsFileInUse(S("a.bin")));
    // A file that does not exist is not in use.
    EXPECT_FALSE(::IsFileInUse(S("missing.bin")));
    {
        HeldOpen busy(P("a.bin"));
        EXPECT_TRUE(::IsFileInUse(S("a.bin")));
    }

    // The target is longer than the source, so the copy must cut it: exactly 3 bytes are expected.
    WriteBytes(P("b.bin"), "old and longer");
    CopyFileTo(S("a.bin"), S("b.bin"));
    EXPECT_EQ(ReadBytes(P("b.bin")), std::string("a\0b", 3));
    try {
        // A missing source throws EFOpenError naming it, and no target is created.
        CopyFileTo(S("missing.bin"), S("c.bin"));
        ADD_FAILURE() << "copied a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message.find("missing.bin"), std::string::npos) << e.Message;
    }
    EXPECT_FALSE(fs::exists(P("c.bin")));
}

// A script copied into the project still runs: the copy has the source's read, write and execute
// bits, whatever the file it replaces had, and never a set-id or sticky bit.
TEST_F(FileHelpersTest, CopyFileToKeepsTheSourcesPermissionBitsButNoSetId)
{
    struct Case {
        unsigned Source;
        unsigned Target;  // 0: no file there before
        unsigned Copied;
    };
    // Set-id and sticky bits are dropped: 04755 becomes 0755, 02711 becomes 0711 and 01777 becomes
    // 0777. The target's own earlier mode never matters.
    const Case cases[] = {
        {0755, 0, 0755}, {0700, 0644, 0700}, {0644, 0755, 0644}, {0640, 0, 0640}, {04755, 0, 0755}, {02711, 0600, 0711}, {01777, 0, 0777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << c.Source << " over " << c.Target);
        // Both files go first, so that each case starts from a source and a target of its own.
        fs::remove(P("install.sh"));
        fs::remove(P("copy.sh"));
        WriteBytes(P("install.sh"), "#!/bin/sh\necho hi\n");
        ASSERT_EQ(::chmod(P("install.sh").c_str(), c.Source), 0);
        if (c.Target != 0) {
            WriteBytes(P("copy.sh"), "old");
            ASSERT_EQ(::chmod(P("copy.sh").c_str(), c.Target), 0);
        }
        CopyFileTo(S("install.sh"), S("copy.sh"));
        EXPECT_EQ(ReadBytes(P("copy.sh")), "#!/bin/sh\necho hi\n");
        struct stat st;
        ASSERT_EQ(::stat(P("copy.sh").c_str(), &st), 0);
        // The mask keeps the special bits, so a set-id bit left on the copy would show.
        EXPECT_EQ(st.st_mode & 07777, c.Copied);
    }
}

TEST(FileHelpers, LastPosFileNameOnlyAndStripLineBreaks)
{
    // Positions count from 1 and 0 means not found: the last backslash of "C:\Menu\a.exe" is at
    // index 7, giving 8, and the last "ab" of "abab" gives 3. An empty or longer needle gives 0.
    EXPECT_EQ(LastPos("\\", "C:\\Menu\\a.exe"), 8);
    EXPECT_EQ(LastPos("ab", "abab"), 3);
    EXPECT_EQ(LastPos("x", "abc"), 0);
    EXPECT_EQ(LastPos("", "abc"), 0);
    EXPECT_EQ(LastPos("abcd", "abc"), 0);

    // The name is taken after the last backslash, slash or drive colon; a path ending in a
    // separator has no name.
    EXPECT_EQ(FileNameOnly("C:\\Menu\\Pictures\\a b.bmp"), "a b.bmp");
    EXPECT_EQ(FileNameOnly("/home/me/menu/x.jpg"), "x.jpg");
    EXPECT_EQ(FileNameOnly("D:autorun.exe"), "autorun.exe");
    EXPECT_EQ(FileNameOnly("plain.txt"), "plain.txt");
    EXPECT_EQ(FileNameOnly("folder\\"), "");

    const struct {
        const char* In;
        const char* Out;
    } strips[] = {{"object Label1: TMLabel\r\n", "object Label1: TMLabel"},
                  {"a\r\nb\r\nc", "abc"},
                  {"\r\r\n\n", ""},
                  {"\n\r", "\n\r"},
                  {"", ""}};
    for (const auto& c : strips) {
        AnsiString result = "stale";
        StripLineBreaks(c.In, result);
        EXPECT_EQ(result, c.Out) << c.In;
    }
}

TEST_F(FileHelpersTest, InsideTheProjectFolderIsACanonicalPrefixTest)
{
    WriteBytes(P("proj/Pictures/a.bmp"), "a");
    WriteBytes(P("proj2/b.bmp"), "b");
    WriteBytes(P("elsewhere/c.bmp"), "c");
    fs::create_directory_symlink(P("elsewhere"), P("proj/link"));
    FakeDesignerState state;
    // The project is given in backslash form; the check must resolve case, "..", links and names
    // not yet made before comparing.
    state.Project = S("proj");

    const struct {
        AnsiString Path;
        bool Inside;
    } cases[] = {
        {S("proj\\Pictures\\a.bmp"), true},
        {S("PROJ\\pictures\\A.BMP"), true},  // other letter case of existing names
        {S("proj"), true},
        {S("proj\\new.bmp"), true},           // not there yet
        {S("proj2\\b.bmp"), false},           // a sibling whose name begins with the project's
        {S("proj\\..\\proj2\\b.bmp"), false},
        {S("proj\\link\\c.bmp"), false},      // a link inside that leads out
        {S("elsewhere\\c.bmp"), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInProjectFolder(state, c.Path), c.Inside) << c.Path;
    // With no project folder nothing is inside it.
    state.Project = "";
    EXPECT_FALSE(IsInProjectFolder(state, S("proj\\Pictures\\a.bmp")));
}

TEST_F(FileHelpersTest, ListingsGiveFilesOrFoldersSortedAndSkipUnaddressableNames)
{
    WriteBytes(P("src/b.txt"), "b");
    WriteBytes(P("src/A.txt"), "a");
    WriteBytes(P("src/..\\evil"), "e");  // a host name holding a backslash
    WriteBytes(P("src/Zdir/x"), "x");
    WriteBytes(P("src/.hidden/x"), "x");
    WriteBytes(P("outside/x"), "x");
    fs::create_directory_symlink(P("outside"), P("src/link"));

    TStrings files;
    files.Add("stale");
    ListFiles(S("src"), files);
    // ListFiles replaces the list, dropping "stale". The folder link appears among the files, not
    // the folders, and the name holding a backslash is left out, since the backslash form could
    // not address it.
    EXPECT_EQ(files.Lines, (std::vector<AnsiString>{"A.txt", "b.txt", "link"}));

    TStrings folders;
    folders.Add("kept");
    ListSubfolders(S("src") + "\\", folders);
    // ListSubfolders appends after "kept" and lists neither the link nor any file.
    EXPECT_EQ(folders.Lines, (std::vector<AnsiString>{"kept", ".hidden", "Zdir"}));
}

TEST_F(FileHelpersTest, BrowseForFolderAsksTheDialogServiceAndStripsTrailingSeparators)
{
    auto fake = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* dialogs = fake.get();
    ScopedDialogs scope(std::move(fake));
    // Answers are taken one per call: trailing slashes are stripped, a cancel or an empty path
    // returns false and empties the folder, and "/" stays as the root.
    dialogs->FolderAnswers = {std::string("/menu/cd//"), std::nullopt, std::string("/"), std::string("")};

    AnsiString folder = S("");
    EXPECT_TRUE(BrowseForFolder(nullptr, "Select Project Folder", "1", folder, ""));
    EXPECT_EQ(folder, "/menu/cd");
    ASSERT_EQ(dialogs->Requests.size(), 1u);
    EXPECT_EQ(dialogs->Requests[0].first, "folder");
    EXPECT_EQ(dialogs->Requests[0].second, "Select Project Folder");

    EXPECT_FALSE(BrowseForFolder(nullptr, "t", "0", folder, ""));  // cancelled
    EXPECT_EQ(folder, "");
    EXPECT_TRUE(BrowseForFolder(nullptr, "t", "0", folder, ""));
    EXPECT_EQ(folder, "/");
    EXPECT_FALSE(BrowseForFolder(nullptr, "t", "0", folder, ""));  // no path chosen
    EXPECT_EQ(folder, "");
}

TEST_F(FileHelpersTest, BrowseForFolderStartsAtTheFolderOrTheNearestOneAboveItThatExists)
{
    // Records where the dialog starts, and cancels.
    struct StartRecorder : ScriptedDialogs {
        std::vector<std::string> Starts;
        bool SelectFolder(const AnsiString&, std::string& folder) override
        {
            // Records the folder the dialog would open at and cancels, so every call returns
            // false.
            Starts.push_back(folder);
            return false;
        }
    };
    auto fake = std::make_unique<StartRecorder>();
    StartRecorder* dialogs = fake.get();
    ScopedDialogs scope(std::move(fake));
    fs::create_directories(P("Menus/Disc One"));
    const std::string root = tmp.path().toStdString();
    const struct {
        const char* name;
        AnsiString given;
        std::string start;
    } cases[] = {
        {"an existing folder", S("Menus/Disc One"), root + "/Menus/Disc One"},
        {"with a trailing separator", S("Menus/Disc One/"), root + "/Menus/Disc One/"},
        {"a folder still to make", S("Menus/Disc Two/Sub"), root + "/Menus"},
        {"a file's name", S("Menus/Disc One/autorun.exe"), root + "/Menus/Disc One"},
        {"nothing of it there", AnsiString("Nowhere\\at all"), ""},
        {"empty", AnsiString(""), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Starts.clear();
        AnsiString folder = c.given;
        EXPECT_FALSE(BrowseForFolder(nullptr, "Select Project Folder", "0", folder, ""));
        EXPECT_EQ(dialogs->Starts, std::vector<std::string>{c.start});
    }
}

}  // namespace
