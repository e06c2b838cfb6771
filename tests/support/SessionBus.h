#pragma once
// Desktop tests run the programs under a bare X server, without a session bus. Qt's bus thread
// would then have libdbus fork "dbus-launch" from inside a running, threaded program; under
// AddressSanitizer such a child can hang before it executes, and the program waits for it for
// ever. An address that nothing answers makes the bus fail at once instead. A machine that has a
// session bus keeps its own.
#include <QtGlobal>

inline void KeepSessionBusUnlaunched()
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pelldrin-tests-session-bus");
}
