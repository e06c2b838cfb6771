#pragma once
// Before the new-project wizard starts a project in a folder that holds one already: the old
// project goes with the new one's first save, so the user is asked first, and "No" is the answer
// that keeps it.
#include "classlib/Strings.h"

// True when `folder` holds a project: a project file under "AutoRunSrc", readable or not, or an
// "autorun.exe".
bool HoldsProject(const AnsiString& folder);

// True when `folder` holds no project, or the user agrees that a new one replaces it there. The
// question's default answer is No.
bool MayStartNewProjectIn(const AnsiString& folder);
