#pragma once
// TColorBox: the class library's colour picker list. Its entries show a swatch and the colour's
// name without "cl": first "Custom..." (a colour chosen in the colour dialog), then the sixteen
// standard colours, the four extended ones, the system colours, "None" and "Default". A colour of
// no entry shows as the custom entry. A choice by the user runs OnChange.
#include <QColor>
#include <vector>

#include "classlib/Colors.h"
#include "classlib/Controls.h"

class QComboBox;

class TColorBox : public TWinControl {
    DECLARE_PERSISTENT(TColorBox, TWinControl)
public:
    explicit TColorBox(TComponent* owner);  // 145 x 22
    ~TColorBox() override;

    TColor Selected() const;
    void SetSelected(TColor color);  // no OnChange

    int ItemCount() const { return static_cast<int>(entries_.size()); }
    const AnsiString& ItemText(int index) const { return entries_.at(size_t(index)).first; }
    TColor ItemColor(int index) const { return entries_.at(size_t(index)).second; }
    int ItemIndex() const;

    TNotifyEvent OnChange;
    QComboBox* ComboWidget() const { return combo_; }

protected:
    QWidget* FocusWidget() override;
    void ApplyBounds() override;

private:
    void Chosen(int index);
    void ShowEntry(int index);

    QComboBox* combo_;
    std::vector<std::pair<AnsiString, TColor>> entries_;
    int shown_ = 1;  // the entry shown before the user's choice
};

// The name a colour box shows: "Black" for clBlack, "BtnFace" for clBtnFace; empty for a colour
// without a name.
AnsiString ColorBoxName(TColor color);
