/*
 * Lays tabs out in rows that wrap at the widget's width and paints them with the current style's
 * tab-bar elements. SetTabs, SetIconSize, resizes and font or style changes all run Layout, which
 * fills rowOf_, rowCount_ and rects_ for paintEvent, TabAt and TabRect to read. TabSize measures a
 * tab, RowsAt wraps the tabs greedily, and Layout widens the rows and orders them so the current
 * tab's row sits at the bottom. Clicks and arrow keys never change current_ themselves; they only
 * call OnUserSelect.
 */
#include "classlib/TabRows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>

TTabRows::TTabRows(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::TabFocus); }

void TTabRows::SetTabs(std::vector<TTab> tabs, int current)
{
    // Unchanged input skips the layout, which measures every tab through the style several times.
    if (tabs == tabs_ && current == current_)
        return;
    tabs_ = std::move(tabs);
    // An index outside the tabs becomes -1, so wherever current_ is not -1 it can index rects_ and
    // rowOf_.
    current_ = current >= 0 && current < Count() ? current : -1;
    Layout();
    update();
}

void TTabRows::SetIconSize(QSize size)
{
    iconSize_ = size;
    Layout();
    update();
}

// The size the style gives a tab of that text and icon, as a single-row tab bar measures it.
QSize TTabRows::TabSize(int index) const
{
    const TTab& tab = tabs_[static_cast<size_t>(index)];
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.text = tab.Text;
    option.icon = tab.Icon;
    option.iconSize = iconSize_;
    const int hspace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QFontMetrics metrics = fontMetrics();
    // TextShowMnemonic measures "&File" as "File", as it is drawn; an icon adds its width and a
    // 4-pixel gap before the text.
    int width = metrics.size(Qt::TextShowMnemonic, tab.Text).width();
    int height = metrics.height();
    if (!tab.Icon.isNull()) {
        width += iconSize_.width() + 4;
        height = std::max(height, iconSize_.height());
    }
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, QSize(width + hspace, height + vspace), this);
}

int TTabRows::RowHeight() const
{
    int height = 0;
    // Every row takes the tallest tab's height, so rows line up and HeightFor is a plain product.
    for (int i = 0; i < Count(); ++i)
        height = std::max(height, TabSize(i).height());
    return height;
}

std::vector<int> TTabRows::RowsAt(int width) const
{
    std::vector<int> rows(tabs_.size());
    int row = 0, x = 0;
    for (int i = 0; i < Count(); ++i) {
        const int tabWidth = TabSize(i).width();
        // A tab starts a new row only when the current row already holds one, so a tab wider than
        // the widget still gets a row alone. At width 200 with tabs 80, 80 and 80 the rows are 0,
        // 0 and 1.
        if (x > 0 && x + tabWidth > width) {
            ++row;
            x = 0;
        }
        rows[static_cast<size_t>(i)] = row;
        x += tabWidth;
    }
    return rows;
}

int TTabRows::HeightFor(int width) const
{
    if (tabs_.empty())
        return 0;
    // The last tab lies in the highest row, so its row plus one is the row count.
    return (RowsAt(width).back() + 1) * RowHeight();
}

void TTabRows::Layout()
{
    rowOf_ = RowsAt(width());
    rowCount_ = rowOf_.empty() ? 0 : rowOf_.back() + 1;
    rects_.assign(tabs_.size(), QRect());
    const int rowHeight = RowHeight();
    // The current tab's row lies at the bottom, next to the sheets; the rows after it follow from
    // the top, in turn.
    const int currentRow = current_ >= 0 ? rowOf_[static_cast<size_t>(current_)] : rowCount_ - 1;
    // With no current tab, currentRow is the last row and every row shows in its own order.
    for (int row = 0; row < rowCount_; ++row) {
        std::vector<int> members;
        int natural = 0;
        for (int i = 0; i < Count(); ++i)
            if (rowOf_[static_cast<size_t>(i)] == row) {
                members.push_back(i);
                natural += TabSize(i).width();
            }
        // Rows fill the width when there are several; a single row keeps its tabs' own widths.
        const int extra = rowCount_ > 1 ? std::max(0, width() - natural) : 0;
        // Screen row from the top. With three rows and the current tab in row 0: row 0 shows at 2
        // (the bottom), row 1 at 0 and row 2 at 1.
        const int shown = (row - currentRow - 1 + 2 * rowCount_) % rowCount_;
        int x = 0;
        for (size_t k = 0; k < members.size(); ++k) {
            const int i = members[k];
            // The spare width is shared by integer division, and the row's last tab takes what the
            // division leaves so the row ends at the widget's edge. RowsAt gives every row at
            // least one tab, so members is never empty here.
            int tabWidth = TabSize(i).width() + extra / int(members.size());
            if (k + 1 == members.size())
                tabWidth = rowCount_ > 1 ? std::max(tabWidth, width() - x) : tabWidth;
            rects_[static_cast<size_t>(i)] = QRect(x, shown * rowHeight, tabWidth, rowHeight);
            x += tabWidth;
        }
    }
}

int TTabRows::TabAt(QPoint at) const
{
    for (int i = 0; i < Count(); ++i)
        if (rects_[static_cast<size_t>(i)].contains(at))
            return i;
    return -1;
}

QRect TTabRows::TabRect(int index) const
{
    return index >= 0 && index < Count() ? rects_[static_cast<size_t>(index)] : QRect();
}

void TTabRows::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionTabBarBase base;
    base.initFrom(this);
    base.shape = QTabBar::RoundedNorth;
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
    base.rect = QRect(0, height() - overlap, width(), overlap);
    if (current_ >= 0)
        base.selectedTabRect = rects_[static_cast<size_t>(current_)];
    painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);

    auto paintTab = [&](int i) {
        const int row = rowOf_[static_cast<size_t>(i)];
        // First and last are judged within the tab's own row, so each row is drawn with its own
        // ends.
        const bool first = i == 0 || rowOf_[static_cast<size_t>(i - 1)] != row;
        const bool last = i + 1 == Count() || rowOf_[static_cast<size_t>(i + 1)] != row;
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.rect = rects_[static_cast<size_t>(i)];
        option.text = tabs_[static_cast<size_t>(i)].Text;
        option.icon = tabs_[static_cast<size_t>(i)].Icon;
        option.iconSize = iconSize_;
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
                          : first        ? QStyleOptionTab::Beginning
                          : last         ? QStyleOptionTab::End
                                         : QStyleOptionTab::Middle;
        // Only a neighbour in the same row counts as next to the selected tab.
        option.selectedPosition = !first && i - 1 == current_ ? QStyleOptionTab::PreviousIsSelected
                                  : !last && i + 1 == current_ ? QStyleOptionTab::NextIsSelected
                                                               : QStyleOptionTab::NotAdjacent;
        // initFrom takes focus and hover from the whole widget; clearing them lets only the
        // current tab show focus.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        if (i == current_) {
            option.state |= QStyle::State_Selected;
            if (hasFocus())
                option.state |= QStyle::State_HasFocus;
        }
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    // The current tab last: it stands in front of its neighbours.
    for (int i = 0; i < Count(); ++i)
        if (i != current_)
            paintTab(i);
    if (current_ >= 0)
        paintTab(current_);
}

void TTabRows::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int tab = TabAt(event->position().toPoint());
    // A click on the current tab, or away from every tab, asks for nothing.
    if (tab >= 0 && tab != current_ && OnUserSelect)
        OnUserSelect(tab);
}

void TTabRows::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (!step)
        return QWidget::keyPressEvent(event);
    // The clamp makes Left on the first tab and Right on the last ask for nothing; with no current
    // tab, Right asks for tab 0.
    const int tab = std::clamp(current_ + step, 0, Count() - 1);
    if (tab != current_ && OnUserSelect)
        OnUserSelect(tab);
}

void TTabRows::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Rows wrap at the width, so every resize lays the tabs out again.
    Layout();
}

void TTabRows::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // TabSize depends on the font and the style's metrics, so either change makes the layout
    // stale.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        Layout();
        update();
    }
}
