#pragma once
// One SCSI command as the drives of the burner take it, and what came back. Both the pass-through
// to a real drive and the emulated drive answer through this pair.
#include <cstdint>
#include <cstring>

namespace platform::scsi {

enum class Direction { None, In, Out };

struct Command {
    uint8_t Cdb[16] = {};
    int CdbLength = 6;
    Direction Dir = Direction::None;
    uint8_t* Data = nullptr;  // In: filled by the drive; Out: read by it
    uint32_t Length = 0;
    uint32_t TimeoutMs = 10000;  // the request's own time-out, passed to the drive as it is
};

constexpr uint8_t kStatusGood = 0x00;
constexpr uint8_t kStatusCheckCondition = 0x02;
constexpr uint8_t kStatusBusy = 0x08;

struct Result {
    bool Delivered = false;  // the command reached the drive and came back
    uint8_t Status = 0;      // SCSI status byte
    uint8_t HostStatus = 0;  // non-zero: the transport failed (time-out, reset ...)
    uint8_t Sense[32] = {};
    int SenseLength = 0;
    bool Ok() const { return Delivered && Status == kStatusGood && HostStatus == 0; }
};

// Fixed-format sense data (response code 70h) with the given key, ASC and ASCQ.
inline void FillSense(Result& result, uint8_t key, uint8_t asc, uint8_t ascq)
{
    std::memset(result.Sense, 0, sizeof result.Sense);
    result.Sense[0] = 0x70;
    result.Sense[2] = key & 0x0F;
    result.Sense[7] = 10;  // additional sense length
    result.Sense[12] = asc;
    result.Sense[13] = ascq;
    result.SenseLength = 18;
}

}  // namespace platform::scsi
