// Feeds arbitrary bytes to the inflater: it may refuse them with EZLibError, nothing else. When
// it accepts them, the input position must lie inside the input and the inflated bytes must come
// back unchanged through the compressor.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "project/Compress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemoryStream in(std::string(reinterpret_cast<const char*>(data), size));
    TMemoryStream out;
    try {
        DecompressStream(in, out);
    } catch (const EZLibError&) {
        return 0;
    }
    if (in.Position() > int64_t(size) || (size > 0 && in.Position() == 0))
        std::abort();

    TMemoryStream again(out.Bytes()), packed, unpacked;
    CompressStream(again, packed, 1);
    packed.SetPosition(0);
    DecompressStream(packed, unpacked);
    if (unpacked.Bytes() != out.Bytes() || packed.Position() != packed.Size())
        std::abort();
    return 0;
}
