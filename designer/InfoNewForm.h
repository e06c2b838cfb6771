#pragma once
// TInfoNewForm: the "What's new" box, shown without waiting at start-up while the designer's
// options ask for it. Its "Ok" stores the "Show on Start" choice in the settings file; its close
// box leaves the stored option alone.
#include <functional>

#include "designer/DialogForm.h"

class TImage;
class TPanel;
class TRichEdit;

class TInfoNewForm : public TDialogForm {
    DECLARE_PERSISTENT(TInfoNewForm, TDialogForm)
public:
    explicit TInfoNewForm(TComponent* owner);

    TPanel* Panel1;
    TImage* Image1;
    TLabel* Label1;  // "What's new?"
    TRichEdit* RichEdit1;
    TCheckBox* CheckBox1;  // "Show on Start"
    TButton* BitBtn1;      // "Ok"

    // What "Ok" does with the choice: the main window sets OptionShowWhatsNew and saves its
    // settings file.
    std::function<void(bool showOnStart)> SaveShowOnStart;

    // Fills the text from the what's-new file. The reason it cannot (the file missing or not
    // readable), naming the file; empty once the text is in.
    AnsiString LoadInfo(const AnsiString& fileName);
    void FormShow();
    void BitBtn1Click();
};
