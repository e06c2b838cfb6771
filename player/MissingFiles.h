#pragma once
// What a page's object shows (a clip, a slide show's folder, a web page) when it is not on the disc
// beside the menu, or cannot be played: the player says which file and why, once per file, so a
// page shown again or a slide show's next tick does not say it again.
#include "classlib/Strings.h"

// "<path>" is missing: once for each path in a run of the player.
void SayMissingFile(const AnsiString& path);

// The clip `path` is there but cannot be played for `why` (a reason that holds for every clip):
// said once in a run of the player.
void SayMediaCannotPlay(const AnsiString& path, const std::string& why);

// The clip `path` is there but cannot be opened (no codec reads it, or it cannot be read): once
// for each path in a run of the player.
void SayClipCannotPlay(const AnsiString& path);
