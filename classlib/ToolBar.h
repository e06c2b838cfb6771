#pragma once
// TToolBar and TToolButton: the class library's tool bar, a row of buttons of one size laid out
// from the left, and its buttons (plain, check buttons in groups, drop-down buttons with a pop-up
// menu, separators). Other controls placed on the bar take their place in the row too.
#include "classlib/Controls.h"
#include "classlib/Graphics.h"

class TPopupMenu;
class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };

class TToolButton : public TGraphicControl {
    DECLARE_PERSISTENT(TToolButton, TGraphicControl)
public:
    explicit TToolButton(TComponent* owner);  // 23 x 22 until placed on a tool bar

    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);
    // A grouped check button releases the other down buttons of its group on the same bar: the
    // group is the run of neighbouring grouped check buttons.
    bool Grouped() const { return grouped_; }
    void SetGrouped(bool value) { grouped_ = value; }
    bool Down() const { return down_; }
    void SetDown(bool value);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value) { allowAllUp_ = value; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value) { imageIndex_ = value; }
    // The picture the button shows (its bottom-left colour transparent); empty shows the caption.
    TBitmap& Glyph() { return glyph_; }
    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* menu) { dropdownMenu_ = menu; }

    // A user's click: a check button changes its Down state (as its group allows), a drop-down
    // button opens its menu below itself when it has no OnClick, then OnClick runs.
    void Click() override;

protected:
    void Paint(QPainter& canvas) override;
    void TextChanged() override { update(); }
    void ParentChanged() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TToolBar* Bar() const;

    TToolButtonStyle style_ = tbsButton;
    bool grouped_ = false;
    bool down_ = false;
    bool allowAllUp_ = false;
    int imageIndex_ = -1;
    TBitmap glyph_;
    TPopupMenu* dropdownMenu_ = nullptr;
    bool pressing_ = false;
    bool hot_ = false;
};

class TToolBar : public TWinControl {
    DECLARE_PERSISTENT(TToolBar, TWinControl)
public:
    explicit TToolBar(TComponent* owner);  // aligned to the top, 29 pixels high

    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int value);
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonHeight(int value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    bool ShowCaptions() const { return showCaptions_; }
    void SetShowCaptions(bool value);

    // The buttons in row order (the order they were placed on the bar).
    int ButtonCount() const;
    TToolButton* Buttons(int index) const;

    // Places every control of the bar in one row from the left: buttons at ButtonWidth (a
    // separator or divider at its own width, 8 by default), other controls at their own width.
    // Buttons place themselves when they are put on the bar; after placing another control, call it.
    void ArrangeButtons();
    // Releases the buttons grouped with `button`, for a grouped check button that went down.
    void ReleaseGroup(TToolButton* button);

protected:
    void Resize() override;
    void Paint(QPainter& canvas);
    void paintEvent(QPaintEvent* event) override;

private:
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
    bool flat_ = false;
    bool showCaptions_ = false;
    bool arranging_ = false;
};
