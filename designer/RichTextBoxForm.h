#pragma once
// TRichTextBoxForm: "RichText Editor", a small word processor for the rich text object: a tool bar
// that formats the selection (or, with nothing selected, the text typed next), a ruler showing the
// paragraph's indents, a status bar with the caret position and the modified state, and commands
// to clear, open and save files. Files are read and written with the class library's RTF codec;
// a save always writes RTF, whatever the name's extension.
#include "designer/DialogForm.h"

class QTextCharFormat;
class QTextEdit;
class TColorBox;
class TComboBox;
class TMRichTextBox;
class TPanel;
class TRichEdit;
class TStatusBar;
class TToolBar;
class TToolButton;
class TUpDown;

class TRichTextBoxForm : public TDialogForm {
    DECLARE_PERSISTENT(TRichTextBoxForm, TDialogForm)
public:
    explicit TRichTextBoxForm(TComponent* owner);

    TStatusBar* StatusBar;
    TToolBar* StandardToolBar;
    TComboBox* FontName;
    TEdit* FontSize;
    TUpDown* UpDown1;
    TColorBox* ColorBox;
    TToolButton* BoldButton;
    TToolButton* ItalicButton;
    TToolButton* UnderlineButton;
    TToolButton* LeftAlign;
    TToolButton* CenterAlign;
    TToolButton* RightAlign;
    TToolButton* BulletsButton;
    TPanel* Ruler;
    TLabel* FirstInd;
    TLabel* LeftInd;
    TLabel* RightInd;
    TRichEdit* Editor;
    TButton* Button1;  // "&OK"
    TButton* Button2;  // "&Cancel"
    TButton* Button3;  // "C&lear"
    TButton* Button4;  // "Op&en..."
    TButton* Button5;  // "&Saver As..."

    AnsiString DocumentName = "Untitled";
    bool SyncingToolBar = false;
    bool Accepted = false;
    // The edited text as RTF, for the caller to store into the object after OK.
    AnsiString RichLines() const;

    bool Execute(const TMRichTextBox& object);
    // The edited text into the object, with its formatting.
    void StoreInto(TMRichTextBox& object) const;

    // ---- commands
    void FileNewCmdExecute();
    void FileOpenCmdExecute();
    bool FileSaveCmdExecute();
    bool FileSaveAsCmdExecute();
    void EditUndoCmdExecute();
    void LoadTextFile(const AnsiString& fileName);
    // A file dropped from the shell: only the first counts; a modified text is offered for saving.
    void FilesDropped(const std::vector<AnsiString>& files);
    bool AskSaveChanges();

    // ---- keeping the tool bar, ruler and status bar in line with the text
    void EditorSelectionChange();
    void ShowCaretPosition();
    void ShowModifiedState();

    // ---- formatting
    void FontNameChange();
    void FontSizeChange();
    void ColorBoxChange();
    void StyleButtonClick(TToolButton& button);
    void AlignClick(int tag);  // 0 left, 1 right, 2 centre
    void BulletsButtonClick();

    QTextEdit& TextEdit() const;

protected:
    // Enter in the size box applies the size and goes back to the text, instead of pressing OK.
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The text keeps 6 pixels from the editor's left and right edges.
    void SetEditorMargins();
    void MergeFormat(const QTextCharFormat& format);
};
