// The designer's program body: its own file name chooses what it does.
#include <QApplication>
#include <QMainWindow>

#include "apps/StartupName.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const StartupMode mode = DesignerModeFor(argv[0]);
    if (mode == StartupMode::None)
        return 0;  // under any other name: no window, no work
    QMainWindow main;
    main.setWindowTitle(mode == StartupMode::Designer ? "Pelldrin" : "autorun");
    main.resize(800, 600);
    main.show();
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    return app.exec();
}
