// The page window's looks: background, shape and shadow.
#include <QPainter>

#include "classlib/Canvas.h"
#include "objects/MyImageG.h"
#include "platform/WindowShape.h"
#include "player/AutoRunForm.h"
#include "player/Gradient.h"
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
    ShadowWindow->SetBounds(Left() + PageRecord.ShadowXoff, Top() + PageRecord.ShadowYoff, Width(), Height());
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
    QImage canvasImage(w, h, QImage::Format_RGB32);
    canvasImage.fill(Qt::white);
    PaintGradient(canvasImage, first, second, style);

    const TGraphic* picture = BackImage->Picture().Graphic();
    if (picture && !picture->Empty()) {
        const AnsiString& placing = PageRecord.BackImageStyle;
        TCanvas canvas(canvasImage);
        try {
            if (placing == "Normal" || placing == "Center") {
                BackImage->SetAutoSize(true);
                BackImage->SetCenter(false);
                BackImage->SetStretch(false);
                if (placing == "Normal")
                    canvas.Draw(0, 0, *picture);
                else
                    canvas.Draw((w - BackImage->ClientWidth()) / 2, (h - BackImage->ClientHeight()) / 2, *picture);
            } else if (placing == "Stretch") {
                BackImage->SetAutoSize(false);
                BackImage->SetBounds(BackImage->Left(), BackImage->Top(), w, h);
                BackImage->SetCenter(false);
                BackImage->SetStretch(true);
                canvas.StretchDraw(QRect(0, 0, w, h), *picture);
            } else if (placing == "Tile") {
                BackImage->SetAutoSize(true);
                BackImage->SetCenter(false);
                BackImage->SetStretch(true);
                const int tw = BackImage->Width(), th = BackImage->Height();
                if (tw > 0 && th > 0)
                    for (int x = 0; x <= w; x += tw)
                        for (int y = 0; y <= h; y += th)
                            canvas.Draw(x, y, *picture);
            }
        } catch (const Exception&) {
            // A background picture that cannot be decoded leaves the colours alone.
        }
    }
    SetBitmap(*image, canvasImage);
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
    ShadowWindow->SetBounds(Left() + PageRecord.ShadowXoff, Top() + PageRecord.ShadowYoff, Width(), Height());
    ShadowWindow->SetColor(PageRecord.ShadowColor);
}
