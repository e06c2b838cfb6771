#pragma once
// The actions a page start or an object click can run, as the action boxes offer them, and the
// small tests on action and page names that the action editors share.
#include "classlib/Strings.h"

// "None", "Open File/Run Program" ... "Exit/Close": the 24 names in the order the boxes list them.
const TStrings& ActionNames();
// The eight actions that act on a media player or slide show of the page ("Play" ... "Full Screen").
bool IsMediaAction(const AnsiString& action);
// A sub page: the first three characters of its TabName, upper-cased, read "SUB".
bool IsSubPageTab(const AnsiString& tabName);
// The refusal of "Back MainPage" where it cannot run.
AnsiString BackMainPageRefusal(const AnsiString& action);
