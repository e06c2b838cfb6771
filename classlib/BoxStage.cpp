#include "classlib/BoxStage.h"

#include <QApplication>

#include "classlib/OpeningWindow.h"
#include "classlib/Progress.h"

namespace {

// The program's own windows as a user sees them: shown, and neither a hint nor a pop-up list.
bool ShownWindow(const QWidget* widget)
{
    if (!widget || !widget->isWindow() || !widget->isVisible())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::ToolTip && type != Qt::Popup;
}

}  // namespace

TBoxStage::TBoxStage()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (ShownWindow(window) && dynamic_cast<IProgress*>(window))
            window->hide();
}

QWidget* TBoxStage::Owner() const
{
    // The windows taken off are hidden, so none of them is the window the box came from.
    return OpeningWindow();
}

void TBoxStage::KeepAbove(QWidget& box) const
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != &box && ShownWindow(window) && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
}
