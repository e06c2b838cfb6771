/*
 * Wraps a QTimer as a component. Each setter stores its value, then Update stops the QTimer and
 * restarts it only when all three settings allow it. The QTimer's timeout calls Tick, which runs
 * the handler through CallGuarded.
 */
#include "classlib/Timer.h"

#include "classlib/Application.h"
#include "classlib/PropBuilders.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner)
{
    // Using timer_ as the context object drops the connection together with the member timer.
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Tick(); });
}

const TPropTable& TTimer::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TComponent::StaticProps());
        t.Add(props::Bool<TTimer>("Enabled", PROP_ACCESS(TTimer, Enabled), true));
        t.Add(props::Int<TTimer>("Interval", PROP_ACCESS(TTimer, Interval), 1000, "Cardinal"));
        return t;
    }();
    return table;
}

void TTimer::SetEnabled(bool value)
{
    enabled_ = value;
    Update();
}

void TTimer::SetInterval(int ms)
{
    // For example, -5 is stored as 0, and Update then leaves the timer stopped.
    interval_ = ms < 0 ? 0 : ms;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler)
{
    onTimer_ = std::move(handler);
    Update();
}

void TTimer::Update()
{
    // Setting any of the three restarts the count, as the class library re-creates its timer.
    timer_.stop();
    if (enabled_ && interval_ > 0 && onTimer_)
        timer_.start(interval_);
}

void TTimer::Tick()
{
    if (onTimer_)
        CallGuarded([this] { onTimer_(this); });
}
