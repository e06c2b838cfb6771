#pragma once
// The drive file of the emulated optical drive: an ini text with the sections [Drive], [Medium] and
// [Faults]. Paths in it are relative to the drive file's folder.
//   [Drive]  Vendor, Product, Revision, Letter, WriteSpeeds (KB/s, comma-separated),
//            GetConfiguration (0: the drive does not know the command), Journal (a file),
//            BusyMs (how long the drive stays not ready after an immediate blank, format, flush
//            or close; 0 by default)
//   [Medium] Profile (current MMC profile in hex; empty: no disc), Image (sector n at byte n x 2048)
//   [Faults] opcode@n=key/ASC/ASCQ[xcount] (hex: the n-th command of that opcode and the count-1
//            after it fail with that sense), Delay (milliseconds each WRITE takes), ReadDelay
//            (milliseconds each READ takes)
#include <cstdint>
#include <string>
#include <vector>

namespace platform::scsi {

struct FaultRule {
    uint8_t Opcode = 0;
    int First = 1;  // 1-based number of the first failing command of this opcode
    int Count = 1;
    uint8_t Key = 0, Asc = 0, Ascq = 0;
};

struct DriveFile {
    std::string Vendor = "PELLDRIN";
    std::string Product = "EMULATED WRITER";
    std::string Revision = "1.00";
    char Letter = 'E';
    std::vector<int> WriteSpeeds;  // KB/s, rising
    bool GetConfiguration = true;
    std::string Journal;
    int BusyMs = 0;
    int Profile = 0;  // 0: no disc
    std::string Image;
    std::vector<FaultRule> Faults;
    int DelayMs = 0;      // each write waits this long, as a slow drive does
    int ReadDelayMs = 0;  // each read waits this long
};

// Reads the drive file; false with `error` naming the file when it cannot be read or a value is
// malformed.
bool ReadDriveFile(const std::string& path, DriveFile& file, std::string& error);
// Parses one fault line ("2A@3" and "2/04/08x2"); false when malformed.
bool ParseFaultRule(const std::string& key, const std::string& value, FaultRule& rule);

}  // namespace platform::scsi
