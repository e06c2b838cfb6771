#pragma once
// Follows a blank or format that StartErase began on a rewritable disc: waits for the drive,
// writes the zero runs a DVD+RW or DVD-RAM needs, tidies the drive up and reports the end through
// OnEraseDone on the user-interface thread. Every wait ends early when the device cancels its
// waits (the program closing), and every loop is bounded by the erase's expected time.
#include <atomic>
#include <cstdint>
#include <functional>

#include "classlib/Thread.h"

class TMySCSIDevice;

class TEraseThread : public TThread {
public:
    // With `waitFirst`, the thread itself waits for the drive to become ready and sends the
    // erase command before it follows the erase.
    TEraseThread(TMySCSIDevice& device, int mediaCode, uint16_t expectedSeconds, bool waitFirst)
        : device_(device), mediaCode_(mediaCode), expectedSeconds_(expectedSeconds), waitFirst_(waitFirst)
    {
    }
    ~TEraseThread() override { WaitFor(); }
    int Progress() const { return progress_; }
    // Called on the thread as its last step, with whether the erase failed.
    std::function<void(bool withError)> OnEnd;

protected:
    void Execute() override;

private:
    void Step(int seconds);
    bool Busy() const;
    void TurElseWait();
    bool Begin();  // the waits and the command that the caller left to the thread
    void Follow();
    TMySCSIDevice& device_;
    int mediaCode_;
    uint16_t expectedSeconds_;
    bool waitFirst_;
    int elapsed_ = 0;
    std::atomic<int> progress_{0};
};
