#pragma once
// TImageEditorForm: "Image Editor", a picture loaded, saved or cleared over a checkerboard. A
// picture larger than the view is shown scaled with its proportions kept; a smaller one at its own
// size, centred.
#include <QRect>
#include <QSize>

#include "designer/DialogForm.h"

class TGraphic;
class TImage;
class TPanel;

// Where the picture control lies for a picture on the backdrop (the view is the backdrop less 10
// pixels on every side), and whether the picture is stretched into it or centred at its own size.
struct TPictureFit {
    QRect Bounds;
    bool Stretch = false;
    bool operator==(const TPictureFit&) const = default;
};
TPictureFit FitPicture(QSize picture, QSize backdrop);
// "[TBitmap] 40x30", or "[None]" without a picture.
AnsiString PictureDescription(const TGraphic* graphic);
// The open dialog's filter of kind 0 (icons) or 1 (all pictures), and the save filter of a kind.
AnsiString PictureOpenFilter(int kind);
AnsiString PictureSaveFilter(const AnsiString& graphicClass);

class TImageEditorForm : public TDialogForm {
    DECLARE_PERSISTENT(TImageEditorForm, TDialogForm)
public:
    explicit TImageEditorForm(TComponent* owner);

    TPanel* Panel1;    // the frame
    TImage* Image2;    // the checkerboard backdrop, 332 x 217
    TImage* Image1;    // the picture
    TLabel* Label1;
    TButton* Button1;  // "&Load..."
    TButton* Button2;  // "&Save As..."
    TButton* Button3;  // "&Clear"
    TButton* Button4;  // "&OK"
    TButton* Button5;  // "Cancel"

    bool Accepted = false;
    // The picture shown after OK; null after Clear. Owned by the dialog until its next use.
    const TGraphic* Graphic() const;

    // Shows `picture` (none for null) with the open filter of `filterKind`.
    bool Execute(const TGraphic* picture, int filterKind);
    void LoadClick();
    void SaveAsClick();
    void ClearClick();

    static constexpr QSize kBackdrop{332, 217};

private:
    void Place(const TGraphic* graphic);
    AnsiString openFilter_;
    bool hasResult_ = false;
};
