#pragma once
// A form's frame and title bar in the classic look, drawn by the program itself: where no window
// system draws them (a form placed on a parent control, or a window whose shape must take in its
// frame), the form's outer rectangle shows them around its client area.
#include <QPainter>
#include <QRect>

#include "classlib/BorderStyle.h"
#include "classlib/Strings.h"

// Paints the frame of `style` over the outer rectangle (0, 0, size): raised edges, the title bar
// with `caption` and, with the system menu icon, the close box. A style without a frame paints
// nothing.
void PaintFormFrame(QPainter& painter, QSize size, TFormBorderStyle style, const AnsiString& caption,
                    TBorderIcons icons);

// The title bar of a frame of that style and outer size; empty for a style without a caption.
QRect FormTitleBar(QSize size, TFormBorderStyle style);
// The close box on that title bar; empty without the system menu icon or without a title bar.
QRect FormCloseBox(QSize size, TFormBorderStyle style, TBorderIcons icons);
