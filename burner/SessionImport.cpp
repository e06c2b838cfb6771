/*
 * Imports the directory tree of one recorded ISO 9660 or Joliet session into the burner's file
 * tree held by cdb_. A TSessionImporter carries a sector reader, the session's bounds first_ and
 * end_, a budget of sectors to read, its counters and its stop flags. ImportFromDescriptors finds
 * the volume descriptor and hands its root directory to ImportTree, and Walk then recurses through
 * each directory extent, adding folders and files with AddDirEntry and AddFileEntry. Names are
 * decoded to UTF-8 with unsafe characters replaced, and each record left out is counted and
 * usually reported. ImportSession bounds the importer to one session and reports the counts;
 * ImportJolietTree and ImportIsoTree walk from a given extent over the whole address range.
 */
#include "burner/SessionImport.h"

#include <algorithm>
#include <ctime>
#include <vector>

#include "burner/BurnerMessages.h"
#include "burner/CacheThread.h"
#include "burner/IsoNames.h"
#include "burner/LayoutHelpers.h"
#include "burner/MmcReplies.h"
#include <cstring>

namespace {

// Walk refuses a directory nested deeper than this below the folder it started in, which bounds
// the recursion.
constexpr int kMaxDepth = 64;
constexpr size_t kSector = 2048;
// File flags of a directory record.
constexpr uint8_t kAssociated = 0x04;
constexpr uint8_t kContinued = 0x80;

// Reads the little-endian half of ISO 9660's both-endian fields, such as the extent at record byte
// 2 and the size at byte 10.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Encodes one code point as 1 to 4 UTF-8 bytes; for example U+00E9 gives 0xC3 0xA9 (0xC0 | 3, then
// 0x80 | 0x29).
void AppendUtf8(AnsiString& out, uint32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The name decoders replace these with '_', so a slash or backslash in a disc name can never add a
// path level.
bool Unsafe(uint32_t c) { return c < 0x20 || c == 0x7F || c == '/' || c == '\\'; }

// An empty result tells Walk to skip the record.
AnsiString Cleaned(AnsiString name)
{
    if (name.empty() || name == "." || name == "..")
        return {};
    return name;
}

}  // namespace

// Takes at most 13 bytes, upper-cases a to z and turns every other byte outside 33..122 into '_';
// for example "my file.txt" becomes "MY_FILE.TXT", and each byte of a UTF-8 character becomes one
// '_'.
AnsiString MapShortName(const AnsiString& name)
{
    AnsiString mapped = name.substr(0, 13);
    for (char& c : mapped) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        const auto u = static_cast<unsigned char>(c);
        if (u < 33 || u > 122)
            c = '_';
    }
    return mapped;
}

// Bytes 18 to 23 of a record hold years since 1900, month, day, hour, minute and second; byte 24
// is not read, and the result is milliseconds of local time.
int64_t ImportedRecordDate(const uint8_t* r)
{
    struct tm t {};
    t.tm_year = r[18];
    t.tm_mon = r[19] - 1;
    t.tm_mday = r[20];
    t.tm_hour = r[21];
    t.tm_min = r[22];
    t.tm_sec = r[23];
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int year = 1900 + r[18];
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // Short-circuiting makes the month range check run before kDays is indexed; for example
    // 2023-02-29 fails, because 1900 + 123 is not a leap year.
    const bool valid = r[19] >= 1 && r[19] <= 12 && r[20] >= 1 && r[20] <= kDays[r[19] - 1] &&
                       !(r[19] == 2 && r[20] == 29 && !leap) && r[21] < 24 && r[22] < 60 && r[23] < 60;
    // A bad date falls back to 1 January 1980.
    if (!valid) {
        t = {};
        t.tm_year = 80;
        t.tm_mday = 1;
    }
    // A value of -1 lets mktime decide whether daylight saving applies.
    t.tm_isdst = -1;
    return int64_t(mktime(&t)) * 1000;
}

// Decodes big-endian UCS-2 pairs up to the ';' before the version; a trailing odd byte is dropped.
AnsiString ImportedJolietName(const uint8_t* id, size_t length)
{
    AnsiString name;
    for (size_t i = 0; i + 1 < length; i += 2) {
        uint32_t c = uint32_t(id[i]) << 8 | id[i + 1];
        if (c == ';')
            break;
        // A high surrogate followed by a low one becomes one code point; for example D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (c >= 0xD800 && c <= 0xDBFF && i + 3 < length) {
            const uint32_t low = uint32_t(id[i + 2]) << 8 | id[i + 3];
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(name, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A lone surrogate half cannot be encoded as UTF-8, so it becomes '_' like an unsafe
        // character.
        if ((c >= 0xD800 && c <= 0xDFFF) || Unsafe(c))
            c = '_';
        AppendUtf8(name, c);
    }
    return Cleaned(name);
}

// Reads bytes up to ';'; a byte at 0x80 or above and an unsafe byte become '_', so "README.;1"
// becomes "README".
AnsiString ImportedIsoName(const uint8_t* id, size_t length)
{
    AnsiString name;
    for (size_t i = 0; i < length && id[i] != ';'; ++i)
        name += Unsafe(id[i]) || id[i] >= 0x80 ? '_' : char(id[i]);
    if (!name.empty() && name.back() == '.' && name.size() > 1)
        name.pop_back();  // a name without an extension keeps no trailing dot
    return Cleaned(name);
}

// Checks the length of the Joliet form of the name in UCS-2 units against the writer's folder or
// file limit.
bool WriterMayName(const AnsiString& name, bool folder)
{
    const AnsiString joliet = JolietNameFromHost(name);
    if (folder)
        return int(Ucs2(joliet).size()) <= kMaxJolietFolderName;
    // The tree gives a name without an extension its dot, as it does for every file it adds.
    const size_t length = Ucs2(joliet).size() + (joliet.find('.') == AnsiString::npos ? 1 : 0);
    return int(length) <= kMaxJolietFileName;
}

void TSessionImporter::LeaveOut(const AnsiString& line, uint8_t level)
{
    ++leftOut_;
    cdb_.ShowMessage(line, level);
}

// The root path is already a single backslash, so appending a name to the result always gives
// exactly one separator.
AnsiString TSessionImporter::DirName(const TDEntry* dir) { return dir->Path == "\\" ? dir->Path : dir->Path + "\\"; }

// Makes a first pass for a type 2 descriptor and only then a pass for type 1, so a supplementary
// tree wins over the primary one. Returns true as soon as a descriptor is found, whatever the walk
// yields.
bool TSessionImporter::ImportFromDescriptors(TDEntry* target)
{
    std::vector<uint8_t> sector(kSector);
    for (const uint8_t wanted : {uint8_t(2), uint8_t(1)}) {
        // Scans 21 sectors, from 16 to 36 past the session start, and skips unreadable sectors and
        // any without the CD001 tag.
        for (uint32_t lba = first_ + 16; lba <= first_ + 36; ++lba) {
            if (!read_(lba, sector.data()) || std::memcmp(sector.data() + 1, "CD001", 5) != 0)
                continue;
            // Type 255 ends the descriptor set, which ends the current pass.
            if (sector[0] == 255)
                break;
            if (sector[0] == wanted)
            {
                // The root directory record starts at byte 156, so bytes 158 and 166 are its
                // extent and its length.
                ImportTree(Le32(sector.data() + 158), Le32(sector.data() + 166), target, wanted == 2);
                return true;
            }
        }
    }
    return false;
}

bool TSessionImporter::ImportTree(uint32_t extent, uint32_t length, TDEntry* dir, bool joliet)
{
    return Walk(extent, length, dir ? dir : cdb_.RootDir(), joliet, 0);
}

bool TSessionImporter::CancelRequested()
{
    // The abort is sticky: once seen, every later check returns true.
    aborted_ = aborted_ || cdb_.AbortRequested();
    return aborted_;
}

// Returns whether any record carrying an identifier was seen; nested calls ignore this result.
bool TSessionImporter::Walk(uint32_t extent, uint32_t length, TDEntry* dir, bool joliet, int depth)
{
    if (overran_ || CancelRequested())
        return false;
    // Rounds up: 4096 bytes are 2 sectors, 4097 are 3, and 0 is none, so the loop does not run.
    const uint64_t sectors = (uint64_t(length) + kSector - 1) / kSector;
    // Refuses extents outside the session, a depth past 64 and an extent already walked; the last
    // rule stops loops between directories.
    if (extent < first_ || extent >= end_ || sectors > end_ - extent || depth > kMaxDepth ||
        !visited_.insert(extent).second)
        return false;
    // sectorsLeft_ is shared by the whole walk; once it runs short, overran_ makes every later
    // Walk return at once.
    if (sectors > sectorsLeft_) {
        overran_ = true;
        return false;
    }
    sectorsLeft_ -= sectors;
    bool any = false;
    // The name of a file recorded in several extents whose last extent is still to come: each of
    // its records carries the same name, all but the last flagged as continued.
    AnsiString continued;
    std::vector<uint8_t> buffer(kSector);
    for (uint64_t i = 0; i < sectors; ++i) {
        // A long directory is not read to its end after a cancel request either.
        if ((i & 15) == 15 && CancelRequested())
            break;
        if (!read_(uint32_t(extent + i), buffer.data()))
            break;
        const uint8_t* s = buffer.data();
        size_t pos = 0;
        // In a Joliet directory the first two records (itself and its parent) are stepped over by
        // position.
        if (i == 0 && joliet)
            for (int skip = 0; skip < 2 && pos < kSector && s[pos] != 0; ++skip)
                pos += s[pos];
        // Stopping at 2014 keeps at least 34 bytes ahead, the size of the shortest record that is
        // read.
        while (pos < 2015) {
            // Steps over a 14-byte block that starts with four zero bytes and has UXA at bytes 5
            // to 7; otherwise its zero first byte would end the scan of the sector.
            if (!joliet && pos + 8 <= kSector && s[pos] == 0 && s[pos + 1] == 0 && s[pos + 2] == 0 && s[pos + 3] == 0 &&
                s[pos + 5] == 'U' && s[pos + 6] == 'X' && s[pos + 7] == 'A') {
                pos += 14;
                continue;
            }
            const size_t recordLength = s[pos];
            // Records never cross a sector, so a zero length (padding) or an overrun ends this
            // sector.
            if (recordLength == 0 || pos + recordLength > kSector)
                break;
            const uint8_t* r = s + pos;
            pos += recordLength;
            if (recordLength < 34)
                continue;  // too short for any identifier
            const size_t idLength = r[32];
            if (33 + idLength > recordLength) {
                LeaveOut("--- SKIPING; DAMAGED DIRECTORY RECORD IN " + DirName(dir));
                continue;  // the identifier would run past its record
            }
            // Identifiers 0 and 1 are the ISO entries for the directory itself and its parent.
            if (!joliet && idLength == 1 && (r[33] == 0 || r[33] == 1))
                continue;
            any = true;
            const AnsiString name = joliet ? ImportedJolietName(r + 33, idLength) : ImportedIsoName(r + 33, idLength);
            if (name.empty())
                continue;
            const uint8_t flags = r[25];
            // An associated file (a hybrid disc's resource fork) comes before the file of the same
            // name; the tree has no place for it, and taking it would push the real file out.
            if (flags & kAssociated) {
                cdb_.ShowMessage("--- ASSOCIATED FILE LEFT OUT: " + DirName(dir) + name, 1);
                continue;
            }
            // The writer records a file in one extent only; a file of several (4 GiB and more, as
            // other programs write it) is left out whole, named once.
            if (!(flags & 0x02) && ((flags & kContinued) || (!continued.empty() && name == continued))) {
                // For the records A (continued), A (continued), A (last), only the first logs;
                // continued stays "A" until the last record clears it, so the file is counted
                // once.
                if (name != continued)
                    LeaveOut("--- SKIPING; FILE IN SEVERAL EXTENTS " + DirName(dir) + name);
                continued = flags & kContinued ? name : AnsiString();
                continue;
            }
            continued.clear();
            // Every name the writer itself may write comes back; a longer one (written by another
            // program) would be refused by the writer, so it is named here and left out.
            if (!WriterMayName(name, flags & 0x02)) {
                LeaveOut(BurnerMessage(burner_msg::ImportNameTooLong) + "\n\r" + DirName(dir) + name, 4);
                continue;
            }
            TListing listing;
            listing.LongName = name;
            listing.Attributes = (flags & 0x01 ? faHidden : 0) | (flags & 0x02 ? faDirectory : 0);
            listing.Time = ImportedRecordDate(r);
            // An extended attribute record takes the first blocks (byte 1) of the extent; the data
            // follows it. A sum past the last sector stays there, outside every session.
            const uint32_t size = Le32(r + 10);
            // Adds the extended attribute length to the extent and clamps the sum, so a sum past
            // 0xFFFFFFFF lands at or beyond end_.
            const uint32_t at = uint32_t(std::min<uint64_t>(uint64_t(Le32(r + 2)) + r[1], 0xFFFFFFFFu));
            if (flags & 0x02) {
                listing.AlternateName = MapShortName(name);
                const int before = cdb_.DirCount();
                if (TDEntry* child = cdb_.AddDirEntry(dir, listing)) {
                    // Counts however many folders the tree grew by during the call.
                    folders_ += cdb_.DirCount() - before;
                    Walk(at, size, child, joliet, depth + 1);
                    continue;
                }
                ++leftOut_;  // the tree said why
                // Once the folder capacity is reached, this directory is left; parent directories
                // go on reading.
                if (cdb_.DirCount() >= cdb_.Tree().DirCapacity)
                    return any;
                continue;
            }
            // File data may lie in any earlier session, never past the end of this one.
            const bool empty = at == 0 || size == 0;
            // There is no lower bound, so data in an earlier session is accepted.
            if (!empty && (at >= end_ || (uint64_t(size) + kSector - 1) / kSector > end_ - at)) {
                LeaveOut("--- SKIPING; DATA OUTSIDE THE SESSION " + DirName(dir) + name);
                continue;
            }
            listing.Size = empty ? 0 : size;
            // An empty file gets location 0; a non-zero return means the tree took the file.
            if (cdb_.AddFileEntry(dir, listing, empty ? 0 : at, AnsiString()) != 0) {
                ++files_;
                continue;
            }
            ++leftOut_;  // the tree or its OnCreateFile said why
            if (cdb_.FileCount() >= cdb_.Tree().FileCapacity)
                return any;
        }
    }
    return any;
}

bool TMyCDB::ImportJolietTree(uint32_t extent, uint32_t length, TDEntry* dir)
{
    // The bounds 0 and 0xFFFFFFFF let any extent through, and each read is one 2048-byte block.
    TSessionImporter importer(
        *this, [this](uint32_t lba, uint8_t* s) { return Read10(lba, 1, 2048, s); }, 0, 0xFFFFFFFFu);
    return importer.ImportTree(extent, length, dir, true);
}

bool TMyCDB::ImportIsoTree(uint32_t extent, uint32_t length, TDEntry* dir)
{
    TSessionImporter importer(
        *this, [this](uint32_t lba, uint8_t* s) { return Read10(lba, 1, 2048, s); }, 0, 0xFFFFFFFFu);
    return importer.ImportTree(extent, length, dir, false);
}

bool TMyCDB::ImportSession(int session, TDEntry* target)
{
    const int sessions = RecordedSessionCount();
    if (sessions == 0)
        return false;
    // A session of -1, 255 or one past the count means the last session; 0 and other negatives
    // fail.
    if (session == -1 || session == 255 || session > sessions)
        session = sessions;
    if (session <= 0)
        return false;
    ShowMessage("--- " + Format(BurnerMessage(burner_msg::ImportingSession), {std::to_string(session)}), 1);
    if (!ReadTrackInformation(uint8_t(session))) {
        ShowMessage("--- " + BurnerMessage(burner_msg::ImportError) + " # " + std::to_string(session), 4);
        return false;
    }
    const uint32_t start = TrackStart();
    const uint32_t size = Be32(TrackInfo.data() + 24);
    // Clamps instead of wrapping; for example a start of 0xFFFFFF00 with a size of 0x200 gives
    // 0xFFFFFFFF.
    const uint32_t end = size > 0xFFFFFFFFu - start ? 0xFFFFFFFFu : start + size;
    TSessionImporter importer(
        *this, [this](uint32_t lba, uint8_t* s) { return Read10(lba, 1, 2048, s); }, start, end);
    const bool found = importer.ImportFromDescriptors(target ? target : RootDir());
    // An abort is reported as a failure even when part of the tree was already added.
    if (importer.Aborted()) {
        ShowMessage("--- " + BurnerMessage(burner_msg::ImportError) + " # " + std::to_string(session) + ": " +
                        kAbortedByUser,
                    4);
        return false;
    }
    // An overrun only warns; whatever was added before the budget ran out still counts as
    // imported.
    if (importer.Overran())
        ShowMessage("--- " + BurnerMessage(burner_msg::ImportError) + " # " + std::to_string(session) +
                        ": ITS DIRECTORIES OVERLAP; THE IMPORT STOPPED AFTER READING AS MANY SECTORS AS THE SESSION HOLDS",
                    4);
    if (found) {
        // The summary is sent at level 3 when anything was left out and at level 1 otherwise.
        ShowMessage(Format("--- SESSION # %d IMPORTED: %d FILES, %d FOLDERS, %d LEFT OUT",
                           {std::to_string(session), std::to_string(importer.Files()),
                            std::to_string(importer.Folders()), std::to_string(importer.LeftOut())}),
                    importer.LeftOut() ? 3 : 1);
        return true;
    }
    ShowMessage("--- " + Format(BurnerMessage(burner_msg::ImportNotFound), {std::to_string(session)}), 4);
    return false;
}
