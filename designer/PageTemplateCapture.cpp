#include "designer/PageTemplateCapture.h"

#include "classlib/Application.h"
#include "classlib/Canvas.h"
#include "classlib/Colors.h"
#include "designer/DesignerSession.h"
#include "designer/EditForm.h"
#include "designer/MainForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "objects/MyImageG.h"
#include "project/TemplateIcon.h"

namespace {

// Every pixel of `image` whose counterpart in `mask` has the colour `key` becomes white.
void WhitenWhere(QImage& image, const QImage& mask, QRgb key)
{
    const int w = std::min(image.width(), mask.width()), h = std::min(image.height(), mask.height());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* keyLine = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (keyLine[x] == key)
                line[x] = qRgb(255, 255, 255);
    }
}

// The shape picture stretched over the area of the shape bitmap, as the page's window region is
// made from it; null when the page has no shape picture or it cannot be decoded.
QImage StretchedShape(TEditForm& form)
{
    const TGraphic* picture = form.ShapeImage->Picture().Graphic();
    if (!picture || picture->Empty())
        return {};
    QSize size(form.ShapeImageBmp->ClientWidth(), form.ShapeImageBmp->ClientHeight());
    if (size.isEmpty())
        size = QSize(form.ClientWidth(), form.ClientHeight());
    QImage shape(size, QImage::Format_RGB32);
    shape.fill(Qt::white);
    try {
        TCanvas canvas(shape);
        canvas.StretchDraw(QRect(QPoint(0, 0), size), *picture);
    } catch (const Exception&) {
        return {};
    }
    return shape;
}

}  // namespace

QImage CapturePageImage(TEditForm& form, const A_CForm& page)
{
    const bool shaped = page.PageShape == "ShapeImageStretch" || page.PageShape == "ShapeImageNormal";
    if (!shaped && page.PageShape != "Normal")
        return {};
    const QSize size(form.ClientWidth(), form.ClientHeight());
    if (size.isEmpty())
        return {};
    // The form here is its client area alone (its frame is drawn beside it), so the page lands at
    // (0, 0) whatever its border style.
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQColor(clBtnFace));
    form.render(&image);
    if (shaped) {
        const QImage shape = StretchedShape(form);
        if (!shape.isNull())
            WhitenWhere(image, shape, shape.pixel(0, 0));
    }
    if (page.TransparentColor)
        WhitenWhere(image, image, ToQColor(page.TransparentColorValue).rgb());
    return image;
}

QImage MakeTemplateThumbnail(TEditForm& form, const A_CForm& page)
{
    return MakeThumbnail(CapturePageImage(form, page), kPageIconSize);
}

TPlainPageView::TPlainPageView(TDesignerSession& session, TEditForm& form)
    : session_(session), form_(form), gridWasOn_(session.Options().OptionDisplayGrid)
{
    session_.Options().OptionDisplayGrid = false;
    for (TMover* mover : form_.Resizer1->Movers())
        mover->SetDesignPage(false);
    Relayout();
}

TPlainPageView::~TPlainPageView()
{
    for (TMover* mover : form_.Resizer1->Movers())
        mover->SetDesignPage(true);
    session_.Options().OptionDisplayGrid = gridWasOn_;
    // A destructor may run while an error is on its way: a failing repaint is shown, not thrown.
    CallGuarded([this] { Relayout(); });
}

void TPlainPageView::Relayout()
{
    // The page form repaints its background, grid included, when its size changes.
    if (designer::TMainForm* window = session_.Window())
        window->RepaintDesignSurface();
    for (TMover* mover : form_.Resizer1->Movers())
        mover->update();
}
