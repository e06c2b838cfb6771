#pragma once
// Iconifying a program as one, as a desktop does with a program's task-bar entry: each of its
// windows goes, whatever title-bar buttons it shows, and when the user brings back any one of
// them (its task-bar entry, a pager, a key of the desktop), the others come back with it.
//
// On X11 only a window manager iconifies windows and brings them back. Without one nothing
// happens: the windows stay as they are, since nothing on the display could bring them back. On
// another display each window minimises itself through the toolkit.
#include <vector>

class QWidget;

namespace platform {

// Iconifies `windows`, top-level windows that a window manager manages, each one shown or being
// shown (one being shown goes once the manager has taken it). Replaces what an earlier call asked,
// unless there is nothing to iconify.
void IconifyTogether(const std::vector<QWidget*>& windows);

}  // namespace platform
