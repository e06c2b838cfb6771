#pragma once
// The sound actions of a page: its two hidden sound players play a project file at a click or at
// the page's start, a second request on a playing player stops it, and one action silences every
// page of the project.
#include "classlib/Strings.h"

class TAutoRunForm;
class TMyMediaPlayerG;

// A sound player that plays is stopped and its medium closed; any other is left alone.
void StopSoundPlayer(TMyMediaPlayerG* player);

// "Play Sound": the base folder + `files` on `player`, or, while it plays, the player stopped. A
// file that is missing, or that would lie outside the disc folder, gives "This appointed file not
// found."; a file the media device cannot play gives the class library's error box.
void PlaySoundAction(TAutoRunForm& window, TMyMediaPlayerG* player, const AnsiString& files);

// "StopAll Sound": `player`, then both players of every page of the project in project order;
// pages without a window get theirs built (hidden) for it.
void StopAllSoundAction(TAutoRunForm& window, TMyMediaPlayerG* player);
