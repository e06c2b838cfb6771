#include "classlib/BoxStage.h"

#include <QApplication>
#include <algorithm>

#include "classlib/Application.h"
#include "classlib/Forms.h"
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
        if (ShownWindow(window) && dynamic_cast<IProgress*>(window)) {
            takenOff_.emplace_back(window);
            window->hide();
        }
}

bool TBoxStage::TakenOff(const QWidget* window) const
{
    return std::any_of(takenOff_.begin(), takenOff_.end(), [window](const QPointer<QWidget>& w) { return w == window; });
}

QWidget* TBoxStage::Owner() const
{
    QWidget* active = QApplication::activeWindow();
    if (active && !TakenOff(active))
        return active;
    QWidget* main = Application().MainForm();
    return ShownWindow(main) ? main : nullptr;
}

void TBoxStage::KeepAbove(QWidget& box) const
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window != &box && ShownWindow(window) && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            return;
        }
}
