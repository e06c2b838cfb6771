#pragma once
// The "Project Options" dialog: the menu title and the balloon-hint style of the open project.
// Hint edits act at once on the project settings holder and on the designer's hint style, whose
// balloons the "Test Hint" panel previews; Cancel and the close box put them back as they were
// when the dialog opened; the title changes only on OK. Closing returns the designer to standard
// hints.
#include <memory>

#include "designer/DialogForm.h"
#include "objects/Customhint.h"

class IDesignerState;
class TColorBox;
class TComboBox;
class TCustomHintLabel;
class TGroupBox;
class TPanel;
class TSpinEdit;

// "UpRight", "UpLeft", "DownRight", "DownLeft"; empty for any other value.
AnsiString HintDirectionToText(THintDirection direction);
// The four texts back, compared exactly; hdUpRight for any other text.
THintDirection TextToHintDirection(const AnsiString& text);

class TProjectOptionsForm : public TDialogForm {
public:
    TProjectOptionsForm(TComponent* owner, IDesignerState& state);

    // Fills the dialog from the holder and keeps its hint settings for Cancel; the caller then
    // shows the dialog modally.
    void LoadSettings(TCustomHintLabel& holder);
    void Button1Click();  // OK
    void Button2Click();  // Cancel
    void CheckBox1Click();

    // The hint settings as they were when the dialog opened; none once it has closed.
    const TCustomHintLabel* SavedSettings() const { return saved_.get(); }
    bool ButtonClosed = false;

    TGroupBox* GroupBox1;
    TEdit* Edit1;  // the title
    TGroupBox* GroupBox2;
    TCheckBox* CheckBox1;  // "Use Custom Hint"
    TComboBox* ComboBox1;  // direction
    TColorBox* ColorBox1;  // colour
    TColorBox* ColorBox2;  // border colour
    TColorBox* ColorBox3;  // shadow colour
    TPanel* Panel1;        // the font sample
    TButton* Button3;      // "Select Font..."
    TSpinEdit* SpinEdit1;  // pause time
    TSpinEdit* SpinEdit2;  // hide pause time
    TPanel* Panel2;        // "Test Hint"
    TButton* Button1;
    TButton* Button2;

protected:
    bool CloseQuery() override;
    void DoClose(TCloseAction& action) override;

private:
    void RestoreSaved();
    void SelectFont();
    std::vector<TControl*> HintControls() const;

    IDesignerState& state_;
    std::unique_ptr<TCustomHintLabel> saved_;
    std::vector<TLabel*> hintLabels_;
};
