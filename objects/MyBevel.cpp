/*
 * Draws the bevel object: an edge shape in the shadow and highlight colours that Style picks,
 * then, for gradient fill styles, 256 solid bands running from StartColor to EndColor.
 * GradientBands works out those bands apart from any painting. The setters store a value and call
 * update(), except SetFillStyle, which sets the matching brush style instead. Pen and brush
 * changes go through StyleChanged. The three name tables give the stored names of the enum
 * properties.
 */
#include "objects/MyBevel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "classlib/Canvas.h"

const std::vector<AnsiString> kBevelShapeNames = {"bsa_Box",       "bsa_Frame",     "bsa_TopLine",
                                                  "bsa_BottomLine", "bsa_LeftLine", "bsa_RightLine",
                                                  "bsa_Spacer",     "bsa_Circle",   "bsa_RoundRect"};
const std::vector<AnsiString> kBevelStyleNames = {"bsy_Lowered", "bsy_Raised"};
const std::vector<AnsiString> kFillStyleNames = {
    "fsSolid", "fsClear", "fsBDiagonal", "fsCross", "fsDiagCross", "fsFDiagonal", "fsHorizontal", "fsVertical",
    "fsGradientTopBottom", "fsGradientBottomTop", "fsGradientRightLeft", "fsGradientLeftRight",
    "fsGradientTopBottomMiddle", "fsGradientMiddleTopBottom", "fsGradientMiddleLeftRight", "fsGradientLeftRightMiddle"};

namespace {

// Pen widths come from files; wider pens draw as the painter's widest pen, which already covers
// every shape up to half the largest control size.
constexpr int kMaxPenWidth = 32767;

// Nearest integer, halves to the even neighbour.
int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

// Every gradient style maps to a solid brush, and Paint lays its bands over that afterwards.
TBrushStyle BrushStyleOf(TMFillStyle style)
{
    switch (style) {
    case fsClear: return bsClear;
    case fsBDiagonal: return bsBDiagonal;
    case fsCross: return bsCross;
    case fsDiagCross: return bsDiagCross;
    case fsFDiagonal: return bsFDiagonal;
    case fsHorizontal: return bsHorizontal;
    case fsVertical: return bsVertical;
    default: return bsSolid;  // fsSolid and the gradients
    }
}

// The polyline (l, b) -> (l, t) -> (r, t) in the first colour and (r, t) -> (r, b) -> (l, b) in the
// second, with the canvas pen's width and style.
void BevelRect(TCanvas& canvas, int l, int t, int r, int b, TColor first, TColor second)
{
    canvas.Pen.Color = first;
    canvas.MoveTo(l, b);
    canvas.LineTo(l, t);
    canvas.LineTo(r, t);
    canvas.Pen.Color = second;
    canvas.MoveTo(r, t);
    canvas.LineTo(r, b);
    canvas.LineTo(l, b);
}

void BevelLine(TCanvas& canvas, TColor color, int x1, int y1, int x2, int y2)
{
    canvas.Pen.Color = color;
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

std::vector<TGradientBand> GradientBands(TMFillStyle style, int width, int height, int32_t startRGB, int32_t endRGB)
{
    // Plain fill styles give no bands, since the gradients are the last values of the fill style
    // enum.
    if (style < fsGradientTopBottom)
        return {};
    const bool vertical = style == fsGradientTopBottom || style == fsGradientBottomTop ||
                          style == fsGradientTopBottomMiddle || style == fsGradientMiddleTopBottom;
    const bool middle = style >= fsGradientTopBottomMiddle;
    // u is the number of pixels per 1/255 step along the gradient's axis. Example: a height of 510
    // gives u = 2, so band i covers rows 2i to 2i + 2.
    const double u = (vertical ? height : width) / 255.0;
    auto R = [u](int n) { return Nearest(n * u); };

    int c0[3], d1[3];
    for (int ch = 0; ch < 3; ++ch) {
        // Each channel is read by its byte position, lowest first, and passed to qRgb in that same
        // order.
        c0[ch] = (startRGB >> (8 * ch)) & 0xFF;
        d1[ch] = (endRGB >> (8 * ch)) & 0xFF;
    }
    std::vector<TGradientBand> bands;
    bands.reserve(256);
    for (int i = 0; i < 256; ++i) {
        // The middle styles run the colour ramp twice at double speed. Bands 0 to 127 and bands
        // 128 to 255 both take k = 0, 2, ..., 254, so each half goes from the start colour almost
        // to the end colour.
        const int k = middle ? 2 * (i < 128 ? i : i - 128) : i;
        int rgb[3];
        for (int ch = 0; ch < 3; ++ch) {
            const double d = (d1[ch] - c0[ch]) / 255.0;
            rgb[ch] = std::clamp(Nearest(c0[ch] + k * d), 0, 255);
        }
        // a and b are the band's edges in 255ths of the axis; by default band i covers i to i + 1.
        int a = i, b = i + 1;
        switch (style) {
        case fsGradientBottomTop:
        case fsGradientRightLeft:
            // This reverses the order, so band 0 lands at 254 to 255, the far end.
            a = 254 - i;
            b = 255 - i;
            break;
        case fsGradientTopBottomMiddle:
        case fsGradientLeftRightMiddle:
            if (i >= 128) {
                // The second half is mirrored: band 128 lands at 254 to 255 and band 255 at 127 to
                // 128, so its colours rise from the far edge back toward the middle.
                a = 382 - i;
                b = 383 - i;
            }
            break;
        case fsGradientMiddleTopBottom:
            if (i < 128) {
                // The first half is mirrored into 0 to 128, with band 0 at 127 to 128 and band 127
                // at 0 to 1. From 128 on, bands keep i to i + 1.
                a = 127 - i;
                b = 128 - i;
            }
            break;
        case fsGradientMiddleLeftRight:
            if (i <= 128) {
                // Band 0 lands at 126 to 127 and later bands count leftward from there. From 129
                // on, band i takes i - 1 to i.
                a = 126 - i;
                b = 127 - i;
            } else {
                a = i - 1;
                b = i;
            }
            break;
        default: break;
        }
        // min and max keep the width from going negative whichever way a and b run. When u < 1,
        // consecutive edges can round to the same pixel, and that band comes out empty.
        const int from = std::min(R(a), R(b)), to = std::max(R(a), R(b));
        const QRect rect = vertical ? QRect(0, from, width, to - from) : QRect(from, 0, to - from, height);
        bands.push_back({rect, qRgb(rgb[0], rgb[1], rgb[2])});
    }
    return bands;
}

// ================================================================ TMyBevel

TMyBevel::TMyBevel(TComponent* owner) : TGraphicControl(owner)
{
    SetBounds(0, 0, 50, 50);
    DSound = true;
    DDesign = true;
    // Pen and brush changes, including the brush style that SetFillStyle sets, are routed to
    // StyleChanged.
    Pen.OnChange = [this] { StyleChanged(); };
    Brush.OnChange = [this] { StyleChanged(); };
    CommentName = Name();
}

const TPropTable& TMyBevel::StaticProps()
{
    using B = TMyBevel;
    // The table is built once, on the first call. The order of the Add calls below is the stored
    // order, after the graphic control's own properties.
    static const TPropTable table = [] {
        TPropTable t(&TGraphicControl::StaticProps());
        t.Add(props::Object<B>("Brush", "TBrush", [](B& c) { return &c.Brush; }));
        t.Add(props::Object<B>("Pen", "TPen", [](B& c) { return &c.Pen; }));
        t.Add(PropAlign());
        t.Add(PropAnchors());
        t.Add(PropConstraints());
        t.Add(PropParentShowHint());
        t.Add(props::Color<B>("StartColor", PROP_ACCESS(B, StartColor)));
        t.Add(props::Color<B>("EndColor", PROP_ACCESS(B, EndColor)));
        t.Add(props::Enum<B>("Shape", "TMBevelShape", kBevelShapeNames, PROP_ACCESS(B, Shape), bsa_Box));
        t.Add(props::Enum<B>("Style", "TMBevelStyle", kBevelStyleNames, PROP_ACCESS(B, Style), bsy_Lowered));
        t.Add(props::Enum<B>("FillStyle", "TMFillStyle", kFillStyleNames, PROP_ACCESS(B, FillStyle), fsSolid));
        t.Add(PropVisible());
        PublishBehaviour<B>(t, kSoundMembers);
        PublishBehaviour<B>(t, kCommentMembers);
        PublishBehaviour<B>(t, {"CursorFile", "DSound", "DDesign", "ClickAction", "ClickFiles", "Parameter",
                                "StartDirectory", "Close", "CommentName", "WindowsMoveHandle", "PageName"});
        t.Add(PropHint());
        t.Add(PropShowHint());
        PublishBehaviour<B>(t, {"ObjectLoadFile"});
        return t;
    }();
    return table;
}

void TMyBevel::SetStartColor(TColor color)
{
    startColor_ = color;
    update();
}

void TMyBevel::SetEndColor(TColor color)
{
    endColor_ = color;
    update();
}

void TMyBevel::SetShape(TMBevelShape value)
{
    // An unchanged shape skips the repaint, and so does an unchanged style below; the two colour
    // setters repaint on every call.
    if (value == shape_)
        return;
    shape_ = value;
    update();
}

void TMyBevel::SetStyle(TMBevelStyle value)
{
    if (value == style_)
        return;
    style_ = value;
    update();
}

void TMyBevel::SetFillStyle(TMFillStyle value)
{
    fillStyle_ = value;
    // The fill style is stored along with the matching plain brush style, solid for every
    // gradient. This setter makes no update() call of its own.
    Brush.SetStyle(BrushStyleOf(value));
}

void TMyBevel::Paint(QPainter& painter)
{
    TCanvas canvas(painter);
    canvas.Pen = Pen.Value();
    canvas.Brush = Brush.Value();
    // The file's pen width is clamped to 0..32767 before any use, so p / 2 and W - p + 1 stay
    // within int.
    const int p = std::clamp(Pen.Width(), 0, kMaxPenWidth);
    canvas.Pen.Width = p;
    // Lowered draws the top and left edges in shadow and the bottom and right in highlight; Raised
    // swaps the two colours.
    const TColor first = style_ == bsy_Lowered ? clBtnShadow : clBtnHighlight;
    const TColor second = style_ == bsy_Lowered ? clBtnHighlight : clBtnShadow;
    const int W = Width(), H = Height();

    // The ellipse and rounded-rectangle box is inset by half the pen width. Example: W = 50 and p
    // = 4 give x = 2 and w = 47.
    int x = p / 2, y = p / 2, w = W - p + 1, h = H - p + 1;
    const int s = std::min(w, h);
    // A circle is centred on the box's shorter side. Example: W 80, H 50 and p 0 give w 81, h 51,
    // s 51 and x 15.
    if (shape_ == bsa_Circle) {
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = h = s;
    }

    switch (shape_) {
    case bsa_Box: BevelRect(canvas, 0, 0, W - 1, H - 1, first, second); break;
    case bsa_Frame:
        // The frame is one outline in the second colour, shifted one pixel right and down, then
        // one in the first colour drawn over it.
        BevelRect(canvas, 1, 1, W - 1, H - 1, second, second);
        BevelRect(canvas, 0, 0, W - 2, H - 2, first, first);
        break;
    case bsa_TopLine:
        // Each line shape is two one-pixel lines at its named edge: the first colour, then the
        // second, one pixel further in or out.
        BevelLine(canvas, first, 0, 0, W, 0);
        BevelLine(canvas, second, 0, 1, W, 1);
        break;
    case bsa_BottomLine:
        BevelLine(canvas, first, 0, H - 2, W, H - 2);
        BevelLine(canvas, second, 0, H - 1, W, H - 1);
        break;
    case bsa_LeftLine:
        BevelLine(canvas, first, 0, 0, 0, H);
        BevelLine(canvas, second, 1, 0, 1, H);
        break;
    case bsa_RightLine:
        BevelLine(canvas, first, W - 2, 0, W - 2, H);
        BevelLine(canvas, second, W - 1, 0, W - 1, H);
        break;
    case bsa_Spacer: break;
    case bsa_Circle: canvas.Ellipse(x, y, x + w, y + h); break;
    // The corner rounding is a quarter of the shorter side, so s = 51 gives 12.
    case bsa_RoundRect: canvas.RoundRect(x, y, x + w, y + h, s / 4, s / 4); break;
    }

    // The bands are painted last, over the shape and its fill. Plain fill styles yield no bands,
    // so for them nothing more is drawn.
    for (const TGradientBand& band : GradientBands(fillStyle_, W, H, ColorToRGB(startColor_), ColorToRGB(endColor_))) {
        canvas.Brush = TBrush{FromQColor(QColor(band.Color)), bsSolid};
        canvas.FillRect(band.Rect);
    }
}

// TMBevel stores exactly the same properties as TMyBevel.
const TPropTable& TMBevel::StaticProps() { return TMyBevel::StaticProps(); }
