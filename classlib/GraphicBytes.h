/*
 * Reads unsigned and signed integers from a byte view at a given offset, low byte first except in
 * BE32, and writes a 32-bit value back as four low-first bytes. LE32 is built from two LE16 reads,
 * so it reads its bytes as unchecked as LE16 does.
 */
#pragma once
// Little-endian fields of the graphic file formats. Callers check the length before reading.
#include <cstdint>
#include <string>
#include <string_view>

namespace graphic_bytes {

inline uint32_t LE16(std::string_view b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8;
}

inline uint32_t LE32(std::string_view b, size_t at) { return LE16(b, at) | LE16(b, at + 2) << 16; }

// Reinterprets the 32 bits as two's complement: bytes FF FF FF FF give -1.
inline int32_t SLE32(std::string_view b, size_t at) { return static_cast<int32_t>(LE32(b, at)); }

inline int16_t SLE16(std::string_view b, size_t at) { return static_cast<int16_t>(LE16(b, at)); }

inline uint32_t BE32(std::string_view b, size_t at)
{
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

// Inverse of LE32, for example 0x01020304 gives the bytes 04 03 02 01.
inline std::string LE32String(uint32_t v)
{
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
}

}  // namespace graphic_bytes
