#pragma once
// An optical writer in software: it answers the MMC commands of the burner as a drive would, with
// real sense data, writes into a disc image, keeps the disc's state beside the image, and writes a
// journal line per command. Tests and the command-line harness burn onto it.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/scsi/EmulatedDisc.h"
#include "platform/scsi/EmulatedDriveFile.h"
#include "platform/scsi/ScsiCommand.h"

namespace platform::scsi {

class EmulatedDrive {
public:
    // Null with `error` set when the drive file cannot be read.
    static std::unique_ptr<EmulatedDrive> Open(const std::string& driveFile, std::string& error);
    explicit EmulatedDrive(DriveFile file);
    ~EmulatedDrive();
    EmulatedDrive(const EmulatedDrive&) = delete;
    EmulatedDrive& operator=(const EmulatedDrive&) = delete;

    Result Execute(const Command& command);
    // The first 36 bytes of the standard INQUIRY data.
    void InquiryData(uint8_t (&data)[36]) const;
    char Letter() const { return file_.Letter; }
    const DriveFile& File() const { return file_; }

private:
    using Clock = std::chrono::steady_clock;
    struct Reply;
    void Run(const Command& c, Reply& r);
    bool Busy() const { return Clock::now() < busyUntil_; }
    void StartBusy(uint8_t ascq);
    void Journal(const Command& c, const Result& r);

    void TestUnitReady(Reply& r);
    void RequestSense(const Command& c, Reply& r);
    void Inquiry(const Command& c, Reply& r);
    void StartStop(const Command& c, Reply& r);
    void Read10(const Command& c, Reply& r);
    void Write10(const Command& c, Reply& r);
    void SynchronizeCache(const Command& c, Reply& r);
    void ReadToc(const Command& c, Reply& r);
    void GetConfiguration(const Command& c, Reply& r);
    void ReadDiscInformation(const Command& c, Reply& r);
    void ReadTrackInformation(const Command& c, Reply& r);
    void ReserveTrack(const Command& c, Reply& r);
    void ModeSelect(const Command& c, Reply& r);
    void ModeSense(const Command& c, Reply& r);
    void CloseTrackSession(const Command& c, Reply& r);
    void ReadBufferCapacity(const Command& c, Reply& r);
    void FormatUnit(const Command& c, Reply& r);
    void Blank(const Command& c, Reply& r);
    void SetCdSpeed(const Command& c, Reply& r);
    void SendDvdStructure(const Command& c, Reply& r);
    bool NeedDisc(Reply& r);
    bool ImageIo(bool write, uint32_t lba, uint8_t* data, uint32_t bytes);

    std::mutex mutex_;
    DriveFile file_;
    std::unique_ptr<EmulatedDisc> disc_;
    bool trayOpen_ = false;
    int imageFd_ = -1;
    int journalFd_ = -1;
    Clock::time_point busyUntil_{};
    uint8_t busyAscq_ = 0;
    uint8_t lastSense_[3] = {};  // key, ASC, ASCQ of the last failed command, for REQUEST SENSE
    uint8_t writePage_[52] = {};  // mode page 05h as last selected
    int currentWriteSpeed_ = 0;
    int currentReadSpeed_ = 0;
    std::map<uint8_t, int> seen_;  // commands of each opcode so far, for the faults
};

}  // namespace platform::scsi
