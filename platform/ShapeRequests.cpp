#include "platform/ShapeRequests.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include "platform/XcbConnection.h"

namespace platform {
namespace {

xcb_connection_t* Display()
{
    xcb_connection_t* connection = xcb::Connection();
    if (!connection)
        return nullptr;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
    return shape && shape->present ? connection : nullptr;
}

// A rectangle in the display's 16-bit coordinates, as the window system scales the window.
xcb_rectangle_t DisplayRectangle(const QRect& r, qreal scale)
{
    const auto coord = [](qreal v) { return int16_t(std::clamp<qreal>(qRound(v), INT16_MIN, INT16_MAX)); };
    const auto extent = [](qreal v) { return uint16_t(std::clamp<qreal>(qRound(v), 0, UINT16_MAX)); };
    return {coord(r.x() * scale), coord(r.y() * scale), extent(r.width() * scale), extent(r.height() * scale)};
}

// The most rectangles of a shape request that the display takes; 0 when there is no X display
// with the shape extension.
int ShapeRectanglesPerRequest()
{
    xcb_connection_t* connection = Display();
    if (!connection)
        return 0;
    // The length of a request of the usual form, in units of four bytes.
    const size_t bytes = size_t(xcb_get_setup(connection)->maximum_request_length) * 4;
    return int((bytes - sizeof(xcb_shape_rectangles_request_t)) / sizeof(xcb_rectangle_t));
}

// Gives a window-system window the shape `rects` (in the order of a region: bands of rows, left to
// right in each, which the server then takes without sorting them again).
void SendShape(xcb_connection_t* connection, xcb_window_t id, const std::vector<xcb_rectangle_t>& rects, int perRequest)
{
    if (rects.size() <= size_t(perRequest)) {
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, id, 0, 0,
                             uint32_t(rects.size()), rects.data());
        return;
    }
    // The shape is put together on a window of its own that never shows, a part at a time, and
    // then given to the window in one request: a window manager, which follows each of a window's
    // shape changes, follows one change of the whole shape.
    const xcb_window_t builder = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, builder, id, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    for (size_t first = 0; first < rects.size(); first += size_t(perRequest)) {
        const auto count = uint32_t(std::min(rects.size() - first, size_t(perRequest)));
        xcb_shape_rectangles(connection, first == 0 ? XCB_SHAPE_SO_SET : XCB_SHAPE_SO_UNION, XCB_SHAPE_SK_BOUNDING,
                             XCB_CLIP_ORDERING_YX_BANDED, builder, 0, 0, count, rects.data() + first);
    }
    xcb_shape_combine(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_BOUNDING, id, 0, 0, builder);
    xcb_destroy_window(connection, builder);
}

// The display tells a shaped window which of its parts came into sight one rectangle at a time: a
// page of a detailed shape uncovered by a closing sub page got tens of thousands of such reports,
// and the toolkit, which puts each reported rectangle on the screen in a request of its own, kept
// the display busy for seconds. Each report is widened to the whole window here, before the
// toolkit reads it: the window is put on the screen in one request, which the display cuts to the
// shape.
class ExposeWidener : public QAbstractNativeEventFilter {
public:
    static ExposeWidener& Instance()
    {
        static ExposeWidener* widener = [] {
            auto* made = new ExposeWidener;
            qGuiApp->installNativeEventFilter(made);
            return made;
        }();
        return *widener;
    }

    void Widen(xcb_window_t id, QWidget* window) { windows_[id] = window; }
    void Forget(xcb_window_t id) { windows_.erase(id); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (windows_.empty() || type != "xcb_generic_event_t")
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_EXPOSE)
            return false;
        auto* expose = reinterpret_cast<xcb_expose_event_t*>(event);
        const auto found = windows_.find(expose->window);
        if (found == windows_.end())
            return false;
        const QWindow* native = found->second->windowHandle();
        const qreal scale = native ? native->devicePixelRatio() : 1;
        expose->x = 0;
        expose->y = 0;
        expose->width = uint16_t(std::clamp<qreal>(qRound(found->second->width() * scale), 0, UINT16_MAX));
        expose->height = uint16_t(std::clamp<qreal>(qRound(found->second->height() * scale), 0, UINT16_MAX));
        return false;
    }

private:
    std::unordered_map<xcb_window_t, QWidget*> windows_;
};

// Keeps a top-level window's shape on the display: sends it when it is set, and again as the
// window (the widget or its window) is shown after it got a new window-system window.
class ShapeKeeper : public QObject {
public:
    explicit ShapeKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }
    ~ShapeKeeper() override { Forget(); }

    const QRegion& Region() const { return region_; }

    void Keep(const QRegion& region)
    {
        region_ = region;
        Forget();
        WatchNative();
        Send();
    }

    // The window's window-system window shows whole again.
    void Drop()
    {
        xcb_connection_t* connection = Display();
        const QWindow* native = window_->windowHandle();
        if (connection && native && native->handle() && sentTo_ == xcb_window_t(native->winId())) {
            xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, sentTo_, 0, 0, XCB_NONE);
            xcb_flush(connection);
        }
        Forget();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ && watched != native_)
            return false;
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::PlatformSurface) {
            Forget();  // a new window-system window has no shape yet
            WatchNative();
        } else if (event->type() == QEvent::Show) {
            WatchNative();
            Send();
        }
        return false;
    }

private:
    void Send()
    {
        xcb_connection_t* connection = Display();
        const QWindow* native = window_->windowHandle();
        const int perRequest = ShapeRectanglesPerRequest();
        if (!connection || !native || !native->handle() || perRequest <= 0)
            return;
        const auto id = xcb_window_t(native->winId());
        if (id == sentTo_)
            return;
        const qreal scale = native->devicePixelRatio();
        std::vector<xcb_rectangle_t> rects;
        rects.reserve(size_t(region_.rectCount()));
        for (const QRect& r : region_)
            rects.push_back(DisplayRectangle(r, scale));
        SendShape(connection, id, rects, perRequest);
        xcb_flush(connection);
        Forget();
        sentTo_ = id;
        ExposeWidener::Instance().Widen(id, window_);
    }

    void Forget()
    {
        if (sentTo_)
            ExposeWidener::Instance().Forget(sentTo_);
        sentTo_ = 0;
    }

    void WatchNative()
    {
        QWindow* native = window_->windowHandle();
        if (native == native_)
            return;
        if (native_)
            native_->removeEventFilter(this);
        native_ = native;
        if (native_)
            native_->installEventFilter(this);
    }

    QWidget* window_;
    QPointer<QWindow> native_;  // the widget's window, which gets the window-system windows
    QRegion region_;
    xcb_window_t sentTo_ = 0;  // the window-system window that has the shape
};

ShapeKeeper* KeeperOf(const QWidget* window)
{
    if (!window)
        return nullptr;
    for (QObject* child : window->children())
        if (auto* keeper = dynamic_cast<ShapeKeeper*>(child))
            return keeper;
    return nullptr;
}

}  // namespace

bool ShapesWindowsItself() { return ShapeRectanglesPerRequest() > 0; }

void KeepWindowShape(QWidget* window, const QRegion& region)
{
    if (!window)
        return;
    ShapeKeeper* keeper = KeeperOf(window);
    if (!keeper)
        keeper = new ShapeKeeper(window);
    keeper->Keep(region);
}

void DropWindowShape(QWidget* window)
{
    if (ShapeKeeper* keeper = KeeperOf(window)) {
        keeper->Drop();
        delete keeper;
    }
}

std::optional<QRegion> KeptWindowShape(const QWidget* window)
{
    if (const ShapeKeeper* keeper = KeeperOf(window))
        return keeper->Region();
    return std::nullopt;
}

}  // namespace platform
