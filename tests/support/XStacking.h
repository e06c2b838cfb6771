#pragma once
// How windows stand on the test's X display, read from the X server on a connection of its own:
// the order in which the top-level windows (a window manager's frames among them) lie, which
// window a window is transient for, its states, whether it can show and how opaque it is, and
// whether a window manager lists it. Window ids are decimal, as xdotool gives them.
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

class TXDisplay {
public:
    TXDisplay() : connection_(xcb_connect(nullptr, nullptr), xcb_disconnect) {}
    bool Open() const { return !xcb_connection_has_error(connection_.get()); }

    // The window's ancestor that is a child of the root window: the window itself, or the frame a
    // window manager put around it; 0 when the window is gone.
    uint32_t TopLevel(const QString& windowId) const
    {
        xcb_window_t window = windowId.toUInt();
        for (int depth = 0; window && depth < 16; ++depth) {
            const Reply<xcb_query_tree_reply_t> tree(
                xcb_query_tree_reply(c(), xcb_query_tree(c(), window), nullptr), std::free);
            if (!tree)
                return 0;
            if (tree->parent == tree->root)
                return window;
            window = tree->parent;
        }
        return 0;
    }

    // Where the window (or its frame) lies among the root window's children, counted from the
    // bottom; -1 when it is not there.
    int StackingIndex(const QString& windowId) const
    {
        const uint32_t top = TopLevel(windowId);
        const std::vector<uint32_t> order = Stacking();
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == top)
                return int(i);
        return -1;
    }

    // The window this one is transient for (WM_TRANSIENT_FOR), as a decimal id; empty when none.
    QString TransientFor(const QString& windowId) const
    {
        const std::vector<uint32_t> values = Property(windowId, "WM_TRANSIENT_FOR", XCB_ATOM_WINDOW);
        return values.empty() ? QString() : QString::number(values.front());
    }

    // The names of the window's _NET_WM_STATE atoms.
    QStringList States(const QString& windowId) const
    {
        QStringList names;
        for (uint32_t atom : Property(windowId, "_NET_WM_STATE", XCB_ATOM_ATOM)) {
            const Reply<xcb_get_atom_name_reply_t> name(xcb_get_atom_name_reply(c(), xcb_get_atom_name(c(), atom), nullptr),
                                                        std::free);
            if (name)
                names << QString::fromLatin1(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
        }
        return names;
    }

    // Whether a window manager lists the window among those it manages (_NET_CLIENT_LIST), which
    // is what task bars and pagers show.
    bool Managed(const QString& windowId) const
    {
        for (uint32_t window : Property(QString::number(Root()), "_NET_CLIENT_LIST", XCB_ATOM_WINDOW))
            if (window == windowId.toUInt())
                return true;
        return false;
    }

    // Where the window's own area lies on the screen (inside any frame of a window manager, which
    // xdotool's geometry leaves out); empty when the window is gone.
    QRect Area(const QString& windowId) const
    {
        const xcb_window_t window = windowId.toUInt();
        const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c(), xcb_get_geometry(c(), window), nullptr),
                                                      std::free);
        const Reply<xcb_translate_coordinates_reply_t> corner(
            xcb_translate_coordinates_reply(c(), xcb_translate_coordinates(c(), window, Root(), 0, 0), nullptr), std::free);
        if (!geometry || !corner)
            return {};
        return QRect(corner->dst_x, corner->dst_y, geometry->width, geometry->height);
    }

    // Whether the window can show on the screen: it and every window around it are mapped (not so
    // for a minimised window, or one on another desktop, under any window manager).
    bool Viewable(const QString& windowId) const
    {
        const Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c(), xcb_get_window_attributes(c(), windowId.toUInt()), nullptr), std::free);
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The window's opacity as a compositing manager reads it (_NET_WM_WINDOW_OPACITY), from 0 to 255;
    // 255 when it names none.
    double Opacity(const QString& windowId) const
    {
        const std::vector<uint32_t> values = Property(windowId, "_NET_WM_WINDOW_OPACITY", XCB_ATOM_CARDINAL);
        return values.empty() ? 255.0 : values.front() * 255.0 / 0xFFFFFFFFu;
    }

    // The window that has the keyboard focus, as a decimal id.
    QString Focus() const
    {
        const Reply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c(), xcb_get_input_focus(c()), nullptr),
                                                       std::free);
        return focus ? QString::number(focus->focus) : QString();
    }

    // The state its window manager gives the window (WM_STATE): 1 normal, 3 iconic; 0 when it has
    // none (withdrawn, or no manager took it).
    uint32_t WmState(const QString& windowId) const
    {
        const std::vector<uint32_t> values = Property(windowId, "WM_STATE", AtomOf("WM_STATE"));
        return values.empty() ? 0 : values.front();
    }

    // The window's _MOTIF_WM_HINTS (flags, functions, decorations, input mode, status): what its
    // title bar shows and what the manager lets the user do. Empty when it has none.
    std::vector<uint32_t> MotifHints(const QString& windowId) const
    {
        return Property(windowId, "_MOTIF_WM_HINTS", AtomOf("_MOTIF_WM_HINTS"));
    }

private:
    template <typename T>
    using Reply = std::unique_ptr<T, void (*)(void*)>;

    xcb_atom_t AtomOf(const char* name) const
    {
        const Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(c(), xcb_intern_atom(c(), 0, uint16_t(strlen(name)), name), nullptr), std::free);
        return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    xcb_connection_t* c() const { return connection_.get(); }
    xcb_window_t Root() const { return xcb_setup_roots_iterator(xcb_get_setup(c())).data->root; }

    std::vector<uint32_t> Stacking() const
    {
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c(), xcb_query_tree(c(), Root()), nullptr), std::free);
        if (!tree)
            return {};
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        return {children, children + xcb_query_tree_children_length(tree.get())};
    }

    std::vector<uint32_t> Property(const QString& windowId, const char* name, xcb_atom_t type) const
    {
        const QByteArray atomName(name);
        const Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(c(), xcb_intern_atom(c(), 1, uint16_t(atomName.size()), atomName.constData()), nullptr),
            std::free);
        if (!atom || atom->atom == XCB_ATOM_NONE)
            return {};
        const Reply<xcb_get_property_reply_t> value(
            xcb_get_property_reply(c(), xcb_get_property(c(), 0, windowId.toUInt(), atom->atom, type, 0, 1024), nullptr),
            std::free);
        if (!value || value->format != 32)
            return {};
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(value.get()));
        return {data, data + xcb_get_property_value_length(value.get()) / 4};
    }

    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection_;
};
