#pragma once
// TAALinkLabel: an anti-aliased label that takes its HotLink look while the pointer is over it,
// fading between the two looks on its own timer when HotLink.Fade is on.
#include <QTimer>

#include "packs/AALabel.h"

class TAALinkLabel : public TAALabel {
    DECLARE_PERSISTENT(TAALinkLabel, TAALabel)
public:
    explicit TAALinkLabel(TComponent* owner);

    TAAHotLink& HotLink() { return hotLink_; }
    const TAAHotLink& HotLink() const { return hotLink_; }
    void SetHotLink(const TAAHotLink& hotLink);  // copies

    bool Hot() const { return hot_; }     // the pointer is over the label
    double HotLevel() const;  // 0: normal look .. 1: hover look
    bool Fading() const { return fadeTimer_.isActive(); }
    // One step of the fade, as the timer runs it.
    void FadeTick();

    static constexpr int kFadeInterval = 20;  // milliseconds between fade steps

protected:
    void MouseEnter() override;
    void MouseLeave() override;
    void Paint(QPainter& canvas) override;

private:
    void SetHot(bool hot);
    TLook HotLook() const;

    TAAHotLink hotLink_;
    bool hot_ = false;
    uint32_t fadedMs_ = 0;  // how far the fade has come towards the hover look, in milliseconds
    QTimer fadeTimer_;
};
