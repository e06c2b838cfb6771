/*
 * Shows a folder tree filled lazily from the file system. Each node holds its folder's path bytes
 * and a filled flag. MakeNode adds a placeholder child when the folder has sub-folders so that an
 * expander shows, and the first expansion replaces it with real children through Fill. SetRoot
 * starts the tree with one expanded node, FindNode and Selected map between paths and nodes, and
 * OnExpanded is told after each fill.
 */
#include "classlib/ShellTreeView.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>

#include "classlib/Application.h"
#include "platform/CodePage.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

namespace {

constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kFilledRole = Qt::UserRole + 2;

// A separator is added only when the folder lacks one: "docs" and "a" give "docs/a", and "/" and
// "a" give "/a".
std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        return folder + name;
    return folder + "/" + name;
}

// Stops at the first directory entry it finds.
bool HasSubfolders(const std::string& folder)
{
    try {
        for (const platform::DirEntry& entry : platform::ListDirectory(folder))
            if (entry.IsDirectory)
                return true;
    } catch (const std::exception&) {
        // an unreadable folder shows as a leaf
    }
    return false;
}

// A right click selects the node under the pointer before anything else sees the click.
class RightClickSelects : public QObject {
public:
    explicit RightClickSelects(QTreeView* tree) : QObject(tree), tree_(tree) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton) {
                const QModelIndex index = tree_->indexAt(mouse->position().toPoint());
                if (index.isValid())
                    tree_->setCurrentIndex(index);
            }
        }
        // Returning false lets the tree handle the press as usual once the current index has
        // moved.
        return false;
    }

private:
    QTreeView* tree_;
};

}  // namespace

const TPropTable& TShellTreeView::StaticProps() { return TWinControl::StaticProps(); }

TShellTreeView::TShellTreeView(TComponent* owner)
    : TWinControl(owner), model_(new QStandardItemModel(this)), tree_(new QTreeView(this))
{
    tree_->setModel(model_);
    tree_->setHeaderHidden(true);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setRootIsDecorated(false);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->viewport()->installEventFilter(new RightClickSelects(tree_));
    // The selection keeps its highlight colour when the tree loses the focus.
    QPalette palette = tree_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    tree_->setPalette(palette);
    // Only an unfilled node is filled here; refilling a filled one is left to RefreshNode.
    QObject::connect(tree_, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (QStandardItem* node = model_->itemFromIndex(index); node && !node->data(kFilledRole).toBool())
            CallGuarded([&] { Expand(*node); });
    });
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetShowHint(true);
}

TShellTreeView::~TShellTreeView()
{
    // Disconnecting first keeps any signal the tree sends while it is deleted from reaching the
    // lambda on this control.
    QObject::disconnect(tree_, nullptr, this, nullptr);
    delete tree_;
    tree_ = nullptr;
}

QStandardItem* TShellTreeView::MakeNode(const std::string& name, const std::string& path) const
{
    // The folder shows as the host names it; the node keeps its path's bytes, so a name that is no
    // UTF-8 (a folder made with another code page) is still found again.
    auto* node = new QStandardItem(QFileIconProvider().icon(QFileIconProvider::Folder), platform::ShownText(name));
    node->setData(QByteArray::fromStdString(path), kPathRole);
    node->setData(false, kFilledRole);
    node->setToolTip(platform::ShownText(path));
    if (HasSubfolders(path))
        node->appendRow(new QStandardItem);  // a placeholder: the node can be expanded
    return node;
}

bool TShellTreeView::SetRoot(const std::string& folder)
{
    if (folder.empty() || !platform::DirectoryExists(folder))
        return false;
    root_ = platform::HostPath(folder);
    // Clearing deletes the old nodes, so node pointers taken before a new root are no longer
    // usable.
    model_->clear();
    std::string name = root_;
    // Trailing slashes are trimmed only for the shown name, so "/data/docs/" shows as "docs" while
    // the node keeps root_.
    while (name.size() > 1 && name.back() == '/')
        name.pop_back();
    const size_t slash = name.find_last_of('/');
    model_->appendRow(MakeNode(slash == std::string::npos ? name : name.substr(slash + 1), root_));
    Expand(*model_->item(0));
    return true;
}

QStandardItem* TShellTreeView::RootNode() const { return model_->rowCount() ? model_->item(0) : nullptr; }

std::string TShellTreeView::NodePath(const QStandardItem& node)
{
    return node.data(kPathRole).toByteArray().toStdString();
}

void TShellTreeView::Fill(QStandardItem& node)
{
    // Removing the rows first drops the placeholder or the earlier children, so a refill shows the
    // folder as it is now.
    node.removeRows(0, node.rowCount());
    const std::string path = NodePath(node);
    try {
        for (const platform::DirEntry& entry : platform::ListDirectory(path))
            if (entry.IsDirectory && !platform::IsSymbolicLink(JoinPath(path, entry.Name)))
                node.appendRow(MakeNode(entry.Name, JoinPath(path, entry.Name)));
    } catch (const std::exception&) {
        // a folder that cannot be listed shows no sub-folders
    }
    node.setData(true, kFilledRole);
}

void TShellTreeView::Expand(QStandardItem& node)
{
    Fill(node);
    // Signals are blocked while expanding so that the expanded handler does not fill the node a
    // second time.
    const QSignalBlocker quiet(tree_);
    tree_->expand(node.index());
    if (OnExpanded)
        OnExpanded(node);
}

void TShellTreeView::RefreshNode(QStandardItem& node)
{
    if (node.data(kFilledRole).toBool())
        Expand(node);
}

QStandardItem* TShellTreeView::Selected() const
{
    // The tree allows one selection, so the first selected index is the node.
    const QModelIndexList selected = tree_->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : model_->itemFromIndex(selected.first());
}

void TShellTreeView::Select(QStandardItem* node)
{
    if (!node) {
        tree_->selectionModel()->clearSelection();
        return;
    }
    tree_->setCurrentIndex(node->index());
    tree_->scrollTo(node->index());
}

QStandardItem* TShellTreeView::FindNode(const std::string& path) const
{
    const std::string wanted = platform::HostPath(path);
    // Searches depth first through every node, including the children of unfilled nodes. A match
    // below a node is returned only when that node's filled flag is set.
    std::function<QStandardItem*(QStandardItem*)> walk = [&](QStandardItem* node) -> QStandardItem* {
        if (NodePath(*node) == wanted)
            return node;
        for (int i = 0; i < node->rowCount(); ++i)
            if (QStandardItem* found = walk(node->child(i)); found && node->data(kFilledRole).toBool())
                return found;
        return nullptr;
    };
    for (int i = 0; i < model_->rowCount(); ++i)
        if (QStandardItem* found = walk(model_->item(i)))
            return found;
    return nullptr;
}

QWidget* TShellTreeView::FocusWidget() { return tree_; }

void TShellTreeView::ApplyBounds()
{
    TWinControl::ApplyBounds();
    // The tree fills the whole control.
    tree_->setGeometry(QWidget::rect());
}
