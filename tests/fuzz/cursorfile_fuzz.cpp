// Feeds arbitrary bytes to the cursor file reader (.ico, .cur, .ani). It may refuse them; what it
// accepts must hold at least one step, every image within the cursor size limit, every hot spot
// inside its image and every step of an animation a display time.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/CursorFile.h"

namespace {
void EnsureApp()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "cursorfile_fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureApp();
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
