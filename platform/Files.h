#pragma once
// The only door to the file system. Paths come in the system's own form, with backslashes
// ("C:\\x" never occurs here; "\\AutoRunSrc\\autorun.bin" appended to a folder does). Each call maps
// backslashes to '/' and, when a name is not found as written, matches every path component
// without regard to letter case (discs and Windows folders differ in case).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ServiceSlot.h"

namespace platform {

// The host path for a system path: separators mapped, existing components resolved case-insensitively.
// Components that do not exist are kept as written, so the result can name a file to create.
std::string HostPath(const std::string& systemPath);

bool FileExists(const std::string& path);       // a regular file
bool DirectoryExists(const std::string& path);
bool IsSymbolicLink(const std::string& path);   // the name itself is a link, whatever it points to
// A file, a folder or a link (also one that leads nowhere) under the name, looked up once.
bool PathExists(const std::string& path);
int64_t FileSize(const std::string& path);      // -1 when missing

// What is under a name, looked up once, following links; for telling a user why a file cannot be
// used rather than calling everything that is no regular file missing.
enum class PathKind {
    Missing,      // nothing there (also a link that leads nowhere)
    RegularFile,
    Directory,
    Special,      // a FIFO, a device or a socket: nothing to read as a file
    TooLong,      // the path, or one of its names, is longer than the system allows
};
PathKind KindOfPath(const std::string& path);

// Whole-file helpers; ReadFileBytes raises EFOpenError naming the file when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// Which file a name led to: its file system and its number there.
struct FileIdentity {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// A regular file as one open found and read it.
struct RegularFile {
    std::string HostPath;  // where it was found, letter case matched
    FileIdentity Identity;
    unsigned Mode = 0;  // its permission bits (read, write and execute; never set-id or sticky)
    std::string Bytes;
};
// FileExists and ReadFileBytes in one open: nothing when no regular file is there (missing, a
// folder, a FIFO, a device or a dangling link); EFOpenError naming the file when one is there and
// cannot be read.
std::optional<RegularFile> ReadRegularFile(const std::string& path);

// A regular file's identity, size and last change, looked up without opening it: two lookups give
// the same stamp while the file under the name is left as it was.
struct FileStamp {
    FileIdentity Identity;
    int64_t Size = 0;
    int64_t ChangedNs = 0;  // the time of its last change of content or status, in nanoseconds
    int64_t ModifiedNs = 0;  // the time of its last change of content: a new link to it leaves this
    bool operator==(const FileStamp&) const = default;
};
// Nothing when no regular file is under the name.
std::optional<FileStamp> StampOfFile(const std::string& path);
// A folder and the stamp of every regular file in it (a link followed), in one reading of the
// folder: each file is looked up by its name there, once. Nothing when no folder is there.
struct FolderStamps {
    FileIdentity Folder;
    std::vector<std::pair<std::string, FileStamp>> Files;  // by name as listed, in the folder's order
};
std::optional<FolderStamps> StampsOfFolder(const std::string& path);
// Which file or folder the name leads to (a link followed); nothing when none is there.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// The permission bits of a file this process creates now: 0666 narrowed by the file-creation mask.
unsigned NewFileMode();

// Writes through a temporary file in the same folder and renames it, so a failure leaves the old file.
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The same, the new file with the permission bits `mode` (read, write and execute only; set-id and
// sticky bits are dropped) in place of those of the file it replaces.
void WriteFileBytesWithMode(const std::string& path, const std::string& bytes, unsigned mode);
// The same, but a link at the path is itself replaced by the new file and what it points to stays
// untouched: for files whose name comes from a project, an archive or a template folder, where a
// planted link must never redirect the write.
void ReplaceFileBytes(const std::string& path, const std::string& bytes);
// The same, the new file with the permission bits `mode`, as WriteFileBytesWithMode gives them.
void ReplaceFileBytesWithMode(const std::string& path, const std::string& bytes, unsigned mode);
// ReplaceFileBytes for a file the program throws away at its next start (a working copy): still
// replaced in one step, but without asking the file system to flush the new content before the swap.
void WriteScratchFileBytes(const std::string& path, const std::string& bytes);
// True for the name under which those three put a file's new content beside it before the rename:
// the file's name, "~new~" and six letters or digits ("autorun.exe~new~a1B2c3"), the file's name
// compared without regard to letter case. No other writer makes such a name, so one found where a
// write was cut short is a leftover of that write; other names beside the file are not.
bool IsReplacementTempName(const std::string& name, const std::string& fileName);
// Creates, beside the host path `hostTarget`, the empty file under such a name that a replacing
// write fills before its rename, with the permission bits `mode`; its descriptor, or -1 with errno
// telling why. `temp` receives its host path.
int CreateReplacementBeside(const std::string& hostTarget, unsigned mode, std::string& temp);

// Writes a file straight into a folder that the caller has just made and that nobody sees until the
// caller renames the whole folder into place: no temporary name and no rename per file, and the name
// is taken as written (no case matching). A file of that name is replaced by a new one, never
// written into (it may have another name); a link is not followed.
// A failure removes what was begun and raises EFCreateError naming the file. Returns the new file's
// stamp, as StampOfFile would give it, without another lookup.
FileStamp WriteFileInNewFolder(const std::string& folder, const std::string& name, const std::string& bytes);

// Gives the entry `name` of such a new folder the file at `source` itself, as a second name (a hard
// link), in place of a copy of its bytes. That is sound because no writer here writes into an
// existing file: WriteFileBytes, ReplaceFileBytes, WriteScratchFileBytes and WriteFileInNewFolder
// each put a new file under the name, so a later write under either name leaves the other name's
// content as it was. Every writer of a file that may be linked must keep to that.
// Only a regular file is linked (a link at `source` is not followed), owned by this process's user
// and with the permission bits `mode`, and, when `expected` is given, only that very file: the new
// entry is then what writing the bytes there would have made, mode and owner included.
// False, with nothing made, whenever it is not linked (another file system, links refused or not
// supported, too many links, the name taken, a file that does not qualify): the caller then writes
// the bytes. The name is checked as WriteFileInNewFolder checks it. A `made` given gets the new
// entry's stamp when it is linked.
bool LinkFileInNewFolder(const std::string& folder, const std::string& name, const std::string& source,
                         unsigned mode, const FileIdentity* expected = nullptr, FileStamp* made = nullptr);

// How a second name is made for a file; a test puts in one that refuses, to see the copying way.
class IFileLinker {
public:
    virtual ~IFileLinker() = default;
    // Host paths; 0, or the error that stopped it.
    virtual int Link(const std::string& from, const std::string& to) = 0;
};
// Installs a replacement and returns the previous one; nullptr brings back the file system's links.
std::unique_ptr<IFileLinker> SetFileLinker(std::unique_ptr<IFileLinker> linker);
using ScopedFileLinker = ScopedService<IFileLinker, &SetFileLinker>;

// Creates every missing folder; false, with errno telling why, when the folder is not there after.
bool ForceDirectories(const std::string& path);
// Makes a new folder named `prefix` followed by six letters or digits, a name no folder had, with
// the mode of any new folder; the path made, or empty (errno telling why) when it cannot be made.
std::string MakeUniqueFolder(const std::string& prefix);
bool DeleteFile(const std::string& path);
bool CopyFile(const std::string& source, const std::string& dest, bool failIfExists);
// Copies a regular file into a new file `dest` with the source's read, write and execute bits (a
// set-id or sticky bit is not carried over); a file or a link
// of that name is replaced, never written through. Any failure removes what was written and raises
// EFOpenError naming the source or EFCreateError naming `dest`, each with the system's reason.
void CopyToNewFile(const std::string& source, const std::string& dest);
// True when both paths name regular files holding the same bytes (compared a block at a time);
// false when either cannot be read.
bool SameFileBytes(const std::string& a, const std::string& b);
// True when the path names a regular file of this process's user (a link at the path is not
// followed) that holds exactly `bytes`; false when not, or when it cannot be read.
bool FileHoldsBytes(const std::string& path, const std::string& bytes);
// The system's reason for the last call of this thread that failed, as its messages give it
// ("No space left on device"): for a message about a call that answered false.
std::string LastErrorText();
bool RenameFile(const std::string& from, const std::string& to);
// Renames `from` over `to` in one step, replacing a file or a link of that name (never what a link
// points to); an open reader of the old file keeps reading it.
bool ReplaceFile(const std::string& from, const std::string& to);
// Sets the permission bits of a file (not through a link); false when that fails.
bool SetFileMode(const std::string& path, unsigned mode);

// Sorted by upper-cased name so output that depends on it is deterministic.
struct DirEntry {
    std::string Name;
    bool IsDirectory = false;
    bool IsHidden = false;  // name starts with "."
    int64_t Size = 0;
};
std::vector<DirEntry> ListDirectory(const std::string& path);
// True when the name `a` comes before `b` in a listing: by upper-cased name, then by the bytes.
// Listings of several folders merged into one keep this order too.
bool ListsBefore(const std::string& a, const std::string& b);

// Recursive delete that never follows symbolic links and refuses an empty path or a root.
bool RemoveTree(const std::string& path);

// True when `path` lies inside `folder` (or is it), compared on canonical paths component-wise.
bool IsInsideFolder(const std::string& path, const std::string& folder);

// True when `path` lies inside `folder` and none of its components below `folder` is a link, so
// that what is written or deleted there stays in the folder whatever links were planted in it (the
// folder itself may be a link). Components that do not exist yet count as the folders they will
// be made as; a ".." component is refused.
bool IsLinkFreeInside(const std::string& path, const std::string& folder);

// True when this user may make files in the folder `path`, or, where it is not there yet, in the
// nearest folder above it that is: false for a folder of another user's and on a read-only mount,
// with errno telling why (EACCES, EROFS, ENOTDIR).
bool CanWriteInFolder(const std::string& path);

// Joins folder and a project-relative reference ("\\x\\y.txt"); refuses ("" returned) when the
// reference climbs out of the folder through "..".
std::string JoinInside(const std::string& folder, const std::string& relative);

bool IsFileInUse(const std::string& path);
// DeleteFile, unless IsFileInUse says the file (what a link leads to) is in use: then it stays.
enum class FileRemoval { Removed, InUse, Failed };
FileRemoval DeleteFileUnlessInUse(const std::string& path);
// Removes a folder that holds nothing; false when it holds something, is a link or is not there.
bool RemoveEmptyFolder(const std::string& path);

// The running program's file as the system reports it (ProgramFileOfLink): the file itself, never a
// link that started it, and its folder without trailing separator; tests can replace it.
std::string ExecutableFolder();
std::string ExecutablePath();
void SetExecutablePathForTests(const std::string& path);
// The program file a running program's link ("/proc/<pid>/exe") names. A file deleted or replaced
// since the program started (an update over a running system) is named with " (deleted)" after its
// path; where no file bears that marked name, the mark goes, so the program keeps the name and
// folder it was started from.
std::string ProgramFileOfLink(const std::string& linkTarget);

}  // namespace platform
