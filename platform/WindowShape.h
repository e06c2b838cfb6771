#pragma once
// Window shapes: the region of a picture's non-key pixels, and window regions as the window system
// of the original programs treats them. Window opacity (layered windows) is the forms' own
// AlphaBlend and AlphaBlendValue.
#include <QImage>
#include <QRegion>
#include <optional>

class QWidget;

namespace platform {

// The most rectangles a window region is made of: it keeps the memory of a region, and the time
// the window system takes to make a window of it, bounded. A region of more rectangles than one
// request to the display holds is sent in several (ShapeRequests.h).
constexpr int kMaxRegionRectangles = 200000;

// The pixels of `image` whose colour differs from the colour of its top-left pixel (exact compare
// of the RGB value). An empty image gives an empty region. None when the region would take more
// than kMaxRegionRectangles rectangles (a picture of fine detail, such as a checkerboard), found
// out before it is made.
std::optional<QRegion> ImageToRegion(const QImage& image);
// The pixels of `image` whose RGB value differs from `key` (its alpha ignored); none as above.
std::optional<QRegion> ImageToRegion(const QImage& image, QRgb key);

// Gives a top-level window a region: only the pixels in it show and take input. An empty region
// leaves nothing of the window showing while the window stays open, as an empty window region
// does; Qt would read an empty mask as "no mask".
void SetWindowRegion(QWidget* window, const QRegion& region);
// The same for a window whose region follows what it paints: only its window-system window gets
// the region, since Qt leaves unpainted whatever lies outside a widget's own region, and what the
// window draws there later could then never show. False before the window-system window exists.
bool SetShownRegion(QWidget* window, const QRegion& region);
// The whole window shows again.
void RemoveWindowRegion(QWidget* window);
// True when the window has a region that leaves nothing of it showing.
bool HasEmptyWindowRegion(const QWidget* window);

}  // namespace platform
