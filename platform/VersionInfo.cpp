/*
 * Builds and reads the Windows VERSIONINFO layout of nested blocks: each holds a 16-bit length,
 * value length and type, a NUL-terminated 16-bit key, padding to four bytes, the value, then child
 * blocks. BuildVersionInfo nests text blocks in a language and code page table under
 * StringFileInfo, adds a Translation pair under VarFileInfo, and puts both after the fixed file
 * information in VS_VERSION_INFO. The readers parse one block with ReadNode and walk its children
 * with FindChild. Every length is checked against the enclosing block, so the offsets they return
 * lie inside the given bytes.
 */
#include "platform/VersionInfo.h"

#include <cctype>

#include "platform/ByteOrder.h"

namespace platform {

namespace {

using namespace byte_order;

uint16_t Get16(std::string_view b, size_t at) { return uint16_t(LE16(b, at)); }
void Put16(std::string& b, size_t at, uint16_t v) { PutLE16(b.data() + at, v); }
void Append16(std::string& b, uint16_t v)
{
    char field[2];
    PutLE16(field, v);
    b.append(field, 2);
}
// The low half goes first, so 0xFEEF04BD is appended as the two fields 0x04BD and 0xFEEF.
void Append32(std::string& b, uint32_t v)
{
    Append16(b, uint16_t(v & 0xFFFF));
    Append16(b, uint16_t(v >> 16));
}
void Align4(std::string& b)
{
    while (b.size() % 4)
        b += '\0';
}
// Rounds up to a multiple of four: 5 gives 8, 8 stays 8.
size_t Aligned4(size_t n) { return (n + 3) & ~size_t(3); }

// One block: header, key, value and children; its length field covers all of them.
std::string Block(const std::string& key, uint16_t type, const std::string& value, uint16_t valueLength,
                  const std::string& children)
{
    std::string b;
    Append16(b, 0);  // length, set below
    Append16(b, valueLength);
    Append16(b, type);
    // Each key byte becomes one 16-bit unit, so keys are taken as single-byte text.
    for (char c : key)
        Append16(b, uint8_t(c));
    Append16(b, 0);
    Align4(b);
    b += value;
    if (!children.empty()) {
        Align4(b);
        b += children;
    }
    // The length is set before the trailing padding, so a "Translation" block counts 6 header
    // bytes, 24 key bytes and NUL, 2 padding bytes and 4 value bytes: 36.
    Put16(b, 0, uint16_t(b.size()));
    Align4(b);  // the padding behind a block belongs to no block
    return b;
}

std::string Utf16Bytes(const std::u16string& text)
{
    std::string b;
    for (char16_t c : text)
        Append16(b, uint16_t(c));
    // The terminating NUL is part of the value, which is why BuildVersionInfo passes Value.size()
    // + 1 as the value length.
    Append16(b, 0);
    return b;
}

std::string Hex4(uint16_t v)
{
    // Upper-case digits, most significant first: 0x1A2B gives "1A2B".
    static const char digits[] = "0123456789ABCDEF";
    std::string s(4, '0');
    for (int i = 3; i >= 0; --i, v >>= 4)
        s[size_t(i)] = digits[v & 0xF];
    return s;
}

// A parsed block header inside [at, end).
struct Node {
    size_t Start = 0, End = 0;        // the block's bytes
    std::u16string Key;
    size_t ValueAt = 0, ValueSize = 0;
    size_t ChildrenAt = 0;
};

std::optional<Node> ReadNode(const std::string& b, size_t at, size_t end)
{
    // The header must fit, the length must lie between 6 and the bytes left, the key's NUL must
    // come inside the block, and the value must end inside it.
    if (at + 6 > end)
        return std::nullopt;
    Node n;
    n.Start = at;
    const size_t length = Get16(b, at);
    if (length < 6 || length > end - at)
        return std::nullopt;
    n.End = at + length;
    const uint16_t valueLength = Get16(b, at + 2);
    const uint16_t type = Get16(b, at + 4);
    size_t p = at + 6;
    for (;;) {
        if (p + 2 > n.End)
            return std::nullopt;
        const uint16_t c = Get16(b, p);
        p += 2;
        if (c == 0)
            break;
        n.Key += char16_t(c);
    }
    // Alignment is measured from the block's start, not from the start of the buffer.
    p = at + Aligned4(p - at);
    n.ValueAt = p;
    // For type 1 (text) the value length counts 16-bit units, otherwise bytes: a text value length
    // of 5 covers 10 bytes.
    n.ValueSize = type == 1 ? size_t(valueLength) * 2 : valueLength;
    if (n.ValueAt > n.End || n.ValueSize > n.End - n.ValueAt)
        return std::nullopt;
    // ChildrenAt can lie past End when the value ends in the block's last bytes; FindChild then
    // finds no children.
    n.ChildrenAt = at + Aligned4(n.ValueAt + n.ValueSize - at);
    return n;
}

bool SameKey(const std::u16string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] > 0x7F || std::toupper(int(a[i])) != std::toupper(uint8_t(b[i])))
            return false;
    return true;
}

std::optional<Node> FindChild(const std::string& b, const Node& parent, const std::string& key)
{
    for (size_t at = parent.ChildrenAt; at < parent.End;) {
        const auto child = ReadNode(b, at, parent.End);
        if (!child)
            return std::nullopt;
        if (SameKey(child->Key, key))
            return child;
        // The next sibling starts at the child's length rounded up to four; a child that cannot be
        // read ends the search with nothing.
        at = child->Start + Aligned4(child->End - child->Start);
    }
    return std::nullopt;
}

}  // namespace

std::string BuildVersionInfo(uint16_t language, uint16_t codePage, const std::vector<VersionText>& texts)
{
    std::string strings;
    for (const VersionText& text : texts)
        strings += Block(text.Key, 1, Utf16Bytes(text.Value), uint16_t(text.Value.size() + 1), "");
    // The table's key is the language and then the code page as eight hex digits: 0x1A2B and
    // 0x3C4D give "1A2B3C4D".
    const std::string table = Block(Hex4(language) + Hex4(codePage), 1, "", 0, strings);
    const std::string stringFileInfo = Block("StringFileInfo", 1, "", 0, table);
    std::string pair;
    Append16(pair, language);
    Append16(pair, codePage);
    const std::string varFileInfo = Block("VarFileInfo", 1, "", 0, Block("Translation", 0, pair, 4, ""));

    std::string fixed;
    Append32(fixed, 0xFEEF04BD);  // signature
    Append32(fixed, 0x00010000);  // structure version
    for (uint32_t v : {0x00010000u, 0u, 0x00010000u, 0u})  // file and product version 1.0.0.0
        Append32(fixed, v);
    Append32(fixed, 0x3F);  // flags mask
    Append32(fixed, 0);     // flags
    Append32(fixed, 0x40004);  // VOS_NT_WINDOWS32
    Append32(fixed, 1);     // VFT_APP
    Append32(fixed, 0);     // subtype
    Append32(fixed, 0);     // date
    Append32(fixed, 0);
    // The fixed part is 13 fields of four bytes, so its value length is 52.
    return Block("VS_VERSION_INFO", 0, fixed, uint16_t(fixed.size()), stringFileInfo + varFileInfo);
}

std::vector<std::pair<uint16_t, uint16_t>> VersionTranslations(const std::string& info)
{
    std::vector<std::pair<uint16_t, uint16_t>> pairs;
    const auto root = ReadNode(info, 0, info.size());
    if (!root)
        return pairs;
    const auto var = FindChild(info, *root, "VarFileInfo");
    const auto translation = var ? FindChild(info, *var, "Translation") : std::nullopt;
    if (!translation)
        return pairs;
    // Each four bytes of the Translation value give one pair, language first; one to three
    // trailing bytes are ignored.
    for (size_t at = translation->ValueAt; at + 4 <= translation->ValueAt + translation->ValueSize; at += 4)
        pairs.emplace_back(Get16(info, at), Get16(info, at + 2));
    return pairs;
}

std::optional<VersionValue> FindVersionValue(const std::string& info, const std::string& path)
{
    auto node = ReadNode(info, 0, info.size());
    size_t start = 0;
    // Keys go from the root down, separated by backslashes, and extra backslashes are skipped.
    // "\StringFileInfo\\1A2B3C4D\Comments" thus finds the same value as
    // "StringFileInfo\1A2B3C4D\Comments", and an empty path or "\" gives the root's own value.
    while (node && start < path.size()) {
        if (path[start] == '\\') {
            ++start;
            continue;
        }
        const size_t slash = path.find('\\', start);
        const std::string key = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        node = FindChild(info, *node, key);
        start = slash == std::string::npos ? path.size() : slash;
    }
    if (!node)
        return std::nullopt;
    // The offset and size point into info and count bytes, twice the stored length for a text
    // value.
    return VersionValue{node->ValueAt, node->ValueSize};
}

}  // namespace platform
