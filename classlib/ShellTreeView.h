#pragma once
// TShellTreeView: the class library's tree of the file system's folders. The root folder is the
// first node; every node's sub-folders are read from the disk when the node is first expanded, so
// a deep tree costs nothing until it is opened. Nodes keep their folder's full path. The tree
// shows folders only, keeps its selection visible without the focus, selects on a right click
// and lets nothing be renamed.
#include <functional>
#include <string>

#include "classlib/Controls.h"

class QStandardItem;
class QStandardItemModel;
class QTreeView;

class TShellTreeView : public TWinControl {
    DECLARE_PERSISTENT(TShellTreeView, TWinControl)
public:
    explicit TShellTreeView(TComponent* owner);
    ~TShellTreeView() override;  // the Qt tree goes first, so none of its signals reach a half-destroyed control

    // Makes the folder (a host or system path) the root, read afresh; false, and the root
    // unchanged, when it is not an existing folder.
    bool SetRoot(const std::string& folder);
    const std::string& Root() const { return root_; }

    QStandardItem* RootNode() const;
    // The node's folder, full path.
    static std::string NodePath(const QStandardItem& node);
    // Reads the node's sub-folders from the disk again (children of children are read when
    // expanded), then runs OnExpanded as an expansion does.
    void RefreshNode(QStandardItem& node);
    void Expand(QStandardItem& node);

    QStandardItem* Selected() const;
    void Select(QStandardItem* node);  // null: nothing selected
    // The node of the folder among those read so far; null when not read.
    QStandardItem* FindNode(const std::string& path) const;

    // Runs after a node's sub-folders were read (on expanding or refreshing it).
    std::function<void(QStandardItem& node)> OnExpanded;

    QTreeView* TreeWidget() const { return tree_; }
    QStandardItemModel* Model() const { return model_; }

protected:
    QWidget* FocusWidget() override;
    void ApplyBounds() override;

private:
    void Fill(QStandardItem& node);
    QStandardItem* MakeNode(const std::string& name, const std::string& path) const;

    QStandardItemModel* model_;
    QTreeView* tree_;
    std::string root_;
};
