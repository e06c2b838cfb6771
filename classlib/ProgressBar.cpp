#include "classlib/ProgressBar.h"

#include <QProgressBar>
#include <algorithm>

#include "classlib/PropBuilders.h"

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner), bar_(new QProgressBar(this))
{
    bar_->setTextVisible(false);
    SetBounds(0, 0, 150, 16);
    Apply();
}

TProgressBar::~TProgressBar() { delete bar_; }

const TPropTable& TProgressBar::StaticProps()
{
    static const TPropTable table = [] {
        using C = TProgressBar;
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropAlign());
        t.Add(PropEnabled());
        t.Add(props::Int<C>("Max", PROP_ACCESS(C, Max), 100));
        t.Add(props::Int<C>("Min", PROP_ACCESS(C, Min), 0));
        t.Add(props::Int<C>("Position", PROP_ACCESS(C, Position), 0));
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

void TProgressBar::SetMin(int value)
{
    min_ = value;
    max_ = std::max(max_, min_);
    Apply();
}

void TProgressBar::SetMax(int value)
{
    max_ = value;
    min_ = std::min(min_, max_);
    Apply();
}

void TProgressBar::SetPosition(int value)
{
    position_ = value;
    Apply();
}

void TProgressBar::Apply()
{
    position_ = std::clamp(position_, min_, max_);
    // Qt shows an equal Min and Max as a busy bar; the class library shows an empty one.
    const bool empty = min_ == max_;
    const int low = empty ? 0 : min_, high = empty ? 1 : max_;
    const bool newRange = bar_->minimum() != low || bar_->maximum() != high;
    bar_->setRange(low, high);
    // Qt draws the bar at once whenever a step changes its drawn length, also in a loop that serves
    // no messages; a step that changes no pixel draws nothing, so a loop over thousands of files
    // does not wait for the window system at each one.
    bar_->setValue(empty ? 0 : position_);
    // A new range is only scheduled by Qt: drawn here, or such a loop would never show it.
    if (newRange && bar_->isVisible())
        bar_->repaint();
}

void TProgressBar::ApplyBounds()
{
    TWinControl::ApplyBounds();
    bar_->setGeometry(QWidget::rect());
}
