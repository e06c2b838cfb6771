#include "player/PagePictures.h"

#include <algorithm>

#include "classlib/Canvas.h"
#include "classlib/Exceptions.h"
#include "classlib/Forms.h"
#include "classlib/Screen.h"
#include "classlib/SysUtils.h"
#include "objects/MyImageG.h"
#include "platform/WindowShape.h"
#include "player/Gradient.h"

void CopyPagePicture(TMyImageG& target, const TMyImageG& read)
{
    target.SetPicture(read.Picture());
    target.SetAutoSize(read.AutoSize());
    target.SetStretch(read.Stretch());
    target.SetCenter(read.Center());
    target.SetBounds(target.Left(), target.Top(), read.Width(), read.Height());
    target.SetPageName(read.PageName());
}

QImage PaintPageBackground(QSize size, TColor first, TColor second, int gradientStyle, const AnsiString& placing,
                           const TGraphic* picture)
{
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0)
        return {};
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    PaintGradient(image, first, second, gradientStyle);
    DrawPagePicture(image, placing, picture);
    return image;
}

void DrawPagePicture(QImage& image, const AnsiString& placing, const TGraphic* picture)
{
    const int w = image.width(), h = image.height();
    if (!picture || picture->Empty() || w <= 0 || h <= 0)
        return;
    TCanvas canvas(image);
    try {
        if (placing == "Normal") {
            canvas.Draw(0, 0, *picture);
        } else if (placing == "Center") {
            // In 64 bits: a picture's size comes from its file.
            const auto left = static_cast<int>((int64_t(w) - picture->Width()) / 2);
            const auto top = static_cast<int>((int64_t(h) - picture->Height()) / 2);
            canvas.Draw(left, top, *picture);
        } else if (placing == "Stretch") {
            canvas.StretchDraw(QRect(0, 0, w, h), *picture);
        } else if (placing == "Tile") {
            const int tw = picture->Width(), th = picture->Height();
            if (tw > 0 && th > 0)
                for (int x = 0; x <= w; x += tw)
                    for (int y = 0; y <= h; y += th)
                        canvas.Draw(x, y, *picture);
        }
    } catch (const Exception&) {
        // A background picture that cannot be decoded leaves the colours alone.
    }
}

std::optional<TPageShape> MakePageShape(TForm& window, const AnsiString& shape, const TMyImageG& shapeImage,
                                        TMyImageG& shapeBitmap, int& lastWidth, int& lastHeight)
{
    const TGraphic* picture = shapeImage.Picture().Graphic();
    if ((shape != "ShapeImageStretch" && shape != "ShapeImageNormal") || !picture || picture->Empty())
        return std::nullopt;
    const bool wholeWindow = shape == "ShapeImageNormal";
    // A region over the whole window takes in its frame, which no window manager lets be cut: a
    // window then draws its frame itself, inside the shape.
    if (!window.Parent())
        window.SetDrawsOwnFrame(wholeWindow);
    if (wholeWindow) {
        // A window larger than the screen is cut to the screen's size, as a page's own size is,
        // so that it is placed for the size it shows; its shape keeps the picture's top-left part.
        int width = shapeImage.Width(), height = shapeImage.Height();
        if (!window.Parent()) {
            width = std::min(width, Screen().Width());
            height = std::min(height, Screen().Height());
        }
        lastWidth = width;
        lastHeight = height;
        window.SetBounds(window.Left(), window.Top(), width, height);
        shapeBitmap.SetBounds(0, 0, shapeImage.ClientWidth(), shapeImage.ClientHeight());
    } else {
        shapeBitmap.SetBounds(0, 0, window.ClientWidth(), window.ClientHeight());
    }
    shapeBitmap.Picture().Clear();
    const int w = shapeBitmap.ClientWidth(), h = shapeBitmap.ClientHeight();
    if (w <= 0 || h <= 0)
        return std::nullopt;
    TPageShape made{QImage(w, h, QImage::Format_RGB32), {}, {}};
    made.Bitmap.fill(Qt::white);
    try {
        TCanvas canvas(made.Bitmap);
        canvas.StretchDraw(QRect(0, 0, w, h), *picture);
    } catch (const Exception&) {
        return std::nullopt;
    }
    TBitmap holder;
    holder.SetImage(made.Bitmap);
    shapeBitmap.Picture().SetGraphic(&holder);
    const std::optional<QRegion> region = platform::ImageToRegion(made.Bitmap);
    if (!region) {
        made.TooManyPieces = true;
        return made;
    }
    made.Region = *region;
    // The bitmap covers the outer rectangle, frame included, or the client area; the widget is the
    // client area, or the outer rectangle of a window that draws its own frame. Only the part over
    // the widget: a region reaching beyond it would cover its siblings' places (the designer's
    // frame beneath a page form) without painting them.
    const TFrameMetrics m = FrameMetrics(window.BorderStyle());
    const QPoint widgetInBitmap =
        wholeWindow ? QPoint(m.Frame, m.Frame + m.Caption) - window.ClientOffset() : -window.ClientOffset();
    made.WidgetRegion = made.Region.translated(-widgetInBitmap) & window.rect();
    return made;
}

std::optional<TPageShape> ShapePageWindow(TForm& window, const AnsiString& shape, const TMyImageG& shapeImage,
                                          TMyImageG& shapeBitmap, int& lastWidth, int& lastHeight)
{
    std::optional<TPageShape> made = MakePageShape(window, shape, shapeImage, shapeBitmap, lastWidth, lastHeight);
    if (!made)
        return made;
    if (made->TooManyPieces) {
        // The window keeps its rectangle, whatever shape it had at another size.
        platform::RemoveWindowRegion(&window);
    } else if (!made->Region.isEmpty()) {
        platform::SetWindowRegion(&window, made->WidgetRegion);
        window.update();
    }
    return made;
}

namespace {

// Why a window is not cut into more pieces.
AnsiString TooManyPieces()
{
    return "more than " + std::to_string(platform::kMaxRegionRectangles) +
           " pieces, too many for the display to stay responsive.";
}

}  // namespace

AnsiString ShapeRefusal(const AnsiString& caption)
{
    return Format("The shape of the page \"%s\" is not used: its picture cuts the window into %s", {caption, TooManyPieces()});
}

AnsiString ColourKeyRefusal(const AnsiString& caption, TColor key)
{
    return Format("The transparent colour %s of the page \"%s\" is not used: it cuts the window into %s",
                  {ColorToIdent(key).value_or(ColorToHex(key)), caption, TooManyPieces()});
}
