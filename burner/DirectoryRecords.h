#pragma once
// Directory records of both trees: their lengths (which the layout needs to size each directory)
// and their bytes. A record is 33 bytes plus its identifier plus one pad byte when the identifier
// length is even; it never crosses a sector boundary.
#include <cstdint>
#include <string>

#include "burner/ImageEntries.h"

enum class TTree { Iso, Joliet };

// The identifier as written: ISO name bytes, or the Joliet name as big-endian UCS-2; files carry ";1".
std::string RecordIdentifier(const TFEntry& entry, TTree tree);
int RecordLength(size_t identifierLength);
// Bytes of the directory's records in that tree, whole sectors, at least one.
int64_t DirectoryExtentSize(const TDEntry& dir, TTree tree);

struct TRecordPlace {
    uint32_t DirAreaSector = 0;    // start of this tree's directory area
    uint32_t FirstFileSector = 0;  // files count from here unless imported
    int64_t Now = 0;               // the date of "." and ".."
};
// Appends the directory's records, padded to whole sectors.
void AppendDirectoryRecords(std::string& out, const TDEntry& dir, TTree tree, const TRecordPlace& place);
// The 34-byte record of the root in a volume descriptor.
void PutRootRecord(uint8_t* field, uint32_t extentSector, uint32_t dataLength);
