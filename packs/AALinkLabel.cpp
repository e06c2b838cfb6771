/*
 * Adds a hover look to the anti-aliased label. Entering and leaving set hot_. With HotLink.Fade on
 * and a nonzero FadeDelay, the timer steps fadedMs_ by kFadeInterval towards FadeDelay or 0 and
 * stops there; otherwise fadedMs_ jumps at once. HotLevel turns fadedMs_ into 0..1, and Paint
 * draws by that level.
 */
#include "packs/AALinkLabel.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "classlib/PropBuilders.h"

namespace {
// 4 << 20 pixels, so each of Paint's three work images takes at most 16 MiB.
constexpr int64_t kMaxMixPixels = int64_t(4) << 20;
}

TAALinkLabel::TAALinkLabel(TComponent* owner) : TAALabel(owner)
{
    fadeTimer_.setInterval(kFadeInterval);
    QObject::connect(&fadeTimer_, &QTimer::timeout, this, [this] { FadeTick(); });
}

void TAALinkLabel::SetHotLink(const TAAHotLink& hotLink)
{
    hotLink_ = hotLink;
    update();
}

void TAALinkLabel::MouseEnter()
{
    TAALabel::MouseEnter();
    SetHot(true);
}

void TAALinkLabel::MouseLeave()
{
    TAALabel::MouseLeave();
    SetHot(false);
}

double TAALinkLabel::HotLevel() const
{
    if (hotLink_.FadeDelay == 0)
        return fadedMs_ > 0 ? 1 : 0;
    // FadeDelay 300 with 120 ms faded gives 0.4; min caps the level if FadeDelay was lowered.
    return std::min(1.0, double(fadedMs_) / hotLink_.FadeDelay);
}

void TAALinkLabel::SetHot(bool hot)
{
    hot_ = hot;
    if (!hotLink_.Fade || hotLink_.FadeDelay == 0) {
        fadeTimer_.stop();
        // Without fading the goal is reached at once: delay 300 gives 300, and delay 0 gives 1,
        // which HotLevel reads as 1.
        fadedMs_ = hot ? std::max<uint32_t>(hotLink_.FadeDelay, 1) : 0;
        update();
        return;
    }
    // A running fade is not restarted, so reversing midway goes back from where it is.
    if (!fadeTimer_.isActive())
        fadeTimer_.start();
}

void TAALinkLabel::FadeTick()
{
    const uint32_t full = hotLink_.FadeDelay;
    // Keeps full - fadedMs_ from wrapping below zero after FadeDelay shrank.
    fadedMs_ = std::min(fadedMs_, full);
    if (hot_)
        fadedMs_ = full - fadedMs_ <= uint32_t(kFadeInterval) ? full : fadedMs_ + kFadeInterval;
    else
        fadedMs_ = fadedMs_ <= uint32_t(kFadeInterval) ? 0 : fadedMs_ - kFadeInterval;
    if (fadedMs_ == (hot_ ? full : 0))
        fadeTimer_.stop();
    update();
}

TAALabel::TLook TAALinkLabel::HotLook() const
{
    TLook look = NormalLook();
    look.Background = {hotLink_.Transparent, hotLink_.BackColor, &hotLink_.BackGround, hotLink_.BackGroundMode};
    look.Block.Color = ToQColor(hotLink_.Color);
    look.Block.UnderLine = hotLink_.UnderLine;
    look.Block.Effect = hotLink_.FontEffect;
    return look;
}

void TAALinkLabel::Paint(QPainter& canvas)
{
    const double level = HotLevel();
    if (level <= 0) {
        DrawLook(canvas, NormalLook());
        return;
    }
    // Between the looks each is drawn on its own and mixed by the fade level; a label too large
    // for the work images shows the nearer look.
    if (level >= 1 || int64_t(Width()) * Height() > kMaxMixPixels) {
        DrawLook(canvas, level >= 0.5 ? HotLook() : NormalLook());
        return;
    }
    QImage normal(Width(), Height(), QImage::Format_ARGB32_Premultiplied);
    QImage hot(normal.size(), normal.format());
    normal.fill(Qt::transparent);
    hot.fill(Qt::transparent);
    {
        QPainter p(&normal);
        DrawLook(p, NormalLook());
    }
    {
        QPainter p(&hot);
        DrawLook(p, HotLook());
    }
    QImage mixed(normal.size(), normal.format());
    mixed.fill(Qt::transparent);
    {
        QPainter p(&mixed);
        // Plus adds the two weighted images, and the weights sum to one: at level 0.25 each pixel
        // is 75% normal and 25% hot, and pixels alike in both looks stay unchanged.
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.setOpacity(1 - level);
        p.drawImage(0, 0, normal);
        p.setOpacity(level);
        p.drawImage(0, 0, hot);
    }
    canvas.drawImage(0, 0, mixed);
}

const TPropTable& TAALinkLabel::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TAALabel::StaticProps());
        t.Add(props::Object<TAALinkLabel>("HotLink", "TAAHotLink", [](TAALinkLabel& l) { return &l.hotLink_; }));
        return t;
    }();
    return table;
}
