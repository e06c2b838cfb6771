// The disc branch of the writer thread: drive preparation, layout, front copy, data, flush and
// close. Every wait has a budget and ends early on an abort; a flush or close that still fails
// after its retries fails the job, so success means a readable session was added.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "burner/BurnerMessages.h"
#include "burner/CacheThread.h"
#include "burner/ImageWriter.h"
#include "burner/LayoutHelpers.h"
#include "burner/MyCDB.h"

namespace {

constexpr int kCdBlock = 55296;  // 27 sectors
constexpr int kDvdBlock = 65536;  // 32 sectors
constexpr int kRetryPauseMs = 600;
constexpr int kWriteAttempts = 10000;
constexpr int kFormatBudgetMs = 30 * 60 * 1000;
constexpr uint32_t kFlushTimeoutMs = 1800000;

// FORMAT UNIT lists of DVD-RW and DVD+RW (header: options valid, immediate; one descriptor whose
// type-dependent parameter is the ECC block of 16 sectors).
const uint8_t kDvdRwQuickFormat[12] = {0x00, 0x82, 0x00, 0x08, 0x00, 0x00, 0x03, 0xE8, 0x15 << 2, 0x00, 0x00, 0x10};
const uint8_t kDvdRwGrowSession[12] = {0x00, 0x82, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x13 << 2, 0x00, 0x00, 0x10};
const uint8_t kDvdRwQuickFallback[12] = {0x00, 0x82, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x15 << 2, 0x00, 0x00, 0x10};
const uint8_t kDvdPlusRwFormat[12] = {0x00, 0x82, 0x00, 0x08, 0x00, 0x23, 0x05, 0x40, 0x26 << 2, 0x00, 0x00, 0x00};

bool IsDvdWriteOnce(int code)
{
    return code == media::DvdR || code == media::DvdRwOverwrite || code == media::DvdRwSequential ||
           code == media::DvdPlusR || code == media::DvdPlusRw || code == media::DvdPlusRDl;
}

bool HasFrontCopy(int code)
{
    return code == media::DvdPlusRw || code == media::DvdRwOverwrite || code == media::DvdRwSequential ||
           code == media::DvdRam;
}

AnsiString WriteSpeedText(int code, int speed)
{
    char text[32];
    if (code >= 5 && code <= 11)
        std::snprintf(text, sizeof text, "%.1f", speed / 1385.0);
    else
        std::snprintf(text, sizeof text, "%.0f", speed / 176.4);
    return AnsiString(text) + "X (" + GroupedWhole(speed) + " KB/s)";
}

AnsiString WriterError(const TMyCDB& d)
{
    return BurnerMessage(burner_msg::WriterError) + " [" + d.LastErrorText() + "]";
}

}  // namespace

bool TMyCDB::BurnImage()
{
    if (writing_) {
        ShowMessage("--- A WRITE IS ALREADY RUNNING", 4);
        return false;
    }
    abortFlag_ = false;
    AllowWaits();
    bytesWritten_ = 0;
    WriteErrorText.clear();
    TrackLeftUnfinished.clear();
    // Everything that waits for the drive (format, layout, priming) runs on the writer thread, so
    // the window never sleeps; an early failure still arrives through OnWriteCd.
    return StartWriter(false);
}

AnsiString TThWrite::WriteWithRetries(uint32_t lba, const uint8_t* data, uint32_t length)
{
    for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
        if (cdb_.Write10(lba, uint16_t(length / kSectorSize), SRB_DIR_OUT, length, data))
            return {};
        if (Aborted())
            return kAbortedByUser;
        const uint8_t asc = cdb_.LastAsc();
        if (!cdb_.TargetBusy() && asc != 0 && asc != 0x04)
            return BurnerMessage(burner_msg::WriterError) + " [" + cdb_.LastErrorText() + "]";
        if (!cdb_.Pause(kRetryPauseMs))
            return kAbortedByUser;
    }
    return BurnerMessage(burner_msg::WriterBusy);
}

AnsiString TThWrite::FormatDvdRw(int code)
{
    const uint8_t* list = code == media::DvdRwSequential ? kDvdRwQuickFormat : kDvdRwGrowSession;
    if (!cdb_.FormatUnit(0x11, list, 12))
        cdb_.FormatUnit(0x11, kDvdRwQuickFallback, 12);
    // The format runs in the drive; wait while it reports itself not ready, within a budget.
    int remaining = kFormatBudgetMs;
    cdb_.RefreshDiscInfo();
    while (cdb_.LastAsc() == 0x04) {
        if (!cdb_.Pause(5000))
            return kAbortedByUser;
        remaining -= 5000;
        if (remaining < 0)
            return BurnerMessage(burner_msg::WriterError) + " [" + cdb_.LastErrorText() + "]";
        cdb_.RefreshDiscInfo();
    }
    return {};
}

AnsiString TThWrite::PrepareDrive(int code, int& trackToClose)
{
    TMyCDB& d = cdb_;
    const bool finalize = d.FinalizeDisc;
    // Rewinding and the speed are wishes a drive may refuse; a drive that is not ready, or that
    // refuses the write parameters or the reserved track, would write the session wrongly or
    // not at all: the job ends there, before anything is written.
    d.LoadUnload(false);
    if (code != media::DvdPlusRw)
        d.RewindUnit();
    d.SetCDSpeed(d.ReadSpeed, d.WriteSpeed());
    if (!d.WaitUntilReady(10000, 1000))
        return Aborted() ? AnsiString(kAbortedByUser) : WriterError(d);
    const int speed = d.CurrentWriteSpeedNow();
    d.FinalizeDisc = true;
    const bool parametersTaken = d.SetWriteParameters(d.TestWrite, d.UnderrunProtection, false, code);
    d.FinalizeDisc = finalize;
    if (!parametersTaken)
        return WriterError(d);
    const uint32_t sectors = uint32_t(d.SectorsToWrite());
    if (IsDvdWriteOnce(code)) {
        const auto rate = [](int kbps) { return uint32_t(std::trunc(kbps / 1385.0 * 1440.25)); };
        d.SetPerformance(d.SessionStart, d.SessionStart + sectors, rate(d.ReadSpeed), rate(d.WriteSpeed()), 1000,
                         1000);
    }
    trackToClose = d.RecordedSessionCount() + 1;
    if (code == media::DvdR) {
        d.SetPerformance(0, 2298495, 43965, 1418, 1000, 1000);
        d.SendDVDTimeStamp(NowMs());
        if (!d.ReserveTrack((sectors + 31) / 32 * 32))
            return WriterError(d);
        if (!d.WaitUntilReady(10000, 1000))
            return Aborted() ? AnsiString(kAbortedByUser) : WriterError(d);
    }
    if (code != media::DvdRam && !d.TestWrite && d.PerformOPC)
        d.SendOPCInformation();
    d.ShowMessage("--- " + Format(BurnerMessage(burner_msg::StartingWrite), {MediaName(code), WriteSpeedText(code, speed)}),
                  1);
    if (d.TestWrite)
        d.ShowMessage("--- " + BurnerMessage(burner_msg::TestDummyWrite), 1);
    // Which session this write makes: a disc written before gets one more, after what it holds.
    d.ShowMessage(d.SessionStart == 0 ? AnsiString("--- WRITING THE FIRST SESSION FROM SECTOR 0")
                                      : "--- APPENDING A SESSION FROM SECTOR " + std::to_string(d.SessionStart),
                  1);
    return Aborted() ? AnsiString(kAbortedByUser) : AnsiString();
}

AnsiString TThWrite::WriteFront(int code, int firstBlockLength, bool& written)
{
    TMyCDB& d = cdb_;
    const uint16_t blocks = uint16_t(firstBlockLength / kSectorSize);
    // What the front held, so that a failed or aborted write can put the previous tree back.
    oldFront_.assign(size_t(firstBlockLength), 0);
    if (!d.Read10(0, blocks, uint32_t(firstBlockLength), oldFront_.data()))
        oldFront_.clear();
    const auto* copy = reinterpret_cast<const uint8_t*>(d.DescriptorCopy().data());
    d.FailureReported = true;
    AnsiString error;
    if (!d.Write10(0, blocks, SRB_DIR_OUT, uint32_t(firstBlockLength), copy)) {
        if (d.LastAsc() == 0x30 && code == media::DvdPlusRw && d.FormatUnit(0x11, kDvdPlusRwFormat, 12)) {
            int remaining = kFormatBudgetMs;
            do {
                if (!d.Pause(2000))
                    return kAbortedByUser;
                remaining -= 2000;
                d.RefreshDiscInfo();
            } while (d.LastAsc() == 0x04 && remaining >= 0);
        }
        error = WriteWithRetries(0, copy, uint32_t(firstBlockLength));
    }
    if (error.empty()) {
        written = true;
        if (!d.SynchronizeCache(kFlushTimeoutMs, false))
            error = BurnerMessage(burner_msg::WriterError) + " [" + d.LastErrorText() + "]";
    }
    return error;
}

void TThWrite::RestoreFront()
{
    if (oldFront_.empty())
        return;
    TMyCDB& d = cdb_;
    d.AllowWaits();  // the restore must run even after an abort
    const uint32_t length = uint32_t(oldFront_.size());
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (d.Write10(0, uint16_t(length / kSectorSize), SRB_DIR_OUT, length, oldFront_.data()) &&
            d.SynchronizeCache(kFlushTimeoutMs, false)) {
            d.ShowMessage("--- THE PREVIOUS VOLUME DESCRIPTORS WERE PUT BACK", 0);
            return;
        }
        if (!d.TargetBusy() && d.LastAsc() != 0x04)
            break;
        d.Pause(kRetryPauseMs);
    }
    d.ShowMessage("--- THE PREVIOUS VOLUME DESCRIPTORS COULD NOT BE PUT BACK", 4);
}

AnsiString TThWrite::Flush(int code)
{
    TMyCDB& d = cdb_;
    if (code == media::DvdR || code == media::DvdRwOverwrite || code == media::DvdRwSequential) {
        if (!d.SynchronizeCache(kFlushTimeoutMs, true))
            return BurnerMessage(burner_msg::WriterError) + " [" + d.LastErrorText() + "]";
        // The drive writes its buffer out: show it draining until the disc answers again.
        const uint32_t size = d.DeviceBufferSize;
        d.DeviceFreeBufferSize = size;
        int remaining = int(kFlushTimeoutMs);
        while (!d.RefreshDiscInfo()) {
            if (d.LastAsc() != 0x04 && !d.TargetBusy())
                return BurnerMessage(burner_msg::WriterError) + " [" + d.LastErrorText() + "]";
            d.Pause(1000);  // the flush must finish even after an abort: no early end here
            remaining -= 1000;
            if (remaining < 0)
                return BurnerMessage(burner_msg::WriterError) + " [" + d.LastErrorText() + "]";
            d.DeviceFreeBufferSize = d.DeviceFreeBufferSize > size / 960 ? d.DeviceFreeBufferSize - size / 960 : 0;
        }
        return {};
    }
    if (d.SynchronizeCache(120000, false) || d.SynchronizeCache(kFlushTimeoutMs, true))
        return {};
    return BurnerMessage(burner_msg::WriterError) + " [" + d.LastErrorText() + "]";
}

AnsiString TThWrite::Close(int code, int track)
{
    TMyCDB& d = cdb_;
    const auto failed = [&d] { return BurnerMessage(burner_msg::WriterError) + " [" + d.LastErrorText() + "]"; };
    if (code != media::DvdR)
        d.SetWriteParameters(false, d.UnderrunProtection, !d.FinalizeDisc, code);
    const uint8_t t = uint8_t(track);
    switch (code) {
    case media::DvdPlusR:
        if (!d.CloseTrackSession(t, false, false) || !d.CloseTrackSession(0, false, false))
            return failed();
        break;
    case media::DvdPlusRDl:
        if (!d.CloseTrackSession(t, false, false) ||
            !(d.FinalizeDisc ? d.CloseTrackSessionEx(false, 6, 0, 0, 0) : d.CloseTrackSession(0, false, false)))
            return failed();
        break;
    case media::DvdR:
        if (!d.CloseTrackSession(t, true, false))
            return failed();
        d.CloseTrackSession(uint8_t(t + 1), true, false);  // the empty track after a reserved one
        if (!d.CloseTrackSession(0, true, false))
            return failed();
        break;
    case media::DvdRwOverwrite:
    case media::DvdRwSequential:
        if (!d.CloseTrackSession(0, true, false))
            return failed();
        break;
    case media::DvdPlusRw:
        if (!d.CloseTrackSessionEx(false, 3, 0, 0, 0xFF))
            return failed();
        break;
    default: {
        bool closed = false;
        for (int attempt = 0; attempt < 1000 && !closed; ++attempt) {
            closed = d.CloseTrackSession(0, d.CloseImmediate, false);
            if (closed)
                break;
            if (!d.TargetBusy() && d.LastAsc() != 0x04) {
                closed = d.CloseTrackSession(0, d.CloseImmediate, false);
                break;
            }
            d.Pause(1000);  // the close must finish even after an abort
        }
        if (!closed)
            return failed();
    }
    }
    d.AllowWaits();
    if (!d.WaitUntilReady(240000, 5000))
        return failed();
    return {};
}

AnsiString TThWrite::WriteDisc()
{
    TMyCDB& d = cdb_;
    d.bytesWritten_ = 0;
    bool bufferReadable = d.ReadBufferCapacity();
    d.MediaCodeValue = d.MediaCode();
    int code = d.MediaCodeValue;
    const int blockSize = (code == media::CdR || code == media::CdRw) ? kCdBlock : kDvdBlock;
    // A disc that an earlier write left unfinished would refuse the session at its first block.
    AnsiString error = d.UnfinishedTrackRefusal();
    if (!error.empty()) {
        d.SetReleaseAfterCommand(true);
        return error;
    }
    if (code == media::DvdRwOverwrite || code == media::DvdRwSequential)
        error = FormatDvdRw(code);
    if (!error.empty())
        return error;
    // The layout asks the drive where the session starts; a drive that cannot tell (no disc, an
    // open tray) ends the job before anything is sent to be written.
    d.Burning = true;
    if (!d.BuildLayout(false, d.ImportSessionNo ? d.RootDir() : nullptr)) {
        d.Burning = false;
        d.SetReleaseAfterCommand(true);
        return WriterError(d);
    }
    // Nothing is sent to be written for a tree the image's tables could not hold whole (an
    // imported session adds to it), nor for a session that does not fit: the drive would take it
    // up to the end of the disc and refuse the rest.
    AnsiString refusal = d.TableRoomRefusal();
    if (refusal.empty())
        refusal = d.SessionRoomRefusal();
    if (!refusal.empty()) {
        d.Burning = false;
        d.SetReleaseAfterCommand(true);
        return refusal;
    }
    d.WriteDescriptors();
    d.Burning = false;
    code = d.MediaCodeValue;
    const int64_t total = d.SectorsToWrite() * kSectorSize;
    {
        std::lock_guard<std::mutex> lock(d.jobMutex_);
        d.cache_ = std::make_unique<TCacheThread>(d.cacheSize_, d.CriticalSection(), blockSize, d.WritePostGap,
                                                  d.MakeBootable ? d.BootImageFile : AnsiString(), d.BootImageSectors,
                                                  (d.VolumeEnd - d.SessionStart) * kSectorSize,
                                                  d.headerStream_.Bytes(), d.tree_.FileTable);
        d.headerStream_.Clear();
        d.cache_->Start();
        if (d.abortFlag_)
            d.cache_->Abort();
    }
    TCacheThread& cache = *d.cache_;
    int trackToClose = 1;
    cache.WaitPrimed();
    error = cache.ErrorText();
    if (error.empty())
        error = PrepareDrive(code, trackToClose);
    bool frontWritten = false;
    const uint8_t* data = nullptr;
    int n = error.empty() ? cache.TakeBlock(data) : 0;
    std::vector<uint8_t> padded;  // a short last block goes out padded with zeros
    if (error.empty() && n > 0 && HasFrontCopy(code))
        error = WriteFront(code, blockSize, frontWritten);
    uint32_t sectorsWritten = 0;
    int blocks = 0;
    while (error.empty() && n > 0) {
        const bool cd = code == media::CdR || code == media::CdRw;
        uint32_t length = uint32_t(n);
        const uint8_t* out = data;
        if (!cd && n < kDvdBlock) {
            padded.assign(kDvdBlock, 0);
            std::memcpy(padded.data(), data, size_t(n));
            out = padded.data();
            length = kDvdBlock;
        }
        ++blocks;
        if (bufferReadable && blocks > 5 && blocks % 5 == 1)
            bufferReadable = d.ReadBufferCapacity();
        if (Aborted()) {
            cache.ReleaseBlock(n);
            error = kAbortedByUser;
            break;
        }
        error = WriteWithRetries(d.SessionStart + sectorsWritten, out, length);
        cache.ReleaseBlock(n);
        if (!error.empty())
            break;
        sectorsWritten += length / kSectorSize;
        d.bytesWritten_ = std::min<int64_t>(d.bytesWritten_.load() + length, total);
        if (d.Progress)
            d.Progress->ReportProgress(d.bytesWritten_, total);
        if (Aborted()) {
            error = kAbortedByUser;
            break;
        }
        n = cache.TakeBlock(data);
        if (n <= 0 && !cache.ErrorText().empty())
            error = cache.ErrorText();
    }
    if (error.empty() && Aborted())
        error = kAbortedByUser;
    if (!error.empty())
        cache.Fail(error);
    // The drive is flushed after an error too, but the session is closed only after success.
    d.AllowWaits();
    if (code != media::DvdRam)
        d.ReadBufferCapacity();
    // The track is finalized only when it holds something and the write went well: after an
    // error the drive's cache is flushed, and the track stays open. A job that failed before its
    // first block flushes too, but has no track to speak of.
    if (sectorsWritten > 0 && error.empty() && d.OnTrack)
        d.OnTrack(&d);
    else if (sectorsWritten > 0)
        d.ShowMessage("--- FLUSHING THE DRIVE'S CACHE; THE TRACK IS NOT CLOSED AFTER AN ERROR", 1);
    const AnsiString flushError = Flush(code);
    if (error.empty())
        error = flushError;
    d.DeviceBufferSize = 0;
    d.DeviceFreeBufferSize = 0;
    if (error.empty() && !d.TestWrite && code != media::DvdRam && d.FinalizeTrack)
        error = Close(code, trackToClose);
    if (!error.empty() && frontWritten)
        RestoreFront();
    // Whatever ended the write once it had written (a failure, the flush or the close failing, an
    // abort), the disc is left as the drive now tells it.
    if (!error.empty() && sectorsWritten > 0 && !d.TestWrite)
        if (const AnsiString left = d.UnfinishedTrackLeft(error); !left.empty())
            d.ShowMessage("--- " + left, 4);
    if (error.empty()) {
        if (code != media::DvdRam)
            d.ReadBufferCapacity();
        d.SetWriteParameters(false, false, false, media::CdRom);
        d.SetCDSpeed(d.MaxReadSpeedNow(), 2);
        d.RewindUnit();
        d.AllowMediumRemoval(true);
        d.LoadUnload(false);
        d.RewindUnit();
        d.TestUnitReady(5000);
    }
    cache.WaitFor();
    d.SetReleaseAfterCommand(true);
    return error;
}
