#pragma once
// TShadow: the drop shadow of a page, a borderless, semi-transparent window that the page keeps
// just behind itself at the shadow offset. It never takes input or the focus. A shaped page gives
// it the same shape through its ShapeImageBmp.
#include "classlib/Forms.h"
#include "classlib/StdImage.h"

class TShadow : public TForm {
    DECLARE_PERSISTENT(TShadow, TForm)
public:
    explicit TShadow(TComponent* owner);

    // The bitmap whose key colour (its top-left pixel) shapes the shadow.
    TImage* ShapeImageBmp;

    // With a picture in ShapeImageBmp: its region becomes the window's shape and the picture is
    // cleared. Without one: the shadow is a plain rectangle again.
    void ApplyShapeRegion();

    // Keeps the shadow above other windows (the info page's shadow), without giving it input.
    void SetStayOnTop(bool value);

    // Shows the shadow without making it the active window: it never takes the focus.
    void Show() override { SetVisible(true); }

private:
    void ApplyShadowFlags();
};
