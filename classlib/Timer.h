#pragma once
// TTimer: runs OnTimer every Interval milliseconds while Enabled. As in the class library, a timer
// with Interval 0 or without OnTimer never runs (a Qt timer with interval 0 would fire at once).
#include <QTimer>

#include "classlib/Component.h"
#include "classlib/ControlTypes.h"

class TTimer : public TComponent {
    DECLARE_PERSISTENT(TTimer, TComponent)
public:
    explicit TTimer(TComponent* owner);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    int Interval() const { return interval_; }
    void SetInterval(int ms);  // negative counts as 0
    // Setting the handler starts or stops the timer as well.
    void SetOnTimer(TNotifyEvent handler);
    const TNotifyEvent& OnTimer() const { return onTimer_; }

    // True while Qt's timer runs: Enabled, Interval above 0 and a handler set.
    bool Running() const { return timer_.isActive(); }
    // One tick, as when the interval has passed: runs OnTimer, catching what it raises.
    void Tick();

private:
    void Update();

    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 1000;
    TNotifyEvent onTimer_;
};
