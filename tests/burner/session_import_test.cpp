// Reading an earlier session's tree back: names, dates and sectors as the records give them, and
// hostile records (cycles, lengths past their record or the session, bad names and dates) kept
// from doing harm.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <map>

#include "burner/SessionImport.h"
#include "tests/burner/BurnerTestSupport.h"

using namespace burner_test;

namespace {

std::string Ucs2Bytes(const std::string& ascii)
{
    std::string out;
    for (char c : ascii) {
        out += '\0';
        out += c;
    }
    return out;
}

std::string Record(const std::string& id, uint32_t extent, uint32_t size, bool dir, int month = 6, int idLength = -1)
{
    std::string r(33, '\0');
    r += id;
    if (r.size() % 2)
        r += '\0';
    // The length byte is set only after the pad, so it counts the pad byte too.
    r[0] = char(r.size());
    for (int i = 0; i < 4; ++i) {
        r[2 + i] = char(extent >> (8 * i));
        r[10 + i] = char(size >> (8 * i));
    }
    r[18] = char(120);
    r[19] = char(month);
    r[20] = 15;
    r[21] = 10;
    r[25] = dir ? 2 : 0;
    r[32] = char(idLength < 0 ? int(id.size()) : idLength);
    return r;
}

// The "." and ".." records, identifiers 00 and 01, both point at the directory's own sector; every
// directory sector built here starts with them.
std::string DotRecords(uint32_t self) { return Record(std::string(1, '\0'), self, 2048, true) + Record(std::string(1, '\1'), self, 2048, true); }

// Pads the records to one 2048-byte sector with zeros. The zero after the last record reads as a
// record length of zero, which ends that sector's records.
std::string Sector(const std::string& records)
{
    std::string s = records;
    s.resize(2048, '\0');
    return s;
}

// An in-memory disc that maps a sector number to its 2048 bytes. The reader fails for any sector
// not in the map. The reader captures this, so the Disc must outlive any importer given that
// reader.
struct Disc {
    std::map<uint32_t, std::string> Sectors;
    TSessionImporter::SectorReader Reader()
    {
        return [this](uint32_t lba, uint8_t* out) {
            const auto found = Sectors.find(lba);
            if (found == Sectors.end())
                return false;
            std::memcpy(out, found->second.data(), 2048);
            return true;
        };
    }
};

}  // namespace

TEST(SessionImport, AJolietTreeKeepsItsNamesSectorsAndStopsAtACycle)
{
    Recorded r;
    Disc disc;
    // The root at sector 20 holds a file and "sub". Sub, at sector 21, holds "x;1" and "loop",
    // whose extent is the root's sector 20 again, making a cycle.
    disc.Sectors[20] = Sector(DotRecords(20) + Record(Ucs2Bytes("a.txt;1"), 30, 10, false) + Record(Ucs2Bytes("sub"), 21, 2048, true));
    disc.Sectors[21] = Sector(DotRecords(21) + Record(Ucs2Bytes("x;1"), 31, 5, false) + Record(Ucs2Bytes("loop"), 20, 2048, true));
    // The last two arguments bound the session, here 0 and 100; every extent in this test lies
    // inside them.
    TSessionImporter importer(r.Cdb, disc.Reader(), 0, 100);
    // ImportTree gets the root's extent and its byte length. Its last argument is true in every
    // test with UCS-2 identifiers and false for the single-byte names of the depth test.
    EXPECT_TRUE(importer.ImportTree(20, 2048, nullptr, true));
    // The ";1" version is dropped from the stored name, and folder paths below are looked up in
    // upper case.
    TFEntry* a = r.Cdb.FindChild(r.Cdb.RootDir(), "a.txt");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->Imported);
    EXPECT_EQ(a->IsoSector, 30u);
    EXPECT_EQ(a->IsoLength, 10);
    TDEntry* sub = r.Cdb.FindDirByPath("\\SUB");
    ASSERT_TRUE(sub);
    // "x;1" has no extension, so its name comes back with a dot appended, as "x.".
    EXPECT_TRUE(r.Cdb.FindChild(sub, "x."));
    // The record for "loop" is still added as a folder; only its contents, which are the root
    // again, are left unread.
    ASSERT_TRUE(r.Cdb.FindDirByPath("\\SUB\\LOOP"));
    EXPECT_EQ(r.Cdb.FindDirByPath("\\SUB\\LOOP\\SUB"), nullptr);  // the cycle back to the root was not followed
}

TEST(SessionImport, HostileRecordsAreSkippedOrMapped)
{
    Recorded r;
    Disc disc;
    std::string records = DotRecords(20);
    records += Record(Ucs2Bytes("a/b"), 30, 1, false);                   // a separator in a name
    records += Record(Ucs2Bytes(".."), 30, 1, false);                    // a name no folder may hold
    records += Record(Ucs2Bytes("tab\tname"), 30, 1, false);             // a control character
    records += Record(Ucs2Bytes("past"), 30, 1, false, 6, 200);          // identifier longer than its record
    records += Record(Ucs2Bytes("far"), 5000, 1, false);                 // data past the session
    records += Record(Ucs2Bytes("date"), 30, 1, false, 13);              // month 13
    records += Record(Ucs2Bytes("farDir"), 7000, 2048, true);            // directory outside the session
    disc.Sectors[20] = Sector(records);
    TSessionImporter importer(r.Cdb, disc.Reader(), 0, 100);
    // The result is ignored here; what matters is which records survive and under which names.
    importer.ImportTree(20, 2048, nullptr, true);
    TDEntry* root = r.Cdb.RootDir();
    // The "/" and the tab both become "_", and like every extensionless file each name gains a
    // trailing dot.
    EXPECT_TRUE(r.Cdb.FindChild(root, "a_b."));
    EXPECT_TRUE(r.Cdb.FindChild(root, "tab_name."));
    // ".." plus that dot would read "...": the record is not kept under that name.
    EXPECT_FALSE(r.Cdb.FindChild(root, "..."));
    EXPECT_FALSE(r.Cdb.FindChild(root, "past."));
    EXPECT_FALSE(r.Cdb.FindChild(root, "far."));
    TFEntry* dated = r.Cdb.FindChild(root, "date.");
    ASSERT_TRUE(dated);
    // Date counts milliseconds since the epoch, hence the division by 1000 before localtime_r.
    const time_t when = time_t(dated->Date / 1000);
    struct tm local {};
    localtime_r(&when, &local);
    // Month 13 is no date, so the entry gets 1 January 1980 in local time; tm_year counts from
    // 1900 and tm_mon from zero.
    EXPECT_EQ(local.tm_year, 80);
    EXPECT_EQ(local.tm_mon, 0);
    EXPECT_EQ(local.tm_mday, 1);
    // The directory outside the session was added but not read.
    ASSERT_TRUE(r.Cdb.FindDirByPath("\\FARDIR"));
}

TEST(SessionImport, AnOverLongIdentifierSkipsItsRecordWithALine)
{
    Recorded r;
    Disc disc;
    // 216 bytes of 'n' read as UCS-2 make 108 characters. The record is 33 + 216 = 249 bytes, so
    // only the name is out of bounds, not the record. "ok" follows in the same sector and must
    // still be read.
    disc.Sectors[20] = Sector(DotRecords(20) + Record(std::string(216, 'n'), 30, 1, false) + Record(Ucs2Bytes("ok"), 30, 1, false));
    TSessionImporter importer(r.Cdb, disc.Reader(), 0, 100);
    importer.ImportTree(20, 2048, nullptr, true);
    // 108 characters (U+6E6E) and the dot a file without an extension gets: one more than the
    // writer's records hold. The line names what was left out.
    std::string name;
    // The log line carries the name in UTF-8, three bytes for each of the 108 characters.
    for (int i = 0; i < 108; ++i)
        name += "\xE6\xB9\xAE";
    EXPECT_TRUE(r.Logged("ERROR IMPORTING SESSION, FILE NAME LENGTH EXCEEDS 120 CHARS\n\r\\" + name, 4));
    EXPECT_TRUE(r.Cdb.FindChild(r.Cdb.RootDir(), "ok."));
    // The database's own file count and the importer's Files and LeftOut counters must agree on
    // one kept and one left out.
    EXPECT_EQ(r.Cdb.FileCount(), 1);  // only "ok."
    EXPECT_EQ(importer.Files(), 1);
    EXPECT_EQ(importer.LeftOut(), 1);
}

TEST(SessionImport, EveryNameTheWriterMayWriteComesBackAndLongerOnesAreNamedAndCounted)
{
    // Lengths 100 through 110 are each tried as a file and a folder, with ASCII and non-ASCII
    // names. At 110 ASCII characters the record is 33 + 220 = 253 bytes, padded to 254, still
    // within its one-byte length.
    for (int length = 100; length <= 110; ++length) {
        for (const bool folder : {false, true}) {
            for (const bool ascii : {true, false}) {
                // A file name ends in ".txt"; "\xC3\xA9" is one character of two UTF-8 bytes.
                const int stem = folder ? length : length - 4;
                std::string name, joliet;
                for (int i = 0; i < stem; ++i) {
                    name += ascii ? std::string("n") : std::string("\xC3\xA9");
                    // é is U+00E9: two bytes in the UTF-8 name but one UCS-2 character in the
                    // record, so the limit is checked in characters, not bytes.
                    joliet += ascii ? std::string("\0n", 2) : std::string("\0\xE9", 2);
                }
                if (!folder) {
                    name += ".txt";
                    joliet += Ucs2Bytes(".txt");
                }
                SCOPED_TRACE(std::to_string(length) + (folder ? " folder " : " file ") + (ascii ? "ASCII" : "non-ASCII"));
                Recorded r;
                Disc disc;
                std::string inner = Sector(DotRecords(21) + Record(Ucs2Bytes("inside.txt"), 40, 3, false));
                // A folder points at sector 21, which holds one file, so a kept folder also brings
                // inside.txt. A file points at data sector 40 with 3 bytes.
                disc.Sectors[20] = Sector(DotRecords(20) + Record(joliet, folder ? 21 : 40, folder ? 2048 : 3, folder));
                disc.Sectors[21] = inner;
                TSessionImporter importer(r.Cdb, disc.Reader(), 0, 100);
                importer.ImportTree(20, 2048, nullptr, true);
                // The importer's limit must match WriterMayName: a name the writer would accept is
                // kept, and a longer one is left out, counted and logged.
                const bool fits = length <= (folder ? kMaxJolietFolderName : kMaxJolietFileName);
                EXPECT_EQ(WriterMayName(name, folder), fits);
                TFEntry* found = r.Cdb.FindChild(r.Cdb.RootDir(), name);
                EXPECT_EQ(found != nullptr, fits);
                EXPECT_EQ(importer.LeftOut(), fits ? 0 : 1);
                if (!fits) {
                    EXPECT_TRUE(r.Logged("ERROR IMPORTING SESSION, FILE NAME LENGTH EXCEEDS 120 CHARS\n\r\\" + name, 4));
                }
                if (folder && fits) {
                    EXPECT_EQ(importer.Folders(), 1);
                    EXPECT_EQ(importer.Files(), 1);  // the folder's own file came along
                }
            }
        }
    }
}

TEST(SessionImport, ADeepChainStopsAtTheDepthLimit)
{
    Recorded r;
    Disc disc;
    // Builds 200 directories, each holding one "D" that points at the next sector, a chain deeper
    // than the importer follows. The last one points at sector 220, which the reader does not
    // hold.
    for (uint32_t i = 0; i < 200; ++i)
        disc.Sectors[20 + i] = Sector(DotRecords(20 + i) + Record("D", 21 + i, 2048, true));
    // A session end of 1000 puts every link of the chain inside the session, so only the depth
    // limit can stop it.
    TSessionImporter importer(r.Cdb, disc.Reader(), 0, 1000);
    importer.ImportTree(20, 2048, nullptr, false);
    // Only a range is asserted, leaving the exact depth limit free to move within it.
    EXPECT_LT(r.Cdb.DirCount(), 70);
    EXPECT_GT(r.Cdb.DirCount(), 60);
}

TEST(SessionImport, AnIsoOnlySessionIsFoundByItsDescriptors)
{
    Recorded r;
    Disc disc;
    // Builds the primary volume descriptor, type 1 with "CD001", at sector 16, where ISO 9660
    // descriptors begin. Its root directory record sits at offset 156.
    std::string primary(2048, '\0');
    primary[0] = 1;
    primary.replace(1, 5, "CD001");
    const std::string root = Record(std::string(1, '\0'), 18, 2048, true);
    primary.replace(156, root.size(), root);
    disc.Sectors[16] = primary;
    // The set terminator, type 255, ends the descriptor scan at sector 17.
    std::string terminator(2048, '\0');
    terminator[0] = char(255);
    terminator.replace(1, 5, "CD001");
    disc.Sectors[17] = terminator;
    // Plain single-byte identifiers are used here; "EMPTY.;1" has extent 0 and length 0.
    disc.Sectors[18] = Sector(Record(std::string(1, '\0'), 18, 2048, true) + Record(std::string(1, '\1'), 18, 2048, true) +
                              Record("README.TXT;1", 40, 3, false) + Record("EMPTY.;1", 0, 0, false));
    TSessionImporter importer(r.Cdb, disc.Reader(), 0, 100);
    EXPECT_TRUE(importer.ImportFromDescriptors(nullptr));
    TFEntry* readme = r.Cdb.FindChild(r.Cdb.RootDir(), "README.TXT");
    ASSERT_TRUE(readme);
    // Without Joliet records the ISO name, minus ";1", serves as both names.
    EXPECT_EQ(readme->IsoName, "README.TXT");
    EXPECT_EQ(readme->IsoSector, 40u);
    TFEntry* empty = r.Cdb.FindChild(r.Cdb.RootDir(), "EMPTY.");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->Imported);  // an empty file points at nothing
    EXPECT_EQ(empty->IsoLength, 0);
}

TEST(SessionImport, ShortNamesOfImportedFolders)
{
    // The name is upper-cased, blanks become "_", and the result stops after 13 characters.
    EXPECT_EQ(MapShortName("Folder with a long name"), "FOLDER_WITH_A");
    // Braces and the tilde each become "_".
    EXPECT_EQ(MapShortName("{x}~"), "_X__");
}

// A session whose every directory runs to the session's end: without a bound each would read the
// rest of the session again.
TEST(SessionImport, OverlappingDirectoriesReadNoMoreSectorsThanTheSessionHolds)
{
    Recorded r;
    Disc disc;
    constexpr uint32_t kEnd = 400;
    std::string records = DotRecords(20);
    for (uint32_t i = 0; i < 40; ++i)
        records += Record(Ucs2Bytes("d" + std::to_string(i)), 21 + i, (kEnd - 21 - i) * 2048, true);
    disc.Sectors[20] = Sector(records);
    for (uint32_t i = 0; i < 40; ++i)
        disc.Sectors[21 + i] = Sector(DotRecords(21 + i) + Record(Ucs2Bytes("f;1"), 300, 1, false));
    int reads = 0;
    TSessionImporter importer(
        r.Cdb,
        [&](uint32_t lba, uint8_t* out) {
            ++reads;
            const auto found = disc.Sectors.find(lba);
            std::memset(out, 0, 2048);  // every sector of the session reads, as on a disc
            if (found != disc.Sectors.end())
                std::memcpy(out, found->second.data(), 2048);
            // Sectors at or past kEnd fail, like sectors beyond the end of a disc.
            return lba < kEnd;
        },
        0, kEnd);
    importer.ImportTree(20, 2048, nullptr, true);
    EXPECT_LE(reads, int(kEnd));
    // The overrun must be reported while the first folder is still kept.
    EXPECT_TRUE(importer.Overran());
    EXPECT_TRUE(r.Cdb.FindDirByPath("\\D0"));
}

// A cancel request is looked at between directories and every few sectors of a long one.
TEST(SessionImport, AnAbortStopsTheImportAtTheNextDirectory)
{
    Recorded r;
    Disc disc;
    std::string records = DotRecords(20);
    // Ten empty folders leave the importer ten more directories to read after the root.
    for (uint32_t i = 0; i < 10; ++i)
        records += Record(Ucs2Bytes("d" + std::to_string(i)), 21 + i, 2048, true);
    disc.Sectors[20] = Sector(records);
    for (uint32_t i = 0; i < 10; ++i)
        disc.Sectors[21 + i] = Sector(DotRecords(21 + i));
    int reads = 0;
    TSessionImporter importer(
        r.Cdb,
        [&](uint32_t lba, uint8_t* out) {
            // Read 1 is the root, read 2 is d0 and read 3 is d1.
            if (++reads == 3)
                r.Cdb.AbortWrite();  // pressed while the second folder is read
            std::memcpy(out, disc.Sectors.at(lba).data(), 2048);
            return true;
        },
        0, 100);
    importer.ImportTree(20, 2048, nullptr, true);
    EXPECT_TRUE(importer.Aborted());
    // There is no fourth read: the request is seen after d1 and before d2 is started, so d2 to d9
    // are never read.
    EXPECT_EQ(reads, 3);
    // Clears the request again once the test has checked it.
    r.Cdb.AllowAbort();
}

// Names of dots and blanks, and names that read back as a sibling's once a reader drops trailing
// dots and blanks, are imported under safe names, with a line each.
TEST(SessionImport, NamesOfDotsAndBlanksAndReadBackTwinsBecomeSafeNames)
{
    Recorded r;
    Disc disc;
    // ".. ;1" is dots and a blank only. Folder "a." would read back as its sibling "a", and file
    // "b..;1" as "b.", once trailing dots drop.
    disc.Sectors[20] = Sector(DotRecords(20) + Record(Ucs2Bytes(".. ;1"), 30, 4, false) + Record(Ucs2Bytes("a"), 21, 2048, true) +
                              Record(Ucs2Bytes("a."), 22, 2048, true) + Record(Ucs2Bytes("b.;1"), 31, 4, false) +
                              Record(Ucs2Bytes("b..;1"), 32, 4, false));
    disc.Sectors[21] = Sector(DotRecords(21) + Record(Ucs2Bytes("one;1"), 33, 4, false));
    disc.Sectors[22] = Sector(DotRecords(22) + Record(Ucs2Bytes("two;1"), 34, 4, false));
    TSessionImporter importer(r.Cdb, disc.Reader(), 0, 100);
    importer.ImportTree(20, 2048, nullptr, true);
    std::vector<std::string> names;
    for (const TFEntry* child = r.Cdb.RootDir()->FirstChild; child; child = child->Next)
        names.push_back(child->JolietName);
    // "___." replaces the dots and the blank and gains the extension dot. "a." becomes "a_" and
    // "b.." becomes "b_.", while "b." keeps its name.
    EXPECT_EQ(names, (std::vector<std::string>{"___.", "a", "a_", "b.", "b_."}));
    TDEntry* twin = r.Cdb.FindDirByPath("\\A_");
    ASSERT_TRUE(twin);
    EXPECT_TRUE(r.Cdb.FindChild(twin, "two.")) << "the renamed folder keeps its own files";
    // The renamed file keeps its own data sector, 32.
    EXPECT_EQ(r.Cdb.FindChild(r.Cdb.RootDir(), "b_.")->IsoSector, 32u);
    int renamed = 0;
    for (const auto& [line, level] : r.Lines)
        renamed += level == 1 && line.rfind("--- RENAMING; ", 0) == 0;
    EXPECT_EQ(renamed, 3);
}

// Names of dots only would read back as "." or ".." once a reader drops the trailing dot.
TEST(SessionImport, NamesOfDotsOnlyBecomeSafeNamesWithALogLine)
{
    Recorded r;
    Disc disc;
    // Builds a "...;1" file at sector 30 and a "...." folder at sector 21 that holds "in;1".
    disc.Sectors[20] = Sector(DotRecords(20) + Record(Ucs2Bytes("...;1"), 30, 4, false) + Record(Ucs2Bytes("...."), 21, 2048, true));
    disc.Sectors[21] = Sector(DotRecords(21) + Record(Ucs2Bytes("in;1"), 31, 4, false));
    TSessionImporter importer(r.Cdb, disc.Reader(), 0, 100);
    importer.ImportTree(20, 2048, nullptr, true);
    TFEntry* file = r.Cdb.FindChild(r.Cdb.RootDir(), "___.");
    ASSERT_TRUE(file) << "the file of dots";
    EXPECT_EQ(file->IsoSector, 30u);
    TDEntry* folder = r.Cdb.FindDirByPath("\\____");
    ASSERT_TRUE(folder) << "the folder of dots";
    EXPECT_EQ(folder->JolietName, "____");
    EXPECT_TRUE(r.Cdb.FindChild(folder, "in."));
    int renamed = 0;
    for (const auto& [line, level] : r.Lines)
        if (line.rfind("--- RENAMING; NAME OF DOTS ONLY ", 0) == 0 && level == 1)
            renamed += line.find("\\... TO ___") != std::string::npos || line.find("\\.... TO ____") != std::string::npos;
    EXPECT_EQ(renamed, 2);
}
