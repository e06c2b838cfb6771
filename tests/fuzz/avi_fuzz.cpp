// Feeds arbitrary bytes to the AVI reader and decodes the first frames, forwards and back: a clip
// is either refused with EAviError or decodes; anything else (a crash, a read outside the bytes,
// a hang) is a fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "packs/AviReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        TAviReader reader(std::string(reinterpret_cast<const char*>(data), size));
        const int frames = std::min(reader.FrameCount(), 8);
        for (int i = 0; i < frames; ++i)
            reader.Frame(i);
        reader.Frame(0);
    } catch (const EAviError&) {
    }
    return 0;
}
