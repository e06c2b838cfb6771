// The player's program body: it runs only under the name "autorun.exe".
#include <cstdio>

#include "apps/StartupName.h"
#include "classlib/Application.h"
#include "classlib/MediaService.h"
#include "platform/Files.h"
#include "player/Startup.h"

int main(int argc, char** argv)
{
    ChooseMediaBackend();  // before any media object exists
    // The file it runs from, whatever link started it: its name decides, its folder holds the menu.
    const AnsiString program = platform::ExecutablePath();
    if (!IsPlayerName(program)) {
        std::fputs(PlayerOtherNameLine(program).c_str(), stderr);
        return 0;  // no window and no work under any other name
    }
    SetExeName(program);
    return RunPlayer(argc, argv, program);
}
