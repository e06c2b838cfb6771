#pragma once
// The window mover: lets the user drag a top-level window with the mouse button that is held
// now, as a press on the window's caption would. The window system's own move is used when it
// has one; otherwise the window follows the mouse until the button is released.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/ServiceSlot.h"

namespace platform {

class IWindowMover {
public:
    virtual ~IWindowMover() = default;
    virtual void StartMove(QWidget* window) = 0;
};

IWindowMover& WindowMover();
// Installs a replacement and returns the previous one; nullptr brings back the system mover.
std::unique_ptr<IWindowMover> SetWindowMover(std::unique_ptr<IWindowMover> mover);
using ScopedWindowMover = ScopedService<IWindowMover, &SetWindowMover>;

// QWindow::startSystemMove, and a manual drag where it returns false (the offscreen platform and
// some X11 window managers).
class SystemWindowMover : public IWindowMover {
public:
    void StartMove(QWidget* window) override;
};

// Follows the mouse from the cursor position at the start: each mouse move moves the window by
// the distance the cursor went; a button release or the window going away ends the drag.
class ManualWindowDrag : public QObject {
public:
    explicit ManualWindowDrag(QWidget* window);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPoint startCursor_;
    QPoint startWindow_;
};

}  // namespace platform
