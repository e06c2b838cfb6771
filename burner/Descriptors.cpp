// Everything of the image that precedes the boot image and the file data, in sector order.
#include <cstring>

#include "burner/LayoutHelpers.h"
#include "burner/MyCDB.h"

namespace {
constexpr size_t kDescriptorCopySize = 65537;
}

void TMyCDB::WriteDescriptors()
{
    headerStream_.Clear();
    structureTime_ = NowMs();
    const std::string systemArea(16 * kSectorSize, '\0');
    headerStream_.Write(systemArea.data(), int64_t(systemArea.size()));
    WritePrimaryDescriptor();
    if (MakeBootable)
        WriteBootRecord();
    if (JolietFileSystem)
        WriteJolietDescriptor();
    WriteTerminator();
    // The front copy of the volume descriptors, for media that are overwritten in place.
    descriptorCopy_.assign(kDescriptorCopySize, '\xFF');
    const std::string& soFar = headerStream_.Bytes();
    std::memcpy(descriptorCopy_.data(), soFar.data(), std::min(soFar.size(), kDescriptorCopySize));
    WriteIsoPathTable(false);
    WriteIsoPathTable(true);
    if (JolietFileSystem) {
        WriteJolietPathTable(false);
        WriteJolietPathTable(true);
    }
    WriteIsoDirectories();
    if (JolietFileSystem)
        WriteJolietDirectories();
    if (MakeBootable)
        WriteBootCatalog();
    const std::string padding(size_t(ZeroPaddingSectors) * kSectorSize, '\0');
    headerStream_.Write(padding.data(), int64_t(padding.size()));
    sectorsToWrite_ = VolumeEnd - SessionStart;
    DoDebug = true;
}
