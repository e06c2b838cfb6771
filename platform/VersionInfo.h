#pragma once
// The version resource's content, a VS_VERSIONINFO block as Windows lays it out: nested blocks of
// {u16 length, u16 value length, u16 type (0 binary, 1 text), UTF-16 key with its zero, padding
// to 4 bytes, the value, padding, the child blocks}. The root holds VS_FIXEDFILEINFO; its children
// are "StringFileInfo" (one string table per language and code page, named by 8 hex digits) and
// "VarFileInfo" with "Translation" (pairs of 16-bit language and code page).
//
// A version block read from a file is outside input: every length is checked against its parent.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct VersionText {
    std::string Key;
    std::u16string Value;  // without its zero
};

// A version block with one string table for `language` and `codePage`, its Translation entry and
// the fixed file information of version 1.0.0.0.
std::string BuildVersionInfo(uint16_t language, uint16_t codePage, const std::vector<VersionText>& texts);

// The pairs of "\VarFileInfo\Translation", in order; empty when the block has none.
std::vector<std::pair<uint16_t, uint16_t>> VersionTranslations(const std::string& info);

// Where a value lies in the block: its byte offset and its length in bytes.
struct VersionValue {
    size_t Offset = 0;
    size_t Size = 0;
};
// The value at a path such as "\StringFileInfo\040904E4\CompanyName" (keys compared without regard
// to case, as the Windows lookup does); nothing when the path is missing or the block is damaged.
std::optional<VersionValue> FindVersionValue(const std::string& info, const std::string& path);

}  // namespace platform
