#pragma once
// TSpinEdit: the class library's number box with up and down arrows. Value stays within MinValue
// and MaxValue (both 0: no bounds); every change of Value, typed or set in code, runs OnChange.
#include "classlib/Controls.h"

class QSpinBox;

// The number a spin box's text stands for, as the class library reads it: text that is no whole
// number reads as the minimum; a number is held to min..max.
int SpinEditValue(const AnsiString& text, int min, int max);

class TSpinEdit : public TWinControl {
    DECLARE_PERSISTENT(TSpinEdit, TWinControl)
public:
    explicit TSpinEdit(TComponent* owner);  // 121 x 22, no bounds
    ~TSpinEdit() override;  // the Qt box goes first, so none of its signals reach a half-destroyed control

    int MinValue() const { return min_; }
    void SetMinValue(int value);
    int MaxValue() const { return max_; }
    void SetMaxValue(int value);
    // The number the box shows; while the user types, the typed text read by SpinEditValue.
    int Value() const;
    void SetValue(int value);
    QSpinBox* SpinWidget() const { return box_; }

    TNotifyEvent OnChange;

protected:
    QWidget* FocusWidget() override;
    void ApplyBounds() override;

private:
    int Bounded(int value) const;
    void ApplyRange();

    QSpinBox* box_;
    int min_ = 0;
    int max_ = 0;
    int value_ = 0;
    bool applying_ = false;
};
