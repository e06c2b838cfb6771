#pragma once
// TAALabel: a caption drawn by the pack's text engine with the settings of its Effect. With
// AutoSize the label takes the size its text and effects need, plus Border on every side.
// Settings changed through Effect() show at the next paint; AdjustBounds sizes an auto-sized
// label to them.
#include "classlib/Controls.h"
#include "packs/AAEffects.h"
#include "packs/AARender.h"

class TAALabel : public TGraphicControl {
    DECLARE_PERSISTENT(TAALabel, TGraphicControl)
public:
    explicit TAALabel(TComponent* owner);

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    int Border() const { return border_; }
    void SetBorder(int value);
    TAAEffect& Effect() { return effect_; }
    const TAAEffect& Effect() const { return effect_; }
    void SetEffect(const TAAEffect& effect);  // copies

    void AdjustBounds();
    // The size its text and effects need, plus Border on every side: what AutoSize gives it.
    QSize FittingSize() const;

protected:
    // What one state of the label looks like; the link label has a second one for hovering.
    struct TLook {
        TAABackground Background;
        TAATextBlock Block;
    };
    TLook NormalLook() const;
    void DrawLook(QPainter& canvas, const TLook& look) const;

    void Paint(QPainter& canvas) override;
    void TextChanged() override;
    void FontChanged() override;
    void Loaded() override;

private:
    QRect TextArea() const;

    bool autoSize_ = true;
    int border_ = 0;
    TAAEffect effect_;
};
