/*
 * Holds the designer's action names in one list, built on the first call and then shared by
 * reference with every caller.
 */
#include "player/ActionNames.h"

const std::vector<AnsiString>& ActionNameList()
{
    // Some entries join two actions under one name with a slash, such as "First/Back".
    static const std::vector<AnsiString> names = {
        "None",          "Open File/Run Program", "Print File", "Browse Cd/Folder", "Visit Website",
        "Send Email",    "Load File For Objects", "Back MainPage", "Link Page",     "Show SubPage",
        "Show Message",  "Play Sound",            "Stop Sound", "StopAll Sound",    "Play",
        "Stop",          "Pause",                 "Previous",   "Next",             "First/Back",
        "Last/Step",     "Full Screen",           "Minimize",   "Exit/Close"};
    return names;
}
