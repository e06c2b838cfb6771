#pragma once
// Putting what was written on disc: a save that must survive a power cut, not only a killed
// program, flushes its new files before it renames them into place, and the folder holding the
// renamed names after. Only the save's own files are flushed, never the whole file system: on a
// shared machine that would wait for everything every other account has written. One service, so
// that a test can see which files are flushed, and when, against what the folder holds then.
#include <memory>
#include <string>
#include <vector>

#include "platform/ServiceSlot.h"

namespace platform {

class IDiscSync {
public:
    virtual ~IDiscSync() = default;
    // Flushes the files `names` of the folder `folder` (each looked up by its name there, a link not
    // followed), then the folder's own names. False when the file system refused, or a file or the
    // folder could not be opened.
    virtual bool SyncFilesIn(const std::string& folder, const std::vector<std::string>& names) = 0;
    // Flushes the file at `path`. False when refused or not opened.
    virtual bool SyncWritten(const std::string& path) = 0;
    // Flushes the folder `path` itself: the names it holds, renames included. False when refused.
    virtual bool SyncFolder(const std::string& path) = 0;
};

IDiscSync& DiscSync();
// Installs a replacement and returns the previous one; nullptr brings back the file system's own.
std::unique_ptr<IDiscSync> SetDiscSync(std::unique_ptr<IDiscSync> sync);
using ScopedDiscSync = ScopedService<IDiscSync, &SetDiscSync>;

}  // namespace platform
