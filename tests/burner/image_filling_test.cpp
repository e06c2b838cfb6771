#include "burner/ImageFilling.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "BurnerTestSupport.h"
#include "tests/support/RecordingSound.h"

using namespace burner_test;

namespace {

class ImageFilling : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string Path(const std::string& rel) const { return dir.path().toStdString() + "/" + rel; }
    QTemporaryDir dir;
    Recorded r;
};

TEST_F(ImageFilling, TopFoldersBecomeRootDirectoriesAndTopFilesRootFiles)
{
    WriteFile(Path("proj/autorun.exe"), "exe");
    WriteFile(Path("proj/autorun.inf"), "inf");
    WriteFile(Path("proj/AutoRunSrc/autorun.bin"), "bin");
    AddFolderToImage(r.Cdb, Path("proj"));
    TDEntry* root = r.Cdb.RootDir();
    ASSERT_NE(r.Cdb.FindChild(root, "autorun.exe"), nullptr);
    EXPECT_EQ(r.Cdb.FindChild(root, "autorun.exe")->IsoName, "AUTORUN.EXE");
    EXPECT_NE(r.Cdb.FindChild(root, "autorun.inf"), nullptr);
    TDEntry* src = r.Cdb.FindDirByPath("\\AutoRunSrc");
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(src->IsoName, "AUTORUNSRC");
    EXPECT_EQ(src->JolietName, "AutoRunSrc");
    EXPECT_EQ(src->Parent, root);
    EXPECT_NE(r.Cdb.FindChild(src, "autorun.bin"), nullptr);
}

// What is left out is logged with its path and reason: ".doc" files exactly as written, names
// too long, files that cannot be read; other documents and read-only files go in.
TEST_F(ImageFilling, CreateFileRulesLogWhatTheyLeaveOut)
{
    const std::string n108 = std::string(104, 'x') + ".txt";
    WriteFile(Path("proj/Notes.doc"), "doc");
    WriteFile(Path("proj/Manual.DOC"), "doc");
    WriteFile(Path("proj/Manual.doc2"), "doc");
    WriteFile(Path("proj/locked.txt"), "ro");
    ASSERT_EQ(chmod(Path("proj/locked.txt").c_str(), 0444), 0);
    WriteFile(Path("proj/unreadable.txt"), "no");
    ASSERT_EQ(chmod(Path("proj/unreadable.txt").c_str(), 0), 0);
    WriteFile(Path("proj/" + n108), "long");
    UseCreateFileRules(r.Cdb);
    AddFolderToImage(r.Cdb, Path("proj"));
    TDEntry* root = r.Cdb.RootDir();
    EXPECT_EQ(r.Cdb.FindChild(root, "Notes.doc"), nullptr);
    EXPECT_TRUE(r.Logged("--- SKIPING; DOC FILE " + Path("proj/Notes.doc")));
    EXPECT_NE(r.Cdb.FindChild(root, "Manual.DOC"), nullptr);
    EXPECT_NE(r.Cdb.FindChild(root, "Manual.doc2"), nullptr);
    EXPECT_NE(r.Cdb.FindChild(root, "locked.txt"), nullptr);
    EXPECT_EQ(r.Cdb.FindChild(root, n108), nullptr);
    EXPECT_TRUE(r.Logged("--- SKIPING; FILE NAME LENGTH > 107 " + Path("proj/" + n108)));
    // Root reads every file whatever its mode; another user would find this one in use.
    if (geteuid() != 0) {
        EXPECT_EQ(r.Cdb.FindChild(root, "unreadable.txt"), nullptr);
        EXPECT_TRUE(r.Logged("--- SKIPING; FILE IS IN USE " + Path("proj/unreadable.txt")));
    }
}

TEST_F(ImageFilling, TheOptionsFileSetsTheComponentAndMissingKeysKeepItsValues)
{
    TBurnerOptions none = ReadBurnerOptions(Path("missing.ini"), r.Cdb);
    ApplyBurnerOptions(r.Cdb, none);
    EXPECT_TRUE(r.Cdb.JolietFileSystem);
    EXPECT_FALSE(r.Cdb.MakeBootable);
    EXPECT_EQ(r.Cdb.CacheSize(), 4194304);
    EXPECT_EQ(none.SessionNo, 0);

    WriteFile(Path("cfg/Pelldrin.ini"),
              "[Options]\r\nJolietFS=0\r\nBootable=1\r\nBootImage=/boot/x.img\r\nVolumeLable=Project CD\r\n"
              "CacheSize=1000\r\nCloseDisc=1\r\nSessionNo=2\r\nEjectDisc=1\r\n");
    const TBurnerOptions o = ReadBurnerOptions(Path("cfg/Pelldrin.ini"), r.Cdb);
    ApplyBurnerOptions(r.Cdb, o);
    EXPECT_FALSE(r.Cdb.JolietFileSystem);
    EXPECT_TRUE(r.Cdb.MakeBootable);
    EXPECT_EQ(r.Cdb.BootImageFile, "/boot/x.img");
    EXPECT_EQ(r.Cdb.IdVolume, "Project CD");
    EXPECT_EQ(r.Cdb.CacheSize(), 2097152);
    EXPECT_TRUE(r.Cdb.FinalizeDisc);
    EXPECT_TRUE(o.EjectDisc);
    EXPECT_EQ(o.SessionNo, 0);  // without ImportSession no session is imported

    // The largest setting takes no more than the ceiling.
    WriteFile(Path("cfg/Pelldrin.ini"), "[Options]\r\nCacheSize=2147483647\r\n");
    ApplyBurnerOptions(r.Cdb, ReadBurnerOptions(Path("cfg/Pelldrin.ini"), r.Cdb));
    EXPECT_EQ(r.Cdb.CacheSize(), kMaxCacheSize);

    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", Path("cfg").c_str(), 1);
    EXPECT_EQ(BurnerOptionsFile(), Path("cfg/Pelldrin.ini"));
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

// A folder named exactly "Installer" inside the project sounds the beep, through the sound
// service; other folders, and other spellings, are silent.
TEST_F(ImageFilling, AnInstallerFolderBeeps)
{
    WriteFile(Path("proj/AutoRunSrc/Installer/setup.txt"), "setup");
    WriteFile(Path("proj/AutoRunSrc/installer2/setup.txt"), "setup");
    WriteFile(Path("proj/AutoRunSrc/Pages/page.txt"), "page");
    auto* sound = new platform::RecordingSound;
    platform::ScopedSound scoped{std::unique_ptr<platform::ISoundService>(sound)};
    AddFolderToImage(r.Cdb, Path("proj"));
    EXPECT_EQ(sound->Calls, std::vector<std::string>{"beep"});
    EXPECT_NE(r.Cdb.FindDirByPath("\\AutoRunSrc\\Installer"), nullptr);
}

// A tree past a table is not written at all, whichever table it outgrows and wherever in the walk:
// the refusal names the limit and what the whole tree needs, folders without files not counted
// (they are never kept); a tree exactly at the limits is written whole.
TEST_F(ImageFilling, ATreePastATableIsRefusedWholeAndNothingIsWritten)
{
    WriteFile(Path("proj/autorun.inf"), "inf");
    for (int i = 0; i < 6; ++i)
        WriteFile(Path("proj/F" + std::to_string(i) + "/a.txt"), "a");
    WriteFile(Path("proj/F6/Sub/b.txt"), "b");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("proj/F6/Sub/Deeper"))));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("proj/F7/Hollow"))));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("proj/Empty" + std::to_string(i)))));
    // The tree needs the root and eight folders, and eight files beside the folders' own entries.
    const struct {
        int Dirs, Files;
        const char* Refusal;
    } cases[] = {
        {4, 600000, "MAXIMUM DIRECTORIES CAN BE 4 [THE FOLDER NEEDS 9 WITH THE ROOT]"},
        {1, 600000, "MAXIMUM DIRECTORIES CAN BE 1 [THE FOLDER NEEDS 9 WITH THE ROOT]"},
        {8, 600000, "MAXIMUM DIRECTORIES CAN BE 8 [THE FOLDER NEEDS 9 WITH THE ROOT]"},
        {20000, 10, "MAXIMUM FILES CAN BE 10 [THE FOLDER NEEDS 16, A FOLDER COUNTING AS ONE]"},
        {20000, 3, "MAXIMUM FILES CAN BE 3 [THE FOLDER NEEDS 16, A FOLDER COUNTING AS ONE]"},
        {9, 16, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Dirs) + " " + std::to_string(c.Files));
        Recorded filled;
        filled.Cdb.ResetImage(c.Files, c.Dirs);
        AddFolderToImage(filled.Cdb, Path("proj"));
        EXPECT_EQ(filled.Cdb.TableRoomRefusal(), c.Refusal);
        const std::string iso = Path("out.iso");
        const SaveResult saved = SaveAndWait(filled.Cdb, iso);
        EXPECT_EQ(saved.Calls, 1);
        EXPECT_EQ(saved.Error, c.Refusal);
        if (*c.Refusal) {
            EXPECT_FALSE(QFile::exists(QString::fromStdString(iso)));
            continue;
        }
        ASSERT_TRUE(HaveTool("isoinfo")) << "scripts/setup.sh installs isoinfo";
        const ToolRun listing = burner_test::Run("isoinfo", {"-i", QString::fromStdString(iso), "-J", "-f"});
        ASSERT_EQ(listing.Exit, 0) << listing.Out;
        for (const char* file : {"/autorun.inf", "/F0/a.txt", "/F5/a.txt", "/F6/Sub/b.txt"})
            EXPECT_NE(listing.Out.find(file), std::string::npos) << file << " is not on the image:\n" << listing.Out;
        QFile::remove(QString::fromStdString(iso));
    }
}

}  // namespace
