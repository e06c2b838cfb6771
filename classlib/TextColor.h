#pragma once
// The text colour of a control's palette, as the class library shows it.
#include <QColor>
#include <QPalette>

// Gives the palette's text roles (window, edit and button text) the font's colour for an enabled
// control only: a disabled one keeps the class library's grey text (clGrayText) whatever its font.
// QPalette::setColor(role, colour) would set the disabled group too, so nothing would ever grey.
void SetTextColor(QPalette& palette, const QColor& text);
