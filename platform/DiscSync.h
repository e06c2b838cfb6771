#pragma once
// Putting what was written on disc: a save that must survive a power cut, not only a killed
// program, asks the file system to flush its new files before it renames them into place, and the
// folder holding the renamed names after. One service, so that a test can see when each flush
// happens against what the folder holds then.
#include <memory>
#include <string>

#include "platform/ServiceSlot.h"

namespace platform {

class IDiscSync {
public:
    virtual ~IDiscSync() = default;
    // Flushes everything written to the file system that holds `path` (one call for many files).
    // False when the file system refused.
    virtual bool SyncFileSystem(const std::string& path) = 0;
    // Flushes the folder `path` itself: the names it holds, renames included. False when refused.
    virtual bool SyncFolder(const std::string& path) = 0;
};

IDiscSync& DiscSync();
// Installs a replacement and returns the previous one; nullptr brings back the file system's own.
std::unique_ptr<IDiscSync> SetDiscSync(std::unique_ptr<IDiscSync> sync);
using ScopedDiscSync = ScopedService<IDiscSync, &SetDiscSync>;

}  // namespace platform
