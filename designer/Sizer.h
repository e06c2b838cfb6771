#pragma once
// TGraphicBox, a 5 x 5 box filled with its colour, and TSizer, one of the eight grab handles that a
// selected object shows around its edges. A handle's Tag is its index (0 top left ... 7 bottom
// right, DesignGeometry.h); dragging it resizes the selection.
#include "classlib/Controls.h"

class TGraphicBox : public TCustomControl {
    DECLARE_PERSISTENT(TGraphicBox, TCustomControl)
public:
    explicit TGraphicBox(TComponent* owner);  // 5 x 5, clBlack

protected:
    void Paint(QPainter& canvas) override;
};

class TSizer : public TGraphicBox {
    DECLARE_PERSISTENT(TSizer, TGraphicBox)
public:
    explicit TSizer(TComponent* owner) : TGraphicBox(owner) {}
};
