#pragma once
// The device base of the burner component: binds an ASPI layer, lists the CD/DVD drives, selects
// one with its drive adjustments, sends it SRBs with a time-out and turns a failed one into a
// readable text. The MMC command methods, the capabilities, the media code, the write parameters
// and the ready waits sit on top of ExecuteSRB. Commands return Boolean success and keep the
// reason of the last failure (LastErrorText, LastSense, TargetBusy); nothing is raised.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "burner/AspiTypes.h"
#include "classlib/SyncObjs.h"
#include "platform/SysException.h"

class TMySCSIDevice;
class TEraseThread;
// Sender, message, level: 0 general, 1 progress, 3 capacity, 4 error.
using TOnDebugMsg = std::function<void(TMySCSIDevice* sender, const AnsiString& message, uint8_t mType)>;
using TDeviceChangedEvent = std::function<void(TMySCSIDevice* sender)>;
using TEraseDoneEvent = std::function<void(TMySCSIDevice* sender, bool withError)>;

// Media codes.
namespace media {
constexpr int Unknown = 0, CdRom = 1, CdR = 2, CdRw = 3, DvdRom = 4, DvdR = 5, DvdRam = 6, DvdRwAny = 7,
              DvdRwOverwrite = 8, DvdRwSequential = 9, DvdPlusRw = 10, DvdPlusR = 11, DvdPlusRDl = 12,
              DdcdRom = 13, DdcdR = 14, DdcdRw = 15;
}
AnsiString MediaName(int code);

// Capability flags of ReadCapabilities.
namespace cap {
constexpr uint32_t WritesCdR = 0x00000400, WritesCdRw = 0x00000800, TestWrite = 0x00001000,
                   WritesDvdR = 0x00002000, WritesDvdRam = 0x00008000, Underrun = 0x00100000;
}

// The 256 opcode texts of the failure line: a name padded to 22 characters, or two hex digits.
const AnsiString& OpcodeName(uint8_t opcode);

class TMySCSIDevice {
public:
    TMySCSIDevice();
    TMySCSIDevice(const TMySCSIDevice&) = delete;
    TMySCSIDevice& operator=(const TMySCSIDevice&) = delete;
    virtual ~TMySCSIDevice();

    // Events.
    TOnDebugMsg OnShowMessage;
    TDeviceChangedEvent OnDeviceChange;
    TEraseDoneEvent OnEraseDone;
    void ShowMessage(const AnsiString& message, uint8_t mType)
    {
        if (OnShowMessage)
            OnShowMessage(this, message, mType);
    }

    // Published state.
    bool UnderrunProtection = true;
    bool TestWrite = false;
    bool FinalizeDisc = false;
    bool DoDebug = false;
    uint16_t ReadSpeed = 0;
    uint16_t WriteSpeed() const { return writeSpeed_; }
    void SetWriteSpeed(uint16_t value);  // sends SET CD SPEED
    std::atomic<uint32_t> DeviceBufferSize{0};
    std::atomic<uint32_t> DeviceFreeBufferSize{0};
    uint16_t DeviceMaxWriteSpeed = 0, DeviceMaxReadSpeed = 0;
    bool ASPIInitialized() const;
    bool Erasing() const { return erasing_; }

    // Device list and selection.
    bool InitializeASPI(bool preferPassThrough, const AnsiString& libraryPath);
    void EnumerateDevices();
    void SelectDevice(const AnsiString& entry);
    bool DeviceSelected() const { return haId_ != 254; }
    char DriveLetter();
    AnsiString DriveText();  // the device node of a pass-through drive, else the letter and ":"
    std::vector<AnsiString> Devices, DeviceNames;
    AnsiString DeviceEntry;
    uint8_t HaId() const { return haId_; }
    uint8_t Target() const { return target_; }
    uint8_t Lun() const { return lun_; }
    int AdapterCount = 0;
    void HostAdapterInquiry(uint8_t adapter);
    uint8_t GetDiskInfoDrive(uint8_t adapter, uint8_t target, uint8_t lun);
    bool AbortSRB(SRB_ExecSCSICmd* srb);

    // One request.
    uint8_t ExecuteSRB(SRB_ExecSCSICmd& srb, uint32_t timeoutMs);
    // How a request the layer left pending is waited for: true when it completed within the
    // time-out. The event's own wait; a test puts in one that sees the time-out without spending it.
    using TCompletionWait = bool (*)(TAspiEvent& event, uint32_t timeoutMs);
    void SetCompletionWait(TCompletionWait wait) { completionWait_ = wait; }
    AnsiString ErrorText(SRB_ExecSCSICmd& srb);
    AnsiString LastErrorText() const;
    std::array<uint8_t, 33> LastSense() const;
    uint8_t LastAsc() const { return LastSense()[12]; }
    bool TargetBusy() const;
    std::atomic<bool> FailureReported{false};

    // The critical section shared with the read-ahead and writer threads.
    void Lock() { criticalSection_.Enter(); }
    void Unlock() { criticalSection_.Leave(); }
    TCriticalSection& CriticalSection() { return criticalSection_; }

    // MMC commands (one method per command).
    bool TestUnitReady(uint32_t timeoutMs);
    bool RewindUnit();
    bool RequestSense(uint8_t* data, uint8_t length);
    bool FormatUnit(uint8_t byte1, const uint8_t* data, uint32_t length);
    bool Inquiry();
    bool LoadUnload(bool eject);
    bool AllowMediumRemoval(bool allow);
    bool Read10(uint32_t lba, uint16_t blocks, uint32_t length, uint8_t* data);
    bool Write10(uint32_t lba, uint16_t blocks, uint8_t flags, uint32_t length, const uint8_t* data);
    bool SynchronizeCache(uint32_t timeoutMs, bool immediate);
    bool ReadTOC(uint8_t format, uint8_t* data, uint8_t allocLength, uint8_t track, bool msf, uint8_t control);
    bool GetConfiguration(uint8_t rt, uint8_t feature, uint16_t allocLength, uint8_t* data);
    bool ReadDiscInformation(uint8_t* data, uint16_t length);
    bool ReadTrackInformation(uint8_t track);
    bool ReserveTrack(uint32_t size);
    bool SendOPCInformation();
    bool ModeSelect(const uint8_t* data, uint16_t length);
    bool ModeSense(uint8_t page, uint8_t* data, bool defaults, uint16_t allocLength, uint16_t copyLength);
    bool CloseTrackSession(uint8_t track, bool immediate, bool function5);
    bool CloseTrackSessionEx(bool immediate, uint8_t function, uint8_t b3, uint8_t b4, uint8_t b5);
    bool ReadBufferCapacity();
    bool SendCueSheet(const uint8_t* data, uint32_t length);
    bool Blank(uint8_t eraseType);
    bool SetStreaming(const uint8_t* data, uint16_t length);
    bool SetCDSpeed(uint16_t read, uint16_t write);
    bool SendDVDStructure(uint8_t format, const uint8_t* data, uint16_t length);
    bool RefreshDiscInfo();
    bool SendDVDTimeStamp(int64_t momentMs);
    bool SetPerformance(uint32_t startLba, uint32_t endLba, uint32_t readSize, uint32_t writeSize, uint32_t readTime,
                        uint32_t writeTime);
    void SetReleaseAfterCommand(bool value);

    // Capabilities, media and write parameters.
    bool ReadCapabilities();
    bool HasModePage30();
    int MediaCode();
    bool IsErasable();
    int RecordedSessionCount();
    bool SetWriteParameters(bool testWrite, bool underrun, bool multisession, int code);
    bool TryWriteType(int kind);
    void ProbeWriteModes();
    bool WaitUntilReady(int budgetMs, int intervalMs);
    uint16_t MaxWriteSpeedNow();
    uint16_t MaxReadSpeedNow();
    uint16_t CurrentWriteSpeedNow();

    uint32_t Capabilities = 0;
    std::array<uint8_t, 516> CapabilitiesPage{};  // page 2Ah as the drive sent it (big-endian)
    // The page's speed and size fields in host order; a write speed of 0 reads as 1385 KB/s.
    uint16_t PageMaxReadSpeed = 0, PageBufferKB = 0, PageCurrentReadSpeed = 0, PageMaxWriteSpeed = 0,
             PageCurrentWriteSpeed = 0;
    std::array<uint8_t, 54> WriteParametersPage{};
    std::array<uint8_t, 40> TrackInfo{};  // data length, addresses and sizes in host order
    std::array<uint8_t, 56> DiscInfo{};
    std::array<uint8_t, 131> InquiryData{};
    std::array<uint8_t, 26> TocReply{};
    uint8_t WriteModes = 0;
    std::atomic<int> MediaCodeValue{0};
    // Drive adjustments of SelectDevice.
    bool DVRQuirkDrive = false, UnderrunQuirk = false, LinkSizeQuirk = false, SlowReadyDrive = false,
         CloseImmediate = true;
    uint32_t TrackStart() const;
    uint32_t TrackNextWritable() const;

    // Erase.
    uint8_t EraseMode = 0;
    bool StartErase(uint8_t eraseType);
    int EraseProgress() const;

    // Waits between polls end early once CancelWaits is called (an abort); Pause returns false then.
    bool Pause(int ms);
    void CancelWaits();
    void AllowWaits();
    bool WaitsCancelled() const { return waitsCancelled_; }

protected:
    friend class TEraseThread;
    void JoinEraseThread();
    // The steps of an erase before its thread follows it: the speed and write parameters (returns
    // the speed the drive took), then the erase command itself (true when the drive took it).
    int PrepareErase();
    bool SendEraseCommand(int speed);
    // The erase thread, which first waits for the drive and sends the command when `waitFirst`.
    void StartEraseThread(bool waitFirst);
    std::atomic<bool> erasing_{false};

private:
    bool Send(const uint8_t* cdb, int cdbLength, uint8_t direction, const uint8_t* data, uint32_t length,
              uint32_t timeoutMs, uint8_t* statusOut = nullptr);
    void FailureLine(const SRB_ExecSCSICmd& srb);

    uint8_t haId_ = 254, target_ = 254, lun_ = 254;
    TCompletionWait completionWait_ = [](TAspiEvent& event, uint32_t timeoutMs) { return event.Wait(timeoutMs); };
    uint16_t writeSpeed_ = 0;
    SRB_HAInquiry haInquiry_;
    mutable std::mutex state_;  // the last failure, written by whichever thread ran the command
    AnsiString lastErrorText_;
    std::array<uint8_t, 33> lastSense_{};
    bool targetBusy_ = false;
    TCriticalSection criticalSection_;
    std::mutex waitMutex_;
    std::condition_variable waitCv_;
    std::atomic<bool> waitsCancelled_{false};
    mutable std::mutex eraseMutex_;
    std::unique_ptr<TEraseThread> eraseThread_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted completions check it
};
