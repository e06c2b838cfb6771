/*
 * Serves ASPI requests from one emulated drive opened from a drive file. While no drive is open,
 * EmulatedSendASPI32Command returns SS_ERR and the support info reports no adapters. Only adapter
 * 1, target 0, lun 0 is a device. INQUIRY is answered from the drive's stored inquiry data, and
 * every other SCSI command goes through Execute, whose status and sense bytes are copied back into
 * the request block before the call returns.
 */
#include "burner/EmulatedAspi.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "burner/AspiTypes.h"
#include "platform/scsi/EmulatedDrive.h"

namespace {

constexpr uint8_t kAdapter = 1;  // drives of ours count as unaddressed: adapter 1
std::unique_ptr<platform::scsi::EmulatedDrive> drive;

// Fills a 16-byte text field, zero-padded; text of 16 characters or more is cut at 16 with no
// terminator.
void PutText(uint8_t* field, const char* text)
{
    std::memset(field, 0, 16);
    std::memcpy(field, text, std::min<size_t>(16, std::strlen(text)));
}

uint8_t Execute(SRB_ExecSCSICmd& srb)
{
    using namespace platform::scsi;
    if (srb.SRB_HaId != kAdapter || srb.SRB_Target != 0 || srb.SRB_Lun != 0)
        return srb.SRB_Status = SS_NO_DEVICE;
    Command command;
    std::memcpy(command.Cdb, srb.CDBByte, sizeof command.Cdb);
    // Keeps the CDB length within 6..16, so a length of 0 becomes 6 and 20 becomes 16.
    command.CdbLength = std::clamp<int>(srb.SRB_CDBLen, 6, 16);
    command.Dir = (srb.SRB_Flags & SRB_DIR_IN) ? Direction::In : (srb.SRB_Flags & SRB_DIR_OUT) ? Direction::Out : Direction::None;
    command.Data = srb.SRB_BufPointer;
    // With no buffer the command moves no data, whatever SRB_BufLen says.
    command.Length = srb.SRB_BufPointer ? srb.SRB_BufLen : 0;
    command.TimeoutMs = srb.SRB_TimeoutMs;
    const Result result = drive->Execute(command);
    if (result.Ok())
        return srb.SRB_Status = SS_COMP;
    srb.SRB_TargStat = result.Status;
    // Copies no more sense than the drive returned, the caller asked for or SenseArea holds; a
    // negative minimum copies nothing.
    const int n = std::min<int>({result.SenseLength, srb.SRB_SenseLen, int(sizeof srb.SenseArea)});
    std::memcpy(srb.SenseArea, result.Sense, size_t(std::max(n, 0)));
    return srb.SRB_Status = SS_ERR;
}

}  // namespace

bool LoadEmulatedLibrary(const AnsiString& driveFile, AnsiString& error)
{
    std::string reason;
    drive = platform::scsi::EmulatedDrive::Open(driveFile, reason);
    error = reason;
    return drive != nullptr;
}

void UnloadEmulatedLibrary() { drive.reset(); }

// Status goes in bits 8 to 15 and the adapter count in the low byte; with a drive open the count
// is 2, so adapter number 1 is in range.
uint32_t EmulatedGetASPI32SupportInfo() { return drive ? (uint32_t(SS_COMP) << 8 | (kAdapter + 1)) : uint32_t(SS_NO_ADAPTERS) << 8; }

uint32_t EmulatedSendASPI32Command(void* request)
{
    if (!request || !drive)
        return SS_ERR;
    auto* header = static_cast<SRB_Header*>(request);
    switch (header->SRB_Cmd) {
    case SC_HA_INQUIRY: {
        auto& srb = *static_cast<SRB_HAInquiry*>(request);
        srb.HA_Count = kAdapter + 1;
        if (srb.SRB_HaId > kAdapter)
            return srb.SRB_Status = SS_INVALID_HA;
        srb.HA_SCSI_ID = 7;
        PutText(srb.HA_ManagerId, "MMC EMULATION");
        char identifier[16] = "EMU ";
        // The adapter number becomes the fifth character, giving "EMU 0" or "EMU 1".
        identifier[4] = char('0' + srb.SRB_HaId);
        PutText(srb.HA_Identifier, identifier);
        std::memset(srb.HA_Unique, 0, sizeof srb.HA_Unique);
        srb.HA_Unique[0] = 7;
        srb.HA_Unique[3] = 8;
        srb.HA_Unique[4] = 0x00;
        srb.HA_Unique[5] = 0x00;
        srb.HA_Unique[6] = 0xFF;
        return srb.SRB_Status = SS_COMP;
    }
    case SC_GET_DEV_TYPE: {
        auto& srb = *static_cast<SRB_GDEVBlock*>(request);
        const bool present = srb.SRB_HaId == kAdapter && srb.SRB_Target == 0 && srb.SRB_Lun == 0;
        // 5 is the SCSI peripheral type of a CD/DVD device; 0x1F marks no device.
        srb.SRB_DeviceType = present ? 5 : 0x1F;
        return srb.SRB_Status = present ? SS_COMP : SS_NO_DEVICE;
    }
    case SC_EXEC_SCSI_CMD: {
        auto& srb = *static_cast<SRB_ExecSCSICmd*>(request);
        // INQUIRY with a buffer never reaches Execute; at most 36 bytes are copied, fewer when the
        // buffer is smaller.
        if (srb.CDBByte[0] == 0x12 && srb.SRB_BufPointer) {
            uint8_t inquiry[36];
            drive->InquiryData(inquiry);
            if (srb.SRB_HaId != kAdapter || srb.SRB_Target != 0 || srb.SRB_Lun != 0)
                return srb.SRB_Status = SS_NO_DEVICE;
            std::memcpy(srb.SRB_BufPointer, inquiry, std::min<size_t>(36, srb.SRB_BufLen));
            return srb.SRB_Status = SS_COMP;
        }
        return Execute(srb);
    }
    case SC_GET_DISK_INFO: {
        auto& srb = *static_cast<SRB_GetDiskInfo*>(request);
        if (srb.SRB_HaId != kAdapter || srb.SRB_Target != 0 || srb.SRB_Lun != 0)
            return srb.SRB_Status = SS_NO_DEVICE;
        // The drive number counts from 'A', so letter D gives 3.
        srb.SRB_Int13HDriveInfo = uint8_t(drive->Letter() - 'A');
        return srb.SRB_Status = SS_COMP;
    }
    default:
        header->SRB_Status = SS_ERR;
        return SS_ERR;
    }
}
