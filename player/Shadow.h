#pragma once
// TShadow: the drop shadow of a page, a borderless, semi-transparent window that the page keeps
// just behind itself at the shadow offset. It never takes input or the focus. A shaped page gives
// it the same shape through its ShapeImageBmp.
//
// The shadow is part of its page, not a window of its own: no window manager lists it (task bar,
// pager, window list) or stacks it. Every manager keeps a window that is transient for another
// above that one, so the shadow bypasses the managers instead, names its page as the window it
// belongs to, and follows its page itself: it is on the screen only while the page is (not while
// the page is minimised or on another desktop), directly below the page.
#include <QPointer>
#include <QRegion>
#include <optional>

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
    // The shadow takes the shape of what its page shows (`shown`, in the page's coordinates), or
    // is a plain rectangle again (none).
    void ShapeAs(const std::optional<QRegion>& shown);

    // Shows the shadow directly below `page`, where it stays as the page is stacked anew, minimised
    // or moved to another desktop, without making it the active window: it never takes the focus.
    void ShowBelow(QWidget& page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QWidget> page_;
};
