#pragma once
// The window that a window opened now comes from. A dialog, an editor or a question is kept above
// the window it came from by the window manager only when the window system knows that window
// (WM_TRANSIENT_FOR on X11); without it, each manager stacks the new window as it likes, and a
// question may end up behind the dialog it blocks.
//
// The window it came from is the one that holds the input: the topmost modal window shown, else
// the active window, else the main form while it shows. The modal window comes first because the
// active window lags behind the screen: right after a file dialog closes, the window manager may
// not yet have given the focus back to the dialog that opened it.
class QWidget;

// That window; none when the program shows no window.
QWidget* OpeningWindow();
