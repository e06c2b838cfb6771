#pragma once
// The shape object: a bevelled box, frame or edge line, a circle or a rounded rectangle, optionally
// covered by a two-colour gradient in one of eight directions. It has no window of its own and
// paints on its parent.
#include <QRect>
#include <QRgb>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/PenBrush.h"
#include "objects/ObjectBehaviour.h"

enum TMBevelShape {
    bsa_Box, bsa_Frame, bsa_TopLine, bsa_BottomLine, bsa_LeftLine, bsa_RightLine, bsa_Spacer, bsa_Circle, bsa_RoundRect
};
enum TMBevelStyle { bsy_Lowered, bsy_Raised };
enum TMFillStyle {
    fsSolid, fsClear, fsBDiagonal, fsCross, fsDiagCross, fsFDiagonal, fsHorizontal, fsVertical,
    fsGradientTopBottom, fsGradientBottomTop, fsGradientRightLeft, fsGradientLeftRight,
    fsGradientTopBottomMiddle, fsGradientMiddleTopBottom, fsGradientMiddleLeftRight, fsGradientLeftRightMiddle
};

extern const std::vector<AnsiString> kBevelShapeNames;
extern const std::vector<AnsiString> kBevelStyleNames;
extern const std::vector<AnsiString> kFillStyleNames;

// One band of a gradient: the rectangle it fills (rows across the whole width, or columns across
// the whole height; it may lie partly or wholly outside the shape) and its colour.
struct TGradientBand {
    QRect Rect;
    QRgb Color;
};
// The 256 bands of a gradient fill style on a shape of the given size; start and end are RGB
// values as ColorToRGB gives them. Empty for a fill style that is no gradient.
std::vector<TGradientBand> GradientBands(TMFillStyle style, int width, int height, int32_t startRGB, int32_t endRGB);

class TMyBevel : public TGraphicControl, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyBevel, TGraphicControl)
public:
    explicit TMyBevel(TComponent* owner);

    // Fill of the circle and the rounded rectangle; its style follows FillStyle.
    TGraphicsBrush Brush;
    // Outline of the circle and the rounded rectangle; its width and style also draw the bevels.
    TGraphicsPen Pen;
    void SetBrush(const TGraphicsBrush& brush) { Brush.Assign(brush); }
    void SetPen(const TGraphicsPen& pen) { Pen.Assign(pen); }
    // The pen's and the brush's change notification.
    void StyleChanged() { update(); }

    TColor StartColor() const { return startColor_; }
    void SetStartColor(TColor color);
    TColor EndColor() const { return endColor_; }
    void SetEndColor(TColor color);
    TMBevelShape Shape() const { return shape_; }
    void SetShape(TMBevelShape value);
    TMBevelStyle Style() const { return style_; }
    void SetStyle(TMBevelStyle value);
    TMFillStyle FillStyle() const { return fillStyle_; }
    void SetFillStyle(TMFillStyle value);  // also sets the brush style

protected:
    void Paint(QPainter& painter) override;

private:
    TColor startColor_ = clWhite;
    TColor endColor_ = clBlack;
    TMBevelShape shape_ = bsa_Box;
    TMBevelStyle style_ = bsy_Lowered;
    TMFillStyle fillStyle_ = fsSolid;
};

class TMBevel : public TMyBevel {
    DECLARE_PERSISTENT(TMBevel, TMyBevel)
public:
    explicit TMBevel(TComponent* owner) : TMyBevel(owner) {}
};
