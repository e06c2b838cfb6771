#include "platform/ShapeRequests.h"

#include <QEvent>
#include <QGuiApplication>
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
// read as empty: as the window is shown, and when it gets a new window-system window.
class ShapeKeeper : public QObject {
public:
    explicit ShapeKeeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    void Keep(const QRegion& region)
    {
        region_ = region;
        Send();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange))
            Send();
        return false;
    }

private:
    void Send() const
    {
        xcb_connection_t* connection = Display();
        const QWindow* native = window_->windowHandle();
        const int perRequest = ShapeRectanglesPerRequest();
        if (!connection || !native || !native->handle() || region_.isEmpty() || perRequest <= 0)
            return;
        const qreal scale = native->devicePixelRatio();
        std::vector<xcb_rectangle_t> rects;
        rects.reserve(size_t(region_.rectCount()));
        for (const QRect& r : region_)
            rects.push_back(DisplayRectangle(r, scale));
        const auto id = xcb_window_t(native->winId());
        // The first part replaces the shape, the others join it; the display keeps the order of a
        // connection's requests, so the window ends with the whole region.
        for (size_t first = 0; first < rects.size(); first += size_t(perRequest)) {
            const auto count = uint32_t(std::min(rects.size() - first, size_t(perRequest)));
            xcb_shape_rectangles(connection, first == 0 ? XCB_SHAPE_SO_SET : XCB_SHAPE_SO_UNION, XCB_SHAPE_SK_BOUNDING,
                                 XCB_CLIP_ORDERING_UNSORTED, id, 0, 0, count, rects.data() + first);
        }
        xcb_flush(connection);
    }

    QWidget* window_;
    QRegion region_;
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
