// The device component on the emulated drive and on scripted ASPI layers: failure texts, the
// time-out of a request, the device list and its entries, the drive adjustments, the media codes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <set>

#include "burner/AspiLoader.h"
#include "burner/BurnerMessages.h"
#include "burner/InquiryText.h"
#include "tests/burner/DriveTestSupport.h"

using namespace burner_test;

namespace {

// A scripted layer: one adapter, one CD/DVD drive at 0:1:0 whose product is `product`; every
// command but INQUIRY is answered by `answer`.
struct Script {
    // Sixteen characters plus the terminator; ScriptSend copies exactly 16 bytes of it into the
    // INQUIRY answer, so a replacement product must also fill 16 bytes, padded with blanks as in
    // the drive-adjustment cases.
    char Product[17] = "SCRIPTED DRIVE  ";
    // The adapter count the host adapter inquiry reports; a count of 0 is read by the device as
    // seven adapters.
    uint8_t HaCount = 1;
    // Set only after a device is selected, so that the INQUIRY requests of enumeration and
    // selection are still answered.
    bool LeavePending = false;
    // Counts SC_ABORT_SRB requests, which is how the time-out test sees that the pending request
    // was aborted.
    int Aborts = 0;
    // Recorded before the address check, so it holds the time-out of the latest exec request
    // whichever device it addressed.
    uint32_t LastTimeoutMs = 0;
    uint8_t Status = SS_COMP;
};
// Shared by the plain functions handed to ScopedAspiLayer, which carry no context of their own;
// each test resets it with script = Script() before installing the layer, or one test's settings
// would reach the next.
Script script;

// Status SS_COMP in the second byte, 1 in the low byte.
uint32_t ScriptInfo() { return uint32_t(SS_COMP) << 8 | 1; }

// Each branch stores its status in the request and also returns it, so the device sees the same
// status both ways.
uint32_t ScriptSend(void* request)
{
    auto* header = static_cast<SRB_Header*>(request);
    switch (header->SRB_Cmd) {
    case SC_HA_INQUIRY: {
        auto& srb = *static_cast<SRB_HAInquiry*>(request);
        srb.HA_Count = script.HaCount;
        return srb.SRB_Status = SS_COMP;
    }
    case SC_ABORT_SRB:
        ++script.Aborts;
        return header->SRB_Status = SS_COMP;
    case SC_EXEC_SCSI_CMD: {
        auto& srb = *static_cast<SRB_ExecSCSICmd*>(request);
        script.LastTimeoutMs = srb.SRB_TimeoutMs;
        // Only 0:1:0 exists; every other address answers SS_NO_DEVICE, which is why enumeration
        // ends with a single entry and why "0:5:0" is refused below.
        if (srb.SRB_HaId != 0 || srb.SRB_Target != 1 || srb.SRB_Lun != 0)
            return srb.SRB_Status = SS_NO_DEVICE;
        if (script.LeavePending)
            return srb.SRB_Status = SS_PENDING;  // never completes
        // 0x12 is INQUIRY: a 36-byte standard answer with device type 5 (CD/DVD) in byte 0, vendor
        // in bytes 8 to 15, product in 16 to 31 and revision in 32 to 35.
        if (srb.CDBByte[0] == 0x12) {
            uint8_t inquiry[36] = {0x05};
            std::memcpy(inquiry + 8, "VENDOR  ", 8);
            std::memcpy(inquiry + 16, script.Product, 16);
            std::memcpy(inquiry + 32, "1.0 ", 4);
            std::memcpy(srb.SRB_BufPointer, inquiry, 36);
            return srb.SRB_Status = SS_COMP;
        }
        return srb.SRB_Status = script.Status;
    }
    default:
        // Any other ASPI command fails.
        return header->SRB_Status = SS_ERR;
    }
}

}  // namespace

// Each case fills the status, adapter status, target status and five sense bytes; ErrorText must
// give the text, and leave the same text in LastErrorText, the busy flag in TargetBusy and the
// sense bytes in LastSense.
TEST(ScsiDevice, AFailedRequestReadsAsItsStatusAndSense)
{
    const struct {
        uint8_t Status, HaStat, TargStat;
        std::vector<uint8_t> Sense;  // bytes 0, 2, 7, 12, 13
        const char* Text;
        bool Busy;
    } cases[] = {
        {SS_ERR, 0, 2, {0x70, 0x02, 10, 0x3A, 0x01}, "NOT READY (MEDIUM NOT PRESENT - TRAY CLOSED)", false},
        {SS_ERR, 0, 2, {0x72, 0x05, 10, 0x24, 0x00}, "UNKNOWN (INVALID FIELD IN CDB)", false},
        {SS_ERR, 0, 2, {0x70, 0x02, 10, 0x04, 0x7F}, "NOT READY (4,127)", false},
        {SS_ERR, 0, 2, {0x70, 0x80, 0, 0, 0}, "FILEMARK", false},
        {SS_ERR, 0, 2, {0x70, 0x20, 0, 0, 0}, "ILLEGAL LENGTH", false},
        {SS_ERR, 0, 2, {0x71, 0x09, 0, 0, 0}, "CHECK CONDITION", false},
        {SS_ERR, 0, 2, {0x00, 0x00, 0, 0, 0}, "", false},
        {SS_ERR, 0, 0x08, {}, "TARGET BUSY", true},
        {SS_ERR, 0, 0x18, {}, "TARGET RESERVATION CONFLICT", false},
        {SS_ERR, 0x09, 0, {}, "COMMAND TIMEOUT", false},
        {SS_ERR, 0x11, 0, {}, "SELECTION TIMEOUT", false},
        {SS_ERR, 0x42, 0, {}, "UNKNOWN", false},
        {SS_ABORTED, 0, 0, {}, "OPERATION ABORTED BY USER", false},
        {SS_INVALID_CMD, 0, 0, {}, "INVALID REQUEST", false},
        {SS_NO_DEVICE, 0, 0, {}, "NO DEVICE", false},
        {0x42, 0, 0, {}, "UNKNOWN", false},
    };
    TMySCSIDevice device;
    for (const auto& c : cases) {
        SRB_ExecSCSICmd srb;
        srb.SRB_Status = c.Status;
        srb.SRB_HaStat = c.HaStat;
        srb.SRB_TargStat = c.TargStat;
        if (!c.Sense.empty()) {
            srb.SenseArea[0] = c.Sense[0];
            srb.SenseArea[2] = c.Sense[1];
            srb.SenseArea[7] = c.Sense[2];
            srb.SenseArea[12] = c.Sense[3];
            srb.SenseArea[13] = c.Sense[4];
        }
        EXPECT_EQ(device.ErrorText(srb), c.Text);
        EXPECT_EQ(device.LastErrorText(), c.Text);
        EXPECT_EQ(device.TargetBusy(), c.Busy) << c.Text;
        // LastSense must mirror the request's sense area; byte 12 is the one the cases vary.
        EXPECT_EQ(device.LastSense()[12], srb.SenseArea[12]);
    }
}

TEST(ScsiDevice, ARequestThatNeverCompletesTimesOutAfterTenSecondsAndIsAborted)
{
    script = Script();
    ScopedAspiLayer layer(&ScriptInfo, &ScriptSend);
    TMySCSIDevice device;
    // The inquiry sets AdapterCount, which enumeration goes by, so it must come first.
    device.HostAdapterInquiry(0);
    device.EnumerateDevices();
    ASSERT_EQ(device.Devices.size(), 1u);
    device.SelectDevice(device.Devices[0]);
    script.LeavePending = true;
    SRB_ExecSCSICmd srb;
    // With event notification the device waits on an event; the replaced wait only records how
    // long it is asked to wait and returns false, as if the event were never signalled.
    srb.SRB_Flags = SRB_EVENT_NOTIFY;
    srb.SRB_CDBLen = 6;
    // The wait itself is the event's; what matters is how long it is asked to wait, and what
    // follows when it ends unsignalled.
    static uint32_t waitedMs;
    waitedMs = 0;
    device.SetCompletionWait([](TAspiEvent&, uint32_t timeoutMs) {
        waitedMs = timeoutMs;
        return false;
    });
    // Asked for 100 ms, the wait is raised to the 10000 ms floor.
    EXPECT_EQ(device.ExecuteSRB(srb, 100), 1);  // below the 10 s floor
    EXPECT_EQ(waitedMs, 10000u);
    // A request that times out is marked SS_ERR with adapter status 0x09, which the first test's
    // table reads as COMMAND TIMEOUT. LastErrorText stays empty, and exactly one abort goes to the
    // layer.
    EXPECT_EQ(srb.SRB_Status, SS_ERR);
    EXPECT_EQ(srb.SRB_HaStat, 0x09);
    EXPECT_EQ(device.LastErrorText(), "");
    EXPECT_EQ(script.Aborts, 1);
}

TEST(ScsiDevice, ARequestCarriesItsOwnTimeOutToTheLayer)
{
    script = Script();
    ScopedAspiLayer layer(&ScriptInfo, &ScriptSend);
    TMySCSIDevice device;
    device.HostAdapterInquiry(0);
    device.EnumerateDevices();
    device.SelectDevice(device.Devices.at(0));
    // 1800000 ms is above the floor and reaches the layer unchanged, while the 5000 ms asked of
    // TestUnitReady is raised to 10000.
    EXPECT_TRUE(device.SynchronizeCache(1800000, false));
    EXPECT_EQ(script.LastTimeoutMs, 1800000u);  // a flush may take half an hour
    EXPECT_TRUE(device.TestUnitReady(5000));
    EXPECT_EQ(script.LastTimeoutMs, 10000u);
}

TEST(ScsiDevice, ListsItsDevicesAcrossEveryAdapterItIsTold)
{
    script = Script();
    script.HaCount = 0;  // counts as seven adapters
    ScopedAspiLayer layer(&ScriptInfo, &ScriptSend);
    TMySCSIDevice device;
    device.HostAdapterInquiry(0);
    EXPECT_EQ(device.AdapterCount, 7);
    device.EnumerateDevices();
    ASSERT_EQ(device.Devices.size(), 1u);
    // An entry begins "adapter:target:lun,"; the only scripted device sits at 0:1:0 on adapter 0
    // of the seven.
    EXPECT_EQ(device.Devices[0].substr(0, 6), "0:1:0,");
}

// The product string alone decides the adjustment flags: the plain scripted name gets only
// CloseImmediate, "CDRW321040X" gets none, and each other product adds one quirk.
TEST(ScsiDevice, SelectingADeviceAppliesItsDriveAdjustments)
{
    const struct {
        const char* Product;
        bool CloseImmediate, DvrQuirk, LinkSize, Underrun;
    } cases[] = {
        {"SCRIPTED DRIVE  ", true, false, false, false},
        {"CDRW321040X     ", false, false, false, false},
        {"DVD-RW  DVR-104 ", true, true, false, false},
        {"CRX175E         ", true, false, true, false},
        {"CD-W512EB       ", true, false, false, true},
    };
    for (const auto& c : cases) {
        script = Script();
        // Copies 16 bytes and leaves the 17th, the terminator, in place.
        std::memcpy(script.Product, c.Product, 16);
        ScopedAspiLayer layer(&ScriptInfo, &ScriptSend);
        TMySCSIDevice device;
        device.HostAdapterInquiry(0);
        device.EnumerateDevices();
        device.SelectDevice(device.Devices.at(0));
        EXPECT_TRUE(device.DeviceSelected()) << c.Product;
        EXPECT_EQ(device.CloseImmediate, c.CloseImmediate) << c.Product;
        EXPECT_EQ(device.DVRQuirkDrive, c.DvrQuirk) << c.Product;
        EXPECT_EQ(device.LinkSizeQuirk, c.LinkSize) << c.Product;
        EXPECT_EQ(device.UnderrunQuirk, c.Underrun) << c.Product;
    }
}

TEST(ScsiDevice, AnInvalidEntryClearsTheSelection)
{
    script = Script();
    ScopedAspiLayer layer(&ScriptInfo, &ScriptSend);
    Recorded r;
    // An empty entry clears the selection without logging anything.
    r.Cdb.SelectDevice("");
    EXPECT_FALSE(r.Cdb.DeviceSelected());
    EXPECT_TRUE(r.Lines.empty());
    // A missing LUN and name, an adapter that is not a number, and an address with no device
    // behind it: each clears the selection and logs the same line.
    for (const char* entry : {"0:1", "x:1:0,E: DRIVE", "0:5:0,E: NOTHING THERE"}) {
        r.Lines.clear();
        r.Cdb.SelectDevice(entry);
        EXPECT_FALSE(r.Cdb.DeviceSelected()) << entry;
        EXPECT_TRUE(r.Logged("INVALID DEVICE ID / NOT A CD OR DVD DRIVE")) << entry;
    }
}

TEST(ScsiDevice, TheEmulatedDriveIsListedByItsLetterAndInquiry)
{
    EmulatedDriveFiles drive("09");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open()) << ASPILibraryError();
    ASSERT_EQ(log.Cdb.Devices.size(), 1u);
    // An entry is the address, a comma, the drive letter, then the inquiry's vendor, product and
    // revision; DeviceNames keeps the entry without its address and revision.
    EXPECT_EQ(log.Cdb.Devices[0], "1:0:0,E: PELLDRINEMU WRITER      1.00");
    EXPECT_EQ(log.Cdb.DeviceNames[0], "E: PELLDRINEMU WRITER");
    EXPECT_EQ(log.Cdb.DriveLetter(), 'E');
    EXPECT_TRUE(log.Cdb.Capabilities & cap::WritesCdR);
    EXPECT_EQ(log.Cdb.DeviceMaxWriteSpeed, 22160);
    // Raw writing is refused on this drive's DVD side only; a CD takes all three write types.
    EXPECT_EQ(log.Cdb.WriteModes, 7);
}

// Inquiry fields padded with blanks, with zeros (as the emulated adapter names its maker), or
// holding other control and non-ASCII bytes read as printable text of the field's columns.
TEST(InquiryText, KeepsThePrintableTextOfTheFieldWithoutItsPadding)
{
    const struct {
        std::string Field;
        const char* Text;
    } cases[] = {
        {std::string("MMC EMULATION\0\0\0", 16), "MMC EMULATION"},
        {"EMU WRITER      ", "EMU WRITER"},
        {std::string("EMU\0WRITER \0 \0\0", 16), "EMU WRITER"},
        {std::string("\0\0\0\0", 4), ""},
        {"    ", ""},
        {"  DVD-RW  DVR-104", "  DVD-RW  DVR-104"},
        {"A\tB\rC\nD\x7F" "E\x81" "F\xE9", "A B C D E F"},
        {"SCSI PASSTHROUGH", "SCSI PASSTHROUGH"},
    };
    // The field is passed as bytes with its length, so embedded zeros count as columns:
    // "EMU\0WRITER" yields a blank where the zero stood. Leading blanks stay, and only the
    // trailing padding is cut.
    for (const auto& c : cases)
        EXPECT_EQ(InquiryText(reinterpret_cast<const uint8_t*>(c.Field.data()), c.Field.size()), c.Text)
            << testing::PrintToString(c.Field);
}

// The device list's information lines (shown once a job has laid out a disc) name the adapter as
// text: the zero padding of its 16-byte maker field is not shown.
TEST(ScsiDevice, TheDeviceListNamesTheAdapterInPrintableText)
{
    EmulatedDriveFiles drive("09");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open()) << ASPILibraryError();
    // With DoDebug set, enumeration logs the information lines checked here.
    log.Cdb.DoDebug = true;
    log.Cdb.EnumerateDevices();
    EXPECT_TRUE(log.Logged("--- MMC EMULATION (EMU 1)")) << log.All();
    // Every logged character must be printable ASCII, from 0x20 to 0x7E.
    for (const auto& [line, level] : log.Lines)
        for (const char c : line)
            EXPECT_TRUE(c >= 0x20 && c < 0x7F) << testing::PrintToString(line);
}

TEST(ScsiDevice, TheMediaCodeFollowsTheDiscInTheDrive)
{
    const struct {
        const char* Profile;
        bool Configuration;
        int Code;
    } cases[] = {
        {"08", true, media::CdRom},      {"09", true, media::CdR},        {"0A", true, media::CdRw},
        {"10", true, media::DvdRom},     {"11", true, media::DvdR},       {"12", true, media::DvdRam},
        {"13", true, media::DvdRwOverwrite}, {"14", true, media::DvdRwSequential}, {"1A", true, media::DvdPlusRw},
        {"1B", true, media::DvdPlusR},   {"2B", true, media::DvdPlusRDl}, {"", true, media::Unknown},
        {"09", false, media::CdR},       {"0A", false, media::CdRw},      {"", false, media::Unknown},
    };
    for (const auto& c : cases) {
        // Without GET CONFIGURATION the media code must still come out as CD-R or CD-RW, and the
        // drive with no profile must still read as Unknown.
        EmulatedDriveFiles drive(c.Profile, "", c.Configuration ? "" : "GetConfiguration=0\n");
        BoundDrive bound(drive);
        DriveLog log;
        ASSERT_TRUE(log.Open());
        EXPECT_EQ(log.Cdb.MediaCode(), c.Code) << c.Profile << (c.Configuration ? "" : " without GET CONFIGURATION");
    }
    EXPECT_EQ(MediaName(media::DvdRwSequential), "DVD-RW");
    EXPECT_EQ(MediaName(media::DvdPlusRDl), "DVD+R DL");
}

TEST(ScsiDevice, CommandsGoOutAsTheirCommandBlocks)
{
    EmulatedDriveFiles drive("1B");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open());
    EXPECT_TRUE(log.Cdb.SetCDSpeed(0, 0));
    // A speed of 0 goes out as FFFF in both speed fields of the BB command.
    EXPECT_EQ(drive.Commands("BB").back().substr(0, 24), "BB00FFFFFFFF000000000000");
    EXPECT_TRUE(log.Cdb.SendDVDTimeStamp(0) == false);  // DVD+R takes no time stamp
    EXPECT_TRUE(log.Cdb.ReadBufferCapacity());
    // The emulated drive reports a buffer of 2 MiB.
    EXPECT_EQ(log.Cdb.DeviceBufferSize, 2u * 1024 * 1024);
    EXPECT_TRUE(log.Cdb.SetPerformance(0, 1000, 1, 2, 1000, 1000));
    const auto streaming = drive.Commands("B6").back();
    EXPECT_EQ(streaming.substr(0, 24), "B60000000000000000001C00");  // length in bytes 9-10
    EXPECT_TRUE(log.Cdb.SetWriteParameters(false, true, false, media::DvdPlusR));
    EXPECT_EQ(drive.Commands("55").back().substr(20 + 1 + 16, 8), "053262C4");
}

TEST(ScsiDevice, AWaitForADriveThatStaysBusyEndsWithItsBudget)
{
    // The fault script keeps the drive from being ready for the whole wait.
    EmulatedDriveFiles drive("1B", "[Faults]\n51@1=2/04/07x100000\n");
    BoundDrive bound(drive);
    DriveLog log;
    ASSERT_TRUE(log.Open());
    const auto started = std::chrono::steady_clock::now();
    // Fails once its 1500 ms budget is spent; the check allows 100 ms below the budget.
    EXPECT_FALSE(log.Cdb.WaitUntilReady(1500, 500));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1400));
    // A ready drive costs no wait at all.
    EmulatedDriveFiles ready("1B");
    BoundDrive again(ready);
    DriveLog second;
    ASSERT_TRUE(second.Open());
    const auto quick = std::chrono::steady_clock::now();
    EXPECT_TRUE(second.Cdb.WaitUntilReady(10000, 500));
    // A ready drive returns within 400 ms, less than the 500 passed as the second argument.
    EXPECT_LT(std::chrono::steady_clock::now() - quick, std::chrono::milliseconds(400));
}

TEST(ScsiDevice, OpcodesHaveTheirNamesInTheFailureLine)
{
    // Names are padded to 22 columns so that failure lines align; an opcode without a name reads
    // as its two hex digits.
    EXPECT_EQ(OpcodeName(0x2A), "WRITE (10)            ");
    EXPECT_EQ(OpcodeName(0x5B).size(), 22u);
    EXPECT_EQ(OpcodeName(0x99), "99");
    EXPECT_EQ(AdditionalSenseText(0x73, 0x03), "POWER CALIBRATION AREA ERROR");
    EXPECT_EQ(AdditionalSenseText(0x04, 0x08), "LOGICAL UNIT NOT READY, LONG WRITE IN PROGRESS");
}

// The additional sense messages: 256 numbered texts, one per code pair of ASC 00h to 73h, in
// capitals; the numbers between the three ranges hold none; a pair without a text reads as its
// two codes.
TEST(ScsiDevice, TheAdditionalSenseTableHoldsAllItsMessages)
{
    std::set<std::string> texts;
    int numbered = 0;
    for (int id = burner_msg::FirstAdditionalSense; id <= burner_msg::LastAdditionalSense; ++id) {
        // Three ranges of ids: up to 64808, 64816 to 65055, and 65065 on; ids in the two gaps must
        // hold no text.
        const bool inRange = id <= 64808 || (id >= 64816 && id <= 65055) || id >= 65065;
        const AnsiString text = BurnerMessage(id);
        EXPECT_EQ(!text.empty(), inRange) << id;
        if (text.empty())
            continue;
        ++numbered;
        texts.insert(text);
        // Messages are in capitals: no lower-case letter may appear.
        EXPECT_EQ(text.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << text;
    }
    EXPECT_EQ(numbered, 256);
    // The set equals the count only if no text repeats.
    EXPECT_EQ(texts.size(), 256u) << "a text stands twice";
    EXPECT_EQ(BurnerMessage(64800), "NO ADDITIONAL SENSE INFORMATION");
    EXPECT_EQ(BurnerMessage(65071), "RMA/PMA IS ALMOST FULL");
    const struct {
        uint8_t Asc, Ascq;
        const char* Text;
    } named[] = {
        {0x04, 0x08, "LOGICAL UNIT NOT READY, LONG WRITE IN PROGRESS"}, {0x24, 0x00, "INVALID FIELD IN CDB"},
        {0x3A, 0x02, "MEDIUM NOT PRESENT - TRAY OPEN"},                {0x73, 0x03, "POWER CALIBRATION AREA ERROR"},
        {0x00, 0x00, "NO ADDITIONAL SENSE INFORMATION"},              {0x11, 0x05, "L-EC UNCORRECTABLE ERROR"},
        {0x04, 0x0A, "4,10"},                                         {0x74, 0x00, "116,0"},
    };
    // A pair outside the table reads as decimal codes: 0x04/0x0A gives "4,10" and 0x74/0x00 gives
    // "116,0".
    for (const auto& n : named)
        EXPECT_EQ(AdditionalSenseText(n.Asc, n.Ascq), n.Text);
}
