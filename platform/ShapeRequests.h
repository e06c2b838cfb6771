#pragma once
// A window shape of many rectangles on an X server. The toolkit sends a window's whole shape in
// one request; an X server takes at most some 32,000 rectangles in a request of the usual size and
// reads a longer one as an empty shape, so a detailed shape (a checkerboard, a noise picture) left
// the window invisible. Such a shape is sent here again, in requests of a size the server takes,
// after the toolkit's own, and each time the window is shown again.
#include <QRegion>

class QWidget;

namespace platform {

// The most rectangles of a shape request that the display takes; 0 when there is no X display.
int ShapeRectanglesPerRequest();

// `window` (a top-level window) now has the shape `region` in the toolkit; where one request of
// the toolkit cannot hold it, the display is given it in parts, now and whenever the window is
// shown or gets a new window-system window, until the next call for that window. An empty region
// gives no shape of its own.
void KeepShapeWhole(QWidget* window, const QRegion& region);

}  // namespace platform
