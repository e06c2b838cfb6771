/*
 * Erases rewritable discs and follows each erase to its end. StartErase runs on the caller's
 * thread and sends the BLANK or FORMAT UNIT command itself when the drive is ready; otherwise it
 * leaves the waiting and the command to a TEraseThread started with waitFirst. The thread polls
 * until the drive stops reporting itself busy, writes zero runs for DVD+RW and quick DVD-RAM
 * erases, restores the drive's settings and posts the end to the user-interface thread. Device and
 * thread share eraseThread_ under eraseMutex_, the erasing_ flag and the thread's atomic progress
 * that EraseProgress reads.
 */
#include "burner/EraseThread.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "burner/AspiLoader.h"
#include "burner/BurnerMessages.h"
#include "burner/ScsiDevice.h"

namespace {

// FORMAT UNIT parameter lists: a header (options valid, immediate; length 8) and one descriptor.
const uint8_t kDvdPlusRwEraseFormat[12] = {0x00, 0x82, 0x00, 0x08, 0x00, 0x23, 0x05, 0x40, 0x98, 0x00, 0x00, 0x00};
const uint8_t kDvdRamFormat[12] = {0x00, 0x82, 0x00, 0x08, 0x00, 0x22, 0x21, 0x20, 0x00, 0x00, 0x08, 0x00};
constexpr int kRunSectors = 32;
constexpr uint32_t kRunBytes = kRunSectors * 2048;

AnsiString SpeedText(int code, int speed)
{
    char text[64];
    // Codes 6 to 10 divide the speed by 1385 and show one decimal, the rest divide by 176.4 and
    // round; speed 2770 with code 6 gives "2.0X(2,770 KB/s)".
    if (code >= 6 && code <= 10)
        std::snprintf(text, sizeof text, "%.1fX", speed / 1385.0);
    else
        std::snprintf(text, sizeof text, "%.0fX", speed / 176.4);
    const AnsiString grouped = [speed] {
        AnsiString digits = std::to_string(speed);
        // A comma goes before every third digit from the right: "11080" becomes "11,080".
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(size_t(i), ",");
        return digits;
    }();
    return AnsiString(text) + "(" + grouped + " KB/s)";
}

// The time an erase is assumed to take, which its progress is measured against.
uint16_t ExpectedSeconds(int code, uint8_t eraseMode)
{
    if (code < media::DvdRom)
        return eraseMode == 0 ? 4500 : 150;
    return eraseMode == 0 ? 4440 : 600;
}

}  // namespace

void TEraseThread::Step(int seconds)
{
    elapsed_ += seconds;
    // Progress is elapsed over expected time, rounded and capped at 100; 75 of 150 seconds gives
    // 50. Elapsed time is the sum of the callers' steps, not a clock reading.
    progress_ = std::min(100, int(std::lround(double(elapsed_) / expectedSeconds_ * 100)));
}

bool TEraseThread::Busy() const { return device_.LastAsc() == 0x04; }

void TEraseThread::TurElseWait()
{
    // Sleeps 2 seconds only when the drive is not ready, so a ready drive is polled again at once.
    if (!device_.TestUnitReady(5000))
        device_.Pause(2000);
}

bool TEraseThread::Begin()
{
    TMySCSIDevice& d = device_;
    // Each wait asks TEST UNIT READY first and, only when that fails, waits up to 30 seconds,
    // polling every 5.
    if (!d.TestUnitReady(5000) && !d.WaitUntilReady(30000, 5000))
        return false;
    // The disc the drive holds once it is ready decides the erase.
    d.MediaCodeValue = d.MediaCode();
    mediaCode_ = d.MediaCodeValue;
    expectedSeconds_ = ExpectedSeconds(mediaCode_, d.EraseMode);
    const int speed = d.PrepareErase();
    if (!d.TestUnitReady(5000) && !d.WaitUntilReady(30000, 5000))
        return false;
    return d.SendEraseCommand(speed);
}

void TEraseThread::Execute()
{
    if (waitFirst_ && !Begin()) {
        device_.erasing_ = false;
        if (OnEnd)
            OnEnd(true);
        return;
    }
    Follow();
}

void TEraseThread::Follow()
{
    TMySCSIDevice& d = device_;
    const std::vector<uint8_t> zeros(kRunBytes, 0);
    auto inTime = [this] { return elapsed_ <= expectedSeconds_ && !device_.WaitsCancelled(); };
    const int code = d.MediaCodeValue;
    if (code == media::DvdRwOverwrite || code == media::DvdRwSequential) {
        // DVD-RW is followed in two polling rounds with a 5-second pause between them.
        for (int round = 0; round < 2; ++round) {
            do {
                Step(1);
                TurElseWait();
            } while (Busy() && inTime());
            if (round == 0)
                d.Pause(5000);
        }
    } else if (code == media::DvdPlusRw) {
        do {
            if (!d.Pause(2000))
                break;
            Step(2);
            d.RefreshDiscInfo();
        } while (Busy() && inTime());
        // A full erase writes 71001 runs (2,272,032 sectors), a quick one 65 runs (2,080 sectors);
        // writing stops at the first failed run or on cancel.
        const int runs = d.EraseMode == 0 ? 71001 : 65;
        bool written = true;
        for (int run = 0; run < runs && written && !d.WaitsCancelled(); ++run)
            written = d.Write10(uint32_t(run * kRunSectors), kRunSectors, SRB_DIR_OUT, kRunBytes, zeros.data());
        // The cache is flushed and the track and session closed only when every run was written.
        if (written) {
            d.Pause(300);
            Step(1);
            d.SynchronizeCache(30000, false);
            d.CloseTrackSessionEx(false, 3, 0, 0, 0);
        }
    } else if (mediaCode_ == media::DvdRam && d.EraseMode == 1) {
        for (int run = 0; run < 65 && !d.WaitsCancelled(); ++run)
            d.Write10(uint32_t(run * kRunSectors), kRunSectors, SRB_DIR_OUT, kRunBytes, zeros.data());
        d.SynchronizeCache(30000, false);
    }
    if (d.SlowReadyDrive) {
        do {
            Step(2);
            TurElseWait();
        } while (Busy() && inTime());
        d.RefreshDiscInfo();
        d.Pause(5000);
    }
    // The final polls run only when the drive is not ready yet or its disc information cannot be
    // read.
    if (!(d.TestUnitReady(5000) && d.RefreshDiscInfo())) {
        if (mediaCode_ != media::DvdRam)
            do {
                d.RefreshDiscInfo();
                Step(5);
                if (Busy())
                    d.Pause(5000);
            } while (Busy() && inTime());
        do {
            Step(2);
            TurElseWait();
        } while (Busy() && inTime());
        while (inTime()) {
            uint8_t sense[40] = {};
            d.RequestSense(sense, 40);
            Step(2);
            // Fixed-format sense has its ASC at byte 12; a response byte of F0h or ASC 04h counts
            // as still busy, and the loop ends once the ASC is 0.
            const bool busy = sense[0] == 0xF0 || sense[12] == 0x04;
            if (!busy && sense[12] == 0)
                break;
            d.Pause(2000);
        }
    }
    if (PassThroughBound())
        ReloadASPI();
    // EraseProgress reports 100 from here on, while the tidy-up commands still run.
    progress_ = 100;
    d.SetWriteParameters(false, false, false, 1);
    d.SetCDSpeed(d.MaxReadSpeedNow(), 2);
    d.RewindUnit();
    d.AllowMediumRemoval(true);
    d.LoadUnload(false);
    d.RewindUnit();
    d.TestUnitReady(5000);
    d.erasing_ = false;
    if (OnEnd)
        OnEnd(false);
}

bool TMySCSIDevice::StartErase(uint8_t eraseType)
{
    // A second erase is refused while one runs; a finished thread is joined before a new one is
    // made.
    if (erasing_)
        return false;
    JoinEraseThread();
    AllowWaits();
    TestUnitReady(5000);
    LoadUnload(false);
    MediaCodeValue = MediaCode();
    EraseMode = eraseType;
    // A drive that is ready takes the command here, so a refusal is known at once. Waiting for one
    // that is not ready yet (up to a minute) is the erase thread's work, never the caller's.
    if (TestUnitReady(5000)) {
        const int speed = PrepareErase();
        if (TestUnitReady(5000)) {
            // A refused command is reported through OnEraseDone at once, on the caller's thread,
            // and no thread is started.
            if (!SendEraseCommand(speed)) {
                erasing_ = false;
                if (OnEraseDone)
                    OnEraseDone(this, true);
                return false;
            }
            StartEraseThread(false);
            return true;
        }
    }
    StartEraseThread(true);
    return true;
}

int TMySCSIDevice::PrepareErase()
{
    const int code = MediaCodeValue;
    // A DVD-RAM keeps its speed and write parameters; the returned write speed serves only the
    // start message.
    if (code != media::DvdRam) {
        SetCDSpeed(ReadSpeed, WriteSpeed());
        SetWriteParameters(false, false, false, code);
    }
    return CurrentWriteSpeedNow();
}

bool TMySCSIDevice::SendEraseCommand(int speed)
{
    const int code = MediaCodeValue;
    const uint8_t eraseType = EraseMode;
    ShowMessage("--- " + Format(BurnerMessage(burner_msg::StartingErase), {MediaName(code), SpeedText(code, speed)}), 1);
    // Discs other than DVD-RAM and DVD+RW are erased by BLANK with the erase mode as its type.
    if (code != media::DvdRam && code != media::DvdPlusRw)
        return Blank(eraseType);
    if (code == media::DvdPlusRw) {
        // A refused FORMAT UNIT is tried once more after a rewind and a 1-second pause.
        if (FormatUnit(0x11, kDvdPlusRwEraseFormat, sizeof kDvdPlusRwEraseFormat))
            return true;
        RewindUnit();
        Pause(1000);
        return FormatUnit(0x11, kDvdPlusRwEraseFormat, sizeof kDvdPlusRwEraseFormat);
    }
    // A quick DVD-RAM erase writes 11 zero runs (352 sectors) here and reports success whatever
    // the writes return; the thread then writes its own 65 runs.
    if (eraseType == 1) {
        const std::vector<uint8_t> zeros(kRunBytes, 0);
        for (int run = 0; run < 11; ++run)
            Write10(uint32_t(run * kRunSectors), kRunSectors, SRB_DIR_OUT, kRunBytes, zeros.data());
        SynchronizeCache(30000, false);
        return true;
    }
    return FormatUnit(0x11, kDvdRamFormat, sizeof kDvdRamFormat);
}

void TMySCSIDevice::StartEraseThread(bool waitFirst)
{
    const int code = MediaCodeValue;
    auto thread = std::make_unique<TEraseThread>(*this, code, ExpectedSeconds(code, EraseMode), waitFirst);
    TEraseThread* started = thread.get();
    {
        std::lock_guard<std::mutex> lock(eraseMutex_);
        // The thread is stored before erasing_ is set, so EraseProgress never sees erasing_ true
        // before the thread is in place.
        eraseThread_ = std::move(thread);
    }
    erasing_ = true;
    // The end reaches the user-interface thread as a posted call, which joins the thread before
    // raising OnEraseDone; a device destroyed first has joined it and the call does nothing.
    std::weak_ptr<int> alive = alive_;
    started->OnEnd = [this, alive](bool withError) {
        TThread::Queue([this, alive, withError] {
            if (!alive.lock())
                return;
            JoinEraseThread();
            erasing_ = false;
            if (OnEraseDone)
                OnEraseDone(this, withError);
        });
    };
    started->Start();
}

int TMySCSIDevice::EraseProgress() const
{
    if (!erasing_)
        return 0;
    // The lock keeps the thread from being moved out and freed while its progress is read.
    std::lock_guard<std::mutex> lock(eraseMutex_);
    return eraseThread_ ? eraseThread_->Progress() : 0;
}

void TMySCSIDevice::JoinEraseThread()
{
    std::unique_ptr<TEraseThread> thread;
    {
        std::lock_guard<std::mutex> lock(eraseMutex_);
        thread = std::move(eraseThread_);
    }
    // The wait runs outside the lock, so EraseProgress is not blocked while the thread finishes.
    if (thread)
        thread->WaitFor();
}
