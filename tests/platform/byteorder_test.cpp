/*
 * Checks the byte-order helpers against fixed byte strings: readers of little-, big- and
 * both-endian fields at an offset, writers that store into a raw buffer, and appenders that grow a
 * string. Each writer is also checked for staying inside its field width.
 */
#include "platform/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace platform::byte_order;

namespace {

// Known fields of real formats: a BMP header's width (LE), a PNG IHDR width (BE), an ISO 9660
// volume space size (both-endian).
TEST(ByteOrder, ReadsFieldsInEachOrder)
{
    const std::string bytes("\x12\x34\x56\x78\x9A\xBC\xDE\xF0", 8);
    EXPECT_EQ(LE16(bytes, 0), 0x3412u);
    EXPECT_EQ(LE32(bytes, 0), 0x78563412u);
    EXPECT_EQ(LE64(bytes, 0), 0xF0DEBC9A78563412ull);
    EXPECT_EQ(BE16(bytes, 0), 0x1234u);
    EXPECT_EQ(BE32(bytes, 4), 0x9ABCDEF0u);
    // The signed readers take the same bytes as LE16 and LE32, and because the top byte of each
    // field has its high bit set, both results are negative.
    EXPECT_EQ(SLE16(bytes, 4), int16_t(0xBC9A));
    EXPECT_EQ(SLE32(bytes, 4), int32_t(0xF0DEBC9Au));
}

struct WriterCase {
    const char* name;
    void (*put)(void*, uint32_t);
    uint32_t value;
    std::string expected;
};

TEST(ByteOrder, WritersLayBytesOut)
{
    const WriterCase cases[] = {
        {"PutLE16", PutLE16, 0xABCD, std::string("\xCD\xAB", 2)},
        {"PutBE16", PutBE16, 0xABCD, std::string("\xAB\xCD", 2)},
        {"PutLE32", PutLE32, 0x01020304, std::string("\x04\x03\x02\x01", 4)},
        {"PutBE32", PutBE32, 0x01020304, std::string("\x01\x02\x03\x04", 4)},
        {"PutBoth16", PutBoth16, 2048, std::string("\x00\x08\x08\x00", 4)},
        {"PutBoth32", PutBoth32, 153, std::string("\x99\x00\x00\x00\x00\x00\x00\x99", 8)},
    };
    for (const auto& c : cases) {
        // Nine bytes leave one guard byte past the widest, eight-byte field; filling with 0x55
        // lets the check below catch any write beyond the expected length.
        char field[9];
        std::memset(field, 0x55, sizeof field);
        c.put(field, c.value);
        EXPECT_EQ(std::string(field, c.expected.size()), c.expected) << c.name;
        EXPECT_EQ(field[c.expected.size()], 0x55) << c.name << " wrote past its field";
    }
}

TEST(ByteOrder, BothEndianFieldsRoundTripAndRefuseDisagreement)
{
    char field[8];
    PutBoth32(field, 0xDEADBEEF);
    EXPECT_EQ(Both32(std::string_view(field, 8), 0), 0xDEADBEEFu);
    // Flipping one bit of the big-endian copy makes the two halves disagree, so Both32 gives an
    // empty optional rather than either value.
    field[7] ^= 1;
    EXPECT_FALSE(Both32(std::string_view(field, 8), 0).has_value());
    PutBoth16(field, 0x1234);
    EXPECT_EQ(Both16(std::string_view(field, 4), 0), 0x1234u);
    field[2] = 0;
    EXPECT_FALSE(Both16(std::string_view(field, 4), 0).has_value());
}

TEST(ByteOrder, AppendersGrowTheString)
{
    std::string s = "RIFF";
    AppendLE32(s, 0x11223344);
    AppendLE16(s, 0xFFEE);
    EXPECT_EQ(s, std::string("RIFF\x44\x33\x22\x11\xEE\xFF", 10));
    EXPECT_EQ(LE32String(7), std::string("\x07\x00\x00\x00", 4));
}

}  // namespace
