// Feeds arbitrary bytes to the cursor file reader (.ico, .cur, .ani). It may refuse them; what it
// accepts must hold at least one step, every image within the cursor size limit, every hot spot
// inside its image and every step of an animation a display time.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/CursorFile.h"
#include "tests/support/TestApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestApp();
    const std::optional<platform::CursorFileData> cursor =
        platform::ReadCursorFile(std::string(reinterpret_cast<const char*>(data), size));
    if (!cursor)
        return 0;
    if (cursor->Steps.empty() || cursor->Steps.size() > size_t(platform::kMaxCursorSteps))
        std::abort();
    for (const platform::CursorStep& step : cursor->Steps) {
        const QImage& image = step.Image;
        if (image.isNull() || image.width() > platform::kMaxCursorSize || image.height() > platform::kMaxCursorSize)
            std::abort();
        if (!image.rect().contains(step.HotSpot))
            std::abort();
        if (cursor->Animated() && step.DisplayMs <= 0)
            std::abort();
    }
    return 0;
}
