#include "burner/CacheThread.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "burner/ImageEntries.h"
#include "burner/IsoNames.h"
#include "burner/LayoutHelpers.h"
#include "burner/StreamEx.h"
#include "platform/HostFiles.h"
#include "platform/ShownPath.h"

const char* const kAbortedByUser = "OPERATION ABORTED BY USER";

namespace {

// Why a file added to the image cannot be opened now: gone, or a folder in its place, said as
// such; anything else (no permission, a lock) is the system's own message.
AnsiString CantOpen(const AnsiString& path)
{
    const AnsiString shown = LoggedName(platform::ShownPath(path));
    switch (platform::HostStat(path).Kind) {
    case platform::HostKind::Missing:
        return Format("FILE \"%s\" IS GONE: IT WAS REMOVED OR RENAMED AFTER IT WAS ADDED", {shown});
    case platform::HostKind::Folder:
    case platform::HostKind::FolderLink:
        return Format("FILE \"%s\" IS A FOLDER NOW: IT WAS REPLACED AFTER IT WAS ADDED", {shown});
    default:
        return Format("CAN'T OPEN FILE \"%s\" OR FILE IS IN USES BY OTHER SOFTWARE", {shown});
    }
}

AnsiString ChangedSize(const AnsiString& path, int64_t added, int64_t now)
{
    return Format("FILE \"%s\" CHANGED SIZE AFTER IT WAS ADDED (%s BYTES THEN, %s NOW)",
                  {LoggedName(platform::ShownPath(path)), std::to_string(added), std::to_string(now)});
}

// What became of a file while it was read, as the job's error; empty when nothing did. `opened` is
// the file's state when it was opened; the path must still name that very file, unchanged.
AnsiString ChangeWhileRead(const AnsiString& path, const platform::HostFileState& opened, int64_t size,
                           bool wholeFile)
{
    const AnsiString shown = LoggedName(platform::ShownPath(path));
    platform::HostFileState now;
    if (!platform::HostPathState(path, now))
        return Format("FILE \"%s\" IS GONE: IT WAS REMOVED OR RENAMED WHILE IT WAS READ", {shown});
    if (!now.SameFile(opened))
        return Format("FILE \"%s\" WAS REPLACED WHILE IT WAS READ: ITS NAME NAMES ANOTHER FILE NOW", {shown});
    if (wholeFile && now.Size != size)
        return ChangedSize(path, size, now.Size);
    if (now.ModifiedNs != opened.ModifiedNs || now.Size != opened.Size)
        return Format("FILE \"%s\" WAS WRITTEN TO WHILE IT WAS READ", {shown});
    if (now.ChangedNs != opened.ChangedNs)
        return Format("FILE \"%s\" CHANGED WHILE IT WAS READ: IT WAS RENAMED, LINKED, GIVEN OTHER PERMISSIONS OR ITS "
                      "TIMES WERE SET",
                      {shown});
    return {};
}

}  // namespace

TCacheThread::TCacheThread(int cacheSize, TCriticalSection& lock, int blockSize, bool padToMinimum,
                           const AnsiString& bootImageFile, uint32_t bootSectors, int64_t sessionBytes,
                           std::string header, const std::vector<TFEntry*>& files)
    : lock_(lock), ring_(lock, cacheSize / blockSize, blockSize),
      padToMinimum_(padToMinimum && sessionBytes < kMinimumSessionBytes), bootImageFile_(bootImageFile),
      bootSectors_(bootSectors), sessionBytes_(sessionBytes), header_(std::move(header)), files_(files)
{
    bytesRemaining_ = sessionBytes + (padToMinimum_ ? kMinimumSessionBytes - sessionBytes : 0);
}

TCacheThread::~TCacheThread()
{
    Abort();
    WaitFor();
}

int TCacheThread::GetBlock(void* dest)
{
    const uint8_t* data;
    const int n = ring_.Take(data, false);
    if (n > 0) {
        std::memcpy(dest, data, size_t(n));
        ReleaseBlock(n);
    }
    return n;
}

int TCacheThread::TakeBlock(const uint8_t*& data) { return ring_.Take(data, true); }

void TCacheThread::ReleaseBlock(int count)
{
    bytesRemaining_ -= count;
    ring_.Release();
}

void TCacheThread::Abort()
{
    aborted_ = true;
    SetError(kAbortedByUser);
    ring_.Stop();
}

void TCacheThread::Fail(const AnsiString& error)
{
    SetError(error);
    ring_.Stop();
}

void TCacheThread::SetError(const AnsiString& error)
{
    std::lock_guard<TCriticalSection> guard(lock_);
    if (errorText_.empty())
        errorText_ = error;
}

AnsiString TCacheThread::ErrorText()
{
    std::lock_guard<TCriticalSection> guard(lock_);
    return errorText_;
}

AnsiString TCacheThread::CurrentFile()
{
    std::lock_guard<TCriticalSection> guard(lock_);
    return currentFile_;
}

void TCacheThread::Execute()
{
    bool ok = Queue(reinterpret_cast<const uint8_t*>(header_.data()), int64_t(header_.size()));
    std::string().swap(header_);  // the header's memory goes back once it is queued
    if (ok && !bootImageFile_.empty())
        ok = QueueFile(bootImageFile_, int64_t(bootSectors_) * kSectorSize, false);
    for (size_t i = 0; ok && i < files_.size(); ++i) {
        const TFEntry* e = files_[i];
        if ((e->Attributes & faDirectory) || e->SourcePath.empty() || e->IsoLength == 0 || e->Imported)
            continue;
        ok = QueueFile(e->SourcePath, e->IsoLength, true);
    }
    if (ok && padToMinimum_)
        ok = QueueZeros(kMinimumSessionBytes - sessionBytes_);
    if (ok)
        FlushPartial();
    ring_.Finish();
}

int TCacheThread::Room()
{
    if (aborted_)
        return 0;
    if (!current_) {
        current_ = ring_.BeginFill();
        used_ = 0;
        if (!current_)
            return 0;
    }
    return ring_.BlockSize() - used_;
}

void TCacheThread::Advance(int count)
{
    used_ += count;
    bytesQueued_ += count;
    if (used_ == ring_.BlockSize())
        FlushPartial();
}

bool TCacheThread::Queue(const uint8_t* bytes, int64_t count)
{
    while (count > 0) {
        const int room = Room();
        if (room == 0)
            return false;
        const int n = int(std::min<int64_t>(count, room));
        if (bytes) {
            std::memcpy(current_ + used_, bytes, size_t(n));
            bytes += n;
        } else {
            std::memset(current_ + used_, 0, size_t(n));
        }
        Advance(n);
        count -= n;
    }
    return true;
}

bool TCacheThread::QueueZeros(int64_t count) { return Queue(nullptr, count); }

void TCacheThread::FlushPartial()
{
    if (current_ && used_ > 0)
        ring_.CommitFill(used_);
    current_ = nullptr;
    used_ = 0;
}

// Reads `size` bytes of the file straight into the blocks, then pads to the sector boundary. The
// file must still hold them: one that vanished or shrank since it was added fails the job, and so
// does a `wholeFile` whose size is no longer `size`. A file that changes while it is read, or whose
// name comes to name another file, fails it too: the disc would hold a mixture of its versions.
bool TCacheThread::QueueFile(const AnsiString& path, int64_t size, bool wholeFile)
{
    {
        std::lock_guard<TCriticalSection> guard(lock_);
        currentFile_ = path;
    }
    std::unique_ptr<TFileStreamEx> file;
    try {
        file = std::make_unique<TFileStreamEx>(path, TFileStreamEx::fmOpenReadShared);
    } catch (const Exception&) {
        Fail(CantOpen(path));
        return false;
    }
    // The open learnt the file's state: its size is checked without seeking, and its stamps are
    // compared once the file has been read.
    platform::HostFileState opened;
    file->OpenedState(opened);
    // A file that grew would go on the disc cut to its old length, one that shrank cannot fill it:
    // either way the disc would not hold the file, so the job fails naming it.
    if (wholeFile && opened.Size != size) {
        Fail(ChangedSize(path, size, opened.Size));
        return false;
    }
    if (!WaitUntilChangesShow(opened))
        return false;
    for (int64_t left = size; left > 0;) {
        const int room = Room();
        if (room == 0)
            return false;
        const int n = int(std::min<int64_t>(left, room));
        if (file->Read(current_ + used_, n) != n) {
            platform::HostFileState now;
            const int64_t sizeNow = file->CurrentState(now) ? now.Size : file->GetSize();
            Fail(wholeFile ? ChangedSize(path, size, sizeNow) : CantOpen(path));
            return false;
        }
        Advance(n);
        left -= n;
    }
    if (const AnsiString change = ChangeWhileRead(path, opened, size, wholeFile); !change.empty()) {
        Fail(change);
        return false;
    }
    const int64_t pad = SectorCount(size) * kSectorSize - size;
    return QueueZeros(pad);
}

// A change within the tick of the file's last one would leave its stamps as they are: the first
// read waits until the clock has moved past them (at most a tick on most file systems, two seconds
// right after a change on a FAT volume). False when the job was stopped meanwhile.
bool TCacheThread::WaitUntilChangesShow(const platform::HostFileState& opened)
{
    for (int64_t ms; (ms = platform::MsUntilChangesShow(opened)) > 0;) {
        if (aborted_)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(ms, 10)));
    }
    return !aborted_;
}
