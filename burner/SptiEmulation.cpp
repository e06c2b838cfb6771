/*
 * Keeps a table of 26 drive slots, one per /dev/srN number, and answers ASPI requests from it. A
 * scan sends each optical drive an INQUIRY through SG_IO and keeps the reply. Addresses are given
 * in two passes: each drive that answers first gets adapter 0, a running target number and a
 * marker LUN. A second pass then moves the marked drives onto the adapters after the highest one
 * counted, eight targets each. Commands for a slot run under its mutex, on a handle that is opened
 * when needed and, by default, closed again after each command.
 */
#include "burner/SptiEmulation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "burner/AspiLoader.h"
#include "burner/AspiTypes.h"

bool SPTIScanned = false;
uint8_t SPTIAdapterCount = 0;
uint8_t SPTIUnaddressedCount = 0;
// Read at the end of each command; while true, the slot's handle is closed after every command, so
// the next command opens the node again.
std::atomic<bool> SPTIReleaseAfterCommand{true};
SPTIDriveSlot SPTIDriveTable[kSptiSlots];

namespace {

AnsiString classBlockFolder = "/sys/class/block";
AnsiString deviceFolder = "/dev";
constexpr uint32_t kInquiryTimeoutMs = 10000;

// Only present slots match; absent slots keep zeroed addresses, so without the present check a
// lookup of 0/0/0 could hit an empty slot.
SPTIDriveSlot* FindSlot(uint8_t adapter, uint8_t target, uint8_t lun)
{
    for (SPTIDriveSlot& slot : SPTIDriveTable)
        if (slot.present && slot.adapter == adapter && slot.target == target && slot.lun == lun)
            return &slot;
    return nullptr;
}

// Each slot's mutex is taken before its handle is closed, so a command running on that slot
// finishes first.
void ClearTable()
{
    for (SPTIDriveSlot& slot : SPTIDriveTable) {
        std::lock_guard<std::mutex> lock(slot.use);
        slot.handle.reset();
        slot.adapter = slot.target = slot.lun = slot.drive = 0;
        slot.present = false;
        std::memset(slot.inquiry, 0, sizeof slot.inquiry);
        slot.node.clear();
    }
    SPTIAdapterCount = 0;
}

// Absent slots keep adapter 0, so after any scan the count is at least 1, even when no drive was
// found.
void CountAdapters()
{
    uint8_t highest = 0;
    for (const SPTIDriveSlot& slot : SPTIDriveTable)
        highest = std::max(highest, slot.adapter);
    SPTIAdapterCount = uint8_t(highest + 1);
}

// Fills the slot only when the node opens and answers INQUIRY; the probe's own handle is dropped
// on return, leaving slot.handle closed. Targets are handed out in probe order and count only
// drives that answered.
bool Probe(SPTIDriveSlot& slot, const std::string& node)
{
    auto drive = platform::scsi::SgIoDrive::Open(node);
    if (!drive)
        return false;
    uint8_t scratch[96] = {};
    platform::scsi::Command inquiry;
    inquiry.Cdb[0] = 0x12;
    inquiry.Cdb[4] = sizeof scratch;
    inquiry.CdbLength = 6;
    inquiry.Dir = platform::scsi::Direction::In;
    inquiry.Data = scratch;
    inquiry.Length = sizeof scratch;
    inquiry.TimeoutMs = kInquiryTimeoutMs;
    if (!drive->Execute(inquiry).Ok())
        return false;
    std::memcpy(slot.inquiry, scratch, sizeof slot.inquiry);
    // No Linux host number fits the single-digit addresses: every drive is unaddressed.
    slot.adapter = 0;
    slot.target = SPTIUnaddressedCount++;
    // 250 marks the slot as unaddressed for the second pass of SPTIScanDrives, which sets the LUN
    // back to 0.
    slot.lun = 250;
    slot.present = true;
    slot.node = node;
    return true;
}

}  // namespace

void SPTISetDeviceFolders(const AnsiString& classBlock, const AnsiString& devices)
{
    classBlockFolder = classBlock;
    deviceFolder = devices;
}

uint8_t SPTIScanDrives()
{
    // A second scan without SPTIRelease finds nothing and returns 0, leaving the table as it
    // stands.
    if (SPTIScanned)
        return 0;
    ClearTable();
    SPTIUnaddressedCount = 0;
    uint8_t found = 0;
    // An emulated drive takes the place of the machine's drives: none of them is touched.
    const char* emulated = std::getenv(kEmulatedDriveVariable);
    if (!emulated || !*emulated) {
        for (const std::string& node : platform::scsi::ListOpticalDrives(classBlockFolder, deviceFolder)) {
            // The slot is the number after the last "sr" in the node path, so /dev/sr2 goes to
            // slot 2; numbers outside the table are skipped.
            const int number = std::atoi(node.c_str() + node.rfind("sr") + 2);
            if (number < 0 || number >= kSptiSlots)
                continue;
            SPTIDriveSlot& slot = SPTIDriveTable[number];
            slot.drive = uint8_t(number);
            if (Probe(slot, node))
                ++found;
        }
    }
    CountAdapters();
    // Example: three drives answered as targets 0, 1 and 2. The first count gives 1, so they move
    // to adapter 1, targets 0 to 2, and the second count gives 2. A ninth drive (target 8) would
    // go to adapter 2, target 0.
    for (SPTIDriveSlot& slot : SPTIDriveTable)
        if (slot.present && slot.lun == 250) {
            slot.lun = 0;
            slot.adapter = uint8_t(SPTIAdapterCount + slot.target / 8);
            slot.target %= 8;
        }
    CountAdapters();
    SPTIScanned = true;
    return found;
}

void SPTIRelease()
{
    if (!SPTIScanned)
        return;
    ClearTable();
    SPTIScanned = false;
}

// The status sits in the second byte and the adapter count in the low byte; no adapters can be
// reported only before a scan or after SPTIRelease.
uint32_t SPTIGetASPI32SupportInfo()
{
    if (SPTIAdapterCount == 0)
        return uint32_t(SS_NO_ADAPTERS) << 8;
    return uint32_t(SS_COMP) << 8 | SPTIAdapterCount;
}

char SPTIDriveLetter(uint8_t adapter, uint8_t target, uint8_t lun)
{
    const SPTIDriveSlot* slot = FindSlot(adapter, target, lun);
    return slot ? char('A' + slot->drive) : char(127);
}

AnsiString SPTIDriveNode(uint8_t adapter, uint8_t target, uint8_t lun)
{
    const SPTIDriveSlot* slot = FindSlot(adapter, target, lun);
    return slot ? slot->node : AnsiString();
}

uint32_t SPTISendASPI32Command(void* request)
{
    if (!request)
        return SS_ERR;
    auto* header = static_cast<SRB_Header*>(request);
    switch (header->SRB_Cmd) {
    case SC_HA_INQUIRY: {
        auto& srb = *static_cast<SRB_HAInquiry*>(request);
        srb.HA_Count = SPTIAdapterCount;
        // Adapter ids run from 0 to the count less one; HA_Count is filled in even when the id is
        // refused.
        if (srb.SRB_HaId >= SPTIAdapterCount)
            return srb.SRB_Status = SS_INVALID_HA;
        srb.HA_SCSI_ID = 7;
        std::memset(srb.HA_ManagerId, 0, 16);
        std::memcpy(srb.HA_ManagerId, "SCSI PASSTHROUGH", 16);
        std::memset(srb.HA_Identifier, 0, 16);
        std::memcpy(srb.HA_Identifier, "SPTI ", 5);
        srb.HA_Identifier[5] = uint8_t('0' + srb.SRB_HaId);
        std::memset(srb.HA_Unique, 0, 13);
        srb.HA_Unique[0] = 0x07;
        srb.HA_Unique[3] = 0x08;
        srb.HA_Unique[4] = 0x00;  // maximum transfer 00FF0000h, little-endian
        srb.HA_Unique[5] = 0x00;
        srb.HA_Unique[6] = 0xFF;
        srb.HA_Unique[7] = 0x00;
        return srb.SRB_Status = SS_COMP;
    }
    case SC_GET_DEV_TYPE: {
        auto& srb = *static_cast<SRB_GDEVBlock*>(request);
        const bool present = FindSlot(srb.SRB_HaId, srb.SRB_Target, srb.SRB_Lun) != nullptr;
        // Type 5 is the SCSI peripheral type of a CD/DVD device.
        srb.SRB_DeviceType = present ? 5 : 0x1F;
        return srb.SRB_Status = present ? SS_COMP : SS_NO_DEVICE;
    }
    case SC_EXEC_SCSI_CMD: {
        auto& srb = *static_cast<SRB_ExecSCSICmd*>(request);
        SPTIDriveSlot* slot = FindSlot(srb.SRB_HaId, srb.SRB_Target, srb.SRB_Lun);
        if (!slot)
            return srb.SRB_Status = SS_NO_DEVICE;
        // INQUIRY is answered from the copy taken at the scan, at most 36 bytes, without opening
        // the drive or taking the slot's lock.
        if (srb.CDBByte[0] == 0x12) {
            if (srb.SRB_BufPointer)
                std::memcpy(srb.SRB_BufPointer, slot->inquiry, std::min<size_t>(36, srb.SRB_BufLen));
            return srb.SRB_Status = SS_COMP;
        }
        // The lock covers the opening, the command and the closing, so neither ClearTable nor
        // another thread can close the handle while it is in use.
        std::lock_guard<std::mutex> lock(slot->use);
        if (!slot->handle)
            slot->handle = platform::scsi::SgIoDrive::Open(slot->node);
        platform::scsi::Command command;
        std::memcpy(command.Cdb, srb.CDBByte, sizeof command.Cdb);
        command.CdbLength = std::clamp<int>(srb.SRB_CDBLen, 6, 16);
        // When both direction bits are set, the command counts as input.
        command.Dir = (srb.SRB_Flags & SRB_DIR_IN)    ? platform::scsi::Direction::In
                      : (srb.SRB_Flags & SRB_DIR_OUT) ? platform::scsi::Direction::Out
                                                      : platform::scsi::Direction::None;
        command.Data = srb.SRB_BufPointer;
        command.Length = srb.SRB_BufPointer ? srb.SRB_BufLen : 0;
        command.TimeoutMs = srb.SRB_TimeoutMs;  // the request's own: a flush may take half an hour
        platform::scsi::Result result;
        // When the node cannot be opened, no command is sent and the default result decides the
        // status.
        if (slot->handle)
            result = slot->handle->Execute(command);
        if (result.Ok()) {
            srb.SRB_Status = SS_COMP;
        } else {
            srb.SRB_Status = SS_ERR;
            srb.SRB_TargStat = result.Status;
            if (result.HostStatus == HASTAT_TIMEOUT)
                srb.SRB_HaStat = HASTAT_TIMEOUT;
            // The sense copied is the smallest of three lengths: what the drive returned, what the
            // request asked for and the size of the SRB's sense area. A negative length copies
            // nothing.
            const int n = std::min<int>({result.SenseLength, srb.SRB_SenseLen, int(sizeof srb.SenseArea)});
            std::memcpy(srb.SenseArea, result.Sense, size_t(std::max(n, 0)));
        }
        if (SPTIReleaseAfterCommand)
            slot->handle.reset();
        return srb.SRB_Status;
    }
    case SC_GET_DISK_INFO:
        header->SRB_Status = 0;
        return SS_ERR;
    default:
        header->SRB_Status = SS_ERR;
        return SS_ERR;
    }
}
