#pragma once
// TUpDown: the class library's pair of arrow buttons that step a Position between Min and Max.
// With an associated control, the position shows as that control's text. A click on an arrow
// steps by Increment and runs OnClick; Wrap carries the position from one end to the other.
#include "classlib/Controls.h"

class QToolButton;

enum TUDBtnType { btNext, btPrev };

class TUpDown : public TWinControl {
    DECLARE_PERSISTENT(TUpDown, TWinControl)
public:
    explicit TUpDown(TComponent* owner);  // 17 x 25, 0 to 100

    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Position() const { return position_; }
    void SetPosition(int value);  // clamped; the associated control shows it
    int Increment() const { return increment_; }
    void SetIncrement(int value) { increment_ = value; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool value) { wrap_ = value; }
    TControl* Associate() const { return associate_; }
    void SetAssociate(TControl* control);

    // A user's click on an arrow; the control's own click stays callable beside it.
    using TWinControl::Click;
    void Click(TUDBtnType button);
    std::function<void(TComponent* Sender, TUDBtnType Button)> OnClick;

protected:
    void ApplyBounds() override;

private:
    QToolButton* up_;
    QToolButton* down_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int increment_ = 1;
    bool wrap_ = false;
    TControl* associate_ = nullptr;
};
