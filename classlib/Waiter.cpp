/*
 * Keeps the process-wide waiter in a service slot whose default is EventLoopWaiter.
 * DelayWithMessages is built on it as a loop of fixed slices.
 */
#include "classlib/Waiter.h"

#include <QEventLoop>
#include <QTimer>

namespace {
platform::ServiceSlot<IWaiter, EventLoopWaiter>& WaiterSlot()
{
    static platform::ServiceSlot<IWaiter, EventLoopWaiter> waiter;
    return waiter;
}
}  // namespace

IWaiter& Waiter()
{
    return WaiterSlot().Get();
}

std::unique_ptr<IWaiter> SetWaiter(std::unique_ptr<IWaiter> waiter)
{
    return WaiterSlot().Set(std::move(waiter));
}

void EventLoopWaiter::Wait(int ms)
{
    QEventLoop loop;
    // The timer is tied to the loop and quits only that loop. exec blocks here while other events
    // are served.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void DelayWithMessages(int ms)
{
    // The long long counter cannot overflow as it steps past an ms near INT_MAX.
    for (long long waited = 0; waited < ms; waited += kWaitSliceMs)
        Waiter().Wait(kWaitSliceMs);
}
