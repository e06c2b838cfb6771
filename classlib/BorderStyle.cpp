/*
 * Turns a form border style and its title-bar icons into the frame metrics, the smallest window
 * size and the Qt window flags, and applyBorder puts the flags and the size rule on a top-level
 * widget.
 */
#include "classlib/BorderStyle.h"

TFrameMetrics FrameMetrics(TFormBorderStyle style)
{
    // Sizing frame 4, fixed and dialog frame 3, caption 19 (18 + its border), small caption 15.
    switch (style) {
    case bsNone: return {0, 0};
    case bsSingle:
    case bsDialog: return {3, 19};
    case bsSizeable: return {4, 19};
    case bsToolWindow: return {3, 15};
    case bsSizeToolWin: return {4, 15};
    }
    // Reached only by a value outside the enumeration.
    return {0, 0};
}

QSize MinimumWindowSize(TFormBorderStyle style)
{
    const TFrameMetrics m = FrameMetrics(style);
    // For example, bsSizeable has a frame of 4 and a caption of 19, so its smallest size is 9 x
    // 28.
    return {2 * m.Frame + 1, 2 * m.Frame + m.Caption + 1};
}

Qt::WindowFlags BorderWindowFlags(TFormBorderStyle style, TBorderIcons icons)
{
    // A borderless window ignores the icons.
    if (style == bsNone)
        return Qt::Window | Qt::FramelessWindowHint;
    const bool tool = style == bsToolWindow || style == bsSizeToolWin;
    Qt::WindowFlags flags = (tool ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const bool systemMenu = icons & BorderIconBit(biSystemMenu);
    if (systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // Dialog frames and tool windows never get a minimise button, even with biMinimize set.
    if (systemMenu && (icons & BorderIconBit(biMinimize)) && (style == bsSingle || style == bsSizeable))
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

bool IsFixedSizeBorder(TFormBorderStyle style) { return style != bsSizeable && style != bsSizeToolWin; }

void applyBorder(QWidget* window, TFormBorderStyle style, TBorderIcons icons, Qt::WindowFlags extra)
{
    // Read before the flags change, because setting them hides the window.
    const bool wasVisible = window->isVisible();
    window->setWindowFlags(BorderWindowFlags(style, icons) | extra);
    if (IsFixedSizeBorder(style)) {
        // A fixed border freezes the current size. A sizeable one clears both limits, so a window
        // that was fixed before can be sized again.
        window->setFixedSize(window->size());
    } else {
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (wasVisible)
        window->QWidget::setVisible(true);  // Qt's own show: the window is shown already for its class
}
