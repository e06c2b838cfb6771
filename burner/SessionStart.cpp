// Where the next session of the disc in the drive starts.
#include <array>

#include "burner/MmcReplies.h"
#include "burner/MyCDB.h"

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
    if (code == media::DvdRam || code == media::DvdPlusRw) {
        // Overwritable media hold one growing volume: the new session follows the newest tree,
        // whose size the descriptors at the front give.
        std::array<uint8_t, 2048> sector{};
        for (uint32_t lba = 32; lba >= 16; --lba)
            if (Read10(lba, 1, 2048, sector.data()))
                if (const auto size = DescriptorVolumeSize(sector.data())) {
                    SessionStart = *size;
                    return true;
                }
        SessionStart = 0;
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
