#pragma once
// Turns a test that hangs into one failed test with a reason, so that a share of tests goes on and
// a run names its cause at once instead of waiting for CTest's limit.
//
// When a test has run longer than its limit, the watch asks the test's own thread (through its
// event loop, where a modal window or a nested loop waits) to fail the test with the windows it sees
// and to close every modal window and pop-up, which ends the wait. When the test still runs after a
// grace period (its thread is not serving events), the watch writes what it knows and ends the
// process, which CTest reports as a failure.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class HangWatch : public testing::EmptyTestEventListener {
public:
    HangWatch(std::chrono::milliseconds limit, std::chrono::milliseconds grace);
    ~HangWatch() override;

    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

    // The limit a test program runs its tests under: PELLDRIN_TEST_HANG_SECONDS when set to a
    // positive number, none when set to 0 (the program runs without a watch), else `fallback`.
    static std::optional<std::chrono::milliseconds> LimitFromEnvironment(std::chrono::milliseconds fallback);

private:
    void watch();

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::chrono::milliseconds limit_;
    const std::chrono::milliseconds grace_;
    uint64_t test_ = 0;  // counts the tests started; a step of the watch acts only on its own test
    bool running_ = false;
    bool stopping_ = false;
    std::string name_;
    std::chrono::steady_clock::time_point started_;
    std::thread thread_;
};

// The visible top-level windows of this process (class, object name, title; the modal one and the
// pop-up marked) and, for a file dialog, its folder and name box: what a hung test was waiting on.
std::string DescribeOpenWindows();

// Closes every modal window and pop-up of this process (dialogs rejected, other windows closed).
// Returns how many it closed.
int CloseModalWindows();
