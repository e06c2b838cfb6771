#pragma once
// The pen and the brush as published sub-objects of a control: the canvas values of Canvas.h with
// the class library's stored names and defaults, and a change notification that the owning
// control uses to repaint.
#include <functional>

#include "classlib/Canvas.h"
#include "classlib/Component.h"

extern const std::vector<AnsiString> kPenStyleNames;    // psSolid .. psInsideFrame
extern const std::vector<AnsiString> kBrushStyleNames;  // bsSolid .. bsDiagCross

class TGraphicsPen : public TPersistent {
    DECLARE_PERSISTENT(TGraphicsPen, TPersistent)
public:
    TGraphicsPen() = default;
    void Assign(const TPersistent& source) override;

    const TPen& Value() const { return value_; }
    TColor Color() const { return value_.Color; }
    void SetColor(TColor color);
    TPenStyle Style() const { return value_.Style; }
    void SetStyle(TPenStyle style);
    int Width() const { return value_.Width; }
    void SetWidth(int width);  // a negative width is ignored, as the class library ignores it

    std::function<void()> OnChange;

private:
    void Changed();
    TPen value_;
};

class TGraphicsBrush : public TPersistent {
    DECLARE_PERSISTENT(TGraphicsBrush, TPersistent)
public:
    TGraphicsBrush() = default;
    void Assign(const TPersistent& source) override;

    const TBrush& Value() const { return value_; }
    TColor Color() const { return value_.Color; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return value_.Style; }
    void SetStyle(TBrushStyle style);

    std::function<void()> OnChange;

private:
    void Changed();
    TBrush value_;
};
