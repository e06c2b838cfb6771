// Orders the directories and gives every structure and every file its sector.
#include <algorithm>

#include "burner/BurnerMessages.h"
#include "burner/DirOrder.h"
#include "burner/DirectoryRecords.h"
#include "burner/IsoNames.h"
#include "burner/LayoutHelpers.h"
#include "burner/MyCDB.h"
#include "platform/HostFiles.h"

namespace {

constexpr uint32_t kFirstDataSector = 150;

bool ParentsNonDecreasing(const std::vector<TDEntry*>& order, size_t from)
{
    for (size_t i = from + 1; i < order.size(); ++i)
        if (order[i]->Parent->Number < order[i - 1]->Parent->Number)
            return false;
    return true;
}

uint32_t PathTableSize(const std::vector<TDEntry*>& order, TTree tree)
{
    uint32_t size = 10;
    for (size_t i = 1; i < order.size(); ++i) {
        const size_t n = tree == TTree::Iso ? order[i]->IsoName.size() : 2 * Ucs2(order[i]->JolietName).size();
        size += uint32_t(8 + n + (n % 2));
    }
    return size;
}

}  // namespace

void TMyCDB::OrderDirectories()
{
    const int last = DirCount() - 1;
    SortDirsByParentAndName(tree_.IsoDirOrder, last, false);
    // Each pass renumbers, which can move a parent after its children were placed; the passes are
    // repeated until the parents' numbers rise along both tables. Every round fixes at least one more
    // level of the tree, so the tree's depth bounds the rounds.
    for (int round = 0; round <= DirCount(); ++round) {
        SortDirsByNumber(tree_.IsoDirOrder, last);
        SortDirsByParent(tree_.IsoDirOrder, last);
        SortDirsByNumber(tree_.IsoDirOrder, last);
        SortDirsByParentAndName(tree_.IsoDirOrder, last, false);
        if (!ParentsNonDecreasing(tree_.IsoDirOrder, 1))
            continue;
        SortDirsByNumber(tree_.JolietDirOrder, last);
        SortDirsByParent(tree_.JolietDirOrder, last);
        if (ParentsNonDecreasing(tree_.JolietDirOrder, 0))
            return;
    }
}

bool TMyCDB::BuildLayout(bool toFile, TDEntry* importTarget)
{
    BootImageSize = 0;
    if (MakeBootable) {
        const platform::HostEntry boot = platform::HostStat(BootImageFile);
        MakeBootable = !BootImageFile.empty() && boot.Kind == platform::HostKind::File;
        BootImageSize = MakeBootable ? boot.Size : 0;
    }
    DoDebug = false;
    SessionStart = 0;
    if (!toFile) {
        MediaCodeValue = MediaCode();
        if (Burning) {
            // Without the next writable address a session could only be written over another.
            if (!GetSessionStart()) {
                ShowMessage("--- " + BurnerMessage(burner_msg::NextWritableError), 4);
                return false;
            }
            if (SessionStart > 0xFF000000u)
                SessionStart = 0;
        }
        if (ImportSessionNo != 0)
            ImportSession(int(ImportSessionNo), importTarget);
    }

    OrderDirectories();

    uint32_t sector = SessionStart + 16;
    ++sector;  // primary descriptor
    if (MakeBootable)
        ++sector;
    if (JolietFileSystem)
        ++sector;
    ++sector;  // terminator

    IsoPathTableSize = PathTableSize(tree_.IsoDirOrder, TTree::Iso);
    const uint32_t isoPathSectors = uint32_t(SectorCount(IsoPathTableSize));
    IsoLPathSector = sector;
    IsoMPathSector = sector + isoPathSectors;
    sector += 2 * isoPathSectors;
    if (JolietFileSystem) {
        JolietPathTableSize = PathTableSize(tree_.JolietDirOrder, TTree::Joliet);
        const uint32_t jolietPathSectors = uint32_t(SectorCount(JolietPathTableSize));
        JolietLPathSector = sector;
        JolietMPathSector = sector + jolietPathSectors;
        sector += 2 * jolietPathSectors;
    }

    // Directory extents in creation order, each tree from its own area.
    int64_t isoAt = 0, jolietAt = 0;
    for (TDEntry* d : tree_.DirTable) {
        d->IsoExtentSize = DirectoryExtentSize(*d, TTree::Iso);
        d->IsoExtentSector = uint32_t(isoAt);
        isoAt += d->IsoExtentSize / kSectorSize;
        if (JolietFileSystem) {
            d->JolietExtentSize = DirectoryExtentSize(*d, TTree::Joliet);
            d->JolietExtentSector = uint32_t(jolietAt);
            jolietAt += d->JolietExtentSize / kSectorSize;
        }
    }
    IsoDirAreaSector = sector;
    IsoDirAreaSize = uint32_t(isoAt * kSectorSize);
    sector += uint32_t(isoAt);
    JolietDirAreaSector = JolietFileSystem ? sector : 0;
    JolietDirAreaSize = uint32_t(jolietAt * kSectorSize);
    sector += uint32_t(jolietAt);

    BootImageSectors = 0;
    if (MakeBootable) {
        BootCatalogSector = sector++;
        BootImageSectors = uint32_t(SectorCount(BootImageSize));
    }
    // The boot image follows the zero padding, so that the file data start at sector 150 at the
    // earliest; the boot catalog points where the boot image really lies.
    const uint32_t afterBoot = sector + BootImageSectors;
    ZeroPaddingSectors = afterBoot < kFirstDataSector ? kFirstDataSector - afterBoot : 0;
    BootImageSector = MakeBootable ? sector + uint32_t(ZeroPaddingSectors) : 0;
    FirstFileSector = afterBoot + uint32_t(ZeroPaddingSectors);

    AssignFileSectors();
    VolumeEnd = FirstFileSector + FileDataSectors;
    sectorsToWrite_ = VolumeEnd - SessionStart;
    return true;
}

void TMyCDB::AssignFileSectors()
{
    FileDataSectors = 0;
    for (TFEntry* e : tree_.FileTable) {
        if (e->Imported)
            continue;
        if (TDEntry* d = e->Directory) {
            e->IsoSector = d->IsoExtentSector;
            e->JolietSector = d->JolietExtentSector;
            e->IsoLength = d->IsoExtentSize;
            e->JolietLength = d->JolietExtentSize;
        } else if (e->IsoLength > 0) {
            e->IsoSector = e->JolietSector = uint32_t(FileDataSectors);
            FileDataSectors += SectorCount(e->IsoLength);
        } else {
            e->IsoSector = e->JolietSector = 0;
            e->IsoLength = e->JolietLength = 0;
        }
    }
}

int64_t TMyCDB::SectorsToWrite() const
{
    const int64_t sectors = sectorsToWrite_;
    return WritePostGap ? std::max<int64_t>(sectors, 300) : sectors;
}
