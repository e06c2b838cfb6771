#pragma once
// The publish dialog: saves the project as a normal output folder or as a single executable and
// then opens the CD writer dialog on the project folder. The designer creates it once (owned by
// its main window) and its Publish command calls Execute.
#include "classlib/Forms.h"

class IDesignerSession;
class TButton;
class TRadioButton;
class TPanel;
class TLabel;
class TCDWriterForm;

class TPublishForm : public TForm {
    DECLARE_PERSISTENT(TPublishForm, TForm)
public:
    explicit TPublishForm(TComponent* owner);

    TPanel* GroupBox1;  // "Build Stype"
    TLabel* GroupCaption;
    TRadioButton* RadioButton1;  // "Burn Normal CD-R/CD-RW/ISO FILE"
    TRadioButton* RadioButton2;  // "Burn Single Executable CD-R/CD-RW/ISO FILE"
    TButton* Button1;            // "&Ok"
    TButton* Button2;            // "&Canel"
    TCDWriterForm* CDWriter;     // owned by this form

    // Shows the dialog modally for the project of `session`.
    void Execute(IDesignerSession& session);
    void Button1Click();

private:
    IDesignerSession* session_ = nullptr;
};
