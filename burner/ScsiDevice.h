#pragma once
// The device base of the burner component. Until the drive layer exists it holds only what the
// image builder and the image-file writer use: the log event and the lock shared with the
// read-ahead and writer threads.
#include <cstdint>
#include <functional>

#include "classlib/SyncObjs.h"
#include "platform/SysException.h"

class TMySCSIDevice;
// Sender, message, level: 0 general, 1 progress, 3 capacity, 4 error.
using TOnDebugMsg = std::function<void(TMySCSIDevice* sender, const AnsiString& message, uint8_t mType)>;

class TMySCSIDevice {
public:
    TMySCSIDevice() = default;
    TMySCSIDevice(const TMySCSIDevice&) = delete;
    TMySCSIDevice& operator=(const TMySCSIDevice&) = delete;
    virtual ~TMySCSIDevice() = default;

    TOnDebugMsg OnShowMessage;
    void ShowMessage(const AnsiString& message, uint8_t mType)
    {
        if (OnShowMessage)
            OnShowMessage(this, message, mType);
    }

    void Lock() { criticalSection_.Enter(); }
    void Unlock() { criticalSection_.Leave(); }
    TCriticalSection& CriticalSection() { return criticalSection_; }

private:
    TCriticalSection criticalSection_;
};
