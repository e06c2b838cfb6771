// Feeds arbitrary bytes to the icon-file reader and, as an icon file, to the icon patch of a small
// executable. The reader may refuse them; what it accepts holds at most 16 images, each inside the
// file. A refused file leaves the executable byte-identical, and any patch keeps its size.
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Files.h"
#include "platform/IconFile.h"
#include "project/ExePatch.h"
#include "tests/platform/ElfFixture.h"
#include "tests/support/TestApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestApp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto images = platform::ReadIconFile(bytes, 16);
    if (images) {
        if (images->size() > 16)
            std::abort();
        for (const auto& image : *images) {
            if (image.Data.size() > size)
                std::abort();
            (void)platform::IconResourceImage(image.Data);
        }
    }
    static QTemporaryDir dir;
    static const std::string icon = dir.filePath("chosen.ico").toStdString();
    static const std::string player = elf_fixture::ElfWithEmptyBlock(1 << 16);
    std::string after = player;
    platform::WriteFileBytes(icon, bytes);
    const bool patched = ReplaceExeIcon(icon, after);
    if (after.size() != player.size() || (!images && (patched || after != player)))
        std::abort();
    return 0;
}
