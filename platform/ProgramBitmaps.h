#pragma once
// The programs' own bitmap resources "B1" .. "B6" (the speed-button glyphs), as Windows bitmap
// file bytes.
#include <string>

namespace platform {

// The bytes of the bitmap resource of that name (compared upper-cased); empty when there is none.
std::string ProgramBitmap(const std::string& name);

}  // namespace platform
