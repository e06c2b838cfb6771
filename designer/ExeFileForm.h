#pragma once
// TExeFileForm: "Executable File Infomation", the icon file and the three version texts that
// built executables carry. OK is refused while the icon box names a file that does not exist; an
// empty box means no icon file.
#include "designer/DialogForm.h"
#include "project/DesignerState.h"

class TImage;
class TPanel;
class TSpeedButton;

class TExeFileForm : public TDialogForm {
    DECLARE_PERSISTENT(TExeFileForm, TDialogForm)
public:
    explicit TExeFileForm(TComponent* owner);

    TPanel* Panel1;
    TLabel* Label1;
    TImage* Image1;  // the chosen icon, or the application's own
    TEdit* Edit1;    // icon file
    TButton* SpeedButton1;  // "..."
    TEdit* Edit2;    // File Description
    TEdit* Edit3;    // Company Name
    TEdit* Edit4;    // Legal Copyright
    TButton* Button1;
    TButton* Button2;

    bool Accepted = false;

    // Loads the texts and the icon path, shows the dialog and, on OK, leaves the edits' values in
    // `fields` (the icon path trimmed, the texts as typed). Image1 then holds the icon shown.
    bool Execute(TExeFileFields& fields);

    void Button1Click();
    void SpeedButton1Click();
    // Leaving one of the edit boxes: the icon box is checked and shown.
    void EditExit();

private:
    // Shows the icon file in Image1: true when it exists (or the box is empty and the application
    // icon is shown); otherwise the error message and the focus back in the icon box.
    bool ShowIconFile();
    void ShowApplicationIcon();
    bool inExit_ = false;
};
