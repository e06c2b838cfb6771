// The ISO 9660 structures: primary volume descriptor, terminator, path tables, directory records.
#include "burner/DirectoryRecords.h"
#include "burner/IsoNames.h"
#include "burner/LayoutHelpers.h"
#include "burner/MyCDB.h"
#include "burner/PathTables.h"
#include "burner/VolumeDescriptor.h"
#include "platform/ByteOrder.h"

using namespace platform::byte_order;

// Fills one zeroed sector with the primary volume descriptor (type 1) and appends it to
// headerStream_, which SaveIsoFile later hands to the cache as the image's header. Each text goes
// through PrimaryDescriptorText, so the field holds only ASCII, upper-cased.
void TMyCDB::WritePrimaryDescriptor()
{
    uint8_t d[kSectorSize] = {};
    PutDescriptorHeader(d, 1);
    PutTextField(PrimaryDescriptorText(IdSystem), d + 8, 32);
    PutTextField(PrimaryDescriptorText(IdVolume), d + 40, 32);
    // Bytes 88 to 119 (escape sequences) stay zero: the primary descriptor is not the Joliet one.
    PutVolumeNumbers(d, uint32_t(VolumeEnd), IsoPathTableSize, IsoLPathSector, IsoMPathSector);
    // The root record points at the start of the ISO directory area and carries the root's extent
    // size from BuildLayout.
    PutRootRecord(d + 156, IsoDirAreaSector, uint32_t(RootDir()->IsoExtentSize));
    PutTextField(PrimaryDescriptorText(IdVolumeSet), d + 190, 128);
    PutTextField(PrimaryDescriptorText(IdPublisher), d + 318, 128);
    PutTextField(PrimaryDescriptorText(IdPreparer), d + 446, 128);
    PutTextField(PrimaryDescriptorText(IdApplication), d + 574, 128);
    PutTextField(PrimaryDescriptorText(FileCopyright), d + 702, 37);
    PutTextField(PrimaryDescriptorText(FileAbstract), d + 739, 37);
    PutTextField(PrimaryDescriptorText(FileBibliographic), d + 776, 37);
    // Creation and modification both take structureTime_; the Joliet descriptor prefers
    // DateCreation and DateModification when set.
    PutVolumeDate(d + 813, structureTime_);
    PutVolumeDate(d + 830, structureTime_);
    PutUnsetVolumeDates(d);
    // File structure version, which ISO 9660 fixes at 1.
    d[881] = 1;
    PutTextField("", d + 1024, 8);
    headerStream_.Write(d, kSectorSize);
}

void TMyCDB::WriteTerminator()
{
    uint8_t d[kSectorSize] = {};
    PutDescriptorHeader(d, 255);
    headerStream_.Write(d, kSectorSize);
}

// Called once per byte order; BuildLayout reserved equal runs at IsoLPathSector and IsoMPathSector
// for the two copies, and the table follows the order OrderDirectories settled.
void TMyCDB::WriteIsoPathTable(bool bigEndian)
{
    std::string table;
    AppendPathTable(table, tree_.IsoDirOrder, TTree::Iso, IsoDirAreaSector, bigEndian);
    headerStream_.Write(table.data(), int64_t(table.size()));
}

void TMyCDB::WriteIsoDirectories()
{
    std::string records;
    // Passes the two bases that the relative sectors assigned by BuildLayout (directory extents)
    // and AssignFileSectors (file data) are counted from.
    const TRecordPlace place{IsoDirAreaSector, FirstFileSector, structureTime_};
    // DirTable order is the order in which BuildLayout laid the extents, so the records land in
    // the sectors assigned to them.
    for (const TDEntry* dir : tree_.DirTable)
        AppendDirectoryRecords(records, *dir, TTree::Iso, place);
    headerStream_.Write(records.data(), int64_t(records.size()));
}
