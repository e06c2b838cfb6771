/*
 * Turns an already handled Qt mouse event into the sink's calls in the class library's order, with
 * a guarded pointer that tracks whether the control still exists.
 */
#include "classlib/MouseReport.h"

#include <QPointer>

#include "classlib/Application.h"

void ReportMouseEvent(const QMouseEvent& event, const QPoint& p, TMouseSink& sink, const QObject* alive)
{
    const TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons());
    const auto button = MouseButtonOf(event.button());
    // The QPointer becomes null once a handler deletes the watched object, which lets the later
    // calls check it.
    const QPointer<const QObject> control(alive);
    switch (event.type()) {
    case QEvent::MouseMove: CallGuarded([&] { sink.MouseMove(shift, p.x(), p.y()); }); break;
    case QEvent::MouseButtonPress:
        if (!button)
            break;
        // Pressed runs unguarded and unchecked, straight before MouseDown.
        sink.Pressed(*button, p);
        CallGuarded([&] { sink.MouseDown(*button, shift, p.x(), p.y()); });
        break;
    case QEvent::MouseButtonRelease:
        if (!button)
            break;
        CallGuarded([&] { sink.Released(*button, p); });
        // Released may free the control, so MouseUp runs only if it is still alive. Only a left
        // double click reports DblClick.
        if (control)
            CallGuarded([&] { sink.MouseUp(*button, shift, p.x(), p.y()); });
        break;
    case QEvent::MouseButtonDblClick:
        if (!button)
            break;
        if (*button == mbLeft)
            CallGuarded([&] { sink.DblClick(); });
        if (control)
            CallGuarded([&] { sink.MouseDown(*button, shift | ShiftBit(ssDouble), p.x(), p.y()); });
        break;
    default: break;
    }
}
