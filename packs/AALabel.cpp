/*
 * Keeps a label's AutoSize, Border and Effect settings and draws its caption with them. Each
 * setter, each text or font change and the end of loading run AdjustBounds, which resizes an
 * auto-sized label to FittingSize: the measured text block of NormalLook plus the border on both
 * sides. Paint builds NormalLook, and DrawLook fills the whole client with its background, then
 * places the measured block inside TextArea by the effect's alignment and layout.
 */
#include "packs/AALabel.h"

#include <QPainter>
#include <algorithm>

#include "classlib/PropBuilders.h"

namespace {
// Upper bound for the border wherever it is used, so twice the border stays a small int.
constexpr int kMaxBorder = 1024;
}

TAALabel::TAALabel(TComponent* owner) : TGraphicControl(owner)
{
    // The same 46 by 12 that the property table declares as the defaults of Width and Height.
    SetBounds(0, 0, 46, 12);
}

void TAALabel::SetAutoSize(bool value)
{
    autoSize_ = value;
    AdjustBounds();
}

void TAALabel::SetBorder(int value)
{
    border_ = value;
    AdjustBounds();
    update();
}

void TAALabel::SetEffect(const TAAEffect& effect)
{
    effect_ = effect;
    AdjustBounds();
    update();
}

void TAALabel::TextChanged()
{
    AdjustBounds();
    update();
}

void TAALabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TAALabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

QRect TAALabel::TextArea() const
{
    // With Border 3, a 46 by 12 label keeps the area from (3, 3), 40 by 6.
    const int b = std::clamp(border_, 0, kMaxBorder);
    return QRect(0, 0, Width(), Height()).adjusted(b, b, -b, -b);
}

TAALabel::TLook TAALabel::NormalLook() const
{
    TLook look;
    look.Background = {effect_.Transparent, effect_.BackColor, &effect_.BackGround, effect_.BackGroundMode};
    look.Block.Lines = CaptionLines(Caption(), effect_.Alignment);
    look.Block.Font = Font().ToQFont();
    look.Block.Color = ToQColor(Font().Color);
    look.Block.Effect = effect_.FontEffect;
    look.Block.Quality = effect_.Quality;
    return look;
}

void TAALabel::DrawLook(QPainter& canvas, const TLook& look) const
{
    const QRect client(0, 0, Width(), Height());
    DrawBackground(canvas, client, look.Background);
    // Only the text is placed inside the border; the background covers the whole client.
    const QPoint origin = PlaceExtent(MeasureTextBlock(look.Block), TextArea(), effect_.Alignment, effect_.Layout);
    DrawTextBlock(canvas, look.Block, origin, client);
}

void TAALabel::Paint(QPainter& canvas) { DrawLook(canvas, NormalLook()); }

void TAALabel::AdjustBounds()
{
    // While loading, properties arrive one by one; Loaded sizes the label once they are all set.
    // With AutoSize off the size stays as it was set.
    if (!autoSize_ || Loading())
        return;
    const QSize size = FittingSize();
    SetBounds(Left(), Top(), size.width(), size.height());
}

QSize TAALabel::FittingSize() const
{
    const QRect extent = MeasureTextBlock(NormalLook().Block).Extent;
    // An extent of 30 by 10 with Border 3 gives 36 by 16.
    const int b = 2 * std::clamp(border_, 0, kMaxBorder);
    return QSize(extent.width() + b, extent.height() + b);
}

const TPropTable& TAALabel::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TGraphicControl::StaticProps());
        t.Add(props::Int<TControl>("Width", PROP_ACCESS(TControl, Width), 46));
        t.Add(props::Int<TControl>("Height", PROP_ACCESS(TControl, Height), 12));
        t.Add(props::Bool<TAALabel>("AutoSize", PROP_ACCESS(TAALabel, AutoSize), true));
        t.Add(props::Int<TAALabel>("Border", PROP_ACCESS(TAALabel, Border), 0));
        t.Add(PropCaption());
        t.Add(PropFont());
        t.Add(props::Object<TAALabel>("Effect", "TAAEffect", [](TAALabel& l) { return &l.effect_; }));
        t.Add(PropParentFont());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        return t;
    }();
    return table;
}
