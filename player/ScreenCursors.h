#pragma once
// The screen's numbered cursor slots as the pages fill them from cursor files. A control given a
// slot shows whatever cursor the slot holds now: a page wired later that loads another file into
// the same slot changes the cursor of every control on that slot. Animated cursors step on a timer
// while the pointer is over one of their controls, and only that control follows each step; the
// others take the step shown when the pointer comes over them. A page at rest does no work for its
// cursors, however many controls share one.
#include <QCursor>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "platform/CursorFile.h"

class TControl;

class TScreenCursors {
public:
    // Puts a cursor into a slot; the controls on the slot show it at once. Slots given the same
    // cursor share its frames.
    void SetCursor(int slot, std::shared_ptr<const platform::CursorFileData> cursor);
    bool HasCursor(int slot) const { return slots_.count(slot) != 0; }
    // The control shows the slot's cursor from now on (its Cursor property becomes the slot number).
    void Use(TControl* control, int slot);
    // The step shown now, or nothing for an empty slot.
    std::optional<QCursor> Current(int slot) const;
    // Steps an animated slot on, as its timer does; the timer goes on while the pointer is over
    // one of the slot's controls.
    void Step(int slot);
    // Whether the slot's timer runs.
    bool Animating(int slot) const;
    void Clear() { slots_.clear(); }

private:
    class PointerWatch;
    struct Slot {
        std::shared_ptr<const platform::CursorFileData> Cursor;
        size_t Step = 0;
        std::unique_ptr<QTimer> Timer;
        std::unique_ptr<QObject> Watch;  // a PointerWatch: the pointer coming over the slot's controls
        std::vector<QPointer<QWidget>> Controls;
    };
    // The slot's step on every control, or only on those under the pointer.
    void Apply(Slot& slot, bool underPointerOnly = false);
    // The pointer came over a control of the slot.
    void Entered(int slot, QWidget& control);
    std::map<int, Slot> slots_;
};

TScreenCursors& ScreenCursors();
