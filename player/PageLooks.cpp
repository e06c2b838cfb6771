// The page window's looks: background, shape and shadow.
#include <QPainter>

#include "classlib/Canvas.h"
#include "classlib/Geometry.h"
#include "objects/MyImageG.h"
#include "platform/WindowShape.h"
#include "player/AutoRunForm.h"
#include "player/Gradient.h"
#include "player/PagePictures.h"
#include "player/Shadow.h"

namespace {

bool HoldsGraphic(const TImage& holder)
{
    const TGraphic* graphic = holder.Picture().Graphic();
    return graphic && !graphic->Empty();
}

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
    ShadowWindow->SetColor(PageRecord.ShadowColor);
    ShadowWindow->SetBounds(ClampInt(int64_t(Left()) + PageRecord.ShadowXoff), ClampInt(int64_t(Top()) + PageRecord.ShadowYoff), Width(),
                            Height());
    if (!PageRecord.Shadow)
        ShadowWindow->Hide();
    ApplyPageShape(PageRecord.PageShape);
    PaintBackground(ImageDesign, PageRecord.BackColor, PageRecord.GradualColor, TextToGradualStyle(PageRecord.GradualStyle));
    ImageDesign->update();
    ImageDesign->SetParent(this);
    ImageDesign->lower();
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
    if (shape == "Normal") {
        if (PageRecord.Shadow) {
            ShadowWindow->ShapeImageBmp->Picture().Clear();
            ShadowWindow->ApplyShapeRegion();
        }
        return;
    }
    if ((shape != "ShapeImageStretch" && shape != "ShapeImageNormal") || !HoldsGraphic(*ShapeImage))
        return;
    if (shape == "ShapeImageNormal") {
        LastWidth = ShapeImage->Width();
        LastHeight = ShapeImage->Height();
        SetBounds(Left(), Top(), ShapeImage->Width(), ShapeImage->Height());
        ShapeImageBmp->SetBounds(0, 0, ShapeImage->ClientWidth(), ShapeImage->ClientHeight());
    } else {
        ShapeImageBmp->SetBounds(0, 0, ClientWidth(), ClientHeight());
    }
    ShapeImageBmp->Picture().Clear();
    const int w = ShapeImageBmp->ClientWidth(), h = ShapeImageBmp->ClientHeight();
    if (w <= 0 || h <= 0)
        return;
    // A fresh bitmap is white; the shape picture is stretched over it.
    QImage bitmap(w, h, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        TCanvas canvas(bitmap);
        try {
            canvas.StretchDraw(QRect(0, 0, w, h), *ShapeImage->Picture().Graphic());
        } catch (const Exception&) {
            return;  // a shape picture that cannot be decoded gives no shape
        }
    }
    SetBitmap(*ShapeImageBmp, bitmap);
    const QRegion region = platform::ImageToRegion(bitmap);
    // A shape without a single window pixel would leave an invisible window that nobody can
    // close; the window keeps the shape it had.
    if (!region.isEmpty()) {
        platform::SetWindowRegion(this, region);
        update();
    }
    if (PageRecord.Shadow) {
        ShadowWindow->ShapeImageBmp->SetBounds(0, 0, w, h);
        SetBitmap(*ShadowWindow->ShapeImageBmp, bitmap);
        ShadowWindow->ApplyShapeRegion();
    }
}

void TAutoRunForm::AlignShadow()
{
    ShadowWindow->SetBounds(ClampInt(int64_t(Left()) + PageRecord.ShadowXoff), ClampInt(int64_t(Top()) + PageRecord.ShadowYoff), Width(),
                            Height());
    ShadowWindow->SetColor(PageRecord.ShadowColor);
}
