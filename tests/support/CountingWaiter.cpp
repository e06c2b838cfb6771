/*
 * The counts are raised before OnSlice runs, so the hook already sees this slice counted.
 */
#include "tests/support/CountingWaiter.h"

void CountingWaiter::Wait(int ms)
{
    ++Slices;
    Milliseconds += ms;
    if (OnSlice)
        OnSlice();
}
