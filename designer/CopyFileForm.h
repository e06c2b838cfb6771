#pragma once
// TCopyFileForm: "Select Folder", a folder of the project chosen in a tree rooted at the project
// folder. The project's own storage folder "AutoRunSrc" is never offered, at any depth. It opens
// with the project folder selected; OK with no folder chosen says so and leaves the dialog open.
#include "designer/DialogForm.h"

class QStandardItem;
class TShellTreeView;

class TCopyFileForm : public TDialogForm {
    DECLARE_PERSISTENT(TCopyFileForm, TDialogForm)
public:
    explicit TCopyFileForm(TComponent* owner);

    TLabel* Label1;
    TShellTreeView* MyShellTreeView1;
    TButton* Button1;  // "&OK"
    TButton* Button2;  // "&Cancel"

    bool Accepted = false;
    AnsiString SelectedFolder;  // full path of the folder chosen with OK

    // Roots the tree at `rootFolder` when it exists (otherwise the root stays) and shows the
    // dialog; true when it was closed with OK.
    bool Execute(const AnsiString& rootFolder, const AnsiString& mode);

    void Button1Click();
    void MyShellTreeView1Expanded(QStandardItem& node);

private:
    AnsiString rootFolder_;
};
