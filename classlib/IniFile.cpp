#include "classlib/IniFile.h"

#include <QDir>
#include <cstdint>
#include <memory>
#include <algorithm>
#include <unordered_map>
#include <optional>
#include <cstdlib>
#include <utility>

#include "classlib/SysUtils.h"
#include "platform/Files.h"

namespace {

bool isBlank(char c)
{
    // 0x1A is the old end-of-file mark, which the profile reader treats as blank as well.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string trim(const std::string& s)
{
    size_t begin = 0, end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

// Text written into the file stays on its own line: a line break in a name or value would start a
// line of its own and change the file's structure, so the text ends there.
std::string oneLine(const std::string& s)
{
    return s.substr(0, s.find_first_of("\r\n"));
}

// The class library's integer conversion: optional sign, decimal or "$" hex (hex wraps to 32 bits).
bool parseInteger(const std::string& text, int& out)
{
    std::string s = text;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s = "$" + s.substr(2);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const bool hex = i < s.size() && s[i] == '$';
    if (hex)
        ++i;
    if (i >= s.size())
        return false;
    uint64_t value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        if (value > (hex ? 0xFFFFFFFFull : 0x80000000ull))
            return false;
    }
    if (hex) {
        const int32_t wrapped = static_cast<int32_t>(static_cast<uint32_t>(value));
        out = negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(wrapped)) : wrapped;
        return true;
    }
    if (!negative && value > 0x7FFFFFFFull)
        return false;
    out = negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : static_cast<int32_t>(value);
    return true;
}

}  // namespace

// Named, not anonymous: the parsed file that a TIniFile keeps holds these lines.
namespace ini_lines {

// One line of the file as read: kept verbatim unless it is a key line that a write changes.
struct Line {
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    std::string text;   // the line as it stands in the file
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed
};

using Lines = std::vector<Line>;

}  // namespace ini_lines

namespace {

using ini_lines::Line;
using ini_lines::Lines;

// The first section of that name: [header, end) with end the next header or the end of file; both
// npos when there is none.
std::pair<size_t, size_t> findSection(const Lines& lines, const AnsiString& section)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != Line::Section || !AnsiSameText(lines[i].name, section))
            continue;
        size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != Line::Section)
            ++end;
        return {i, end};
    }
    return {std::string::npos, std::string::npos};
}

size_t findKey(const Lines& lines, const AnsiString& section, const AnsiString& ident)
{
    const auto [begin, end] = findSection(lines, section);
    if (begin == std::string::npos)
        return std::string::npos;
    for (size_t i = begin + 1; i < end; ++i)
        if (lines[i].kind == Line::Key && AnsiSameText(lines[i].name, ident))
            return i;
    return std::string::npos;
}

Line parseLine(std::string text)
{
    Line line;
    line.text = std::move(text);
    const std::string t = trim(line.text);
    if (t.empty() || t[0] == ';')
        return line;
    if (t[0] == '[') {
        const size_t close = t.rfind(']');
        if (close != std::string::npos) {
            line.kind = Line::Section;
            line.name = trim(t.substr(1, close - 1));
        }
        return line;
    }
    const size_t eq = t.find('=');
    if (eq == std::string::npos || trim(t.substr(0, eq)).empty())
        return line;
    line.kind = Line::Key;
    line.name = trim(t.substr(0, eq));
    line.value = trim(t.substr(eq + 1));
    return line;
}

Line keyLine(const std::string& name, const std::string& value)
{
    return parseLine(name + "=" + value);
}

// The file's bytes; nothing when it cannot be read or is larger than a settings file may be.
std::optional<std::string> readBounded(const std::string& path)
{
    if (!platform::FileExists(path))
        return std::string();
    if (platform::FileSize(path) > kMaxIniFileSize)
        return std::nullopt;
    try {
        std::string bytes = platform::ReadFileBytes(path);
        if (int64_t(bytes.size()) > kMaxIniFileSize)  // grown since it was measured
            return std::nullopt;
        return bytes;
    } catch (const EStreamError&) {
        return std::nullopt;
    }
}

Lines parseLines(const std::string& bytes)
{
    Lines lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(parseLine(bytes.substr(start, end - start)));
        start = end;
        if (start < bytes.size() && bytes[start] == '\r')
            ++start;
        if (start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

// Returns the bytes written.
std::string saveLines(const std::string& path, const AnsiString& fileName, const Lines& lines)
{
    std::string bytes;
    for (const Line& line : lines)
        bytes += line.text + "\r\n";
    try {
        if (fileName.find_first_of("\\/") == AnsiString::npos)  // the configuration folder may not exist yet
            platform::ForceDirectories(path.substr(0, path.find_last_of('/')));
        platform::WriteFileBytes(path, bytes);
    } catch (const EStreamError&) {
        throw EIniFileException("Unable to write to " + fileName);
    }
    return bytes;
}

AnsiString unquoted(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

// The lines of the file as last read, and the bytes they were parsed from.
struct TIniFile::TParsed {
    std::string Bytes;
    ini_lines::Lines Parsed;
};

const std::vector<ini_lines::Line>& TIniFile::Current(bool forWrite) const
{
    if (held_)
        return parsed_->Parsed;
    std::optional<std::string> bytes = readBounded(path_);
    if (!bytes) {
        // Unreadable, or larger than a settings file may be, reads as empty, as the profile
        // functions answer with the defaults; but such a file is never replaced by one holding only
        // the change.
        if (forWrite)
            throw EIniFileException("Unable to write to " + fileName_);
        bytes.emplace();
    }
    if (!parsed_ || parsed_->Bytes != *bytes) {
        Lines lines = parseLines(*bytes);
        parsed_ = std::make_unique<TParsed>(TParsed{std::move(*bytes), std::move(lines)});
    }
    return parsed_->Parsed;
}

void TIniFile::Save(std::vector<ini_lines::Line> lines)
{
    if (held_) {
        parsed_->Parsed = std::move(lines);
        heldChanged_ = true;
        return;
    }
    std::string bytes = saveLines(path_, fileName_, lines);
    parsed_ = std::make_unique<TParsed>(TParsed{std::move(bytes), std::move(lines)});
}

std::string IniFileLocation(const AnsiString& fileName)
{
    if (fileName.find_first_of("\\/") != AnsiString::npos)
        return fileName;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The configuration folder must be absolute; a relative setting is ignored, as the XDG rules say.
    std::string folder = xdg && xdg[0] == '/' ? std::string(xdg) : QDir::homePath().toStdString() + "/.config";
    return folder + "/" + fileName;
}

TIniFile::TIniFile(const AnsiString& fileName) : fileName_(fileName), path_(IniFileLocation(fileName)) {}

void TIniFile::BeginUpdate()
{
    if (held_)
        return;
    Current(true);
    held_ = true;
    heldChanged_ = false;
}

void TIniFile::UpdateFile()
{
    if (!held_)
        return;
    held_ = false;
    if (std::exchange(heldChanged_, false))
        Save(parsed_->Parsed);
}

TIniFile::~TIniFile() = default;
TIniFile::TIniFile(TIniFile&&) noexcept = default;
TIniFile& TIniFile::operator=(TIniFile&&) noexcept = default;

AnsiString TIniFile::ReadString(const AnsiString& section, const AnsiString& ident, const AnsiString& def) const
{
    const Lines& lines = Current(false);
    const size_t at = findKey(lines, section, ident);
    return at == std::string::npos ? def : unquoted(lines[at].value);
}

int TIniFile::ReadInteger(const AnsiString& section, const AnsiString& ident, int def) const
{
    int value;
    return parseInteger(ReadString(section, ident, ""), value) ? value : def;
}

bool TIniFile::ReadBool(const AnsiString& section, const AnsiString& ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const AnsiString& section, const AnsiString& ident, const AnsiString& value)
{
    Lines lines = Current(true);
    const std::string name = oneLine(ident);
    const std::string text = oneLine(value);
    const size_t key = findKey(lines, section, name);
    if (key != std::string::npos) {
        lines[key] = keyLine(lines[key].name, text);  // the key keeps its spelling
    } else {
        auto [begin, end] = findSection(lines, section);
        if (begin == std::string::npos) {
            lines.push_back(parseLine("[" + oneLine(section) + "]"));
            lines.push_back(keyLine(name, text));
        } else {
            // After the section's last non-blank line, so blank lines before the next section stay.
            size_t at = end;
            while (at > begin + 1 && trim(lines[at - 1].text).empty())
                --at;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), keyLine(name, text));
        }
    }
    Save(std::move(lines));
}

void TIniFile::WriteInteger(const AnsiString& section, const AnsiString& ident, int value)
{
    WriteString(section, ident, std::to_string(value));
}

void TIniFile::WriteBool(const AnsiString& section, const AnsiString& ident, bool value)
{
    WriteString(section, ident, value ? "1" : "0");
}

void TIniFile::ReadSection(const AnsiString& section, TStrings& idents) const
{
    idents.Clear();
    const Lines& lines = Current(false);
    const auto [begin, end] = findSection(lines, section);
    if (begin == std::string::npos)
        return;
    for (size_t i = begin + 1; i < end; ++i)
        if (lines[i].kind == Line::Key)
            idents.Add(lines[i].name);
}

void TIniFile::ReadSections(TStrings& sections) const
{
    sections.Clear();
    for (const Line& line : Current(false)) {
        if (line.kind != Line::Section)
            continue;
        bool seen = false;
        for (const AnsiString& name : sections.Lines)
            seen = seen || AnsiSameText(name, line.name);
        if (!seen)
            sections.Add(line.name);
    }
}

void TIniFile::ReadSectionValues(const AnsiString& section, TStrings& values) const
{
    values.Clear();
    const Lines& lines = Current(false);
    const auto [begin, end] = findSection(lines, section);
    if (begin == std::string::npos)
        return;
    // Each key with the value ReadString gives it: that of the first key of its name.
    std::unordered_map<std::string, size_t> first;
    for (size_t i = begin + 1; i < end; ++i) {
        if (lines[i].kind != Line::Key)
            continue;
        size_t from = i;
        const bool ascii = std::all_of(lines[i].name.begin(), lines[i].name.end(), [](char c) { return uint8_t(c) < 0x80; });
        if (ascii)
            from = first.emplace(UpperCase(lines[i].name), i).first->second;
        else
            from = findKey(lines, section, lines[i].name);
        values.Add(lines[i].name + "=" + unquoted(lines[from].value));
    }
}

bool TIniFile::SectionExists(const AnsiString& section) const
{
    TStrings idents;
    ReadSection(section, idents);
    return idents.Count() > 0;
}

bool TIniFile::ValueExists(const AnsiString& section, const AnsiString& ident) const
{
    return findKey(Current(false), section, ident) != std::string::npos;
}

void TIniFile::EraseSection(const AnsiString& section)
{
    Lines lines = Current(true);
    bool changed = false;
    for (auto [begin, end] = findSection(lines, section); begin != std::string::npos;
         std::tie(begin, end) = findSection(lines, section)) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin), lines.begin() + static_cast<std::ptrdiff_t>(end));
        changed = true;
    }
    if (changed)
        Save(std::move(lines));
}

void TIniFile::DeleteKey(const AnsiString& section, const AnsiString& ident)
{
    Lines lines = Current(true);
    bool changed = false;
    for (size_t at = findKey(lines, section, ident); at != std::string::npos; at = findKey(lines, section, ident)) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
        changed = true;
    }
    if (changed)
        Save(std::move(lines));
}
