#pragma once
// TSelectObjectForm: "Select Object to Setting", one object of the current page that can take a
// file, with the file or folder to load into it.
#include "designer/DialogForm.h"

class IEditorHost;
class TComboBox;
class TCopyFileForm;

class TSelectObjectForm : public TDialogForm {
    DECLARE_PERSISTENT(TSelectObjectForm, TDialogForm)
public:
    TSelectObjectForm(TComponent* owner, IEditorHost& host, TCopyFileForm& folderPicker);

    TComboBox* ComboBox1;  // the object names
    TEdit* Edit1;          // the file or folder reference
    TButton* Button3;      // "&Select File"
    TButton* Button4;      // "Select &Folder"
    TButton* Button2;      // "&Ok"
    TButton* Button1;      // "&Cancel"

    bool Accepted = false;
    AnsiString ObjectName;
    AnsiString FileName;

    bool Execute(const AnsiString& objectName, const AnsiString& reference);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

private:
    IEditorHost& host_;
    TCopyFileForm& folderPicker_;
};
