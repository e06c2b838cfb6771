#include "platform/WindowShape.h"

#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

#include "platform/ShapeRequests.h"
#include "platform/XcbConnection.h"

namespace platform {
namespace {
// A mask that lies wholly outside the window: Qt keeps it as the window's shape, so nothing of
// the window shows.
const QRegion kNothing(-2, -2, 1, 1);
}  // namespace

std::optional<QRegion> ImageToRegion(const QImage& image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return QRegion();
    return ImageToRegion(image, image.pixel(0, 0));
}

std::optional<QRegion> ImageToRegion(const QImage& image, QRgb key)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return QRegion();
    // Compare colours only: a picture's alpha channel plays no part in its key colour.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb keyColour = key & RGB_MASK;
    const auto isKey = [keyColour](QRgb pixel) { return (pixel & RGB_MASK) == keyColour; };
    const int w = rgb.width();
    // The region in its usual form, made row by row: bands of rows alike, each band the runs of
    // non-key pixels of its rows, left to right. The count is checked as the bands close, so a
    // picture past the bound costs no more than the bound.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> band, row;  // runs as [first, last] columns
    int bandTop = 0;
    const auto closeBand = [&](int bottom) {
        if (band.size() > size_t(kMaxRegionRectangles) - rects.size())
            return false;
        for (const auto& [first, last] : band)
            rects.emplace_back(QPoint(first, bandTop), QPoint(last, bottom));
        return true;
    };
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        row.clear();
        for (int x = 0; x < w;) {
            if (isKey(line[x])) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < w && !isKey(line[x]))
                ++x;
            row.emplace_back(first, x - 1);
            if (row.size() > size_t(kMaxRegionRectangles))
                return std::nullopt;
        }
        if (y > 0 && row == band)
            continue;
        if (y > 0 && !closeBand(y - 1))
            return std::nullopt;
        band.swap(row);
        bandTop = y;
    }
    if (!closeBand(rgb.height() - 1))
        return std::nullopt;
    QRegion region;
    region.setRects(rects.data(), int(rects.size()));
    return region;
}

void SetWindowRegion(QWidget* window, const QRegion& region)
{
    if (!window)
        return;
    const QRegion& mask = region.isEmpty() ? kNothing : region;
    if (window->isWindow() && ShapesWindowsItself()) {
        if (!window->mask().isEmpty())
            window->clearMask();
        KeepWindowShape(window, mask);
        return;
    }
    window->setMask(mask);
}

bool SetShownRegion(QWidget* window, const QRegion& region)
{
    QWindow* native = window ? window->windowHandle() : nullptr;
    if (!native)
        return false;
    const QRegion& mask = region.isEmpty() ? kNothing : region;
    if (ShapesWindowsItself())
        KeepWindowShape(window, mask);
    else
        native->setMask(mask);
    return true;
}

void RemoveWindowRegion(QWidget* window)
{
    if (!window)
        return;
    DropWindowShape(window);
    window->clearMask();
}

QRegion WindowRegion(const QWidget* window)
{
    if (!window)
        return {};
    return KeptWindowShape(window).value_or(window->mask());
}

bool HasEmptyWindowRegion(const QWidget* window) { return window && WindowRegion(window) == kNothing; }

void SetWindowOpacity(QWidget& window, double level)
{
    window.setWindowOpacity(level);
    if (xcb_connection_t* connection = xcb::Connection())
        xcb_flush(connection);
}

}  // namespace platform
