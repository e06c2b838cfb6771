// Feeds arbitrary bytes to a picture's Data reader, then decodes and draws what it accepted. Bad
// data may only raise the class library's exceptions. Whatever was accepted must be written back
// byte for byte and report a size within the limits.
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classlib/Graphics.h"
#include "tests/support/TestApp.h"

namespace {

bool SizeInLimits(int width, int height)
{
    return width >= 0 && height >= 0 && width <= kMaxGraphicDimension && height <= kMaxGraphicDimension;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TestApp();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    TPicture picture;
    try {
        picture.SetData(bytes);
    } catch (const Exception&) {
        return 0;
    }
    if (picture.Data() != bytes)
        std::abort();
    TGraphic* graphic = picture.Graphic();
    if (!graphic)
        return 0;
    if (!SizeInLimits(graphic->Width(), graphic->Height()))
        std::abort();
    try {
        QImage canvas(16, 16, QImage::Format_ARGB32);
        canvas.fill(0);
        QPainter painter(&canvas);
        picture.Draw(painter, canvas.rect());
        const QImage image = graphic->Image();
        if (!SizeInLimits(image.width(), image.height()))
            std::abort();
    } catch (const Exception&) {
    }
    if (auto* icon = dynamic_cast<TIcon*>(graphic))
        for (int i = 0; i < static_cast<int>(icon->Frames().size()); ++i) {
            try {
                icon->FrameImage(i);
            } catch (const Exception&) {
            }
        }
    return 0;
}
