/*
 * Gives numbered cursor slots to controls and keeps each control showing its slot's current step.
 * SetCursor fills a slot and, for an animated cursor, gives it a single-shot timer and a
 * PointerWatch. Use moves a control onto one slot. The watch's Enter events go to Entered, which
 * shows the step and starts the timer. Each timeout runs Step, which moves to the next frame,
 * redraws only the controls under the pointer and restarts the timer only while the pointer stays
 * over one. Controls are held as QPointers, so destroyed widgets drop out of a slot.
 */
#include "player/ScreenCursors.h"

#include <QEvent>
#include <QPixmap>
#include <algorithm>
#include <optional>

#include "classlib/Controls.h"

namespace {
QCursor CursorOf(const platform::CursorStep& step)
{
    return QCursor(QPixmap::fromImage(step.Image), step.HotSpot.x(), step.HotSpot.y());
}
}  // namespace

// An event filter that passes each Enter event on a watched widget to its slot; returning false
// lets the widget still receive the event.
class TScreenCursors::PointerWatch : public QObject {
public:
    PointerWatch(TScreenCursors& cursors, int slot) : cursors_(cursors), slot_(slot) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter)
            if (auto* control = qobject_cast<QWidget*>(watched))
                cursors_.Entered(slot_, *control);
        return false;
    }

private:
    TScreenCursors& cursors_;
    int slot_;
};

TScreenCursors& ScreenCursors()
{
    // A function-local static, so every caller shares one instance, built on the first call.
    static TScreenCursors cursors;
    return cursors;
}

void TScreenCursors::SetCursor(int slot, std::shared_ptr<const platform::CursorFileData> cursor)
{
    // A null cursor or one without steps leaves the slot as it was, so a stored cursor always has
    // a step at Steps[Step].
    if (!cursor || cursor->Steps.empty())
        return;
    Slot& s = slots_[slot];
    s.Cursor = std::move(cursor);
    s.Step = 0;
    // Drops the previous cursor's timer; a still cursor leaves the slot without one, so neither
    // Entered nor Step starts anything.
    s.Timer.reset();
    if (s.Cursor->Animated()) {
        s.Timer = std::make_unique<QTimer>();
        // Single-shot because each step restarts the timer with its own DisplayMs, so steps can
        // last different times.
        s.Timer->setSingleShot(true);
        QObject::connect(s.Timer.get(), &QTimer::timeout, [this, slot] { Step(slot); });
        // The watch is made once per slot and put on the controls already there; Use puts it on
        // controls that come later.
        if (!s.Watch) {
            s.Watch = std::make_unique<PointerWatch>(*this, slot);
            for (const QPointer<QWidget>& w : s.Controls)
                if (w)
                    w->installEventFilter(s.Watch.get());
        }
    }
    Apply(s);
    // Controls already under the pointer start animating now rather than at the next Enter event.
    for (const QPointer<QWidget>& w : s.Controls)
        if (w && w->underMouse())
            Entered(slot, *w);
}

void TScreenCursors::Use(TControl* control, int slot)
{
    if (!control)
        return;
    // A control is on at most one slot: it leaves every slot first, and destroyed widgets are
    // pruned on the way.
    for (auto& [number, s] : slots_)
        std::erase_if(s.Controls, [control](const QPointer<QWidget>& w) { return !w || w == control; });
    control->SetCursor(static_cast<TCursor>(slot));
    auto it = slots_.find(slot);
    // For an empty slot only the Cursor property is set; the control joins no list, so a later
    // SetCursor on that slot does not reach it.
    if (it == slots_.end())
        return;
    Slot& s = it->second;
    s.Controls.emplace_back(control);
    if (s.Watch)
        control->installEventFilter(s.Watch.get());
    control->setCursor(CursorOf(s.Cursor->Steps[s.Step]));
    if (control->underMouse())
        Entered(slot, *control);
}

bool TScreenCursors::Animating(int slot) const
{
    auto it = slots_.find(slot);
    return it != slots_.end() && it->second.Timer && it->second.Timer->isActive();
}

void TScreenCursors::Entered(int slot, QWidget& control)
{
    auto it = slots_.find(slot);
    if (it == slots_.end())
        return;
    Slot& s = it->second;
    if (std::find(s.Controls.begin(), s.Controls.end(), &control) == s.Controls.end())
        return;  // the control has gone over to another slot
    control.setCursor(CursorOf(s.Cursor->Steps[s.Step]));
    if (s.Timer && !s.Timer->isActive())
        s.Timer->start(s.Cursor->Steps[s.Step].DisplayMs);
}

std::optional<QCursor> TScreenCursors::Current(int slot) const
{
    auto it = slots_.find(slot);
    if (it == slots_.end())
        return std::nullopt;
    return CursorOf(it->second.Cursor->Steps[it->second.Step]);
}

void TScreenCursors::Step(int slot)
{
    auto it = slots_.find(slot);
    if (it == slots_.end() || !it->second.Cursor->Animated())
        return;
    Slot& s = it->second;
    // Wraps around: with four steps, step 3 is followed by step 0.
    s.Step = (s.Step + 1) % s.Cursor->Steps.size();
    Apply(s, true);
    const bool pointerOver = std::any_of(s.Controls.begin(), s.Controls.end(),
                                         [](const QPointer<QWidget>& w) { return w->underMouse(); });
    // The timer goes on only while the pointer is over a control of the slot; once stopped, the
    // next Entered starts it again.
    if (s.Timer && pointerOver)
        s.Timer->start(s.Cursor->Steps[s.Step].DisplayMs);
    else if (s.Timer)
        s.Timer->stop();
}

void TScreenCursors::Apply(Slot& slot, bool underPointerOnly)
{
    // Destroyed widgets are pruned before the loop dereferences each pointer.
    std::erase_if(slot.Controls, [](const QPointer<QWidget>& w) { return !w; });
    std::optional<QCursor> cursor;
    for (const QPointer<QWidget>& w : slot.Controls) {
        if (underPointerOnly && !w->underMouse())
            continue;
        // The QCursor is built at most once per call, and only when some control takes it.
        if (!cursor)
            cursor = CursorOf(slot.Cursor->Steps[slot.Step]);
        w->setCursor(*cursor);
    }
}
