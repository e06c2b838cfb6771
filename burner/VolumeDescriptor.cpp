/*
 * Writes the fields shared by the primary and Joliet descriptors at their fixed offsets within a
 * descriptor sector.
 */
#include "burner/VolumeDescriptor.h"

#include <cstring>

#include "burner/LayoutHelpers.h"
#include "platform/ByteOrder.h"

using namespace platform::byte_order;

void PutDescriptorHeader(uint8_t* d, uint8_t type)
{
    d[0] = type;
    std::memcpy(d + 1, "CD001", 5);
    d[6] = 1;
}

void PutVolumeNumbers(uint8_t* d, uint32_t volumeEnd, uint32_t pathTableSize, uint32_t lSector, uint32_t mSector)
{
    // PutBoth fields hold the value in both byte orders; the L path table sector is stored
    // little-endian and the M one big-endian.
    PutBoth32(d + 80, volumeEnd);
    PutBoth16(d + 120, 1);
    PutBoth16(d + 124, 1);
    PutBoth16(d + 128, uint32_t(kSectorSize));
    PutBoth32(d + 132, pathTableSize);
    PutLE32(d + 140, lSector);
    PutBE32(d + 148, mSector);
}

void PutUnsetVolumeDates(uint8_t* d)
{
    PutTextField("0000000000000000", d + 847, 16);
    PutTextField("0000000000000000", d + 864, 16);
}
