/*
 * Tests of the image builder that TMyCDB provides. They cover adding files and folders, giving
 * them ISO 9660 and Joliet names, refusing what the tables or records cannot hold, and laying the
 * image out in sectors. Each fixture test starts from a fresh Recorded, whose Cdb is the image and
 * whose Lines collect every logged line with its level. Tests add entries through AddFileEntry,
 * AddDirEntry, CreatePath or AddDirectory, then check names, counts and lines. Directory numbers,
 * orders and sector fields are only read after BuildLayout has run, and WriteDescriptors is only
 * called after it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>

#include "burner/DirectoryRecords.h"
#include "burner/IsoNames.h"
#include "burner/MyCDB.h"
#include "burner/TableRoom.h"
#include "BurnerTestSupport.h"

using namespace burner_test;

namespace {

// Builds the listing of a plain one-byte file with a fixed time; tests that need a folder switch
// Attributes to faDirectory before adding it.
TListing File(const std::string& name, int64_t size = 1)
{
    TListing l;
    l.LongName = name;
    l.Attributes = faArchive;
    l.Size = size;
    l.Time = 1234567890000;
    return l;
}

// cdb is a reference into r, so r must be declared before it; dir is a scratch folder that is
// deleted with the fixture, and SetUp stops the test if it could not be made.
class ImageBuilder : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string Path(const std::string& rel) const { return dir.path().toStdString() + "/" + rel; }
    Recorded r;
    TMyCDB& cdb = r.Cdb;
    QTemporaryDir dir;
};

TEST_F(ImageBuilder, AFreshImageHoldsOnlyTheRoot)
{
    // DirCount includes the root, so a fresh image counts one.
    EXPECT_EQ(cdb.DirCount() - 1, 0);
    EXPECT_EQ(cdb.FileCount(), 0);
    TDEntry* root = cdb.RootDir();
    EXPECT_EQ(root->Path, "\\");
    EXPECT_EQ(root->IsoName, "CD_ROOT");
    EXPECT_EQ(root->JolietName, "CD Root Directory");
    EXPECT_EQ(root->Parent, root);
    EXPECT_EQ(cdb.FindDirByPath(""), root);
    EXPECT_EQ(cdb.FindDirByPath("\\"), root);
    // The default cache is 2048 sectors of 2048 bytes.
    EXPECT_EQ(cdb.CacheSize(), 4194304);
    EXPECT_EQ(cdb.Version(), "1.23");
    EXPECT_TRUE(cdb.JolietFileSystem && cdb.WritePostGap && cdb.FinalizeTrack && cdb.UnderrunProtection);
}

TEST_F(ImageBuilder, CacheSizeHasAFloorACeilingAndWholeSectors)
{
    // Cases of set size and resulting size. Anything below 1024 sectors, INT_MIN included, rises
    // to 2097152. Other sizes round down to whole sectors: 5000000 / 2048 = 2441.4, and 2441 ×
    // 2048 = 4999168. A value one byte under the ceiling drops a full sector, and anything above
    // the ceiling falls back to kMaxCacheSize.
    const std::pair<int, int> cases[] = {{1000, 2097152},          {5000000, 4999168},
                                         {2097152, 2097152},       {-2147483647 - 1, 2097152},
                                         {kMaxCacheSize, kMaxCacheSize}, {kMaxCacheSize + 2048, kMaxCacheSize},
                                         {kMaxCacheSize - 1, kMaxCacheSize - 2048}, {2147483647, kMaxCacheSize}};
    for (const auto& [set, got] : cases) {
        cdb.SetCacheSize(set);
        EXPECT_EQ(cdb.CacheSize(), got) << set;
    }
}

TEST_F(ImageBuilder, AFileWithoutADotGetsOneInBothNames)
{
    // AddFileEntry returns 1 when the file is added. The ISO record is 33 bytes plus "README.;1"
    // (9 bytes), which gives 42. The Joliet record is 33 plus 9 × 2 = 51, padded to the even 52.
    ASSERT_EQ(cdb.AddFileEntry(cdb.RootDir(), File("README"), 0, ""), 1);
    const TFEntry& e = *cdb.RootDir()->FirstChild;
    EXPECT_EQ(e.JolietName, "README.");
    EXPECT_EQ(e.IsoName, "README.");
    EXPECT_EQ(RecordIdentifier(e, TTree::Iso), "README.;1");
    EXPECT_EQ(RecordLength(RecordIdentifier(e, TTree::Iso).size()), 42);
    EXPECT_EQ(RecordLength(RecordIdentifier(e, TTree::Joliet).size()), 52);
}

TEST_F(ImageBuilder, ASecondNameDifferingInCaseIsRefusedUnlessReplacing)
{
    ASSERT_EQ(cdb.AddFileEntry(cdb.RootDir(), File("a.txt", 10), 0, ""), 1);
    ASSERT_EQ(cdb.AddFileEntry(cdb.RootDir(), File("b.txt", 20), 0, ""), 1);
    // Without ReplaceFile, a name equal to a sibling's apart from case is refused: the call
    // returns 0 and logs a level-4 line that names the source path.
    EXPECT_EQ(cdb.AddFileEntry(cdb.RootDir(), File("A.TXT", 30), 0, "/src/A.TXT"), 0);
    EXPECT_TRUE(r.Logged("--- SKIPING; NAME ALREADY IN FOLDER /src/A.TXT", 4));
    EXPECT_EQ(cdb.FileCount(), 2);

    cdb.ReplaceFile = true;
    // With ReplaceFile the existing entry takes the newcomer's name, length and source in place,
    // so the file count stays 2 and lookups by any case find it.
    EXPECT_EQ(cdb.AddFileEntry(cdb.RootDir(), File("A.TXT", 30), 0, "/src/A.TXT"), 1);
    const TFEntry* first = cdb.RootDir()->FirstChild;
    EXPECT_EQ(first->JolietName, "A.TXT");  // updated in place, still first
    EXPECT_EQ(first->IsoLength, 30);
    EXPECT_EQ(first->SourcePath, "/src/A.TXT");
    EXPECT_EQ(cdb.FileCount(), 2);
    EXPECT_EQ(cdb.FindChild(cdb.RootDir(), "a.TxT"), first);
}

// Readers drop trailing dots and blanks: a name of dots and blanks would read as ".", ".." or
// nothing, and one that differs from a sibling's only there would read as the sibling. Each is
// written under a safe name, with a line; a name of its own is kept.
TEST_F(ImageBuilder, NamesThatReadBackAsNoneOrAsASiblingsGetSafeNames)
{
    struct Entry {
        const char* name;
        bool folder;
    };
    struct Case {
        std::vector<Entry> added;
        std::vector<std::string> written;  // the root's children, in order
        std::vector<std::string> lines;
    };
    // Each case lists the entries added, their Joliet names in order, and the level-1 lines
    // expected. Each dot or blank of a name made only of them becomes "_", and a file also gets
    // "." appended. A name that reads back as a sibling's gets one more "_" until it is unique:
    // "a." becomes "a_", then "a " becomes "a__".
    const Case cases[] = {
        {{{".. ", false}, {". ", true}, {" ", true}, {".. .", true}},
         {"___.", "__", "_", "____"},
         {"NAME OF DOTS AND BLANKS ONLY ", "..  TO ___", ".  TO __", ".. . TO ____"}},
        {{{"a", true}, {"a.", true}, {"a ", true}}, {"a", "a_", "a__"},
         {"NAME READ AS ANOTHER IN ITS FOLDER \\A. TO a_", "NAME READ AS ANOTHER IN ITS FOLDER \\A  TO a__"}},
        {{{"a", false}, {"a..", false}, {"a ", false}, {"a", true}}, {"a.", "a_.", "a__.", "a___"}, {"a.. TO a_."}},
        {{{"b", true}, {"b", false}, {"b.txt", false}, {"b.txt.", false}, {"B.TXT ", false}},
         {"b", "b_.", "b.txt", "b.txt_", "B.TXT__"}, {}},
        {{{"plain.txt", false}, {"dir", true}, {".hidden", false}, {"a.b", true}},
         {"plain.txt", "dir", ".hidden", "a.b"}, {}},
    };
    for (const Case& c : cases) {
        Recorded fresh;
        TMyCDB& image = fresh.Cdb;
        for (const Entry& e : c.added) {
            TListing listing = File(e.name);
            if (e.folder) {
                listing.Attributes = faDirectory;
                ASSERT_NE(image.AddDirEntry(image.RootDir(), listing), nullptr) << e.name;
            } else {
                ASSERT_EQ(image.AddFileEntry(image.RootDir(), listing, 0, ""), 1) << e.name;
            }
        }
        // The root's children are read in list order, which here is the order they were added.
        std::vector<std::string> written;
        for (const TFEntry* child = image.RootDir()->FirstChild; child; child = child->Next)
            written.push_back(child->JolietName);
        EXPECT_EQ(written, c.written) << c.added.front().name;
        for (const std::string& text : c.lines) {
            bool logged = false;
            for (const auto& [line, level] : fresh.Lines)
                logged = logged || (level == 1 && line.find(text) != std::string::npos);
            EXPECT_TRUE(logged) << text;
        }
        // Only the case of plain names is checked for logging nothing at all; the fourth case also
        // expects no listed lines but is not checked for silence.
        if (c.lines.empty() && c.written.front() == "plain.txt") {
            EXPECT_TRUE(fresh.Lines.empty()) << fresh.Lines.front().first;
        }
        std::set<std::string> read;
        for (const std::string& name : written)
            EXPECT_TRUE(read.insert(ReadBackName(name)).second) << name << " reads as another";
    }
}

// Host names the Joliet tree cannot hold as they stand ("a*b.txt", "a\nb.txt") are mapped to one
// name ("a_b.txt"); a file whose name is that name as it stands keeps it, in whatever order the
// files come, and each mapped newcomer takes a twin's name with a line on one line. No file
// replaces another it was only mapped onto.
TEST_F(ImageBuilder, HostNamesMappedOntoOneNameNeverTakeAFilesOwnName)
{
    struct Case {
        const char* name;
        std::vector<std::string> added;  // host names, each file's source "/src/" + name
        bool replace;
        std::map<std::string, std::string> written;  // Joliet name: the host name of its file
        std::vector<std::string> lines;
    };
    // Each case gives the host names added, whether ReplaceFile is set, and the expected Joliet
    // name for each source. The file whose host name is "a_b.txt" keeps that name whether it comes
    // first or last. Mapped names get trailing underscores instead, with control characters shown
    // escaped in the log line.
    const Case cases[] = {
        {"own name first", {"a_b.txt", "a*b.txt"}, false,
         {{"a_b.txt", "a_b.txt"}, {"a_b.txt_", "a*b.txt"}},
         {"--- RENAMING; NAME MAPPED AS ANOTHER IN ITS FOLDER /src/a*b.txt TO a_b.txt_"}},
        {"own name last", {"a\nb.txt", "a\tb.txt", "a_b.txt"}, false,
         {{"a_b.txt", "a_b.txt"}, {"a_b.txt_", "a\tb.txt"}, {"a_b.txt__", "a\nb.txt"}},
         {"--- RENAMING; NAME MAPPED AS ANOTHER IN ITS FOLDER /src/a\\tb.txt TO a_b.txt_",
          "--- RENAMING; NAME MAPPED AS ANOTHER IN ITS FOLDER /src/a\\nb.txt TO a_b.txt__"}},
        {"replacing files", {"a_b.txt", "a:b.txt", "a\x1b" "b.txt"}, true,
         {{"a_b.txt", "a_b.txt"}, {"a_b.txt_", "a:b.txt"}, {"a_b.txt__", "a\x1b" "b.txt"}},
         {"--- RENAMING; NAME MAPPED AS ANOTHER IN ITS FOLDER /src/a\\x1Bb.txt TO a_b.txt__"}},
        {"a mapped name alone", {"a?b.txt"}, false, {{"a_b.txt", "a?b.txt"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorded fresh;
        fresh.Cdb.ReplaceFile = c.replace;
        for (const std::string& name : c.added)
            EXPECT_EQ(fresh.Cdb.AddFileEntry(fresh.Cdb.RootDir(), File(name), 0, "/src/" + name), 1) << name;
        std::map<std::string, std::string> written;
        for (const TFEntry* child = fresh.Cdb.RootDir()->FirstChild; child; child = child->Next) {
            // SourcePath is "/src/" plus the host name, so substr(5) recovers the host name.
            written[child->JolietName] = child->SourcePath.substr(5);
            // The short name of the file named so as it stands is that name's own.
            if (child->JolietName == "a_b.txt" && c.added.size() > 1) {
                EXPECT_EQ(child->IsoName, "A_B.TXT");
            }
        }
        EXPECT_EQ(written, c.written);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(fresh.Logged(line, 1)) << line;
        // No logged line may hold a raw newline, tab or escape byte, since each line must stay one
        // line.
        for (const auto& [line, level] : fresh.Lines)
            EXPECT_EQ(line.find_first_of("\n\t\x1b"), std::string::npos) << line;
        // One line for each file that took a twin's name, which is every written name but one.
        EXPECT_EQ(fresh.Lines.size(), c.written.size() - 1);
    }
}

// A Joliet record holds at most 255 bytes: 33 + 2 x (name + ";1") + 1.
TEST_F(ImageBuilder, NamesTooLongForARecordAreLeftOutWithALine)
{
    // The file limit is derived from the record size: 33 + 2 × (108 + 2) + 1 = 254 fits, while 109
    // characters would give 256. A folder has no ";1", so 110 characters give 33 + 220 = 253,
    // padded to 254, and 111 are too many.
    struct Case {
        std::string name;
        bool folder;
        bool kept;
    } cases[] = {
        {std::string(104, 'f') + ".txt", false, true},   // 108 characters
        {std::string(105, 'f') + ".txt", false, false},  // 109
        {std::string(108, 'n'), false, false},           // 108, and the added dot makes 109
        {std::string(107, 'n'), false, true},            // 107 + "."
        {std::string(110, 'd'), true, true},
        {std::string(111, 'd'), true, false},
    };
    for (const Case& c : cases) {
        // Lines are cleared so that a refused case shows exactly its own level-4 line.
        r.Lines.clear();
        const int files = cdb.FileCount();
        if (c.folder) {
            TListing l = File(c.name);
            l.Attributes = faDirectory;
            EXPECT_EQ(cdb.AddDirEntry(cdb.RootDir(), l) != nullptr, c.kept) << c.name.size();
        } else {
            EXPECT_EQ(cdb.AddFileEntry(cdb.RootDir(), File(c.name), 0, "/src/" + c.name), c.kept ? 1 : 0) << c.name.size();
        }
        EXPECT_EQ(cdb.FileCount(), files + (c.kept ? 1 : 0));
        if (!c.kept) {
            ASSERT_EQ(r.Lines.size(), 1u) << c.name.size();
            EXPECT_EQ(r.Lines[0].second, 4);
        }
    }
    cdb.BuildLayout(true, nullptr);
    // Must run after BuildLayout, which places the records it writes.
    cdb.WriteDescriptors();  // every kept record fits its length byte
    for (TFEntry* e : cdb.Tree().FileTable)
        EXPECT_LE(RecordLength(RecordIdentifier(*e, TTree::Joliet).size()), 255);
}

TEST_F(ImageBuilder, CreatePathMakesEveryMissingFolder)
{
    // The trailing backslash ends the path. Every missing level is created, and the deepest folder
    // is returned.
    TDEntry* b = cdb.CreatePath("\\A\\B\\");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->IsoName, "B");
    EXPECT_EQ(b->Parent->IsoName, "A");
    EXPECT_EQ(b->Parent->Parent, cdb.RootDir());
    // Lookups ignore case and need no trailing backslash.
    EXPECT_EQ(cdb.FindDirByPath("\\a\\b"), b);
    // ISO names are upper case with blanks turned to "_", while the Joliet name keeps the host's
    // case.
    EXPECT_EQ(cdb.CreatePath("\\My Files\\")->IsoName, "MY_FILES");
    EXPECT_EQ(cdb.CreatePath("\\AutoRunSrc\\")->IsoName, "AUTORUNSRC");
    EXPECT_EQ(cdb.CreatePath("\\AutoRunSrc\\")->JolietName, "AutoRunSrc");
}

TEST_F(ImageBuilder, IsoNamesNeverRepeatInADirectory)
{
    // Folders clashing in 13 characters, and twelve file names sharing their first six.
    TDEntry* one = cdb.CreatePath("\\AutoRunSource1\\");
    TDEntry* two = cdb.CreatePath("\\AutoRunSource2\\");
    EXPECT_EQ(one->IsoName, "AUTORUNSOURCE");
    EXPECT_EQ(two->IsoName, "AUTORUNSOUR_1");
    std::set<std::string> names;
    for (int i = 1; i <= 12; ++i)
        ASSERT_EQ(cdb.AddFileEntry(one, File("sharedname" + std::to_string(i) + ".txt"), 0, ""), 1);
    for (TFEntry* e = one->FirstChild; e; e = e->Next) {
        EXPECT_LE(e->IsoName.size(), 12u) << e->IsoName;
        EXPECT_TRUE(names.insert(e->IsoName).second) << e->IsoName;
    }
    EXPECT_EQ(names.size(), 12u);
    EXPECT_TRUE(names.count("SHAREDNA.TXT"));
    EXPECT_TRUE(names.count("SHARED_9.TXT"));
    EXPECT_TRUE(names.count("SHARE_11.TXT"));
}

TEST_F(ImageBuilder, DirectoriesAreNumberedByParentThenName)
{
    // B is created before A, yet A is numbered 2 because siblings are ordered by name. C, the
    // child of A, comes after all of the root's children.
    TDEntry* b = cdb.CreatePath("\\B\\");
    TDEntry* a = cdb.CreatePath("\\A\\");
    TDEntry* c = cdb.CreatePath("\\A\\C\\");
    cdb.BuildLayout(true, nullptr);
    EXPECT_EQ(cdb.RootDir()->Number, 1u);
    EXPECT_EQ(a->Number, 2u);
    EXPECT_EQ(b->Number, 3u);
    EXPECT_EQ(c->Number, 4u);
    const std::vector<TDEntry*> expected{cdb.RootDir(), a, b, c};
    EXPECT_EQ(cdb.Tree().IsoDirOrder, expected);
    EXPECT_EQ(cdb.Tree().JolietDirOrder, expected);
}

TEST_F(ImageBuilder, ADeepTreeIsOrderedWithParentsFirst)
{
    // Created deepest-name-first so that every level must move.
    std::string path;
    // Each level adds a folder under the previous Z, Y, X chain and a top-level folder A, B, C.
    for (int level = 0; level < 12; ++level) {
        path += "\\" + std::string(1, char('Z' - level));
        cdb.CreatePath(path + "\\");
        cdb.CreatePath("\\" + std::string(1, char('A' + level)) + "\\");
    }
    cdb.BuildLayout(true, nullptr);
    const auto& order = cdb.Tree().IsoDirOrder;
    // Every folder follows its parent, parents' numbers never go down, and numbers run 1, 2, 3 in
    // order.
    for (size_t i = 1; i < order.size(); ++i) {
        EXPECT_LT(order[i]->Parent->Number, order[i]->Number);
        EXPECT_LE(order[i - 1]->Parent->Number, order[i]->Parent->Number);
        EXPECT_EQ(order[i]->Number, i + 1);
    }
}

struct LayoutCase {
    bool joliet;
    uint32_t lPath, mPath, jolietL, isoDir, jolietDir;
};

TEST_F(ImageBuilder, AFirstSessionIsLaidOutSectorBySector)
{
    // With Joliet, two descriptors and the terminator fill sectors 16 to 18. The two ISO path
    // tables then take 19 and 20, the two Joliet tables 21 and 22, and the two directory areas 23
    // and 24. Without Joliet, everything moves down one sector and the Joliet fields stay 0.
    const LayoutCase cases[] = {{true, 19, 20, 21, 23, 24}, {false, 18, 19, 0, 20, 0}};
    for (const LayoutCase& c : cases) {
        // ResetImage empties the tree between cases.
        cdb.ResetImage(kDefaultFileCapacity, kDefaultDirCapacity);
        cdb.JolietFileSystem = c.joliet;
        cdb.AddFileEntry(cdb.RootDir(), File("one.bin", 1), 0, "/x/one.bin");
        cdb.AddFileEntry(cdb.RootDir(), File("two.bin", 2049), 0, "/x/two.bin");
        cdb.BuildLayout(true, nullptr);
        EXPECT_EQ(cdb.IsoLPathSector, c.lPath);
        EXPECT_EQ(cdb.IsoMPathSector, c.mPath);
        if (c.joliet) {
            EXPECT_EQ(cdb.JolietLPathSector, c.jolietL);
            EXPECT_EQ(cdb.JolietMPathSector, c.jolietL + 1);
        }
        EXPECT_EQ(cdb.IsoDirAreaSector, c.isoDir);
        EXPECT_EQ(cdb.JolietDirAreaSector, c.jolietDir);
        EXPECT_EQ(cdb.FirstFileSector, 150u);
        const TFEntry* one = cdb.RootDir()->FirstChild;
        // IsoSector is counted from FirstFileSector. The one-byte file takes sector 150, and the
        // 2049-byte file takes two sectors, 151 and 152, so the volume ends at 153.
        EXPECT_EQ(one->IsoSector + cdb.FirstFileSector, 150u);
        EXPECT_EQ(one->Next->IsoSector + cdb.FirstFileSector, 151u);
        EXPECT_EQ(cdb.VolumeEnd, 153);
        // With the post gap 300 sectors are written, and without it only the volume's 153.
        EXPECT_EQ(cdb.SectorsToWrite(), 300);
        cdb.WritePostGap = false;
        EXPECT_EQ(cdb.SectorsToWrite(), 153);
        cdb.WritePostGap = true;
    }
}

TEST_F(ImageBuilder, FoldersWithoutFilesAreRemoved)
{
    WriteFile(Path("src/keep/deep/file.txt"), "data");
    std::filesystem::create_directories(Path("src/empty/inner/innermost"));
    std::filesystem::create_directories(Path("hollow/inner/innermost"));
    // Folders that hold no file anywhere beneath them are not added, so EMPTY is missing while
    // KEEP and DEEP remain.
    ASSERT_EQ(cdb.AddDirectory(cdb.RootDir(), Path("src"), false, true, 63, "*.*"), 1);
    EXPECT_NE(cdb.FindDirByPath("\\KEEP\\DEEP"), nullptr);
    EXPECT_EQ(cdb.FindDirByPath("\\EMPTY"), nullptr);
    cdb.FlattenPaths = true;
    ASSERT_EQ(cdb.AddDirectory(cdb.RootDir(), Path("hollow"), true, true, 63, "*.*"), 1);
    EXPECT_EQ(cdb.FindDirByPath("\\HOLLOW\\INNER"), nullptr);
    // With FlattenPaths, the top folder of an empty tree is still added and is only dropped by
    // RemoveEmptyDirs.
    EXPECT_NE(cdb.FindDirByPath("\\HOLLOW"), nullptr);  // kept until RemoveEmptyDirs
    cdb.RemoveEmptyDirs();
    EXPECT_EQ(cdb.FindDirByPath("\\HOLLOW"), nullptr);
    // Root, KEEP and DEEP; the file count includes folders as entries.
    EXPECT_EQ(cdb.DirCount(), 3);
    EXPECT_EQ(cdb.FileCount(), 3);  // keep, deep, file.txt
}

TEST_F(ImageBuilder, OnlyRegularFilesAndRealFoldersAreTaken)
{
    WriteFile(Path("src/real/a.txt"), "a");
    WriteFile(Path("elsewhere/b.txt"), "b");
    ASSERT_EQ(symlink(Path("elsewhere").c_str(), Path("src/linked").c_str()), 0);
    ASSERT_EQ(symlink(Path("elsewhere/b.txt").c_str(), Path("src/filelink.txt").c_str()), 0);
    ASSERT_EQ(mkfifo(Path("src/pipe").c_str(), 0644), 0);
    // A link to a folder is skipped with a level-4 line, a link to a file is taken, and a pipe is
    // skipped.
    ASSERT_EQ(cdb.AddDirectory(cdb.RootDir(), Path("src"), false, true, 63, "*.*"), 1);
    EXPECT_EQ(cdb.FindDirByPath("\\LINKED"), nullptr);
    EXPECT_NE(cdb.FindChild(cdb.RootDir(), "filelink.txt"), nullptr);
    EXPECT_EQ(cdb.FindChild(cdb.RootDir(), "pipe."), nullptr);
    EXPECT_TRUE(r.Logged("--- SKIPING; LINK TO A FOLDER " + Path("src/linked"), 4));
    EXPECT_TRUE(r.Logged("--- SKIPING; NOT A REGULAR FILE " + Path("src/pipe"), 4));
    // Return codes seen here are 1 for a skipped pipe, 255 for a missing source, and 0 for a
    // destination folder that does not exist, the last logged at level 4.
    EXPECT_EQ(cdb.AddFile("\\", Path("src/pipe"), false), 1);
    EXPECT_EQ(cdb.AddFile("\\", Path("src/none"), false), 255);
    EXPECT_EQ(cdb.AddFile("\\Nowhere\\", Path("src/real/a.txt"), false), 0);
    EXPECT_TRUE(r.Logged("INVALID DESTINATION PATH", 4));
}

TEST_F(ImageBuilder, AFileOfFourGibibytesIsLeftOutNotWrapped)
{
    const std::string big = Path("big.bin");
    {
        std::ofstream(big, std::ios::binary).put('x');
    }
    ASSERT_EQ(truncate(big.c_str(), 4294967296ll), 0);  // sparse: no disc space is used
    // 4294967296 is 2^32 and is left out with a line even though AddFile returns 1. One byte less,
    // 4294967295, is added.
    EXPECT_EQ(cdb.AddFile("\\", big, false), 1);
    EXPECT_EQ(cdb.FileCount(), 0);
    EXPECT_TRUE(r.Logged("--- SKIPING; FILE SIZE >= 4 GB " + big, 4));
    ASSERT_EQ(truncate(big.c_str(), 4294967295ll), 0);
    EXPECT_EQ(cdb.AddFile("\\", big, false), 1);
    EXPECT_EQ(cdb.FileCount(), 1);
    std::filesystem::remove(big);
}

TEST_F(ImageBuilder, FullTablesAreReportedAndNothingHalfAdded)
{
    // Room for two folders and two entries. The root takes one folder slot, and A takes the other
    // folder slot and one entry.
    cdb.ResetImage(2, 2);
    EXPECT_EQ(cdb.TableRoomRefusal(), "");
    EXPECT_NE(cdb.CreatePath("\\A\\"), nullptr);  // one directory and one entry
    // A second folder would need three with the root, so it is refused.
    EXPECT_EQ(cdb.CreatePath("\\B\\"), nullptr);
    EXPECT_EQ(cdb.TableRoomRefusal(), "MAXIMUM DIRECTORIES CAN BE 2 [THE FOLDER NEEDS 3 WITH THE ROOT]");
    EXPECT_EQ(cdb.AddFileEntry(cdb.RootDir(), File("x.txt"), 0, ""), 1);
    EXPECT_EQ(cdb.AddFileEntry(cdb.RootDir(), File("y.txt"), 0, ""), 0);
    // Refusals accumulate, joined by "; ", until ResetImage clears them.
    EXPECT_EQ(cdb.TableRoomRefusal(), "MAXIMUM DIRECTORIES CAN BE 2 [THE FOLDER NEEDS 3 WITH THE ROOT]; "
                                      "MAXIMUM FILES CAN BE 2 [THE FOLDER NEEDS 4, A FOLDER COUNTING AS ONE]");
    EXPECT_EQ(cdb.FileCount(), 2);
    EXPECT_EQ(cdb.DirCount(), 2);
    cdb.ResetImage(2, 2);
    EXPECT_EQ(cdb.TableRoomRefusal(), "");
}

// The decision alone, at and past each limit: a table exactly full is no refusal.
TEST(ImageTables, ATreePastATableIsRefusedNamingTheLimitAndTheNeed)
{
    // A need equal to a capacity is no refusal. Needs are shown with thousands separators, and
    // both limits are reported when both are passed.
    const struct {
        int64_t Dirs, Files;
        int DirCapacity, FileCapacity;
        const char* Refusal;
    } cases[] = {
        {20000, 600000, 20000, 600000, ""},
        {1, 0, 1, 0, ""},
        {25001, 49751, 20000, 600000, "MAXIMUM DIRECTORIES CAN BE 20000 [THE FOLDER NEEDS 25,001 WITH THE ROOT]"},
        {3, 600001, 20000, 600000, "MAXIMUM FILES CAN BE 600000 [THE FOLDER NEEDS 600,001, A FOLDER COUNTING AS ONE]"},
        {5, 9, 4, 8,
         "MAXIMUM DIRECTORIES CAN BE 4 [THE FOLDER NEEDS 5 WITH THE ROOT]; "
         "MAXIMUM FILES CAN BE 8 [THE FOLDER NEEDS 9, A FOLDER COUNTING AS ONE]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImageTableRefusal(c.Dirs, c.Files, c.DirCapacity, c.FileCapacity), c.Refusal) << c.Dirs << " " << c.Files;
}

TEST_F(ImageBuilder, RemovingAFolderTakesItsWholeSubtree)
{
    cdb.CreatePath("\\A\\B\\C\\");
    TDEntry* a = cdb.FindDirByPath("\\A");
    cdb.AddFileEntry(cdb.FindDirByPath("\\A\\B\\C"), File("f.txt"), 0, "");
    cdb.AddFileEntry(cdb.RootDir(), File("g.txt"), 0, "");
    // Removing the root is refused, so all four folders stay.
    cdb.RemoveDir(cdb.RootDir());  // refused
    EXPECT_EQ(cdb.DirCount(), 4);
    // Removing A also removes B, C and f.txt, leaving only the root, g.txt, and the root in the
    // directory order.
    cdb.RemoveDir(a);
    EXPECT_EQ(cdb.DirCount(), 1);
    EXPECT_EQ(cdb.FileCount(), 1);
    EXPECT_EQ(cdb.FindDirByPath("\\A\\B"), nullptr);
    EXPECT_EQ(cdb.RootDir()->FirstChild->JolietName, "g.txt");
    EXPECT_EQ(cdb.Tree().IsoDirOrder.size(), 1u);
}

}  // namespace
