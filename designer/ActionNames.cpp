#include "designer/ActionNames.h"

#include <algorithm>
#include <cctype>

#include "classlib/SysUtils.h"

const TStrings& ActionNames()
{
    static const TStrings names = [] {
        TStrings list;
        for (const char* name :
             {"None", "Open File/Run Program", "Print File", "Browse Cd/Folder", "Visit Website", "Send Email",
              "Load File For Objects", "Back MainPage", "Link Page", "Show SubPage", "Show Message", "Play Sound",
              "Stop Sound", "StopAll Sound", "Play", "Stop", "Pause", "Previous", "Next", "First/Back", "Last/Step",
              "Full Screen", "Minimize", "Exit/Close"})
            list.Add(name);
        return list;
    }();
    return names;
}

bool IsMediaAction(const AnsiString& action)
{
    static const char* const media[] = {"Play", "Stop", "Pause", "Previous", "Next", "First/Back", "Last/Step",
                                        "Full Screen"};
    return std::any_of(std::begin(media), std::end(media), [&](const char* m) { return action == m; });
}

bool IsSubPageTab(const AnsiString& tabName) { return UpperCase(tabName.substr(0, 3)) == "SUB"; }

AnsiString BackMainPageRefusal(const AnsiString& action)
{
    return "\" " + action + "\" only for click action of the objects in subpages.";
}
