#include "player/ScreenCursors.h"

#include <QPixmap>

#include "classlib/Controls.h"

namespace {
QCursor CursorOf(const platform::CursorStep& step)
{
    return QCursor(QPixmap::fromImage(step.Image), step.HotSpot.x(), step.HotSpot.y());
}
}  // namespace

TScreenCursors& ScreenCursors()
{
    static TScreenCursors cursors;
    return cursors;
}

void TScreenCursors::SetCursor(int slot, std::shared_ptr<const platform::CursorFileData> cursor)
{
    if (!cursor || cursor->Steps.empty())
        return;
    Slot& s = slots_[slot];
    s.Cursor = std::move(cursor);
    s.Step = 0;
    s.Timer.reset();
    if (s.Cursor->Animated()) {
        s.Timer = std::make_unique<QTimer>();
        s.Timer->setSingleShot(true);
        QObject::connect(s.Timer.get(), &QTimer::timeout, [this, slot] { Step(slot); });
        s.Timer->start(s.Cursor->Steps[0].DisplayMs);
    }
    Apply(s);
}

void TScreenCursors::Use(TControl* control, int slot)
{
    if (!control)
        return;
    for (auto& [number, s] : slots_)
        std::erase_if(s.Controls, [control](const QPointer<QWidget>& w) { return !w || w == control; });
    control->SetCursor(static_cast<TCursor>(slot));
    auto it = slots_.find(slot);
    if (it == slots_.end())
        return;
    it->second.Controls.emplace_back(control);
    Apply(it->second);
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
    s.Step = (s.Step + 1) % s.Cursor->Steps.size();
    Apply(s);
    if (s.Timer)
        s.Timer->start(s.Cursor->Steps[s.Step].DisplayMs);
}

void TScreenCursors::Apply(Slot& slot)
{
    const QCursor cursor = CursorOf(slot.Cursor->Steps[slot.Step]);
    std::erase_if(slot.Controls, [](const QPointer<QWidget>& w) { return !w; });
    for (const QPointer<QWidget>& w : slot.Controls)
        w->setCursor(cursor);
}
