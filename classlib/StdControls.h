#pragma once
// The class library's standard windowed controls over Qt widgets: push button, single-line edit,
// check box and radio button.
//
// Each control holds one Qt widget that fills it. The Qt widget handles a mouse message first and
// the control reports it afterwards (OnMouseDown, OnMouseMove, OnMouseUp, OnDblClick), as the class
// library reports a message after the control's window procedure; Click runs when the Qt widget is
// clicked, by mouse or keyboard, before the release is reported.
#include <vector>

#include "classlib/BorderStyle.h"
#include "classlib/Controls.h"

class QAbstractButton;
class QLineEdit;

using TBorderStyle = TFormBorderStyle;  // bsNone or bsSingle
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// The base of the push button, check box and radio button.
class TButtonControl : public TWinControl {
    DECLARE_PERSISTENT(TButtonControl, TWinControl)
public:
    ~TButtonControl() override;  // the Qt button goes first, so none of its signals reach a half-destroyed control

    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    // The smallest size that shows the caption whole, as it shows (broken at word ends when
    // WordWrap is set), beside the button's own parts (face, indicator, margins), in the control's
    // font and the installed face.
    QSize FittingSize() const;

    static TPropInfo PropWordWrap();

protected:
    // Takes ownership of the Qt button, which becomes the control's only child widget.
    TButtonControl(TComponent* owner, QAbstractButton* button);
    QAbstractButton* Button() const { return button_; }
    // The width left for the caption beside the button's own parts (indicator, margins).
    virtual int CaptionWidth() const = 0;
    // The Qt button was clicked; the state it toggled is read back before Click.
    virtual void ButtonClicked() { Click(); }
    // Puts the caption on the Qt button, broken into lines at word ends when WordWrap is set.
    void ApplyCaption();

    QWidget* FocusWidget() override;
    void ApplyBounds() override;
    void TextChanged() override { ApplyCaption(); }
    void FontChanged() override;

private:
    QAbstractButton* button_;
    bool wordWrap_ = false;
};

class TButton : public TButtonControl {
    DECLARE_PERSISTENT(TButton, TButtonControl)
public:
    explicit TButton(TComponent* owner);

    bool Default() const { return default_; }
    void SetDefault(bool value);

protected:
    int CaptionWidth() const override;

private:
    bool default_ = false;
};

class TCheckBox : public TButtonControl {
    DECLARE_PERSISTENT(TCheckBox, TButtonControl)
public:
    explicit TCheckBox(TComponent* owner);

    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    // taRightJustify: caption right of the box; taLeftJustify: left of it.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

protected:
    int CaptionWidth() const override;
    void ButtonClicked() override;

private:
    TCheckBoxState state_ = cbUnchecked;
    TAlignment alignment_ = taRightJustify;
};

// Radio buttons on one parent exclude each other: checking one clears the others. A checked radio
// button is the group's tab stop.
class TRadioButton : public TButtonControl {
    DECLARE_PERSISTENT(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* owner);

    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);

protected:
    int CaptionWidth() const override;
    void ButtonClicked() override;

private:
    bool checked_ = false;
    TAlignment alignment_ = taRightJustify;
};

class TEdit : public TWinControl {
    DECLARE_PERSISTENT(TEdit, TWinControl)
public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;  // the Qt edit goes first, as for the buttons

    // With AutoSize and a single border the height follows the font once the edit has a parent.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    // Typed and stored text is converted to this case.
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase value);
    // 0 (or less): no limit of our own; the Qt edit then holds up to 32767 characters.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int value);
    // #0: the text shows; any other character stands in for every character shown.
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char value);
    // The text is a host path (a folder or file of this machine): it shows as the host names it,
    // and what is typed is kept in the host's form, not through the code page.
    bool HoldsHostPath() const { return holdsHostPath_; }
    void SetHoldsHostPath(bool value);
    // The letters typed since the last call that the code page has no place for, each once, in the
    // order they were typed; the edit shows and keeps "?" for each. Asking forgets them.
    QString TakeLettersLost();

    // Runs whenever the text changes, typed or set.
    TNotifyEvent OnChange;

protected:
    QWidget* FocusWidget() override;
    void ApplyBounds() override;
    void TextChanged() override;
    void ColorChanged() override;
    void FontChanged() override;
    void ParentChanged() override;

private:
    void AdjustHeight();
    void TextEdited();
    void ApplyEditColor();  // the inner line edit's part of ColorChanged
    QString ShownEditText(const AnsiString& text) const;

    QLineEdit* edit_;
    bool autoSize_ = true;
    TBorderStyle borderStyle_ = bsSingle;
    TEditCharCase charCase_ = ecNormal;
    int maxLength_ = 0;
    char passwordChar_ = 0;
    bool holdsHostPath_ = false;
    QString lettersLost_;
};
