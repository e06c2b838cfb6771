// The emulated drive's kept state and the commands it is sent come from the input: a damaged state
// file is never trusted, and no command makes the drive crash or write past its disc.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scsi/EmulatedDrive.h"

using namespace platform::scsi;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/emulated_drive_fuzz.XXXXXX";
        return std::string(mkdtemp(pattern));
    }();
    if (size < 2)
        return 0;
    static const int kProfiles[] = {0x08, 0x09, 0x0A, 0x10, 0x11, 0x12, 0x13, 0x14, 0x1A, 0x1B, 0x2B};
    DriveFile file;
    file.Profile = kProfiles[data[0] % 11];
    file.Image = folder + "/disc.img";
    file.WriteSpeeds = {1385, 5540};
    const size_t stateLength = std::min<size_t>(data[1] * 4, size - 2);
    std::ofstream(file.Image + ".state", std::ios::trunc).write(reinterpret_cast<const char*>(data + 2), long(stateLength));
    {
        EmulatedDrive drive(file);
        std::vector<uint8_t> buffer(64 * 2048);
        size_t at = 2 + stateLength;
        while (at + 12 <= size) {
            Command c;
            std::memcpy(c.Cdb, data + at, 12);
            at += 12;
            // Writes stay near the start of the disc so that the image stays small.
            if (c.Cdb[0] == 0x2A || c.Cdb[0] == 0x28) {
                c.Cdb[2] = c.Cdb[3] = 0;
                c.Cdb[7] = 0;
                c.Cdb[8] &= 0x3F;
            }
            c.CdbLength = 12;
            c.Dir = (c.Cdb[11] & 1) ? Direction::In : Direction::Out;
            c.Data = buffer.data();
            c.Length = c.Cdb[0] == 0x2A || c.Cdb[0] == 0x28 ? uint32_t(c.Cdb[8]) * 2048 : uint32_t(c.Cdb[11]) * 16;
            drive.Execute(c);
        }
    }
    unlink(file.Image.c_str());
    unlink((file.Image + ".state").c_str());
    return 0;
}
