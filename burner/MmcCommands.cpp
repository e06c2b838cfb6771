// One thin method per MMC command: each builds its CDB, sends it through ExecuteSRB and reports
// whether the drive completed it. Multi-byte fields are big-endian.
#include <algorithm>
#include <cstring>
#include <ctime>

#include "burner/ScsiDevice.h"
#include "burner/SptiEmulation.h"
#include "burner/MmcReplies.h"
#include "platform/ByteOrder.h"

using platform::byte_order::PutBE16;
using platform::byte_order::PutBE32;

namespace {
// The data direction handed to Send; kNone means the command has no data phase.
constexpr uint8_t kNone = 0, kIn = SRB_DIR_IN, kOut = SRB_DIR_OUT;
}

// Every command below goes through here. A null data pointer sends a zero buffer length whatever
// length says. SS_ILLEGAL_MODE from ExecuteSRB is passed back through statusOut and counts as
// failure. Otherwise the SRB's own status is reported, and only SS_COMP counts as success, so a
// caller that also accepts a pending status must read statusOut itself.
bool TMySCSIDevice::Send(const uint8_t* cdb, int cdbLength, uint8_t direction, const uint8_t* data, uint32_t length,
                         uint32_t timeoutMs, uint8_t* statusOut)
{
    SRB_ExecSCSICmd srb;
    srb.SRB_Flags = uint8_t(SRB_EVENT_NOTIFY | direction);
    srb.SRB_CDBLen = uint8_t(cdbLength);
    srb.SRB_BufPointer = const_cast<uint8_t*>(data);  // data out is only read
    srb.SRB_BufLen = data ? length : 0;
    std::memcpy(srb.CDBByte, cdb, size_t(cdbLength));
    if (ExecuteSRB(srb, timeoutMs) == SS_ILLEGAL_MODE) {
        if (statusOut)
            *statusOut = SS_ILLEGAL_MODE;
        return false;
    }
    if (statusOut)
        *statusOut = srb.SRB_Status;
    return srb.SRB_Status == SS_COMP;
}

bool TMySCSIDevice::TestUnitReady(uint32_t timeoutMs)
{
    const uint8_t cdb[6] = {0x00};
    return Send(cdb, 6, kNone, nullptr, 0, timeoutMs);
}

bool TMySCSIDevice::RewindUnit()
{
    const uint8_t cdb[6] = {0x01};
    return Send(cdb, 6, kNone, nullptr, 0, 10000);
}

bool TMySCSIDevice::RequestSense(uint8_t* data, uint8_t length)
{
    const uint8_t cdb[6] = {0x03, 0, 0, 0, length, 0};
    return Send(cdb, 6, kIn, data, length, 10000);
}

bool TMySCSIDevice::FormatUnit(uint8_t byte1, const uint8_t* data, uint32_t length)
{
    const uint8_t cdb[6] = {0x04, byte1};
    return Send(cdb, 6, kOut, data, length, 10000);
}

bool TMySCSIDevice::Inquiry()
{
    const uint8_t cdb[6] = {0x12, 0, 0, 0, 128, 0};
    // Asks for 128 bytes, written straight into InquiryData, which must hold at least that many.
    return Send(cdb, 6, kIn, InquiryData.data(), 128, 10000);
}

bool TMySCSIDevice::LoadUnload(bool eject)
{
    // The release flag is set only for this command and cleared again whether or not it succeeded.
    // Byte 4 is 2 to eject (LoEj without Start) and 3 to load (LoEj and Start).
    SPTIReleaseAfterCommand = true;
    const uint8_t cdb[6] = {0x1B, 0, 0, 0, uint8_t(eject ? 2 : 3), 0};
    const bool ok = Send(cdb, 6, kNone, nullptr, 0, 20000);
    SPTIReleaseAfterCommand = false;
    return ok;
}

bool TMySCSIDevice::AllowMediumRemoval(bool allow)
{
    // Only allowing removal asks for the release after the command; the flag is cleared afterwards
    // in either case.
    if (allow)
        SPTIReleaseAfterCommand = true;
    const uint8_t cdb[6] = {0x1E, 0, 0, 0, uint8_t(allow ? 0 : 1), 0};
    const bool ok = Send(cdb, 6, kNone, nullptr, 0, 10000);
    SPTIReleaseAfterCommand = false;
    return ok;
}

bool TMySCSIDevice::Read10(uint32_t lba, uint16_t blocks, uint32_t length, uint8_t* data)
{
    uint8_t cdb[10] = {0x28};
    // The LBA fills bytes 2 to 5 and the block count bytes 7 and 8; length is the buffer size in
    // bytes, given separately.
    PutBE32(cdb + 2, lba);
    PutBE16(cdb + 7, blocks);
    return Send(cdb, 10, kIn, data, length, 10000);
}

bool TMySCSIDevice::Write10(uint32_t lba, uint16_t blocks, uint8_t flags, uint32_t length, const uint8_t* data)
{
    uint8_t cdb[10] = {0x2A};
    PutBE32(cdb + 2, lba);
    PutBE16(cdb + 7, blocks);
    uint8_t status = 0;
    // Only the direction bits of flags are used. Send's result is ignored, and a pending status
    // counts as written as well as a completed one.
    Send(cdb, 10, uint8_t(flags & (SRB_DIR_IN | SRB_DIR_OUT)), data, length, 120000, &status);
    return status == SS_COMP || status == SS_PENDING;
}

bool TMySCSIDevice::SynchronizeCache(uint32_t timeoutMs, bool immediate)
{
    // Byte 1 value 2 sets the Immed bit, so the drive can report before the cache is flushed.
    const uint8_t cdb[10] = {0x35, uint8_t(immediate ? 2 : 0)};
    return Send(cdb, 10, kNone, nullptr, 0, timeoutMs);
}

bool TMySCSIDevice::ReadTOC(uint8_t format, uint8_t* data, uint8_t allocLength, uint8_t track, bool msf, uint8_t control)
{
    // Byte 1 value 2 asks for MSF addresses instead of LBAs. The allocation length goes in byte 8
    // only, so a reply is at most 255 bytes.
    const uint8_t cdb[10] = {0x43, uint8_t(msf ? 2 : 0), format, 0, 0, 0, track, 0, allocLength, control};
    return Send(cdb, 10, kIn, data, allocLength, 10000);
}

bool TMySCSIDevice::GetConfiguration(uint8_t rt, uint8_t feature, uint16_t allocLength, uint8_t* data)
{
    const uint8_t cdb[10] = {0x46, rt, 0, feature, 0, 0, 0, 0, uint8_t(allocLength)};
    return Send(cdb, 10, kIn, data, allocLength, 30000);
}

bool TMySCSIDevice::ReadDiscInformation(uint8_t* data, uint16_t length)
{
    const uint8_t cdb[10] = {0x51, 0, 0, 0, 0, 0, 0, 0, uint8_t(length)};
    return Send(cdb, 10, kIn, data, length, 10000);
}

bool TMySCSIDevice::RefreshDiscInfo()
{
    std::array<uint8_t, 56> reply{};
    // Reads into a local reply first, so a failed read leaves the previous DiscInfo in place.
    if (!ReadDiscInformation(reply.data(), 56))
        return false;
    DiscInfo = reply;
    return true;
}

bool TMySCSIDevice::ReadTrackInformation(uint8_t track)
{
    // Byte 1 value 1 addresses the track by number, which goes in byte 5. The 60 s timeout is
    // longer than for other reads. TrackInfo changes only on success.
    const uint8_t cdb[10] = {0x52, 1, 0, 0, 0, track, 0, 0, 40};
    std::array<uint8_t, 40> reply{};
    if (!Send(cdb, 10, kIn, reply.data(), 40, 60000))
        return false;
    TrackInfo = reply;
    return true;
}

// Bytes 8 to 11 of the last successful READ TRACK INFORMATION reply; TrackNextWritable reads bytes
// 12 to 15.
uint32_t TMySCSIDevice::TrackStart() const { return Be32(TrackInfo.data() + 8); }
uint32_t TMySCSIDevice::TrackNextWritable() const { return Be32(TrackInfo.data() + 12); }

bool TMySCSIDevice::ReserveTrack(uint32_t size)
{
    uint8_t cdb[12] = {0x53};
    // The reservation size fills bytes 5 to 8 of the 12-byte CDB.
    PutBE32(cdb + 5, size);
    return Send(cdb, 12, kNone, nullptr, 0, 10000);
}

bool TMySCSIDevice::SendOPCInformation()
{
    const uint8_t cdb[10] = {0x54, 1};
    // Byte 1 value 1 asks the drive to perform power calibration, which can take up to the 150 s
    // allowed.
    return Send(cdb, 10, kNone, nullptr, 0, 150000);
}

bool TMySCSIDevice::ModeSelect(const uint8_t* data, uint16_t length)
{
    std::array<uint8_t, 512> scratch{};
    // The data is copied into a zeroed 512-byte scratch buffer before it is sent. Byte 1 value 10h
    // sets the PF bit, and the parameter length goes in byte 8 only.
    std::memcpy(scratch.data(), data, std::min<size_t>(length, scratch.size()));
    const uint8_t cdb[10] = {0x55, 0x10, 0, 0, 0, 0, 0, 0, uint8_t(length)};
    return Send(cdb, 10, kOut, scratch.data(), length, 10000);
}

bool TMySCSIDevice::ModeSense(uint8_t page, uint8_t* data, bool defaults, uint16_t allocLength, uint16_t copyLength)
{
    // Clears copyLength + 1 bytes of data, so data must hold that many. The request is capped at
    // the 1024-byte scratch buffer, and at most copyLength + 1 bytes of the reply are copied:
    // copyLength 255 with allocLength 1024 copies 256.
    std::memset(data, 0, size_t(copyLength) + 1);
    std::array<uint8_t, 1024> scratch{};
    allocLength = std::min<uint16_t>(allocLength, uint16_t(scratch.size()));
    // With defaults, bit 80h of the page byte asks for default values instead of current ones.
    uint8_t cdb[10] = {0x5A, 0, uint8_t(page | (defaults ? 0x80 : 0))};
    PutBE16(cdb + 7, allocLength);
    if (!Send(cdb, 10, kIn, scratch.data(), allocLength, 20000))
        return false;
    std::memcpy(data, scratch.data(), std::min(allocLength, uint16_t(copyLength + 1)));
    return true;
}

bool TMySCSIDevice::CloseTrackSession(uint8_t track, bool immediate, bool function5)
{
    (void)track;  // a track is always named FFh: the open one
    // Chooses function 5 when function5 is set. Otherwise a nonzero track gives function 1, which
    // closes the open track named FFh in byte 5, and track 0 gives function 2, the session. For
    // example, track 3 gives function 1 with FFh.
    const uint8_t function = function5 ? 5 : (track != 0 ? 1 : 2);
    const uint8_t cdb[10] = {0x5B, uint8_t(immediate ? 1 : 0), function, 0, 0, uint8_t(function == 1 ? 0xFF : 0)};
    return Send(cdb, 10, kNone, nullptr, 0, 180000);
}

bool TMySCSIDevice::CloseTrackSessionEx(bool immediate, uint8_t function, uint8_t b3, uint8_t b4, uint8_t b5)
{
    const uint8_t cdb[10] = {0x5B, uint8_t(immediate ? 1 : 0), function, b3, b4, b5};
    return Send(cdb, 10, kNone, nullptr, 0, 180000);
}

bool TMySCSIDevice::ReadBufferCapacity()
{
    const uint8_t cdb[10] = {0x5C, 0, 0, 0, 0, 0, 0, 0, 32};
    std::array<uint8_t, 32> reply{};
    if (!Send(cdb, 10, kIn, reply.data(), 32, 10000)) {
        DeviceFreeBufferSize = 0;
        return false;
    }
    DeviceBufferSize = Be32(reply.data() + 4);
    const uint32_t free = Be32(reply.data() + 8);
    // A free size of FFFFFFFFh is taken as the whole buffer free. On failure the free size becomes
    // 0 while the buffer size keeps its last value.
    DeviceFreeBufferSize = free == 0xFFFFFFFF ? DeviceBufferSize.load() : free;
    return true;
}

bool TMySCSIDevice::SendCueSheet(const uint8_t* data, uint32_t length)
{
    uint8_t cdb[10] = {0x5D};
    // The cue sheet length is 24 bits, bytes 6 to 8, high byte first.
    cdb[6] = uint8_t(length >> 16);
    PutBE16(cdb + 7, uint16_t(length));
    return Send(cdb, 10, kOut, data, length, 30000);
}

bool TMySCSIDevice::Blank(uint8_t eraseType)
{
    // 10h sets the Immed bit, so a pending status is taken as success. The 4,800,000 ms timeout is
    // 80 minutes.
    const uint8_t cdb[12] = {0xA1, uint8_t(eraseType | 0x10)};
    uint8_t status = 0;
    Send(cdb, 12, kNone, nullptr, 0, 4800000, &status);
    return status == SS_COMP || status == SS_PENDING;
}

bool TMySCSIDevice::SetStreaming(const uint8_t* data, uint16_t length)
{
    uint8_t cdb[12] = {0xB6};
    // The parameter list length goes in bytes 9 and 10; byte 10 of a zeroed CDB stays 0, the
    // performance descriptor type.
    PutBE16(cdb + 9, length);
    return Send(cdb, 12, kOut, data, length, 10000);
}

bool TMySCSIDevice::SetCDSpeed(uint16_t read, uint16_t write)
{
    uint8_t cdb[12] = {0xBB};
    // A speed of 0 is sent as FFFFh, which MMC reads as the drive's highest speed.
    PutBE16(cdb + 2, read == 0 ? 0xFFFF : read);
    PutBE16(cdb + 4, write == 0 ? 0xFFFF : write);
    return Send(cdb, 12, kNone, nullptr, 0, 10000);
}

bool TMySCSIDevice::SendDVDStructure(uint8_t format, const uint8_t* data, uint16_t length)
{
    uint8_t cdb[12] = {0xBF};
    cdb[7] = format;
    PutBE16(cdb + 8, length);
    return Send(cdb, 12, kOut, data, length, 10000);
}

bool TMySCSIDevice::SendDVDTimeStamp(int64_t momentMs)
{
    const time_t seconds = time_t(momentMs / 1000);
    struct tm local {};
    localtime_r(&seconds, &local);
    char stamp[64];
    // Fourteen digits yyyymmddhhnnss in local time; the seconds are truncated toward zero.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // A 22-byte structure: its length field 0014h counts the 20 bytes after itself, and the 14
    // digits start at byte 8.
    uint8_t data[22] = {0x00, 0x14};
    std::memcpy(data + 8, stamp, 14);
    return SendDVDStructure(0x0F, data, sizeof data);
}

bool TMySCSIDevice::SetPerformance(uint32_t startLba, uint32_t endLba, uint32_t readSize, uint32_t writeSize,
                                   uint32_t readTime, uint32_t writeTime)
{
    (void)startLba;  // the descriptor always starts at sector 0
    // A 4-byte header, then one performance descriptor whose start LBA is written as 0, followed
    // by end LBA, read size, read time, write size and write time.
    uint8_t data[28] = {};
    PutBE32(data + 4, 0);
    PutBE32(data + 8, endLba);
    PutBE32(data + 12, readSize);
    PutBE32(data + 16, readTime);
    PutBE32(data + 20, writeSize);
    PutBE32(data + 24, writeTime);
    return SetStreaming(data, sizeof data);
}

void TMySCSIDevice::SetWriteSpeed(uint16_t value)
{
    // The write speed is remembered even when the drive refuses the command; the current ReadSpeed
    // is sent with it.
    SetCDSpeed(ReadSpeed, value);
    writeSpeed_ = value;
}
