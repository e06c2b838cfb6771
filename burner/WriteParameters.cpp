// The write parameters mode page (05h) for each kind of disc, and the probe of the write types a
// drive takes. MODE SENSE reports the page with its PS bit, which MODE SELECT must not carry: a
// drive refuses the page with it set, so it is cleared before every select.
#include <algorithm>
#include <cstring>

#include "burner/MmcReplies.h"
#include "burner/ScsiDevice.h"
#include "platform/ByteOrder.h"

namespace {

constexpr uint8_t kPsBit = 0x80;

// The parameter list of MODE SELECT: an empty 8-byte header and the page.
bool SelectPage(TMySCSIDevice& device, const uint8_t* page)
{
    uint8_t list[64] = {};
    std::memcpy(list + 8, page, 54);
    list[8] &= uint8_t(~kPsBit);
    // The page length came from the drive: never more than the 54 bytes kept of the page.
    const uint8_t length = std::min<uint8_t>(page[1], 52);
    list[9] = length;
    return device.ModeSelect(list, uint16_t(length + 10));
}

}  // namespace

bool TMySCSIDevice::SetWriteParameters(bool testWrite, bool underrun, bool multisession, int code)
{
    if (code == media::DvdRam)
        return true;
    uint8_t reply[520];
    if (!ModeSense(0x05, reply, false, 512, 512))
        return false;
    const size_t offset = PageOffset(reply, 0x05, 8);
    uint8_t* p = WriteParametersPage.data();
    std::memcpy(p, reply + offset, 54);
    p[0] &= uint8_t(~kPsBit);
    p[1] = 0x32;
    if (code == media::DvdR) {
        p[2] = 0x60;
        p[3] = 0xE5;
        p[5] = 16;
        platform::byte_order::PutBE32(p + 10, 16);
    } else {
        p[2] = 0x01;
        p[3] = 0x04;
        p[5] = 0;
        platform::byte_order::PutBE32(p + 10, 0);
    }
    p[4] = 8;
    if (code == media::DvdPlusRw || code == media::DvdPlusR) {
        p[2] = 0x22;
        p[3] |= 0xC0;
    }
    if (LinkSizeQuirk)
        p[2] |= 0x20;
    if (code == media::DvdR || code == media::DvdRwAny || code == media::DvdRwOverwrite ||
        code == media::DvdRwSequential || code == media::DvdPlusR)
        p[3] |= 0xE0;
    else if (!testWrite && !FinalizeDisc)
        p[3] |= 0xC0;
    else if ((p[3] & 0xC0) == 0xC0)
        p[3] &= uint8_t(~0xC0);
    if ((Capabilities & cap::Underrun) && underrun)
        p[2] |= 0x40;
    else
        p[2] &= uint8_t(~0x40);
    if ((Capabilities & cap::TestWrite) && testWrite)
        p[2] |= 0x10;
    else
        p[2] &= uint8_t(~0x10);
    p[6] = p[7] = p[8] = p[9] = 0;
    if (code == media::DvdPlusR) {
        platform::byte_order::PutBE32(p + 10, 16);
        p[3] = 0xC4;
    }
    if (code == media::DvdRwOverwrite || code == media::DvdRwSequential) {
        p[2] = 0x20;
        p[3] = 0xC5;
        p[5] = 16;
    }
    if (code == media::DvdPlusRDl) {
        p[2] = uint8_t((p[2] & 0xF0) | 0x02 | 0x20);
        p[3] = uint8_t(((p[3] & 0xF0) | 0x04) & ~0x20);
        if (multisession)
            p[3] |= 0xC0;
        else
            p[3] &= uint8_t(~0xC0);
        p[6] = 0;
        p[5] = 0;
        platform::byte_order::PutBE32(p + 10, 0);
    } else if (underrun && (CapabilitiesPage[4] & 0x80)) {
        p[2] |= 0x40;
    }
    if (code == media::DvdPlusRw) {
        p[3] = 0x04;
        p[5] = 16;
    }
    platform::byte_order::PutBE16(p + 14, 150);
    return SelectPage(*this, p);
}

bool TMySCSIDevice::TryWriteType(int kind)
{
    uint8_t reply[520];
    if (!ModeSense(0x05, reply, false, 512, 512))
        return false;
    uint8_t page[54];
    std::memcpy(page, reply + ((reply[16] & 0x3F) == 0x05 ? 16 : 8), sizeof page);
    page[4] = 0;
    page[2] = uint8_t((page[2] & 0xF0) | (kind == 2 ? 1 : kind == 1 ? 2 : 3));
    if (kind == 0)
        page[4] = 1;
    page[3] = 0;
    page[8] = 0;
    page[9] = 0;
    platform::byte_order::PutBE16(page + 14, 150);
    return SelectPage(*this, page);
}

void TMySCSIDevice::ProbeWriteModes()
{
    WriteModes = 0;
    const uint8_t bits[] = {1, 2, 4};
    for (int kind = 0; kind < 3; ++kind)
        if (TryWriteType(kind))
            WriteModes |= bits[kind];
}
