#pragma once
// Readers of drive replies, kept apart from the commands so that each can be checked on any bytes:
// where a mode page starts, the capability flags of page 2Ah, the media code of a profile or an
// ATIP reply, the session count of the disc information, a volume descriptor's size.
#include <cstddef>
#include <cstdint>
#include <optional>

inline uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
inline uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Start of page 2Ah in a MODE SENSE reply read with default values (at least 17 bytes).
size_t DefaultCapabilitiesOffset(const uint8_t* reply);
// Start of `page` in a reply: byte 16, 8 or 7, whichever holds it first; `fallback` otherwise.
size_t PageOffset(const uint8_t* reply, uint8_t page, size_t fallback);
// The page-2Ah flags of Capabilities (bytes 2, 3 and 4 of the page).
uint32_t CapabilityFlags(const uint8_t* page);
// Media code of a current profile; 0 for none of the known ones.
int MediaCodeOfProfile(uint32_t profile);
// Media code of ATIP reply byte 6.
int MediaCodeOfAtip(uint8_t byte6);
// Sessions recorded, from READ DISC INFORMATION bytes 2 and 4.
int RecordedSessions(uint8_t byte2, uint8_t sessions);
// True when READ DISC INFORMATION byte 2 tells of a last session left open with something in it:
// the disc is appendable and its last session incomplete or damaged, not empty.
bool LastSessionUnfinished(uint8_t byte2);
// A track as READ TRACK INFORMATION (40 bytes) tells it: where it starts, whether it holds nothing,
// and how many sectors it holds when the drive gives an address to tell it by (a damaged track
// may give none).
struct TrackRecording {
    uint32_t Start = 0;
    bool Blank = false;
    bool Damaged = false;
    std::optional<uint32_t> Recorded;
};
TrackRecording ReadTrackRecording(const uint8_t* trackInfo);
// The volume space size of a primary or supplementary volume descriptor sector (2048 bytes).
std::optional<uint32_t> DescriptorVolumeSize(const uint8_t* sector);
