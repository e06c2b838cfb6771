#pragma once
// The archive appended to a single executable: the player, then the files of the project's
// "AutoRunSrc" folder back to back, then a directory of 10,000 fixed slots (TFileindex) and the
// 5-byte trailer "warar". All integers are little-endian.
//
// An archive is outside input: the readers check the count, every name and every offset and size
// before anything is used, and refuse a damaged archive as a whole.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "classlib/Streams.h"
#include "classlib/Strings.h"

constexpr int kArchiveSlots = 10000;
constexpr int kArchiveNameLength = 50;  // characters of a stored name
constexpr char kArchiveTrailer[] = "warar";
constexpr int64_t kArchiveTrailerSize = 5;

// One directory entry, 80 bytes.
struct TFileinfo {
    uint8_t Name[56];  // a length byte, then the ANSI characters; unused bytes 0
    int64_t Offset;    // from the start of the single executable
    int64_t Size;
    uint8_t Reserved[8];  // an always empty text reference, a zero byte and padding
};

// The directory, 800,008 bytes; slots from Count on are zero.
struct TFileindex {
    TFileinfo Entries[kArchiveSlots];
    int32_t Count;
    int32_t Padding;
};

static_assert(std::endian::native == std::endian::little, "the directory is read and written as it lies in memory");
static_assert(sizeof(TFileinfo) == 80 && offsetof(TFileinfo, Offset) == 56 && offsetof(TFileinfo, Size) == 64);
static_assert(sizeof(TFileindex) == 800008 && offsetof(TFileindex, Count) == 800000);

constexpr int64_t kArchiveTailSize = int64_t(sizeof(TFileindex)) + kArchiveTrailerSize;  // 800,013

// Whether a name can be stored: one plain file name (no separators, no drive, not "." or "..", no
// control characters) within the field, since it becomes a file in a working folder.
bool IsPlainEntryName(const AnsiString& name);

// The stored name of an entry (the length byte's count of characters, at most the field's room).
AnsiString EntryName(const TFileinfo& entry);
// Stores the name's first 50 characters.
void SetEntryName(TFileinfo& entry, const AnsiString& name);

// A damaged or hostile archive; the message names the file.
class EArchiveError : public Exception { using Exception::Exception; };

// One checked entry of an archive.
struct TArchiveEntry {
    AnsiString Name;
    int64_t Offset = 0;
    int64_t Size = 0;
};

// True when the stream's last 5 bytes are "warar"; false for a shorter stream.
bool HasArchiveTrailer(TStream& file);
// Zeroes the directory and reads the one that ends 5 bytes before the end of the stream. Raises
// EArchiveError naming `fileName` when the stream is too short to hold one.
void ReadArchiveDirectory(TStream& file, TFileindex& directory, const AnsiString& fileName);
// Seeks to the end and writes the directory and the trailer.
void WriteArchiveDirectory(TStream& file, const TFileindex& directory);

// The entries of the archive ending the stream, all checked: a count of 1 to 10,000 (entry 0 is the player); every name a
// plain file name; every entry inside the data before the directory; no two entries sharing a
// byte, so that all of them together never hold more bytes than the file. Raises EArchiveError
// naming the file and the entry on the first fault; the trailer is not checked here. Only the
// directory is read: an entry's bytes are read when they are needed.
std::vector<TArchiveEntry> ReadArchiveEntries(TStream& file, const AnsiString& fileName);
// The stored bytes of a checked entry. A file that has become shorter since its entries were
// checked raises the stream's read error.
AnsiString ReadArchiveEntry(TStream& file, const TArchiveEntry& entry);
