#pragma once
// The comparisons the player makes on page kinds, names and actions: ASCII upper-casing, as the
// system compares its stored names.
#include "classlib/Strings.h"

AnsiString AnsiUpper(AnsiString text);
inline bool SameUpper(const AnsiString& a, const AnsiString& b) { return AnsiUpper(a) == AnsiUpper(b); }
// True when `text` begins with `prefix`, letter case ignored ("SubPage2" is a sub page).
bool StartsUpper(const AnsiString& prefix, const AnsiString& text);
