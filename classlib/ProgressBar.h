#pragma once
// TProgressBar: the class library's progress bar. Position stays within Min and Max; a change shows
// at once (the bar repaints without serving the event queue, so long work on the user-interface
// thread can report through it).
#include "classlib/Controls.h"

class QProgressBar;

class TProgressBar : public TWinControl {
    DECLARE_PERSISTENT(TProgressBar, TWinControl)
public:
    explicit TProgressBar(TComponent* owner);  // 150 x 16, 0 to 100
    ~TProgressBar() override;

    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Position() const { return position_; }
    void SetPosition(int value);  // clamped to Min .. Max

protected:
    void ApplyBounds() override;

private:
    void Apply();

    QProgressBar* bar_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};
