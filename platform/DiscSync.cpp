#include "platform/DiscSync.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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

// Calls `each` with each regular file directly in the open folder `folder`, opened for reading
// (links are not followed: the save writes none), or with -1 for one that could not be opened.
// False when the folder could not be listed.
template <class Each>
bool ForEachFileIn(int folder, Each each)
{
    const int listed = ::dup(folder);
    if (listed < 0)
        return false;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return false;
    }
    ::rewinddir(dir);  // the copy shares its place in the listing with `folder`, which an earlier walk left at the end
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st;
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        const int file = ::openat(folder, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
        each(file);
        if (file >= 0)
            ::close(file);
    }
    ::closedir(dir);
    return true;
}

// Flushes each regular file directly in the open folder `folder`. The write-back of every file is
// started first and waited for after: flushed one after another, each new file of a busy disc could
// cost a journal commit of its own, where together they mostly share one.
bool SyncFilesIn(int folder)
{
    const bool listed = ForEachFileIn(folder, [](int file) {
        if (file >= 0)
            ::sync_file_range(file, 0, 0, SYNC_FILE_RANGE_WRITE);  // only a head start: fdatasync decides
    });
    bool done = listed;
    if (listed)
        ForEachFileIn(folder, [&](int file) {
            if (file < 0 || ::fdatasync(file) != 0)
                done = false;
        });
    return done;
}

class FileSystemSync : public IDiscSync {
public:
    bool SyncWritten(const std::string& path) override
    {
        const int fd = OpenForSync(path);
        if (fd < 0)
            return false;
        struct stat st;
        bool done = ::fstat(fd, &st) == 0;
        if (done && S_ISDIR(st.st_mode))
            done = SyncFilesIn(fd);
        done = ::fsync(fd) == 0 && done;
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
