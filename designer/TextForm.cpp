/*
 * A resizable text editor dialog. EditLines or EditText fill the memo and show it modally through
 * Run, which returns whether OK closed it. OK copies the memo into ResultLines and ResultText;
 * Cancel leaves both as the last OK left them. Load and Save As go through the dialog service with
 * the .txt filter and report their errors without closing the dialog.
 */
#include "designer/TextForm.h"

#include <QTextEdit>

#include "classlib/Application.h"
#include "classlib/CodePageNotice.h"
#include "classlib/StdMemo.h"

const TPropTable& TTextForm::StaticProps() { return TDialogForm::StaticProps(); }

TTextForm::TTextForm(TComponent* owner) : TDialogForm(owner, "TextForm", "Text Editor", 473, 323, bsSizeable)
{
    SetWidth(481);
    SetHeight(350);
    // The memo fills the full height and is anchored on all sides, so it grows with the dialog.
    // The buttons stay in a column at the right.
    Memo1 = Place(new TMemo(this), "Memo1", 0, 0, 373, ClientHeight());
    Memo1->SetAnchors(AnchorBit(akLeft) | AnchorBit(akTop) | AnchorBit(akRight) | AnchorBit(akBottom));
    Memo1->SetColor(clWhite);
    Memo1->SetScrollBars(ssBoth);
    Memo1->SetWordWrap(false);
    int top = 8;
    // Each button sits 88 in from the right edge and 32 below the one before it, giving tops of 8,
    // 40, 72, 104 and 136.
    auto button = [&](const char* name, const char* caption) {
        TButton* b = AddButton(name, caption, ClientWidth() - 88, top);
        b->SetAnchors(AnchorBit(akRight) | AnchorBit(akTop));
        top += 32;
        return b;
    };
    Button1 = button("Button1", "&OK");
    Button2 = button("Button2", "&Cancel");
    Button3 = button("Button3", "C&lear");
    Button4 = button("Button4", "&Load...");
    Button5 = button("Button5", "&Save As...");
    Button1->OnClick = [this](TComponent*) {
        Accepted = true;
        ResultLines = Memo1->Lines();
        ResultText.clear();
        // Every line gets CR LF, the last one included. For example, lines "a" and "b" give
        // "a\r\nb\r\n", and an empty memo gives an empty text.
        for (const AnsiString& line : ResultLines.Lines)
            ResultText += line + "\r\n";
        // The memo's plain text is passed only when the memo has a QTextEdit child.
        if (auto* typed = Memo1->findChild<QTextEdit*>())
            SayLettersTheCodePageLoses(typed->toPlainText());
        CloseWith(mrOk);
    };
    Button2->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
    Button3->OnClick = [this](TComponent*) { Memo1->SetLines(TStrings()); };
    Button4->OnClick = [this](TComponent*) { LoadClick(); };
    Button5->OnClick = [this](TComponent*) { SaveAsClick(); };
    SetDefaultButton(Button1);
    SetCancelButton(Button2);
}

bool TTextForm::EditLines(const TStrings& lines)
{
    Memo1->SetLines(lines);
    return Run();
}

bool TTextForm::EditText(const AnsiString& text)
{
    TStrings lines;
    lines.SetText(text);
    Memo1->SetLines(lines);
    return Run();
}

bool TTextForm::Run()
{
    // Reset first so that an OK from a previous run does not count for this one.
    Accepted = false;
    ShowModal();
    return Accepted;
}

void TTextForm::LoadClick()
{
    FileDialogOptions options;
    options.Filter = kFilter;
    if (!DialogService().OpenFile(options))
        return;
    TStrings lines;
    try {
        // The file is read into a separate list, so the memo is replaced only after a full read.
        lines.LoadFromFile(options.FileName);
    } catch (const std::exception& e) {
        Application_HandleException(e);  // the memo keeps its lines
        return;
    }
    Memo1->SetLines(lines);
}

void TTextForm::SaveAsClick()
{
    FileDialogOptions options;
    options.Filter = kFilter;
    if (!DialogService().SaveFile(options))
        return;
    try {
        // A failed save is reported, and both the memo and the dialog stay as they were.
        Memo1->Lines().SaveToFile(options.FileName);
    } catch (const std::exception& e) {
        Application_HandleException(e);
    }
}
