#pragma once
// Whether an installed font family draws text, asked of the font configuration: a symbol or dingbat
// face (Dingbats, Wingdings, Symbol) maps the letters to pictures, and the toolkit, which takes such
// a face's symbol mapping for the letters, cannot tell.
#include <string>

namespace platform {

// False when the font configuration knows the family and none of its faces both holds the letters A
// to Z, a to z and the digits 0 to 9 and maps them as Unicode characters (a face with only a symbol
// table draws pictures for them); true otherwise (also for a family it does not know, which it
// cannot judge).
bool FontFamilyDrawsText(const std::string& family);

}  // namespace platform
