/*
 * Talks to CD and DVD drives through the loaded ASPI layer or its pass-through emulation. haId_,
 * target_ and lun_ address the current drive. EnumerateDevices borrows them to probe every
 * adapter, target and LUN with Inquiry, then restores them. SelectDevice sets them from the
 * "a:t:l" prefix of an entry it listed, then sets the per-product quirk flags. ExecuteSRB sends
 * each command, waits for its completion event, keeps the error text and sense data under state_
 * for other threads, and passes the request to FailureLine. Pause and CancelWaits share one
 * condition variable, so waits can be cut short.
 */
#include "burner/ScsiDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "burner/AspiLoader.h"
#include "burner/BurnerMessages.h"
#include "burner/EraseThread.h"
#include "burner/InquiryText.h"
#include "burner/SptiEmulation.h"

namespace {

// A haId_ of this value makes ExecuteSRB refuse to send anything; SelectDevice puts all three
// address parts to it when it clears the selection.
constexpr uint8_t kNoDevice = 254;
// ExecuteSRB raises any shorter timeout to this, so a request for 3000 ms waits up to 10000 ms.
constexpr uint32_t kMinimumTimeoutMs = 10000;

// Zero-padded upper-case hex of at least `digits` digits: Hex(0x2A, 2) gives "2A", Hex(5, 1) gives
// "5"; wider values keep all their digits.
AnsiString Hex(unsigned value, int digits)
{
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// A field's text as the drive adjustments compare it: without the blanks around it.
AnsiString Trimmed(const uint8_t* p, size_t n)
{
    AnsiString s = InquiryText(p, n);
    // Only leading blanks are cut here; a field of blanks only finds no other character, and erase
    // from 0 then empties the string.
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// Commands whose failure is expected while probing a drive: they never make the failure line.
bool QuietOpcode(uint8_t opcode)
{
    switch (opcode) {
    case 0x00: case 0x01: case 0x04: case 0x12: case 0x1B: case 0x1E: case 0x23: case 0x35: case 0x43:
    case 0x46: case 0x51: case 0x52: case 0x55: case 0x5A: case 0x5C: case 0xB6: case 0xBB:
        return true;
    default:
        return false;
    }
}

}  // namespace

TMySCSIDevice::TMySCSIDevice()
{
    if (ASPILoaded) {
        HostAdapterInquiry(0);
        EnumerateDevices();
    }
}

TMySCSIDevice::~TMySCSIDevice()
{
    // Wakes any Pause still waiting and makes later ones return at once, before the erase thread
    // is joined.
    CancelWaits();
    JoinEraseThread();
}

bool TMySCSIDevice::ASPIInitialized() const { return ASPILoaded; }

bool TMySCSIDevice::InitializeASPI(bool preferPassThrough, const AnsiString& libraryPath)
{
    // An exception from LoadASPI counts as not bound; the result is ASPILoaded, so a layer loaded
    // earlier still reports true.
    bool bound = false;
    try {
        bound = LoadASPI(preferPassThrough, libraryPath);
    } catch (...) {
        bound = false;
    }
    if (bound) {
        HostAdapterInquiry(0);
        EnumerateDevices();
    }
    return ASPILoaded;
}

void TMySCSIDevice::HostAdapterInquiry(uint8_t adapter)
{
    // The request is reset first, so no status from an earlier inquiry carries over; with no send
    // function it is never sent.
    haInquiry_ = SRB_HAInquiry();
    haInquiry_.SRB_Cmd = SC_HA_INQUIRY;
    haInquiry_.SRB_HaId = adapter;
    const TSendASPI32Command send = SendASPI32Command;
    if (send)
        send(&haInquiry_);
    // A failed inquiry gives 255, which becomes -1 so EnumerateDevices probes no adapter; a
    // reported count of 0 becomes 7.
    AdapterCount = haInquiry_.SRB_Status == SS_COMP ? haInquiry_.HA_Count : 255;
    if (AdapterCount == 255)
        AdapterCount = -1;  // counts as no adapter
    else if (AdapterCount == 0)
        AdapterCount = 7;
}

uint8_t TMySCSIDevice::GetDiskInfoDrive(uint8_t adapter, uint8_t target, uint8_t lun)
{
    SRB_GetDiskInfo srb;
    srb.SRB_Cmd = SC_GET_DISK_INFO;
    srb.SRB_HaId = adapter;
    srb.SRB_Target = target;
    srb.SRB_Lun = lun;
    const TSendASPI32Command send = SendASPI32Command;
    if (send)
        send(&srb);
    // 128 stands for no drive number; DriveLetter reads it as no letter.
    return srb.SRB_Status == SS_COMP ? srb.SRB_Int13HDriveInfo : 128;
}

bool TMySCSIDevice::AbortSRB(SRB_ExecSCSICmd* srb)
{
    SRB_Abort abort;
    abort.SRB_Cmd = SC_ABORT_SRB;
    abort.SRB_HaId = haId_;
    abort.SRB_ToAbort = srb;
    const TSendASPI32Command send = SendASPI32Command;
    if (send)
        send(&abort);
    // True only when the abort request itself completed.
    return abort.SRB_Status == SS_COMP;
}

uint8_t TMySCSIDevice::ExecuteSRB(SRB_ExecSCSICmd& srb, uint32_t timeoutMs)
{
    {
        // Each command starts with no error text, no busy flag and zeroed sense, so after a
        // success they all read empty; the lock matches the getters that other threads call.
        std::lock_guard<std::mutex> lock(state_);
        lastErrorText_.clear();
        targetBusy_ = false;
        lastSense_.fill(0);
    }
    const TSendASPI32Command send = SendASPI32Command;
    if (!ASPILoaded || !send || haId_ == kNoDevice)
        return SS_ILLEGAL_MODE;
    TAspiEvent event;
    // The completion event is used only when the caller asked for event notification; otherwise
    // the status is read right after send.
    srb.SRB_PostProc = (srb.SRB_Flags & SRB_EVENT_NOTIFY) ? &event : nullptr;
    srb.SRB_Cmd = SC_EXEC_SCSI_CMD;
    srb.SRB_HaId = haId_;
    srb.SRB_Target = target_;
    srb.SRB_Lun = lun_;
    srb.SRB_SenseLen = 24;
    // Keeps the low five bits of CDB byte 1 and puts the LUN in the top three, as the older SCSI
    // command layout does.
    srb.CDBByte[1] = uint8_t((srb.CDBByte[1] & 0x1F) | (lun_ << 5));
    timeoutMs = std::max(timeoutMs, kMinimumTimeoutMs);
    srb.SRB_TimeoutMs = timeoutMs;
    send(&srb);
    if (srb.SRB_PostProc && srb.SRB_Status == SS_PENDING)
        completionWait_(event, timeoutMs);
    // Error text is made only for a command that finished and failed. FailureLine runs before a
    // pending command is turned into a timeout, so a timed-out command never makes the failure
    // line.
    if (srb.SRB_Status != SS_COMP && srb.SRB_Status != SS_PENDING)
        ErrorText(srb);
    FailureLine(srb);
    if (srb.SRB_Status == SS_PENDING) {
        AbortSRB(&srb);
        srb.SRB_Status = SS_ERR;
        srb.SRB_HaStat = HASTAT_TIMEOUT;
    }
    srb.SRB_PostProc = nullptr;  // the event dies with this call
    if (reinterpret_cast<uintptr_t>(srb.SRB_BufPointer) % 4 != 0)
        ShowMessage("BufPointer" + std::to_string(reinterpret_cast<uintptr_t>(srb.SRB_BufPointer)), 0);
    return 1;
}

void TMySCSIDevice::FailureLine(const SRB_ExecSCSICmd& srb)
{
    // Every call sets the flag, success or not, so once it is set no further line is made until
    // FailureReported is cleared.
    if (FailureReported.exchange(true))
        return;
    const uint8_t opcode = srb.CDBByte[0];
    const auto sense = LastSense();
    const bool failed = srb.SRB_Status != SS_COMP && srb.SRB_Status != SS_PENDING;
    // Successful commands, the probing opcodes, and sense with ASC 04h and ASCQ 08h are left out.
    if (!failed || QuietOpcode(opcode) || (sense[12] == 0x04 && sense[13] == 0x08))
        return;
    // Reads like "1:3:0 <04> [00800]" for adapter 1, target 3, LUN 0, status 04h and a 2048-byte
    // buffer; the target shows only its low four bits.
    AnsiString address = std::to_string(srb.SRB_HaId) + ":" + Hex(srb.SRB_Target & 0xF, 1) + ":" +
                         std::to_string(srb.SRB_Lun) + " <" + Hex(srb.SRB_Status, 2) + ">" + " [" +
                         Hex(srb.SRB_BufLen & 0xFFFFF, 5) + "]";
    AnsiString line = "(" + Hex(opcode, 2) + ") {" + Hex(srb.SRB_Flags, 2) + "|" + Hex(srb.SRB_CDBLen, 2) + "} - " +
                      address + " ";
    // All of CDB bytes 1 to 15 are shown, whatever SRB_CDBLen says.
    for (int i = 1; i < 16; ++i)
        line += Hex(srb.CDBByte[i], 2) + " ";
    line = OpcodeName(opcode) + " " + line + " " + "|";
    // At most the first 257 bytes of the data buffer are dumped.
    if (srb.SRB_BufPointer)
        for (uint32_t i = 0; i < std::min<uint32_t>(srb.SRB_BufLen, 257); ++i)
            line += Hex(srb.SRB_BufPointer[i], 2) + " ";
    ShowMessage("<<< " + line + "= " + Hex(srb.SRB_HaStat, 2) + " " + Hex(srb.SRB_TargStat, 2) + " " +
                    Hex(srb.SenseArea[0], 2) + " " + Hex(srb.SenseArea[2], 2) + " " + "ASC:" +
                    Hex(srb.SenseArea[12], 2) + ",ASQ:" + Hex(srb.SenseArea[13], 2) + " " + LastErrorText(),
                0);
}

AnsiString TMySCSIDevice::ErrorText(SRB_ExecSCSICmd& srb)
{
    AnsiString text = SrbStatusText(srb.SRB_Status, srb.SRB_HaStat, srb.SRB_TargStat);
    const bool busy = srb.SRB_Status == SS_ERR && srb.SRB_HaStat == 0 && srb.SRB_TargStat == 0x08;
    // A CHECK CONDITION is named by its sense key when byte 0 holds a fixed-format response code
    // (70h or 71h, hence the mask), left empty when byte 0 is zero, and UNKNOWN otherwise.
    if (text == "CHECK CONDITION") {
        if (srb.SenseArea[0] == 0)
            text.clear();
        else if ((srb.SenseArea[0] & 0x7E) == 0x70)
            text = SenseKeyText(srb.SenseArea[2]);
        else
            text = "UNKNOWN";
    }
    // A nonzero additional sense length adds the ASC/ASCQ text in brackets.
    if (srb.SenseArea[7] != 0)
        text += " (" + AdditionalSenseText(srb.SenseArea[12], srb.SenseArea[13]) + ")";
    std::lock_guard<std::mutex> lock(state_);
    targetBusy_ = busy;
    std::copy(std::begin(srb.SenseArea), std::end(srb.SenseArea), lastSense_.begin());
    lastErrorText_ = text;
    return text;
}

AnsiString TMySCSIDevice::LastErrorText() const
{
    std::lock_guard<std::mutex> lock(state_);
    return lastErrorText_;
}

std::array<uint8_t, 33> TMySCSIDevice::LastSense() const
{
    std::lock_guard<std::mutex> lock(state_);
    return lastSense_;
}

bool TMySCSIDevice::TargetBusy() const
{
    std::lock_guard<std::mutex> lock(state_);
    return targetBusy_;
}

void TMySCSIDevice::EnumerateDevices()
{
    Devices.clear();
    DeviceNames.clear();
    // The current address is saved, because each probe below overwrites it.
    const uint8_t keepHa = haId_, keepTarget = target_, keepLun = lun_;
    lun_ = 0;
    if (DoDebug)
        ShowMessage("--- " + ASPILayerName, 1);
    // A copy, because HostAdapterInquiry inside the loop rewrites AdapterCount for each adapter.
    const int adapters = AdapterCount;
    for (int adapter = 0; adapter < adapters; ++adapter) {
        HostAdapterInquiry(uint8_t(adapter));
        if (DoDebug)
            ShowMessage("--- " + InquiryText(haInquiry_.HA_ManagerId, 16) + " (" +
                            Trimmed(haInquiry_.HA_Identifier, 16) + ")",
                        1);
        // Eight targets by eight LUNs, so 64 inquiries per adapter.
        for (uint8_t target = 0; target < 8; ++target)
            for (uint8_t lun = 0; lun < 8; ++lun) {
                haId_ = uint8_t(adapter);
                target_ = target;
                lun_ = lun;
                InquiryData.fill(0);
                if (!Inquiry())
                    continue;
                const uint8_t type = InquiryData[0] & 0x1F;
                // Only peripheral device types 5 and 4 are listed; type 4 is marked as not
                // supported.
                if (type != 0x05 && type != 0x04)
                    continue;
                const char letter = DriveLetter();
                AnsiString drive = PassThroughBound() ? SPTIDriveNode(haId_, target_, lun_)
                                                      : AnsiString(1, letter ? letter : '?') + ":";
                // The vendor, product and revision as they stand, one after another.
                AnsiString full = std::to_string(adapter) + ":" + std::to_string(target) + ":" + std::to_string(lun) +
                                  "," + drive + " " + InquiryText(InquiryData.data() + 8, 28);
                AnsiString shortEntry = drive + " " + InquiryText(InquiryData.data() + 8, 24);
                if (type == 0x04) {
                    full += " (not supported)";
                    shortEntry += " (not supported)";
                }
                Devices.push_back(full);
                DeviceNames.push_back(shortEntry);
            }
    }
    haId_ = keepHa;
    target_ = keepTarget;
    lun_ = keepLun;
    // Clears the error text that failed probes left behind.
    std::lock_guard<std::mutex> lock(state_);
    lastErrorText_.clear();
}

char TMySCSIDevice::DriveLetter()
{
    if (PassThroughBound()) {
        const char letter = SPTIDriveLetter(haId_, target_, lun_);
        // 127 from the pass-through layer means no letter, returned as 0.
        return letter == 127 ? 0 : letter;
    }
    const uint8_t drive = GetDiskInfoDrive(haId_, target_, lun_);
    // Drive number 0 gives 'A' and 2 gives 'C'; 128 or anything from 26 up gives 0.
    return drive != 128 && drive < 26 ? char('A' + drive) : 0;
}

AnsiString TMySCSIDevice::DriveText()
{
    if (PassThroughBound())
        return SPTIDriveNode(haId_, target_, lun_);
    const char letter = DriveLetter();
    return letter ? AnsiString(1, letter) + ":" : AnsiString();
}

void TMySCSIDevice::SelectDevice(const AnsiString& entry)
{
    auto clear = [this](bool report) {
        if (report)
            ShowMessage(BurnerMessage(burner_msg::InvalidDevice), 0);
        haId_ = target_ = lun_ = kNoDevice;
        DeviceEntry.clear();
    };
    // An entry of four characters or fewer clears the selection, silently when it is empty and
    // with the invalid-device message otherwise.
    if (entry.size() <= 4)
        return clear(!entry.empty());
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(entry[0]) || !digit(entry[2]) || !digit(entry[4]))
        return clear(true);
    // "1:3:0,D: ..." selects adapter 1, target 3, LUN 0; each part is one digit, 0 to 9.
    haId_ = uint8_t(entry[0] - '0');
    target_ = uint8_t(entry[2] - '0');
    lun_ = uint8_t(entry[4] - '0');
    DeviceEntry = entry;
    ReadCapabilities();
    InquiryData.fill(0);
    Inquiry();
    const uint8_t type = InquiryData[0] & 0x1F;
    if (type != 0x05 && type != 0x04)
        return clear(true);
    const AnsiString fullProduct = InquiryText(InquiryData.data() + 16, 16);  // with its leading blanks
    AnsiString vendor = Trimmed(InquiryData.data() + 8, 8);
    const AnsiString product = Trimmed(InquiryData.data() + 16, 16);
    UnderrunQuirk = product == "CD-W512EB";
    LinkSizeQuirk = product == "CRX175E" || product == "CD-RW  CRX800E";
    // A vendor shorter than three characters becomes five blanks, so it never matches the TDK
    // prefix.
    if (vendor.size() < 3)
        vendor = "     ";
    SlowReadyDrive = product.rfind("UJDA", 0) == 0 || vendor.rfind("TDK", 0) == 0;
    // CloseImmediate is set for every drive but that one product, and always for the DVR quirk
    // drives, whose names are compared with their leading blanks kept.
    CloseImmediate = product != "CDRW321040X";
    DVRQuirkDrive = fullProduct == "DVD-RW  DVR-103" || fullProduct == "DVD-RW  DVR-104";
    if (DVRQuirkDrive)
        CloseImmediate = true;
    // Listeners hear of the new drive before its write modes are probed.
    if (OnDeviceChange)
        OnDeviceChange(this);
    ProbeWriteModes();
}

void TMySCSIDevice::SetReleaseAfterCommand(bool value) { SPTIReleaseAfterCommand = value; }

bool TMySCSIDevice::Pause(int ms)
{
    std::unique_lock<std::mutex> lock(waitMutex_);
    // The wait_for result is the predicate, so this is true when the whole time passed and false
    // when waits were cancelled, at once if they already were; a negative time waits zero.
    return !waitCv_.wait_for(lock, std::chrono::milliseconds(std::max(ms, 0)), [this] { return waitsCancelled_.load(); });
}

void TMySCSIDevice::CancelWaits()
{
    {
        std::lock_guard<std::mutex> lock(waitMutex_);
        // Set under the mutex before notifying, so a waiter between its check and its sleep cannot
        // miss the wake-up; it stays set until AllowWaits.
        waitsCancelled_ = true;
    }
    waitCv_.notify_all();
}

void TMySCSIDevice::AllowWaits()
{
    std::lock_guard<std::mutex> lock(waitMutex_);
    waitsCancelled_ = false;
}
