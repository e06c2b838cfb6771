/*
 * Tests the host file layer, which maps program paths written with backslashes and any letter case
 * onto the host file system and then writes, reads, links, lists and removes files there. A
 * fixture gives each test a fresh temporary root. Most calls pass Root() plus a backslash path, so
 * every case goes through the same case-resolving mapping that HostPath performs, while results
 * are checked through forward-slash host paths with std::filesystem. Writers are checked for their
 * temporary names, kept modes, handling of links and hard links, and leftovers. Readers are
 * checked for refusing folders, FIFOs and dangling links. The folder and link queries are checked
 * component by component.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <map>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <QScopeGuard>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/HostFiles.h"
#include "platform/SysException.h"
#include "tests/support/BindMount.h"
#include "tests/support/FileLinks.h"
#include "platform/ShownPath.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Missing parent folders are made first, so a case can name a file deep in a tree that does not
// exist yet. The default content is one byte, which the FileSize check relies on as 1.
void Touch(const fs::path& p, const std::string& content = "x")
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// tmp lives and dies with the fixture, so each test starts from an empty root. SetUp stops the
// test early if the folder could not be made.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
    std::string Root() const { return tmp.path().toStdString(); }
    // P gives the host form with forward slashes for checking results, while the code under test
    // mostly gets Root() plus backslashes.
    fs::path P(const std::string& rel) const { return fs::path(Root()) / rel; }
    QTemporaryDir tmp;
};

// Each replacing write makes its new content under a name that no user's file has, so that what
// an interrupted write leaves can be told apart from the user's own "out.bin.backup".
TEST_F(FilesTest, ReplacingWritesUseTemporaryNamesOfTheirOwn)
{
    // Each writer is watched with inotify for IN_CREATE on the root only. Exactly one created
    // entry, the temporary file, must appear: the final name never shows up as a creation, so it
    // is reached by moving the temporary file into place.
    for (auto* write : {&WriteFileBytes, &ReplaceFileBytes, &WriteScratchFileBytes}) {
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, Root().c_str(), IN_CREATE), 0);
        write(Root() + "/Out.Bin", "content");
        // The buffer is aligned for inotify_event. Events are walked by adding the header size
        // plus each event's name length len.
        alignas(inotify_event) char buffer[4096];
        const ssize_t n = read(watch, buffer, sizeof buffer);
        close(watch);
        ASSERT_GT(n, 0);
        std::vector<std::string> made;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            made.push_back(event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        ASSERT_EQ(made.size(), 1u);
        // The temporary name is checked against the lower-case "out.bin" although the write used
        // "Out.Bin", so the check must ignore the base name's case.
        EXPECT_TRUE(IsReplacementTempName(made[0], "out.bin")) << made[0];
        fs::remove(P("Out.Bin"));
    }
    // Accepted form: the base name in any case, then "~new~" in lower case, then exactly six
    // letters or digits. Four or seven characters, a hyphen, "~NEW~", a dot suffix, ".backup",
    // another base, the bare name and an empty one all fail.
    struct Case {
        const char* name;
        bool temporary;
    } cases[] = {
        {"autorun.exe~new~a1B2c3", true},  {"AUTORUN.EXE~new~Zz9Yy8", true}, {"autorun.exe.backup", false},
        {"autorun.exe.a1B2c3", false},     {"autorun.exe~new~a1B2", false},  {"autorun.exe~new~a1B2c3d", false},
        {"autorun.exe~NEW~a1B2c3", false}, {"autorun.exe~new~a1-2c3", false}, {"xautorun.ex~new~a1B2c3", false},
        {"autorun.exe", false},            {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsReplacementTempName(c.name, "autorun.exe"), c.temporary) << c.name;
}

TEST_F(FilesTest, HostPathMapsBackslashesAndResolvesCaseWhenNotFoundAsWritten)
{
    // Both Dup and dup exist, so a lookup of DUP has two candidates. The expected Dup comes first
    // in byte order because upper-case 'D' (0x44) sorts before 'd' (0x64).
    Touch(P("AutoRunSrc/autorun.bin"));
    Touch(P("Temp/a.TXT"));
    Touch(P("Dup/one"));
    Touch(P("dup/two"));
    Touch(P("M\xC3\xBCller.txt"));  // a host name in UTF-8
    Touch(P("Gr\xFC\xDF" "e.txt"));  // a host name in Latin-1 bytes (a disc mounted with that character set)
    // Qt's removal of the temporary folder walks it by Qt text, which does not find that name.
    const auto removeLatin1 = qScopeGuard([&] { fs::remove(P("Gr\xFC\xDF" "e.txt")); });

    struct Case {
        std::string written;
        std::string expected;
    } cases[] = {
        {"\\AutoRunSrc\\autorun.bin", "/AutoRunSrc/autorun.bin"},
        {"\\autorunsrc\\AUTORUN.BIN", "/AutoRunSrc/autorun.bin"},
        {"\\TEMP\\A.txt", "/Temp/a.TXT"},
        {"\\temp\\new file.txt", "/Temp/new file.txt"},        // missing last component kept as written
        {"\\Missing\\Sub\\X.txt", "/Missing/Sub/X.txt"},        // nothing below a missing folder is guessed
        {"\\AUTORUNSRC\\", "/AutoRunSrc/"},                     // a trailing separator stays
        {"\\DUP\\x", "/Dup/x"},                                 // several candidates: the first in byte order
        {"\\m\xDCller.TXT", "/M\xC3\xBCller.txt"},              // an ANSI name from a project finds the UTF-8 one
        {"\\M\xC3\x9CLLER.TXT", "/M\xC3\xBCller.txt"},          // and so does UTF-8 in another case
        {"\\GR\xDC\xDF" "E.TXT", "/Gr\xFC\xDF" "e.txt"},            // a Latin-1 host name is read in the code page
        {"\\gr\xC3\xBC\xC3\x9F" "e.txt", "/Gr\xFC\xDF" "e.txt"},  // and found by a UTF-8 reference too
    };
    // Components that exist take the host's spelling. From the first missing component on, the
    // text is kept as written.
    for (const Case& c : cases)
        EXPECT_EQ(HostPath(Root() + c.written), Root() + c.expected) << c.written;

    // FileExists holds only for files and DirectoryExists only for folders, both after the same
    // case resolution.
    EXPECT_TRUE(FileExists(Root() + "\\autorunsrc\\AUTORUN.BIN"));
    EXPECT_TRUE(DirectoryExists(Root() + "\\TEMP"));
    EXPECT_FALSE(FileExists(Root() + "\\TEMP"));
    // FileSize gives -1 for a missing file instead of throwing.
    EXPECT_EQ(FileSize(Root() + "\\temp\\a.txt"), 1);
    EXPECT_EQ(FileSize(Root() + "\\temp\\none.txt"), -1);
    EXPECT_EQ(HostPath(""), "");
}

TEST_F(FilesTest, ReadFileBytesReadsBinaryAndNamesTheFileOnFailure)
{
    // The bytes include a zero, 0xFF and CR LF, so a text-mode translation or a stop at the first
    // zero would change what comes back.
    const std::string bytes("\0\x01\xFFzz\r\n", 7);
    Touch(P("data.bin"), bytes);
    EXPECT_EQ(ReadFileBytes(Root() + "\\DATA.BIN"), bytes);

    const std::string missing = Root() + "\\nothing.bin";
    try {
        ReadFileBytes(missing);
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        // Named in the host's one form, whatever form the caller computed the path in.
        EXPECT_EQ(e.Message, "Cannot open file \"" + Root() + "/nothing.bin\". No such file or directory");
    }
    // A folder is refused with the same open error as a missing file.
    EXPECT_THROW(ReadFileBytes(Root()), EFOpenError);  // a folder

    // A FIFO without a writer must not hang the reader.
    ASSERT_EQ(::mkfifo(P("pipe").c_str(), 0600), 0);
    EXPECT_THROW(ReadFileBytes(P("pipe").string()), EFOpenError);
}

TEST_F(FilesTest, WriteFileBytesReplacesThroughATemporaryFileAndKeepsTheMode)
{
    // A working copy is replaced the same way, by exchanging names in place of a rename over it.
    for (auto* write : {&WriteFileBytes, &ReplaceFileBytes, &WriteScratchFileBytes}) {
        SCOPED_TRACE(write == &WriteFileBytes ? "WriteFileBytes" : write == &ReplaceFileBytes ? "ReplaceFileBytes" : "WriteScratchFileBytes");
        // The root is emptied for each writer, so the entry counts below see only that writer's
        // files.
        fs::remove_all(Root());
        fs::create_directories(Root());
        const std::string target = Root() + "\\out.bin";
        write(target, "first");
        // The mode is set to 0640 between the two writes. The second write, through the other-case
        // name, must keep it even though its content comes from a new temporary file.
        ASSERT_EQ(::chmod(P("out.bin").c_str(), 0640), 0);
        write(Root() + "\\OUT.BIN", std::string("second\0", 7));  // same file, other case

        EXPECT_EQ(ReadFileBytes(target), std::string("second\0", 7));
        struct stat st;
        ASSERT_EQ(::stat(P("out.bin").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        EXPECT_EQ(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()), 1) << "temporary file left";

        // Neither a missing parent folder nor an existing folder can be written. The folder's own
        // file must survive, and the count of two (out.bin and adir) shows no temporary file was
        // left.
        EXPECT_THROW(write(Root() + "\\no\\such\\folder.bin", "x"), EFCreateError);
        fs::create_directory(P("adir"));
        Touch(P("adir/keep"));
        EXPECT_THROW(write(P("adir").string(), "x"), EFCreateError);
        EXPECT_TRUE(fs::exists(P("adir/keep")));
        EXPECT_EQ(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()), 2) << "temporary file left";

        // A reader of the old content keeps it; the name holds the new content, never nothing.
        std::ifstream reader(P("out.bin"), std::ios::binary);
        write(target, "third");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), std::string("second\0", 7));
        EXPECT_EQ(ReadFileBytes(target), "third");
        EXPECT_EQ(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()), 2) << "old content left";
    }
}

// A file written to replace another (an image file) is made beside it under a name of its own,
// and takes the name only when committed whole: until then, and when it is dropped, the name keeps
// what it held. Committed, it has the mode of the file it replaced; a link keeps leading to it.
TEST_F(FilesTest, AReplacingHostFileTakesItsNameOnlyWhenCommitted)
{
    // Six cases cross what the name held before (nothing, a file, a link to a file elsewhere) with
    // committing or dropping the replacement.
    enum Before { Nothing, AFile, ALink };
    const struct {
        const char* Name;
        Before Held;
        bool Commit;
    } cases[] = {
        {"a new name, committed", Nothing, true},  {"a new name, dropped", Nothing, false},
        {"a file, committed", AFile, true},        {"a file, dropped", AFile, false},
        {"a link, committed", ALink, true},        {"a link, dropped", ALink, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(Root());
        fs::create_directories(P("images"));
        const std::string name = P("images/disc.iso").string();
        // For a link, the earlier image lives at elsewhere.iso and disc.iso points to it. held is
        // therefore where the content really is, and the temporary file must be made in that
        // folder.
        const std::string held = c.Held == ALink ? P("elsewhere.iso").string() : name;
        if (c.Held != Nothing) {
            Touch(held, "earlier image");
            ASSERT_EQ(::chmod(held.c_str(), 0640), 0);
        }
        if (c.Held == ALink)
            fs::create_symlink(held, name);
        std::string error;
        // Until Commit, the name must still read the earlier image, or not exist when it held
        // nothing.
        std::unique_ptr<HostFile> file = HostFile::Open(name, HostFile::CreateReplacing, error);
        ASSERT_TRUE(file) << error;
        ASSERT_EQ(file->Write("new image", 9), 9);
        const fs::path temporary = file->TemporaryPath();
        EXPECT_EQ(temporary.parent_path(), fs::path(held).parent_path());
        EXPECT_TRUE(IsReplacementTempName(temporary.filename().string(), fs::path(held).filename().string()))
            << temporary;
        EXPECT_EQ(fs::exists(name), c.Held != Nothing) << "the name changed before the file was whole";
        if (c.Held != Nothing) {
            EXPECT_EQ(ReadFileBytes(name), "earlier image");
        }
        if (c.Commit) {
            ASSERT_TRUE(file->Commit()) << HostErrorText(file->LastError());
        }
        // Destroying the file object must remove its temporary file, whether or not it was
        // committed.
        file.reset();
        EXPECT_FALSE(fs::exists(temporary)) << "the temporary file was left";
        // Committed gives the new image and dropped gives the earlier one. A dropped new name must
        // leave no file at all, which the empty expectation encodes.
        const std::string expected = c.Commit ? "new image" : c.Held != Nothing ? "earlier image" : "";
        EXPECT_EQ(fs::exists(name), !expected.empty());
        if (!expected.empty()) {
            EXPECT_EQ(ReadFileBytes(name), expected);
            struct stat st;
            ASSERT_EQ(::stat(name.c_str(), &st), 0);
            // A committed replacement takes the 0640 of the file it replaced. A brand new name
            // gets NewFileMode.
            EXPECT_EQ(st.st_mode & 0777, c.Held != Nothing ? 0640u : NewFileMode());
        }
        // The link stays a link in every outcome, so a committed replacement lands at its target.
        EXPECT_EQ(fs::is_symlink(name), c.Held == ALink);
    }
    std::string error;
    // Opening in a missing folder fails with an error text and makes none of the folders on the
    // way.
    EXPECT_FALSE(HostFile::Open(P("no/such/folder/disc.iso").string(), HostFile::CreateReplacing, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(P("no")));
}

TEST_F(FilesTest, OnlyWriteFileBytesWritesThroughALinkTheOthersReplaceTheLink)
{
    struct Case {
        const char* name;
        void (*write)(const std::string&, const std::string&);
        bool throughLink;
    };
    // WriteFileBytes keeps a link and writes its target. The two replacing writers put a regular
    // file where the link was and leave the target's "x" alone.
    for (const Case& c : {Case{"WriteFileBytes", &WriteFileBytes, true}, Case{"ReplaceFileBytes", &ReplaceFileBytes, false},
                          Case{"WriteScratchFileBytes", &WriteScratchFileBytes, false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Root());
        fs::create_directories(P("folder"));
        Touch(P("outside.txt"));
        fs::create_symlink(P("outside.txt"), P("folder/page"));
        // The dangling link leads to missing.txt. The replacing writers must not create
        // missing.txt through it.
        fs::create_symlink(P("missing.txt"), P("folder/dangling"));

        c.write(Root() + "\\folder\\page", "new");
        c.write(Root() + "\\folder\\dangling", "new");

        EXPECT_EQ(fs::is_symlink(P("folder/page")), c.throughLink);
        EXPECT_EQ(ReadFileBytes(P("outside.txt").string()), c.throughLink ? "new" : "x");
        EXPECT_EQ(ReadFileBytes(Root() + "\\folder\\page"), "new");
        if (!c.throughLink) {
            EXPECT_FALSE(fs::is_symlink(P("folder/dangling")));
            EXPECT_FALSE(fs::exists(P("missing.txt")));
            EXPECT_EQ(ReadFileBytes(Root() + "\\folder\\dangling"), "new");
        }
    }
}

TEST_F(FilesTest, AFileInANewFolderIsWrittenUnderItsOwnNameWithoutFollowingLinks)
{
    fs::create_directory(P("new"));
    const std::string folder = Root() + "\\new";
    // Names here are taken exactly as written: out.bin and OUT.BIN become two files, unlike with
    // the case-resolving writers.
    WriteFileInNewFolder(folder, "out.bin", "first");
    WriteFileInNewFolder(folder, "out.bin", std::string("second\0", 7));  // a repeated name replaces
    WriteFileInNewFolder(folder, "OUT.BIN", "other");                     // names are taken as written
    EXPECT_EQ(ReadFileBytes(P("new/out.bin").string()), std::string("second\0", 7));
    EXPECT_EQ(ReadFileBytes(P("new/OUT.BIN").string()), "other");
    struct stat st;
    ASSERT_EQ(::stat(P("new/out.bin").c_str(), &st), 0);
    Touch(P("made-here"));  // as any new file is made by this process
    struct stat made;
    ASSERT_EQ(::stat(P("made-here").c_str(), &made), 0);
    // The written file must have the mode of a file Touch makes, that is, the mode any new file of
    // this process gets under the current umask.
    EXPECT_EQ(st.st_mode & 0777, made.st_mode & 0777);

    Touch(P("outside.txt"), "keep me");
    fs::create_symlink(P("outside.txt"), P("new/link"));
    // A link, an empty name, ".", "..", a climb and a subfolder are all refused. The create error
    // names the folder and the name as ShownPath shows them; the link's target keeps its content,
    // and nothing reaches Root/escape.
    for (const char* name : {"link", "", ".", "..", "../escape", "a/b"}) {
        try {
            WriteFileInNewFolder(folder, name, "x");
            ADD_FAILURE() << "written: " << name;
        } catch (const EFCreateError& e) {
            EXPECT_NE(e.Message.find("Cannot create file \"" + ShownPath(folder + "\\" + name) + "\""), std::string::npos) << e.Message;
        }
    }
    EXPECT_EQ(ReadFileBytes(P("outside.txt").string()), "keep me");
    EXPECT_FALSE(fs::exists(P("escape")));
    EXPECT_THROW(WriteFileInNewFolder(Root() + "\\missing", "x", "x"), EFCreateError);
}

// A file may have two names (a saved page file and its working copy): every writer puts a new file
// under the name it writes, so the other name keeps its content.
TEST_F(FilesTest, NoWriterWritesIntoAFileThatHasAnotherName)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& folder, const std::string& name)> write;
    };
    const Case cases[] = {
        {"WriteFileBytes", [](auto& folder, auto& name) { WriteFileBytes(folder + "\\" + name, "new"); }},
        {"ReplaceFileBytes", [](auto& folder, auto& name) { ReplaceFileBytes(folder + "\\" + name, "new"); }},
        {"WriteScratchFileBytes", [](auto& folder, auto& name) { WriteScratchFileBytes(folder + "\\" + name, "new"); }},
        {"WriteFileInNewFolder", [](auto& folder, auto& name) { WriteFileInNewFolder(folder, name, "new"); }},
    };
    // a/page and b/page are hard links to one file. Each writer must put a new file under b/page,
    // so it reads "new" while a/page still reads "saved".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Root());
        Touch(P("a/page"), "saved");
        fs::create_directory(P("b"));
        fs::create_hard_link(P("a/page"), P("b/page"));
        c.write(Root() + "\\b", "page");
        EXPECT_EQ(ReadFileBytes(P("b/page").string()), "new");
        EXPECT_EQ(ReadFileBytes(P("a/page").string()), "saved");
    }
}

TEST_F(FilesTest, PathExistsForFilesFoldersAndLinksEvenDanglingOnes)
{
    Touch(P("file"));
    fs::create_directory(P("Folder"));
    fs::create_symlink(P("missing"), P("dangling"));
    ASSERT_EQ(::mkfifo(P("pipe").c_str(), 0600), 0);
    // A dangling link counts as present, a FIFO does not, and a path below a file is absent.
    const std::pair<const char*, bool> cases[] = {{"\\file", true},     {"\\FILE", true},      {"\\folder", true},
                                                  {"\\dangling", true}, {"\\missing", false},  {"\\pipe", false},
                                                  {"\\file\\x", false}};
    for (const auto& [written, exists] : cases)
        EXPECT_EQ(PathExists(Root() + written), exists) << written;
}

TEST_F(FilesTest, ReadRegularFileReadsWhatFileExistsFindsInOneOpen)
{
    Touch(P("data.bin"), std::string("\0\x01\xFFzz", 5));
    fs::create_directory(P("folder"));
    fs::create_symlink(P("data.bin"), P("link"));
    fs::create_symlink(P("missing.bin"), P("dangling"));
    ASSERT_EQ(::mkfifo(P("pipe").c_str(), 0600), 0);  // must not hang the reader
    struct stat data;
    ASSERT_EQ(::stat(P("data.bin").c_str(), &data), 0);

    // Links to regular files are followed. Missing names, folders, dangling links, FIFOs and paths
    // through a missing folder give nothing, and FileExists must agree case by case.
    struct Case {
        const char* written;
        const char* found;  // nullptr: no file
    } cases[] = {
        {"\\data.bin", "data.bin"}, {"\\DATA.BIN", "data.bin"}, {"\\link", "link"},     {"\\missing.bin", nullptr},
        {"\\folder", nullptr},     {"\\dangling", nullptr},    {"\\pipe", nullptr},     {"\\folder\\x\\y", nullptr},
    };
    for (const Case& c : cases) {
        const auto file = ReadRegularFile(Root() + c.written);
        EXPECT_EQ(file.has_value(), c.found != nullptr) << c.written;
        EXPECT_EQ(FileExists(Root() + c.written), c.found != nullptr) << c.written;
        if (!file || !c.found)
            continue;
        EXPECT_EQ(file->Bytes, std::string("\0\x01\xFFzz", 5)) << c.written;
        // HostPath is the name as found, so "link" stays "link" and is not "data.bin". Identity is
        // the device and inode of the file read, the same for all three names found.
        EXPECT_EQ(file->HostPath, P(c.found).string()) << c.written;
        EXPECT_EQ(file->Identity, (FileIdentity{uint64_t(data.st_dev), uint64_t(data.st_ino)})) << c.written;
    }

    // A file that is there and cannot be read is an error naming it, as ReadFileBytes gives.
    fs::create_symlink("/proc/self/mem", P("unreadable"));
    const std::string unreadable = Root() + "\\unreadable";
    try {
        ReadRegularFile(unreadable);
        ADD_FAILURE() << "read";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(e.Message.rfind("Cannot open file \"" + ShownPath(unreadable) + "\". ", 0), 0u) << e.Message;
    }
}

// A working copy is kept only when its file is the user's own and holds the very bytes: any other
// byte, length, owner or kind of entry, and a link even to such a file, do not count.
TEST_F(FilesTest, FileHoldsBytesOnlyForTheUsersOwnRegularFileOfThoseBytes)
{
    std::string bytes(200000, 'a');  // longer than one read
    bytes.back() = 'z';
    Touch(P("copy"), bytes);
    fs::create_symlink(P("copy"), P("link"));
    fs::create_directory(P("folder"));
    ASSERT_EQ(::mkfifo(P("pipe").c_str(), 0600), 0);  // must not hang the reader
    // Only the last of the 200000 bytes differs, so the whole content must be compared, not just a
    // prefix.
    std::string lastDiffers = bytes;
    lastDiffers.back() = 'y';
    const struct {
        const char* path;
        std::string bytes;
        bool holds;
    } cases[] = {
        {"\\copy", bytes, true},
        {"\\COPY", bytes, true},
        {"\\copy", lastDiffers, false},
        {"\\copy", bytes.substr(1), false},
        {"\\copy", bytes + "z", false},
        {"\\link", bytes, false},
        {"\\folder", "", false},
        {"\\pipe", "", false},
        {"\\missing", "", false},
    };
    // Only the exact bytes, under either letter case, hold. Last byte different, one byte short,
    // one byte longer, a link to the very file, a folder, a FIFO and a missing name all fail.
    for (const auto& c : cases)
        EXPECT_EQ(FileHoldsBytes(Root() + c.path, c.bytes), c.holds) << c.path << ", " << c.bytes.size() << " bytes";
    // The ownership case needs root to chown the file to uid 65534. After that the same bytes no
    // longer count.
    if (::geteuid() != 0)
        return;
    ASSERT_EQ(::chown(P("copy").c_str(), 65534, 65534), 0);
    EXPECT_FALSE(FileHoldsBytes(Root() + "\\copy", bytes)) << "another account's file";
}

// What LinkFileInNewFolder makes must be what WriteFileInNewFolder would have made, or nothing.
TEST_F(FilesTest, AFileIsLinkedIntoANewFolderOnlyWhenTheLinkIsWhatWritingItWouldMake)
{
    // mode is what a new file gets. The "another mode" case flips its owner-execute bit (0100) so
    // the source differs from it.
    const unsigned mode = NewFileMode();
    struct Case {
        const char* what;
        std::function<std::string()> source;  // prepares the source, returns its path
        bool linked;
        bool refuseLinks = false;
        // With expectOther, the identity of "other" is passed as the one expected, so the source
        // no longer matches what was supposedly read.
        bool expectOther = false;  // expect the identity of another file
    };
    const Case cases[] = {
        {"a file this process made", [&] { Touch(P("src"), "page"); return Root() + "\\SRC"; }, true},
        {"a link to such a file", [&] { Touch(P("src"), "page"); fs::create_symlink(P("src"), P("link")); return P("link").string(); }, false},
        {"a folder", [&] { fs::create_directory(P("src")); return P("src").string(); }, false},
        {"nothing", [&] { return P("src").string(); }, false},
        {"a file of another mode", [&] { Touch(P("src"), "page"); fs::permissions(P("src"), fs::perms(mode ^ 0100)); return P("src").string(); }, false},
        {"a file replaced since it was read", [&] { Touch(P("src"), "page"); return P("src").string(); }, false, false, true},
        {"a file system that refuses links", [&] { Touch(P("src"), "page"); return P("src").string(); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Root());
        fs::create_directories(P("new"));
        Touch(P("other"));
        // For the "nothing" case stat fails and st stays zeroed, and for the folder case it
        // describes the folder. Neither is linked, so those identities never match anything made.
        const std::string source = c.source();
        struct stat st{}, other{};
        ::stat(P("src").c_str(), &st);
        ::stat(P("other").c_str(), &other);
        const FileIdentity expected = c.expectOther ? FileIdentity{uint64_t(other.st_dev), uint64_t(other.st_ino)}
                                                    : FileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino)};
        int attempts = 0;
        // Only the refusing case installs the linker that refuses and counts, and it must see
        // exactly one attempt and no file made.
        std::optional<ScopedFileLinker> refusing;
        if (c.refuseLinks)
            refusing.emplace(std::make_unique<RefusingFileLinker>(&attempts));
        EXPECT_EQ(LinkFileInNewFolder(Root() + "\\new", "page", source, mode, &expected), c.linked);
        // symlink_status is used so that even a link left at new/page would count as something
        // made.
        EXPECT_EQ(fs::exists(fs::symlink_status(P("new/page"))), c.linked) << "something made";
        if (c.linked) {
            // A linked page is the same file as src and reads "page".
            EXPECT_TRUE(SameFile(P("new/page").string(), P("src").string()));
            EXPECT_EQ(ReadFileBytes(P("new/page").string()), "page");
        }
        EXPECT_EQ(attempts, c.refuseLinks ? 1 : 0);
    }

    // A name already taken stays as it is; names are checked as for writing.
    fs::remove_all(Root());
    Touch(P("src"), "page");
    Touch(P("new/page"), "taken");
    EXPECT_FALSE(LinkFileInNewFolder(Root() + "\\new", "page", P("src").string(), mode));
    EXPECT_EQ(ReadFileBytes(P("new/page").string()), "taken");
    EXPECT_TRUE(LinkFileInNewFolder(Root() + "\\new", "second", P("src").string(), mode)) << "without an identity";
    for (const char* name : {"", ".", "..", "../escape", "a/b"})
        EXPECT_THROW(LinkFileInNewFolder(Root() + "\\new", name, P("src").string(), mode), EFCreateError) << name;
    EXPECT_FALSE(fs::exists(P("escape")));
}

// One reading of a folder gives what a lookup of each file would: its regular files (through links),
// never a folder, a dangling link or something special; the new files of a new folder give their
// stamps as they are made, without another lookup.
TEST_F(FilesTest, AFoldersStampsAreThoseOfEachFileLookedUpAlone)
{
    // src holds two visible files, a hidden one, a folder, a link to a file, a dangling link, a
    // link to a folder and a FIFO. Only the three regular files and the file link may be stamped.
    Touch(P("src/autorun.bin"), "project");
    Touch(P("src/MainPage"), "page");
    Touch(P("src/.hidden"), "kept out of sight");
    fs::create_directories(P("src/sub"));
    Touch(P("target"), "linked");
    fs::create_symlink(P("target"), P("src/link"));
    fs::create_symlink(P("nowhere"), P("src/dangling"));
    fs::create_directory_symlink(P("src/sub"), P("src/folder link"));
    ASSERT_EQ(::mkfifo(P("src/fifo").c_str(), 0600), 0);

    const auto stamps = StampsOfFolder(Root() + "\\SRC");  // letter case matched as for every path
    ASSERT_TRUE(stamps);
    EXPECT_EQ(stamps->Folder, IdentityOf(P("src").string()));
    // The map sorts by bytes, which gives the expected order: "." first, then upper-case M, then
    // lower case.
    std::map<std::string, FileStamp> byName(stamps->Files.begin(), stamps->Files.end());
    std::vector<std::string> names;
    for (const auto& [name, stamp] : byName) {
        names.push_back(name);
        // Each stamp from the folder read must equal StampOfFile of that file looked up alone.
        EXPECT_EQ(StampOfFile(P("src/" + name).string()), stamp) << name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "MainPage", "autorun.bin", "link"}));
    EXPECT_FALSE(StampsOfFolder(Root() + "\\missing"));
    EXPECT_FALSE(StampsOfFolder(P("target").string())) << "a file is no folder";

    fs::create_directories(P("new"));
    // Both calls that make files return the stamp of what they made, and it must match a later
    // lookup.
    const FileStamp written = WriteFileInNewFolder(Root() + "\\new", "autorun.bin", "project");
    EXPECT_EQ(StampOfFile(P("new/autorun.bin").string()), written);
    FileStamp linked;
    ASSERT_TRUE(LinkFileInNewFolder(Root() + "\\new", "MainPage", P("src/MainPage").string(), NewFileMode(), nullptr,
                                    &linked));
    EXPECT_EQ(StampOfFile(P("new/MainPage").string()), linked);
}

TEST_F(FilesTest, NoFileIsLinkedAcrossFileSystems)
{
    // FolderOnAnotherFileSystem gives a folder on another device, or nothing, in which case the
    // test is skipped. Linking across devices must fail and leave no file.
    const auto elsewhere = FolderOnAnotherFileSystem(Root());
    if (!elsewhere)
        GTEST_SKIP() << "needs a writable /dev/shm on a file system of its own";
    Touch(P("src"), "page");
    const std::string folder = elsewhere->path().toStdString();
    EXPECT_FALSE(LinkFileInNewFolder(folder, "page", P("src").string(), NewFileMode()));
    EXPECT_FALSE(fs::exists(fs::path(folder) / "page"));
}

TEST_F(FilesTest, ListDirectoryIsSortedByUpperCaseNameAndDoesNotTakeLinksForFolders)
{
    Touch(P("list/b.txt"), "12345");
    Touch(P("list/A.txt"));
    Touch(P("list/.hidden"));
    fs::create_directory(P("list/Zed"));
    fs::create_directory(P("outside"));
    fs::create_directory_symlink(P("outside"), P("list/c-link"));

    const auto entries = ListDirectory(Root() + "\\LIST");
    std::vector<std::string> names;
    for (const auto& e : entries)
        names.push_back(e.Name);
    // The order is by upper-cased name (.HIDDEN, A.TXT, B.TXT, C-LINK, ZED). The link to a folder
    // is not reported as a folder, and a leading dot marks a name hidden.
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "A.txt", "b.txt", "c-link", "Zed"}));
    EXPECT_TRUE(entries[0].IsHidden);
    EXPECT_FALSE(entries[1].IsHidden);
    EXPECT_EQ(entries[2].Size, 5);
    EXPECT_FALSE(entries[3].IsDirectory);
    EXPECT_TRUE(entries[4].IsDirectory);
    // A missing folder lists as empty.
    EXPECT_TRUE(ListDirectory(Root() + "\\none").empty());

    EXPECT_TRUE(IsSymbolicLink(Root() + "\\LIST\\C-LINK"));
    EXPECT_FALSE(IsSymbolicLink(Root() + "\\list\\zed"));
    EXPECT_FALSE(IsSymbolicLink(Root() + "\\list\\missing"));
}

TEST_F(FilesTest, RemoveTreeRefusesRootsAndNeverFollowsLinks)
{
    // An empty path, the root in either separator form, and paths that come down to the root once
    // "." or ".." are resolved are all refused.
    for (const std::string refused : {"", "/", "\\", "/tmp/..", "//", "/./"})
        EXPECT_FALSE(RemoveTree(refused)) << refused;

    Touch(P("outside/precious.txt"));
    Touch(P("tree/sub/file.txt"));
    fs::create_directory_symlink(P("outside"), P("tree/sub/link-to-outside"));
    fs::create_symlink(P("outside/precious.txt"), P("tree/file-link"));

    // The removal deletes both links themselves and never what they lead to, so precious.txt
    // survives. Removing a tree that is already gone still succeeds.
    EXPECT_TRUE(RemoveTree(Root() + "\\TREE"));
    EXPECT_FALSE(fs::exists(P("tree")));
    EXPECT_TRUE(fs::exists(P("outside/precious.txt")));
    EXPECT_TRUE(RemoveTree(Root() + "\\tree"));  // already gone
}

TEST_F(FilesTest, IsInsideFolderComparesWholeComponentsOfCanonicalPaths)
{
    fs::create_directories(P("a/proj/sub"));
    fs::create_directories(P("a/proj2"));
    fs::create_directory_symlink(P("a/proj2"), P("a/proj/escape"));
    const std::string r = Root();
    // Inside means a whole-component prefix of the canonical path. proj2 is not inside proj, ".."
    // is resolved first, a link inside that leads out counts as outside, and an empty path or
    // folder is never inside.
    struct Case {
        std::string path, folder;
        bool inside;
    } cases[] = {
        {r + "/a/proj/sub/x.txt", r + "/a/proj", true},
        {r + "/a/proj", r + "/a/proj", true},
        {r + "/a/proj/sub", r + "/a/proj/", true},
        {r + "\\A\\PROJ\\sub\\new.txt", r + "\\a\\proj", true},
        {r + "/a/proj2/x.txt", r + "/a/proj", false},  // a sibling sharing the prefix
        {r + "/a/proj/../proj2", r + "/a/proj", false},
        {r + "/a/proj/escape/x.txt", r + "/a/proj", false},  // through a link that leaves the folder
        {r + "/a", r + "/a/proj", false},
        {"", r + "/a/proj", false},
        {r + "/a/proj/x", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInsideFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
}

// A link anywhere below the folder counts, also one that leads back inside; the folder itself may be
// one, and what does not exist yet is taken for the folders it will be made as.
TEST_F(FilesTest, IsLinkFreeInsideLooksAtEveryComponentBelowTheFolder)
{
    // Info Page leads to outside, Exit Page to outside/ICONS, Same Page back to Main Page within
    // app, and app-link to app itself.
    fs::create_directories(P("app/Option/Pages/Main Page/ICONS"));
    fs::create_directories(P("outside/ICONS"));
    fs::create_directory_symlink(P("outside"), P("app/Option/Pages/Info Page"));
    fs::create_directory_symlink(P("outside/ICONS"), P("app/Option/Pages/Exit Page"));
    fs::create_directory_symlink(P("app/Option/Pages/Main Page"), P("app/Option/Pages/Same Page"));
    fs::create_directory_symlink(P("app"), P("app-link"));
    const std::string r = Root();
    struct Case {
        std::string path, folder;
        bool linkFree;
    } cases[] = {
        {r + "/app/Option/Pages/Main Page/ICONS", r + "/app", true},
        {r + "\\app\\option\\PAGES\\Main Page\\ICONS\\001", r + "\\app", true},
        {r + "/app/Option/Pages/New Group/ICONS", r + "/app", true},  // yet to be made
        {r + "/app-link/Option/Pages/Main Page", r + "/app-link", true},  // the folder itself a link
        {r + "/app", r + "/app", true},
        {r + "/app/Option/Pages/Info Page/ICONS", r + "/app", false},
        {r + "/app/Option/Pages/Info Page", r + "/app", false},
        {r + "/app/Option/Pages/Exit Page/x", r + "/app", false},
        {r + "/app/Option/Pages/Same Page/ICONS", r + "/app", false},  // a link, though it stays inside
        {r + "/app/Option/../../outside", r + "/app", false},
        {r + "/application/x", r + "/app", false},  // a sibling sharing the prefix
        {r + "/outside", r + "/app", false},
        {r + "/app/x", "", false},
    };
    // Only links at or below the folder count. A folder that is itself a link is allowed, and a
    // tail that does not exist yet (New Group) is judged as plain folders to be made.
    for (const Case& c : cases)
        EXPECT_EQ(IsLinkFreeInside(c.path, c.folder), c.linkFree) << c.path << " in " << c.folder;
}

TEST(JoinInside, RefusesClimbingOutAndJoinsReferences)
{
    // Joining uses a backslash and drops a leading separator of the relative part and a trailing
    // one of the folder. "..." and "/" are kept as written. Any ".." component gives empty, even
    // one that stays inside as in a\..\b, and so does a zero byte.
    struct Case {
        std::string folder, relative, expected;
    } cases[] = {
        {"/p", "\\x\\y.txt", "/p\\x\\y.txt"},
        {"/p\\", "\\x", "/p\\x"},
        {"/p", "x/y", "/p\\x/y"},
        {"/p", "...\\x", "/p\\...\\x"},
        {"/p", "", "/p"},
        {"/p", "..\\x", ""},
        {"/p", "\\a\\..\\b", ""},
        {"/p", "a/../../b", ""},
        {"/p", "\\..", ""},
        {"/p", std::string("a\0b", 3), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinInside(c.folder, c.relative), c.expected) << c.folder << " + " << c.relative;
}

TEST_F(FilesTest, FileOperationsFollowTheSystemRules)
{
    // ForceDirectories makes every missing level and refuses an empty path.
    EXPECT_TRUE(ForceDirectories(Root() + "\\x\\y\\z"));
    EXPECT_TRUE(fs::is_directory(P("x/y/z")));
    EXPECT_FALSE(ForceDirectories(""));

    Touch(P("src.txt"), "source");
    Touch(P("dst.txt"), "old");
    // With its last argument true, CopyFile keeps an existing target. A missing source and a
    // folder source are refused.
    EXPECT_FALSE(CopyFile(Root() + "\\SRC.TXT", Root() + "\\dst.txt", true));
    EXPECT_EQ(ReadFileBytes(P("dst.txt").string()), "old");
    EXPECT_TRUE(CopyFile(Root() + "\\SRC.TXT", Root() + "\\DST.TXT", false));
    EXPECT_EQ(ReadFileBytes(P("dst.txt").string()), "source");
    EXPECT_FALSE(CopyFile(Root() + "\\missing", Root() + "\\new.txt", false));
    EXPECT_FALSE(CopyFile(Root() + "\\x", Root() + "\\new.txt", false));

    // RenameFile refuses an existing other target but allows a change of letter case of the same
    // file. The later rename from src.txt still finds SRC.TXT through case resolution.
    EXPECT_FALSE(RenameFile(Root() + "\\src.txt", Root() + "\\dst.txt"));  // the target exists
    EXPECT_TRUE(RenameFile(Root() + "\\src.txt", Root() + "\\SRC.TXT"));   // a change of case only
    EXPECT_TRUE(fs::exists(P("SRC.TXT")));
    EXPECT_FALSE(fs::exists(P("src.txt")));
    EXPECT_TRUE(RenameFile(Root() + "\\src.txt", Root() + "\\moved.txt"));
    EXPECT_TRUE(fs::exists(P("moved.txt")));

    // DeleteFile refuses folders, and a second delete of the same file fails.
    EXPECT_FALSE(DeleteFile(Root() + "\\x"));  // folders are not files
    EXPECT_TRUE(DeleteFile(Root() + "\\MOVED.txt"));
    EXPECT_FALSE(DeleteFile(Root() + "\\moved.txt"));
}

TEST_F(FilesTest, FileInUseWhenLockedOrNotWritable)
{
    Touch(P("free.bin"));
    Touch(P("locked.bin"));
    EXPECT_FALSE(IsFileInUse(Root() + "\\FREE.BIN"));
    EXPECT_FALSE(IsFileInUse(Root() + "\\missing.bin"));

    // The file counts as in use while another descriptor holds an exclusive flock on it, and is
    // free again once that descriptor is closed.
    int holder = ::open(P("locked.bin").c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_TRUE(IsFileInUse(Root() + "\\locked.bin"));
    ::close(holder);
    EXPECT_FALSE(IsFileInUse(Root() + "\\locked.bin"));
}

TEST_F(FilesTest, AFileInUseIsKeptWhereOthersAreDeleted)
{
    Touch(P("free.bin"));
    Touch(P("locked.bin"));
    fs::create_symlink(P("locked.bin"), P("link-to-locked"));
    fs::create_symlink(P("missing.bin"), P("dangling"));
    fs::create_directory(P("folder"));
    const int holder = ::open(P("locked.bin").c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // Free files and dangling links are removed. A locked file and a link to it are kept as InUse,
    // and a folder or missing name gives Failed.
    struct Case {
        const char* name;
        FileRemoval expected;
        bool there;  // afterwards
    } cases[] = {
        {"free.bin", FileRemoval::Removed, false}, {"locked.bin", FileRemoval::InUse, true},
        {"link-to-locked", FileRemoval::InUse, true}, {"dangling", FileRemoval::Removed, false},
        {"folder", FileRemoval::Failed, true},     {"missing.bin", FileRemoval::Failed, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeleteFileUnlessInUse(Root() + "\\" + c.name), c.expected) << c.name;
        EXPECT_EQ(fs::exists(fs::symlink_status(P(c.name))), c.there) << c.name;
    }
    ::close(holder);
    // Once the holder closes, the file must be free, so the deletion check took no lasting lock of
    // its own.
    EXPECT_FALSE(IsFileInUse(P("locked.bin").string())) << "the check left a lock behind";

    // Only an empty folder is removed by RemoveEmptyFolder; a link to one is not a folder.
    fs::create_directory(P("empty"));
    fs::create_directory_symlink(P("empty"), P("link-to-empty"));
    EXPECT_FALSE(RemoveEmptyFolder(Root() + "\\link-to-empty"));
    // The root holds files, so it is not removed.
    EXPECT_FALSE(RemoveEmptyFolder(Root() + "\\"));
    EXPECT_TRUE(fs::exists(P("locked.bin")));
    EXPECT_TRUE(RemoveEmptyFolder(Root() + "\\EMPTY"));
    EXPECT_FALSE(fs::exists(P("empty")));
}

TEST(ExecutablePath, ComesFromTheRunningProgramUnlessReplaced)
{
    const std::string real = ExecutablePath();
    EXPECT_EQ(real, fs::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(ExecutableFolder(), fs::path(real).parent_path().string());

    // The replacement path wins until an empty string restores the one read from /proc/self/exe.
    SetExecutablePathForTests("/opt/app/Pelldrin.exe");
    EXPECT_EQ(ExecutablePath(), "/opt/app/Pelldrin.exe");
    EXPECT_EQ(ExecutableFolder(), "/opt/app");
    SetExecutablePathForTests("");
    EXPECT_EQ(ExecutablePath(), real);
}

// A program's link names its file as the kernel names any open file: read here through an open
// file's own link, which the kernel writes the same way, for a file deleted or replaced while open.
TEST_F(FilesTest, AProgramFileDeletedOrReplacedWhileRunningKeepsItsName)
{
    // Names that already end in " (deleted)" are mixed with files that are deleted or replaced
    // while open. ProgramFileOfLink must give the file's own name in every case.
    enum class TThen { Kept, Deleted, Replaced };
    const struct {
        const char* Name;
        TThen Then;
        const char* Named;  // what ProgramFileOfLink gives, in the folder
    } cases[] = {
        {"Pelldrin.exe", TThen::Kept, "Pelldrin.exe"},
        {"Pelldrin.exe", TThen::Deleted, "Pelldrin.exe"},
        {"Pelldrin.exe", TThen::Replaced, "Pelldrin.exe"},
        {"Menü 日本 (deleted)", TThen::Kept, "Menü 日本 (deleted)"},
        {"Menü 日本 (deleted)", TThen::Deleted, "Menü 日本 (deleted)"},
        {"autorun.exe (deleted)", TThen::Replaced, "autorun.exe (deleted)"},
    };
    for (const auto& c : cases) {
        const std::string file = P(c.Name).string();
        SCOPED_TRACE(file + (c.Then == TThen::Kept ? " kept" : c.Then == TThen::Deleted ? " deleted" : " replaced"));
        Touch(file);
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        if (c.Then == TThen::Deleted)
            fs::remove(file);
        if (c.Then == TThen::Replaced) {
            Touch(P("new").string());
            fs::rename(P("new"), file);
        }
        // The link of an open descriptor is read as the kernel writes it, standing for a program's
        // own link.
        const std::string link = fs::read_symlink("/proc/self/fd/" + std::to_string(fd)).string();
        ::close(fd);
        // The suffix is present when the file was deleted or replaced, or when the name itself
        // ends with it.
        EXPECT_EQ(link.ends_with(" (deleted)"), c.Then != TThen::Kept || std::string(c.Name).ends_with(" (deleted)"))
            << link;
        EXPECT_EQ(ProgramFileOfLink(link), P(c.Named).string()) << link;
        fs::remove(file);
    }
}

TEST_F(FilesTest, AFolderCanBeWrittenWhereItOrTheNearestFolderAboveItTakesNewFiles)
{
    Touch(P("file"));
    fs::create_directories(P("mounted/inside"));
    struct Case {
        const char* Path;
        bool Writable;
    } cases[] = {
        {"", true},
        {"not/made/yet", true},
        {"file", false},
        {"file/below", false},
    };
    // The root and a path not made yet are writable, the latter judged by the nearest existing
    // folder. A file in the way, whether it is the path or lies above it, makes the path not
    // writable.
    for (const Case& c : cases)
        EXPECT_EQ(CanWriteInFolder(P(c.Path).string()), c.Writable) << c.Path;
    // On a read-only mount neither the folder nor one to be made in it can be written, for root too.
    const BindMount readOnly(P("mounted"), true);
    if (!readOnly.Reason().empty())
        GTEST_SKIP() << readOnly.Reason();
    for (const char* path : {"mounted", "mounted/inside", "mounted/not/made"})
        EXPECT_FALSE(CanWriteInFolder(P(path).string())) << path;
}

TEST(ListingOrder, MergedListingsSortAsOneFolderDoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Mixed case, a non-ASCII name, an underscore and digit strings. ListsBefore must order them
    // exactly as ListDirectory lists one folder, so merged listings sort the same way.
    const std::vector<std::string> names = {"b", "B", "a", "\xc3\xa4rger", "Zed", "_x", "10", "9"};
    for (const std::string& name : names)
        Touch(fs::path(dir.path().toStdString()) / name);
    std::vector<std::string> listed;
    for (const DirEntry& entry : ListDirectory(dir.path().toStdString()))
        listed.push_back(entry.Name);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(), ListsBefore);
    EXPECT_EQ(sorted, listed);
}

}  // namespace
