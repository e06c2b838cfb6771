#pragma once
// TAAText: lines drawn by the pack's text engine with the settings of its Text, from the top-left
// of the area inside Border. With AutoSize the text takes the height its rows need (and their
// width unless it wraps). Settings changed through Text() show at the next paint.
#include "classlib/Controls.h"
#include "packs/AAEffects.h"
#include "packs/AARender.h"

class TAAText : public TGraphicControl {
    DECLARE_PERSISTENT(TAAText, TGraphicControl)
public:
    explicit TAAText(TComponent* owner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    int Border() const { return border_; }
    void SetBorder(int value);
    // The pack's text settings (the control's caption text is not used).
    TAATextParam& Text() { return text_; }
    const TAATextParam& Text() const { return text_; }
    void SetText(const TAATextParam& text);  // copies

    void AdjustBounds();

protected:
    void Paint(QPainter& canvas) override;
    void FontChanged() override;
    void Loaded() override;

private:
    // The rows laid out for a text area of the given width (wrapping only when WordWrap is on).
    TAATextBlock Block(int areaWidth) const;
    QRect TextArea() const;

    bool autoSize_ = true;
    int border_ = 0;
    TAATextParam text_;
};
