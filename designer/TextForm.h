#pragma once
// TTextForm: "Text Editor", a plain text as lines, with clear, load and save. OK leaves the lines
// and the text (each line followed by CR LF) on the form.
#include "classlib/Strings.h"
#include "designer/DialogForm.h"

class TMemo;

class TTextForm : public TDialogForm {
    DECLARE_PERSISTENT(TTextForm, TDialogForm)
public:
    explicit TTextForm(TComponent* owner);

    TMemo* Memo1;
    TButton* Button1;  // "&OK"
    TButton* Button2;  // "&Cancel"
    TButton* Button3;  // "C&lear"
    TButton* Button4;  // "&Load..."
    TButton* Button5;  // "&Save As..."

    bool Accepted = false;
    TStrings ResultLines;
    AnsiString ResultText;

    bool EditLines(const TStrings& lines);
    bool EditText(const AnsiString& text);
    void LoadClick();
    void SaveAsClick();

    static constexpr const char* kFilter = "Text File  (*.txt)|*.txt";

private:
    bool Run();
};
