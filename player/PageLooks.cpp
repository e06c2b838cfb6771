// The page window's looks: background, shape and shadow.
#include <QPainter>
#include <utility>

#include "classlib/Application.h"
#include "classlib/Canvas.h"
#include "classlib/Geometry.h"
#include "objects/MyImageG.h"
#include "player/AutoRunForm.h"
#include "player/ColourKey.h"
#include "player/Gradient.h"
#include "player/PagePictures.h"
#include "player/Shadow.h"

namespace {

void SetBitmap(TImage& holder, const QImage& image)
{
    TBitmap bitmap;
    bitmap.SetImage(image);
    holder.Picture().SetGraphic(&bitmap);
}

}  // namespace

void TAutoRunForm::FormResize()
{
    if (Width() == LastWidth && Height() == LastHeight)
        return;
    LastWidth = Width();
    LastHeight = Height();
    ApplyPageShape(PageRecord.PageShape);
    AlignShadow();  // after the shape, which decides what the shadow lies under
    if (!PageRecord.Shadow)
        ShadowWindow->Hide();
    PaintBackground(ImageDesign, PageRecord.BackColor, PageRecord.GradualColor, TextToGradualStyle(PageRecord.GradualStyle));
    ImageDesign->update();
    ImageDesign->SetParent(this);
    ImageDesign->lower();
    ApplyColourKey();
}

void TAutoRunForm::PaintBackground(TMyImageG* image, TColor first, TColor second, int style)
{
    image->Picture().Clear();
    const int w = image->ClientWidth(), h = image->ClientHeight();
    if (w <= 0 || h <= 0)
        return;
    const TGraphic* picture = BackImage->Picture().Graphic();
    const AnsiString& placing = PageRecord.BackImageStyle;
    if (picture && !picture->Empty()) {
        // The hidden back picture holder takes the placing's flags, as its picture is drawn.
        const bool stretch = placing == "Stretch";
        if (placing == "Normal" || placing == "Center" || placing == "Tile" || stretch) {
            BackImage->SetAutoSize(!stretch);
            BackImage->SetCenter(false);
            BackImage->SetStretch(stretch || placing == "Tile");
            if (stretch)
                BackImage->SetBounds(BackImage->Left(), BackImage->Top(), w, h);
        }
    }
    SetBitmap(*image, PaintPageBackground(QSize(w, h), first, second, style, placing, picture));
}

void TAutoRunForm::ApplyPageShape(const AnsiString& shape)
{
    ShapeRegion = QRegion();
    const auto unshapedShadow = [this] {
        if (PageRecord.Shadow) {
            ShadowWindow->ShapeImageBmp->Picture().Clear();
            ShadowWindow->ApplyShapeRegion();
        }
    };
    if (shape == "Normal") {
        unshapedShadow();
        return;
    }
    const std::optional<TPageShape> made =
        ShapePageWindow(*this, shape, *ShapeImage, *ShapeImageBmp, LastWidth, LastHeight);
    if (!made)
        return;
    if (made->TooManyPieces) {
        unshapedShadow();
        if (!std::exchange(shapeRefusalSaid_, true))
            HandleExceptionLater(ShapeRefusal(Caption()));
        return;
    }
    ShapeRegion = made->Region;
    if (PageRecord.Shadow) {
        ShadowWindow->ShapeImageBmp->SetBounds(0, 0, made->Bitmap.width(), made->Bitmap.height());
        SetBitmap(*ShadowWindow->ShapeImageBmp, made->Bitmap);
        ShadowWindow->ApplyShapeRegion();
    }
}

void TAutoRunForm::ApplyColourKey()
{
    if (!PageRecord.TransparentColor || width() <= 0 || height() <= 0)
        return;
    if (!colourKey_) {
        colourKey_ = new TColourKey(*this);
        colourKey_->OnTooManyPieces = [this] {
            if (!std::exchange(colourKeyRefusalSaid_, true))
                HandleExceptionLater(ColourKeyRefusal(Caption(), PageRecord.TransparentColorValue));
        };
        // What is keyed out has no shadow either: the desktop shows there.
        colourKey_->OnCut = [this](const std::optional<QRegion>& shown) {
            keyCut_ = shown.has_value();
            if (!PageRecord.Shadow || !ShadowWindow)
                return;
            ShadowWindow->ShapeAs(shown);
            AlignShadow();
        };
    }
    colourKey_->Recut(ToQColor(PageRecord.TransparentColorValue).rgb(), ShapeRegion);
}

QRect TAutoRunForm::ShownArea() const
{
    // A shape, and the cut of a key colour, lie over the window's own area, which is also where
    // its picture's bitmap lies: the shadow takes the same shape.
    if (!ShapeRegion.isEmpty() || keyCut_)
        return geometry();
    // The frame as the window system drew it: none, the window manager's own of any size, or the
    // window's own.
    return frameGeometry();
}

void TAutoRunForm::AlignShadow()
{
    const QRect shown = ShownArea();
    ShadowWindow->SetBounds(ClampInt(int64_t(shown.x()) + PageRecord.ShadowXoff), ClampInt(int64_t(shown.y()) + PageRecord.ShadowYoff),
                            shown.width(), shown.height());
    ShadowWindow->SetColor(PageRecord.ShadowColor);
}
