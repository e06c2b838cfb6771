/*
 * Picks the window that new windows should belong to, trying the modal window, then the active
 * window, then the main form.
 */
#include "classlib/OpeningWindow.h"

#include <QApplication>
#include <QWidget>

#include "classlib/Application.h"
#include "classlib/Forms.h"

namespace {

bool Shown(const QWidget* window) { return window && window->isVisible(); }

}  // namespace

QWidget* OpeningWindow()
{
    // Each candidate counts only while it is visible, so a hidden modal widget falls through to
    // the next choice.
    if (QWidget* modal = QApplication::activeModalWidget(); Shown(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); Shown(active))
        return active;
    QWidget* main = Application().MainForm();
    return Shown(main) ? main : nullptr;
}
