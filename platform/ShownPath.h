#pragma once
// How a path is named to the user. The code computes paths in the system's backslash form on top of
// folders that came from the host ("/home/u/cd" + "\AutoRunSrc\autorun.bin"); a message naming such
// a path in that mixed form reads as a broken name, so every message names it in the host's form.
#include <string>

namespace platform {

// The path with every separator written as the host writes it ("/home/u/cd/AutoRunSrc/autorun.bin").
// Only the form changes: the file system is not asked, so a file that does not exist (yet) is named
// as well as one that does.
std::string ShownPath(std::string path);

// A folder path in the one form the program keeps folders in: the host's separators, without
// trailing separators (the root keeps its one).
std::string FolderPath(std::string folder);

}  // namespace platform
