#include "platform/DiscSync.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/Files.h"

namespace platform {

namespace {

// Opens the folder or file for a flush only: no link at the path itself is followed further than
// the host path resolves it, and nothing is read or written.
int OpenForSync(const std::string& path)
{
    return ::open(HostPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
}

class FileSystemSync : public IDiscSync {
public:
    bool SyncFileSystem(const std::string& path) override
    {
        const int fd = OpenForSync(path);
        if (fd < 0)
            return false;
        const bool done = ::syncfs(fd) == 0;
        ::close(fd);
        return done;
    }
    bool SyncFolder(const std::string& path) override
    {
        const int fd = OpenForSync(path);
        if (fd < 0)
            return false;
        const bool done = ::fsync(fd) == 0;
        ::close(fd);
        return done;
    }
};

ServiceSlot<IDiscSync, FileSystemSync>& syncSlot()
{
    static ServiceSlot<IDiscSync, FileSystemSync> slot;
    return slot;
}

}  // namespace

IDiscSync& DiscSync() { return syncSlot().Get(); }

std::unique_ptr<IDiscSync> SetDiscSync(std::unique_ptr<IDiscSync> sync) { return syncSlot().Set(std::move(sync)); }

}  // namespace platform
