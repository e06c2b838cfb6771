#pragma once
// Whether an installed font family draws text, asked of the font configuration and the faces' own
// glyph names: a symbol or dingbat face (Dingbats, Wingdings, Symbol) may place its pictures on the
// letters, and the toolkit cannot tell.
#include <string>

namespace platform {

// False when the font configuration knows the family and none of its faces both holds the letters A
// to Z, a to z and the digits 0 to 9 and draws the letters as letters (a dingbat face may map its
// pictures onto them); true otherwise (also for a family it does not know, which it cannot judge).
bool FontFamilyDrawsText(const std::string& family);

}  // namespace platform
