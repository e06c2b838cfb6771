/*
 * Maps hint directions to and from their texts and runs the Project Options dialog, which edits
 * the project's title and custom hint settings. Each hint control writes its value at once to both
 * the project's settings holder and the designer's live hint style. LoadSettings must run before
 * showing: it keeps a snapshot of the holder in saved_ and fills the controls. OK writes every
 * field again, title included; Cancel or the close box writes the snapshot back into both objects.
 * CloseQuery then drops the snapshot, and DoClose resets the hint style after every close.
 */
#include "designer/ProjectOptionsForm.h"

#include "classlib/ColorBox.h"
#include "classlib/FontDialog.h"
#include "classlib/GroupBox.h"
#include "classlib/Panel.h"
#include "classlib/SpinEdit.h"
#include "classlib/StdLists.h"
#include "classlib/SysUtils.h"
#include "objects/CustomHintLabel.h"
#include "project/DesignerState.h"

namespace {

// Indexed by the numeric value of THintDirection; ComboBox1 lists the same four texts in the same
// order.
const char* const kDirections[] = {"UpRight", "UpLeft", "DownRight", "DownLeft"};

}  // namespace

AnsiString HintDirectionToText(THintDirection direction)
{
    // An out-of-range value gives an empty text, which matches no combo item, so LoadSettings then
    // selects nothing.
    const int index = static_cast<int>(direction);
    return index >= 0 && index < 4 ? kDirections[index] : "";
}

// Any unknown text, such as an empty combo text when nothing is selected, falls back to hdUpRight.
THintDirection TextToHintDirection(const AnsiString& text)
{
    for (int i = 0; i < 4; ++i)
        if (text == kDirections[i])
            return static_cast<THintDirection>(i);
    return hdUpRight;
}

// Only builds and wires the controls at fixed positions; no settings are read, so LoadSettings
// must be called before the dialog is shown.
TProjectOptionsForm::TProjectOptionsForm(TComponent* owner, IDesignerState& state)
    : TDialogForm(owner, "ProjectOptionsForm", "Project Options", 537, 336, bsSingle), state_(state)
{
    SetBorderIcons(BorderIconBit(biSystemMenu));
    GroupBox1 = Place(new TGroupBox(this), "GroupBox1", 8, 8, 521, 57);
    GroupBox1->SetCaption("Application setting");
    AddLabel("Label1", "Title:", 16, 26, GroupBox1);
    Edit1 = AddEdit("Edit1", 64, 22, 441, GroupBox1);

    GroupBox2 = Place(new TGroupBox(this), "GroupBox2", 8, 72, 521, 217);
    GroupBox2->SetCaption("Custom Hint");
    CheckBox1 = AddCheckBox("CheckBox1", "Use Custom Hint", 16, 22, 150, GroupBox2);
    // Labels inside the hint group are collected so CheckBox1Click can enable and disable them
    // along with the hint controls.
    auto label = [&](const char* name, const char* caption, int left, int top) {
        hintLabels_.push_back(AddLabel(name, caption, left, top, GroupBox2));
    };
    label("Label2", "Direction:", 16, 54);
    ComboBox1 = Place(new TComboBox(this), "ComboBox1", 112, 50, 145, 21, GroupBox2);
    ComboBox1->SetStyle(csDropDownList);
    TStrings directions;
    directions.Lines = {"UpRight", "UpLeft", "DownRight", "DownLeft"};
    ComboBox1->SetItems(directions);
    label("Label3", "Color:", 16, 86);
    ColorBox1 = Place(new TColorBox(this), "ColorBox1", 112, 82, 145, 22, GroupBox2);
    label("Label4", "Border Color:", 16, 118);
    ColorBox2 = Place(new TColorBox(this), "ColorBox2", 112, 114, 145, 22, GroupBox2);
    label("Label5", "Shadow Color:", 16, 150);
    ColorBox3 = Place(new TColorBox(this), "ColorBox3", 112, 146, 145, 22, GroupBox2);
    label("Label6", "Font:", 272, 54);
    Panel1 = Place(new TPanel(this), "Panel1", 312, 48, 105, 27, GroupBox2);
    Panel1->SetCaption("Font");
    Button3 = AddButton("Button3", "Select Font...", 424, 49, 85, 25, GroupBox2);
    label("Label7", "Pause Time(ms):", 272, 86);
    SpinEdit1 = Place(new TSpinEdit(this), "SpinEdit1", 392, 82, 117, 22, GroupBox2);
    label("Label8", "HidePause Time(ms):", 272, 118);
    SpinEdit2 = Place(new TSpinEdit(this), "SpinEdit2", 392, 114, 117, 22, GroupBox2);
    // Both times are milliseconds, limited to 0..999999.
    for (TSpinEdit* spin : {SpinEdit1, SpinEdit2}) {
        spin->SetMinValue(0);
        spin->SetMaxValue(999999);
    }
    Panel2 = Place(new TPanel(this), "Panel2", 272, 146, 237, 57, GroupBox2);
    Panel2->SetCaption("Test Hint");
    Panel2->SetHint("Test Hint");
    Button1 = AddButton("Button1", "&OK", 368, 300);
    Button2 = AddButton("Button2", "&Cancel", 456, 300);
    SetDefaultButton(Button1);
    SetCancelButton(Button2);  // Esc cancels, as in every other dialog

    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2->OnClick = [this](TComponent*) { Button2Click(); };
    CheckBox1->OnClick = [this](TComponent*) { CheckBox1Click(); };
    Button3->OnClick = [this](TComponent*) { SelectFont(); };
    Panel1->OnClick = [this](TComponent*) { SelectFont(); };
    // Every hint edit acts at once on the project's holder and the designer's hint style.
    ComboBox1->OnClick = [this](TComponent*) {
        const THintDirection direction = TextToHintDirection(ComboBox1->Text());
        state_.ProjectSettings().SetHintDirection(direction);
        state_.CustomHint().SetHintDirection(direction);
    };
    ColorBox1->OnChange = [this](TComponent*) {
        state_.ProjectSettings().SetHintColor(ColorBox1->Selected());
        state_.CustomHint().SetHintColor(ColorBox1->Selected());
    };
    ColorBox2->OnChange = [this](TComponent*) {
        state_.ProjectSettings().SetHintBorderColor(ColorBox2->Selected());
        state_.CustomHint().SetHintBorderColor(ColorBox2->Selected());
    };
    ColorBox3->OnChange = [this](TComponent*) {
        state_.ProjectSettings().SetHintShadowColor(ColorBox3->Selected());
        state_.CustomHint().SetHintShadowColor(ColorBox3->Selected());
    };
    SpinEdit1->OnChange = [this](TComponent*) {
        state_.ProjectSettings().SetHintPauseTime(SpinEdit1->Value());
        state_.CustomHint().SetHintPauseTime(SpinEdit1->Value());
    };
    SpinEdit2->OnChange = [this](TComponent*) {
        state_.ProjectSettings().SetHintHidePauseTime(SpinEdit2->Value());
        state_.CustomHint().SetHintHidePauseTime(SpinEdit2->Value());
    };
}

// CheckBox1 and Edit1 are left out, so the switch itself and the title stay usable while the
// custom hint is off.
std::vector<TControl*> TProjectOptionsForm::HintControls() const
{
    std::vector<TControl*> controls = {Button3, ComboBox1, ColorBox1, ColorBox2, ColorBox3,
                                       Panel1,  Panel2,    SpinEdit1, SpinEdit2};
    controls.insert(controls.end(), hintLabels_.begin(), hintLabels_.end());
    return controls;
}

void TProjectOptionsForm::LoadSettings(TCustomHintLabel& holder)
{
    // Cleared on each load; it tells CloseQuery whether OK or Cancel already handled the close.
    ButtonClosed = false;
    // A fresh snapshot per load, owned by the dialog and with no owner component; RestoreSaved
    // later reads its look and enabled state.
    saved_ = std::make_unique<TCustomHintLabel>(nullptr);
    saved_->SetLook(holder.Look());
    saved_->SetEnabled(holder.Enabled());
    Edit1->SetText(holder.Caption());
    CheckBox1->SetChecked(holder.Enabled());
    const AnsiString direction = HintDirectionToText(holder.HintDirection());
    // Matching ignores case and the last match wins; with no match the index stays -1 and no
    // direction is selected.
    int index = -1;
    for (int i = 0; i < ComboBox1->Items().Count(); ++i)
        if (SameText(ComboBox1->Items()[i], direction))
            index = i;
    ComboBox1->SetItemIndex(index);
    ColorBox1->SetSelected(holder.HintColor());
    ColorBox2->SetSelected(holder.HintBorderColor());
    ColorBox3->SetSelected(holder.HintShadowColor());
    Panel1->SetFont(holder.HintFont());
    SpinEdit1->SetValue(holder.HintPauseTime());
    SpinEdit2->SetValue(holder.HintHidePauseTime());
    // Applies the loaded checkbox state as a click would, which also writes Enabled back to the
    // holder.
    CheckBox1Click();
}

void TProjectOptionsForm::CheckBox1Click()
{
    const bool on = CheckBox1->Checked();
    for (TControl* control : HintControls())
        control->SetEnabled(on);
    Panel2->SetShowHint(on);
    // When on, Loaded is called on the live style; when off, ResetHintStyle runs instead. Either
    // way the holder's Enabled follows the box at once, before OK.
    if (on)
        state_.CustomHint().Loaded();
    else
        ResetHintStyle();
    state_.ProjectSettings().SetEnabled(on);
}

void TProjectOptionsForm::SelectFont()
{
    // The font dialog starts from the panel's font; a cancelled pick changes nothing.
    TFont chosen = Panel1->Font();
    if (!FontDialogService().PickFont(chosen))
        return;
    Panel1->SetFont(chosen);
    state_.ProjectSettings().SetHintFont(chosen);
    state_.CustomHint().SetHintFont(chosen);
    // Loaded follows the font change, as it does when the hint is switched on.
    state_.CustomHint().Loaded();
}

void TProjectOptionsForm::Button1Click()
{
    // Every field is written again, even those the handlers already wrote; the title is written
    // only here, since Edit1 has no change handler.
    TCustomHintLabel& holder = state_.ProjectSettings();
    TCustomhint& style = state_.CustomHint();
    holder.SetEnabled(CheckBox1->Checked());
    const THintDirection direction = TextToHintDirection(ComboBox1->Text());
    holder.SetHintDirection(direction);
    holder.SetHintColor(ColorBox1->Selected());
    holder.SetHintBorderColor(ColorBox2->Selected());
    holder.SetHintShadowColor(ColorBox3->Selected());
    holder.SetHintFont(Panel1->Font());
    holder.SetHintPauseTime(SpinEdit1->Value());
    holder.SetHintHidePauseTime(SpinEdit2->Value());
    holder.SetCaption(Edit1->Text());
    style.SetHintDirection(direction);
    style.SetHintColor(ColorBox1->Selected());
    style.SetHintBorderColor(ColorBox2->Selected());
    style.SetHintShadowColor(ColorBox3->Selected());
    style.SetHintFont(Panel1->Font());
    style.SetHintPauseTime(SpinEdit1->Value());
    style.SetHintHidePauseTime(SpinEdit2->Value());
    // Set before closing so CloseQuery does not put the snapshot back over these values.
    ButtonClosed = true;
    CloseWith(mrOk);
}

void TProjectOptionsForm::RestoreSaved()
{
    // Without a snapshot (LoadSettings not called, or CloseQuery already dropped it) there is
    // nothing to undo; the title needs no undo because only OK writes it.
    if (!saved_)
        return;
    const TCustomHintLabel& saved = *saved_;
    TCustomHintLabel& holder = state_.ProjectSettings();
    TCustomhint& style = state_.CustomHint();
    holder.SetEnabled(saved.Enabled());
    holder.SetHintDirection(saved.HintDirection());
    holder.SetHintColor(saved.HintColor());
    holder.SetHintBorderColor(saved.HintBorderColor());
    holder.SetHintShadowColor(saved.HintShadowColor());
    holder.SetHintFont(saved.HintFont());
    holder.SetHintPauseTime(saved.HintPauseTime());
    holder.SetHintHidePauseTime(saved.HintHidePauseTime());
    style.SetHintDirection(saved.HintDirection());
    style.SetHintColor(saved.HintColor());
    style.SetHintBorderColor(saved.HintBorderColor());
    style.SetHintShadowColor(saved.HintShadowColor());
    style.SetHintFont(saved.HintFont());
    style.SetHintPauseTime(saved.HintPauseTime());
    style.SetHintHidePauseTime(saved.HintHidePauseTime());
    style.Loaded();
}

void TProjectOptionsForm::Button2Click()
{
    RestoreSaved();
    // Set after restoring so CloseQuery does not restore a second time.
    ButtonClosed = true;
    CloseWith(mrCancel);
}

bool TProjectOptionsForm::CloseQuery()
{
    // If the base refuses, the dialog stays open with its snapshot intact.
    if (!TDialogForm::CloseQuery())
        return false;
    // The close box cancels.
    if (!ButtonClosed)
        RestoreSaved();
    // The snapshot serves one showing only; a later Cancel without a new LoadSettings restores
    // nothing.
    saved_.reset();
    return true;
}

void TProjectOptionsForm::DoClose(TCloseAction& action)
{
    TDialogForm::DoClose(action);
    // Runs after the base close handling, for OK and Cancel alike.
    ResetHintStyle();
}
