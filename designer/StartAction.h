#pragma once
// TStartAction: the action editor. It edits the start action of the current page or the click
// action of the selected object, with the action's target, parameter, Close flag and, for "Load
// File For Objects", its list of ObjectName=File pairs; it lays the target controls out by the
// action and writes straight into the page or the object on "Ok".
#include "classlib/Strings.h"
#include "designer/DialogForm.h"

class IEditorHost;
class TComboBox;
class TCopyFileForm;
class TFileForm;
class TImage;
class TObjectSettingForm;

class TStartAction : public TDialogForm {
    DECLARE_PERSISTENT(TStartAction, TDialogForm)
public:
    TStartAction(TComponent* owner, IEditorHost& host, TCopyFileForm& folderPicker, TFileForm& filePicker,
                 TObjectSettingForm& loadListEditor);

    TImage* Image1;
    TLabel* Label1;        // "Start Action" or "Click Action"
    TComboBox* ComboBox1;  // the action
    TLabel* Label2;        // the target's caption
    TEdit* Edit1;          // the target as text, or "[Setting]"/"[None]"
    TComboBox* ComboBox2;  // the target chosen from names
    TButton* Button3;      // "..."
    TCheckBox* CheckBox1;  // "Close"
    TLabel* Label4;
    TEdit* Edit3;          // the parameter, always hidden
    TButton* Button1;      // "Ok"
    TButton* Button2;      // "Cancel"

    AnsiString RunFile;     // the file of an "Open File/Run Program" action while the dialog is open
    TStrings LoadFileList;  // the pairs of a "Load File For Objects" action while the dialog is open

    // Mode 0 prepares a page start action, mode 1 an object's click action; any other mode only
    // lays the target controls out for the action. The load list is comma text.
    void LoadAction(int mode, const AnsiString& action, const AnsiString& target, const AnsiString& parameter,
                    bool close, const AnsiString& loadList);
    void ComboBox1Change();
    void Button1Click();
    void Button3Click();

private:
    void LayOut(const AnsiString& action, bool close);
    void FillTargetList(const AnsiString& action);

    IEditorHost& host_;
    TCopyFileForm& folderPicker_;
    TFileForm& filePicker_;
    TObjectSettingForm& loadListEditor_;
};

// "&Start Action": the current page's start action in the editor.
void EditPageStartAction(TStartAction& editor, IEditorHost& host);
// "&Click Action": the selected object's click action; web views, Flash movies and AVI animations
// have none, and list-box and drop-down-list objects edit theirs per item.
void EditObjectClickAction(TStartAction& editor, IEditorHost& host);
