/*
 * Draws the picture control's graphic into a rectangle worked out from its Stretch, Proportional
 * and Center flags. Before each draw the picture's pixels are checked against the budget of the
 * form it sits on. A refusal, whether from the budget or from a decode failure, is reported once
 * through SayPictureNotShown. Every change to the picture runs PictureChanged, which resizes the
 * control when AutoSize is set, passes Transparent on to bitmaps and repaints.
 */
#include "classlib/StdImage.h"

#include <QPaintEvent>
#include <QPainter>

#include "classlib/Application.h"
#include "classlib/Forms.h"
#include "classlib/PictureBudget.h"
#include "classlib/PropBuilders.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner)
{
    // Any later change to the picture, including one made by a new GIF frame, goes through
    // PictureChanged.
    picture_.OnChange = [this] { PictureChanged(); };
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage()
{
    // Gives back the pixels this control holds, so the form's budget does not keep counting a
    // destroyed control.
    if (budget_)
        budget_->Forget(this);
}

void TImage::SetAutoSize(bool value)
{
    autoSize_ = value;
    // Turning AutoSize off leaves the current bounds as they are.
    FitToPicture();
}

void TImage::SetCenter(bool value)
{
    center_ = value;
    update();
}

void TImage::SetProportional(bool value)
{
    proportional_ = value;
    update();
}

void TImage::SetStretch(bool value)
{
    stretch_ = value;
    update();
}

void TImage::SetTransparent(bool value)
{
    transparent_ = value;
    PictureChanged();
}

void TImage::FitToPicture()
{
    // An empty picture, with zero width or height, leaves the bounds untouched.
    if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0)
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void TImage::PictureChanged()
{
    FitToPicture();
    TGraphic* graphic = picture_.Graphic();
    // Icons and metafiles carry their own transparency.
    if (graphic && !dynamic_cast<TIcon*>(graphic) && !dynamic_cast<TMetafile*>(graphic) &&
        graphic->Transparent() != transparent_)
        graphic->SetTransparent(transparent_);  // comes back here through the picture's change
    update();
}

QRect TImage::DestRect() const
{
    // Sizes are 64-bit so that products such as w * ch cannot overflow int for large pictures.
    int64_t w = picture_.Width();
    int64_t h = picture_.Height();
    const int64_t cw = Width();
    const int64_t ch = Height();
    if (stretch_ || (proportional_ && (w > cw || h > ch))) {
        // For example, a 200x100 picture in a 105x105 control gives 200*105 > 100*105, so h
        // becomes 100*105/200 = 52 and w becomes 105. With Center, the top is (105-52)/2 = 26.
        if (proportional_ && w > 0 && h > 0) {
            // The largest size of the picture's proportions that fits: the side that is
            // relatively longer takes the control's length.
            if (w * ch > h * cw) {
                h = h * cw / w;
                w = cw;
            } else {
                w = w * ch / h;
                h = ch;
            }
        } else {
            // Stretch without Proportional, or a picture with a zero side, fills the control
            // exactly.
            w = cw;
            h = ch;
        }
    }
    QRect r(0, 0, static_cast<int>(w), static_cast<int>(h));
    // When an unshrunk picture is larger than the control, the offsets are negative, so it is
    // cropped evenly on both sides.
    if (center_)
        r.moveTo(static_cast<int>((cw - w) / 2), static_cast<int>((ch - h) / 2));
    return r;
}

void TImage::paintEvent(QPaintEvent* event)
{
    // The few rectangles between windowed controls are drawn one at a time, each copied instead of
    // blended; a region of many (a window cut into a fine shape) at once, since each rectangle's
    // clip costs as much as the whole region.
    constexpr int kMostRectanglesOneByOne = 64;
    const QRegion& region = event->region();
    if (region.rectCount() <= 1 || region.rectCount() > kMostRectanglesOneByOne) {
        TGraphicControl::paintEvent(event);
        return;
    }
    QPainter painter(this);
    for (const QRect& rect : region) {
        painter.save();
        painter.setClipRect(rect);
        // Each rectangle's Paint is guarded separately, so an exception in one does not skip
        // restore().
        CallGuarded([&] { Paint(painter); });
        painter.restore();
    }
}

void TImage::Paint(QPainter& canvas)
{
    if (!PictureWithinBudget())
        return;
    try {
        picture_.Draw(canvas, DestRect());
    } catch (const EInvalidGraphic& e) {
        // After a decode failure the hold is given back so the pixels return to the form's budget.
        // The message appears only for the first refusal of this picture's key.
        if (budget_) {
            budget_->Release(this);
            if (budget_->FirstRefusal(this, picture_.Graphic()->PictureKey()))
                SayPictureNotShown(Name(), e.what());
        }
    }
}

bool TImage::PictureWithinBudget()
{
    const TGraphic* graphic = picture_.Graphic();
    TCustomForm* form = nullptr;
    // Walks up to the nearest enclosing form; a control on no form has no budget and is always
    // drawn.
    for (QWidget* w = parentWidget(); w && !form; w = w->parentWidget())
        form = dynamic_cast<TCustomForm*>(w);
    std::shared_ptr<TPictureBudget> budget = form ? form->PictureBudget() : nullptr;
    // The old hold is dropped when the form changed or the graphic no longer needs decoding.
    if (budget_ && (budget_ != budget || !graphic || !graphic->Decodes()))
        budget_->Release(this);
    budget_ = std::move(budget);
    // Metafiles draw nothing; images made in the program are not decoded.
    if (!budget_ || !graphic || !graphic->Decodes() || dynamic_cast<const TMetafile*>(graphic))
        return true;
    const AnsiString& key = graphic->PictureKey();
    // The pixel count is taken in 64 bits before it is handed to the budget.
    if (budget_->Hold(this, key, int64_t(graphic->Width()) * graphic->Height()))
        return true;
    if (budget_->FirstRefusal(this, key))
        SayPictureNotShown(Name(), Format("It is more than the pictures of a page may hold together (%s pixels)",
                                 {std::to_string(budget_->MaxPixels())}));
    return false;
}

void SayPictureNotShown(const AnsiString& name, const AnsiString& reason)
{
    HandleExceptionLater(Format("The picture of \"%s\" is not shown. %s", {name, reason}));
}

TPropInfo TImage::PropAutoSize() { return props::Bool<TImage>("AutoSize", PROP_ACCESS(TImage, AutoSize), false); }
TPropInfo TImage::PropCenter() { return props::Bool<TImage>("Center", PROP_ACCESS(TImage, Center), false); }
TPropInfo TImage::PropPicture()
{
    return props::Object<TImage>("Picture", "TPicture", [](TImage& c) { return &c.Picture(); });
}
TPropInfo TImage::PropProportional()
{
    return props::Bool<TImage>("Proportional", PROP_ACCESS(TImage, Proportional), false);
}
TPropInfo TImage::PropStretch() { return props::Bool<TImage>("Stretch", PROP_ACCESS(TImage, Stretch), false); }
TPropInfo TImage::PropTransparent()
{
    return props::Bool<TImage>("Transparent", PROP_ACCESS(TImage, Transparent), false);
}

// The picture control's published properties in the class library's order.
const TPropTable& TImage::StaticProps()
{
    // Built once, on the first call, with the graphic control's table as its base.
    static const TPropTable table = [] {
        TPropTable t(&TGraphicControl::StaticProps());
        t.Add(PropAlign());
        t.Add(PropAnchors());
        t.Add(PropAutoSize());
        t.Add(PropCenter());
        t.Add(PropConstraints());
        t.Add(PropEnabled());
        t.Add(PropParentShowHint());
        t.Add(PropPicture());
        t.Add(PropProportional());
        t.Add(PropShowHint());
        t.Add(PropStretch());
        t.Add(PropTransparent());
        t.Add(PropVisible());
        return t;
    }();
    return table;
}
