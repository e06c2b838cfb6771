/*
 * Wraps a Qt spin box that accepts any text and reads it through SpinEditValue, while value_ holds
 * the last committed number. SetValue and ApplyRange push values into the box with applying_
 * raised, so the valueChanged handler ignores them, and SetValue runs OnChange itself only on a
 * real change. Changes made by the user reach OnChange through the handler. Value reads the
 * current text, so while the user types it can differ from value_.
 */
#include "classlib/SpinEdit.h"

#include <QSpinBox>
#include <algorithm>
#include <charconv>
#include <climits>

#include "classlib/Application.h"
#include "classlib/PropBuilders.h"
#include "classlib/SysUtils.h"

int SpinEditValue(const AnsiString& text, int min, int max)
{
    const AnsiString trimmed = Trim(text);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
    // Empty text, text that is not a number, a number outside int, or trailing characters all read
    // as min. For example, "12a" with min 5 gives 5. from_chars accepts a leading '-' but not '+'.
    if (trimmed.empty() || ec != std::errc() || ptr != end)
        return min;
    if (min == 0 && max == 0)
        return value;
    // A maximum below the minimum gives way to it: min 10 and max 5 clamp every value to 10.
    return std::clamp(value, min, std::max(min, max));
}

namespace {

// The class library's box refuses no key: whatever is typed stays as typed and stands for the
// number SpinEditValue reads from it; leaving the box (or Enter) shows that number.
class SpinEditBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    // The bounds the text is read with: the spin edit's own, where 0 and 0 mean none.
    int ReadMin = 0;
    int ReadMax = 0;

protected:
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    int valueFromText(const QString& text) const override
    {
        return SpinEditValue(text.toStdString(), ReadMin, ReadMax);
    }
};

}  // namespace

TSpinEdit::TSpinEdit(TComponent* owner) : TWinControl(owner), box_(new SpinEditBox(this))
{
    SetBounds(0, 0, 121, 22);
    SetTabStop(true);
    ApplyRange();
    QObject::connect(box_, &QSpinBox::valueChanged, this, [this](int value) {
        // Changes pushed by SetValue or ApplyRange, and repeats of value_, are dropped, so
        // OnChange runs once per change made by the user.
        if (applying_ || value == value_)
            return;
        value_ = value;
        CallGuarded([&] {
            if (OnChange)
                OnChange(this);
        });
    });
}

TSpinEdit::~TSpinEdit() { delete box_; }

const TPropTable& TSpinEdit::StaticProps()
{
    static const TPropTable table = [] {
        using C = TSpinEdit;
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropEnabled());
        t.Add(props::Int<C>("MaxValue", PROP_ACCESS(C, MaxValue), 0));
        t.Add(props::Int<C>("MinValue", PROP_ACCESS(C, MinValue), 0));
        t.Add(props::Int<C>("Value", PROP_ACCESS(C, Value), 0));
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

int TSpinEdit::Bounded(int value) const
{
    if (min_ == 0 && max_ == 0)
        return value;
    return std::clamp(value, min_, std::max(min_, max_));
}

void TSpinEdit::SetMinValue(int value)
{
    min_ = value;
    ApplyRange();
    // Re-applying the held value clamps it into the new range and runs OnChange if clamping moved
    // it.
    SetValue(value_);
}

void TSpinEdit::SetMaxValue(int value)
{
    max_ = value;
    ApplyRange();
    SetValue(value_);
}

int TSpinEdit::Value() const
{
    return SpinEditValue(box_->cleanText().toStdString(), min_, max_);
}

void TSpinEdit::SetValue(int value)
{
    value = Bounded(value);
    const bool changed = value != value_;
    value_ = value;
    applying_ = true;
    box_->setValue(value_);
    applying_ = false;
    if (changed && OnChange)
        OnChange(this);
}

void TSpinEdit::ApplyRange()
{
    applying_ = true;
    auto* box = static_cast<SpinEditBox*>(box_);
    box->ReadMin = min_;
    box->ReadMax = max_;
    // With both bounds 0, the box gets the full int range, so Qt's own default range of 0 to 99
    // clips nothing.
    if (min_ == 0 && max_ == 0)
        box_->setRange(INT_MIN, INT_MAX);
    else
        box_->setRange(min_, std::max(min_, max_));
    // setRange may have clamped the box's number, so the held value is written back.
    box_->setValue(value_);
    applying_ = false;
}

QWidget* TSpinEdit::FocusWidget() { return box_; }

void TSpinEdit::ApplyBounds()
{
    TWinControl::ApplyBounds();
    box_->setGeometry(QWidget::rect());
}
