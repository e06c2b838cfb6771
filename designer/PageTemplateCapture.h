#pragma once
// The picture of a design page that its page template's icon shows: the page as it plays, without
// the grid and the design marks, white where its shape or its transparent colour lets the desktop
// through.
#include <QImage>

#include "project/PageRecord.h"

class TDesignerSession;
class TEditForm;

// The design form's client area painted into a bitmap of its size. For a shaped page
// ("ShapeImageStretch" or "ShapeImageNormal") whose shape picture holds a picture, every pixel where
// the shape picture, stretched over the shape bitmap's area, has the colour of its top-left pixel
// becomes white; any other shape text than these and "Normal" gives an empty image. With the page's
// transparent colour on, every pixel of that colour becomes white.
QImage CapturePageImage(TEditForm& form, const A_CForm& page);

// The page image fitted into 128 x 128 on white.
QImage MakeTemplateThumbnail(TEditForm& form, const A_CForm& page);

// While it lives, the current page is shown as it plays: the Display Grid option is off and no
// handle draws its design marks. Everything is put back when it goes, also when the work between
// ended with an error.
class TPlainPageView {
public:
    TPlainPageView(TDesignerSession& session, TEditForm& form);
    ~TPlainPageView();
    TPlainPageView(const TPlainPageView&) = delete;
    TPlainPageView& operator=(const TPlainPageView&) = delete;

private:
    void Relayout();
    TDesignerSession& session_;
    TEditForm& form_;
    bool gridWasOn_;
};
