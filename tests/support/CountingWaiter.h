#pragma once
#include <functional>

#include "classlib/Waiter.h"

// The fake: counts slices and their milliseconds and runs OnSlice for each (a test ticks timers
// there); nothing waits.
class CountingWaiter : public IWaiter {
public:
    int Slices = 0;
    int Milliseconds = 0;
    std::function<void()> OnSlice;
    void Wait(int ms) override;
};
