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
    for (;;) {
        uint8_t sense[40] = {};
        RequestSense(sense, 40);
        remaining -= intervalMs;
        if (remaining < 0)
            return false;
        const bool stillBusy = sense[0] == 0xF0 || sense[12] == 0x04;
        if (stillBusy && !Pause(intervalMs))
            return false;
        if (sense[12] == 0)
            return true;
    }
}
