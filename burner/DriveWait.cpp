// Waiting for a drive to become ready after a long operation. Each poll asks first and sleeps only
// while the drive still reports itself busy (ASC 04h), so a ready drive costs no wait; every sleep
// ends early on an abort, and every wait has its budget.
#include "burner/ScsiDevice.h"

bool TMySCSIDevice::WaitUntilReady(int budgetMs, int intervalMs)
{
    int remaining = budgetMs;
    auto busy = [this] { return LastAsc() == 0x04; };
    if (DVRQuirkDrive || SlowReadyDrive) {
        do {
            if (!Pause(1500))
                return false;
            remaining -= 1500;
            if (remaining < 0)
                break;
            TestUnitReady(5000);
        } while (busy());
    }
    bool senseBusy = false;
    if (MediaCodeValue == media::DvdRam) {
        senseBusy = true;
    } else {
        RefreshDiscInfo();
        while (busy()) {
            if (!Pause(intervalMs))
                return false;
            remaining -= intervalMs;
            if (remaining < 0)
                return false;
            RefreshDiscInfo();
        }
    }
    if (TestUnitReady(5000) && !senseBusy)
        return true;
    while (busy()) {
        if (!Pause(intervalMs))
            return false;
        remaining -= intervalMs;
        if (remaining < 0)
            return false;
        TestUnitReady(5000);
    }
    // The reason the drive gave for not being ready outlives the sense requests that follow it.
    const AnsiString notReady = LastErrorText();
    const auto fail = [this, &notReady] {
        std::lock_guard<std::mutex> lock(state_);
        if (lastErrorText_.empty())
            lastErrorText_ = notReady;
        return false;
    };
    for (;;) {
        uint8_t sense[40] = {};
        RequestSense(sense, 40);
        remaining -= intervalMs;
        if (remaining < 0)
            return fail();
        if (sense[12] == 0)
            return true;
        if (sense[12] == 0x3A)
            return fail();  // no disc, or an open tray: asking again changes nothing
        if (!Pause(intervalMs))
            return fail();
    }
}
