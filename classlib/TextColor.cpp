#include "classlib/TextColor.h"

#include "classlib/Colors.h"

void SetTextColor(QPalette& palette, const QColor& text)
{
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        palette.setColor(QPalette::Disabled, role, ToQColor(clGrayText));
    }
}
