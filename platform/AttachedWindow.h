#pragma once
// A window that is part of another one and shows only beside it, as a page's shadow does: the
// window system lists it nowhere (no task bar or pager entry), it is on the screen only while its
// owner is, and it lies directly below its owner in the stacking order. On a display other than
// X11 these do nothing.
class QWidget;

namespace platform {

// Marks the window, whose native window exists and is not yet mapped, as one that task bars and
// pagers leave out (_NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER, beside the states
// the window has).
void LeaveOutOfWindowLists(QWidget& window);

// Keeps the top-level window with `owner` for as long as both live. While the window is shown it
// is mapped only while the owner's window is viewable (not while a window manager keeps the owner
// minimised or on another desktop, nor while the owner is hidden), and it lies directly below the
// owner, or below the frame a window manager put around the owner, whoever restacked either (a
// click, a task bar, a window manager, another program): each change among the screen's windows
// is checked once the changes of the moment are in. A client that keeps restacking the window is
// answered less and less often, never in a loop. Meant for a window that no window manager handles
// (one that bypasses it): a request for a managed window is the manager's to carry out. Called
// before the window is mapped, it already stacks the window where it is to show.
void KeepBelow(QWidget& window, QWidget& owner);

}  // namespace platform
