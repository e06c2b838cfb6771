#include "platform/scsi/EmulatedDisc.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform::scsi {

namespace {

// Lead-out, next lead-in and pre-gap between the sessions of a CD, in sectors: 6750 + 4500 + 150
// after the first session and 2250 + 4500 + 150 after each later one.
constexpr uint32_t kCdFirstSessionGap = 11400;
constexpr uint32_t kCdLaterSessionGap = 6900;
constexpr uint32_t kDvdEccBlock = 16;

}  // namespace

EmulatedDisc::EmulatedDisc(int loadedProfile, std::string image) : loadedProfile_(loadedProfile), image_(std::move(image))
{
    Reset();
    Load();
}

void EmulatedDisc::Reset()
{
    profile_ = loadedProfile_;
    formatted_ = profile_ != profile::DvdPlusRw;  // a new DVD+RW has to be formatted first
    complete_ = profile_ == profile::CdRom || profile_ == profile::DvdRom;
    sessions_.clear();
    trackOpen_ = trackClosed_ = damaged_ = false;
    trackStart_ = written_ = reserved_ = highWater_ = 0;
}

bool EmulatedDisc::Sequential() const
{
    switch (profile_) {
    case profile::CdR: case profile::CdRw: case profile::DvdR: case profile::DvdRwSequential:
    case profile::DvdPlusR: case profile::DvdPlusRDualLayer:
        return true;
    default:
        return false;
    }
}

bool EmulatedDisc::Overwritable() const
{
    return profile_ == profile::DvdRam || profile_ == profile::DvdRwOverwrite || profile_ == profile::DvdPlusRw;
}

bool EmulatedDisc::Erasable() const
{
    return profile_ == profile::CdRw || profile_ == profile::DvdRam || profile_ == profile::DvdRwOverwrite ||
           profile_ == profile::DvdRwSequential || profile_ == profile::DvdPlusRw;
}

uint32_t EmulatedDisc::Capacity() const
{
    if (IsCd())
        return 359847;
    if (profile_ == profile::DvdPlusRDualLayer)
        return 4173824;
    return 2295104;
}

uint32_t EmulatedDisc::NextSessionStart() const
{
    if (sessions_.empty())
        return 0;
    const DiscSession& last = sessions_.back();
    const uint32_t end = last.Start + last.Size;
    if (IsCd())
        return end + (sessions_.size() == 1 ? kCdFirstSessionGap : kCdLaterSessionGap);
    return (end + kDvdEccBlock - 1) / kDvdEccBlock * kDvdEccBlock;
}

uint32_t EmulatedDisc::RecordedEnd() const
{
    if (Overwritable())
        return highWater_;
    if (trackOpen_)
        return trackStart_ + written_;
    return sessions_.empty() ? 0 : sessions_.back().Start + sessions_.back().Size;
}

bool EmulatedDisc::ReadableSector(uint32_t lba) const
{
    if (profile_ == 0)
        return false;
    if (Overwritable())
        return formatted_ && lba < Capacity();
    if (!Sequential())
        return lba < Capacity();  // a pressed disc: whatever the image holds
    for (const DiscSession& s : sessions_)
        if (lba >= s.Start && lba < s.Start + s.Size)
            return true;
    return trackOpen_ && lba >= trackStart_ && lba < trackStart_ + written_;
}

void EmulatedDisc::Reserve(uint32_t sectors)
{
    if (!trackOpen_) {
        trackOpen_ = true;
        trackStart_ = NextSessionStart();
        written_ = 0;
    }
    reserved_ = sectors;
    Save();
}

void EmulatedDisc::Written(uint32_t lba, uint32_t sectors)
{
    if (Overwritable()) {
        highWater_ = std::max(highWater_, lba + sectors);
        return;  // saved at the next flush
    }
    if (!trackOpen_) {
        trackOpen_ = true;
        trackStart_ = lba;
        written_ = 0;
    }
    const bool first = written_ == 0;
    written_ += sectors;
    // The disc holds data from its first sector on: a program killed before its next flush still
    // leaves a disc whose state says so.
    if (first)
        Save();
}

void EmulatedDisc::CloseTrack()
{
    if (trackOpen_)
        trackClosed_ = true;
    Save();
}

void EmulatedDisc::CloseSession(bool finalize)
{
    if (trackOpen_ && written_ > 0) {
        sessions_.push_back({trackStart_, std::max(written_, reserved_)});
        trackOpen_ = trackClosed_ = damaged_ = false;
        written_ = reserved_ = 0;
        if (finalize)
            complete_ = true;
    }
    Save();
}

void EmulatedDisc::Format(int formatType)
{
    if (formatType == 0x15 && profile_ == profile::DvdRwSequential) {
        // The quick format turns a sequential DVD-RW into a restricted-overwrite one.
        const int loaded = loadedProfile_;
        Reset();
        loadedProfile_ = loaded;
        profile_ = profile::DvdRwOverwrite;
    }
    formatted_ = true;
    Save();
}

void EmulatedDisc::Blank()
{
    const int loaded = loadedProfile_;
    Reset();
    loadedProfile_ = loaded;
    if (profile_ == profile::DvdRwOverwrite)
        profile_ = profile::DvdRwSequential;
    Save();
}

bool EmulatedDisc::Save() const
{
    // Written beside and renamed over the state, so that a program killed while it saves leaves
    // the earlier state whole rather than an empty one (a blank disc that holds data).
    const std::string temporary = StatePath() + ".new";
    std::ofstream out(temporary, std::ios::trunc);
    out << "loaded " << loadedProfile_ << "\nprofile " << profile_ << "\nformatted " << formatted_ << "\ncomplete "
        << complete_ << "\ntrack " << trackOpen_ << ' ' << trackClosed_ << ' ' << trackStart_ << ' ' << written_ << ' '
        << reserved_ << "\nhighwater " << highWater_ << '\n';
    for (const DiscSession& s : sessions_)
        out << "session " << s.Start << ' ' << s.Size << '\n';
    out.close();
    return out && std::rename(temporary.c_str(), StatePath().c_str()) == 0;
}

void EmulatedDisc::Load()
{
    std::ifstream in(StatePath());
    if (!in)
        return;
    // The state file is ours, but a damaged one is read without trust: any value that does not fit
    // the disc makes it a fresh disc.
    std::string line;
    EmulatedDisc read(*this);
    bool sameDisc = false;
    int lines = 0;
    while (std::getline(in, line) && ++lines < 100000) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "loaded") {
            int loaded = -1;
            fields >> loaded;
            sameDisc = loaded == loadedProfile_;
        } else if (key == "profile")
            fields >> read.profile_;
        else if (key == "formatted")
            fields >> read.formatted_;
        else if (key == "complete")
            fields >> read.complete_;
        else if (key == "track")
            fields >> read.trackOpen_ >> read.trackClosed_ >> read.trackStart_ >> read.written_ >> read.reserved_;
        else if (key == "highwater")
            fields >> read.highWater_;
        else if (key == "session") {
            DiscSession s;
            if (fields >> s.Start >> s.Size)
                read.sessions_.push_back(s);
        }
        if (fields.fail() && !fields.eof())
            return;
    }
    if (!sameDisc)
        return;
    const bool sameKind = read.profile_ == loadedProfile_ ||
                          ((loadedProfile_ == profile::DvdRwSequential || loadedProfile_ == profile::DvdRwOverwrite) &&
                           (read.profile_ == profile::DvdRwSequential || read.profile_ == profile::DvdRwOverwrite));
    if (!sameKind)
        return;
    const uint32_t capacity = read.Capacity();
    uint32_t end = 0;
    for (const DiscSession& s : read.sessions_) {
        if (s.Start < end || s.Size > capacity || s.Start > capacity - s.Size)
            return;
        end = s.Start + s.Size;
    }
    if (read.highWater_ > capacity || read.trackStart_ > capacity || read.written_ > capacity - read.trackStart_ ||
        read.reserved_ > capacity)
        return;
    *this = read;
    damaged_ = trackOpen_ && written_ > 0;
}

}  // namespace platform::scsi
