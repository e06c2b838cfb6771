#pragma once
// Where a message box stands among the program's windows. A box is asked while the work that
// raised it waits for the answer, so it comes above every window of the program and takes the
// mouse, whatever a window manager does with windows kept on top of the others:
// - the program's progress windows (those that report how far work is) are taken off the screen:
//   the work stands still while the box is up, and such a window, kept on top, would lie over the
//   box and take its clicks. Such a window shows itself again when its work goes on and reports
//   next, so that work ending at the answer ends without it coming back;
// - the box belongs to the window it came from (OpeningWindow.h), a window taken off never;
// - the box itself is kept on top while another window of the program is.
#include <QWidget>

class TBoxStage {
public:
    // Takes the progress windows off the screen.
    TBoxStage();

    // The window a box asked now belongs to; none when the program shows none.
    QWidget* Owner() const;
    // Keeps the box on top when another window of the program is kept on top. Called once the
    // box's window flags are final, since setting them anew takes the mark off.
    void KeepAbove(QWidget& box) const;
};
