#pragma once
// Window shapes sent to an X server by the program itself, not through the toolkit.
//
// The toolkit clips everything it paints and puts on the screen to a window's mask: a detailed
// shape (a checkerboard, a noise picture: tens of thousands of rectangles) then cost one image
// request per rectangle, each clipped by the server against the whole shape, at every repaint;
// a page switch took minutes. The toolkit also sends a shape in one request, which an X server
// of the usual request size reads as an empty shape past some 32,000 rectangles. So a top-level
// window's shape is kept here: the toolkit paints the window's whole rectangle once, and the
// server cuts it to the shape.
#include <QRegion>
#include <optional>

class QWidget;

namespace platform {

// True when top-level windows are shaped through KeepWindowShape (an X display with the shape
// extension); false offscreen and on other displays, where the toolkit's masks serve.
bool ShapesWindowsItself();

// `window` (a top-level window) has the shape `region` on the display from now on, and again
// whenever it gets a new window-system window, until DropWindowShape. The toolkit is not told.
void KeepWindowShape(QWidget* window, const QRegion& region);
// The shape kept for `window` is removed: the window shows whole again.
void DropWindowShape(QWidget* window);
// The shape kept for `window`; none when it has none.
std::optional<QRegion> KeptWindowShape(const QWidget* window);

}  // namespace platform
