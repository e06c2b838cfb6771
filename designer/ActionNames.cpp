/*
 * Provides the action names from the pick lists and the name tests the action editors share.
 */
#include "designer/ActionNames.h"

#include <algorithm>
#include <cctype>

#include "classlib/SysUtils.h"
#include "designer/PickLists.h"

const TStrings& ActionNames() { return PickLists().ActionNames; }

bool IsMediaAction(const AnsiString& action)
{
    static const char* const media[] = {"Play", "Stop", "Pause", "Previous", "Next", "First/Back", "Last/Step",
                                        "Full Screen"};
    // An exact, case-sensitive match against the eight names.
    return std::any_of(std::begin(media), std::end(media), [&](const char* m) { return action == m; });
}

// substr(0, 3) takes the whole name when it is shorter, so "Su" is not a sub page.
bool IsSubPageTab(const AnsiString& tabName) { return UpperCase(tabName.substr(0, 3)) == "SUB"; }

AnsiString BackMainPageRefusal(const AnsiString& action)
{
    return "\" " + action + "\" only for click action of the objects in subpages.";
}
