#include "classlib/Waiter.h"

#include <QEventLoop>
#include <QTimer>

namespace {
std::unique_ptr<IWaiter>& slot()
{
    static std::unique_ptr<IWaiter> waiter;
    return waiter;
}
}  // namespace

IWaiter& Waiter()
{
    if (!slot())
        slot() = std::make_unique<EventLoopWaiter>();
    return *slot();
}

std::unique_ptr<IWaiter> SetWaiter(std::unique_ptr<IWaiter> waiter)
{
    std::unique_ptr<IWaiter> previous = std::move(slot());
    slot() = std::move(waiter);
    return previous;
}

void EventLoopWaiter::Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void DelayWithMessages(int ms)
{
    for (long long waited = 0; waited < ms; waited += kWaitSliceMs)
        Waiter().Wait(kWaitSliceMs);
}
