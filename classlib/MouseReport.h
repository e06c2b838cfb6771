#pragma once
// Reporting mouse events that a control's Qt widget has already handled, in the class library's
// order. The edit, memo and list controls each relay their inner widget's events through this.
#include <QMouseEvent>
#include <QPoint>

#include "classlib/Input.h"

// The control's side of the reports. Pressed runs before MouseDown; Released runs before MouseUp
// and is where a control that decides its own clicks reports one.
class TMouseSink {
public:
    virtual ~TMouseSink() = default;
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y) = 0;
    virtual void MouseMove(TShiftState shift, int x, int y) = 0;
    virtual void DblClick() = 0;
    virtual void Pressed(TMouseButton, const QPoint&) {}
    virtual void Released(TMouseButton, const QPoint&) {}
};

// Reports one event at `p` (control coordinates). A double click is DblClick, then a press marked
// ssDouble. Every report runs at the Qt boundary (exceptions go to the application); once `alive`
// is gone, because a handler freed the control, the later reports of the event are skipped.
void ReportMouseEvent(const QMouseEvent& event, const QPoint& p, TMouseSink& sink, const QObject* alive);
