/*
 * Gives the pen and the brush their stored property tables and setters. Every setter that stores a
 * value, and every Assign from the same type, ends in Changed, which runs OnChange when one is
 * set. Changed runs even when the new value equals the old one.
 */
#include "classlib/PenBrush.h"

#include "classlib/PropBuilders.h"

const std::vector<AnsiString> kPenStyleNames = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                                                "psInsideFrame"};
const std::vector<AnsiString> kBrushStyleNames = {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                                  "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};

// ---------------------------------------------------------------- pen

const TPropTable& TGraphicsPen::StaticProps()
{
    // Built once, on the first call, on top of TPersistent's table.
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        t.Add(props::Color<TGraphicsPen>("Color", PROP_ACCESS(TGraphicsPen, Color), clBlack));
        t.Add(props::Enum<TGraphicsPen>("Style", "TPenStyle", kPenStyleNames, PROP_ACCESS(TGraphicsPen, Style), psSolid));
        t.Add(props::Int<TGraphicsPen>("Width", PROP_ACCESS(TGraphicsPen, Width), 1));
        return t;
    }();
    return table;
}

void TGraphicsPen::Assign(const TPersistent& source)
{
    if (const auto* pen = dynamic_cast<const TGraphicsPen*>(&source)) {
        // Copies the whole value and then notifies once, so a listener repaints once rather than
        // once per field.
        value_ = pen->value_;
        Changed();
        return;
    }
    // A source of any other type is left to TPersistent::Assign.
    TPersistent::Assign(source);
}

void TGraphicsPen::SetColor(TColor color)
{
    value_.Color = color;
    Changed();
}

void TGraphicsPen::SetStyle(TPenStyle style)
{
    value_.Style = style;
    Changed();
}

void TGraphicsPen::SetWidth(int width)
{
    // A negative width keeps the old width and sends no notification, while a width of 0 is
    // accepted.
    if (width < 0)
        return;
    value_.Width = width;
    Changed();
}

void TGraphicsPen::Changed()
{
    // An empty std::function is false, so there is no call when no listener is set.
    if (OnChange)
        OnChange();
}

// ---------------------------------------------------------------- brush

const TPropTable& TGraphicsBrush::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        t.Add(props::Color<TGraphicsBrush>("Color", PROP_ACCESS(TGraphicsBrush, Color), clWhite));
        t.Add(props::Enum<TGraphicsBrush>("Style", "TBrushStyle", kBrushStyleNames, PROP_ACCESS(TGraphicsBrush, Style),
                                          bsSolid));
        return t;
    }();
    return table;
}

void TGraphicsBrush::Assign(const TPersistent& source)
{
    if (const auto* brush = dynamic_cast<const TGraphicsBrush*>(&source)) {
        // As with the pen, the whole value is copied and only one notification is sent.
        value_ = brush->value_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TGraphicsBrush::SetColor(TColor color)
{
    value_.Color = color;
    Changed();
}

void TGraphicsBrush::SetStyle(TBrushStyle style)
{
    value_.Style = style;
    Changed();
}

void TGraphicsBrush::Changed()
{
    if (OnChange)
        OnChange();
}
