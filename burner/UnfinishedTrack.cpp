// Telling a disc left unfinished by an earlier write, before a new write is sent to it.
#include "burner/LayoutHelpers.h"
#include "burner/MmcReplies.h"
#include "burner/MyCDB.h"

AnsiString TMyCDB::UnfinishedTrackRefusal()
{
    if (!RefreshDiscInfo() || !LastSessionUnfinished(DiscInfo[2]))
        return {};
    const bool erasable = DiscInfo[2] & 0x10;
    // A DVD-RW is formatted anew before each write, which ends what an earlier one left open.
    const int code = MediaCode();
    if (code == media::DvdRwOverwrite || code == media::DvdRwSequential)
        return {};
    // The incomplete track: one that holds nothing yet (a track the drive opened for the next
    // session) is no harm to a new one.
    if (!ReadTrackInformation(0xFF))
        return {};
    const TrackRecording t = ReadTrackRecording(TrackInfo.data());
    if (t.Blank && !t.Damaged)
        return {};
    const AnsiString from = "FROM SECTOR " + GroupedWhole(t.Start);
    const AnsiString track = t.Recorded ? " [" + GroupedWhole(*t.Recorded) + " SECTORS WRITTEN " + from + "]"
                                        : " [" + from + "]";
    return "THE DISC HOLDS AN UNFINISHED TRACK" + track +
           ": AN EARLIER WRITE ENDED BEFORE IT CLOSED THE TRACK (AN ABORT, A KILLED PROGRAM, A POWER CUT), AND "
           "THE DISC TAKES NO NEW SESSION. " +
           (erasable ? "ERASE THE DISC OR USE ANOTHER ONE." : "USE ANOTHER DISC.");
}
