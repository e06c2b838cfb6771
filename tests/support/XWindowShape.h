#pragma once
// A window's shape as the X server keeps it (the shape extension's bounding rectangles), read on a
// connection of its own: what a window manager and the screen go by, whatever the program thinks
// it set.
#include <QImage>
#include <QRect>
#include <QString>
#include <memory>
#include <optional>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

struct TXWindowShape {
    bool Shaped = false;        // false: the window is a plain rectangle
    std::vector<QRect> Rects;   // the rectangles of a shaped window, in its own coordinates
    QRect Extents;              // their bounding rectangle
};

// The bounding shape of the window `windowId` (decimal, as xdotool gives it); none when the
// display or the window cannot be read.
inline std::optional<TXWindowShape> ReadXWindowShape(const QString& windowId)
{
    bool ok = false;
    const auto window = xcb_window_t(windowId.toULong(&ok));
    if (!ok)
        return std::nullopt;
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(xcb_connect(nullptr, nullptr),
                                                                                    xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return std::nullopt;
    xcb_connection_t* c = connection.get();
    const std::unique_ptr<xcb_shape_query_extents_reply_t, void (*)(void*)> extents(
        xcb_shape_query_extents_reply(c, xcb_shape_query_extents(c, window), nullptr), free);
    const std::unique_ptr<xcb_shape_get_rectangles_reply_t, void (*)(void*)> reply(
        xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING), nullptr), free);
    if (!extents || !reply)
        return std::nullopt;
    TXWindowShape shape;
    shape.Shaped = extents->bounding_shaped;
    shape.Extents = QRect(extents->bounding_shape_extents_x, extents->bounding_shape_extents_y,
                          extents->bounding_shape_extents_width, extents->bounding_shape_extents_height);
    const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply.get());
    const int count = xcb_shape_get_rectangles_rectangles_length(reply.get());
    shape.Rects.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        shape.Rects.emplace_back(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
    return shape;
}

// The pixels of (0, 0, size) that a shape holds, as a picture: white where it holds them.
inline QImage ShapePixels(const TXWindowShape& shape, QSize size)
{
    QImage pixels(size, QImage::Format_Grayscale8);
    pixels.fill(shape.Shaped ? 0 : 255);
    if (!shape.Shaped)
        return pixels;
    for (const QRect& r : shape.Rects) {
        const QRect in = r & pixels.rect();
        for (int y = in.top(); y <= in.bottom(); ++y)
            std::fill_n(pixels.scanLine(y) + in.left(), in.width(), uchar(255));
    }
    return pixels;
}
