#pragma once
// The actions a page's start or an object's click can run, by the names the designer offers and
// stores. The executor also takes short forms ("OpenUrl", "SendEmail") and any letter case.
#include <vector>

#include "classlib/Strings.h"

// The 24 action names, in the order the designer lists them.
const std::vector<AnsiString>& ActionNameList();
