// The player's resource block: a fixed-size block in its own ELF section, which the build fills
// with the player's icons and version texts (resources/make_player_resources.cpp) and which every
// built "autorun.exe" has patched in place. The program reads it from its file, never through this
// array. It is volatile so that the compiler keeps no copy of its bytes (in its debugging
// information, say): the magic must occur in the block only.
#include "platform/ExeResources.h"

namespace {

struct alignas(16) TResourceBlock {
    unsigned char Bytes[platform::kResourceBlockSize];
};

// The magic, the block size (little-endian), format version 1, no entries; zeros to the end.
__attribute__((section(".exeres"), used)) const volatile TResourceBlock kPlayerResources = {{
    0x89, 'V', 'E', 'S', 'S', 'A', 'R', 'O', '-', 'R', 'E', 'S', 0x0D, 0x0A, 0x1A, 0x01,
    platform::kResourceBlockSize & 0xFF, (platform::kResourceBlockSize >> 8) & 0xFF,
    (platform::kResourceBlockSize >> 16) & 0xFF, (platform::kResourceBlockSize >> 24) & 0xFF,
    1, 0, 0, 0,
}};

}  // namespace
