/*
 * Gives a palette's window, edit and button text the given colour when active or inactive and
 * clGrayText when disabled, through shared solid brushes.
 */
#include "classlib/TextColor.h"

#include "classlib/Colors.h"
#include "classlib/SharedBrush.h"

void SetTextColor(QPalette& palette, const QColor& text)
{
    const QBrush enabled = SharedSolidBrush(text);
    const QBrush disabled = SharedSolidBrush(ToQColor(clGrayText));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setBrush(QPalette::Active, role, enabled);
        palette.setBrush(QPalette::Inactive, role, enabled);
        palette.setBrush(QPalette::Disabled, role, disabled);
    }
}
