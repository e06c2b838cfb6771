/*
 * Implements tool buttons as graphic controls that paint their own face, glyph or caption, and the
 * tool bar that lays them out in one row. Buttons find their bar through Parent and call back into
 * it: a change of style or parent reruns ArrangeButtons, and a grouped check button going down
 * calls ReleaseGroup, which sets its neighbours up. ArrangeButtons walks the bar's controls in
 * order and places each visible, unaligned one at y 2 from x 0. Its arranging_ flag makes any call
 * made while it runs return at once.
 */
#include "classlib/ToolBar.h"

#include <QMouseEvent>
#include <QPainter>

#include "classlib/ButtonFace.h"
#include "classlib/Menus.h"
#include "classlib/PropBuilders.h"
#include "platform/CodePage.h"

namespace {

// Listed in the same order as the TToolButtonStyle values, so each value's position gives its name
// for the Style property.
const std::vector<AnsiString> kToolButtonStyleNames = {"tbsButton", "tbsCheck", "tbsDropDown", "tbsSeparator",
                                                       "tbsDivider"};
// The width a separator or divider gets when it has no width of its own, or when its width equals
// the button width.
constexpr int kSeparatorWidth = 8;

// Gaps take no clicks or presses and draw no face; only a divider paints anything, a grey line.
bool IsGap(TToolButtonStyle style) { return style == tbsSeparator || style == tbsDivider; }

}  // namespace

// ---------------------------------------------------------------- TToolButton

TToolButton::TToolButton(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 23, 22); }

const TPropTable& TToolButton::StaticProps()
{
    static const TPropTable table = [] {
        using C = TToolButton;
        TPropTable t(&TGraphicControl::StaticProps());
        t.Add(props::Bool<C>("AllowAllUp", PROP_ACCESS(C, AllowAllUp), false));
        t.Add(PropCaption());
        t.Add(props::Bool<C>("Down", PROP_ACCESS(C, Down), false));
        t.Add(PropEnabled());
        t.Add(props::Bool<C>("Grouped", PROP_ACCESS(C, Grouped), false));
        t.Add(PropHint());
        t.Add(props::Int<C>("ImageIndex", PROP_ACCESS(C, ImageIndex), -1, "TImageIndex"));
        t.Add(PropShowHint());
        t.Add(props::Enum<C>("Style", "TToolButtonStyle", kToolButtonStyleNames, PROP_ACCESS(C, Style), tbsButton));
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

// Null when the parent is missing or is not a TToolBar; callers then skip all bar work.
TToolBar* TToolButton::Bar() const { return dynamic_cast<TToolBar*>(Parent()); }

void TToolButton::SetStyle(TToolButtonStyle style)
{
    style_ = style;
    // The style decides the width (gap, drop-down arrow), so the row is laid out again.
    if (TToolBar* bar = Bar())
        bar->ArrangeButtons();
    update();
}

void TToolButton::SetDown(bool value)
{
    // An unchanged value neither repaints nor releases the group again.
    if (value == down_)
        return;
    down_ = value;
    // Only going down releases the group. ReleaseGroup sets the neighbours up through
    // SetDown(false), which never calls back into it.
    if (down_ && grouped_ && style_ == tbsCheck)
        if (TToolBar* bar = Bar())
            bar->ReleaseGroup(this);
    update();
}

void TToolButton::Click()
{
    if (!Enabled() || IsGap(style_))
        return;
    if (style_ == tbsCheck) {
        // A grouped button that is down stays down unless AllowAllUp: !(true && false) is true. An
        // up button always goes down: !(false && x) is true.
        if (grouped_)
            SetDown(!(down_ && allowAllUp_));
        else
            SetDown(!down_);
    }
    // An assigned OnClick takes precedence. The menu opens only without one, and then the base
    // Click never runs.
    if (style_ == tbsDropDown && dropdownMenu_ && !OnClick) {
        const QPoint below = mapToGlobal(QPoint(0, Height()));
        dropdownMenu_->SetPopupComponent(this);
        dropdownMenu_->Popup(below.x(), below.y());
        return;
    }
    TGraphicControl::Click();
}

void TToolButton::Paint(QPainter& canvas)
{
    const QRect r(0, 0, Width(), Height());
    if (IsGap(style_)) {
        if (style_ == tbsDivider) {
            canvas.setPen(QColor(128, 128, 128));
            canvas.drawLine(r.center().x(), 2, r.center().x(), r.bottom() - 2);
        }
        return;
    }
    // pressing_ shows the face sunk while the mouse button is held, before Click changes Down.
    const bool shownDown = down_ || pressing_;
    const TToolBar* bar = Bar();
    // On a flat bar, a button that is up and not under the mouse draws no face, only its glyph or
    // caption.
    if (!bar || !bar->Flat() || shownDown || hot_)
        DrawButtonFace(canvas, r, shownDown);
    if (!glyph_.Empty()) {
        DrawButtonGlyph(canvas, r, glyph_, Enabled(), shownDown);
    } else {
        canvas.setPen(Enabled() ? QColor(0, 0, 0) : QColor(128, 128, 128));
        canvas.drawText(r.adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextWordWrap, platform::AnsiToQString(Caption()));
    }
    if (style_ == tbsDropDown) {
        // Three lines of lengths 4, 2 and 0, each one pixel lower and narrower, form a small
        // downward triangle near the right edge.
        const int x = r.right() - 6, y = r.center().y();
        canvas.setPen(QColor(0, 0, 0));
        for (int i = 0; i < 3; ++i)
            canvas.drawLine(x + i, y + i, x + 4 - i, y + i);
    }
}

void TToolButton::ParentChanged()
{
    // Placing a button on a bar rearranges the row; with no bar, nothing happens.
    if (TToolBar* bar = Bar())
        bar->ArrangeButtons();
}

void TToolButton::mousePressEvent(QMouseEvent* event)
{
    // pressing_ is set only for enabled, non-gap, left-button presses; a release clears it
    // whatever button it was.
    if (Enabled() && event->button() == Qt::LeftButton && !IsGap(style_)) {
        pressing_ = true;
        update();
    }
    TGraphicControl::mousePressEvent(event);
}

void TToolButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressing_) {
        pressing_ = false;
        update();
    }
    TGraphicControl::mouseReleaseEvent(event);
}

void TToolButton::enterEvent(QEnterEvent* event)
{
    hot_ = true;
    update();
    TGraphicControl::enterEvent(event);
}

void TToolButton::leaveEvent(QEvent* event)
{
    hot_ = false;
    update();
    TGraphicControl::leaveEvent(event);
}

// ---------------------------------------------------------------- TToolBar

TToolBar::TToolBar(TComponent* owner) : TWinControl(owner, clBtnFace)
{
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
    SetColor(clBtnFace);
}

const TPropTable& TToolBar::StaticProps()
{
    static const TPropTable table = [] {
        using C = TToolBar;
        TPropTable t(&TWinControl::StaticProps());
        t.Add(PropAlign());
        t.Add(props::Int<C>("ButtonHeight", PROP_ACCESS(C, ButtonHeight), 22));
        t.Add(props::Int<C>("ButtonWidth", PROP_ACCESS(C, ButtonWidth), 23));
        t.Add(PropColor(clBtnFace));
        t.Add(props::Bool<C>("Flat", PROP_ACCESS(C, Flat), false));
        t.Add(props::Bool<C>("ShowCaptions", PROP_ACCESS(C, ShowCaptions), false));
        t.Add(PropShowHint());
        t.Add(PropVisible());
        return t;
    }();
    return table;
}

void TToolBar::SetButtonWidth(int value)
{
    // Clamped to at least 1; for example, 0 becomes 1.
    buttonWidth_ = std::max(value, 1);
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int value)
{
    buttonHeight_ = std::max(value, 1);
    // Keeps 2 pixels above and below buttons placed at y 2: a ButtonHeight of 30 grows the bar to
    // at least 34. The bar is never shrunk.
    if (Height() < buttonHeight_ + 4)
        SetHeight(buttonHeight_ + 4);
    ArrangeButtons();
}

void TToolBar::SetFlat(bool value)
{
    flat_ = value;
    update();
}

void TToolBar::SetShowCaptions(bool value)
{
    showCaptions_ = value;
    update();
}

int TToolBar::ButtonCount() const
{
    int n = 0;
    for (int i = 0; i < ControlCount(); ++i)
        n += dynamic_cast<TToolButton*>(Controls(i)) != nullptr;
    return n;
}

TToolButton* TToolBar::Buttons(int index) const
{
    // The index counts down over buttons only, so a negative or too large index returns nullptr.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* b = dynamic_cast<TToolButton*>(Controls(i)))
            if (index-- == 0)
                return b;
    return nullptr;
}

void TToolBar::ArrangeButtons()
{
    if (arranging_)
        return;
    arranging_ = true;
    int x = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Hidden and aligned controls are skipped and take no room in the row.
        if (!c->Visible() || c->Align() != alNone)
            continue;
        auto* button = dynamic_cast<TToolButton*>(c);
        int width = c->Width();
        int height = c->Height();
        if (button) {
            // A gap keeps a positive width that differs from ButtonWidth, otherwise it gets 8: a
            // new separator of 23 on a bar with ButtonWidth 23 becomes 8. Other buttons take
            // ButtonWidth.
            width = IsGap(button->Style()) ? (width > 0 && width != buttonWidth_ ? width : kSeparatorWidth)
                                           : buttonWidth_;
            // Room for the drop-down arrow: a ButtonWidth of 23 gives a width of 35.
            if (button->Style() == tbsDropDown && width == buttonWidth_)
                width += 12;
            // Buttons take ButtonHeight; other controls keep their own height.
            height = buttonHeight_;
        }
        // Controls sit at y 2 with no spacing, x advancing by each width.
        c->SetBounds(x, 2, width, height);
        x += width;
    }
    arranging_ = false;
}

void TToolBar::ReleaseGroup(TToolButton* button)
{
    // The group: the grouped check buttons next to `button` without another control between them.
    std::vector<TToolButton*> row;
    // Every control is entered, with null for those that are not buttons, so any other control
    // breaks the group run where it stands.
    for (int i = 0; i < ControlCount(); ++i)
        row.push_back(dynamic_cast<TToolButton*>(Controls(i)));
    const auto at = std::find(row.begin(), row.end(), button);
    if (at == row.end())
        return;
    auto inGroup = [](TToolButton* b) { return b && b->Grouped() && b->Style() == tbsCheck; };
    // Walks left from the button until the row's start or the first control outside the group,
    // then does the same to the right; buttons already up return from SetDown at once.
    for (auto it = at; it != row.begin() && inGroup(*(it - 1)); --it)
        (*(it - 1))->SetDown(false);
    for (auto it = at + 1; it != row.end() && inGroup(*it); ++it)
        (*it)->SetDown(false);
}

void TToolBar::Resize()
{
    // The row is laid out before the base Resize handling runs.
    ArrangeButtons();
    TWinControl::Resize();
}

void TToolBar::Paint(QPainter& canvas)
{
    // Fills the bar with Color, then draws a white line along the top edge.
    canvas.fillRect(QRect(0, 0, Width(), Height()), ToQColor(Color()));
    canvas.setPen(QColor(255, 255, 255));
    canvas.drawLine(0, 0, Width() - 1, 0);
}

void TToolBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}
