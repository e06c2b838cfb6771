#pragma once
// Window shapes: the region of a picture's non-key pixels, and window regions as the window system
// of the original programs treats them. Window opacity (layered windows) is the forms' own
// AlphaBlend and AlphaBlendValue.
#include <QImage>
#include <QRegion>
#include <optional>

class QWidget;

namespace platform {

// The most rectangles a window region is made of. An X server spends time on a shaped window
// that grows with the square of its rectangles, and nobody else is served meanwhile: it paints
// what the window uncovers of the screen beneath rectangle by rectangle, each against the whole
// shape, and it sorts the shapes of overlapping windows (a page and its shadow; a window manager's
// frame) as one list, which its sort handles badly. At this bound a page with its shadow shows,
// and is uncovered again by a closing sub page, within about a second on a virtual X server, bare
// and under a window manager, and other programs wait well under a second; 200,000 rectangles took
// minutes and froze the desktop.
constexpr int kMaxRegionRectangles = 12000;

// The pixels of `image` whose colour differs from the colour of its top-left pixel (exact compare
// of the RGB value). An empty image gives an empty region. None when the region would take more
// than kMaxRegionRectangles rectangles (a picture of fine detail, such as a checkerboard), found
// out before it is made.
std::optional<QRegion> ImageToRegion(const QImage& image);
// The pixels of `image` whose RGB value differs from `key` (its alpha ignored); none as above.
std::optional<QRegion> ImageToRegion(const QImage& image, QRgb key);

// Gives a window a region: only the pixels in it show and take input. An empty region leaves
// nothing of the window showing while the window stays open, as an empty window region does; Qt
// would read an empty mask as "no mask". A top-level window on an X display paints its whole
// rectangle and the display cuts it; a control inside a window is clipped by Qt.
void SetWindowRegion(QWidget* window, const QRegion& region);
// The same for a window whose region follows what it paints: only its window-system window gets
// the region, since Qt leaves unpainted whatever lies outside a widget's own region, and what the
// window draws there later could then never show. False before the window-system window exists.
bool SetShownRegion(QWidget* window, const QRegion& region);
// The whole window shows again.
void RemoveWindowRegion(QWidget* window);
// The region that shapes the window, however it was given; empty when it shows whole.
QRegion WindowRegion(const QWidget* window);
// True when the window has a region that leaves nothing of it showing.
bool HasEmptyWindowRegion(const QWidget* window);

// Gives the top-level window the opacity `level` (0 to 1) and tells the window system at once. The
// toolkit would keep the request until it next sends the window system anything, which after a
// timer's change may be the next pointer move: a compositing manager went on showing the old
// opacity until then.
void SetWindowOpacity(QWidget& window, double level);

}  // namespace platform
