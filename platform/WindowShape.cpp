#include "platform/WindowShape.h"

#include <QBitmap>
#include <QWidget>
#include <QWindow>

namespace platform {
namespace {
// A mask that lies wholly outside the window: Qt keeps it as the window's shape, so nothing of
// the window shows.
const QRegion kNothing(-2, -2, 1, 1);
}  // namespace

QRegion ImageToRegion(const QImage& image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return QRegion();
    return ImageToRegion(image, image.pixel(0, 0));
}

QRegion ImageToRegion(const QImage& image, QRgb key)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return QRegion();
    // Compare colours only: a picture's alpha channel plays no part in its key colour.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    key = qRgb(qRed(key), qGreen(key), qBlue(key));
    // MaskInColor sets the pixels of the key colour to the background of the bitmap, so the
    // bitmap's region holds every other pixel.
    return QRegion(QBitmap::fromImage(rgb.createMaskFromColor(key, Qt::MaskInColor)));
}

void SetWindowRegion(QWidget* window, const QRegion& region)
{
    if (!window)
        return;
    window->setMask(region.isEmpty() ? kNothing : region);
}

bool SetShownRegion(QWidget* window, const QRegion& region)
{
    QWindow* native = window ? window->windowHandle() : nullptr;
    if (!native)
        return false;
    native->setMask(region.isEmpty() ? kNothing : region);
    return true;
}

void RemoveWindowRegion(QWidget* window)
{
    if (window)
        window->clearMask();
}

bool HasEmptyWindowRegion(const QWidget* window) { return window && window->mask() == kNothing; }

}  // namespace platform
