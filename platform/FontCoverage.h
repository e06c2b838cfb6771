#pragma once
// Whether an installed font family draws text, asked of the font configuration: a symbol or dingbat
// face (Dingbats, Wingdings, Symbol) maps the letters to pictures, and the toolkit, which takes such
// a face's symbol mapping for the letters, cannot tell.
#include <string>

namespace platform {

// False when the font configuration knows the family and none of its faces holds the letters A to
// Z, a to z and the digits 0 to 9; true otherwise (also for a family it does not know, which it
// cannot judge).
bool FontFamilyDrawsText(const std::string& family);

}  // namespace platform
