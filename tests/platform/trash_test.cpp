// Folders moved to the desktop's trash: the entry, its info file as other desktop tools read it,
// name clashes, links and what is refused.
#include "platform/Trash.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "tests/support/ByteNamedTempDir.h"
#include "tests/support/Python.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Binary mode writes the content byte for byte; the file keeps the default permissions.
void WriteContent(const fs::path& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }

// A file that cannot be opened reads as an empty string, because the stream gives no characters.
std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The info file read as a desktop tool reads it: an INI section whose Path is URL-escaped bytes.
struct ReadInfo {
    // Raw bytes after un-escaping, so a name that is not UTF-8 compares exactly with the folder's
    // path.
    std::string Path;
    std::string DeletionDate;
};
// interpolation=None keeps '%' escapes from being read as ConfigParser references, and
// optionxform=str keeps key case, so the script reads the file as a strict INI reader would; it
// prints the un-escaped Path bytes, a newline, then DeletionDate.
ReadInfo ReadWithPython(const fs::path& infoFile)
{
    QProcess python;
    python.start(PythonProgram(), {"-c",
                             "import sys, configparser, urllib.parse\n"
                             "c = configparser.ConfigParser(interpolation=None)\n"
                             "c.optionxform = str\n"
                             "c.read_string(sys.stdin.buffer.read().decode('utf-8'))\n"
                             "s = c['Trash Info']\n"
                             "path = urllib.parse.unquote_to_bytes(s['Path'])\n"
                             "sys.stdout.buffer.write(path + b'\\n' + s['DeletionDate'].encode())\n"});
    // The file comes on standard input: its name need not be UTF-8, which an argument in Qt text
    // cannot hold.
    python.write(QByteArray::fromStdString(Read(infoFile)));
    // Closing the write channel gives Python end of input; without it the stdin read would block
    // until waitForFinished gives up.
    python.closeWriteChannel();
    EXPECT_TRUE(python.waitForFinished());
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const std::string out = python.readAllStandardOutput().toStdString();
    const size_t end = out.find('\n');
    // No newline means Python printed nothing usable, so everything goes to Path and the date
    // stays empty, which fails the checks that follow.
    if (end == std::string::npos)
        return {out, {}};
    return {out.substr(0, end), out.substr(end + 1)};
}

class TrashTest : public ::testing::Test {
protected:
    // The trash sits inside the temporary folder, so no test touches the user's real trash; "app"
    // is where most moved folders live.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.Path();
        trash_ = root_ / "Trash";
        fs::create_directories(root_ / "app");
    }
    // A folder with a file in it.
    fs::path Folder(const fs::path& relative)
    {
        const fs::path folder = root_ / relative;
        fs::create_directories(folder / "ICONS");
        WriteContent(folder / "Label001", "template");
        return folder;
    }

    ByteNamedTempDir dir_;
    fs::path root_;
    fs::path trash_;
};

TEST_F(TrashTest, AFolderGoesWithAllItHoldsAndAnInfoFileSaysWhereFrom)
{
    // The name holds UTF-8 bytes and a '%', so the info file must escape '%' as %25 for Python's
    // unquote to give back these exact bytes.
    const fs::path folder = Folder("app/My Group \xC3\xBC%");
    DesktopTrash trash(trash_.string());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(trash.MoveToTrash(folder.string()));
    EXPECT_FALSE(fs::exists(folder));
    // With no clash, the entry keeps the folder's own name.
    const fs::path entry = trash_ / "files" / folder.filename();
    EXPECT_EQ(Read(entry / "Label001"), "template");
    EXPECT_TRUE(fs::is_directory(entry / "ICONS"));

    const ReadInfo info = ReadWithPython(trash_ / "info" / (folder.filename().string() + ".trashinfo"));
    EXPECT_EQ(info.Path, folder.string());
    // The date is parsed as local time with no zone, matching the format the test expects.
    const QDateTime deleted = QDateTime::fromString(QString::fromStdString(info.DeletionDate), "yyyy-MM-ddTHH:mm:ss");
    ASSERT_TRUE(deleted.isValid()) << info.DeletionDate;
    EXPECT_GE(deleted, before);
    EXPECT_LE(deleted, QDateTime::currentDateTime().addSecs(1));
}

// A folder named in Latin-1 bytes (a stick mounted with that character set) is named by its own
// bytes, not by a replacement character.
TEST_F(TrashTest, AFolderNamedInLatin1BytesIsNamedByItsBytes)
{
    // A lone \xFC is not valid UTF-8, so any conversion through text would turn it into a
    // replacement character.
    const fs::path folder = Folder("app/Men\xFC Gruppe");
    DesktopTrash trash(trash_.string());
    ASSERT_TRUE(trash.MoveToTrash(folder.string()));
    EXPECT_TRUE(fs::exists(trash_ / "files" / folder.filename() / "Label001"));
    const fs::path info = trash_ / "info" / (folder.filename().string() + ".trashinfo");
    EXPECT_EQ(ReadWithPython(info).Path, folder.string());
    // The raw file must hold %FC for the byte and %20 for the space, and the Path line ends right
    // after the name.
    EXPECT_NE(Read(info).find("/Men%FC%20Gruppe\n"), std::string::npos) << Read(info);
}

TEST(TrashInfo, ThePathIsEscapedByteByByteButForItsSeparators)
{
    struct Case {
        std::string path;
        std::string written;
    } cases[] = {
        {"/home/u/Men\xFC/Gruppe", "/home/u/Men%FC/Gruppe"},
        {"/home/u/My Group \xC3\xBC%", "/home/u/My%20Group%20%C3%BC%25"},
        {"/a/b~c-d_e.f/A9", "/a/b~c-d_e.f/A9"},
        {"/x/a#b?c&d=e;f\n", "/x/a%23b%3Fc%26d%3De%3Bf%0A"},
    };
    // A fixed time makes the expected text exact: each field is padded to two digits, as in 05, 06
    // and 07.
    const QDateTime deleted(QDate(2024, 5, 6), QTime(7, 8, 9));
    for (const Case& c : cases)
        EXPECT_EQ(TrashInfoText(c.path, deleted), "[Trash Info]\nPath=" + c.written + "\nDeletionDate=2024-05-06T07:08:09\n")
            << c.path;
}

TEST_F(TrashTest, SystemPathsAreResolvedAsTheFilesLayerDoes)
{
    const fs::path folder = Folder("app/Option/Objects/Buttons");
    DesktopTrash trash(trash_.string());
    // Backslashes and different letter case still reach the real folder, found case-insensitively
    // as the files layer finds it.
    ASSERT_TRUE(trash.MoveToTrash(root_.string() + "\\APP\\option\\Objects\\buttons"));
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::exists(trash_ / "files" / "Buttons" / "Label001"));
}

TEST_F(TrashTest, NameClashesCountOnAndEveryEntryKeepsItsOwnOrigin)
{
    DesktopTrash trash(trash_.string());
    // A stray entry without an info file also holds its name.
    fs::create_directories(trash_ / "files" / "Group.3");
    const std::vector<fs::path> folders = {Folder("a/Group"), Folder("b/Group"), Folder("c/Group")};
    for (const fs::path& folder : folders)
        ASSERT_TRUE(trash.MoveToTrash(folder.string())) << folder;
    // names[i] belongs to folders[i], in the order they were moved: the first takes the bare name,
    // and the counter starts at 2.
    const std::vector<std::string> names = {"Group", "Group.2", "Group.4"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(fs::exists(trash_ / "files" / names[i] / "Label001")) << names[i];
        EXPECT_EQ(ReadWithPython(trash_ / "info" / (names[i] + ".trashinfo")).Path, folders[i].string());
    }
    // The stray entry stays as it was, with no info file written for it.
    EXPECT_FALSE(fs::exists(trash_ / "info" / "Group.3.trashinfo"));
}

TEST_F(TrashTest, ALinkIsMovedAsTheLinkAndWhatItPointsToStays)
{
    const fs::path outside = Folder("outside");
    const fs::path group = Folder("app/Group");
    // One link is a whole folder pointing outside, the other a file link inside a moved folder.
    fs::create_directory_symlink(outside, root_ / "app" / "Linked");
    fs::create_symlink(outside / "Label001", group / "Label002");
    DesktopTrash trash(trash_.string());

    ASSERT_TRUE(trash.MoveToTrash((root_ / "app" / "Linked").string()));
    EXPECT_TRUE(fs::is_symlink(trash_ / "files" / "Linked"));
    ASSERT_TRUE(trash.MoveToTrash(group.string()));
    EXPECT_TRUE(fs::is_symlink(trash_ / "files" / "Group" / "Label002"));
    // Moving never follows a link, so the target's content and subfolder stay in place.
    EXPECT_EQ(Read(outside / "Label001"), "template") << "the link's target is untouched";
    EXPECT_TRUE(fs::is_directory(outside / "ICONS"));
}

TEST_F(TrashTest, NothingIsMovedForPathsThatCannotGo)
{
    Folder("app/Group");
    fs::create_directories(trash_);
    // The trash's own folders must be real folders: a link there would send entries elsewhere.
    fs::create_directory_symlink(root_ / "app", trash_ / "info");
    struct Case {
        std::string Path;
        fs::path Trash;
    } cases[] = {
        {"", root_ / "Trash2"},
        {"/", root_ / "Trash2"},
        {(root_ / "app" / "Missing").string(), root_ / "Trash2"},
        {(root_ / "app" / "Group").string(), trash_},
        {(root_ / "app" / "Group").string(), ""},
    };
    // Each case gets its own DesktopTrash: empty path, the root, a missing folder, a trash whose
    // info folder is a link, and an empty trash location.
    for (const Case& c : cases) {
        DesktopTrash trash(c.Trash.string());
        EXPECT_FALSE(trash.MoveToTrash(c.Path)) << c.Path << " into " << c.Trash;
    }
    EXPECT_TRUE(fs::exists(root_ / "app" / "Group" / "Label001"));
    EXPECT_FALSE(fs::exists(root_ / "app" / "Group.trashinfo"));
    EXPECT_FALSE(fs::exists(root_ / "Trash2" / "files" / "Missing"));
}

TEST(TrashNames, CountOnFromTwo)
{
    // Count 1 gives the bare name; from 2 on, ".n" follows the whole name, even one that already
    // has a dot.
    EXPECT_EQ(TrashEntryName("Group", 1), "Group");
    EXPECT_EQ(TrashEntryName("Group", 2), "Group.2");
    EXPECT_EQ(TrashEntryName("a.b", 12), "a.b.12");
}

TEST(TrashService, AScopedReplacementIsUsedAndTheDesktopTrashComesBack)
{
    struct Recording : ITrash {
        // The fake is owned and destroyed by ScopedTrash, so it records through a pointer into a
        // vector that outlives it.
        std::vector<std::string>* Paths;
        bool MoveToTrash(const std::string& path) override
        {
            Paths->push_back(path);
            return true;
        }
    };
    std::vector<std::string> paths;
    // The default service's address is taken before the scope, so it can be compared once the
    // scope restores it.
    ITrash* desktop = &Trash();
    {
        auto fake = std::make_unique<Recording>();
        fake->Paths = &paths;
        ScopedTrash scoped(std::move(fake));
        EXPECT_TRUE(Trash().MoveToTrash("C:\\x"));
    }
    EXPECT_EQ(paths, std::vector<std::string>{"C:\\x"});
    EXPECT_EQ(&Trash(), desktop);
}

}  // namespace
