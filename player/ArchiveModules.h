#pragma once
// The modules a single executable carries: entries of its own archive, unpacked at the start into a
// private folder (removed when the player ends, or at a later start when it was killed) and opened
// from there, so that one file copied anywhere plays media and shows web views.
#include <memory>
#include <vector>

#include "classlib/Streams.h"
#include "project/Archive.h"

namespace platform {
class TPrivateFolder;
}

// Removes the module folders that killed players left behind, then writes each of the checked
// entries `modules` of the archive in `file` into a new private folder under its stored name, in
// the first place that lets modules load and has room for them (a place where a write fails is
// left, cleaned up, for the next), and makes the module loaders look there. Null, with nothing
// made, when there are none, or when no place takes them: the modules' problems then say why.
// Raises the errors of reading the archive, naming the file.
std::unique_ptr<platform::TPrivateFolder> UnpackArchiveModules(TStream& file, const std::vector<TArchiveEntry>& modules);
