// What the drive can do and what disc it holds: the capabilities page and features, the speeds,
// the media code, erasability and the recorded sessions.
#include <algorithm>
#include <cstring>

#include "burner/MmcReplies.h"
#include "burner/ScsiDevice.h"

bool TMySCSIDevice::HasModePage30()
{
    uint8_t reply[132];
    if (!ModeSense(0x30, reply, false, 128, 128))
        return false;
    // The page counts as present when its code, in the low six bits, appears at reply offset 16, 8
    // or 7.
    return (reply[16] & 0x3F) == 0x30 || (reply[8] & 0x3F) == 0x30 || (reply[7] & 0x3F) == 0x30;
}

bool TMySCSIDevice::ReadCapabilities()
{
    // These are cleared first so that a failed query leaves no values from an earlier read.
    Capabilities = 0;
    DeviceMaxWriteSpeed = DeviceMaxReadSpeed = 0;
    CapabilitiesPage.fill(0);
    uint8_t reply[1030];
    size_t offset = 15;
    const bool defaults = ModeSense(0x2A, reply, true, 255, 255);
    if (defaults) {
        offset = DefaultCapabilitiesOffset(reply);
        std::memcpy(CapabilitiesPage.data(), reply + offset, std::min<size_t>(CapabilitiesPage.size(), 256 - offset));
        Capabilities = CapabilityFlags(CapabilitiesPage.data());
        // Underrun protection comes from page 0x30 or from the UnderrunQuirk setting, not from the
        // capabilities page.
        if (HasModePage30() || UnderrunQuirk)
            Capabilities |= cap::Underrun;
        const bool writesRam = Capabilities & cap::WritesDvdRam;
        const uint16_t maxWrite = uint16_t(Be16(CapabilitiesPage.data() + 18));
        const uint16_t maxRead = uint16_t(Be16(CapabilitiesPage.data() + 8));
        // A zero maximum becomes 1 on a drive that writes DVD-RAM and stays 0 otherwise.
        DeviceMaxWriteSpeed = maxWrite ? maxWrite : (writesRam ? 1 : 0);
        DeviceMaxReadSpeed = maxRead ? maxRead : (writesRam ? 1 : 0);
        const struct {
            uint8_t Feature;
            uint32_t Flags, WriteFlags;
        } features[] = {{0x2A, 0x00000280, 0x00050000}, {0x3B, 0x00000100, 0x00020000}, {0x2F, 0x00000030, 0x00006000}};
        for (const auto& f : features) {
            uint8_t config[116] = {};
            // Each feature the drive reports adds its Flags, and adds its WriteFlags too when byte
            // 12 of the reply is 1.
            if (GetConfiguration(2, f.Feature, 114, config) && Be16(config + 8) == f.Feature) {
                Capabilities |= f.Flags;
                if (config[12] == 1)
                    Capabilities |= f.WriteFlags;
            }
        }
    }
    // The second query runs even when the first failed; its failure makes the whole read fail,
    // though flags from the first query stay set.
    if (!ModeSense(0x2A, reply, false, 128, 128))
        return false;
    offset = PageOffset(reply, 0x2A, offset);
    std::memcpy(CapabilitiesPage.data(), reply + offset, std::min<size_t>(CapabilitiesPage.size(), 129 - offset));
    const uint8_t* page = CapabilitiesPage.data();
    PageMaxReadSpeed = uint16_t(Be16(page + 8));
    PageBufferKB = uint16_t(Be16(page + 12));
    PageCurrentReadSpeed = uint16_t(Be16(page + 14));
    PageMaxWriteSpeed = uint16_t(Be16(page + 18));
    PageCurrentWriteSpeed = uint16_t(Be16(page + 20));
    // A drive that reports a zero write speed is treated as writing at 1385.
    if (PageMaxWriteSpeed == 0)
        PageMaxWriteSpeed = 1385;
    if (PageCurrentWriteSpeed == 0)
        PageCurrentWriteSpeed = 1385;
    DeviceMaxWriteSpeed = std::max(DeviceMaxWriteSpeed, PageMaxWriteSpeed);
    DeviceMaxReadSpeed = std::max(DeviceMaxReadSpeed, PageMaxReadSpeed);
    return true;
}

// Each of these re-reads the page and yields 0 when the read fails.
uint16_t TMySCSIDevice::MaxWriteSpeedNow() { return ReadCapabilities() ? PageMaxWriteSpeed : 0; }
uint16_t TMySCSIDevice::MaxReadSpeedNow() { return ReadCapabilities() ? PageMaxReadSpeed : 0; }
uint16_t TMySCSIDevice::CurrentWriteSpeedNow() { return ReadCapabilities() ? PageCurrentWriteSpeed : 0; }

int TMySCSIDevice::MediaCode()
{
    // Tries the profile, then the ATIP, then the disc info's erasable bit (3 when set, 2 when
    // not), then a ready unit (1); the result is 0 when none of these answers.
    int code = 0;
    uint8_t config[116] = {};
    if (GetConfiguration(2, 0, 114, config))
        code = MediaCodeOfProfile(Be16(config + 6));
    if (code == 0) {
        std::array<uint8_t, 26> atip{};
        if (ReadTOC(4, atip.data(), 26, 0, true, 0)) {
            TocReply = atip;
            code = MediaCodeOfAtip(atip[6]);
        }
    }
    if (code == 0 && RefreshDiscInfo())
        code = (DiscInfo[2] & 0x10) ? 3 : 2;
    if (code == 0 && TestUnitReady(5000))
        code = 1;
    return code;
}

bool TMySCSIDevice::IsErasable()
{
    // Disc info decides when it can be read; otherwise the media code is fetched and stored in
    // MediaCodeValue, and codes 6, 8, 9 and 10 count as erasable.
    if (RefreshDiscInfo())
        return DiscInfo[2] & 0x10;
    MediaCodeValue = MediaCode();
    const int code = MediaCodeValue;
    return code == 6 || code == 8 || code == 9 || code == 10;
}

int TMySCSIDevice::RecordedSessionCount()
{
    // Disc info that cannot be read reports no sessions.
    if (!RefreshDiscInfo())
        return 0;
    return RecordedSessions(DiscInfo[2], DiscInfo[4]);
}
