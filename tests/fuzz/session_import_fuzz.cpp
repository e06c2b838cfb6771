// The bytes of a disc from sector 16 on go into the previous-session import: whatever the
// descriptors and directory records say, the import ends, reads only sectors of the disc and adds
// only names a folder can hold.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "burner/SessionImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t sectors = (size + 2047) / 2048;
    if (sectors == 0 || sectors > 64)
        return 0;
    TMyCDB cdb;
    cdb.ResetImage(2000, 500);
    auto reader = [&](uint32_t lba, uint8_t* out) {
        if (lba < 16 || lba - 16 >= sectors)
            return false;
        const size_t at = size_t(lba - 16) * 2048;
        std::memset(out, 0, 2048);
        std::memcpy(out, data + at, std::min<size_t>(2048, size - at));
        return true;
    };
    const uint32_t end = uint32_t(16 + sectors);
    TSessionImporter(cdb, reader, 0, end).ImportFromDescriptors(nullptr);
    TSessionImporter(cdb, reader, 16, end).ImportTree(16, uint32_t(size), nullptr, true);
    TSessionImporter(cdb, reader, 16, end).ImportTree(16, uint32_t(size), nullptr, false);
    for (const TFEntry* e : cdb.Tree().FileTable) {
        if (e->JolietName.find('/') != std::string::npos || e->JolietName == "." || e->JolietName == "..")
            std::abort();
        if (e->Imported && e->IsoSector >= end)
            std::abort();
    }
    return 0;
}
