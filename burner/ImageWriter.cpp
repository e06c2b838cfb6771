#include "burner/ImageWriter.h"

#include <algorithm>
#include <memory>

#include "burner/BurnerMessages.h"
#include "burner/CacheThread.h"
#include "burner/LayoutHelpers.h"
#include "burner/MyCDB.h"
#include "burner/StreamEx.h"
#include "platform/HostFiles.h"
#include "platform/ShownPath.h"

bool TThWrite::Aborted() const
{
    return cdb_.abortFlag_.load() || (cdb_.Progress && cdb_.Progress->CancelRequested());
}

void TThWrite::Execute()
{
    platform::BlockFileSizeSignalInThisThread();
    error_ = toFile_ ? WriteFile() : WriteDisc();
    Report();
}

void TThWrite::Report()
{
    // The outcome goes to the user-interface thread, which joins this thread and raises OnWriteCd.
    // A component destroyed meanwhile has already joined it; the completion then does nothing.
    std::weak_ptr<int> alive = cdb_.alive_;
    TMyCDB* cdb = &cdb_;
    TThread::Queue([alive, cdb] {
        if (alive.lock())
            cdb->FinishJob();
    });
}

AnsiString TThWrite::WriteFile()
{
    TCacheThread& cache = *cdb_.cache_;
    cdb_.bytesWritten_ = 0;
    const int64_t total = cdb_.SectorsToWrite() * kSectorSize;
    AnsiString error;
    // Written under a temporary name beside the image's own, which it takes only when whole: a
    // failed, aborted or killed write leaves an earlier image of that name as it was.
    std::unique_ptr<THandleStreamEx> file;

    // The cache is primed first, so a source file missing at the start fails the job before any
    // file is created.
    cache.WaitPrimed();
    error = cache.ErrorText();
    if (error.empty() && Aborted())
        error = kAbortedByUser;
    if (error.empty()) {
        // The cause is named as for a write that fails: a missing folder, no permission, a loop
        // of links.
        std::string cause;
        std::unique_ptr<platform::HostFile> handle =
            platform::HostFile::Open(cdb_.ISOFileName, platform::HostFile::CreateReplacing, cause);
        if (handle)
            file = std::make_unique<THandleStreamEx>(std::move(handle));
        else
            error = Format(BurnerMessage(burner_msg::CantCreateFile) + " (%s)",
                           {platform::ShownPath(cdb_.ISOFileName), cause});
    }
    while (error.empty()) {
        const uint8_t* data;
        const int n = cache.TakeBlock(data);
        if (n <= 0)
            break;
        const int64_t written = file ? file->Write(data, n) : 0;
        cache.ReleaseBlock(n);
        if (written != n) {
            error = Format("CAN'T WRITE FILE \"%s\" (%s)",
                           {platform::ShownPath(cdb_.ISOFileName), platform::HostErrorText(file->LastError())});
            break;
        }
        const int64_t now = std::min(cdb_.bytesWritten_.load() + n, total);
        cdb_.bytesWritten_ = now;
        if (cdb_.Progress)
            cdb_.Progress->ReportProgress(now, total);
        if (Aborted())
            error = kAbortedByUser;
    }
    if (error.empty()) {
        error = cache.ErrorText();  // the cache stopped with its own failure
        if (error.empty() && Aborted())
            error = kAbortedByUser;
    }
    if (error.empty() && file && !file->Commit())
        error = Format("CAN'T WRITE FILE \"%s\" (%s)",
                       {platform::ShownPath(cdb_.ISOFileName), platform::HostErrorText(file->LastError())});
    if (!error.empty())
        cache.Fail(error);
    cache.WaitFor();
    file.reset();  // an image not committed goes with its temporary name
    return error;
}

void TMyCDB::SaveIsoFile(const AnsiString& fileName)
{
    if (writing_) {
        ShowMessage("--- A WRITE IS ALREADY RUNNING", 4);
        return;
    }
    AllowWaits();
    ISOFileName = fileName;
    BuildLayout(true, nullptr);
    WriteDescriptors();
    abortFlag_ = false;
    bytesWritten_ = 0;
    WriteErrorText.clear();
    TrackLeftUnfinished.clear();
    const std::string& header = headerStream_.Bytes();
    cache_ = std::make_unique<TCacheThread>(cacheSize_, CriticalSection(), kImageBlockSize, WritePostGap,
                                            MakeBootable ? BootImageFile : AnsiString(), BootImageSectors,
                                            (VolumeEnd - SessionStart) * kSectorSize, header, tree_.FileTable);
    headerStream_.Clear();  // the cache holds the header now
    // A tree its tables could not hold whole is not written at all: the job fails before the file
    // is created.
    if (const AnsiString refusal = TableRoomRefusal(); !refusal.empty())
        cache_->Fail(refusal);
    cache_->Start();
    StartWriter(true);
}

bool TMyCDB::StartWriter(bool toFile)
{
    writing_ = true;
    writer_ = std::make_unique<TThWrite>(*this, toFile);
    writer_->Start();
    return true;
}

void TMyCDB::AbortWrite()
{
    abortFlag_ = true;
    CancelWaits();
    std::lock_guard<std::mutex> lock(jobMutex_);
    if (cache_)
        cache_->Abort();
}

void TMyCDB::AbortAndWait()
{
    CancelWaits();
    if (writing_) {
        AbortWrite();
        if (writer_)
            writer_->WaitFor();
        FinishJob();
    }
    JoinEraseThread();
    erasing_ = false;
}

void TMyCDB::FinishJob()
{
    if (!writing_)
        return;  // already finished here; the posted completion comes late

    if (writer_)
        writer_->WaitFor();
    if (cache_) {
        CurrentFileName = cache_->CurrentFile();
        cacheBlocksUsed_ = cache_->MostBlocksInUse();
    }
    WriteErrorText = writer_ ? writer_->ErrorText() : AnsiString();
    writer_.reset();
    {
        std::lock_guard<std::mutex> lock(jobMutex_);
        cache_.reset();
    }
    writing_ = false;
    CurrentFileName.clear();
    if (OnWriteCd)
        OnWriteCd(this, WriteErrorText);
}
