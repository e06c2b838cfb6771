#include "platform/ProgramIconify.h"

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>

#include "platform/XcbConnection.h"

namespace platform {
namespace program_iconify {

using xcb::InternAtom;
using xcb::ReplyPtr;

// The states of a client window that its window manager writes in WM_STATE.
enum : uint32_t { kWithdrawnState = 0, kNormalState = 1, kIconicState = 3 };

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status. The toolkit writes them
// from a window's flags: the decorations say which title-bar buttons show, the functions what the
// manager lets the user do. A window whose functions leave out minimising has none of its own.
using TMotifHints = std::array<uint32_t, 5>;
constexpr uint32_t kFunctionsGiven = 1;    // MWM_HINTS_FUNCTIONS in the flags
constexpr uint32_t kAllFunctionsBut = 1;   // MWM_FUNC_ALL: the functions named are the ones withheld
constexpr uint32_t kMinimizeFunction = 8;  // MWM_FUNC_MINIMIZE

// Whether the hints keep the manager from iconifying the window. Some managers (icewm) then refuse
// every request to iconify it, the program's own included; others ignore the functions.
bool WithholdMinimize(const TMotifHints& hints)
{
    if (!(hints[0] & kFunctionsGiven))
        return false;
    const bool named = hints[1] & kMinimizeFunction;
    return (hints[1] & kAllFunctionsBut) ? named : !named;
}

TMotifHints WithMinimize(TMotifHints hints)
{
    if (hints[1] & kAllFunctionsBut)
        hints[1] &= ~kMinimizeFunction;
    else
        hints[1] |= kMinimizeFunction;
    return hints;
}

// Iconifies the windows of one request and watches what their window manager makes of them
// (PropertyNotify of WM_STATE, which the toolkit asks of each of its windows).
//
// A window's own hints stay as its border says: only for the time of its iconifying does it offer
// the manager the minimise function, which the managers that honour the hints need to iconify it
// at all. Managers that draw their buttons from the functions (xfwm4) would draw a minimise button
// that the border does not have: the hints go back as soon as the window is iconic.
class TIconifier : public QAbstractNativeEventFilter {
public:
    explicit TIconifier(xcb_connection_t* connection)
        : connection_(connection), wmState_(InternAtom(connection, "WM_STATE")),
          changeState_(InternAtom(connection, "WM_CHANGE_STATE")), motifHints_(InternAtom(connection, "_MOTIF_WM_HINTS"))
    {
        qGuiApp->installNativeEventFilter(this);
    }

    void Iconify(const std::vector<QWidget*>& windows)
    {
        if (windows.empty())
            return;  // what an earlier request iconified still comes back as one
        for (Member& member : group_)
            PutHintsBack(member);
        group_.clear();
        for (QWidget* window : windows) {
            Member& member = group_.emplace_back();
            member.Window = window;
            member.Id = xcb_window_t(window->winId());
        }
        // Kept from the bottom to the top, as they lie now: they come back in this order.
        const std::vector<xcb_window_t> stacking = Stacking();
        const auto depth = [&](const Member& member) {
            return std::find(stacking.begin(), stacking.end(), xcb::TopOfTree(connection_, member.Id)) - stacking.begin();
        };
        std::stable_sort(group_.begin(), group_.end(), [&](const Member& a, const Member& b) { return depth(a) < depth(b); });
        for (Member& member : group_) {
            member.Mapped = Viewable(member.Id);
            if (member.Mapped && State(member.Id) == kNormalState)
                Ask(member);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (group_.empty() || type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7F;
        if (kind == XCB_MAP_NOTIFY) {
            if (Member* member = Find(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window)) {
                member->Mapped = true;
                AskOnceTaken(*member);
            }
        } else if (kind == XCB_PROPERTY_NOTIFY) {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            Member* member = change->atom == wmState_ ? Find(change->window) : nullptr;
            const uint32_t state = member ? State(member->Id) : kWithdrawnState;
            if (state == kIconicState) {
                member->Iconic = true;
                PutHintsBack(*member);
            } else if (state == kNormalState && !member->Asked) {
                AskOnceTaken(*member);
            } else if (state == kNormalState && member->Iconic) {
                BringBackAllWith(*member);
            }
        }
        return false;  // the toolkit follows the window too
    }

private:
    struct Member {
        QPointer<QWidget> Window;
        xcb_window_t Id = XCB_WINDOW_NONE;
        bool Mapped = false;
        bool Asked = false;
        bool Iconic = false;
        // The border's hints while the window offers the minimise function, and what it offers.
        std::optional<TMotifHints> BorderHints, OpenHints;
    };

    Member* Find(xcb_window_t window)
    {
        const auto member = std::find_if(group_.begin(), group_.end(), [&](const Member& m) { return m.Id == window; });
        return member != group_.end() && member->Window ? &*member : nullptr;
    }

    // A window being shown is iconified once its manager has taken it (the normal state: a request
    // for a window in no other state is ignored) and it is mapped, and once the toolkit has handled
    // the mapping: an activation that the program asked for while the window was being shown goes
    // out then, and would bring it back at once.
    void AskOnceTaken(const Member& member)
    {
        if (!member.Mapped || member.Asked || State(member.Id) != kNormalState)
            return;
        QTimer::singleShot(0, qGuiApp, [this, id = member.Id] {
            if (Member* member = Find(id); member && !member->Asked)
                Ask(*member);
        });
    }

    bool Viewable(xcb_window_t window) const
    {
        const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr), &std::free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    uint32_t State(xcb_window_t window) const
    {
        const ReplyPtr<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, wmState_, wmState_, 0, 2), nullptr),
            &std::free);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
            return kWithdrawnState;
        return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    }

    std::optional<TMotifHints> Hints(xcb_window_t window) const
    {
        const ReplyPtr<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, motifHints_, XCB_ATOM_ANY, 0, 5),
                                   nullptr),
            &std::free);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < int(sizeof(TMotifHints)))
            return std::nullopt;
        TMotifHints hints;
        std::memcpy(hints.data(), xcb_get_property_value(reply.get()), sizeof hints);
        return hints;
    }

    void SetHints(xcb_window_t window, const TMotifHints& hints)
    {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, motifHints_, motifHints_, 32, hints.size(),
                            hints.data());
    }

    // ICCCM: a client asks for its window to be iconified with WM_CHANGE_STATE to the root window.
    void Ask(Member& member)
    {
        member.Asked = true;
        if (const std::optional<TMotifHints> hints = Hints(member.Id); hints && WithholdMinimize(*hints)) {
            member.BorderHints = hints;
            member.OpenHints = WithMinimize(*hints);
            SetHints(member.Id, *member.OpenHints);
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = member.Id;
        request.type = changeState_;
        request.data.data32[0] = kIconicState;
        xcb_send_event(connection_, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
        xcb_flush(connection_);
    }

    // Unless the toolkit wrote the window's hints anew meanwhile (its flags changed).
    void PutHintsBack(Member& member)
    {
        if (member.OpenHints && member.Window && Hints(member.Id) == member.OpenHints) {
            SetHints(member.Id, *member.BorderHints);
            xcb_flush(connection_);
        }
        member.BorderHints.reset();
        member.OpenHints.reset();
    }

    // The user brought back `chosen`: the others of its group come back too (a window mapped
    // again leaves the iconic state), and all of them lie in the order they had, so that a page
    // that was over another (a sub page, a window that holds the program modally) is over it
    // again, the top one active.
    void BringBackAllWith(const Member& chosen)
    {
        std::vector<Member> group;
        group.swap(group_);
        for (const Member& member : group)
            if (member.Id != chosen.Id && member.Iconic && member.Window)
                xcb_map_window(connection_, member.Id);
        xcb_flush(connection_);
        QWidget* top = nullptr;
        for (const Member& member : group)
            if (member.Iconic && member.Window) {
                member.Window->raise();
                top = member.Window;
            }
        if (top)
            top->activateWindow();
    }

    // The root window's children from the bottom to the top.
    std::vector<xcb_window_t> Stacking() const
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root), nullptr),
                                                    &std::free);
        if (!tree)
            return {};
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        return {children, children + xcb_query_tree_children_length(tree.get())};
    }

    xcb_connection_t* connection_;
    xcb_atom_t wmState_, changeState_, motifHints_;
    std::vector<Member> group_;
};

}  // namespace program_iconify

void IconifyTogether(const std::vector<QWidget*>& windows)
{
    using namespace program_iconify;
    xcb_connection_t* connection = xcb::Connection();
    if (!connection) {
        for (QWidget* window : windows)
            window->showMinimized();
        return;
    }
    static TIconifier iconifier(connection);
    iconifier.Iconify(windows);
}

}  // namespace platform
