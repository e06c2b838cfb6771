#pragma once
// The disc in the emulated drive: its profile, its sessions (one track each) and the track being
// written, kept in a state file beside the image so that the next run finds the disc as this one
// left it. Sector n of the disc is byte n x 2048 of the image.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::scsi {

namespace profile {
constexpr int CdRom = 0x08, CdR = 0x09, CdRw = 0x0A, DvdRom = 0x10, DvdR = 0x11, DvdRam = 0x12,
              DvdRwOverwrite = 0x13, DvdRwSequential = 0x14, DvdPlusRw = 0x1A, DvdPlusR = 0x1B,
              DvdPlusRDualLayer = 0x2B;
}

struct DiscSession {
    uint32_t Start = 0;
    uint32_t Size = 0;
};

class EmulatedDisc {
public:
    // `loadedProfile` is the drive file's profile; a state file made for another profile is a
    // different disc and is not taken.
    EmulatedDisc(int loadedProfile, std::string image);

    int Profile() const { return profile_; }
    bool Sequential() const;      // written session after session (CD-R, DVD-R, DVD+R ...)
    bool Overwritable() const;    // written anywhere (DVD+RW, DVD-RAM, DVD-RW restricted)
    bool Writable() const { return Sequential() || Overwritable(); }
    bool Erasable() const;        // rewritable media
    bool IsCd() const { return profile_ >= profile::CdRom && profile_ <= profile::CdRw; }
    uint32_t Capacity() const;
    bool Formatted() const { return formatted_; }
    bool Complete() const { return complete_; }
    const std::vector<DiscSession>& Sessions() const { return sessions_; }

    // The open (incomplete) track of a sequential disc. One found open when the disc is loaded was
    // left so by a write that ended without closing it (a killed program, a power cut): it is
    // damaged, and takes no further write until it is closed.
    bool TrackDamaged() const { return trackOpen_ && damaged_; }
    uint32_t NextSessionStart() const;
    uint32_t NextWritable() const { return trackOpen_ ? trackStart_ + written_ : NextSessionStart(); }
    uint32_t TrackWritten() const { return trackOpen_ ? written_ : 0; }
    uint32_t Reserved() const { return reserved_; }
    uint32_t HighWater() const { return highWater_; }
    bool ReadableSector(uint32_t lba) const;
    uint32_t RecordedEnd() const;  // first sector after everything recorded

    // Changes; each is saved to the state file.
    void Reserve(uint32_t sectors);
    void Written(uint32_t lba, uint32_t sectors);  // after the data went into the image
    void CloseTrack();
    void CloseSession(bool finalize);
    void Format(int formatType);
    void Blank();

    bool Save() const;
    const std::string& Image() const { return image_; }
    std::string StatePath() const { return image_ + ".state"; }

private:
    void Load();
    void Reset();

    int loadedProfile_;
    std::string image_;
    int profile_ = 0;
    bool formatted_ = false;
    bool complete_ = false;
    std::vector<DiscSession> sessions_;
    bool trackOpen_ = false;
    bool trackClosed_ = false;
    bool damaged_ = false;  // not kept in the state file: it is what a loaded open track is
    uint32_t trackStart_ = 0;
    uint32_t written_ = 0;
    uint32_t reserved_ = 0;
    uint32_t highWater_ = 0;  // overwritable media: first sector after the highest written one
};

}  // namespace platform::scsi
