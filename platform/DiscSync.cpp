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

bool SyncOpened(int fd)
{
    if (fd < 0)
        return false;
    const bool done = ::fsync(fd) == 0;
    ::close(fd);
    return done;
}

// Calls `each` with each of the files `names` of the open folder `folder`, opened for reading (a
// link not followed), or with -1 for one that could not be opened.
template <class Each>
void ForEachFileNamed(int folder, const std::vector<std::string>& names, Each each)
{
    for (const std::string& name : names) {
        const int file = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        each(file);
        if (file >= 0)
            ::close(file);
    }
}

// Flushes the files `names` of the open folder `folder`. The write-back of every file is started
// first and waited for after: flushed one after another, each new file of a busy disc could cost a
// journal commit of its own, where together they mostly share one. Each file is opened once for
// each, so that a folder of thousands of pages needs no more open files than one.
bool SyncFilesOf(int folder, const std::vector<std::string>& names)
{
    ForEachFileNamed(folder, names, [](int file) {
        if (file >= 0)
            ::sync_file_range(file, 0, 0, SYNC_FILE_RANGE_WRITE);  // only a head start: fdatasync decides
    });
    bool done = true;
    ForEachFileNamed(folder, names, [&](int file) {
        if (file < 0 || ::fdatasync(file) != 0)
            done = false;
    });
    return done;
}

class FileSystemSync : public IDiscSync {
public:
    bool SyncFilesIn(const std::string& folder, const std::vector<std::string>& names) override
    {
        const int fd = OpenForSync(folder);
        if (fd < 0)
            return false;
        const bool files = SyncFilesOf(fd, names);
        return SyncOpened(fd) && files;
    }
    bool SyncWritten(const std::string& path) override { return SyncOpened(OpenForSync(path)); }
    bool SyncFolder(const std::string& path) override { return SyncOpened(OpenForSync(path)); }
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
