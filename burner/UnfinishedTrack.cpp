// Telling a disc left with a track written and never closed: before a new write is sent to it, and
// after a write that failed once it had written.
#include "burner/BurnerMessages.h"
#include "burner/LayoutHelpers.h"
#include "burner/MmcReplies.h"
#include "burner/MyCDB.h"

std::optional<TMyCDB::TUnfinishedTrack> TMyCDB::UnfinishedTrack()
{
    if (!RefreshDiscInfo() || !LastSessionUnfinished(DiscInfo[2]))
        return std::nullopt;
    const bool erasable = DiscInfo[2] & 0x10;
    // A DVD-RW is formatted anew before each write, which ends what an earlier one left open.
    const int code = MediaCode();
    if (code == media::DvdRwOverwrite || code == media::DvdRwSequential)
        return std::nullopt;
    // The incomplete track: one that holds nothing yet (a track the drive opened for the next
    // session) is no harm to a new one.
    if (!ReadTrackInformation(0xFF))
        return std::nullopt;
    const TrackRecording t = ReadTrackRecording(TrackInfo.data());
    if (t.Blank && !t.Damaged)
        return std::nullopt;
    const AnsiString from = "FROM SECTOR " + GroupedWhole(t.Start);
    TUnfinishedTrack track;
    track.Start = t.Start;
    track.Recorded = t.Recorded;
    track.Named = t.Recorded ? " [" + GroupedWhole(*t.Recorded) + " SECTORS WRITTEN " + from + "]" : " [" + from + "]";
    track.Remedy = erasable ? "ERASE THE DISC OR USE ANOTHER ONE." : "USE ANOTHER DISC.";
    return track;
}

AnsiString TMyCDB::UnfinishedTrackRefusal()
{
    const std::optional<TUnfinishedTrack> track = UnfinishedTrack();
    if (!track)
        return {};
    // The write that left the track is named when it was this component's and the drive still
    // tells its track as it told it then; any other track has one of the usual causes.
    AnsiString cause = "AN EARLIER WRITE ENDED BEFORE IT CLOSED THE TRACK (AN ABORT, A KILLED PROGRAM, A POWER CUT)";
    if (trackLeft_ && trackLeft_->Device == DeviceEntry && trackLeft_->Start == track->Start &&
        trackLeft_->Recorded == track->Recorded)
        cause = trackLeft_->Error == BurnerMessage(burner_msg::AbortedByUser)
                    ? AnsiString("THE WRITE ABORTED BY THE USER ENDED BEFORE IT CLOSED THE TRACK")
                    : "THE WRITE THAT FAILED WITH \"" + trackLeft_->Error + "\" ENDED BEFORE IT CLOSED THE TRACK";
    return "THE DISC HOLDS AN UNFINISHED TRACK" + track->Named + ": " + cause + ", AND THE DISC TAKES NO NEW SESSION. " +
           track->Remedy;
}

AnsiString TMyCDB::UnfinishedTrackLeft(const AnsiString& error)
{
    const std::optional<TUnfinishedTrack> track = UnfinishedTrack();
    if (!track)
        return {};
    trackLeft_ = TTrackLeft{DeviceEntry, track->Start, track->Recorded, error};
    TrackLeftUnfinished = "THE DISC NOW HOLDS AN UNFINISHED TRACK" + track->Named +
                          ": THE WRITE ENDED BEFORE IT CLOSED THE TRACK, AND THE DISC TAKES NO NEW SESSION. " +
                          track->Remedy;
    return TrackLeftUnfinished;
}
