#pragma once
// The ASPI request blocks (SRBs) the burner sends to its drives, with their published command,
// status and flag values. Field order follows the published layouts; pointers take the host's
// width. Every SRB starts with the same four bytes, by which a layer tells them apart.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

constexpr uint8_t SC_HA_INQUIRY = 0x00;
constexpr uint8_t SC_GET_DEV_TYPE = 0x01;
constexpr uint8_t SC_EXEC_SCSI_CMD = 0x02;
constexpr uint8_t SC_ABORT_SRB = 0x03;
constexpr uint8_t SC_GET_DISK_INFO = 0x06;

constexpr uint8_t SS_PENDING = 0x00;
constexpr uint8_t SS_COMP = 0x01;
constexpr uint8_t SS_ABORTED = 0x02;
constexpr uint8_t SS_ABORT_FAIL = 0x03;
constexpr uint8_t SS_ERR = 0x04;
constexpr uint8_t SS_INVALID_CMD = 0x80;
constexpr uint8_t SS_INVALID_HA = 0x81;
constexpr uint8_t SS_NO_DEVICE = 0x82;
constexpr uint8_t SS_INVALID_SRB = 0xE0;
constexpr uint8_t SS_BUFFER_ALIGN = 0xE1;
constexpr uint8_t SS_ILLEGAL_MODE = 0xE2;
constexpr uint8_t SS_ASPI_IS_BUSY = 0xE5;
constexpr uint8_t SS_BUFFER_TO_BIG = 0xE6;
constexpr uint8_t SS_NO_ADAPTERS = 0xE8;

constexpr uint8_t SRB_DIR_IN = 0x08;
constexpr uint8_t SRB_DIR_OUT = 0x10;
constexpr uint8_t SRB_EVENT_NOTIFY = 0x40;

constexpr uint8_t HASTAT_SEL_TO = 0x11;
constexpr uint8_t HASTAT_TIMEOUT = 0x09;

// The completion event of an SRB sent with SRB_EVENT_NOTIFY: a layer that finishes a request
// later signals it.
class TAspiEvent {
public:
    void Signal()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            signalled_ = true;
        }
        cv_.notify_all();
    }
    // True when signalled within `ms`.
    bool Wait(uint32_t ms)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return signalled_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_ = false;
};

struct SRB_Header {
    uint8_t SRB_Cmd = 0;
    uint8_t SRB_Status = 0;
    uint8_t SRB_HaId = 0;
    uint8_t SRB_Flags = 0;
    uint32_t SRB_Hdr_Rsvd = 0;
};

struct SRB_HAInquiry : SRB_Header {
    uint8_t HA_Count = 0;
    uint8_t HA_SCSI_ID = 0;
    uint8_t HA_ManagerId[16] = {};
    uint8_t HA_Identifier[16] = {};
    uint8_t HA_Unique[16] = {};
    uint16_t HA_Rsvd1 = 0;
};

struct SRB_GDEVBlock : SRB_Header {
    uint8_t SRB_Target = 0;
    uint8_t SRB_Lun = 0;
    uint8_t SRB_DeviceType = 0;
    uint8_t SRB_Rsvd1 = 0;
};

struct SRB_ExecSCSICmd : SRB_Header {
    uint8_t SRB_Target = 0;
    uint8_t SRB_Lun = 0;
    uint16_t SRB_Rsvd1 = 0;
    uint32_t SRB_BufLen = 0;
    uint8_t* SRB_BufPointer = nullptr;
    uint8_t SRB_SenseLen = 0;
    uint8_t SRB_CDBLen = 0;
    uint8_t SRB_HaStat = 0;
    uint8_t SRB_TargStat = 0;
    TAspiEvent* SRB_PostProc = nullptr;
    uint8_t SRB_Rsvd2[20] = {};
    uint8_t CDBByte[16] = {};
    uint8_t SenseArea[33] = {};
    // Our addition: the request's own time-out, which the pass-through hands to the drive (a
    // flush or a close may take far longer than any fixed limit).
    uint32_t SRB_TimeoutMs = 0;
};

struct SRB_Abort : SRB_Header {
    void* SRB_ToAbort = nullptr;
};

struct SRB_GetDiskInfo : SRB_Header {
    uint8_t SRB_Target = 0;
    uint8_t SRB_Lun = 0;
    uint8_t SRB_DriveFlags = 0;
    uint8_t SRB_Int13HDriveInfo = 0;
    uint8_t SRB_Heads = 0;
    uint8_t SRB_Sectors = 0;
    uint8_t SRB_Rsvd1[10] = {};
};

using TGetASPI32SupportInfo = uint32_t (*)();
using TSendASPI32Command = uint32_t (*)(void* srb);
