/*
 * Builds the folder-picking dialog and runs it. Execute resets the result, roots the tree, prunes
 * and relabels the root, selects it and shows the dialog modally. The expand handler removes the
 * storage folder from each node as it opens. OK turns the selected node into its path and closes.
 */
#include "designer/CopyFileForm.h"

#include <QStandardItem>

#include "classlib/Dialogs.h"
#include "classlib/ShellTreeView.h"
#include "classlib/SysUtils.h"
#include "platform/ShownPath.h"

namespace {

// Compares without regard to case, so "autorunsrc" is hidden as well.
bool IsStorageFolderNode(const QStandardItem& node) { return SameText(node.text().toStdString(), "AutoRunSrc"); }

}  // namespace

const TPropTable& TCopyFileForm::StaticProps() { return TDialogForm::StaticProps(); }

TCopyFileForm::TCopyFileForm(TComponent* owner) : TDialogForm(owner, "CopyFileForm", "Select Folder", 536, 348)
{
    Label1 = AddLabel("Label1", "", 8, 8);
    MyShellTreeView1 = Place(new TShellTreeView(this), "MyShellTreeView1", 8, 28, 520, 276);
    MyShellTreeView1->OnExpanded = [this](QStandardItem& node) { MyShellTreeView1Expanded(node); };
    Button1 = AddButton("Button1", "&OK", 372, 314);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2 = AddButton("Button2", "&Cancel", 453, 314);
    Button2->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
    SetDefaultButton(Button1);
    SetCancelButton(Button2);
}

bool TCopyFileForm::Execute(const AnsiString& rootFolder, const AnsiString& /*mode*/)
{
    Label1->SetCaption("Copy file to CD-ROM base Folder");
    // Cleared first, so a run closed without OK keeps no result from an earlier run.
    Accepted = false;
    SelectedFolder.clear();
    MyShellTreeView1->SetRoot(rootFolder);  // read afresh from the disk; an unknown folder keeps the root
    if (QStandardItem* root = MyShellTreeView1->RootNode()) {
        // Prunes the root's own children here; deeper levels are pruned by the handler as each
        // node is expanded.
        MyShellTreeView1Expanded(*root);
        root->setText(platform::ShownText("CD-ROM base Folder [" + platform::ShownPath(rootFolder) + "]"));
    }
    // The offered folder is the current one, so OK as offered takes it.
    MyShellTreeView1->Select(MyShellTreeView1->RootNode());
    // Accepted is set only by Button1Click, so Cancel or closing the window returns false.
    ShowModal();
    return Accepted;
}

void TCopyFileForm::MyShellTreeView1Expanded(QStandardItem& node)
{
    // Walks the rows from the last one down, so removing a row does not shift the rows still to be
    // checked.
    for (int i = node.rowCount() - 1; i >= 0; --i)
        if (QStandardItem* child = node.child(i); child && IsStorageFolderNode(*child))
            node.removeRow(i);
}

void TCopyFileForm::Button1Click()
{
    const QStandardItem* selected = MyShellTreeView1->Selected();
    // Without a chosen folder there is nothing to accept: the user is told and chooses.
    if (!selected) {
        MessageService().MessageBox("Please select a folder.", "Information", MB_OK | MB_ICONINFORMATION);
        return;
    }
    Accepted = true;
    SelectedFolder = TShellTreeView::NodePath(*selected);
    CloseWith(mrOk);
}
