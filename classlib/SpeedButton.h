#pragma once
// TSpeedButton: the class library's flat tool button without a window of its own. It shows a glyph
// (its bottom-left colour transparent), stays pressed while Down, and runs OnClick when the mouse
// is released over it. A disabled button shows its glyph greyed and takes no clicks.
#include "classlib/Controls.h"
#include "classlib/Graphics.h"

class TSpeedButton : public TGraphicControl {
    DECLARE_PERSISTENT(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* owner);  // 23 x 22

    TBitmap& Glyph() { return glyph_; }
    const TBitmap& Glyph() const { return glyph_; }
    void SetGlyph(const TBitmap& glyph);

    // A button with a GroupIndex above 0 can stay down; buttons of one group on one parent release
    // each other.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value) { groupIndex_ = value; }
    bool Down() const { return down_; }
    void SetDown(bool value);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value) { allowAllUp_ = value; }

    // The press that a click on the button makes: a grouped button goes down, then OnClick runs.
    void Click() override;

protected:
    void Paint(QPainter& canvas) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TBitmap glyph_;
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool pressing_ = false;  // the mouse went down on the button and is still held
};
