// Feeds hostile project text to the project file readers, the application block included. The
// first byte chooses whether the rest is the inflated text (compressed here first) or the file's
// raw bytes. The readers may refuse with the class library's exceptions only, and every page they
// hand on carries a TabName that is a plain identifier.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "objects/CustomHintLabel.h"
#include "objects/Converters.h"
#include "project/ProjectFile.h"
#include "tests/support/Compressed.h"
#include "tests/support/TestApp.h"

// fontconfig keeps its caches until the process ends; the leak check at exit must not count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestAppWithObjects();
    if (size < 1)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        bytes = Compressed(bytes);
    }
    static TCustomHintLabel* settings = new TCustomHintLabel(nullptr);
    static TCustomhint* hintStyle = new TCustomhint(nullptr);
    try {
        TBytesReader stored(bytes);
        const TProjectText text = InflateProjectText(stored, "fuzz.bin");
        try {
            if (const auto read = ReadApplicationBlock(text))
                ApplyProjectSettings(*read, *settings, *hintStyle);
        } catch (const Exception&) {
        }
        const TPageDefaults defaults = data[0] & 2 ? TPageDefaults::SingleExe : TPageDefaults::Folder;
        ReadPageBlocks(text, defaults, [](TPageSettings&& page) {
            if (!IsValidIdent(page.TabName) || Trim(page.StartAction).empty())
                std::abort();
        });
    } catch (const Exception&) {
    }
    return 0;
}
