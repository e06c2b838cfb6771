#pragma once
// Host files as the disc burner meets them: names exactly as the host lists them (UTF-8 bytes that
// may hold backslashes, colons or anything but "/"), raw descriptors with 64-bit positions, and a
// listing that tells regular files from real folders, links to folders and special files. Paths
// here are host paths; nothing is mapped or matched without regard to case.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class HostKind {
    Missing,
    File,          // a regular file, or a link to one
    Folder,        // a real folder, never a link
    FolderLink,    // a link to a folder: not followed
    Special,       // pipe, device, socket, dangling link
};

struct HostEntry {
    std::string Name;
    HostKind Kind = HostKind::Missing;
    int64_t Size = 0;
    int64_t ModifiedMs = 0;  // milliseconds since 1970-01-01 UTC
    bool Hidden = false;     // the name starts with "."
    bool ReadOnly = false;   // the owner may not write it
};

HostEntry HostStat(const std::string& path);
// The entries of a folder other than "." and "..", sorted by upper-cased name, then by bytes.
// An unreadable folder lists nothing.
std::vector<HostEntry> ListHostFolder(const std::string& folder);
// What tells one state of a file from another: which file it is, its size and the times of its
// last change of contents and of any change at all (a write, a rename, new permissions).
struct HostFileState {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedNs = 0;  // nanoseconds since 1970-01-01 UTC
    int64_t ChangedNs = 0;
    bool SameFile(const HostFileState& other) const { return Device == other.Device && Inode == other.Inode; }
};
// The state of the file a path names now, through links; false when it names none.
bool HostPathState(const std::string& path, HostFileState& state);
// A file system stamps a change with its clock's present tick, rounded down to the stamps it keeps
// (a nanosecond on most, ten milliseconds or two seconds on FAT volumes): a change made within the
// tick of the file's last one carries the same stamps. Milliseconds until a change would carry
// new ones; 0 when it already would, or when the stamps lie ahead of the clock (a file from a
// machine whose clock ran ahead), where a change now stamps an earlier time.
int64_t MsUntilChangesShow(const HostFileState& state);
// True when a regular file can be opened for reading (nothing else is asked of it).
bool CanOpenForReading(const std::string& path);
bool RemoveHostFile(const std::string& path);
std::string HostErrorText(int error);

// One open file. Reads and writes loop over short transfers; a failure keeps errno for ErrorText.
class HostFile {
public:
    enum Mode { ReadOnly, CreateReplacing };
    // Opens only regular files for reading (a pipe or device is refused without blocking).
    // CreateReplacing writes a new file under a temporary name beside `path` (the name that
    // IsReplacementTempName of platform/Files.h tells), which takes `path`'s name only at Commit:
    // a write cut short by a failure, a kill or a crash leaves whatever held the name as it was. A
    // link at `path` is followed, as a write through it would be: the new file goes beside the
    // file the link (or chain of links) names and takes that file's name, made now when it is not
    // there yet, and the link stays. Returns null and sets `error` (the system's words for the
    // cause) when it fails.
    static std::unique_ptr<HostFile> Open(const std::string& path, Mode mode, std::string& error);
    // Closes a file that is not committed: a replacing one is removed with its temporary name.
    ~HostFile();
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    int64_t Read(void* buffer, int64_t count);         // bytes read; fewer at end of file or on error
    int64_t Write(const void* buffer, int64_t count);  // bytes written; fewer on error
    int64_t Seek(int64_t offset, int whence);          // new position, or -1
    bool Truncate(int64_t size);
    bool Close();                                      // false when the close reported an error
    // A replacing file, whole: flushed to the disc, closed and renamed over its path in one step.
    // False, with LastError, when any of that failed; the temporary file is then removed.
    bool Commit();
    int LastError() const { return lastError_; }
    // A file opened for reading: its state when it was opened, and now (false when unknown).
    const HostFileState& Opened() const { return opened_; }
    bool Current(HostFileState& state) const;
    const std::string& TemporaryPath() const { return temporary_; }  // empty for a file read

private:
    HostFile(int fd, std::string target, std::string temporary)
        : fd_(fd), target_(std::move(target)), temporary_(std::move(temporary))
    {
    }
    int fd_;
    int lastError_ = 0;
    HostFileState opened_;
    std::string target_;     // a replacing file: the name it takes at Commit
    std::string temporary_;  // and the name it has until then
};

// A write past the process's file-size limit kills the writing thread's process unless the
// signal is blocked; blocked, the write fails with EFBIG and the job can report it.
void BlockFileSizeSignalInThisThread();

}  // namespace platform
