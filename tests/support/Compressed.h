#pragma once
// Text compressed the way the designer stores project and page files (zlib, the fastest level),
// for fixtures that the storage readers and the player read back.
#include "classlib/Strings.h"

AnsiString Compressed(const AnsiString& text);
