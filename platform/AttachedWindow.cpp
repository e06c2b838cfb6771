#include "platform/AttachedWindow.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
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

namespace {

void StackBelow(xcb_connection_t* connection, QWidget& window, const QWidget& owner)
{
    if (!window.isVisible() || !window.windowHandle() || !owner.windowHandle())
        return;
    const xcb_window_t sibling = TopOfTree(connection, xcb_window_t(owner.winId()));
    const xcb_window_t below = TopOfTree(connection, xcb_window_t(window.winId()));
    if (sibling == XCB_WINDOW_NONE || below == XCB_WINDOW_NONE || sibling == below)
        return;
    const uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
    xcb_configure_window(connection, below, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    xcb_flush(connection);
}

// Follows the stacking of the root window's children (the X server tells of each restack to
// whoever asks for the root's structure events) and puts each kept window back below its owner
// when the owner moved in the stack without it.
class TStackFollower : public QAbstractNativeEventFilter {
public:
    explicit TStackFollower(xcb_connection_t* connection) : connection_(connection)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr), &std::free);
        // Added to the events the toolkit asks of the root window, which it keeps.
        const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        qGuiApp->installNativeEventFilter(this);
    }

    void Keep(QWidget& window, QWidget& owner)
    {
        std::erase_if(kept_, [&](const auto& k) { return !k.first || !k.second || k.first == &window; });
        kept_.emplace_back(&window, &owner);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (kept_.empty() || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_CONFIGURE_NOTIFY)
            return false;
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        for (const auto& [window, owner] : kept_) {
            if (!window || !owner || !window->isVisible())
                continue;
            const xcb_window_t below = TopOfTree(connection_, xcb_window_t(window->winId()));
            // The kept window's own restack, or an owner that still has it directly beneath.
            if (configure->window == below || configure->above_sibling == below)
                continue;
            if (configure->window == TopOfTree(connection_, xcb_window_t(owner->winId())))
                StackBelow(connection_, *window, *owner);
        }
        return false;
    }

private:
    xcb_connection_t* connection_;
    std::vector<std::pair<QPointer<QWidget>, QPointer<QWidget>>> kept_;
};

}  // namespace

void KeepBelow(QWidget& window, QWidget& owner)
{
    xcb_connection_t* connection = Display();
    if (!connection)
        return;
    static TStackFollower follower(connection);
    follower.Keep(window, owner);
    StackBelow(connection, window, owner);
}

}  // namespace platform
