/*
 * A container that scrolls by moving its unaligned child controls instead of a viewport. Filters
 * installed as children are added send each child's move, resize, show and hide to eventFilter.
 * Each of those calls UpdateScrollRange, which sizes and places the two bars. Bar value changes go
 * through Scrolled, which shifts the children by the difference. busy_ keeps the child moves made
 * by scrolling from starting a range update in turn.
 */
#include "classlib/ScrollBox.h"

#include <QChildEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "classlib/Colors.h"
#include "classlib/PropBuilders.h"

TScrollBox::TScrollBox(TComponent* owner)
    : TWinControl(owner), horz_(new QScrollBar(Qt::Horizontal, this)), vert_(new QScrollBar(Qt::Vertical, this))
{
    horz_->hide();
    vert_->hide();
    SetBounds(0, 0, 185, 41);
    QObject::connect(horz_, &QScrollBar::valueChanged, this, [this](int v) { Scrolled(v, scrollY_); });
    QObject::connect(vert_, &QScrollBar::valueChanged, this, [this](int v) { Scrolled(scrollX_, v); });
}

TScrollBox::~TScrollBox()
{
    busy_ = true;  // the children go now; their events need no new range
}

const TPropTable& TScrollBox::StaticProps()
{
    static const TPropTable table = [] {
        using C = TScrollBox;
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropAlign());
        t.Add(props::Bool<C>("AutoScroll", PROP_ACCESS(C, AutoScroll), true));
        t.Add(PropColor(clBtnFace));
        t.Add(PropParentColor(false));
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

int TScrollBox::ClientWidth() const { return Width() - (vert_->isVisibleTo(this) ? vert_->sizeHint().width() : 0); }

int TScrollBox::ClientHeight() const
{
    return Height() - (horz_->isVisibleTo(this) ? horz_->sizeHint().height() : 0);
}

bool TScrollBox::HorzBarShowing() const { return horz_->isVisibleTo(this); }
bool TScrollBox::VertBarShowing() const { return vert_->isVisibleTo(this); }

void TScrollBox::SetAutoScroll(bool value)
{
    autoScroll_ = value;
    UpdateScrollRange();
}

void TScrollBox::SetHorzPosition(int value) { horz_->setValue(value); }
void TScrollBox::SetVertPosition(int value) { vert_->setValue(value); }

void TScrollBox::ScrollBy(int dx, int dy)
{
    // The earlier busy_ value is restored rather than cleared, so a call made during a range
    // update leaves that update's guard in place.
    const bool outer = busy_;
    busy_ = true;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Align() == alNone)
            c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    }
    busy_ = outer;
}

void TScrollBox::Scrolled(int x, int y)
{
    if (x == scrollX_ && y == scrollY_)
        return;
    // Controls move opposite to the scroll: going from 0 to 30 horizontally moves each one 30
    // pixels left.
    const int dx = scrollX_ - x, dy = scrollY_ - y;
    scrollX_ = x;
    scrollY_ = y;
    ScrollBy(dx, dy);
}

void TScrollBox::UpdateScrollRange()
{
    if (busy_)
        return;
    busy_ = true;
    // The extent of the controls as if nothing were scrolled.
    int64_t right = 0, bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (!c->Visible() || c->Align() != alNone)
            continue;
        // Adding the scroll position undoes the shift. At scrollX_ 50, a control at Left -30 with
        // Width 100 reaches 120.
        right = std::max<int64_t>(right, int64_t(c->Left()) + c->Width() + scrollX_);
        bottom = std::max<int64_t>(bottom, int64_t(c->Top()) + c->Height() + scrollY_);
    }
    const int barW = vert_->sizeHint().width(), barH = horz_->sizeHint().height();
    bool needH = autoScroll_ && right > Width();
    bool needV = autoScroll_ && bottom > Height();
    // Each bar takes room from the other axis. A needed vertical bar makes a horizontal one needed
    // when the content is wider than the width that is left, and the next line checks the reverse.
    needH = needH || (autoScroll_ && needV && right > Width() - barW);
    needV = needV || (autoScroll_ && needH && bottom > Height() - barH);
    const int clientW = Width() - (needV ? barW : 0), clientH = Height() - (needH ? barH : 0);
    horz_->setVisible(needH);
    vert_->setVisible(needV);
    horz_->setGeometry(0, clientH, std::max(clientW, 0), barH);
    vert_->setGeometry(clientW, 0, barW, std::max(clientH, 0));
    // The range is the overflow beyond the client area, capped at INT32_MAX / 2.
    horz_->setRange(0, needH ? int(std::min<int64_t>(right - clientW, INT32_MAX / 2)) : 0);
    vert_->setRange(0, needV ? int(std::min<int64_t>(bottom - clientH, INT32_MAX / 2)) : 0);
    horz_->setPageStep(std::max(clientW, 1));
    vert_->setPageStep(std::max(clientH, 1));
    // Raised so the bars stay above the child controls.
    horz_->raise();
    vert_->raise();
    busy_ = false;
    // A range that shrank below the position scrolls back (the bars clamp their values).
    Scrolled(horz_->value(), vert_->value());
}

void TScrollBox::ApplyBounds()
{
    TWinControl::ApplyBounds();
    UpdateScrollRange();
}

bool TScrollBox::event(QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // The bars are children too, but they are not watched.
        if (child != horz_ && child != vert_ && child->isWidgetType())
            child->installEventFilter(this);
    }
    return TWinControl::event(event);
}

bool TScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // Only direct children change the range; the events of deeper widgets are just passed on.
        if (watched->parent() == this)
            UpdateScrollRange();
        break;
    default:
        break;
    }
    return TWinControl::eventFilter(watched, event);
}

void TScrollBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(Color()));
}
