#pragma once
// The toolkit's own connection to the X server, for the requests it has no call for.
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace platform {

// None offscreen and on displays other than X11.
inline xcb_connection_t* XConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace platform
