/*
 * Wraps a QSlider as the class library's track bar. The setters store Min, Max, Position and the
 * tick settings, then push them to the slider through ApplyRange and ApplyTicks. The applying_
 * flag is raised around every value the control writes to the slider, so the valueChanged handler
 * ignores those writes. Only a user's move updates position_ through that handler and runs Changed
 * under CallGuarded. Changed runs OnChange once for each real change of position_, whether it came
 * from SetPosition, a narrowed range or the user.
 */
#include "classlib/TrackBar.h"

#include <QEvent>
#include <algorithm>
#include <QSlider>

#include "classlib/Application.h"
#include "classlib/PropBuilders.h"

const std::vector<AnsiString> kTickMarkNames = {"tmBottomRight", "tmTopLeft", "tmBoth"};
const std::vector<AnsiString> kTickStyleNames = {"tsNone", "tsAuto", "tsManual"};

namespace {

// Runs the control's OnEnter when the slider takes the focus.
class FocusWatch : public QObject {
public:
    // The filter is parented to the control, so Qt deletes it together with the control.
    FocusWatch(QObject* parent, std::function<void()> entered) : QObject(parent), entered_(std::move(entered)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            entered_();
        // Every event is passed on unfiltered, so the slider keeps its own focus handling.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> entered_;
};

}  // namespace

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner), slider_(new QSlider(Qt::Horizontal, this))
{
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
    // Makes the slider fill the control at its first size; ApplyBounds does the same on later
    // resizes.
    slider_->setGeometry(QWidget::rect());
    // Pushes the default range 0..10 and position 0 to the slider. Since position_ is already
    // inside that range, no OnChange runs here.
    ApplyRange();
    ApplyTicks();
    QObject::connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // Skips values the control wrote itself and repeats of the current position, so each
        // change reaches OnChange once.
        if (applying_ || value == position_)
            return;
        position_ = value;
        CallGuarded([&] { Changed(); });  // from the user's move: the boundary to Qt
    });
    // The filter watches the slider rather than the control, because the slider is the focus
    // widget.
    slider_->installEventFilter(new FocusWatch(this, [this] {
        if (OnEnter)
            CallGuarded([&] { OnEnter(this); });
    }));
}

TTrackBar::~TTrackBar() { delete slider_; }

const TPropTable& TTrackBar::StaticProps()
{
    // The table is built once, on the first call, and chained to TWinControl's table so the
    // inherited properties stay listed. The defaults given here match the member initialisers.
    static const TPropTable table = [] {
        using C = TTrackBar;
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropAlign());
        t.Add(PropEnabled());
        t.Add(props::Int<C>("Frequency", PROP_ACCESS(C, Frequency), 1));
        t.Add(PropHint());
        t.Add(props::Int<C>("Max", PROP_ACCESS(C, Max), 10));
        t.Add(props::Int<C>("Min", PROP_ACCESS(C, Min), 0));
        t.Add(props::Int<C>("Position", PROP_ACCESS(C, Position), 0));
        t.Add(PropShowHint());
        t.Add(props::Int<C>("ThumbLength", PROP_ACCESS(C, ThumbLength), 20));
        t.Add(props::Enum<C>("TickMarks", "TTickMark", kTickMarkNames, PROP_ACCESS(C, TickMarks), tmBottomRight));
        t.Add(props::Enum<C>("TickStyle", "TTickStyle", kTickStyleNames, PROP_ACCESS(C, TickStyle), tsAuto));
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

void TTrackBar::SetMin(int value)
{
    min_ = value;
    // Raising Min past Max drags Max along. With 0..10, SetMin(15) leaves 15..15, and ApplyRange
    // then clamps Position to 15 and runs OnChange.
    if (max_ < min_)
        max_ = min_;
    ApplyRange();
}

void TTrackBar::SetMax(int value)
{
    max_ = value;
    if (min_ > max_)
        min_ = max_;
    ApplyRange();
}

void TTrackBar::SetPosition(int value)
{
    // Clamps first, so SetPosition(99) on 0..10 stores 10. A value that is unchanged after
    // clamping returns without running OnChange.
    value = std::clamp(value, min_, max_);
    if (value == position_)
        return;
    position_ = value;
    // applying_ stops the valueChanged handler from reporting this write. Changed then runs
    // directly, outside CallGuarded.
    applying_ = true;
    slider_->setValue(value);
    applying_ = false;
    Changed();
}

void TTrackBar::SetTickMarks(TTickMark value)
{
    tickMarks_ = value;
    ApplyTicks();
}

void TTrackBar::SetTickStyle(TTickStyle value)
{
    tickStyle_ = value;
    ApplyTicks();
}

void TTrackBar::SetFrequency(int value)
{
    frequency_ = value;
    ApplyTicks();
}

QWidget* TTrackBar::FocusWidget() { return slider_; }

void TTrackBar::ApplyBounds()
{
    TWinControl::ApplyBounds();
    slider_->setGeometry(QWidget::rect());
}

void TTrackBar::ApplyRange()
{
    // A smaller range moves the position inside it, which is a change like any other.
    const int clamped = std::clamp(position_, min_, max_);
    // setRange can itself move the slider's value and emit valueChanged; applying_ hides that
    // signal and the following setValue from the handler.
    applying_ = true;
    slider_->setRange(min_, max_);
    slider_->setValue(clamped);
    applying_ = false;
    if (clamped != position_) {
        position_ = clamped;
        Changed();
    }
}

void TTrackBar::ApplyTicks()
{
    // tsNone only hides the ticks and leaves the interval as it was. tsAuto and tsManual take the
    // same path.
    if (tickStyle_ == tsNone) {
        slider_->setTickPosition(QSlider::NoTicks);
        return;
    }
    // A Frequency of 0 or less is shown as an interval of 1, while frequency_ keeps the value it
    // was given.
    slider_->setTickInterval(std::max(1, frequency_));
    switch (tickMarks_) {
    case tmBottomRight: slider_->setTickPosition(QSlider::TicksBelow); break;
    case tmTopLeft: slider_->setTickPosition(QSlider::TicksAbove); break;
    case tmBoth: slider_->setTickPosition(QSlider::TicksBothSides); break;
    }
}

void TTrackBar::Changed()
{
    if (OnChange)
        OnChange(this);
}
