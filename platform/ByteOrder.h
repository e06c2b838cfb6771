#pragma once
// Multi-byte fields of file formats and disc structures, read and written one byte at a time so that
// no struct is ever laid over memory and the host's own byte order never matters. Readers take the
// offset of the field; callers check that the field lies inside the bytes before reading.
// "Both" fields are those of ISO 9660: the little-endian value followed by the big-endian one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::byte_order {

inline uint32_t Byte(std::string_view b, size_t at) { return uint8_t(b[at]); }

// Little-endian readers.
inline uint32_t LE16(std::string_view b, size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }
inline uint32_t LE32(std::string_view b, size_t at) { return LE16(b, at) | LE16(b, at + 2) << 16; }
inline uint64_t LE64(std::string_view b, size_t at) { return LE32(b, at) | uint64_t(LE32(b, at + 4)) << 32; }
inline int16_t SLE16(std::string_view b, size_t at) { return static_cast<int16_t>(LE16(b, at)); }
inline int32_t SLE32(std::string_view b, size_t at) { return static_cast<int32_t>(LE32(b, at)); }

// Big-endian readers.
inline uint32_t BE16(std::string_view b, size_t at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
inline uint32_t BE32(std::string_view b, size_t at) { return BE16(b, at) << 16 | BE16(b, at + 2); }

// Both-endian readers: the value, or nothing when the two halves disagree.
inline std::optional<uint32_t> Both16(std::string_view b, size_t at)
{
    const uint32_t little = LE16(b, at);
    return little == BE16(b, at + 2) ? std::optional<uint32_t>(little) : std::nullopt;
}
inline std::optional<uint32_t> Both32(std::string_view b, size_t at)
{
    const uint32_t little = LE32(b, at);
    return little == BE32(b, at + 4) ? std::optional<uint32_t>(little) : std::nullopt;
}

// Writers into a field that the caller has sized.
inline void PutLE16(void* field, uint32_t v)
{
    auto* p = static_cast<uint8_t*>(field);
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void PutLE32(void* field, uint32_t v)
{
    auto* p = static_cast<uint8_t*>(field);
    PutLE16(p, v & 0xFFFF);
    PutLE16(p + 2, v >> 16);
}
inline void PutBE16(void* field, uint32_t v)
{
    auto* p = static_cast<uint8_t*>(field);
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}
inline void PutBE32(void* field, uint32_t v)
{
    auto* p = static_cast<uint8_t*>(field);
    PutBE16(p, v >> 16);
    PutBE16(p + 2, v & 0xFFFF);
}
inline void PutBoth16(void* field, uint32_t v)
{
    auto* p = static_cast<uint8_t*>(field);
    PutLE16(p, v);
    PutBE16(p + 2, v);
}
inline void PutBoth32(void* field, uint32_t v)
{
    auto* p = static_cast<uint8_t*>(field);
    PutLE32(p, v);
    PutBE32(p + 4, v);
}

// Writers that append to a byte string.
inline void AppendLE16(std::string& s, uint32_t v)
{
    s += char(v & 0xFF);
    s += char(v >> 8 & 0xFF);
}
inline void AppendLE32(std::string& s, uint32_t v)
{
    AppendLE16(s, v & 0xFFFF);
    AppendLE16(s, v >> 16);
}
inline std::string LE32String(uint32_t v)
{
    std::string s;
    AppendLE32(s, v);
    return s;
}

}  // namespace platform::byte_order
