// The Joliet structures: supplementary volume descriptor, path tables and directory records with
// the long names in UCS-2.
#include <cstring>

#include "burner/DirectoryRecords.h"
#include "burner/LayoutHelpers.h"
#include "burner/MyCDB.h"
#include "burner/PathTables.h"
#include "burner/VolumeDescriptor.h"

// Builds the supplementary descriptor (type 2) at the same offsets as the primary one, with Joliet
// path tables and directory area. The texts go to PutJolietField unconverted rather than through
// PrimaryDescriptorText.
void TMyCDB::WriteJolietDescriptor()
{
    uint8_t d[kSectorSize] = {};
    PutDescriptorHeader(d, 2);
    PutJolietField(IdSystem, d + 8, 32);
    PutJolietField(IdVolume, d + 40, 32);
    // This escape sequence at byte 88 is what makes readers treat this tree as Joliet.
    std::memcpy(d + 88, "\x25\x2F\x40", 3);  // UCS-2 level 1
    // BuildLayout sets these sizes and sectors only when JolietFileSystem is on.
    PutVolumeNumbers(d, uint32_t(VolumeEnd), JolietPathTableSize, JolietLPathSector, JolietMPathSector);
    PutRootRecord(d + 156, JolietDirAreaSector, uint32_t(RootDir()->JolietExtentSize));
    PutJolietField(IdVolumeSet, d + 190, 128);
    PutJolietField(IdPublisher, d + 318, 128);
    PutJolietField(IdPreparer, d + 446, 128);
    PutJolietField(IdApplication, d + 574, 128);
    // 36 of the 37 bytes each field has, an even count that holds whole UCS-2 characters.
    PutJolietField(FileCopyright, d + 702, 36);
    PutJolietField(FileAbstract, d + 739, 36);
    PutJolietField(FileBibliographic, d + 776, 36);
    // Dates never set take the time of the primary descriptor.
    PutVolumeDate(d + 813, DateCreation != 0 ? DateCreation : structureTime_);
    PutVolumeDate(d + 830, DateModification != 0 ? DateModification : structureTime_);
    PutUnsetVolumeDates(d);
    d[881] = 1;
    PutTextField("", d + 1024, 8);
    headerStream_.Write(d, kSectorSize);
}

// Called once per byte order, into the runs BuildLayout reserved at JolietLPathSector and
// JolietMPathSector.
void TMyCDB::WriteJolietPathTable(bool bigEndian)
{
    std::string table;
    AppendPathTable(table, tree_.JolietDirOrder, TTree::Joliet, JolietDirAreaSector, bigEndian);
    headerStream_.Write(table.data(), int64_t(table.size()));
}

void TMyCDB::WriteJolietDirectories()
{
    std::string records;
    const TRecordPlace place{JolietDirAreaSector, FirstFileSector, structureTime_};
    // Same DirTable order that BuildLayout used for the Joliet extents, so each directory's
    // records fill its assigned sectors.
    for (const TDEntry* dir : tree_.DirTable)
        AppendDirectoryRecords(records, *dir, TTree::Joliet, place);
    headerStream_.Write(records.data(), int64_t(records.size()));
}
