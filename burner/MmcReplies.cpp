/*
 * Decodes drive replies from raw byte arrays, without sending anything. The mode page locators
 * return offsets into a MODE SENSE reply, which callers then pass, advanced by that offset, to
 * CapabilityFlags. The disc and track readers take the status bits of READ DISC INFORMATION and
 * READ TRACK INFORMATION replies. DescriptorVolumeSize checks an ISO 9660 descriptor sector.
 */
#include "burner/MmcReplies.h"

#include <cstring>

size_t DefaultCapabilitiesOffset(const uint8_t* reply)
{
    // Byte 16 follows an 8-byte header and an 8-byte block descriptor. A reply without a
    // descriptor has the page at 8, and byte 7 is tried only when byte 8 is not 2Ah.
    if (reply[16] == 0x2A)
        return 16;
    if (reply[8] != 0x2A && reply[7] == 0x2A)
        return 7;
    return 8;
}

size_t PageOffset(const uint8_t* reply, uint8_t page, size_t fallback)
{
    for (size_t at : {size_t(16), size_t(8), size_t(7)})
        if ((reply[at] & 0x3F) == page)
            return at;
    return fallback;
}

uint32_t CapabilityFlags(const uint8_t* page)
{
    const uint8_t reads = page[2], writes = page[3];
    uint32_t flags = 0;
    if (reads & 0x01) flags |= 0x00000001;
    if (reads & 0x02) flags |= 0x00000002;
    if (reads & 0x04) flags |= 0x00000004;
    if (reads & 0x08) flags |= 0x00000008;
    // Some reply bits set two flags at once, as here and for write bit 10h; write bit 08h sets
    // none.
    if (reads & 0x10) flags |= 0x00000030;
    if (reads & 0x20) flags |= 0x00000040;
    if (writes & 0x01) flags |= 0x00000400;
    if (writes & 0x02) flags |= 0x00000800;
    if (writes & 0x04) flags |= 0x00001000;
    if (writes & 0x10) flags |= 0x00006000;
    if (writes & 0x20) flags |= 0x00008000;
    if (page[4] & 0x80) flags |= 0x00100000;
    return flags;
}

int MediaCodeOfProfile(uint32_t profile)
{
    switch (profile) {
    case 0x0008: return 1;
    case 0x0009: return 2;
    case 0x000A: return 3;
    case 0x0010: return 4;
    case 0x0011: return 5;
    case 0x0012: return 6;
    case 0x0013: return 8;
    case 0x0014: return 9;
    case 0x001A: return 10;
    case 0x001B: return 11;
    case 0x002B: return 12;
    case 0x0020: return 13;
    case 0x0021: return 14;
    case 0x0022: return 15;
    // Any profile not listed gives 0; no profile gives code 7.
    default: return 0;
    }
}

int MediaCodeOfAtip(uint8_t byte6)
{
    if (byte6 & 0x80)
        return (byte6 & 0x40) ? 3 : 2;
    return 1;
}

int RecordedSessions(uint8_t byte2, uint8_t sessions)
{
    // Disc status 0 (empty) means no sessions. A last session whose state is 0 (empty) is not
    // counted: status 1, state 0 and 3 sessions give 2. The count never goes below 0.
    if ((byte2 & 0x03) == 0)
        return 0;
    const int count = sessions - (((byte2 >> 2) & 0x03) == 0 ? 1 : 0);
    return count < 0 ? 0 : count;
}

bool LastSessionUnfinished(uint8_t byte2)
{
    const int state = (byte2 >> 2) & 0x03;
    return (byte2 & 0x03) == 1 && (state == 1 || state == 2);
}

TrackRecording ReadTrackRecording(const uint8_t* trackInfo)
{
    TrackRecording track;
    track.Start = Be32(trackInfo + 8);
    track.Blank = trackInfo[6] & 0x40;
    track.Damaged = trackInfo[5] & 0x20;
    const uint32_t next = Be32(trackInfo + 12), last = Be32(trackInfo + 28);
    // Uses the next writable address when its valid bit is set, or else the last recorded address
    // plus one: start 100 with NWA 1100 gives 1000 sectors. With neither bit set, or an address
    // below the start, Recorded stays empty.
    if (track.Blank)
        track.Recorded = 0;
    else if ((trackInfo[7] & 0x01) && next >= track.Start)
        track.Recorded = next - track.Start;
    else if ((trackInfo[7] & 0x02) && last >= track.Start)
        track.Recorded = last - track.Start + 1;
    return track;
}

std::optional<uint32_t> DescriptorVolumeSize(const uint8_t* sector)
{
    // Accepts only descriptor types 1 and 2 with the identifier CD001. The size is read from the
    // little-endian half of the both-byte-order field at bytes 80 to 87.
    if (std::memcmp(sector + 1, "CD001", 5) != 0 || (sector[0] != 1 && sector[0] != 2))
        return std::nullopt;
    return uint32_t(sector[80]) | uint32_t(sector[81]) << 8 | uint32_t(sector[82]) << 16 | uint32_t(sector[83]) << 24;
}
