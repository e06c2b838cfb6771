/*
 * Wraps a QTreeWidget as a class-library control that lists rows in columns, where one whole row
 * can be selected at a time and nothing can be edited. Each cell stores the caller's bytes under
 * kBytesRole beside the text it shows. Cell therefore returns exactly what SetCell was given, even
 * in columns flagged as naming host paths, which show through platform::ShownText. ShownCell reads
 * the per-column flags that SetColumns records, so columns should be set before such cells are
 * filled.
 */
#include "designer/ReportList.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "classlib/Application.h"
#include "platform/CodePage.h"
#include "platform/ShownPath.h"

namespace {

// Each cell keeps the bytes it was given beside the text it shows, so that reading a row back
// gives what was put in, whichever way it shows.
constexpr int kBytesRole = Qt::UserRole + 1;

}  // namespace

// Adds no properties of its own and serves its base's table.
const TPropTable& TReportList::StaticProps() { return TWinControl::StaticProps(); }

TReportList::TReportList(TComponent* owner) : TWinControl(owner), tree_(new QTreeWidget(this))
{
    tree_->setRootIsDecorated(false);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double-click on any row calls OnRowDblClick inside CallGuarded, with the list, not the
    // item, as sender.
    QObject::connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (OnRowDblClick)
            CallGuarded([&] { OnRowDblClick(this); });
    });
    SetTabStop(true);
}

TReportList::~TReportList()
{
    // Drops the double-click connection before the tree is deleted, so no signal reaches the
    // lambda during teardown.
    QObject::disconnect(tree_, nullptr, this, nullptr);
    delete tree_;
    tree_ = nullptr;
}

void TReportList::SetColumns(const std::vector<TReportColumn>& columns)
{
    tree_->setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    namesHostPaths_.clear();
    for (size_t i = 0; i < columns.size(); ++i) {
        captions << platform::AnsiToQString(columns[i].Caption);
        tree_->setColumnWidth(static_cast<int>(i), columns[i].Width);
        namesHostPaths_.push_back(columns[i].NamesHostPaths);
    }
    tree_->setHeaderLabels(captions);
}

QString TReportList::ShownCell(int column, const AnsiString& text) const
{
    // Column indexes outside the recorded flags count as plain text, so cells set before
    // SetColumns or past its columns still show.
    const bool hostPaths = column >= 0 && size_t(column) < namesHostPaths_.size() && namesHostPaths_[size_t(column)];
    return hostPaths ? platform::ShownText(text) : platform::AnsiToQString(text);
}

int TReportList::RowCount() const { return tree_->topLevelItemCount(); }

AnsiString TReportList::Cell(int row, int column) const
{
    const QTreeWidgetItem* item = tree_->topLevelItem(row);
    // Reads the stored bytes, not the shown text, which differs for path columns; a missing row
    // gives an empty string.
    return item ? item->data(column, kBytesRole).toByteArray().toStdString() : AnsiString();
}

void TReportList::SetCell(int row, int column, const AnsiString& text)
{
    // A row out of range is ignored.
    if (QTreeWidgetItem* item = tree_->topLevelItem(row)) {
        item->setText(column, ShownCell(column, text));
        item->setData(column, kBytesRole, QByteArray::fromStdString(text));
    }
}

void TReportList::AddRow(const std::vector<AnsiString>& cells)
{
    // The new item appends itself as the last top-level row, so RowCount() - 1 indexes it for each
    // SetCell.
    new QTreeWidgetItem(tree_);
    for (size_t i = 0; i < cells.size(); ++i)
        SetCell(RowCount() - 1, static_cast<int>(i), cells[i]);
}

// takeTopLevelItem returns null for a row out of range, and deleting null does nothing.
void TReportList::DeleteRow(int row) { delete tree_->takeTopLevelItem(row); }

void TReportList::Clear() { tree_->clear(); }

int TReportList::Selected() const
{
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    return selected.isEmpty() ? -1 : tree_->indexOfTopLevelItem(selected.first());
}

void TReportList::Select(int row)
{
    // Clearing first means a row out of range leaves nothing selected.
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
    // Keeps the tree covering the whole control after every bounds change.
    tree_->setGeometry(QWidget::rect());
}
