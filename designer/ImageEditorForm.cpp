/*
 * Shows one picture over a checkerboard backdrop and lets it be loaded, saved or cleared. The free
 * functions hold the pure parts: fitting a picture into the view, the label text, and the file
 * dialog filters. Execute resets the result flags, shows the given picture through Place and runs
 * the dialog modally. Load, Clear and a failed load all go through Place or leave the state alone.
 * Only OK sets Accepted and hasResult_, and Graphic() reports a picture only when hasResult_ is
 * set.
 */
#include "designer/ImageEditorForm.h"

#include <QPainter>
#include <cmath>

#include "classlib/Application.h"
#include "classlib/Panel.h"
#include "classlib/StdImage.h"

TPictureFit FitPicture(QSize picture, QSize backdrop)
{
    // The view is the backdrop less 20 pixels in each dimension, with its corner at (10, 10). A
    // 332 x 217 backdrop gives a 312 x 197 view.
    const int W = backdrop.width() - 20, H = backdrop.height() - 20;
    const int w = picture.width(), h = picture.height();
    // A picture that fits is given the whole view unstretched, and Place centres it there.
    if (w <= W && h <= H)
        return {QRect(10, 10, W, H), false};
    // Reached only when one side is too large; a zero or negative other side would otherwise
    // divide by zero in r.
    if (w <= 0 || h <= 0)
        return {QRect(10, 10, W, H), false};
    const double r = static_cast<double>(w) / h;
    // The larger overflow ratio decides which side is bound. For example, 624 x 200 in 312 x 197
    // gives 2 against about 1.02, so the width binds: the height is 312 / 3.12 = 100 and the top
    // is (217 - 100) / 2 = 58.
    if (static_cast<double>(w) / W > static_cast<double>(h) / H) {
        const int height = static_cast<int>(std::nearbyint(W / r));
        return {QRect(10, (backdrop.height() - height) / 2, W, height), true};
    }
    // The height binds instead. For example, 300 x 394 gives 0.96 against 2, so the width is 197 *
    // 300 / 394 = 150 and the left edge is (332 - 150) / 2 = 91.
    const int width = static_cast<int>(std::nearbyint(H * r));
    return {QRect((backdrop.width() - width) / 2, 10, width, H), true};
}

AnsiString PictureDescription(const TGraphic* graphic)
{
    // An empty graphic is described the same as none.
    if (!graphic || graphic->Empty())
        return "[None]";
    return "[" + graphic->ClassName() + "] " + std::to_string(graphic->Width()) + "x" + std::to_string(graphic->Height());
}

AnsiString PictureOpenFilter(int kind)
{
    // Only kind 0 limits the dialog to icons; every other kind value gets the full list.
    if (kind == 0)
        return "All (*.ico)|*.ico";
    // Each filter is a description followed by its patterns, separated by bars. The first entry
    // covers every listed type at once.
    return "All (*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.gif;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
           "GIF Image (*.gif)|*.gif|Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|"
           "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
           "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";
}

AnsiString PictureSaveFilter(const AnsiString& graphicClass)
{
    if (graphicClass == "TBitmap")
        return "Bitmaps (*.bmp)|*.bmp";
    if (graphicClass == "TJPEGImage")
        return "All(*.jpeg;*.jpg)|*.jpeg;*.jpg|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg";
    if (graphicClass == "TIcon")
        return "Icons (*.ico)|*.ico";
    if (graphicClass == "TGIFImage")
        return "GIF Image (*.gif)|*.gif";
    if (graphicClass == "TMetafile")
        return "All(*.wmf;*.emf)|*.wmf;*.emf|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";
    if (graphicClass == "TPNGObject")
        return "Portable Network Graphics (*.png)|*.png";
    // An unknown class gives an empty filter, so the save dialog offers no type.
    return "";
}

const TPropTable& TImageEditorForm::StaticProps() { return TDialogForm::StaticProps(); }

TImageEditorForm::TImageEditorForm(TComponent* owner) : TDialogForm(owner, "ImageEditorForm", "Image Editor", 456, 286)
{
    // A lowered panel frames both the backdrop and the picture.
    Panel1 = TDialogForm::Place(new TPanel(this), "Panel1", 8, 8, 336, 221);
    Panel1->SetCaption("");
    Panel1->SetBevelOuter(bvLowered);
    Image2 = TDialogForm::Place(new TImage(this), "Image2", 2, 2, kBackdrop.width(), kBackdrop.height(), Panel1);
    // The checkerboard is drawn in 16-pixel tiles, each with two grey 8-pixel squares on its
    // diagonal over the white fill.
    QImage board(kBackdrop, QImage::Format_RGB32);
    board.fill(Qt::white);
    QPainter p(&board);
    for (int y = 0; y < board.height(); y += 16)
        for (int x = 0; x < board.width(); x += 16) {
            p.fillRect(x, y, 8, 8, QColor(0xC0, 0xC0, 0xC0));
            p.fillRect(x + 8, y + 8, 8, 8, QColor(0xC0, 0xC0, 0xC0));
        }
    // The painter is ended before the image is handed on, so no painting is pending on it.
    p.end();
    TBitmap backdrop;
    backdrop.SetImage(board);
    Image2->Picture().SetGraphic(&backdrop);
    Image1 = TDialogForm::Place(new TImage(this), "Image1", 12, 12, 312, 197, Panel1);
    Label1 = AddLabel("Label1", "[None]", 8, 236);
    Button1 = AddButton("Button1", "&Load...", 356, 8, 90);
    Button1->OnClick = [this](TComponent*) { LoadClick(); };
    Button2 = AddButton("Button2", "&Save As...", 356, 40, 90);
    Button2->OnClick = [this](TComponent*) { SaveAsClick(); };
    Button3 = AddButton("Button3", "&Clear", 356, 72, 90);
    Button3->OnClick = [this](TComponent*) { ClearClick(); };
    Button4 = AddButton("Button4", "&OK", 290, 254);
    // OK sets both flags; Cancel and the close box set neither, so Graphic() stays null after
    // them.
    Button4->OnClick = [this](TComponent*) {
        Accepted = true;
        hasResult_ = true;
        CloseWith(mrOk);
    };
    Button5 = AddButton("Button5", "Cancel", 371, 254);
    Button5->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
    SetDefaultButton(Button4);
    SetCancelButton(Button5);
}

const TGraphic* TImageEditorForm::Graphic() const
{
    const TGraphic* graphic = Image1->Picture().Graphic();
    // A null or empty graphic is reported as null, as is any picture when the dialog was not
    // closed with OK.
    return hasResult_ && graphic && !graphic->Empty() ? graphic : nullptr;
}

void TImageEditorForm::Place(const TGraphic* graphic)
{
    // An empty graphic is treated as no picture: Image1 is cleared and Save and Clear are
    // disabled.
    const bool has = graphic && !graphic->Empty();
    Image1->Picture().SetGraphic(has ? graphic : nullptr);
    if (has) {
        const TPictureFit fit = FitPicture(QSize(graphic->Width(), graphic->Height()), kBackdrop);
        Image1->SetBounds(fit.Bounds.left(), fit.Bounds.top(), fit.Bounds.width(), fit.Bounds.height());
        Image1->SetStretch(fit.Stretch);
        // Centring applies only to a picture shown at its own size; a stretched one fills its
        // bounds.
        Image1->SetCenter(!fit.Stretch);
    }
    Button2->SetEnabled(has);
    Button3->SetEnabled(has);
    Label1->SetCaption(PictureDescription(has ? graphic : nullptr));
}

bool TImageEditorForm::Execute(const TGraphic* picture, int filterKind)
{
    Accepted = false;
    hasResult_ = false;
    // The picture is cleared before Place, so a null picture leaves nothing from the previous run.
    Image1->Picture().Clear();
    Place(picture);
    // Stored for LoadClick, which opens its dialog later with this filter.
    openFilter_ = PictureOpenFilter(filterKind);
    ShowModal();
    return Accepted;
}

void TImageEditorForm::LoadClick()
{
    // On a cancelled dialog or a failed load the editor returns before Place, so the current
    // picture and label stay.
    FileDialogOptions options;
    options.Filter = openFilter_;
    if (!DialogService().OpenFile(options))
        return;
    TPicture loaded;
    try {
        loaded.LoadFromFile(options.FileName);
        if (loaded.Graphic())
            loaded.Graphic()->Image();  // decoded now, so damaged content fails here, not when drawn
    } catch (const std::exception& e) {
        Application_HandleException(e);  // the editor keeps its picture and label
        return;
    }
    Place(loaded.Graphic());
}

// With no picture there is nothing to save; the save filter depends on the graphic's class name.
void TImageEditorForm::SaveAsClick()
{
    const TGraphic* graphic = Image1->Picture().Graphic();
    if (!graphic || graphic->Empty())
        return;
    FileDialogOptions options;
    options.Filter = PictureSaveFilter(graphic->ClassName());
    if (!DialogService().SaveFile(options))
        return;
    try {
        Image1->Picture().SaveToFile(options.FileName);
    } catch (const std::exception& e) {
        Application_HandleException(e);
    }
}

// Clearing goes through Place, so the buttons and label follow as they do for an empty picture.
void TImageEditorForm::ClearClick() { Place(nullptr); }
