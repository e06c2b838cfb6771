/*
 * Builds the directory records of the ISO and Joliet trees with one record writer. The size pass
 * (DirectoryExtentSize) and the byte pass (AppendDirectoryRecords) use the same rule for moving a
 * record to the next sector, so the bytes written match the size computed for each directory.
 */
#include "burner/DirectoryRecords.h"

#include <cstring>

#include "burner/IsoNames.h"
#include "burner/LayoutHelpers.h"
#include "platform/ByteOrder.h"

using namespace platform::byte_order;

namespace {

void PutRecord(std::string& out, const std::string& identifier, uint32_t extent, uint32_t length, int64_t date,
               uint8_t flags, bool zeroDate)
{
    // Fields follow the ISO 9660 record: both-endian extent at 2 and length at 10, the 7-byte date
    // at 18, flags at 25 (2 marks a directory, 1 a hidden entry), volume sequence 1 at 28 and the
    // identifier length at 32; unset bytes stay zero.
    uint8_t r[256] = {};
    const int size = RecordLength(identifier.size());
    r[0] = uint8_t(size);
    PutBoth32(r + 2, extent);
    PutBoth32(r + 10, length);
    if (!zeroDate)
        PutRecordingDate(r + 18, date);
    r[25] = flags;
    PutBoth16(r + 28, 1);
    r[32] = uint8_t(identifier.size());
    std::memcpy(r + 33, identifier.data(), identifier.size());
    out.append(reinterpret_cast<const char*>(r), size_t(size));
}

void PadToSector(std::string& out, size_t start)
{
    const size_t used = (out.size() - start) % kSectorSize;
    if (used)
        out.append(kSectorSize - used, '\0');
}

}  // namespace

std::string RecordIdentifier(const TFEntry& entry, TTree tree)
{
    const bool file = entry.Directory == nullptr;
    if (tree == TTree::Iso)
        return file ? entry.IsoName + ";1" : entry.IsoName;
    const std::u16string wide = Ucs2(file ? entry.JolietName + ";1" : entry.JolietName);
    std::string id(wide.size() * 2, '\0');
    for (size_t i = 0; i < wide.size(); ++i)
        PutBE16(&id[2 * i], wide[i]);
    return id;
}

int RecordLength(size_t identifierLength)
{
    // For "ABC;1" (5 bytes) the record is 38 bytes; a 4-byte identifier also gives 38, because the
    // pad byte keeps the length even.
    return 33 + int(identifierLength) + (identifierLength % 2 == 0 ? 1 : 0);
}

int64_t DirectoryExtentSize(const TDEntry& dir, TTree tree)
{
    int64_t sectors = 1;
    int64_t used = 2 * 34;  // "." and ".."
    for (const TFEntry* c = dir.FirstChild; c; c = c->Next) {
        const int length = RecordLength(RecordIdentifier(*c, tree).size());
        // A record that would overrun the sector starts the next one, so the count restarts at 0
        // before the record is added.
        if (used + length > kSectorSize) {
            ++sectors;
            used = 0;
        }
        used += length;
    }
    return sectors * kSectorSize;
}

void AppendDirectoryRecords(std::string& out, const TDEntry& dir, TTree tree, const TRecordPlace& place)
{
    const size_t start = out.size();
    const bool joliet = tree == TTree::Joliet;
    const auto extentOf = [&](const TDEntry& d) {
        return place.DirAreaSector + (joliet ? d.JolietExtentSector : d.IsoExtentSector);
    };
    const auto sizeOf = [&](const TDEntry& d) { return uint32_t(joliet ? d.JolietExtentSize : d.IsoExtentSize); };
    PutRecord(out, std::string(1, '\0'), extentOf(dir), sizeOf(dir), place.Now, 2, false);
    PutRecord(out, std::string(1, '\1'), extentOf(*dir.Parent), sizeOf(*dir.Parent), place.Now, 2, false);
    for (const TFEntry* c = dir.FirstChild; c; c = c->Next) {
        const std::string id = RecordIdentifier(*c, tree);
        const size_t used = (out.size() - start) % kSectorSize;
        if (used + size_t(RecordLength(id.size())) > size_t(kSectorSize))
            out.append(kSectorSize - used, '\0');
        const uint8_t hidden = (c->Attributes & faHidden) ? 1 : 0;
        if (c->Directory) {
            PutRecord(out, id, extentOf(*c->Directory), sizeOf(*c->Directory), c->Date, uint8_t(2 | hidden), false);
        } else {
            const uint32_t length = uint32_t(joliet ? c->JolietLength : c->IsoLength);
            // Empty files point at sector 0; imported files keep the sector they already have, and
            // the others are placed relative to FirstFileSector.
            const uint32_t sector = length == 0 ? 0 : c->Imported ? c->IsoSector : c->IsoSector + place.FirstFileSector;
            PutRecord(out, id, sector, length, c->Date, hidden, false);
        }
    }
    PadToSector(out, start);
}

void PutRootRecord(uint8_t* field, uint32_t extentSector, uint32_t dataLength)
{
    std::string record;
    // The root's identifier is one zero byte, which gives a 34-byte record with no date.
    PutRecord(record, std::string(1, '\0'), extentSector, dataLength, 0, 2, true);
    std::memcpy(field, record.data(), record.size());
}
