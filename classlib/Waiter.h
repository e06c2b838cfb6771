#pragma once
// The waiter: timed waits on the user-interface thread that keep serving the event queue, in
// slices of 100 ms. Production waits each slice in a nested event loop; a test installs a fake
// that counts the slices and runs its own step for each instead of waiting.
#include <memory>

#include "platform/ServiceSlot.h"

class IWaiter {
public:
    virtual ~IWaiter() = default;
    // Waits `ms` milliseconds while timers, input and painting go on.
    virtual void Wait(int ms) = 0;
};

IWaiter& Waiter();
// Installs a replacement and returns the previous one; nullptr brings back the event-loop waiter.
std::unique_ptr<IWaiter> SetWaiter(std::unique_ptr<IWaiter> waiter);
using ScopedWaiter = platform::ScopedService<IWaiter, &SetWaiter>;

// Each slice is a nested event loop ended by a single-shot timer. Once the application is
// terminated a nested loop returns at once, so no wait outlives the program's end.
class EventLoopWaiter : public IWaiter {
public:
    void Wait(int ms) override;
};

constexpr int kWaitSliceMs = 100;

// Waits while serving messages: while the time waited is below `ms`, one 100 ms slice more. A
// value of 0 or less returns at once; every slice started counts fully (250 ms waits 300 ms).
void DelayWithMessages(int ms);
