#pragma once
// The base of the designer's dialogs: a form made once and shown modally many times, whose
// controls carry their component names as object names. It adds the two keys a dialog box answers
// without any control of its own: Enter presses the default button and Esc the cancel button.
#include "classlib/Forms.h"
#include "classlib/StdControls.h"
#include "classlib/StdLabel.h"

class TDialogForm : public TForm {
    DECLARE_PERSISTENT(TDialogForm, TForm)
public:
    // Named `name`, captioned `caption`, with that client size, centred on the desktop.
    TDialogForm(TComponent* owner, const AnsiString& name, const AnsiString& caption, int clientWidth,
                int clientHeight, TFormBorderStyle border = bsDialog);

    TButton* DefaultButton() const { return defaultButton_; }
    TButton* CancelButton() const { return cancelButton_; }
    void SetDefaultButton(TButton* button);
    void SetCancelButton(TButton* button) { cancelButton_ = button; }

protected:
    // Controls placed on `parent` (the form itself when null) with their names and bounds.
    TButton* AddButton(const AnsiString& name, const AnsiString& caption, int left, int top, int width = 75,
                       int height = 25, TWinControl* parent = nullptr);
    TLabel* AddLabel(const AnsiString& name, const AnsiString& caption, int left, int top,
                     TWinControl* parent = nullptr);
    TEdit* AddEdit(const AnsiString& name, int left, int top, int width, TWinControl* parent = nullptr);
    TCheckBox* AddCheckBox(const AnsiString& name, const AnsiString& caption, int left, int top, int width,
                           TWinControl* parent = nullptr);
    // Places a control made by the caller.
    template <class C>
    C* Place(C* control, const AnsiString& name, int left, int top, int width, int height,
             TWinControl* parent = nullptr)
    {
        control->SetName(name);
        control->SetBounds(left, top, width, height);
        control->SetParent(parent ? parent : this);
        return control;
    }
    // Closes the dialog with that modal result.
    void CloseWith(int result) { SetModalResult(result); }

    // Enter and Esc arrive here first (the dialog previews keys).
    void KeyDown(uint16_t& key, TShiftState shift) override;
    // Closing with OK stores what was typed: one warning names the letters the code page could
    // not store in the dialog's fields. Any close forgets them, so each showing starts afresh.
    void DoClose(TCloseAction& action) override;

private:
    TButton* defaultButton_ = nullptr;
    TButton* cancelButton_ = nullptr;
};

// Gives the keyboard focus to the control (its inner Qt widget for the kinds that wrap one).
void FocusOn(TWinControl& control);
// Shows the application's icon, `size` pixels square, in the picture control.
class TImage;
void ShowApplicationIconIn(TImage& image, int size);

// Clicks a button as the user would: through its Qt button, so the button's own handler runs.
void ClickButton(TButton& button);
