#pragma once
// The modules a single executable carries: entries of its own archive, unpacked at the start into a
// private temporary folder (removed when the player ends) and opened from there, so that one file
// copied anywhere plays media and shows web views.
#include <memory>
#include <vector>

#include "classlib/Streams.h"
#include "project/Archive.h"

namespace platform {
class TPrivateFolder;
}

// Writes each of the checked entries `modules` of the archive in `file` into a new private folder
// under its stored name and makes the module loaders look there. Null, with nothing made, when
// there are none. Raises the file errors of the platform layer naming the file.
std::unique_ptr<platform::TPrivateFolder> UnpackArchiveModules(TStream& file, const std::vector<TArchiveEntry>& modules);
