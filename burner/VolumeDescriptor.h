#pragma once
// Fields shared by the primary and the Joliet volume descriptors.
#include <cstdint>

void PutDescriptorHeader(uint8_t* d, uint8_t type);  // type, "CD001", version 1
// Volume space size, set size, sequence number, block size, path table size and sectors.
void PutVolumeNumbers(uint8_t* d, uint32_t volumeEnd, uint32_t pathTableSize, uint32_t lSector, uint32_t mSector);
// Expiration and effective dates: sixteen "0" digits and a zero zone byte.
void PutUnsetVolumeDates(uint8_t* d);
