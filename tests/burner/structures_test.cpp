/*
 * Checks the bytes TMyCDB writes for an image's header. These cover the primary and Joliet volume
 * descriptors and the terminator at sectors 16 to 18, ISO and Joliet directory records, both path
 * tables, directories spanning sectors, and the El Torito boot record and catalog. Each test fills
 * the fixture's TMyCDB with folders and file entries. Build then lays out the image, writes the
 * descriptors and returns the header stream's bytes, which the tests slice into 2048-byte sectors
 * and compare at fixed offsets. Layout has to come first, since the descriptors carry sectors such
 * as IsoDirAreaSector that the layout assigns.
 */
#include <gtest/gtest.h>

#include "burner/DirectoryRecords.h"
#include "burner/LayoutHelpers.h"
#include "burner/MyCDB.h"
#include "platform/ByteOrder.h"
#include "BurnerTestSupport.h"

using namespace burner_test;
using namespace platform::byte_order;

namespace {

// Builds a listing with the same long and alternate name, a directory or archive attribute, and a
// fixed time in milliseconds.
TListing Entry(const std::string& name, int64_t size, bool folder = false)
{
    TListing l;
    l.LongName = name;
    l.AlternateName = name;
    l.Attributes = folder ? faDirectory : faArchive;
    l.Size = size;
    l.Time = 1234567890000;
    return l;
}

// Returns the 2048 bytes of one sector of the header.
std::string Sector(const std::string& header, uint32_t sector) { return header.substr(sector * 2048u, 2048); }

class Structures : public ::testing::Test {
protected:
    std::string Build()
    {
        cdb.BuildLayout(true, nullptr);
        cdb.WriteDescriptors();
        return cdb.HeaderStream().Bytes();
    }
    TMyCDB cdb;
};

TEST_F(Structures, DescriptorsCarryTheirTextsAndEscapeOnlyInJoliet)
{
    cdb.IdVolume = "my disc";
    cdb.AddFileEntry(cdb.RootDir(), Entry("a.txt", 1), 0, "");
    const std::string h = Build();
    const std::string primary = Sector(h, 16), joliet = Sector(h, 17), terminator = Sector(h, 18);
    EXPECT_EQ(primary.substr(0, 7), std::string("\x01" "CD001\x01", 7));
    // The primary volume identifier is upper-cased and blank-padded to 32 bytes; the Joliet one
    // keeps lower case in big-endian UCS-2.
    EXPECT_EQ(primary.substr(40, 32), "MY DISC" + std::string(25, ' '));
    EXPECT_EQ(primary.substr(88, 32), std::string(32, '\0'));
    EXPECT_EQ(joliet.substr(0, 7), std::string("\x02" "CD001\x01", 7));
    EXPECT_EQ(joliet.substr(40, 8), std::string("\0m\0y\0 \0d", 8));
    EXPECT_EQ(joliet.substr(56, 4), std::string("\0 \0 ", 4));
    // The escape sequence "%/@" at offset 88 marks Joliet UCS-2 level 1; the primary leaves those
    // bytes zero.
    EXPECT_EQ(joliet.substr(88, 3), "\x25\x2F\x40");
    EXPECT_EQ(uint8_t(terminator[0]), 255);
    EXPECT_EQ(Both32(primary, 80), 151u);  // 150 and one data sector
    EXPECT_EQ(Both16(primary, 128), 2048u);
    EXPECT_EQ(primary.substr(1024, 8), "        ");
    EXPECT_EQ(uint8_t(primary[881]), 1);
    // File structure version 1 sits at 881, and the unset expiration date at 847 is sixteen "0"
    // digits.
    EXPECT_EQ(primary.substr(847, 16), "0000000000000000");
    // Root record: 34 bytes, the ISO directory area, flags 2, identifier 00.
    EXPECT_EQ(uint8_t(primary[156]), 34);
    EXPECT_EQ(Both32(primary, 158), cdb.IsoDirAreaSector);
    EXPECT_EQ(uint8_t(primary[156 + 25]), 2);
    EXPECT_EQ(Both32(joliet, 158), cdb.JolietDirAreaSector);
}

TEST_F(Structures, UnsetJolietDatesTakeThePrimaryTime)
{
    const std::string h = Build();
    const std::string primary = Sector(h, 16), joliet = Sector(h, 17);
    // These are the creation (813) and modification (830) dates, 17 bytes each.
    EXPECT_EQ(joliet.substr(813, 17), primary.substr(813, 17));
    EXPECT_EQ(joliet.substr(830, 17), primary.substr(830, 17));
    EXPECT_NE(joliet.substr(813, 4), "1899");

    cdb.DateCreation = 946684800000;  // 2000-01-01 UTC
    const std::string again = Build();
    EXPECT_EQ(Sector(again, 17).substr(813, 3), "200");
    // 946684800000 ms is a whole number of seconds, so the hundredths are zero.
    EXPECT_EQ(Sector(again, 17).substr(813 + 14, 2), "00");  // hundredths
}

TEST_F(Structures, RecordAndPathTableLengthsFollowTheirNames)
{
    TDEntry* abc = cdb.CreatePath("\\ABC\\");
    cdb.CreatePath("\\ABCD\\");
    cdb.AddFileEntry(cdb.RootDir(), Entry("README", 5), 0, "");
    const std::string h = Build();
    const std::string root = Sector(h, cdb.IsoDirAreaSector);
    // Each dot record is 34 bytes, so the first named record starts at 68.
    size_t at = 68;  // after "." and ".."
    EXPECT_EQ(uint8_t(root[at]), 36);  // ABC
    EXPECT_EQ(root.substr(at + 33, 3), "ABC");
    at += 36;
    // 33 + 4 = 37 is odd, so a pad byte makes 38. README gets ".;1", giving 33 + 9 = 42.
    EXPECT_EQ(uint8_t(root[at]), 38);  // ABCD and its pad byte
    at += 38;
    EXPECT_EQ(uint8_t(root[at]), 42);  // README.;1
    EXPECT_EQ(root.substr(at + 33, 9), "README.;1");
    const std::string table = h.substr(cdb.IsoLPathSector * 2048u, cdb.IsoPathTableSize);
    // In the path table the root takes 8 + 1 + pad = 10, "ABC" 8 + 3 + pad = 12, and "ABCD" 8 + 4
    // = 12.
    EXPECT_EQ(cdb.IsoPathTableSize, 10u + 12 + 12);
    EXPECT_EQ(uint8_t(table[10]), 3);
    // Path table extents are absolute sectors, while a directory's IsoExtentSector counts from the
    // directory area.
    EXPECT_EQ(LE32(table, 12), cdb.IsoDirAreaSector + abc->IsoExtentSector);
    // Parent directory number 1 is the root.
    EXPECT_EQ(LE16(table, 16), 1u);
    const std::string mTable = h.substr(cdb.IsoMPathSector * 2048u, cdb.IsoPathTableSize);
    // The M table holds the same entries in big-endian order.
    EXPECT_EQ(BE32(mTable, 12), LE32(table, 12));
    const std::string jroot = Sector(h, cdb.JolietDirAreaSector);
    EXPECT_EQ(uint8_t(jroot[68]), 33 + 6 + 1);  // "ABC" in UCS-2 and a pad byte
}

TEST_F(Structures, APathTableOfExactlyTwoSectorsTakesTwo)
{
    // 10 + 5 x (8 + 6) + 251 x (8 + 8) = 4096 bytes.
    for (int i = 0; i < 5; ++i)
        cdb.CreatePath("\\D" + std::to_string(10000 + i) + "\\");
    for (int i = 0; i < 251; ++i)
        cdb.CreatePath("\\E" + std::to_string(1000000 + i) + "\\");
    Build();
    EXPECT_EQ(cdb.IsoPathTableSize, 4096u);
    // Exactly 4096 bytes must take two sectors, not three, so the M table starts two sectors after
    // the L table.
    EXPECT_EQ(cdb.IsoMPathSector - cdb.IsoLPathSector, 2u);
}

TEST_F(Structures, ALargeDirectorySpansSectorsWithoutSplittingARecord)
{
    // Each "FILE1xxx.TXT;1" record is 33 + 14 = 47 bytes, padded to 48. With the 68 bytes of dot
    // records, 60 of them need 2948 bytes. The first sector holds 41 records (68 + 41 × 48 = 2036)
    // and the second the other 19.
    for (int i = 0; i < 60; ++i)
        cdb.AddFileEntry(cdb.RootDir(), Entry("FILE" + std::to_string(1000 + i) + ".TXT", 1), 0, "");
    const std::string h = Build();
    EXPECT_EQ(cdb.RootDir()->IsoExtentSize, 4096);
    const std::string area = h.substr(cdb.IsoDirAreaSector * 2048u, 4096);
    int records = 0;
    for (size_t sector = 0; sector < 2; ++sector) {
        size_t at = sector * 2048;
        // A zero length byte ends a sector's records, and each record must end within its sector.
        while (at < (sector + 1) * 2048 && area[at] != 0) {
            const size_t length = uint8_t(area[at]);
            EXPECT_LE(at + length, (sector + 1) * 2048);
            at += length;
            ++records;
        }
    }
    EXPECT_EQ(records, 62);
}

// Pairs a boot image size in bytes with the El Torito media type expected for it.
struct BootCase {
    int64_t bytes;
    uint8_t mediaType;
};

TEST_F(Structures, TheBootCatalogNamesTheMediaTypeAndChecksToZero)
{
    QTemporaryDir dir;
    // The 1.2, 1.44 and 2.88 MB floppy sizes expect types 1 to 3; the 2048-byte image expects 4.
    const BootCase cases[] = {{1228800, 1}, {1474560, 2}, {2949120, 3}, {2048, 4}};
    for (const BootCase& c : cases) {
        const std::string boot = dir.path().toStdString() + "/boot" + std::to_string(c.bytes) + ".img";
        WriteFile(boot, std::string(size_t(c.bytes), '\x90'));
        // Clears the previous case's image before each build.
        cdb.ResetImage(kDefaultFileCapacity, kDefaultDirCapacity);
        cdb.MakeBootable = true;
        cdb.BootImageFile = boot;
        const std::string h = Build();
        const std::string record = Sector(h, 17);
        EXPECT_EQ(record.substr(7, 23), "EL TORITO SPECIFICATION");
        EXPECT_EQ(LE32(record, 71), cdb.BootCatalogSector);
        const std::string catalog = Sector(h, cdb.BootCatalogSector);
        uint32_t sum = 0;
        // The catalog's validation entry is 16 little-endian words whose sum must be zero modulo
        // 65536, ending with the key 55 AA.
        for (size_t i = 0; i < 32; i += 2)
            sum += LE16(catalog, i);
        EXPECT_EQ(sum & 0xFFFF, 0u) << c.bytes;
        EXPECT_EQ(catalog.substr(30, 2), "\x55\xAA");
        // The initial entry's 0x88 marks it bootable; its media type is at byte 33 and its load
        // sector at byte 40.
        EXPECT_EQ(uint8_t(catalog[32]), 0x88);
        EXPECT_EQ(uint8_t(catalog[33]), c.mediaType) << c.bytes;
        EXPECT_EQ(LE32(catalog, 40), cdb.BootImageSector);
        // The boot image ends at sector 149 when it fits below the first data sector.
        if (cdb.BootImageSector + cdb.BootImageSectors <= 150) {
            EXPECT_EQ(cdb.BootImageSector + cdb.BootImageSectors, 150u) << c.bytes;
        }
        // The header stream ends where the boot image begins.
        EXPECT_EQ(h.size(), size_t(cdb.BootImageSector) * 2048);
    }
    // A boot image file that does not exist turns MakeBootable off.
    cdb.BootImageFile = dir.path().toStdString() + "/missing.img";
    Build();
    EXPECT_FALSE(cdb.MakeBootable);
}

}  // namespace
