#include "platform/FlushedFiles.h"

#include <time.h>

namespace platform {

namespace {

int64_t Nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

int64_t TFlushedFiles::ClockNs()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

bool TFlushedFiles::Holds(const FileStamp& stamp) const
{
    const Key key{stamp.Identity.Device, stamp.Identity.Inode};
    for (const auto& [owner, files] : files_) {
        const auto file = files.find(key);
        if (file != files.end() && file->second.Size == stamp.Size && file->second.ModifiedNs == stamp.ModifiedNs)
            return true;
    }
    return false;
}

void TFlushedFiles::Remember(const std::string& owner, const std::vector<FileStamp>& files, int64_t lookedAtNs)
{
    // File times are taken from a clock that moves in steps (a few milliseconds): a write after the
    // stamp was taken gets a time no earlier than one step before the stamp's moment, which differs
    // from a time older than that.
    timespec step{};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &step) != 0)
        step = {1, 0};
    const int64_t settled = lookedAtNs - Nanoseconds(step);
    std::map<Key, FileStamp>& remembered = files_[owner];
    remembered.clear();
    for (const FileStamp& file : files)
        if (file.ModifiedNs < settled && file.ModifiedNs % 1000000000 != 0)
            remembered[{file.Identity.Device, file.Identity.Inode}] = file;
    if (remembered.empty())
        files_.erase(owner);
}

TFlushedFiles& FlushedFiles()
{
    static TFlushedFiles record;
    return record;
}

}  // namespace platform
