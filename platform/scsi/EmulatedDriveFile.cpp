/*
 * Reads an INI-style drive file into a DriveFile. Each line is trimmed; blank lines and lines
 * starting with ';' or '#' are skipped, "[name]" lines set the current section without regard to
 * case, and every other line must be key=value. Keys in the drive and medium sections fill fields,
 * while other keys in those sections and lines in other sections are ignored. Relative file names
 * are resolved beside the drive file. The first bad line stops reading with an error that names
 * its line number.
 */
#include "platform/scsi/EmulatedDriveFile.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::scsi {

namespace {

// An all-blank line gives an empty string, so the caller can treat it as a blank line.
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string Lower(std::string text)
{
    // Each char is cast to unsigned char first, because std::tolower has undefined behaviour for
    // negative values other than EOF.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Accepts 1 to 8 hex digits with no sign or "0x" prefix, so the number fits in 32 bits and strtoul
// cannot overflow; larger values fail against the limit.
bool ParseHex(const std::string& text, unsigned long limit, unsigned long& value)
{
    if (text.empty() || text.size() > 8 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return false;
    value = std::strtoul(text.c_str(), nullptr, 16);
    return value <= limit;
}

// Up to 9 decimal digits keeps the value below 10^9, so it fits in an int; a minus sign is not a
// digit, so negative numbers fail.
bool ParseInt(const std::string& text, long limit, int& value)
{
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return false;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v > limit)
        return false;
    value = int(v);
    return true;
}

// An empty name stays empty and an absolute one is kept; "disc.iso" in a drive file at
// "tests/a.drive" becomes "tests/disc.iso".
std::string Beside(const std::filesystem::path& folder, const std::string& name)
{
    if (name.empty())
        return name;
    const std::filesystem::path p(name);
    return p.is_absolute() ? name : (folder / p).string();
}

}  // namespace

// Parses a key "opcode@n" with a hex opcode and a decimal n of at least 1, and a value
// "key/ASC/ASCQ" in hex with an optional "xcount"; key "2a@3" with value "3/0C/00x2" gives Opcode
// 2Ah, First 3, Key 3, Asc 0Ch, Ascq 0 and Count 2.
bool ParseFaultRule(const std::string& key, const std::string& value, FaultRule& rule)
{
    const auto at = key.find('@');
    unsigned long opcode = 0, k = 0, asc = 0, ascq = 0;
    if (at == std::string::npos || !ParseHex(key.substr(0, at), 0xFF, opcode) || !ParseInt(key.substr(at + 1), 1000000000, rule.First) ||
        rule.First < 1)
        return false;
    std::string sense = value;
    rule.Count = 1;
    // 'x' is not a hex digit, so the first x can only start the count.
    const auto x = sense.find_first_of("xX");
    if (x != std::string::npos) {
        if (!ParseInt(sense.substr(x + 1), 1000000000, rule.Count) || rule.Count < 1)
            return false;
        sense = sense.substr(0, x);
    }
    const auto s1 = sense.find('/');
    // s2 is npos when either slash is missing, so a single check rejects both cases.
    const auto s2 = s1 == std::string::npos ? s1 : sense.find('/', s1 + 1);
    if (s2 == std::string::npos || !ParseHex(sense.substr(0, s1), 0x0F, k) ||
        !ParseHex(sense.substr(s1 + 1, s2 - s1 - 1), 0xFF, asc) || !ParseHex(sense.substr(s2 + 1), 0xFF, ascq))
        return false;
    rule.Opcode = uint8_t(opcode);
    rule.Key = uint8_t(k);
    rule.Asc = uint8_t(asc);
    rule.Ascq = uint8_t(ascq);
    return true;
}

bool ReadDriveFile(const std::string& path, DriveFile& file, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot read the drive file \"" + path + "\"";
        return false;
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::string line, section;
    int number = 0;
    // Sets the error with the current line number and returns false, so each check can end with
    // `return bad(...)`.
    auto bad = [&](const std::string& what) {
        error = "The drive file \"" + path + "\", line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                return bad("unclosed section name");
            section = Lower(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            return bad("no \"=\" in the line");
        const std::string key = Lower(Trim(line.substr(0, eq)));
        const std::string value = Trim(line.substr(eq + 1));
        if (section == "drive") {
            if (key == "vendor")
                file.Vendor = value;
            else if (key == "product")
                file.Product = value;
            else if (key == "revision")
                file.Revision = value;
            else if (key == "letter") {
                if (value.size() != 1 || !std::isalpha(static_cast<unsigned char>(value[0])))
                    return bad("Letter is one letter");
                file.Letter = char(std::toupper(static_cast<unsigned char>(value[0])));
            } else if (key == "writespeeds") {
                // Clearing first makes a repeated WriteSpeeds line replace the list rather than
                // add to it.
                file.WriteSpeeds.clear();
                std::stringstream list(value);
                std::string item;
                while (std::getline(list, item, ',')) {
                    int speed = 0;
                    if (!ParseInt(Trim(item), 65535, speed) || speed == 0)
                        return bad("WriteSpeeds holds KB/s figures from 1 to 65535");
                    file.WriteSpeeds.push_back(speed);
                }
                std::sort(file.WriteSpeeds.begin(), file.WriteSpeeds.end());
            } else if (key == "getconfiguration")
                file.GetConfiguration = value != "0";
            else if (key == "journal")
                file.Journal = Beside(folder, value);
            else if (key == "busyms") {
                if (!ParseInt(value, 600000, file.BusyMs))
                    return bad("BusyMs is a number of milliseconds");
            }
        } else if (section == "medium") {
            if (key == "profile") {
                unsigned long profile = 0;
                // An empty Profile is accepted as 0.
                if (!value.empty() && !ParseHex(value, 0xFFFF, profile))
                    return bad("Profile is an MMC profile in hex");
                file.Profile = int(profile);
            } else if (key == "image")
                file.Image = Beside(folder, value);
        } else if (section == "faults") {
            if (key == "delay") {
                if (!ParseInt(value, 60000, file.DelayMs))
                    return bad("Delay is a number of milliseconds");
                // Only Delay and ReadDelay are reserved here; every other key in this section must
                // parse as a fault rule.
                continue;
            }
            if (key == "readdelay") {
                if (!ParseInt(value, 60000, file.ReadDelayMs))
                    return bad("ReadDelay is a number of milliseconds");
                continue;
            }
            FaultRule rule;
            if (!ParseFaultRule(key, value, rule))
                return bad("a fault reads opcode@n=key/ASC/ASCQ[xcount]");
            file.Faults.push_back(rule);
        }
    }
    if (file.WriteSpeeds.empty())
        file.WriteSpeeds = {1385, 2770, 5540, 11080};
    // A nonzero profile needs an image. This check runs after the last line, so the error names
    // the last line read.
    if (file.Profile != 0 && file.Image.empty())
        return bad("a disc needs an Image");
    return true;
}

}  // namespace platform::scsi
