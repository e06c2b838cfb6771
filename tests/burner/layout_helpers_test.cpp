/*
 * Checks the helpers that lay out an image's bytes: sector rounding, text and Joliet field
 * filling, recording and volume dates with their zone offsets, path trimming, directory table
 * ordering and the file stream wrapper. The date tests pin the time zone with ZoneScope, so the
 * expected offsets hold on any machine. The directory tests build small TDEntry tables by hand
 * through DirFixture.
 */
#include "burner/LayoutHelpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "burner/DirOrder.h"
#include "burner/ImageEntries.h"
#include "burner/StreamEx.h"
#include "BurnerTestSupport.h"

namespace {

// Sets a zone for one test and restores the previous one.
class ZoneScope {
public:
    // Records whether TZ was set at all, so the destructor can remove it again instead of leaving
    // an empty value. tzset makes the C library reread the variable after each change.
    explicit ZoneScope(const char* zone)
    {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope()
    {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

// Milliseconds of a UTC date and time.
int64_t Utc(int y, int mo, int d, int h, int mi, int s, int ms = 0)
{
    // Zero-filled so unused fields such as tm_isdst stay zero; timegm reads the fields as UTC
    // whatever TZ says, and the seconds are scaled to milliseconds.
    struct tm t {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    return int64_t(timegm(&t)) * 1000 + ms;
}

// POSIX zone rule for one hour east of UTC with summer time, so winter and summer dates get
// different offsets.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(SectorCount, RoundsUpToWholeSectors)
{
    // Partial sectors round up: 2049 bytes need 2, and 4294967295 bytes is just under 2097152
    // sectors, so it rounds up to 2097152.
    const std::pair<int64_t, int64_t> cases[] = {{0, 0}, {1, 1}, {2048, 1}, {2049, 2}, {0xFFFFFFFFll, 2097152}};
    for (const auto& [bytes, sectors] : cases)
        EXPECT_EQ(SectorCount(bytes), sectors) << bytes;
}

TEST(TextFields, AreCutOrPaddedToTheirWidth)
{
    uint8_t field[40];
    // Short text is padded with spaces to the width; longer text is cut at the width, and the byte
    // after the field is left untouched.
    PutTextField("ABC", field, 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 5), "ABC  ");
    const std::string forty(40, 'x');
    std::memset(field, 0, sizeof field);
    PutTextField(forty, field, 32);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 32), std::string(32, 'x'));
    EXPECT_EQ(field[32], 0);

    uint8_t wide[8] = {};
    // Each character is written as two bytes, high byte first, and padded with space units: a
    // width of 6 holds A, b and one space.
    PutJolietField("Ab", wide, 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(wide), 6), std::string("\0A\0b\0 ", 6));
    EXPECT_EQ(wide[6], 0);
    PutJolietField("\xE9t\xE9", wide, 4);  // the code page's e-acute as UCS-2, cut to two characters
    EXPECT_EQ(std::string(reinterpret_cast<char*>(wide), 4), std::string("\0\xE9\0t", 4));

    // What a 32-byte Joliet field keeps of a text longer than its 16 letters, as the dialog says it.
    const struct {
        const char* Text;
        std::optional<std::string> Kept;
    } cuts[] = {
        {"Instala\xC3\xA7\xC3\xA3o 2026", std::nullopt},  // 15 letters fit
        {"Instala\xC3\xA7\xC3\xA3o 2026 A", "Instala\xC3\xA7\xC3\xA3o 2026"},  // the cut space is padding
        {"0123456789abcdef", std::nullopt},
        {"0123456789abcdefg", "0123456789abcdef"},
        {"\xF0\x9F\x93\x80 disc label over 16", "_ disc label ove"},  // beyond UCS-2: "_"
    };
    // Letters are counted as UCS-2 units, not UTF-8 bytes: the 15-letter accented name takes 17
    // bytes yet fits in 16 units.
    for (const auto& c : cuts)
        EXPECT_EQ(JolietFieldCut(c.Text, 32), c.Kept) << c.Text;
}

// Every recording date carries the offset of its own date: winter and summer differ.
TEST(RecordingDate, TakesTheZoneOffsetOfThatDate)
{
    ZoneScope zone(kCentralEurope);
    struct Case {
        int64_t time;
        uint8_t bytes[7];
    } cases[] = {
        {Utc(2008, 12, 31, 22, 59, 58), {108, 12, 31, 23, 59, 58, 4}},
        {Utc(2009, 7, 1, 10, 0, 0), {109, 7, 1, 12, 0, 0, 8}},
    };
    // Bytes are years since 1900, month, day, hour, minute and second in local time, then the
    // offset in quarter hours. In winter 22:59:58 UTC becomes 23:59:58 with offset 4 (one hour);
    // in July, 10:00 becomes 12:00 with offset 8.
    for (const Case& c : cases) {
        uint8_t record[7] = {};
        PutRecordingDate(record, c.time);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(record), 7), std::string(reinterpret_cast<const char*>(c.bytes), 7));
    }
}

TEST(VolumeDate, HoldsHundredthsAndTheZoneOffset)
{
    ZoneScope zone(kCentralEurope);
    uint8_t field[17] = {};
    // Sixteen digits of local date and time with hundredths, then the offset byte: 10:34:56.789
    // UTC in summer gives 12:34:56 and "78" (the milliseconds are truncated), offset 8; in
    // January, 45 ms gives "04" and offset 4.
    PutVolumeDate(field, Utc(2010, 6, 15, 10, 34, 56, 789));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 16), "2010061512345678");
    EXPECT_EQ(field[16], 8);
    PutVolumeDate(field, Utc(2010, 1, 15, 11, 34, 56, 45));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(field), 16), "2010011512345604");
    EXPECT_EQ(field[16], 4);
}

TEST(LastPathPart, KeepsTheLastFolderWithItsBackslash)
{
    // The result runs from the backslash before the last part, keeping a trailing backslash; a
    // name without a backslash, or an empty one, comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Data\\Setup\\", "\\Setup\\"}, {"C:\\Data\\Setup", "\\Setup"}, {"Setup", "Setup"}, {"\\A\\", "\\A\\"}, {"", ""}};
    for (const auto& [path, last] : cases)
        EXPECT_EQ(LastPathPart(path), last) << path;
}

// Owns the entries, while table holds raw pointers for the sort to reorder; a null parent makes an
// entry its own parent, as a root is.
struct DirFixture {
    std::vector<std::unique_ptr<TDEntry>> owned;
    std::vector<TDEntry*> table;
    TDEntry* Add(const char* iso, TDEntry* parent, uint32_t number)
    {
        owned.push_back(std::make_unique<TDEntry>());
        TDEntry* d = owned.back().get();
        d->IsoName = d->JolietName = iso;
        d->Parent = parent ? parent : d;
        d->Number = number;
        table.push_back(d);
        return d;
    }
};

TEST(DirOrder, SortsSiblingsByNameAndParentsByNumber)
{
    DirFixture only;
    only.Add("CD_ROOT", nullptr, 5);
    // Numbers are reassigned from table positions, so the lone root becomes 1 whatever it held;
    // then AB moves before B and takes number 2.
    SortDirsByParentAndName(only.table, 0, false);
    EXPECT_EQ(only.table[0]->Number, 1u);

    DirFixture f;
    TDEntry* root = f.Add("CD_ROOT", nullptr, 1);
    f.Add("B", root, 2);
    f.Add("AB", root, 3);
    SortDirsByParentAndName(f.table, 2, false);
    EXPECT_EQ(f.table[1]->IsoName, "AB");
    EXPECT_EQ(f.table[2]->IsoName, "B");
    EXPECT_EQ(f.table[1]->Number, 2u);

    // Parent numbers compare as numbers, not as text.
    DirFixture g;
    TDEntry* r = g.Add("CD_ROOT", nullptr, 1);
    TDEntry* high = g.Add("P10000", r, 10000);
    TDEntry* low = g.Add("P9999", r, 9999);
    g.Add("X", high, 4);
    g.Add("Y", low, 5);
    // Y's parent is 9999 and X's is 10000, so Y comes first; compared as text, "10000" would sort
    // before "9999".
    SortDirsByParent(g.table, 4);
    EXPECT_EQ(g.table[3]->IsoName, "Y");
    EXPECT_EQ(g.table[4]->IsoName, "X");
}

TEST(StreamEx, GetSizeLeavesThePositionAndOpenFailuresNameTheFile)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/s.bin";
    burner_test::WriteFile(path, std::string(5000, 'a'));
    TFileStreamEx in(path, TFileStreamEx::fmOpenReadShared);
    // Seeking to 123, asking the size and then seeking by zero from the current position shows
    // that GetSize put the position back.
    EXPECT_EQ(in.Seek(123, TStreamEx::soFromBeginning), 123);
    EXPECT_EQ(in.GetSize(), 5000);
    EXPECT_EQ(in.Seek(0, TStreamEx::soFromCurrent), 123);

    // A failed open or create throws its own exception type, and the message carries the file's
    // name.
    try {
        TFileStreamEx missing(path + ".none", TFileStreamEx::fmOpenReadShared);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_NE(std::string(e.what()).find("s.bin.none"), std::string::npos);
    }
    try {
        TFileStreamEx bad(dir.path().toStdString() + "/no/such/out.iso", TFileStreamEx::fmCreate);
        FAIL() << "created a file in a missing folder";
    } catch (const EFCreateError& e) {
        EXPECT_NE(std::string(e.what()).find("out.iso"), std::string::npos);
    }
}

}  // namespace
