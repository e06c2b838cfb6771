#pragma once
// Whether an image's tree fits its tables. The tables are sized when the image is reset; a tree
// larger than them cannot be written whole, so the image is refused rather than written without
// the entries that found no room.
#include <cstdint>

#include "platform/SysException.h"

// The refusal of a tree of `dirsNeeded` directories (the root included) and `filesNeeded` file
// table entries (a subdirectory takes one as well), naming each table's limit and what the tree
// needs of it; empty when both fit.
AnsiString ImageTableRefusal(int64_t dirsNeeded, int64_t filesNeeded, int dirCapacity, int fileCapacity);
