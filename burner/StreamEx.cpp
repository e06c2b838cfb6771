/*
 * Carries the stream calls over to a platform::HostFile handle. A stream without a handle reads
 * and writes nothing, seeks to -1 and closes with success. Opening by name either yields a handle
 * or throws.
 */
#include "burner/StreamEx.h"
#include "platform/ShownPath.h"

#include <cstdio>

// Returns the end offset found by seeking to the end, then seeks back; a failed seek comes out as
// -1.
int64_t TStreamEx::GetSize()
{
    const int64_t here = Seek(0, soFromCurrent);
    const int64_t size = Seek(0, soFromEnd);
    Seek(here, soFromBeginning);
    return size;
}

void THandleStreamEx::SetSize(int64_t size)
{
    // The position moves to the new size before the file is cut or grown, so after shrinking it
    // sits at the new end rather than past it.
    Seek(size, soFromBeginning);
    if (!handle_ || !handle_->Truncate(size))
        throw EStreamError(platform::HostErrorText(handle_ ? handle_->LastError() : 0));
}

int64_t THandleStreamEx::Read(void* buffer, int64_t count)
{
    return handle_ && count > 0 ? handle_->Read(buffer, count) : 0;
}

int64_t THandleStreamEx::Write(const void* buffer, int64_t count)
{
    return handle_ && count > 0 ? handle_->Write(buffer, count) : 0;
}

int64_t THandleStreamEx::Seek(int64_t offset, uint16_t origin)
{
    // Any origin other than the first two counts as from the end.
    const int whence = origin == soFromBeginning ? SEEK_SET : origin == soFromCurrent ? SEEK_CUR : SEEK_END;
    return handle_ ? handle_->Seek(offset, whence) : -1;
}

bool THandleStreamEx::Close() { return !handle_ || handle_->Close(); }

int THandleStreamEx::LastError() const { return handle_ ? handle_->LastError() : 0; }

bool THandleStreamEx::OpenedState(platform::HostFileState& state) const
{
    if (!handle_)
        return false;
    state = handle_->Opened();
    return true;
}

bool THandleStreamEx::CurrentState(platform::HostFileState& state) const
{
    return handle_ && handle_->Current(state);
}

TFileStreamEx::TFileStreamEx(const std::string& fileName, uint16_t mode)
{
    std::string error;
    // Only fmCreate writes; every other mode, fmOpenReadShared among them, opens the file
    // read-only.
    handle_ = platform::HostFile::Open(
        fileName, mode == fmCreate ? platform::HostFile::CreateWrite : platform::HostFile::ReadOnly, error);
    if (!handle_) {
        if (mode == fmCreate)
            throw EFCreateError(Format("Cannot create file \"%s\". %s", {platform::ShownPath(fileName), error}));
        throw EFOpenError(Format("Cannot open file \"%s\". %s", {platform::ShownPath(fileName), error}));
    }
}
