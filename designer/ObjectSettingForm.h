#pragma once
// TObjectSettingForm: "Object Setting", the ObjectName=File pairs of a "Load File For Objects"
// action, one row each, in the order added. An object name appears once.
#include "classlib/Strings.h"
#include "designer/DialogForm.h"

class TReportList;
class TSelectObjectForm;

class TObjectSettingForm : public TDialogForm {
    DECLARE_PERSISTENT(TObjectSettingForm, TDialogForm)
public:
    TObjectSettingForm(TComponent* owner, TSelectObjectForm& selectObject);

    TReportList* ListView1;
    TButton* Button3;  // "Add"
    TButton* Button4;  // "Delete"
    TButton* Button5;  // "Edit"
    TButton* Button2;  // "&Ok"
    TButton* Button1;  // "&Cancel"

    bool Accepted = false;
    TStrings Settings;  // the pairs after OK

    bool Execute(const TStrings& pairs);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

private:
    // True (after the message) when another row than `except` has that object name.
    bool IsDuplicate(const AnsiString& objectName, int except);

    TSelectObjectForm& selectObject_;
};
