#pragma once
// TGroupBox: the class library's group box, a frame with its caption at the top left that holds
// other controls. Radio buttons placed in one group box exclude only each other.
#include "classlib/Controls.h"

class QGroupBox;

class TGroupBox : public TWinControl {
    DECLARE_PERSISTENT(TGroupBox, TWinControl)
public:
    explicit TGroupBox(TComponent* owner);  // 185 x 105
    ~TGroupBox() override;

protected:
    void ApplyBounds() override;
    void TextChanged() override;

private:
    QGroupBox* frame_;
};
