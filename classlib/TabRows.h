#pragma once
// The tabs of a multi-line page control: as many rows as the tabs need at the control's width,
// every row filled out to that width, and the row of the current tab nearest the sheets, the
// others above it in their turn, as the class library's multi-line tab control shows them. A
// click on a tab, or the arrow keys while the row has the focus, ask for another current tab.
#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class TTabRows : public QWidget {
public:
    struct TTab {
        QString Text;
        QIcon Icon;
        bool operator==(const TTab& o) const { return Text == o.Text && Icon.cacheKey() == o.Icon.cacheKey(); }
    };

    explicit TTabRows(QWidget* parent);

    // The tabs in order and the current one (-1 for none).
    void SetTabs(std::vector<TTab> tabs, int current);
    void SetIconSize(QSize size);
    int Count() const { return static_cast<int>(tabs_.size()); }
    int Current() const { return current_; }
    // The rows' height at that width: the row count times one tab's height.
    int HeightFor(int width) const;
    // The tab under the point, -1 for none.
    int TabAt(QPoint at) const;
    // Where the tab lies in the widget; empty for an unknown tab.
    QRect TabRect(int index) const;
    int RowCount() const { return rowCount_; }

    // Asked when the user picks another tab; the owner makes it current through SetTabs.
    std::function<void(int index)> OnUserSelect;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QSize TabSize(int index) const;
    int RowHeight() const;
    // Which row (in tab order) each tab takes at that width.
    std::vector<int> RowsAt(int width) const;
    void Layout();

    std::vector<TTab> tabs_;
    int current_ = -1;
    QSize iconSize_{16, 16};
    std::vector<QRect> rects_;
    std::vector<int> rowOf_;
    int rowCount_ = 0;
};
