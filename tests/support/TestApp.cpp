#include "tests/support/TestApp.h"

#include "objects/ComponentClasses.h"
#include "tests/support/SessionBus.h"

QApplication& TestApp()
{
    // Every program a test starts inherits this.
    KeepSessionBusUnlaunched();
    if (!QCoreApplication::instance()) {
        // Tests draw offscreen unless a run chose a window server (CTest sets offscreen).
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt keeps argc and argv for the life of the application.
        static int argc = 1;
        static char name[] = "pelldrin_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    InitApplication();
    return *qApp;
}

QApplication& TestAppWithObjects()
{
    QApplication& app = TestApp();
    if (TAllComponentClass.empty())
        InitComponentClasses();
    RegisterComponentClasses(TAllComponentClass);
    return app;
}
