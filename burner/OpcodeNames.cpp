// The opcode names of the failure line, and the media names.
#include <array>
#include <cstdio>

#include "burner/ScsiDevice.h"

namespace {

// Each of the 256 codes gets its two-digit upper-case hex, and a listed code gets its name
// instead, padded with blanks to 22 characters: 0x28 gives "READ (10)" followed by 13 blanks,
// while 0x99, not listed, stays "99".
std::array<AnsiString, 256> BuildNames()
{
    std::array<AnsiString, 256> names;
    for (int i = 0; i < 256; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", i);
        names[size_t(i)] = hex;
    }
    const std::pair<int, const char*> named[] = {
        {0x00, "TEST UNIT READY"}, {0x01, "REWIND UNIT"}, {0x03, "REQUEST SENSE"}, {0x04, "FORMAT UNIT"},
        {0x12, "INQUIRY"}, {0x1B, "START STOP UNIT"}, {0x1E, "PREVENT/ALLOW REMOVAL"},
        {0x23, "READ FORMAT CAPACITIES"}, {0x25, "READ CAPACITY"}, {0x28, "READ (10)"}, {0x2A, "WRITE (10)"},
        {0x2B, "SEEK (10)"}, {0x2E, "WRITE AND VERIFY (10)"}, {0x2F, "VERIFY (10)"}, {0x35, "SYNCHRONIZE CACHE"},
        {0x42, "READ SUB-CHANNEL"}, {0x43, "READ TOC/PMA/ATIP"}, {0x45, "PLAY AUDIO (10)"},
        {0x46, "GET CONFIGURATION"}, {0x47, "PLAY AUDIO MSF"}, {0x4A, "GET EVENT/STATUS NOTIF"},
        {0x4B, "PAUSE/RESUME"}, {0x4E, "STOP PLAY/SCAN"}, {0x51, "READ DISC INFORMATION"},
        {0x52, "READ TRACK INFORMATION"}, {0x53, "RESERVE TRACK"}, {0x54, "SEND OPC INFORMATION"},
        {0x55, "MODE SELECT (10)"}, {0x58, "REPAIR TRACK"}, {0x5A, "MODE SENSE (10)"},
        {0x5B, "CLOSE TRACK/SESSION"}, {0x5C, "READ BUFFER CAPACITY"}, {0x5D, "SEND CUE SHEET"}, {0xA1, "BLANK"},
        {0xA2, "SEND EVENT"}, {0xA3, "SEND KEY"}, {0xA4, "REPORT KEY"}, {0xA5, "PLAY AUDIO (12)"},
        {0xA6, "LOAD/UNLOAD CD/DVD"}, {0xA7, "SET READ AHEAD"}, {0xA8, "READ (12)"}, {0xAA, "WRITE (12)"},
        {0xAC, "GET PERFORMANCE"}, {0xAD, "READ DVD STRUCTURE"}, {0xB6, "SET STREAMING"}, {0xB9, "READ CD MSF"},
        {0xBA, "SCAN"}, {0xBB, "SET CD SPEED"}, {0xBD, "MECHANISM STATUS"}, {0xBE, "READ CD"},
        {0xBF, "SEND DVD STRUCTURE"},
    };
    for (const auto& [code, name] : named) {
        AnsiString text = name;
        // resize pads shorter names and would cut longer ones; the longest listed name, "GET
        // EVENT/STATUS NOTIF", has exactly 22 characters, so none is cut.
        text.resize(22, ' ');
        names[size_t(code)] = text;
    }
    return names;
}

}  // namespace

const AnsiString& OpcodeName(uint8_t opcode)
{
    // Built on the first call only; a function-local static is initialized once even when threads
    // race to it, and the reference it returns stays valid for the rest of the program.
    static const std::array<AnsiString, 256> names = BuildNames();
    return names[opcode];
}

AnsiString MediaName(int code)
{
    static const char* const kNames[] = {"UNKNOWN", "CD-ROM",  "CD-R",   "CD-RW",    "DVD-ROM",  "DVD-R",
                                         "DVD-RAM", "DVD-RW",  "DVD-RW", "DVD-RW",   "DVD+RW",   "DVD+R",
                                         "DVD+R DL", "DDCD-ROM", "DDCD-R", "DDCD-RW"};
    // Codes outside 0 to 15, negative ones included, read as "UNKNOWN"; 7, 8 and 9 all name
    // DVD-RW.
    return code >= 0 && code < 16 ? kNames[code] : "UNKNOWN";
}
