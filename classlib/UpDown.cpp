/*
 * Builds the up-down control from two auto-repeating tool buttons stacked in its rectangle. Each
 * button's click runs Click under CallGuarded with btNext or btPrev. Click steps position_ by
 * increment_, resolves the ends by Wrap, stores the result through SetPosition and then runs
 * OnClick. SetPosition keeps position_ inside min_..max_ and writes it as text to the associated
 * control; SetMin, SetMax and SetAssociate all go through it.
 */
#include "classlib/UpDown.h"

#include <QToolButton>
#include <algorithm>

#include "classlib/Application.h"
#include "classlib/PropBuilders.h"

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // Auto-repeat turns a held button into a stream of clicks, each one a step.
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    QObject::connect(up_, &QToolButton::clicked, this, [this] { CallGuarded([this] { Click(btNext); }); });
    QObject::connect(down_, &QToolButton::clicked, this, [this] { CallGuarded([this] { Click(btPrev); }); });
    SetBounds(0, 0, 17, 25);
}

const TPropTable& TUpDown::StaticProps()
{
    static const TPropTable table = [] {
        using C = TUpDown;
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropEnabled());
        t.Add(props::Int<C>("Increment", PROP_ACCESS(C, Increment), 1));
        t.Add(props::Int<C>("Max", PROP_ACCESS(C, Max), 100));
        t.Add(props::Int<C>("Min", PROP_ACCESS(C, Min), 0));
        t.Add(props::Int<C>("Position", PROP_ACCESS(C, Position), 0));
        t.Add(PropVisible());
        t.Add(props::Bool<C>("Wrap", PROP_ACCESS(C, Wrap), false));
        return t;
    }();
    return table;
}

void TUpDown::SetMin(int value)
{
    min_ = value;
    // SetMin(150) with Max 100 raises Max to 150. SetPosition then clamps Position again and
    // refreshes the associate's text.
    max_ = std::max(max_, min_);
    SetPosition(position_);
}

void TUpDown::SetMax(int value)
{
    max_ = value;
    min_ = std::min(min_, max_);
    SetPosition(position_);
}

void TUpDown::SetPosition(int value)
{
    position_ = std::clamp(value, min_, max_);
    if (associate_)
        associate_->SetText(std::to_string(position_));
}

void TUpDown::SetAssociate(TControl* control)
{
    associate_ = control;
    SetPosition(position_);
}

void TUpDown::Click(TUDBtnType button)
{
    // A disabled control ignores the click, so neither the step nor OnClick happens.
    if (!Enabled())
        return;
    // The sum is done in 64 bits, so position_ plus a large increment cannot overflow int before
    // the end test.
    const int64_t step = button == btNext ? increment_ : -int64_t(increment_);
    int64_t next = int64_t(position_) + step;
    // Past an end, Wrap jumps to the opposite end instead of carrying the remainder over. On
    // 0..100 with Increment 30, 90 goes to 0 with Wrap and to 100 without it.
    if (next > max_)
        next = wrap_ ? min_ : max_;
    else if (next < min_)
        next = wrap_ ? max_ : min_;
    SetPosition(static_cast<int>(next));
    if (OnClick)
        OnClick(this, button);
}

void TUpDown::ApplyBounds()
{
    TWinControl::ApplyBounds();
    // An odd height gives the extra pixel to the down button: a height of 25 makes 12 above and 13
    // below.
    const int half = Height() / 2;
    up_->setGeometry(0, 0, Width(), half);
    down_->setGeometry(0, half, Width(), Height() - half);
}
