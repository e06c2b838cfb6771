#pragma once
// The screen's numbered cursor slots as the pages fill them from cursor files. A control given a
// slot shows whatever cursor the slot holds now: a page wired later that loads another file into
// the same slot changes the cursor of every control on that slot. Animated cursors step on a timer.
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
    // Steps an animated slot on, as its timer does.
    void Step(int slot);
    void Clear() { slots_.clear(); }

private:
    struct Slot {
        std::shared_ptr<const platform::CursorFileData> Cursor;
        size_t Step = 0;
        std::unique_ptr<QTimer> Timer;
        std::vector<QPointer<QWidget>> Controls;
    };
    void Apply(Slot& slot);
    std::map<int, Slot> slots_;
};

TScreenCursors& ScreenCursors();
