#include "platform/AttachedWindow.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

#include "platform/XcbConnection.h"

namespace platform {

using xcb::ReplyPtr;
using xcb::TopOfTree;

void LeaveOutOfWindowLists(QWidget& window)
{
    xcb_connection_t* connection = xcb::Connection();
    if (!connection || !window.windowHandle())
        return;
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t state = xcb::InternAtom(connection, "_NET_WM_STATE");
    std::vector<xcb_atom_t> states;
    const ReplyPtr<xcb_get_property_reply_t> had(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr),
        &std::free);
    if (had && had->format == 32 && had->type == XCB_ATOM_ATOM) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(had.get()));
        states.assign(atoms, atoms + xcb_get_property_value_length(had.get()) / 4);
    }
    for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        if (const xcb_atom_t skip = xcb::InternAtom(connection, name); std::find(states.begin(), states.end(), skip) == states.end())
            states.push_back(skip);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
    xcb_flush(connection);
}

namespace {

bool Viewable(xcb_connection_t* connection, xcb_window_t window)
{
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool Mapped(xcb_connection_t* connection, xcb_window_t window)
{
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &std::free);
    return attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
}

// Whether `below` lies directly below `sibling` among the root window's children.
bool DirectlyBelow(xcb_connection_t* connection, xcb_window_t below, xcb_window_t sibling)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr),
                                                &std::free);
    if (!tree)
        return true;  // nothing to be done about a display that does not answer
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 1; i < count; ++i)  // bottom first
        if (children[i] == sibling)
            return children[i - 1] == below;
    return false;
}

void StackBelow(xcb_connection_t* connection, xcb_window_t below, xcb_window_t sibling)
{
    const uint32_t values[] = {sibling, XCB_STACK_MODE_BELOW};
    xcb_configure_window(connection, below, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
}

using Clock = std::chrono::steady_clock;

// A kept window and its owner, with the follower's own restacks of the window lately.
struct TKept {
    QPointer<QWidget> Window, Owner;
    Clock::time_point LastRestack;
    int Burst = 0;  // restacks that came close one after the other
    std::chrono::milliseconds Wait{0};  // before the next restack may come
    bool UnmappedHere = false;  // while its owner is not viewable
};

// A few restacks close together are answered at once (a window manager settling a page, a user
// clicking between windows); past them each waits twice as long as the one before, up to the
// longest wait, until the window has been left alone for a second beyond the last wait.
constexpr int kFreeRestacks = 3;
constexpr std::chrono::milliseconds kFirstWait{250}, kLongestWait{16000}, kQuiet{1000};

// Follows the root window's children (the X server tells of each map, unmap and restack to
// whoever asks for the root's structure events, and of the toolkit's own windows to the toolkit)
// and, once the events of the moment are in, puts each kept window where it belongs: mapped only
// while its owner is viewable, directly below the owner's top window.
class TAttachedWindows : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TAttachedWindows(xcb_connection_t* connection) : QObject(qGuiApp), connection_(connection)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, root), nullptr), &std::free);
        // Added to the events the toolkit asks of the root window, which it keeps.
        const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection);
        check_.setSingleShot(true);
        connect(&check_, &QTimer::timeout, this, [this] { CheckAll(); });
        qGuiApp->installNativeEventFilter(this);
    }

    void Keep(QWidget& window, QWidget& owner)
    {
        std::erase_if(kept_, [&](const TKept& k) { return !k.Window || !k.Owner || k.Window == &window; });
        kept_.push_back({&window, &owner, {}, 0, {}, false});
        Check(kept_.back());
        xcb_flush(connection_);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (kept_.empty() || type != "xcb_generic_event_t")
            return false;
        switch (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7F) {
        case XCB_CONFIGURE_NOTIFY:
        case XCB_CIRCULATE_NOTIFY:
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_DESTROY_NOTIFY: CheckWithin(std::chrono::milliseconds(0)); break;
        default: break;
        }
        return false;
    }

private:
    void CheckWithin(std::chrono::milliseconds delay)
    {
        if (!check_.isActive() || check_.remainingTimeAsDuration() > delay)
            check_.start(delay);
    }

    void CheckAll()
    {
        std::erase_if(kept_, [](const TKept& k) { return !k.Window || !k.Owner; });
        for (TKept& kept : kept_)
            Check(kept);
        xcb_flush(connection_);
    }

    void Check(TKept& kept)
    {
        QWidget& window = *kept.Window;
        QWidget& owner = *kept.Owner;
        // A window the program hides is unmapped, and the program maps it when it shows it again.
        if (!window.isVisible() || !window.windowHandle() || !owner.windowHandle()) {
            kept.UnmappedHere = false;
            return;
        }
        const auto id = xcb_window_t(window.winId());
        const auto ownerId = xcb_window_t(owner.winId());
        const bool mapped = Mapped(connection_, id);
        if (!Viewable(connection_, ownerId)) {
            if (mapped) {
                xcb_unmap_window(connection_, id);
                kept.UnmappedHere = true;
            }
            return;
        }
        const xcb_window_t sibling = TopOfTree(connection_, ownerId);
        if (sibling == XCB_WINDOW_NONE)
            return;
        if (!mapped) {
            // Placed before it shows: as the program is about to map it, or as it comes back.
            StackBelow(connection_, id, sibling);
            if (std::exchange(kept.UnmappedHere, false))
                xcb_map_window(connection_, id);
            return;
        }
        kept.UnmappedHere = false;
        if (!DirectlyBelow(connection_, id, sibling))
            Restack(kept, sibling);
    }

    void Restack(TKept& kept, xcb_window_t sibling)
    {
        const Clock::time_point now = Clock::now();
        if (now < kept.LastRestack + kept.Wait) {
            CheckWithin(std::chrono::ceil<std::chrono::milliseconds>(kept.LastRestack + kept.Wait - now));
            return;
        }
        if (now > kept.LastRestack + kept.Wait + kQuiet) {
            kept.Burst = 0;
            kept.Wait = {};
        }
        if (++kept.Burst > kFreeRestacks)
            kept.Wait = std::min(kept.Wait.count() ? kept.Wait * 2 : kFirstWait, kLongestWait);
        kept.LastRestack = now;
        StackBelow(connection_, xcb_window_t(kept.Window->winId()), sibling);
    }

    xcb_connection_t* connection_;
    QTimer check_;
    std::vector<TKept> kept_;
};

}  // namespace

void KeepBelow(QWidget& window, QWidget& owner)
{
    xcb_connection_t* connection = xcb::Connection();
    if (!connection)
        return;
    // Made once for the application, and ended with it.
    static QPointer<TAttachedWindows> follower;
    if (!follower)
        follower = new TAttachedWindows(connection);
    follower->Keep(window, owner);
}

}  // namespace platform
