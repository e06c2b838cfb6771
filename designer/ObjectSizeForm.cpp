#include "designer/ObjectSizeForm.h"

#include <QEvent>
#include <QLineEdit>
#include <algorithm>
#include <charconv>

#include "classlib/SysUtils.h"
#include "classlib/UpDown.h"
#include "designer/EditorHost.h"

int SpinEditValue(const AnsiString& text, int min, int max)
{
    const AnsiString trimmed = Trim(text);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || ec != std::errc() || ptr != end)
        return min;
    return std::clamp(value, min, max);
}

namespace {

// The box takes a typed number back into its range when it loses the focus.
class ClampOnLeave : public QObject {
public:
    ClampOnLeave(TEdit& edit, std::function<std::pair<int, int>()> range)
        : QObject(&edit), edit_(edit), range_(std::move(range))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const auto [min, max] = range_();
            edit_.SetText(std::to_string(SpinEditValue(edit_.Text(), min, max)));
        }
        return false;
    }

private:
    TEdit& edit_;
    std::function<std::pair<int, int>()> range_;
};

}  // namespace

const TPropTable& TObjectSizeForm::StaticProps() { return TDialogForm::StaticProps(); }

TObjectSizeForm::TObjectSizeForm(TComponent* owner, IEditorHost& host)
    : TDialogForm(owner, "ObjectSizeForm", "Object Size", 303, 73), host_(host)
{
    Label1 = AddLabel("Label1", "", 8, 12);
    Label1->SetAutoSize(false);
    Label1->SetAlignment(taCenter);
    Label1->SetBounds(0, 12, 140, 16);
    SpinEdit1 = AddEdit("SpinEdit1", 140, 8, 133);
    SpinButtons = Place(new TUpDown(this), "SpinButtons", 273, 8, 17, 21);
    SpinButtons->SetMax(kMaxValue);
    SpinButtons->SetAssociate(SpinEdit1);
    if (auto* line = SpinEdit1->findChild<QLineEdit*>())
        line->installEventFilter(new ClampOnLeave(*SpinEdit1, [this] { return std::pair(minimum_, kMaxValue); }));
    Button1 = AddButton("Button1", "OK", 140, 40);
    Button1->OnClick = [this](TComponent*) {
        Accepted = true;
        Value = SpinEditValue(SpinEdit1->Text(), minimum_, kMaxValue);
        CloseWith(mrOk);
    };
    Button2 = AddButton("Button2", "Cancel", 221, 40);
    Button2->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
    SetDefaultButton(Button1);
    SetCancelButton(Button2);
}

bool TObjectSizeForm::Execute(const AnsiString& what)
{
    Accepted = false;
    const bool width = what == "Width";
    minimum_ = width ? host_.DesignGridX() : host_.DesignGridY();
    int shown = minimum_;
    if (const auto size = host_.CurrentHandleSize())
        shown = width ? size->width() : size->height();
    Label1->SetCaption(what);
    SpinButtons->SetMin(minimum_);
    SpinButtons->SetPosition(std::clamp(shown, minimum_, kMaxValue));
    SpinEdit1->SetText(std::to_string(shown));
    ShowModal();
    return Accepted;
}
