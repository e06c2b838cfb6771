/*
 * Paints a plain face-coloured bar. While the left button is held, each mouse move becomes a pixel
 * delta along the splitter's axis and goes to DragBy. DragBy finds the visible neighbour with the
 * same alignment whose edge touches the splitter, then grows or shrinks it, never below MinSize.
 */
#include "classlib/Splitter.h"

#include <QMouseEvent>
#include <QPainter>

#include "classlib/Colors.h"
#include "classlib/PropBuilders.h"

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
}

const TPropTable& TSplitter::StaticProps()
{
    static const TPropTable table = [] {
        using C = TSplitter;
        TPropTable t(&TGraphicControl::StaticProps());
        t.Add(PropAlign());
        t.Add(props::Int<C>("MinSize", PROP_ACCESS(C, MinSize), 30));
        return t;
    }();
    return table;
}

TControl* TSplitter::ResizedControl() const
{
    TWinControl* parent = Parent();
    if (!parent)
        return nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        // The first control in the parent's list that matches wins. It must be visible, share the
        // alignment and meet the splitter exactly: its right edge on the splitter's left edge for
        // alLeft, or the splitter's right edge on its left edge for alRight, and likewise for top
        // and bottom.
        if (c == this || c->Align() != Align() || !c->Visible())
            continue;
        const bool touches = (Align() == alLeft && c->Left() + c->Width() == Left()) ||
                             (Align() == alRight && Left() + Width() == c->Left()) ||
                             (Align() == alTop && c->Top() + c->Height() == Top()) ||
                             (Align() == alBottom && Top() + Height() == c->Top());
        if (touches)
            return c;
    }
    return nullptr;
}

void TSplitter::DragBy(int delta)
{
    TControl* c = ResizedControl();
    if (!c || delta == 0)
        return;
    switch (Align()) {
    // Moving right or down grows a left or top control and shrinks a right or bottom one. For
    // example, alRight with width 100 and delta +10 gives 90; with MinSize 30, a width of 35 and
    // delta +10 gives 30.
    case alLeft: c->SetWidth(std::max(c->Width() + delta, minSize_)); break;
    case alRight: c->SetWidth(std::max(c->Width() - delta, minSize_)); break;
    case alTop: c->SetHeight(std::max(c->Height() + delta, minSize_)); break;
    case alBottom: c->SetHeight(std::max(c->Height() - delta, minSize_)); break;
    default: break;
    }
}

void TSplitter::Paint(QPainter& canvas) { canvas.fillRect(QRect(0, 0, Width(), Height()), ToQColor(clBtnFace)); }

namespace {
bool Horizontal(TAlign align) { return align == alLeft || align == alRight; }
}

void TSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        // Screen coordinates are used because the splitter itself may move during the drag, which
        // would shift a position measured inside it.
        const QPoint p = event->globalPosition().toPoint();
        dragStart_ = Horizontal(Align()) ? p.x() : p.y();
    }
    TGraphicControl::mousePressEvent(event);
}

void TSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        const QPoint p = event->globalPosition().toPoint();
        const int now = Horizontal(Align()) ? p.x() : p.y();
        DragBy(now - dragStart_);
        // The reference moves on with each event, so each move applies only the distance since the
        // previous event and not since the press.
        dragStart_ = now;
    }
    TGraphicControl::mouseMoveEvent(event);
}

void TSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    TGraphicControl::mouseReleaseEvent(event);
}
