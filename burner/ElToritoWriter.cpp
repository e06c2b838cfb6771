// The El Torito structures: the boot record descriptor and the boot catalog (validation entry and
// the initial entry, emulating a floppy when the image has a floppy's size).
#include <cstring>

#include "burner/LayoutHelpers.h"
#include "burner/MyCDB.h"
#include "burner/VolumeDescriptor.h"
#include "platform/ByteOrder.h"

using namespace platform::byte_order;

namespace {

constexpr char kBurnerName[] = "Pelldrin";

uint8_t MediaType(uint32_t bootSectors)
{
    switch (bootSectors) {
    case 600: return 1;   // 1.2 MB floppy
    case 720: return 2;   // 1.44 MB floppy
    case 1440: return 3;  // 2.88 MB floppy
    default: return 4;    // hard disk
    }
}

}  // namespace

void TMyCDB::WriteBootRecord()
{
    uint8_t d[kSectorSize] = {};
    PutDescriptorHeader(d, 0);
    std::memcpy(d + 7, "EL TORITO SPECIFICATION", 23);
    PutLE32(d + 71, BootCatalogSector);
    headerStream_.Write(d, kSectorSize);
}

void TMyCDB::WriteBootCatalog()
{
    uint8_t c[kSectorSize] = {};
    c[0] = 1;
    c[1] = 0;
    std::memcpy(c + 4, kBurnerName, sizeof kBurnerName - 1);
    c[30] = 0x55;
    c[31] = 0xAA;
    uint32_t sum = 0;
    for (int i = 0; i < 32; i += 2)
        sum += LE16(std::string_view(reinterpret_cast<const char*>(c), 32), size_t(i));
    PutLE16(c + 28, (0x10000 - (sum & 0xFFFF)) & 0xFFFF);
    c[32] = 0x88;
    c[33] = MediaType(BootImageSectors);
    PutLE16(c + 38, 1);
    PutLE32(c + 40, BootImageSector);
    headerStream_.Write(c, kSectorSize);
}
