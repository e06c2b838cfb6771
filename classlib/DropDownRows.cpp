#include "classlib/DropDownRows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProxyStyle>
#include <algorithm>

namespace {

// The width a box's open list needs to show its widest entry whole: the entries' own width as the
// list's delegate measures it, the list's frame, and the scroll bar when not every entry shows.
int WidestEntryWidth(const QComboBox& combo, const QStyle& style)
{
    QAbstractItemView* list = combo.view();
    if (!list || combo.count() == 0)
        return 0;
    int width = list->sizeHintForColumn(combo.modelColumn()) + 2 * list->frameWidth();
    if (combo.count() > combo.maxVisibleItems())
        width += style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    // The list's container draws a frame of its own around the list.
    return width + 2;
}

class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }

    // A list drops down at least as wide as its widest entry, even from a narrow box (a cell of the
    // property grid), so that no entry is cut short.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_ComboBox && part == SC_ComboBoxListBoxPopup)
            if (const auto* combo = qobject_cast<const QComboBox*>(widget))
                rect.setWidth(std::max(rect.width(), WidestEntryWidth(*combo, *this)));
        return rect;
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
