#include "player/Shadow.h"

#include <QIcon>
#include <QPixmap>
#include <QWindow>

#include "platform/AttachedWindow.h"
#include "platform/WindowShape.h"

const TPropTable& TShadow::StaticProps() { return TForm::StaticProps(); }

TShadow::TShadow(TComponent* owner) : TForm(owner)
{
    SetName("Shadow");
    SetCaption("Shadow");
    SetBorderStyle(bsNone);
    SetAlphaBlend(true);
    SetAlphaBlendValue(1);  // the page sets the real value before it shows its shadow
    SetEnabled(false);
    SetColor(clBtnFace);
    SetClientWidth(541);
    SetClientHeight(315);
    SetPosition(poDesktopCenter);
    ShapeImageBmp = new TImage(this);
    ShapeImageBmp->SetName("ShapeImageBmp");
    ShapeImageBmp->SetBounds(0, 0, 541, 315);
    ShapeImageBmp->SetParent(this);
    applyBorder(this, bsNone, 0,
                Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Never listed nor decorated, the shadow shows no icon anywhere: it carries a blank one of its
    // own rather than the program's icons, which would be sent to the window system in every size.
    QPixmap blank(1, 1);
    blank.fill(Qt::transparent);
    setWindowIcon(QIcon(blank));
}

void TShadow::ShowBelow(QWidget& page)
{
    page_ = &page;
    SetVisible(true);
}

void TShadow::showEvent(QShowEvent* event)
{
    // Told to the window system before the window is mapped, which is when it reads them; and
    // the shadow is mapped where it belongs, below its page.
    if (page_ && page_->windowHandle())
        windowHandle()->setTransientParent(page_->windowHandle());
    platform::LeaveOutOfWindowLists(*this);
    if (page_)
        platform::KeepBelow(*this, *page_);
    TForm::showEvent(event);
}

void TShadow::ApplyShapeRegion()
{
    TGraphic* graphic = ShapeImageBmp->Picture().Graphic();
    if (!graphic || graphic->Empty()) {
        platform::RemoveWindowRegion(this);
        return;
    }
    QImage bitmap;
    try {
        bitmap = graphic->Image();
    } catch (const Exception&) {
        // A bitmap that cannot be read gives no shape; the shadow stays a rectangle.
    }
    if (!bitmap.isNull()) {
        // A shape of too many pieces gives none: the shadow stays a rectangle, as its page does.
        if (const std::optional<QRegion> region = platform::ImageToRegion(bitmap))
            platform::SetWindowRegion(this, *region);
        else
            platform::RemoveWindowRegion(this);
        update();
    }
    ShapeImageBmp->Picture().Clear();
}

void TShadow::ShapeAs(const std::optional<QRegion>& shown)
{
    if (shown)
        platform::SetWindowRegion(this, *shown);
    else
        platform::RemoveWindowRegion(this);
}
