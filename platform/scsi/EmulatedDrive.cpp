/*
 * Emulates an optical drive that answers SCSI/MMC command blocks. Open reads a drive file, and the
 * constructor opens the disc image and an append-only journal. Execute takes the mutex and counts
 * the opcode, then either applies a configured fault rule or busy refusal or dispatches through
 * Run to the opcode's handler. It then copies the reply data, cut to the caller's buffer, and
 * journals the exchange. Handlers fill a Reply, and a failure leaves sense codes that a later
 * REQUEST SENSE reports. Recorded state lives in EmulatedDisc, which the write, reserve, close,
 * format and blank handlers change.
 */
#include "platform/scsi/EmulatedDrive.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace platform::scsi {

namespace {

// Bytes per sector; an image offset is lba times kSector, so sector 10 starts at byte 20480.
constexpr uint32_t kSector = 2048;
// Reported by READ BUFFER CAPACITY in bytes and by mode page 2Ah in KiB (2048).
constexpr uint32_t kBufferBytes = 2 * 1024 * 1024;

// Big-endian readers and writers, the byte order of command blocks and returned data: Be16 of
// {0x01, 0x02} is 258.
uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
void Put16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
void Put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// Writes exactly `width` bytes: text padded with spaces, or cut when it is longer.
void PutText(uint8_t* p, const std::string& text, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        p[i] = i < text.size() ? uint8_t(text[i]) : ' ';
}

const char kHex[] = "0123456789ABCDEF";

// Two uppercase hex digits per byte, no separators: {0x2A, 0x05} appends "2A05".
void AppendHex(std::string& line, const uint8_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        line += kHex[p[i] >> 4];
        line += kHex[p[i] & 15];
    }
}

// Commands a drive refuses while it blanks, formats, flushes or closes.
bool WaitsForBusy(uint8_t opcode)
{
    switch (opcode) {
    case 0x00: case 0x04: case 0x28: case 0x2A: case 0x35: case 0x43: case 0x51: case 0x52: case 0x53:
    case 0x5B: case 0xA1:
        return true;
    default:
        return false;
    }
}

}  // namespace

// A handler's answer before Execute turns it into a Result; a success keeps Status at good and the
// sense fields at zero.
struct EmulatedDrive::Reply {
    uint8_t Status = kStatusGood;
    uint8_t Key = 0, Asc = 0, Ascq = 0;
    std::vector<uint8_t> Data;  // data in, before it is cut to the allocation length
    // Clearing Data means a failed command returns no data in, whatever the handler had built
    // before failing.
    void Fail(uint8_t key, uint8_t asc, uint8_t ascq)
    {
        Status = kStatusCheckCondition;
        Key = key;
        Asc = asc;
        Ascq = ascq;
        Data.clear();
    }
    bool Failed() const { return Status != kStatusGood; }
};

// Null, with `error` filled by ReadDriveFile, when the drive file cannot be read.
std::unique_ptr<EmulatedDrive> EmulatedDrive::Open(const std::string& driveFile, std::string& error)
{
    DriveFile file;
    if (!ReadDriveFile(driveFile, file, error))
        return nullptr;
    return std::make_unique<EmulatedDrive>(std::move(file));
}

EmulatedDrive::EmulatedDrive(DriveFile file) : file_(std::move(file))
{
    // A profile of 0 means an empty drive: disc_ stays null and every NeedDisc check fails. If
    // open fails, imageFd_ gets -1 and ImageIo refuses every transfer.
    if (file_.Profile != 0) {
        disc_ = std::make_unique<EmulatedDisc>(file_.Profile, file_.Image);
        imageFd_ = ::open(file_.Image.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    }
    if (!file_.Journal.empty())
        journalFd_ = ::open(file_.Journal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // WriteSpeeds must not be empty; the last entry is the starting write speed and reads start at
    // twice it.
    currentWriteSpeed_ = file_.WriteSpeeds.back();
    currentReadSpeed_ = 2 * file_.WriteSpeeds.back();
    // Mode page 05h as a drive starts: track-at-once, data track, mode 1 blocks, next session allowed.
    writePage_[0] = 0x05;
    writePage_[1] = 0x32;
    writePage_[2] = 0x01;
    writePage_[3] = 0xC4;
    writePage_[4] = 0x08;
    writePage_[15] = 150;
}

// Saves the disc so that changes not saved yet, such as highWater_ of overwritable media (saved
// only at a flush), survive the drive.
EmulatedDrive::~EmulatedDrive()
{
    if (disc_)
        disc_->Save();
    if (imageFd_ >= 0)
        ::close(imageFd_);
    if (journalFd_ >= 0)
        ::close(journalFd_);
}

// Byte 4 is the additional length: 36 bytes minus the 5 before it. Vendor, product and revision
// fill fixed fields of 8, 16 and 4 bytes.
void EmulatedDrive::InquiryData(uint8_t (&data)[36]) const
{
    std::memset(data, 0, sizeof data);
    data[0] = 0x05;  // CD/DVD device
    data[1] = 0x80;  // removable
    data[2] = 0x05;
    data[3] = 0x32;
    data[4] = 31;
    PutText(data + 8, file_.Vendor, 8);
    PutText(data + 16, file_.Product, 16);
    PutText(data + 32, file_.Revision, 4);
}

Result EmulatedDrive::Execute(const Command& command)
{
    std::lock_guard<std::mutex> lock(mutex_);
    Reply reply;
    const uint8_t opcode = command.Cdb[0];
    // Counts start at 1 and are kept per opcode for the drive's life. A rule with First 3 and
    // Count 2 fails only the third and fourth command of that opcode.
    const int count = ++seen_[opcode];
    bool faulted = false;
    for (const FaultRule& rule : file_.Faults)
        if (rule.Opcode == opcode && count >= rule.First && count - rule.First < rule.Count) {
            reply.Fail(rule.Key, rule.Asc, rule.Ascq);
            faulted = true;
            // The first matching rule wins, and a faulted command never runs, so it changes no
            // state.
            break;
        }
    if (!faulted) {
        // The refusal carries the ASCQ given by whichever operation started the busy period.
        if (Busy() && WaitsForBusy(opcode))
            reply.Fail(2, 0x04, busyAscq_);
        else
            Run(command, reply);
    }
    Result result;
    result.Delivered = true;
    result.Status = reply.Status;
    // Kept for REQUEST SENSE; a success leaves lastSense_ as it was.
    if (reply.Failed()) {
        FillSense(result, reply.Key, reply.Asc, reply.Ascq);
        lastSense_[0] = reply.Key;
        lastSense_[1] = reply.Asc;
        lastSense_[2] = reply.Ascq;
    } else if (command.Dir == Direction::In && command.Data) {
        // Data in is cut to the caller's length; a shorter reply leaves the rest of the caller's
        // buffer untouched.
        const size_t n = std::min<size_t>(command.Length, reply.Data.size());
        if (n)
            std::memcpy(command.Data, reply.Data.data(), n);
    }
    Journal(command, result);
    return result;
}

// One line per command: the CDB in hex, data out in hex or '-', the status, then sense
// key/ASC/ASCQ. Data out of opcode 0x2A (Write10) is not logged.
void EmulatedDrive::Journal(const Command& c, const Result& r)
{
    if (journalFd_ < 0)
        return;
    std::string line;
    // The clamp keeps an out-of-range CdbLength from reading past 16 bytes.
    AppendHex(line, c.Cdb, size_t(std::clamp(c.CdbLength, 0, 16)));
    line += ' ';
    if (c.Dir == Direction::Out && c.Data && c.Length && c.Cdb[0] != 0x2A)
        AppendHex(line, c.Data, c.Length);
    else
        line += '-';
    line += ' ';
    AppendHex(line, &r.Status, 1);
    line += ' ';
    // Sense bytes 2, 12 and 13 are the offsets RequestSense also uses for key, ASC and ASCQ.
    line += kHex[r.Sense[2] & 15];
    line += '/';
    AppendHex(line, r.Sense + 12, 1);
    line += '/';
    AppendHex(line, r.Sense + 13, 1);
    line += '\n';
    // A failed or short journal write is ignored; it never changes the command's result.
    [[maybe_unused]] const ssize_t written = ::write(journalFd_, line.data(), line.size());
}

// Until BusyMs from now, Execute refuses the commands WaitsForBusy lists and RequestSense reports
// `ascq`.
void EmulatedDrive::StartBusy(uint8_t ascq)
{
    busyUntil_ = Clock::now() + std::chrono::milliseconds(file_.BusyMs);
    busyAscq_ = ascq;
}

// Returns false with the reply failed when the tray is open (ASCQ 02) or no disc is loaded (ASCQ
// 00). The open tray is checked first, so it wins when both hold.
bool EmulatedDrive::NeedDisc(Reply& r)
{
    if (trayOpen_)
        r.Fail(2, 0x3A, 0x02);
    else if (!disc_)
        r.Fail(2, 0x3A, 0x00);
    return !r.Failed();
}

// Loops because pread and pwrite may move fewer bytes than asked. Sector 1000 starts at byte
// 2,048,000.
bool EmulatedDrive::ImageIo(bool write, uint32_t lba, uint8_t* data, uint32_t bytes)
{
    if (imageFd_ < 0)
        return false;
    const off_t offset = off_t(lba) * kSector;
    uint32_t done = 0;
    while (done < bytes) {
        const ssize_t n = write ? ::pwrite(imageFd_, data + done, bytes - done, offset + done)
                                : ::pread(imageFd_, data + done, bytes - done, offset + done);
        if (n < 0)
            return false;
        if (n == 0) {  // past the end of a sparse image: unwritten sectors read as zeros
            std::memset(data + done, 0, bytes - done);
            return true;
        }
        done += uint32_t(n);
    }
    return true;
}

void EmulatedDrive::Run(const Command& c, Reply& r)
{
    switch (c.Cdb[0]) {
    case 0x00: TestUnitReady(r); break;
    case 0x03: RequestSense(c, r); break;
    case 0x04: FormatUnit(c, r); break;
    case 0x12: Inquiry(c, r); break;
    case 0x1B: StartStop(c, r); break;
    case 0x1E: break;  // prevent/allow removal
    case 0x28: Read10(c, r); break;
    case 0x2A: Write10(c, r); break;
    case 0x35: SynchronizeCache(c, r); break;
    case 0x43: ReadToc(c, r); break;
    case 0x46: GetConfiguration(c, r); break;
    case 0x51: ReadDiscInformation(c, r); break;
    case 0x52: ReadTrackInformation(c, r); break;
    case 0x53: ReserveTrack(c, r); break;
    case 0x54: NeedDisc(r); break;  // power calibration
    case 0x55: ModeSelect(c, r); break;
    case 0x5A: ModeSense(c, r); break;
    case 0x5B: CloseTrackSession(c, r); break;
    case 0x5C: ReadBufferCapacity(c, r); break;
    case 0xA1: Blank(c, r); break;
    // 0xB6 only checks that the parameter list is at least 28 bytes, by both the CDB field and the
    // buffer, and changes nothing.
    case 0xB6:
        if (Be16(c.Cdb + 9) < 28 || c.Length < 28)
            r.Fail(5, 0x24, 0x00);
        break;
    case 0xBB: SetCdSpeed(c, r); break;
    case 0xBF: SendDvdStructure(c, r); break;
    default: r.Fail(5, 0x20, 0x00);  // invalid command operation code
    }
}

// Succeeds whenever a disc is in and the tray closed; any busy refusal was already made in
// Execute.
void EmulatedDrive::TestUnitReady(Reply& r) { NeedDisc(r); }

// Fixed-format sense of 18 bytes. An absent disc or a busy drive is reported every time. Stored
// sense is cleared once reported, so a second request returns zeros.
void EmulatedDrive::RequestSense(const Command& c, Reply& r)
{
    r.Data.assign(18, 0);
    r.Data[0] = 0x70;
    r.Data[7] = 10;
    if (trayOpen_ || !disc_) {  // a lasting condition is reported every time
        r.Data[2] = 2;
        r.Data[12] = 0x3A;
        r.Data[13] = trayOpen_ ? 0x02 : 0x00;
    } else if (Busy()) {
        r.Data[2] = 2;
        r.Data[12] = 0x04;
        r.Data[13] = busyAscq_;
    } else {
        r.Data[2] = lastSense_[0];
        r.Data[12] = lastSense_[1];
        r.Data[13] = lastSense_[2];
        std::memset(lastSense_, 0, sizeof lastSense_);
    }
    // Cut to the allocation length in CDB byte 4; 0 returns no data.
    r.Data.resize(std::min<size_t>(r.Data.size(), c.Cdb[4]));
}

// The result is exactly CDB byte 4 bytes long: the 36 standard bytes followed by zeros when more
// is asked, or cut when less is.
void EmulatedDrive::Inquiry(const Command& c, Reply& r)
{
    uint8_t data[36];
    InquiryData(data);
    r.Data.assign(data, data + 36);
    r.Data.resize(std::max<size_t>(36, c.Cdb[4]), 0);
    r.Data.resize(c.Cdb[4]);
}

// Only the load/eject bit acts: with start it closes the tray, without it opens it. The disc stays
// loaded, and NeedDisc only reports it absent while the tray is open.
void EmulatedDrive::StartStop(const Command& c, Reply& r)
{
    (void)r;
    const bool loadEject = c.Cdb[4] & 0x02, start = c.Cdb[4] & 0x01;
    if (loadEject)
        trayOpen_ = !start;
}

// Every sector is checked against the disc's readable ranges before any I/O, so a read that runs
// past a written session fails whole. A buffer larger than blocks times 2048 is allowed, and 0
// blocks succeeds with no data.
void EmulatedDrive::Read10(const Command& c, Reply& r)
{
    if (!NeedDisc(r))
        return;
    const uint32_t lba = Be32(c.Cdb + 2), blocks = Be16(c.Cdb + 7);
    if (c.Length < uint64_t(blocks) * kSector)
        return r.Fail(5, 0x24, 0x00);
    for (uint32_t i = 0; i < blocks; ++i)
        if (!disc_->ReadableSector(lba + i))
            return r.Fail(5, 0x21, 0x00);  // logical block address out of range
    if (file_.ReadDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(file_.ReadDelayMs));
    r.Data.resize(size_t(blocks) * kSector);
    if (blocks && !ImageIo(false, lba, r.Data.data(), uint32_t(r.Data.size())))
        r.Fail(3, 0x11, 0x00);
}

// Each check happens before any I/O or delay, and the disc records the write only after the image
// write succeeded.
void EmulatedDrive::Write10(const Command& c, Reply& r)
{
    if (!NeedDisc(r))
        return;
    EmulatedDisc& d = *disc_;
    const uint32_t lba = Be32(c.Cdb + 2), blocks = Be16(c.Cdb + 7);
    if (!d.Writable())
        return r.Fail(7, 0x27, 0x00);  // write protected
    if (uint64_t(blocks) * kSector != c.Length || !c.Data)
        return r.Fail(5, 0x24, 0x00);
    // Summed in 64 bits: lba 0xFFFFFFF0 with 32 blocks would wrap to a small value in 32 bits.
    if (uint64_t(lba) + blocks > d.Capacity())
        return r.Fail(5, 0x21, 0x00);
    if (d.Overwritable() && !d.Formatted())
        return r.Fail(5, 0x30, 0x10);  // medium not formatted
    // Sequential media take writes only at the next writable address: with the track at 100 and 32
    // sectors written, the next write must start at 132.
    if (d.Sequential()) {
        if (d.Complete() || d.TrackDamaged() || lba != d.NextWritable())
            return r.Fail(5, 0x21, 0x02);  // invalid address for write
        // On CD only the page's start-up write type 1 and block type 8 are accepted.
        const uint8_t writeType = writePage_[2] & 0x0F, blockType = writePage_[4] & 0x0F;
        if (d.IsCd() && (writeType != 1 || blockType != 8))
            return r.Fail(5, 0x64, 0x00);  // illegal mode for this track
        if ((d.Profile() == profile::DvdR || d.Profile() == profile::DvdRwSequential) && blocks % 16 != 0)
            return r.Fail(5, 0x24, 0x00);  // fixed packets of 16 sectors
    }
    if (file_.DelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(file_.DelayMs));
    // A test write on sequential media passes every check and the delay but touches neither the
    // image nor the disc state.
    const bool testWrite = (writePage_[2] & 0x10) && d.Sequential();
    if (testWrite || blocks == 0)
        return;
    if (!ImageIo(true, lba, c.Data, c.Length))
        return r.Fail(3, 0x0C, 0x00);  // write error
    d.Written(lba, blocks);
}

// Image data is synced before the state is saved. With CDB byte 1 bit 0x02 set, the drive then
// stays busy for BusyMs.
void EmulatedDrive::SynchronizeCache(const Command& c, Reply& r)
{
    if (!NeedDisc(r))
        return;
    if (imageFd_ >= 0)
        ::fdatasync(imageFd_);
    disc_->Save();
    if (c.Cdb[1] & 0x02)
        StartBusy(0x08);
}

// Only format 4 on CD-R or CD-RW. The first two bytes give 26, the answer's length after those two
// bytes.
void EmulatedDrive::ReadToc(const Command& c, Reply& r)
{
    if (!NeedDisc(r))
        return;
    const int format = c.Cdb[2] & 0x0F;
    const int p = disc_->Profile();
    if (format != 4 || (p != profile::CdR && p != profile::CdRw))
        return r.Fail(5, 0x24, 0x00);
    r.Data.assign(28, 0);
    Put16(r.Data.data(), 26);
    r.Data[4] = 0x04;
    r.Data[6] = uint8_t(0x80 | (p == profile::CdRw ? 0x40 : 0));
    r.Data.resize(std::min<size_t>(r.Data.size(), Be16(c.Cdb + 7)));
}

// RT 0 (and 3) lists features from `start` on; 1 lists only current ones from `start` on; 2 lists
// just the feature named by `start`. The header's current profile is 0 when there is no disc or
// the tray is open.
void EmulatedDrive::GetConfiguration(const Command& c, Reply& r)
{
    if (!file_.GetConfiguration)
        return r.Fail(5, 0x20, 0x00);
    const int current = (disc_ && !trayOpen_) ? disc_->Profile() : 0;
    const int rt = c.Cdb[1] & 3;
    const uint32_t start = Be16(c.Cdb + 2);
    static const int kProfiles[] = {profile::DvdPlusRDualLayer, profile::DvdPlusR, profile::DvdPlusRw,
                                    profile::DvdRwSequential, profile::DvdRwOverwrite, profile::DvdRam,
                                    profile::DvdR, profile::DvdRom, profile::CdRw, profile::CdR, profile::CdRom};
    struct Feature {
        uint32_t Code;
        std::vector<uint8_t> Body;
        bool Current;
    };
    std::vector<Feature> features;
    {
        // The profile list names every profile in kProfiles and flags the current one.
        Feature list{0x0000, {}, true};
        for (int p : kProfiles)
            list.Body.insert(list.Body.end(), {uint8_t(p >> 8), uint8_t(p), uint8_t(p == current), 0});
        features.push_back(list);
    }
    features.push_back({0x002A, {1, 0, 0, 0}, current == profile::DvdPlusRw});
    features.push_back({0x002B, {1, 0, 0, 0}, current == profile::DvdPlusR});
    features.push_back({0x002F, {1, 0, 0, 0}, current == profile::DvdR || current == profile::DvdRwSequential});
    features.push_back({0x003B, {1, 0, 0, 0}, current == profile::DvdPlusRDualLayer});
    r.Data.assign(8, 0);
    Put16(r.Data.data() + 6, uint32_t(current));
    for (const Feature& f : features) {
        if (rt == 2 ? f.Code != start : (f.Code < start || (rt == 1 && !f.Current)))
            continue;
        const size_t at = r.Data.size();
        r.Data.resize(at + 4 + f.Body.size());
        Put16(r.Data.data() + at, f.Code);
        r.Data[at + 2] = uint8_t(0x02 | (f.Current ? 1 : 0));
        r.Data[at + 3] = uint8_t(f.Body.size());
        std::copy(f.Body.begin(), f.Body.end(), r.Data.begin() + long(at) + 4);
    }
    // Computed before the cut to the allocation length, so a truncated answer still reports the
    // full length.
    Put32(r.Data.data(), uint32_t(r.Data.size() - 4));
    r.Data.resize(std::min<size_t>(r.Data.size(), Be16(c.Cdb + 7)));
}

void EmulatedDrive::ReadDiscInformation(const Command& c, Reply& r)
{
    if (!NeedDisc(r))
        return;
    const EmulatedDisc& d = *disc_;
    int status, lastState;
    uint32_t sessions;
    // A complete disc is status 2. A disc with no sessions and nothing reserved or written is 0,
    // and any other is 1. The session count includes the open session unless the disc is complete:
    // two closed and not complete gives 3.
    if (d.Sequential()) {
        const bool open = d.TrackWritten() > 0 || d.Reserved() > 0;
        status = d.Complete() ? 2 : (d.Sessions().empty() && !open ? 0 : 1);
        lastState = d.Complete() ? 3 : d.TrackDamaged() ? 2 : (open ? 1 : 0);  // 2: damaged
        sessions = uint32_t(d.Sessions().size()) + (d.Complete() ? 0 : 1);
    } else if (d.Overwritable() && !d.Formatted()) {
        status = 0;
        lastState = 0;
        sessions = 1;
    } else {
        status = 2;
        lastState = 3;
        sessions = 1;
    }
    r.Data.assign(34, 0);
    Put16(r.Data.data(), 32);
    r.Data[2] = uint8_t((d.Erasable() ? 0x10 : 0) | lastState << 2 | status);
    r.Data[3] = 1;
    r.Data[4] = uint8_t(sessions);
    r.Data[5] = r.Data[6] = uint8_t(sessions);
    r.Data[7] = 0x20;  // unrestricted use
    // Bytes 4 to 6 carry the low byte of the count and bytes 9 to 11 the high byte.
    r.Data[9] = uint8_t(sessions >> 8);
    r.Data[10] = r.Data[11] = uint8_t(sessions >> 8);
    // All ones unless the disc is sequential and still open.
    Put32(r.Data.data() + 16, d.Sequential() && !d.Complete() ? d.NextSessionStart() : 0xFFFFFFFF);
    Put32(r.Data.data() + 20, d.Capacity());
    r.Data.resize(std::min<size_t>(r.Data.size(), Be16(c.Cdb + 7)));
}

void EmulatedDrive::ReadTrackInformation(const Command& c, Reply& r)
{
    if (!NeedDisc(r))
        return;
    const EmulatedDisc& d = *disc_;
    // Only address type 1, a track number, is accepted.
    if ((c.Cdb[1] & 3) != 1)
        return r.Fail(5, 0x24, 0x00);
    uint32_t track = Be32(c.Cdb + 2);
    uint32_t start = 0, size = d.Capacity(), nwa = 0, last = 0, free = 0;
    bool nwaValid = false, blank = false;
    // Each closed session of a sequential disc is one track; other media show a single track. With
    // two sessions and an open disc, tracks 1 to 3 exist, 0xFF means 3, and 4 fails.
    const uint32_t closed = d.Sequential() ? uint32_t(d.Sessions().size()) : 1;
    const bool hasOpen = d.Sequential() && !d.Complete();
    if (track == 0xFF && hasOpen)
        track = closed + 1;
    if (track == 0 || track > closed + (hasOpen ? 1 : 0))
        return r.Fail(5, 0x24, 0x00);
    if (track <= closed && d.Sequential()) {
        start = d.Sessions()[track - 1].Start;
        size = d.Sessions()[track - 1].Size;
        last = start + size - 1;
    } else if (track <= closed) {
        // High water rounded up to 16 sectors: 33 gives 48.
        nwa = (d.HighWater() + 15) / 16 * 16;
        nwaValid = d.Overwritable();
        free = d.Capacity() - std::min(nwa, d.Capacity());
        last = d.HighWater() ? d.HighWater() - 1 : 0;
    } else {
        nwa = d.NextWritable();
        start = nwa - d.TrackWritten();
        nwaValid = !d.TrackDamaged();  // a damaged track has no address to go on writing at
        blank = d.TrackWritten() == 0;
        free = d.Capacity() - std::min(nwa, d.Capacity());
        // The reservation if one was made; otherwise free plus written, which runs from the track
        // start to the end of the disc.
        size = d.Reserved() ? d.Reserved() : free + d.TrackWritten();
        last = d.TrackWritten() ? nwa - 1 : 0;
    }
    const bool packets = d.Profile() == profile::DvdR || d.Profile() == profile::DvdRwSequential;
    r.Data.assign(40, 0);
    Put16(r.Data.data(), 38);
    r.Data[2] = uint8_t(track);
    r.Data[3] = uint8_t(track);
    const bool damaged = track > closed && d.TrackDamaged();
    r.Data[5] = uint8_t(damaged ? 0x24 : 0x04);  // data track, recorded uninterrupted or damaged
    r.Data[6] = uint8_t((blank ? 0x40 : 0) | (packets ? 0x30 : 0) | 0x01);
    r.Data[7] = uint8_t((nwaValid ? 1 : 0) | (d.TrackWritten() && track > closed ? 2 : 0));  // NWA, LRA valid
    Put32(r.Data.data() + 8, start);
    Put32(r.Data.data() + 12, nwaValid ? nwa : 0);
    Put32(r.Data.data() + 16, free);
    Put32(r.Data.data() + 20, packets ? 16 : 0);
    Put32(r.Data.data() + 24, size);
    Put32(r.Data.data() + 28, last);
    r.Data.resize(std::min<size_t>(r.Data.size(), Be16(c.Cdb + 7)));
}

// Allowed only on an open sequential disc whose open track holds no data yet. The reservation must
// fit from the next writable address, summed in 64 bits.
void EmulatedDrive::ReserveTrack(const Command& c, Reply& r)
{
    if (!NeedDisc(r))
        return;
    if (!disc_->Sequential() || disc_->Complete() || disc_->TrackWritten() > 0)
        return r.Fail(5, 0x2C, 0x00);  // command sequence error
    const uint32_t size = Be32(c.Cdb + 5);
    if (uint64_t(disc_->NextWritable()) + size > disc_->Capacity())
        return r.Fail(5, 0x24, 0x00);
    disc_->Reserve(size);
}

void EmulatedDrive::ModeSelect(const Command& c, Reply& r)
{
    const uint32_t length = std::min<uint32_t>(Be16(c.Cdb + 7), c.Length);
    if (!c.Data || length < 10)
        return r.Fail(5, 0x1A, 0x00);  // parameter list length error
    // The page follows the 8-byte header and the block descriptors, whose length is in header
    // bytes 6 and 7; with none it is at offset 8.
    const uint32_t pageAt = 8 + Be16(c.Data + 6);
    if (pageAt + 2 > length)
        return r.Fail(5, 0x1A, 0x00);
    const uint8_t* page = c.Data + pageAt;
    if (page[0] & 0x80)
        return r.Fail(5, 0x26, 0x00);  // the PS bit is reserved in MODE SELECT
    if ((page[0] & 0x3F) != 0x05)
        return r.Fail(5, 0x26, 0x00);
    const uint32_t pageLength = uint32_t(page[1]) + 2;
    if (pageLength < 16 || pageAt + pageLength > length)
        return r.Fail(5, 0x1A, 0x00);
    const uint8_t writeType = page[2] & 0x0F, blockType = page[4] & 0x0F;
    // With no disc, write type 3 is accepted as if a CD were in.
    const bool cd = !disc_ || disc_->IsCd();
    if (writeType > 3 || (!cd && writeType == 3))
        return r.Fail(5, 0x26, 0x00);
    if (blockType != 0 && blockType != 1 && blockType != 2 && blockType != 3 && blockType != 8 && blockType != 10 &&
        blockType != 12 && blockType != 13)
        return r.Fail(5, 0x26, 0x00);
    // The stored page is zero-filled and cut to the page buffer's size. Byte 1 is set back to the
    // constructor's value, so MODE SENSE always reports the same page length.
    std::memset(writePage_, 0, sizeof writePage_);
    std::memcpy(writePage_, page, std::min<size_t>(pageLength, sizeof writePage_));
    writePage_[1] = 0x32;
}

void EmulatedDrive::ModeSense(const Command& c, Reply& r)
{
    // Page control 2 reports the default speeds, the fastest write and twice it for reads; any
    // other value reports the current speeds.
    const uint8_t page = c.Cdb[2] & 0x3F, control = c.Cdb[2] >> 6;
    std::vector<uint8_t> body;
    if (page == 0x05) {
        body.assign(writePage_, writePage_ + sizeof writePage_);
        body[0] = 0x85;  // the drive reports the page as savable
    } else if (page == 0x2A) {
        body.assign(32, 0);
        body[0] = 0xAA;
        body[1] = 30;
        body[2] = 0x3F;  // reads CD-R, CD-RW, method 2, DVD-ROM, DVD-R, DVD-RAM
        body[3] = 0x37;  // writes CD-R, CD-RW, DVD-R, DVD-RAM; test write
        body[4] = 0xC0;  // buffer underrun protection, multisession
        body[6] = 0x29;  // tray, eject, lock state
        const int maxWrite = file_.WriteSpeeds.back();
        Put16(body.data() + 8, uint32_t(2 * maxWrite));
        Put16(body.data() + 10, 256);
        Put16(body.data() + 12, kBufferBytes / 1024);
        Put16(body.data() + 14, uint32_t(control == 2 ? 2 * maxWrite : currentReadSpeed_));
        Put16(body.data() + 18, uint32_t(maxWrite));
        Put16(body.data() + 20, uint32_t(control == 2 ? maxWrite : currentWriteSpeed_));
    } else {
        return r.Fail(5, 0x24, 0x00);
    }
    r.Data.assign(8, 0);
    // The mode data length counts everything after its own two bytes.
    Put16(r.Data.data(), uint32_t(6 + body.size()));
    r.Data.insert(r.Data.end(), body.begin(), body.end());
    r.Data.resize(std::min<size_t>(r.Data.size(), Be16(c.Cdb + 7)));
}

void EmulatedDrive::CloseTrackSession(const Command& c, Reply& r)
{
    if (!NeedDisc(r))
        return;
    EmulatedDisc& d = *disc_;
    // Function 1 closes the track, 2 closes the session, and 5 or 6 finalise the disc.
    // Overwritable media only take 1 to 3, and for them the only effect is a save.
    const int function = c.Cdb[2] & 7;
    const uint32_t track = Be16(c.Cdb + 4);
    if (!d.Writable())
        return r.Fail(5, 0x30, 0x02);  // cannot write medium
    if (d.Overwritable()) {
        if (function < 1 || function > 3)
            return r.Fail(5, 0x24, 0x00);
        d.Save();
    } else if (d.Complete()) {
        return r.Fail(5, 0x2C, 0x00);
    } else {
        const uint32_t open = uint32_t(d.Sessions().size()) + 1;
        switch (function) {
        case 1:
            // Accepts 0xFF, the open track's number, or the one after it; with two closed sessions
            // that is 3 or 4.
            if (track != 0xFF && track != open && track != open + 1)
                return r.Fail(5, 0x24, 0x00);
            d.CloseTrack();
            break;
        case 2:
            // Finalises only when byte 3's top two bits are clear; the start-up value 0xC4 leaves
            // room for another session.
            d.CloseSession((writePage_[3] & 0xC0) == 0);
            break;
        case 5: case 6:
            d.CloseSession(true);
            break;
        default:
            return r.Fail(5, 0x24, 0x00);
        }
    }
    // CDB byte 1 bit 0 makes the drive busy for BusyMs after closing.
    if (c.Cdb[1] & 1)
        StartBusy(0x07);
}

// Reports the whole buffer as free, so the buffer always looks empty.
void EmulatedDrive::ReadBufferCapacity(const Command& c, Reply& r)
{
    r.Data.assign(12, 0);
    Put16(r.Data.data(), 10);
    Put32(r.Data.data() + 4, kBufferBytes);
    Put32(r.Data.data() + 8, kBufferBytes);
    r.Data.resize(std::min<size_t>(r.Data.size(), Be16(c.Cdb + 7)));
}

void EmulatedDrive::FormatUnit(const Command& c, Reply& r)
{
    if (!NeedDisc(r))
        return;
    // Requires CDB byte 1 bit 0x10 and a list of at least 12 bytes whose descriptor length is 8.
    // The format type is the top six bits of list byte 8.
    if (!(c.Cdb[1] & 0x10) || !c.Data || c.Length < 12 || Be16(c.Data + 2) != 8)
        return r.Fail(5, 0x26, 0x00);
    const int type = c.Data[8] >> 2;
    const int p = disc_->Profile();
    const bool fits = (p == profile::DvdPlusRw && type == 0x26) || (p == profile::DvdRam && type == 0x00) ||
                      ((p == profile::DvdRwSequential || p == profile::DvdRwOverwrite) && (type == 0x15 || type == 0x13));
    if (!fits)
        return r.Fail(5, 0x26, 0x00);
    // 0x13 is accepted only on a DVD-RW already in restricted-overwrite mode.
    if (type == 0x13 && p != profile::DvdRwOverwrite)
        return r.Fail(5, 0x26, 0x00);
    disc_->Format(type);
    if (c.Data[1] & 0x02)
        StartBusy(0x04);  // format in progress
}

void EmulatedDrive::Blank(const Command& c, Reply& r)
{
    if (!NeedDisc(r))
        return;
    const int p = disc_->Profile();
    if (p != profile::CdRw && p != profile::DvdRwSequential && p != profile::DvdRwOverwrite)
        return r.Fail(5, 0x30, 0x00);  // incompatible medium
    // Only blanking types 0 and 1 in the low bits of CDB byte 1 are accepted.
    if ((c.Cdb[1] & 7) > 1)
        return r.Fail(5, 0x24, 0x00);
    disc_->Blank();
    // The image is truncated to zero bytes, so ImageIo reads every sector of it as zeros
    // afterwards.
    if (imageFd_ >= 0) {
        [[maybe_unused]] const int truncated = ::ftruncate(imageFd_, 0);
    }
    if (c.Cdb[1] & 0x10)
        StartBusy(0x07);
}

// Picks the last listed speed not above the request; 0xFFFF picks the last of all. With speeds {4,
// 8, 16}, 10 gives 8, and 2 keeps the first, 4. The read speed is left unchanged.
void EmulatedDrive::SetCdSpeed(const Command& c, Reply& r)
{
    (void)r;
    const uint32_t write = Be16(c.Cdb + 4);
    int chosen = file_.WriteSpeeds.front();
    for (int speed : file_.WriteSpeeds)
        if (write == 0xFFFF || uint32_t(speed) <= write)
            chosen = speed;
    currentWriteSpeed_ = chosen;
}

// Accepts only format 0x0F on DVD-R or DVD-RW with a list of at least 4 bytes, and stores nothing.
void EmulatedDrive::SendDvdStructure(const Command& c, Reply& r)
{
    if (!NeedDisc(r))
        return;
    const int p = disc_->Profile();
    if (c.Cdb[7] != 0x0F || (p != profile::DvdR && p != profile::DvdRwSequential && p != profile::DvdRwOverwrite))
        return r.Fail(5, 0x24, 0x00);
    if (Be16(c.Cdb + 8) < 4 || c.Length < 4)
        return r.Fail(5, 0x1A, 0x00);
}

}  // namespace platform::scsi
