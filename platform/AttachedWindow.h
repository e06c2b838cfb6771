#pragma once
// A window that is part of another one and shows only beside it, as a page's shadow does: the
// window system lists it nowhere (no task bar or pager entry), and it lies directly below its
// owner in the stacking order. On a display other than X11 these do nothing.
class QWidget;

namespace platform {

// Marks the window, whose native window exists and is not yet mapped, as one that task bars and
// pagers leave out (_NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER, beside the states
// the window has).
void LeaveOutOfWindowLists(QWidget& window);

// Stacks the top-level window directly below `owner`, or below the frame a window manager put
// around the owner, now and each time the owner is stacked anew (raised by a click, a task bar or
// the program), for as long as both live. Meant for a window that no window manager stacks (one
// that bypasses it): a request for a managed window is the manager's to carry out.
void KeepBelow(QWidget& window, QWidget& owner);

}  // namespace platform
