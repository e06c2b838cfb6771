#pragma once
// The player's start: the file-name test, the main window, the parking and loader windows, the
// project from the "AutoRunSrc" folder or from the archive appended to the player, and the
// test-run switch. The main page is shown from inside the event loop.
#include <vector>

#include "classlib/Strings.h"
#include "player/Session.h"

// Steps up to the event loop. False when the player must end at once: under a name other than
// "autorun.exe" (no window, no message), or when no project was found or it cannot be read (a
// message box says why). `exePath` is the running file in the host's form.
bool StartPlayer(TPlayerSession& session, const AnsiString& exePath, const std::vector<AnsiString>& arguments);

// Shows the main window, which shows the special pages first.
void ShowMainPage(TPlayerSession& session);

// The whole program body: runs the event loop and returns the exit code. `exePath` is the running
// file as the program's start found it.
int RunPlayer(int argc, char** argv, const AnsiString& exePath);
