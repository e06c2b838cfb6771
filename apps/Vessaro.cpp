// The player's program body: it runs only under the name "autorun.exe".
#include "apps/StartupName.h"
#include "classlib/Application.h"
#include "classlib/MediaService.h"
#include "platform/Files.h"
#include "player/Startup.h"

int main(int argc, char** argv)
{
    ChooseMediaBackend();  // before any media object exists
    const char* argv0 = argc > 0 ? argv[0] : nullptr;
    if (!IsPlayerName(argv0))
        return 0;  // no window and no work under any other name
    const AnsiString program = platform::ProgramFile(argv0);
    SetExeName(program);
    return RunPlayer(argc, argv, program);
}
