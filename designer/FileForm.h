#pragma once
// TFileForm: "File", the file and command-line parameter of an "Open File/Run Program" action.
// Enter cancels, as Esc does: the file is only taken through "&OK".
#include "designer/DialogForm.h"

class IEditorHost;
class TCopyFileForm;

class TFileForm : public TDialogForm {
    DECLARE_PERSISTENT(TFileForm, TDialogForm)
public:
    TFileForm(TComponent* owner, IEditorHost& host, TCopyFileForm& folderPicker);

    TEdit* Edit1;      // the file reference
    TButton* Button3;  // "..."
    TEdit* Edit2;      // the parameter
    TButton* Button1;  // "&OK"
    TButton* Button2;  // "&Cancel", default and Esc

    bool Accepted = false;
    AnsiString FileName;
    AnsiString Parameter;

    bool Execute(const AnsiString& fileReference, const AnsiString& parameter);
    void Button1Click();
    void Button3Click();

private:
    IEditorHost& host_;
    TCopyFileForm& folderPicker_;
};
