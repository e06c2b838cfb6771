/*
 * Draws a text block with the pack's effects inside the client less Border, and with AutoSize
 * resizes the control to fit it. Block builds the rows for a given area width: Paint passes the
 * current text area's width, while AdjustBounds passes the current width less both borders and
 * sets new bounds from the measured extent. AdjustBounds runs after the size-changing setters,
 * after a font change and once loading ends, because it does nothing while loading.
 */
#include "packs/AAText.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "classlib/PropBuilders.h"
#include "packs/AATextLayout.h"

namespace {
// Border is clamped to 0 through this value wherever it is used.
constexpr int kMaxTextBorder = 1024;
}

TAAText::TAAText(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 46, 12);
}

void TAAText::SetAutoSize(bool value)
{
    autoSize_ = value;
    AdjustBounds();
}

void TAAText::SetBorder(int value)
{
    border_ = value;
    AdjustBounds();
    update();
}

void TAAText::SetText(const TAATextParam& text)
{
    text_ = text;
    AdjustBounds();
    update();
}

void TAAText::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TAAText::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

QRect TAAText::TextArea() const
{
    // With a border over half the client the rect inverts; the max(0, …) in Block turns that into
    // a zero width.
    const int b = std::clamp(border_, 0, kMaxTextBorder);
    return QRect(0, 0, Width(), Height()).adjusted(b, b, -b, -b);
}

TAATextBlock TAAText::Block(int areaWidth) const
{
    TAATextBlock block;
    block.Font = Font().ToQFont();
    block.Color = ToQColor(Font().Color);
    block.Effect = text_.FontEffect;
    block.Quality = text_.Quality;
    block.RowGap = RowGapOf(block.Font, text_.RowPitch);
    // Rows align within the area less the room the effects take beside the glyphs.
    block.Width = 0;
    const TAAMetrics bare = MeasureTextBlock(block);
    const int width = std::max(0, areaWidth - (bare.Extent.width() - bare.Box.width()));
    block.Lines = LayoutTextLines(text_.Lines, block.Font, text_.WordWrap ? std::max(width, 1) : 0, text_.Alignment,
                                  text_.LabelEffect);
    // With AutoSize and no wrapping, -1 makes rows align in the widest line's width so the
    // measured extent follows the text; otherwise they align in the area.
    block.Width = text_.WordWrap || !autoSize_ ? width : -1;
    return block;
}

void TAAText::Paint(QPainter& canvas)
{
    const QRect client(0, 0, Width(), Height());
    DrawBackground(canvas, client, {text_.Transparent, text_.BackColor, &text_.BackGround, text_.BackGroundMode});
    const QRect area = TextArea();
    const TAATextBlock block = Block(area.width());
    // The clip is the whole client, so effects reaching past the text area can draw over the
    // border.
    DrawTextBlock(canvas, block, PlaceExtent(MeasureTextBlock(block), area, taLeftJustify, tlTop), client);
}

void TAAText::AdjustBounds()
{
    if (!autoSize_ || Loading())
        return;
    const int b = 2 * std::clamp(border_, 0, kMaxTextBorder);
    const QRect extent = MeasureTextBlock(Block(Width() - b)).Extent;
    // Example: Border 4 and an extent of 100 by 30 give bounds of 108 by 38; with WordWrap the
    // width stays and only the height follows the wrapped rows.
    SetBounds(Left(), Top(), text_.WordWrap ? Width() : extent.width() + b, extent.height() + b);
}

const TPropTable& TAAText::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TGraphicControl::StaticProps());
        // Defaults match the constructor's bounds and the members' initial values.
        t.Add(props::Int<TControl>("Width", PROP_ACCESS(TControl, Width), 46));
        t.Add(props::Int<TControl>("Height", PROP_ACCESS(TControl, Height), 12));
        t.Add(props::Object<TAAText>("Text", "TAATextParam", [](TAAText& c) { return &c.text_; }));
        t.Add(props::Bool<TAAText>("AutoSize", PROP_ACCESS(TAAText, AutoSize), true));
        t.Add(props::Int<TAAText>("Border", PROP_ACCESS(TAAText, Border), 0));
        t.Add(PropFont());
        t.Add(PropParentFont());
        t.Add(PropParentShowHint());
        t.Add(PropShowHint());
        return t;
    }();
    return table;
}
