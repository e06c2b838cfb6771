/*
 * Starts a user drag of a widget's top-level window through a mover held in a process-wide slot,
 * which SetWindowMover can replace. SystemWindowMover first asks the platform window to move
 * itself. When that call fails, it hands the drag to a ManualWindowDrag, which filters every
 * application event until the next button release.
 */
#include "platform/WindowMover.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWindow>

namespace platform {
namespace {
// A function-local static, so the slot is built on first use rather than during static
// initialisation.
ServiceSlot<IWindowMover, SystemWindowMover>& moverSlot()
{
    static ServiceSlot<IWindowMover, SystemWindowMover> mover;
    return mover;
}
}  // namespace

IWindowMover& WindowMover()
{
    return moverSlot().Get();
}

std::unique_ptr<IWindowMover> SetWindowMover(std::unique_ptr<IWindowMover> mover)
{
    return moverSlot().Set(std::move(mover));
}

void SystemWindowMover::StartMove(QWidget* window)
{
    if (!window)
        return;
    // The drag always moves the top-level window, whichever child widget the press landed on.
    window = window->window();
    if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove())
        return;
    new ManualWindowDrag(window);  // frees itself when the drag ends
}

ManualWindowDrag::ManualWindowDrag(QWidget* window)
    : QObject(window), window_(window), startCursor_(QCursor::pos()), startWindow_(window->pos())
{
    qApp->installEventFilter(this);
}

bool ManualWindowDrag::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        if (window_) {
            // The offset is taken from the start positions, not from the previous event, so
            // skipped moves cost nothing. Window at (100,50) and cursor going from (10,10) to
            // (30,15) puts the window at (120,55).
            const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            window_->move(startWindow_ + (now - startCursor_));
        }
        return false;
    case QEvent::MouseButtonRelease:
        deleteLater();
        qApp->removeEventFilter(this);
        return false;
    default:
        return false;
    }
}

}  // namespace platform
