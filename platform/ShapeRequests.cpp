#include "platform/ShapeRequests.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace platform {
namespace {

xcb_connection_t* Display()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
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

// Sends a window's shape again whenever the toolkit may have sent its own, which the display then
// read as empty: after a shape is set, and as the window (the widget or its window) is shown after
// it got a new window-system window.
class ShapeKeeper : public QObject {
public:
    explicit ShapeKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    void Keep(const QRegion& region)
    {
        region_ = region;
        sentTo_ = 0;
        WatchNative();
        Send();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ && watched != native_)
            return false;
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::PlatformSurface) {
            sentTo_ = 0;  // the toolkit gives a new window its shape in one request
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
        if (!connection || !native || !native->handle() || region_.isEmpty() || perRequest <= 0)
            return;
        const auto id = xcb_window_t(native->winId());
        if (id == sentTo_)
            return;
        const qreal scale = native->devicePixelRatio();
        std::vector<xcb_rectangle_t> rects;
        rects.reserve(size_t(region_.rectCount()));
        for (const QRect& r : region_)
            rects.push_back(DisplayRectangle(r, scale));
        // The shape is put together on a window of its own that never shows, a part at a time, and
        // then given to the window in one request: a window manager, which redraws its frame at
        // each of a window's shape changes, follows one change of the whole shape.
        const xcb_window_t builder = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, builder, id, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        for (size_t first = 0; first < rects.size(); first += size_t(perRequest)) {
            const auto count = uint32_t(std::min(rects.size() - first, size_t(perRequest)));
            xcb_shape_rectangles(connection, first == 0 ? XCB_SHAPE_SO_SET : XCB_SHAPE_SO_UNION, XCB_SHAPE_SK_BOUNDING,
                                 XCB_CLIP_ORDERING_UNSORTED, builder, 0, 0, count, rects.data() + first);
        }
        xcb_shape_combine(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_SHAPE_SK_BOUNDING, id, 0, 0, builder);
        xcb_destroy_window(connection, builder);
        xcb_flush(connection);
        sentTo_ = id;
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
    xcb_window_t sentTo_ = 0;  // the window-system window that has the whole shape
};

ShapeKeeper* KeeperOf(QWidget* window)
{
    for (QObject* child : window->children())
        if (auto* keeper = dynamic_cast<ShapeKeeper*>(child))
            return keeper;
    return nullptr;
}

}  // namespace

int ShapeRectanglesPerRequest()
{
    xcb_connection_t* connection = Display();
    if (!connection)
        return 0;
    // The length of a request of the usual form, in units of four bytes.
    const size_t bytes = size_t(xcb_get_setup(connection)->maximum_request_length) * 4;
    return int((bytes - sizeof(xcb_shape_rectangles_request_t)) / sizeof(xcb_rectangle_t));
}

void KeepShapeWhole(QWidget* window, const QRegion& region)
{
    if (!window)
        return;
    ShapeKeeper* keeper = KeeperOf(window);
    const int perRequest = ShapeRectanglesPerRequest();
    if (!window->isWindow() || perRequest <= 0 || region.rectCount() <= perRequest) {
        delete keeper;  // the toolkit's own request holds the shape
        return;
    }
    if (!keeper)
        keeper = new ShapeKeeper(window);
    keeper->Keep(region);
}

}  // namespace platform
