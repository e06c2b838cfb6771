/*
 * Tests DelayWithMessages, which waits in 100 ms slices through the installed waiter. A counting
 * waiter records how a delay is split, and the default waiter is checked to serve timers while it
 * waits.
 */
#include "classlib/Waiter.h"
#include "tests/support/CountingWaiter.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>


namespace {

TEST(Waiter, DelaysCountWholeSlicesOf100Ms)
{
    struct Case {
        int ms;
        int slices;
    } cases[] = {{0, 0}, {-5, 0}, {1, 1}, {100, 1}, {250, 3}, {300, 3}, {301, 4}};
    for (const Case& c : cases) {
        auto counting = std::make_unique<CountingWaiter>();
        CountingWaiter& waiter = *counting;
        // The reference is taken before ownership moves into the scope, which installs the
        // counting waiter only for this iteration.
        ScopedWaiter scope(std::move(counting));
        DelayWithMessages(c.ms);
        EXPECT_EQ(waiter.Slices, c.slices) << c.ms;
        EXPECT_EQ(waiter.Milliseconds, 100 * c.slices) << c.ms;
    }
}

TEST(Waiter, TheEventLoopWaiterServesTimersWhileItWaits)
{
    TestApp();
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    DelayWithMessages(150);  // two slices
    EXPECT_TRUE(fired);
    EXPECT_GE(clock.elapsed(), 190);
}

}  // namespace
