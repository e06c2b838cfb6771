#pragma once
// The modules a built menu's player opens beside itself. The web engine module is large and only a
// page that shows a web view needs it, so building a menu puts it beside "autorun.exe" when a
// stored page holds a web view, and takes away one that an earlier build left there otherwise. The
// multimedia module plays every sound and medium, which any page may ask for (a click sound, a
// page's music), so every built menu carries it. A single executable carries them as entries of
// its archive, so that the one file plays everything wherever it is copied.
#include <vector>

#include "classlib/Strings.h"
#include "project/PageRecord.h"

// True when a stored page object file of one of the pages, in `sourceFolder`, holds a web view
// record. A file that is missing or damaged holds none: the player cannot show it either.
bool PagesHoldWebView(const AnsiString& sourceFolder, const TPageList& pages);

// The modules the built menu needs, as files of `appFolder` (the designer's own folder, where the
// player lies too) that exist there: the multimedia module always, the web engine module when the
// pages stored in `projectFolder` + "\AutoRunSrc" hold a web view. A designer without a module
// builds without it: the menu then plays nothing, or its web views show their install notice.
std::vector<AnsiString> WantedPlayerModules(const AnsiString& appFolder, const AnsiString& projectFolder,
                                            const TPageList& pages);

// Puts exactly `modules` (files named by WantedPlayerModules) beside the built player in
// `projectFolder`, and takes away a module an earlier build left there that is not among them.
// Raises EFCreateError when a copy cannot be written.
void PlacePlayerModules(const AnsiString& projectFolder, const std::vector<AnsiString>& modules);

// Whether a stored file name is one of the modules' (letter case ignored, as a disc may change it).
bool IsPlayerModuleName(const AnsiString& name);
