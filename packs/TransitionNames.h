#pragma once
// The names of the picture transitions. Style 0 is "Custom" (the owner draws); styles 1 to 171
// are the drawn effects, each named by its number in three digits, a hyphen and a description.
// A slide show stores the full name as its StyleName, and the inspector offers the same list, so
// both read it from here.
#include <optional>
#include <vector>

#include "classlib/Strings.h"

constexpr int kTransitionStyleCount = 171;

// The 171 names of styles 1 to 171, in style order.
const std::vector<AnsiString>& TransitionPickList();
// "Custom" for 0, the list's name for 1 to 171, empty for any other number.
const AnsiString& TransitionStyleName(int style);
// The style of a full name, compared exactly; nullopt for a name that is not listed.
std::optional<int> TransitionStyleByName(const AnsiString& name);
