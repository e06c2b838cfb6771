#include "platform/AttachedWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace platform {
namespace {

xcb_connection_t* Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The window's ancestor that is a child of the root window: the window itself, or the frame a
// window manager put around it. None when the window is gone.
xcb_window_t TopOfTree(xcb_connection_t* connection, xcb_window_t window)
{
    // A window manager nests a window a few levels deep at most; the bound only ends a walk on a
    // tree that is changing under it.
    for (int depth = 0; depth < 16; ++depth) {
        const ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr),
                                                    &std::free);
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE)
            return window;
        window = tree->parent;
    }
    return window;
}

}  // namespace

void LeaveOutOfWindowLists(QWidget& window)
{
    xcb_connection_t* connection = Display();
    if (!connection || !window.windowHandle())
        return;
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    const ReplyPtr<xcb_get_property_reply_t> had(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr),
        &std::free);
    if (had && had->format == 32 && had->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(had.get()));
        states.assign(atoms, atoms + xcb_get_property_value_length(had.get()) / 4);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        if (const xcb_atom_t skip = Atom(connection, name); std::find(states.begin(), states.end(), skip) == states.end())
            states.push_back(skip);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
    xcb_flush(connection);
}

void StackBelow(QWidget& window, const QWidget& owner)
{
    xcb_connection_t* connection = Display();
    if (!connection || !window.windowHandle() || !owner.windowHandle())
        return;
    const xcb_window_t sibling = TopOfTree(connection, xcb_window_t(owner.winId()));
    const xcb_window_t below = TopOfTree(connection, xcb_window_t(window.winId()));
    if (sibling == XCB_WINDOW_NONE || below == XCB_WINDOW_NONE || sibling == below)
        return;
    const uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
    xcb_configure_window(connection, below, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(connection);
}

}  // namespace platform
