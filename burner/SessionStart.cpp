// Where the next session of the disc in the drive starts, and how much room it has there.
#include <array>

#include "burner/BurnerMessages.h"
#include "burner/LayoutHelpers.h"
#include "burner/MmcReplies.h"
#include "burner/MyCDB.h"

namespace {

bool IsOverwritable(int code) { return code == media::DvdRam || code == media::DvdPlusRw; }

AnsiString Megabytes(int64_t sectors) { return GroupedTwoDecimals(double(sectors) * 2048 / 1048576.0) + " MB"; }

}  // namespace

uint32_t TMyCDB::GrowingVolumeEnd()
{
    // Overwritable media hold one growing volume: the new session follows the newest tree, whose
    // size the descriptors at the front give.
    std::array<uint8_t, 2048> sector{};
    for (uint32_t lba = 32; lba >= 16; --lba)
        if (Read10(lba, 1, 2048, sector.data()))
            if (const auto size = DescriptorVolumeSize(sector.data()))
                return *size;
    return 0;
}

bool TMyCDB::GetSessionStart()
{
    // Each step needs the one before it: the first that fails ends the search.
    if (!WaitUntilReady(10000, 500))
        return false;
    MediaCodeValue = MediaCode();
    const bool finalize = FinalizeDisc;
    FinalizeDisc = true;
    const bool parametersTaken = SetWriteParameters(TestWrite, UnderrunProtection, false, MediaCodeValue);
    FinalizeDisc = finalize;
    if (!parametersTaken || !WaitUntilReady(10000, 500))
        return false;
    const int code = MediaCodeValue;
    if (IsOverwritable(code)) {
        SessionStart = GrowingVolumeEnd();
        return true;
    }
    if (!RefreshDiscInfo())
        return false;
    if (code == media::DvdRwOverwrite || code == media::DvdRwSequential) {
        const bool ok = ReadTrackInformation(1);
        if (ok && TrackNextWritable() != 0)
            SessionStart = TrackNextWritable();
        return ok;
    }
    const bool ok = ReadTrackInformation(uint8_t(RecordedSessionCount() + 1));
    SessionStart = ok ? TrackNextWritable() : 0;
    return ok;
}

bool TMyCDB::ReadSessionRoom(uint32_t& start, int64_t& freeSectors)
{
    const int code = MediaCode();
    if (IsOverwritable(code)) {
        start = GrowingVolumeEnd();
        if (!ReadTrackInformation(1))
            return false;
        const int64_t end = int64_t(TrackStart()) + Be32(TrackInfo.data() + 24);
        freeSectors = end > start ? end - start : 0;
        return true;
    }
    if (!RefreshDiscInfo())
        return false;
    const bool dvdRw = code == media::DvdRwOverwrite || code == media::DvdRwSequential;
    if (!ReadTrackInformation(uint8_t(dvdRw ? 1 : RecordedSessionCount() + 1)))
        return false;
    start = TrackNextWritable();
    freeSectors = Be32(TrackInfo.data() + 16);
    return true;
}

int64_t TMyCDB::SessionSectorsOnDisc() const
{
    const int code = MediaCodeValue;
    const int64_t sectors = SectorsToWrite();
    return code == media::CdR || code == media::CdRw ? sectors : (sectors + 31) / 32 * 32;
}

AnsiString TMyCDB::SessionRoomRefusal()
{
    uint32_t start = 0;
    int64_t freeSectors = 0;
    if (!ReadSessionRoom(start, freeSectors))
        return {};
    // A layout made for another start (the window lays out before it asks the drive) may hold
    // zeros that a session starting further in does without: those are not counted against it.
    int64_t needed = SessionSectorsOnDisc();
    if (start != SessionStart)
        needed -= ZeroPaddingSectors;
    if (needed <= freeSectors)
        return {};
    // A session a few sectors over reads as the room itself in megabytes; the sectors then say it.
    AnsiString takes = Megabytes(needed), room = Megabytes(freeSectors);
    if (takes == room) {
        takes += " (" + std::to_string(needed) + " SECTORS)";
        room += " (" + std::to_string(freeSectors) + " SECTORS)";
    }
    return BurnerMessage(burner_msg::TooMuchData) + " [THE SESSION TAKES " + takes + ", THE DISC HAS " + room + " FREE]";
}
