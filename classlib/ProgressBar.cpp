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
    if (min_ == max_) {
        bar_->setRange(0, 1);
        bar_->setValue(0);
    } else {
        bar_->setRange(min_, max_);
        bar_->setValue(position_);
    }
    if (bar_->isVisible())
        bar_->repaint();
}

void TProgressBar::ApplyBounds()
{
    TWinControl::ApplyBounds();
    bar_->setGeometry(QWidget::rect());
}
