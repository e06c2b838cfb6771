#pragma once
// What a page's object shows (a clip, a slide show's folder, a web page) when it is not on the disc
// beside the menu, or cannot be played: the player says which file and why, once per file, so a
// page shown again or a slide show's next tick does not say it again.
#include "classlib/Strings.h"

// What a page's object needs to find under its path.
enum class NeededFile { Clip, Page, PictureFolder, Sound };

// Why `path` cannot serve the object as what it needs, as said to the user: "\"<path>\" is
// missing." only when nothing is there; a FIFO or a device "cannot be read as a clip" (or page,
// or sound),
// a path beyond the system's length "cannot be opened: the path is too long". Empty when it can.
AnsiString FileNotice(const AnsiString& path, NeededFile need);

// Says a notice (which names its path) in an error box: once in a run of the player.
void SayFileNotice(const AnsiString& notice);

// The clip `path` is there but cannot be played for `why` (a reason that holds for every clip):
// said once in a run of the player.
void SayMediaCannotPlay(const AnsiString& path, const std::string& why);

// The clip `path` is there but cannot be opened (no codec reads it, or it cannot be read): once
// for each path in a run of the player.
void SayClipCannotPlay(const AnsiString& path);
