#include "designer/ReportList.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "classlib/Application.h"
#include "platform/CodePage.h"

const TPropTable& TReportList::StaticProps() { return TWinControl::StaticProps(); }

TReportList::TReportList(TComponent* owner) : TWinControl(owner), tree_(new QTreeWidget(this))
{
    tree_->setRootIsDecorated(false);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (OnRowDblClick)
            CallGuarded([&] { OnRowDblClick(this); });
    });
    SetTabStop(true);
}

TReportList::~TReportList()
{
    QObject::disconnect(tree_, nullptr, this, nullptr);
    delete tree_;
    tree_ = nullptr;
}

void TReportList::SetColumns(const std::vector<std::pair<AnsiString, int>>& columns)
{
    tree_->setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    for (size_t i = 0; i < columns.size(); ++i) {
        captions << platform::AnsiToQString(columns[i].first);
        tree_->setColumnWidth(static_cast<int>(i), columns[i].second);
    }
    tree_->setHeaderLabels(captions);
}

int TReportList::RowCount() const { return tree_->topLevelItemCount(); }

AnsiString TReportList::Cell(int row, int column) const
{
    const QTreeWidgetItem* item = tree_->topLevelItem(row);
    return item ? platform::QStringToAnsi(item->text(column)) : AnsiString();
}

void TReportList::SetCell(int row, int column, const AnsiString& text)
{
    if (QTreeWidgetItem* item = tree_->topLevelItem(row))
        item->setText(column, platform::AnsiToQString(text));
}

void TReportList::AddRow(const std::vector<AnsiString>& cells)
{
    auto* item = new QTreeWidgetItem(tree_);
    for (size_t i = 0; i < cells.size(); ++i)
        item->setText(static_cast<int>(i), platform::AnsiToQString(cells[i]));
}

void TReportList::DeleteRow(int row) { delete tree_->takeTopLevelItem(row); }

void TReportList::Clear() { tree_->clear(); }

int TReportList::Selected() const
{
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    return selected.isEmpty() ? -1 : tree_->indexOfTopLevelItem(selected.first());
}

void TReportList::Select(int row)
{
    tree_->clearSelection();
    if (QTreeWidgetItem* item = tree_->topLevelItem(row)) {
        item->setSelected(true);
        tree_->setCurrentItem(item);
    }
}

QWidget* TReportList::FocusWidget() { return tree_; }

void TReportList::ApplyBounds()
{
    TWinControl::ApplyBounds();
    tree_->setGeometry(QWidget::rect());
}
