#pragma once
// TTrackBar: the class library's slider control. Position stays within Min and Max; every change
// of Position, by the user or by code, runs OnChange, as the class library reports it. OnEnter runs
// when the slider takes the keyboard focus.
#include <vector>

#include "classlib/Controls.h"

class QSlider;

enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
enum TTickStyle { tsNone, tsAuto, tsManual };
extern const std::vector<AnsiString> kTickMarkNames;
extern const std::vector<AnsiString> kTickStyleNames;

class TTrackBar : public TWinControl {
    DECLARE_PERSISTENT(TTrackBar, TWinControl)
public:
    explicit TTrackBar(TComponent* owner);  // 150 x 45, 0 to 10, ticks below, thumb 20
    ~TTrackBar() override;  // the slider goes first, so none of its signals reach a half-destroyed control

    int Min() const { return min_; }
    void SetMin(int value);
    int Max() const { return max_; }
    void SetMax(int value);
    int Position() const { return position_; }
    void SetPosition(int value);  // clamped to Min .. Max
    TTickMark TickMarks() const { return tickMarks_; }
    void SetTickMarks(TTickMark value);
    TTickStyle TickStyle() const { return tickStyle_; }
    void SetTickStyle(TTickStyle value);
    int ThumbLength() const { return thumbLength_; }
    void SetThumbLength(int value) { thumbLength_ = value; }
    int Frequency() const { return frequency_; }
    void SetFrequency(int value);

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;

protected:
    QWidget* FocusWidget() override;
    void ApplyBounds() override;

private:
    void ApplyRange();
    void ApplyTicks();
    void Changed();

    QSlider* slider_;
    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    TTickMark tickMarks_ = tmBottomRight;
    TTickStyle tickStyle_ = tsAuto;
    int thumbLength_ = 20;
    int frequency_ = 1;
    bool applying_ = false;  // our own change of the slider, reported once by SetPosition
};
