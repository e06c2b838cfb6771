#pragma once
// The modules a built menu's player opens beside itself. The web engine module is large and only a
// page that shows a web view needs it, so building a menu puts it beside "autorun.exe" when a
// stored page holds a web view, and takes away one that an earlier build left there otherwise. The
// multimedia module plays every sound and medium, which any page may ask for (a click sound, a
// page's music), so every built menu carries it. A single executable keeps the modules beside
// itself, as it keeps "autorun.inf" and "autorun.ico": a library is opened from a file of its own,
// never from inside the archive.
#include "classlib/Strings.h"
#include "project/PageRecord.h"

// True when a stored page object file of one of the pages, in `sourceFolder`, holds a web view
// record. A file that is missing or damaged holds none: the player cannot show it either.
bool PagesHoldWebView(const AnsiString& sourceFolder, const TPageList& pages);

// Copies the web engine module from `appFolder` (the designer's own folder, where the player lies
// too) beside the built player in `projectFolder` when the pages stored in its "AutoRunSrc" hold a
// web view; removes it from there otherwise. A designer without the module builds without it, and
// the menu's web views then show their install notice. Raises EFCreateError when the copy cannot
// be written.
void PlaceWebEngineModule(const AnsiString& appFolder, const AnsiString& projectFolder, const TPageList& pages);

// Copies the multimedia module from `appFolder` beside the built player in `projectFolder`. A
// designer without the module builds without it (and takes away one an earlier build left): the
// menu then plays nothing. Raises EFCreateError when the copy cannot be written.
void PlaceMultimediaModule(const AnsiString& appFolder, const AnsiString& projectFolder);
