// The player's program body: it runs only under the name "autorun.exe".
#include "apps/StartupName.h"
#include "classlib/MediaService.h"
#include "player/Startup.h"

int main(int argc, char** argv)
{
    ChooseMediaBackend();  // before any media object exists
    if (!IsPlayerName(argc > 0 ? argv[0] : nullptr))
        return 0;  // no window and no work under any other name
    return RunPlayer(argc, argv);
}
