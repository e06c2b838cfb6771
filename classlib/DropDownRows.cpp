#include "classlib/DropDownRows.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProxyStyle>
#include <algorithm>

namespace {

class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// One style for every box, over the application's style, freed with the application.
QStyle* dropDownListStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new DropDownListStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace

void SetDropDownRows(QComboBox& combo, int rows)
{
    if (combo.style() != dropDownListStyle())
        combo.setStyle(dropDownListStyle());
    combo.setMaxVisibleItems(std::max(1, rows));
}
