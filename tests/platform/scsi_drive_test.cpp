// Drive access: the SG_IO pass-through against a fake ioctl, the drive list of /sys/class/block,
// and the emulated writer's answers with their sense data.
#include <gtest/gtest.h>

#include <scsi/sg.h>

#include <QTemporaryDir>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/scsi/EmulatedDrive.h"
#include "platform/scsi/SgIoDrive.h"

using namespace platform::scsi;

namespace {

// These globals are shared between FakeIoctl and the tests. seen copies the last header passed in,
// and seenCdb copies the command bytes that header->cmdp pointed to.
sg_io_hdr_t seen;
uint8_t seenCdb[16];
// The status byte the fake reports: 0 is good, and any other value makes it answer with sense
// data. Tests set it before each Execute.
int fakeStatus = 0;

// Answers only SG_IO requests; any other request returns -1.
int FakeIoctl(int, unsigned long request, void* argument)
{
    if (request != SG_IO)
        return -1;
    auto* header = static_cast<sg_io_hdr_t*>(argument);
    seen = *header;
    std::memcpy(seenCdb, header->cmdp, header->cmd_len);
    header->status = uint8_t(fakeStatus);
    // The sg masked status is the status shifted right by one, so 2 becomes 1.
    header->masked_status = uint8_t(fakeStatus >> 1);
    header->host_status = 0;
    header->driver_status = fakeStatus ? 0x08 : 0;  // DRIVER_SENSE
    header->info = fakeStatus ? SG_INFO_CHECK : SG_INFO_OK;
    if (fakeStatus) {
        // Fixed-format sense (70h) with key 2 and additional length 10, 18 bytes in all. The test
        // reads back ASC 3Ah at byte 12.
        const uint8_t sense[18] = {0x70, 0, 0x02, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x3A, 0x00};
        std::memcpy(header->sbp, sense, sizeof sense);
        header->sb_len_wr = sizeof sense;
    } else if (header->dxfer_direction == SG_DXFER_FROM_DEV) {
        // A good read fills the whole transfer with 0xAB, so the test can see that the data
        // reached the caller's buffer.
        std::memset(header->dxferp, 0xAB, header->dxfer_len);
    }
    return 0;
}

// Installs FakeIoctl for one scope and puts back whatever function was set before, so later tests
// are not affected.
struct FakeIoctlScope {
    FakeIoctlScope() { previous = SetSgIoctl(&FakeIoctl); }
    ~FakeIoctlScope() { SetSgIoctl(previous); }
    IoctlFunction previous;
};

Command Cdb(std::initializer_list<uint8_t> bytes, Direction dir = Direction::None, uint8_t* data = nullptr,
            uint32_t length = 0)
{
    Command c;
    std::copy(bytes.begin(), bytes.end(), c.Cdb);
    // The CDB length follows the number of bytes listed: {0x00} gives 6, and the nine bytes of a
    // 52h request give 10. Bytes not listed keep the values Command starts with.
    c.CdbLength = bytes.size() <= 6 ? 6 : bytes.size() <= 10 ? 10 : 12;
    c.Dir = dir;
    c.Data = data;
    c.Length = length;
    return c;
}

}  // namespace

TEST(SgIoDrive, PassesTheRequestAsItIsAndReadsTheOutcome)
{
    QTemporaryDir dir;
    const std::string node = dir.filePath("sr0").toStdString();
    std::ofstream(node) << "";
    FakeIoctlScope fake;
    auto drive = SgIoDrive::Open(node);
    ASSERT_TRUE(drive);
    uint8_t buffer[40] = {};
    Command read = Cdb({0x52, 1, 0, 0, 0, 1, 0, 0, 40}, Direction::In, buffer, sizeof buffer);
    // An unusually long time-out, so the check below shows that the header carries the command's
    // own value.
    read.TimeoutMs = 1800000;
    fakeStatus = 0;
    Result r = drive->Execute(read);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(seen.timeout, 1800000u);  // the request's own time-out, not a fixed one
    EXPECT_EQ(seen.dxfer_direction, SG_DXFER_FROM_DEV);
    EXPECT_EQ(seen.cmd_len, 10);
    EXPECT_EQ(seen.dxfer_len, 40u);
    EXPECT_EQ(seenCdb[0], 0x52);
    EXPECT_EQ(buffer[39], 0xAB);

    fakeStatus = 2;
    // A command with no data must go out as SG_DXFER_NONE. Since fakeStatus is 2, Execute has to
    // copy the 18 sense bytes into the Result.
    Command tur = Cdb({0x00});
    r = drive->Execute(tur);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(seen.dxfer_direction, SG_DXFER_NONE);
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(r.SenseLength, 18);
    EXPECT_EQ(r.Sense[12], 0x3A);
}

TEST(SgIoDrive, ListsTheOpticalDrivesInNumberOrder)
{
    QTemporaryDir dir;
    // Only "sr" followed by digits counts. The numeric sort puts sr10 after sr2, where text order
    // would put it first; srx, sda and loop0 are left out.
    for (const char* name : {"sr10", "sda", "sr2", "sr0", "srx", "loop0"})
        std::filesystem::create_directory(dir.filePath(name).toStdString());
    const auto drives = ListOpticalDrives(dir.path().toStdString(), "/dev");
    EXPECT_EQ(drives, (std::vector<std::string>{"/dev/sr0", "/dev/sr2", "/dev/sr10"}));
}

TEST(EmulatedDrive, AnswersWithTheSenseARealDriveGives)
{
    QTemporaryDir dir;
    DriveFile file;
    file.Profile = profile::DvdPlusR;
    file.Image = dir.filePath("disc.img").toStdString();
    file.WriteSpeeds = {1385, 5540};
    EmulatedDrive drive(file);
    uint8_t sector[2048] = {};
    uint8_t page[60] = {};
    // The 8-byte header, page bytes 05h|80h and 32h (50) make 8 + 2 + 50 = 60, the parameter list
    // length given in the MODE SELECT below.
    page[8] = 0x85;  // page 05h with the PS bit MODE SENSE reports
    page[9] = 0x32;
    page[10] = 0x01;
    page[12] = 0x08;
    // The cases run in order on one drive, and each leaves state behind. After "a write at it",
    // one block is recorded and the next writable address is 1. The eject opens the tray until the
    // load closes it.
    struct Case {
        const char* Name;
        Command C;
        uint8_t Key, Asc, Ascq;
    } cases[] = {
        {"an unknown opcode", Cdb({0xE7}), 5, 0x20, 0x00},
        {"a write off the next writable address", Cdb({0x2A, 0, 0, 0, 0, 16, 0, 0, 1}, Direction::Out, sector, 2048), 5, 0x21, 0x02},
        {"a write at it", Cdb({0x2A, 0, 0, 0, 0, 0, 0, 0, 1}, Direction::Out, sector, 2048), 0, 0, 0},
        {"a transfer length that is not the blocks'", Cdb({0x2A, 0, 0, 0, 0, 1, 0, 0, 2}, Direction::Out, sector, 2048), 5, 0x24, 0x00},
        {"a read past the recorded area", Cdb({0x28, 0, 0, 0, 0, 9, 0, 0, 1}, Direction::In, sector, 2048), 5, 0x21, 0x00},
        {"a page with its PS bit", Cdb({0x55, 0x10, 0, 0, 0, 0, 0, 0, 60}, Direction::Out, page, 60), 5, 0x26, 0x00},
        {"a page of the current session", Cdb({0x5A, 0, 0x30, 0, 0, 0, 0, 0, 128}, Direction::In, sector, 128), 5, 0x24, 0x00},
        {"a blank of a write-once disc", Cdb({0xA1, 0x11}), 5, 0x30, 0x00},
        {"an eject", Cdb({0x1B, 0, 0, 0, 2}), 0, 0, 0},
        {"a disc wanted with the tray open", Cdb({0x00}), 2, 0x3A, 0x02},
        {"a load", Cdb({0x1B, 0, 0, 0, 3}), 0, 0, 0},
        {"the drive ready again", Cdb({0x00}), 0, 0, 0},
    };
    for (auto& c : cases) {
        const Result r = drive.Execute(c.C);
        // Sense bytes are checked for successful commands too, where key, ASC and ASCQ must all be
        // zero. The low four bits of byte 2 are the sense key.
        EXPECT_EQ(r.Ok(), c.Key == 0) << c.Name;
        EXPECT_EQ(r.Sense[2] & 15, c.Key) << c.Name;
        EXPECT_EQ(r.Sense[12], c.Asc) << c.Name;
        EXPECT_EQ(r.Sense[13], c.Ascq) << c.Name;
    }
}

TEST(EmulatedDrive, StaysNotReadyWhileAnImmediateFormatRuns)
{
    QTemporaryDir dir;
    DriveFile file;
    file.Profile = profile::DvdPlusRw;
    file.Image = dir.filePath("disc.img").toStdString();
    file.WriteSpeeds = {1385};
    // Keeps the drive reporting itself busy for this long after a format that returns at once.
    file.BusyMs = 60000;
    EmulatedDrive drive(file);
    uint8_t sector[2048] = {};
    const Result unformatted = drive.Execute(Cdb({0x2A, 0, 0, 0, 0, 0, 0, 0, 1}, Direction::Out, sector, 2048));
    // An unformatted DVD+RW refuses the write with ASC 30h.
    EXPECT_EQ(unformatted.Sense[12], 0x30);
    // Byte 1 (82h) of this FORMAT UNIT parameter list header carries the immediate bit, so the
    // command returns while the format runs on.
    uint8_t list[12] = {0x00, 0x82, 0x00, 0x08, 0x00, 0x23, 0x05, 0x40, 0x98, 0x00, 0x00, 0x00};
    EXPECT_TRUE(drive.Execute(Cdb({0x04, 0x11}, Direction::Out, list, 12)).Ok());
    const Result busy = drive.Execute(Cdb({0x00}));
    EXPECT_EQ(busy.Sense[2] & 15, 2);
    EXPECT_EQ(busy.Sense[12], 0x04);
    EXPECT_EQ(busy.Sense[13], 0x04);
    uint8_t sense[18] = {};
    // REQUEST SENSE itself succeeds while the drive is busy, and its data carries the not-ready
    // state.
    EXPECT_TRUE(drive.Execute(Cdb({0x03, 0, 0, 0, 18}, Direction::In, sense, 18)).Ok());
    EXPECT_EQ(sense[12], 0x04);  // REQUEST SENSE tells the same
}

namespace {

// Bytes 2 of READ DISC INFORMATION: the disc's status and its last session's state.
uint8_t DiscStatusByte(EmulatedDrive& drive)
{
    uint8_t info[34] = {};
    EXPECT_TRUE(drive.Execute(Cdb({0x51, 0, 0, 0, 0, 0, 0, 0, 34}, Direction::In, info, 34)).Ok());
    // The disc status sits in bits 1-0 and the last session state in bits 3-2. For example, 1<<2|1
    // = 5 reads as an appendable disc with its last session incomplete.
    return info[2];
}

// READ TRACK INFORMATION of the incomplete track (number FFh).
std::array<uint8_t, 40> IncompleteTrack(EmulatedDrive& drive)
{
    std::array<uint8_t, 40> info{};
    // Byte 1 = 1 addresses the track by number; FFh names the incomplete track.
    EXPECT_TRUE(drive.Execute(Cdb({0x52, 1, 0, 0, 0, 0xFF, 0, 0, 40}, Direction::In, info.data(), 40)).Ok());
    return info;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Returns the whole file, or an empty string if it cannot be opened.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // trunc replaces any earlier contents instead of adding to them.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

uint32_t At32(const std::array<uint8_t, 40>& p, size_t at)
{
    // Reads a big-endian 32-bit field: for example, bytes 00 00 00 02 give 2.
    return uint32_t(p[at]) << 24 | uint32_t(p[at + 1]) << 16 | uint32_t(p[at + 2]) << 8 | p[at + 3];
}

}  // namespace

// A CD-R track written and never closed. The drive that wrote it reports the last session
// incomplete and the track's next writable address. What a program killed during the write leaves
// (the state saved at the track's first block, the drive gone without a word) reads in the next
// drive as a damaged session whose track has data but no address to go on at: a write there is
// refused, and closing the session ends it.
TEST(EmulatedDrive, ATrackLeftOpenReadsIncompleteAndAfterAKillDamaged)
{
    QTemporaryDir dir;
    DriveFile file;
    file.Profile = profile::CdR;
    file.Image = dir.filePath("disc.img").toStdString();
    file.WriteSpeeds = {1764};
    // The drive keeps its state next to the image, under the image path plus ".state".
    const std::string state = file.Image + ".state";
    uint8_t sector[2048] = {};
    std::string leftByAKill;
    {
        EmulatedDrive drive(file);
        ASSERT_TRUE(drive.Execute(Cdb({0x2A, 0, 0, 0, 0, 0, 0, 0, 1}, Direction::Out, sector, 2048)).Ok());
        // Copied after the first block only. Writing this copy back later recreates what a kill at
        // that moment leaves behind.
        leftByAKill = ReadBytes(state);
        ASSERT_TRUE(drive.Execute(Cdb({0x2A, 0, 0, 0, 0, 1, 0, 0, 1}, Direction::Out, sector, 2048)).Ok());
        EXPECT_EQ(DiscStatusByte(drive) & 0x0F, 1 << 2 | 1);  // appendable, last session incomplete
        const auto track = IncompleteTrack(drive);
        EXPECT_EQ(track[5] & 0x20, 0) << "not damaged";
        EXPECT_EQ(track[6] & 0x40, 0) << "not blank";
        EXPECT_EQ(track[7] & 0x01, 1) << "its next writable address is valid";
        // Offset 8 is the track's start address and offset 12 its next writable address, which is
        // 2 after blocks 0 and 1.
        EXPECT_EQ(At32(track, 8), 0u);
        EXPECT_EQ(At32(track, 12), 2u);
    }
    // The saved text must still hold the track line as it stood after the first block; it is
    // written back over the newer state.
    ASSERT_NE(leftByAKill.find("track 1 0 0 1 0"), std::string::npos) << leftByAKill;
    WriteBytes(state, leftByAKill);

    // A new drive reads only the rolled-back state file, with no word from the first drive.
    EmulatedDrive again(file);
    EXPECT_EQ(DiscStatusByte(again) & 0x0F, 2 << 2 | 1);  // appendable, last session damaged
    const auto track = IncompleteTrack(again);
    EXPECT_EQ(track[5] & 0x20, 0x20) << "damaged";
    EXPECT_EQ(track[6] & 0x40, 0) << "not blank";
    EXPECT_EQ(track[7] & 0x03, 0x02) << "no next writable address, a last recorded one";
    // Offset 28 is the last recorded address: block 0 is the only block the saved state knows of.
    EXPECT_EQ(At32(track, 28), 0u);
    const Result refused = again.Execute(Cdb({0x2A, 0, 0, 0, 0, 1, 0, 0, 1}, Direction::Out, sector, 2048));
    EXPECT_EQ(refused.Sense[12], 0x21);
    EXPECT_EQ(refused.Sense[13], 0x02);
    // Byte 2 = 02h of CLOSE TRACK/SESSION closes the session, after which the disc reports an
    // empty next session.
    EXPECT_TRUE(again.Execute(Cdb({0x5B, 0, 0x02})).Ok());
    EXPECT_EQ(DiscStatusByte(again) & 0x0F, 0 << 2 | 1);  // appendable, the next session empty
}

TEST(DriveFile, RefusesWhatItCannotRead)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("drive.ini").toStdString();
    const struct {
        const char* Text;
        bool Ok;
    } cases[] = {
        {"[Drive]\nVendor=A\n[Medium]\nProfile=1B\nImage=x.img\n[Faults]\n2A@3=3/0C/00x2\nDelay=5\n", true},
        {"[Medium]\nProfile=\n", true},
        {"[Medium]\nProfile=1B\n", false},
        {"[Medium]\nProfile=XYZ\nImage=a\n", false},
        {"[Drive]\nWriteSpeeds=1385,abc\n", false},
        {"[Faults]\n2A@0=3/0C/00\n", false},
        {"[Faults]\n2A@1=3/0C\n", false},
        {"[Faults]\n2A@1=13/0C/00\n", false},
        {"[Drive\n", false},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::trunc) << c.Text;
        DriveFile file;
        std::string error;
        EXPECT_EQ(ReadDriveFile(path, file, error), c.Ok) << c.Text;
        if (!c.Ok) {
            // Each refusal's message names the file that was read.
            EXPECT_NE(error.find(path), std::string::npos) << error;
        }
    }
    FaultRule rule;
    // A lower-case opcode is accepted, and "x4" sets the count.
    ASSERT_TRUE(ParseFaultRule("2a@3", "2/04/08x4", rule));
    EXPECT_EQ(rule.Opcode, 0x2A);
    EXPECT_EQ(rule.First, 3);
    EXPECT_EQ(rule.Count, 4);
    EXPECT_EQ(rule.Ascq, 0x08);
}
