// The player's program body: it runs only under the name "autorun.exe".
#include <QApplication>

#include "apps/StartupName.h"

int main(int argc, char** argv)
{
    if (!IsPlayerName(argv[0]))
        return 0;  // no window and no work under any other name
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return 0;
}
