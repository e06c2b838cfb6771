/*
 * Paints a flat face and glyph that look pressed while Down or while the left button is held, and
 * keeps buttons with the same nonzero GroupIndex on one parent mutually exclusive. Click changes
 * Down before the base click runs. The mouse handlers only track the held look through pressing_,
 * and the base class handles the click itself.
 */
#include "classlib/SpeedButton.h"

#include <QMouseEvent>

#include "classlib/ButtonFace.h"
#include "classlib/PropBuilders.h"

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 23, 22);
    glyph_.OnChange = [this] { update(); };
}

const TPropTable& TSpeedButton::StaticProps()
{
    static const TPropTable table = [] {
        using C = TSpeedButton;
        TPropTable t(&TGraphicControl::StaticProps());
        t.Add(props::Bool<C>("AllowAllUp", PROP_ACCESS(C, AllowAllUp), false));
        t.Add(props::Int<C>("GroupIndex", PROP_ACCESS(C, GroupIndex), 0));
        t.Add(props::Bool<C>("Down", PROP_ACCESS(C, Down), false));
        t.Add(PropEnabled());
        t.Add(props::Object<C>("Glyph", "TBitmap", [](C& c) { return &c.Glyph(); }));
        t.Add(PropHint());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

void TSpeedButton::SetGlyph(const TBitmap& glyph)
{
    glyph_.Assign(glyph);
    update();
}

void TSpeedButton::SetDown(bool value)
{
    if (groupIndex_ == 0)
        value = false;  // only grouped buttons stay down
    if (value == down_)
        return;
    down_ = value;
    // Only going down releases the others. A sibling is cleared through down_ directly rather than
    // through SetDown, so clearing it never starts another pass over the parent's controls.
    if (down_ && Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
            if (other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
                other->down_ = false;
                other->update();
            }
        }
    }
    update();
}

void TSpeedButton::Click()
{
    // With AllowAllUp, clicking a button that is down raises it. Without AllowAllUp, a click
    // always leaves it down: down_ true and allowAllUp_ false give SetDown(true), which changes
    // nothing.
    if (groupIndex_ != 0)
        SetDown(!(down_ && allowAllUp_));
    TGraphicControl::Click();
}

void TSpeedButton::Paint(QPainter& canvas)
{
    const QRect r(0, 0, Width(), Height());
    const bool shownDown = down_ || pressing_;
    DrawButtonFace(canvas, r, shownDown);
    DrawButtonGlyph(canvas, r, glyph_, Enabled(), shownDown);
}

void TSpeedButton::mousePressEvent(QMouseEvent* event)
{
    // A disabled button never takes the pressed look. The event still goes on to the base class.
    if (Enabled() && event->button() == Qt::LeftButton) {
        pressing_ = true;
        update();
    }
    TGraphicControl::mousePressEvent(event);
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressing_) {
        pressing_ = false;
        update();
    }
    TGraphicControl::mouseReleaseEvent(event);
}
