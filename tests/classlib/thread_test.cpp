/*
 * Tests TThread and the synchronisation helpers built on it. A thread starts only on Start and
 * reports its return value and any thrown exception's message through WaitFor and FatalMessage. It
 * can also hand calls to the user-interface thread. TCriticalSection is checked with standard lock
 * guards and condition variables and for reentry by its owner, and TProgressState as the channel
 * between a reporting worker and a cancelling thread.
 */
#include "classlib/Thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <condition_variable>
#include <mutex>

#include "classlib/Progress.h"
#include "classlib/SyncObjs.h"
#include "tests/support/TestApp.h"

namespace {

// A worker that counts until told to stop, waiting on a condition variable between steps.
class Counter : public TThread {
public:
    std::atomic<int> Steps{0};
    std::atomic<bool> ThrowIt{false};

protected:
    // Throws before the loop when ThrowIt is set; otherwise it counts steps until Terminate is
    // called, and only then sets the value WaitFor returns.
    void Execute() override
    {
        if (ThrowIt)
            throw Exception("worker failed");
        while (!Terminated()) {
            ++Steps;
            std::this_thread::yield();
        }
        ReturnValue = 7;
    }
};

TEST(TThread, CreatedSuspendedRunsOnlyAfterStart)
{
    Counter t;
    // The pause gives a thread that had started by itself time to count, so Steps still at zero
    // shows that construction leaves it suspended.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(t.Steps.load(), 0);
    EXPECT_FALSE(t.Finished());
    t.Start();
    // Waits until the worker has really run before stopping it, so the 7 proves that Execute left
    // its loop normally.
    while (t.Steps.load() == 0)
        std::this_thread::yield();
    t.Terminate();
    EXPECT_EQ(t.WaitFor(), 7);
    EXPECT_TRUE(t.Finished());
    EXPECT_TRUE(t.FatalMessage().empty());
}

TEST(TThread, AnExceptionInExecuteIsKeptNotFatal)
{
    Counter t;
    t.ThrowIt = true;
    t.Start();
    t.WaitFor();
    EXPECT_EQ(t.FatalMessage(), "worker failed");
}

TEST(TThread, WaitForOnANeverStartedThreadReturns)
{
    Counter t;
    EXPECT_EQ(t.WaitFor(), 0);
}

class Caller : public TThread {
public:
    std::function<void()> Work;

protected:
    void Execute() override { Work(); }
};

// Synchronize blocks until the user-interface thread has run the call; Queue returns at once and
// the call runs later on the user-interface thread.
TEST(TThread, SynchronizeAndQueueRunOnTheUserInterfaceThread)
{
    TestApp();
    std::atomic<bool> syncOnMain{false}, queuedOnMain{false};
    std::atomic<int> order{0};
    int syncSeen = -1;
    QEventLoop loop;
    Caller t;
    t.Work = [&] {
        TThread::Synchronize([&] { syncOnMain = TThread::IsMainThread(); });
        // Synchronize has returned by now and the queued call comes later, so this increment sees
        // 0 and the queued one makes 2.
        syncSeen = order.fetch_add(1);
        TThread::Queue([&] {
            queuedOnMain = TThread::IsMainThread();
            order.fetch_add(1);
            loop.quit();
        });
    };
    t.Start();
    // Caps the wait at five seconds so that an undelivered call fails the test instead of hanging;
    // normally the queued call quits the loop.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    t.WaitFor();
    EXPECT_TRUE(syncOnMain.load());
    EXPECT_TRUE(queuedOnMain.load());
    EXPECT_EQ(syncSeen, 0);
    EXPECT_EQ(order.load(), 2);
}

// A producer and a consumer hand items over under the critical section with a condition
// variable; nothing is lost and nothing polls.
TEST(TCriticalSection, GuardsAQueueWithAConditionVariable)
{
    TCriticalSection lock;
    std::condition_variable_any ready;
    std::vector<int> queue;
    long long sum = 0;
    Caller producer;
    producer.Work = [&] {
        for (int i = 1; i <= 10000; ++i) {
            std::lock_guard<TCriticalSection> guard(lock);
            queue.push_back(i);
            ready.notify_one();
        }
    };
    producer.Start();
    int taken = 0;
    while (taken < 10000) {
        std::unique_lock<TCriticalSection> guard(lock);
        // The predicate covers items pushed before the consumer began to wait and spurious
        // wake-ups; each wake drains the whole queue.
        ready.wait(guard, [&] { return !queue.empty(); });
        for (int v : queue)
            sum += v;
        taken += int(queue.size());
        queue.clear();
    }
    producer.WaitFor();
    // 1 + 2 + ... + 10000 is 50005000, so any lost or doubled item changes the sum.
    EXPECT_EQ(sum, 10000LL * 10001 / 2);
}

TEST(TCriticalSection, IsReentrantForItsOwner)
{
    TCriticalSection lock;
    lock.Enter();
    // The owner's second entry succeeds, so two Leave calls are needed before another thread can
    // take the lock.
    EXPECT_TRUE(lock.TryEnter());
    lock.Leave();
    lock.Leave();
    std::atomic<bool> got{false};
    Caller other;
    other.Work = [&] {
        got = lock.TryEnter();
        if (got)
            lock.Leave();
    };
    other.Start();
    other.WaitFor();
    EXPECT_TRUE(got.load());
}

TEST(TProgressState, WorkerReportsAndWindowCancels)
{
    TProgressState state;
    Caller worker;
    std::atomic<int64_t> lastStep{-1};
    worker.Work = [&] {
        // Cancellation is checked only at the loop head, so after each report lastStep is always
        // set, and the final Position equals it.
        for (int64_t i = 0; i < 1000000 && !state.CancelRequested(); ++i) {
            state.ReportProgress(i, 1000000);
            lastStep = i;
            if (i == 10)
                state.ReportText("--- HALF WAY");
        }
    };
    worker.Start();
    while (lastStep.load() < 100)
        std::this_thread::yield();
    state.RequestCancel();
    worker.WaitFor();
    EXPECT_LT(lastStep.load(), 999999);
    EXPECT_EQ(state.Position(), lastStep.load());
    EXPECT_EQ(state.Total(), 1000000);
    EXPECT_EQ(state.Text(), "--- HALF WAY");
}

}  // namespace
