// Folders moved to the desktop's trash: the entry, its info file as other desktop tools read it,
// name clashes, links and what is refused.
#include "platform/Trash.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "tests/support/Python.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

void WriteContent(const fs::path& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }

std::string Read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The info file read as a desktop tool reads it: an INI section whose Path is URL-escaped.
struct ReadInfo {
    std::string Path;
    std::string DeletionDate;
};
ReadInfo ReadWithPython(const fs::path& infoFile)
{
    QProcess python;
    python.start(PythonProgram(), {"-c",
                             "import sys, configparser, urllib.parse\n"
                             "c = configparser.ConfigParser(interpolation=None)\n"
                             "c.optionxform = str\n"
                             "c.read(sys.argv[1], encoding='utf-8')\n"
                             "s = c['Trash Info']\n"
                             "sys.stdout.write(urllib.parse.unquote(s['Path']) + '\\n' + s['DeletionDate'])\n",
                             QString::fromStdString(infoFile.string())});
    EXPECT_TRUE(python.waitForFinished());
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(python.readAllStandardOutput());
    return {out.section('\n', 0, 0).toStdString(), out.section('\n', 1).toStdString()};
}

class TrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        root_ = fs::path(dir_.path().toStdString());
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

    QTemporaryDir dir_;
    fs::path root_;
    fs::path trash_;
};

TEST_F(TrashTest, AFolderGoesWithAllItHoldsAndAnInfoFileSaysWhereFrom)
{
    const fs::path folder = Folder("app/My Group \xC3\xBC%");
    DesktopTrash trash(trash_.string());
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(trash.MoveToTrash(folder.string()));
    EXPECT_FALSE(fs::exists(folder));
    const fs::path entry = trash_ / "files" / folder.filename();
    EXPECT_EQ(Read(entry / "Label001"), "template");
    EXPECT_TRUE(fs::is_directory(entry / "ICONS"));

    const ReadInfo info = ReadWithPython(trash_ / "info" / (folder.filename().string() + ".trashinfo"));
    EXPECT_EQ(info.Path, folder.string());
    const QDateTime deleted = QDateTime::fromString(QString::fromStdString(info.DeletionDate), "yyyy-MM-ddTHH:mm:ss");
    ASSERT_TRUE(deleted.isValid()) << info.DeletionDate;
    EXPECT_GE(deleted, before);
    EXPECT_LE(deleted, QDateTime::currentDateTime().addSecs(1));
}

TEST_F(TrashTest, SystemPathsAreResolvedAsTheFilesLayerDoes)
{
    const fs::path folder = Folder("app/Option/Objects/Buttons");
    DesktopTrash trash(trash_.string());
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
    const std::vector<std::string> names = {"Group", "Group.2", "Group.4"};
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(fs::exists(trash_ / "files" / names[i] / "Label001")) << names[i];
        EXPECT_EQ(ReadWithPython(trash_ / "info" / (names[i] + ".trashinfo")).Path, folders[i].string());
    }
    EXPECT_FALSE(fs::exists(trash_ / "info" / "Group.3.trashinfo"));
}

TEST_F(TrashTest, ALinkIsMovedAsTheLinkAndWhatItPointsToStays)
{
    const fs::path outside = Folder("outside");
    const fs::path group = Folder("app/Group");
    fs::create_directory_symlink(outside, root_ / "app" / "Linked");
    fs::create_symlink(outside / "Label001", group / "Label002");
    DesktopTrash trash(trash_.string());

    ASSERT_TRUE(trash.MoveToTrash((root_ / "app" / "Linked").string()));
    EXPECT_TRUE(fs::is_symlink(trash_ / "files" / "Linked"));
    ASSERT_TRUE(trash.MoveToTrash(group.string()));
    EXPECT_TRUE(fs::is_symlink(trash_ / "files" / "Group" / "Label002"));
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
    EXPECT_EQ(TrashEntryName("Group", 1), "Group");
    EXPECT_EQ(TrashEntryName("Group", 2), "Group.2");
    EXPECT_EQ(TrashEntryName("a.b", 12), "a.b.12");
}

TEST(TrashService, AScopedReplacementIsUsedAndTheDesktopTrashComesBack)
{
    struct Recording : ITrash {
        std::vector<std::string>* Paths;
        bool MoveToTrash(const std::string& path) override
        {
            Paths->push_back(path);
            return true;
        }
    };
    std::vector<std::string> paths;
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
