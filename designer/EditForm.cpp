#include "designer/EditForm.h"

#include <climits>

#include <QContextMenuEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "classlib/Application.h"
#include "classlib/Canvas.h"
#include "classlib/Dialogs.h"
#include "classlib/FormFrame.h"
#include "classlib/Geometry.h"
#include "designer/DesignOverlay.h"
#include "designer/EditFormHost.h"
#include "designer/Mover.h"
#include "designer/PagePainter.h"
#include "designer/Resizer.h"
#include "objects/MyALabel.h"
#include "objects/MyALinkLabel.h"
#include "objects/MyAText.h"
#include "objects/MyImageG.h"
#include "objects/ObjectFactories.h"
#include "objects/ObjectKinds.h"
#include "player/Gradient.h"
#include "player/PagePictures.h"
#include "project/PageLimits.h"

namespace {

// Where the current rubber band started; one point for every page form.
QPoint RubberBandAnchor;

// The frame and title bar of a page form placed on the design area, drawn by its border style in
// the classic look, at the form's outer rectangle beneath the form's client area.
class FormFrame : public QWidget {
public:
    FormFrame(QWidget* parent, TEditForm& form) : QWidget(parent), form_(form)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        CallGuarded([&] {
            QPainter painter(this);
            PaintFormFrame(painter, size(), form_.BorderStyle(), form_.Caption(), form_.BorderIcons());
            form_.FrameCut().Paint(painter, event->rect(), [this](QPainter& beneath, const QRect& area) {
                form_.PaintBeneath(beneath, *this, area);
            });
        });
    }

private:
    TEditForm& form_;
};

TMyImageG* NewPicture(TEditForm& form, const char* name, bool visible)
{
    auto* picture = new TMyImageG(&form);
    picture->SetName(name);
    picture->SetVisible(visible);
    picture->SetParent(&form);
    return picture;
}

// The designer's changing-selection flag for the length of a scope, lowered again even when the
// scope ends by an exception.
class ChangingSelection {
public:
    explicit ChangingSelection(TEditFormHost& host) : host_(host) { host_.SetChangingSelection(true); }
    ~ChangingSelection() { host_.SetChangingSelection(false); }

private:
    TEditFormHost& host_;
};

template <class T>
T PropertyOr(const TControl& object, const char* name, T fallback)
{
    const TPropInfo* p = object.Props().Find(name);
    if (!p || !p->Get)
        return fallback;
    const TextValue v = p->Get(object);
    if constexpr (std::is_same_v<T, bool>)
        return props::AsBool(v);
    else
        return v.Text;
}

}  // namespace

AnsiString ObjectsStatusText(int index, int count)
{
    return "Objects " + std::to_string(index) + "/" + std::to_string(count) + " Properties";
}

// The page form is never written to a file as a form.
const TPropTable& TEditForm::StaticProps() { return TForm::StaticProps(); }

TEditForm::TEditForm(TComponent* owner, TEditFormHost& host) : TForm(owner), host_(host)
{
    SetBorderIcons(BorderIconBit(biSystemMenu));
    SetClientWidth(552);
    SetClientHeight(366);
    SetColor(clBtnFace);
    SetKeyPreview(true);
    ShapeImageBmp = NewPicture(*this, "ShapeImageBmp", false);
    ShapeImageBmp->SetBounds(0, 0, 552, 366);
    PageIconImage = NewPicture(*this, "PageIconImage", false);
    BackImage = NewPicture(*this, "BackImage", false);
    ShapeImage = NewPicture(*this, "ShapeImage", false);
    // The shape picture keeps its own size, which a "ShapeImageNormal" page takes; the player's
    // page window reads that size from the stored picture.
    ShapeImage->SetAutoSize(true);
    ImageDesign = NewPicture(*this, "ImageDesign", true);
    ImageDesign->SetAlign(alClient);
    ImageDesign->OnMouseDown = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        ImageDesignMouseDown(s, b, sh, x, y);
    };
    ImageDesign->OnMouseMove = [this](TComponent* s, TShiftState sh, int x, int y) { ImageDesignMouseMove(s, sh, x, y); };
    ImageDesign->OnMouseUp = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        ImageDesignMouseUp(s, b, sh, x, y);
    };
    Resizer1 = new TResizer(this);
    Resizer1->SetName("Resizer1");
    Resizer1->BlackG = ImageDesign;
    Resizer1->BlackImage = BackImage;
    Resizer1->PageIcon = PageIconImage;
    Resizer1->ShapeImage = ShapeImage;
    Resizer1->ShapeImageBmp = ShapeImageBmp;
    Resizer1->SnaptoGrid = true;
    Resizer1->KeepInParent = false;
    Resizer1->HotTrack = false;
    Resizer1->OnMoved = [this](TComponent* s) { Resizer1Moved(s); };
    Resizer1->OnSized = [this](TComponent* s) { Resizer1Sized(s); };
    Resizer1->OnPopup = [this](TMover*, QPoint global) { host_.PopupPageMenu(global); };
    Overlay = new TDesignOverlay(this);
    Overlay->SetBeneath([this](QPainter& painter, const QRect& area) { PaintBeneath(painter, *this, area); });
    Resizer1->SetOverlay(Overlay);

    OnShow = [this](TComponent*) { FormShow(); };
    OnResize = [this](TComponent*) { FormResize(); };
    OnKeyDown = [this](TComponent*, uint16_t& key, TShiftState shift) { FormKeyDown(key, shift); };
    OnCloseQuery = [this](TComponent*, bool& canClose) { canClose = FormCloseQuery(); };
    OnClose = [this](TComponent*, TCloseAction& action) { FormClose(action); };

    // FormCreate
    LastWidth = -1;
    LastHeight = -1;
    Resizer1->SetResizeGroup(this);
    Resizer1->Active = true;
    host_.SetCurrentResizer(Resizer1);
    AllowClose = false;
}

TEditForm::~TEditForm()
{
    if (host_.CurrentResizer() == Resizer1)
        host_.SetCurrentResizer(nullptr);
    delete frame_.data();
}

// ---------------------------------------------------------------- showing, sizing, frame, shadow

void TEditForm::FormShow()
{
    // The background was left unpainted while the form was sized hidden: painted once now, at the
    // size the form shows with.
    FormResize();
    update();
    Resizer1->GridX = host_.DesignGridX();
    Resizer1->GridY = host_.DesignGridY();
    Resizer1->SnaptoGrid = host_.OptionSnaptoGrid();
    Resizer1->KeepInParent = host_.OptionKeepInForm();
    host_.SetCurrentResizer(Resizer1);
    for (TMover* mover : Resizer1->Movers())
        mover->SetShowHint(false);
    host_.SetCurrentMover(nullptr);
    if (const TGraphic* icon = PageIconImage->Picture().Graphic(); icon && !icon->Empty()) {
        try {
            setWindowIcon(QIcon(QPixmap::fromImage(icon->Image())));
        } catch (const Exception&) {
            // A page icon that cannot be decoded leaves the form's icon alone.
        }
    }
    Overlay->Cover();
    update();
}

void TEditForm::RepaintAtItsSize()
{
    const int width = Width();
    const int changed = width < INT_MAX ? width + 1 : width - 1;
    LastWidth = changed;
    SetWidth(changed);
    LastWidth = -1;
    SetWidth(width);
}

void TEditForm::FormResize()
{
    // A hidden form is sized in several steps (bounds, border, a new parent) before it shows: its
    // background is painted when it shows, at its final size, not at each step.
    if (!Visible() || (Width() == LastWidth && Height() == LastHeight))
        return;
    LastWidth = Width();
    LastHeight = Height();
    // The picture is aligned to the client area only after this handler: size it now.
    ImageDesign->SetBounds(0, 0, ClientWidth(), ClientHeight());
    Overlay->Cover();
    if (A_CForm* page = host_.CurrentPage())
        ApplyPageShape(page->PageShape);
    for (const auto& record : host_.PageList()) {
        if (!record->Selected)
            continue;
        PaintPageBackground(Color(), record->GradualColor, TextToGradualStyle(record->GradualStyle),
                            host_.OptionDisplayGrid(), host_.DesignGridX(), host_.DesignGridY(),
                            host_.OptionGridColor(), record->BackImageStyle);
        break;
    }
    RepaintMoversAndObjects();
}

void TEditForm::PaintPageBackground(TColor back, TColor gradient, int style, bool showGrid, int gridX, int gridY,
                                    TColor gridColor, const AnsiString& placing)
{
    PaintFormBackground(*this, back, gradient, style, showGrid, gridX, gridY, gridColor, placing);
}

void TEditForm::ApplyPageShape(const AnsiString& shape)
{
    A_CForm* page = host_.CurrentPage();
    if (!page)
        return;
    page->ShapeRegion = QRegion();
    const auto unshaped = [this, page] {
        Overlay->UncutPage();
        frameRegion_ = QRegion();
        PlaceFrame();
        host_.DrawPageShadow(page->Shadow);
    };
    if (shape == "Normal") {
        unshaped();
        return;
    }
    // The resize of a "ShapeImageNormal" page must not paint the background a second time.
    const std::optional<TPageShape> made =
        MakePageShape(*this, shape, *ShapeImage, *ShapeImageBmp, LastWidth, LastHeight);
    if (!made)
        return;
    if (made->TooManyPieces) {
        unshaped();
        if (!std::exchange(shapeRefusalSaid_, true))
            HandleExceptionLater(ShapeRefusal(Caption()));
        return;
    }
    if (made->Region.isEmpty()) {
        // A shape picture of the key colour alone would leave nothing to click: the page shows whole.
        unshaped();
        return;
    }
    page->ShapeRegion = made->Region;
    Overlay->CutPage(made->WidgetRegion);
    // The region over the frame's rectangle: a "ShapeImageNormal" bitmap covers it whole, a
    // stretched one the client area.
    const TFrameMetrics m = FrameMetrics(BorderStyle());
    frameRegion_ = shape == "ShapeImageNormal" ? made->Region : made->Region.translated(m.Frame, m.Frame + m.Caption);
    PlaceFrame();
    host_.DrawPageShadow(page->Shadow);
}

void TEditForm::PaintBeneath(QPainter& painter, const QWidget& over, const QRect& area) const
{
    TWinControl* designArea = host_.DesignArea();
    QWidget* shadow = host_.ShadowImage();
    const QWidget* box = host_.ShadowBox();
    painter.fillRect(area, ToQColor(designArea ? designArea->Color() : Color()));
    if (!designArea || !shadow || !box || !shadow->isVisible() || !designArea->isAncestorOf(&over) ||
        !designArea->isAncestorOf(shadow))
        return;
    // The shadow's picture where it lies in the design area, as far as its box shows it.
    const QPoint overAt = over.mapTo(designArea, QPoint());
    const QPoint shadowAt = shadow->mapTo(designArea, QPoint());
    const QRect shown = (QRect(shadowAt, shadow->size()) & QRect(box->mapTo(designArea, QPoint()), box->size()))
                            .translated(-overAt) &
                        area;
    if (shown.isEmpty())
        return;
    shadow->render(&painter, shown.topLeft(), QRegion(shown.translated(overAt - shadowAt)), QWidget::DrawChildren);
}

void TEditForm::ApplyBounds()
{
    TForm::ApplyBounds();
    PlaceFrame();
    FollowWithShadow();
}

void TEditForm::BoundsFromQt()
{
    TForm::BoundsFromQt();
    PlaceFrame();
    FollowWithShadow();
}

void TEditForm::ParentChanged()
{
    TForm::ParentChanged();
    delete frame_.data();
    if (QWidget* parent = parentWidget(); parent && Parent()) {
        frame_ = new FormFrame(parent, *this);
        PlaceFrame();
        frame_->show();
    }
}

void TEditForm::TextChanged()
{
    TForm::TextChanged();
    if (frame_)
        frame_->update();
}

void TEditForm::PlaceFrame()
{
    if (!frame_)
        return;
    const TFrameMetrics m = FrameMetrics(BorderStyle());
    frame_->setVisible(m.Frame > 0 && Visible());
    frame_->setGeometry(Left(), Top(), std::max(0, Width()), std::max(0, Height()));
    // A shaped page shows nothing outside its shape, as its window shows in the preview and the
    // player: the frame and title bar are cut by the page's region.
    if (Overlay->PageCut().IsCut() && m.Frame > 0)
        frameCut_.Cut(frameRegion_, frame_->size());
    else
        frameCut_.Uncut();
    frame_->stackUnder(this);
    frame_->update();
}

void TEditForm::FollowWithShadow()
{
    A_CForm* page = host_.CurrentPage();
    if (!page || page->Form.data() != this || !Parent() || Parent() != host_.DesignArea())
        return;
    TControl* image = host_.ShadowImage();
    TControl* box = host_.ShadowBox();
    if (!image || !box)
        return;
    image->SetBounds(ClampInt(int64_t(page->ShadowXoff) + Left() - box->Left()),
                     ClampInt(int64_t(page->ShadowYoff) + Top() - box->Top()), image->Width(), image->Height());
}

// ---------------------------------------------------------------- keys and closing

void TEditForm::FormKeyDown(uint16_t& key, TShiftState)
{
    if (key != 46)  // Delete
        return;
    host_.DeleteSelection();
    host_.RefreshDesignState();
    // The main window previews the same key and would delete again, for nothing, refilling the
    // selector and the inspector a second time: the key is used up here.
    key = 0;
}

void TEditForm::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

void TEditForm::FormClose(TCloseAction& action)
{
    // No reference of the designer may outlive what it points to.
    if (host_.CurrentResizer() == Resizer1)
        host_.SetCurrentResizer(nullptr);
    if (TMover* current = host_.CurrentMover(); current && Resizer1->FindMover(current->Control()) == current)
        host_.SetCurrentMover(nullptr);
    if (TComponent* item = host_.InspectedItem()) {
        bool ours = item == this;
        for (TMover* mover : Resizer1->Movers())
            ours = ours || item == mover->Control();
        if (ours)
            host_.SetInspectedItem(nullptr);
    }
    Resizer1->FreeAllMoversAndControls();
    if (frame_)
        frame_->hide();
    action = caFree;
}

// ---------------------------------------------------------------- rubber band and insert tool

void TEditForm::ImageDesignMouseDown(TComponent*, TMouseButton, TShiftState, int X, int Y)
{
    for (TMover* mover : Resizer1->Movers())
        mover->Selected = false;  // the handles go at the next refresh
    RubberBandAnchor = QPoint(X, Y);
    Overlay->Cover();
    BandActive = true;
    BandRect = {X, Y, X, Y};
    Overlay->ShowBand(BandRect);
}

void TEditForm::ImageDesignMouseMove(TComponent*, TShiftState, int X, int Y)
{
    if (!BandActive)
        return;
    const QPoint a = RubberBandAnchor;
    BandRect = {std::min(a.x(), X), std::min(a.y(), Y), std::max(a.x(), X), std::max(a.y(), Y)};
    Overlay->ShowBand(BandRect);
}

void TEditForm::ImageDesignMouseUp(TComponent*, TMouseButton Button, TShiftState, int X, int Y)
{
    if (host_.InsertObjectKind() != 0) {
        if (Button == mbLeft)
            InsertObject(host_.InsertObjectKind(), QPoint(X, Y));
    } else if (BandActive) {
        Overlay->HideBand();
        BandActive = false;
        for (TMover* mover : Resizer1->Movers())
            if (IntersectsMarquee(BoundsRect(mover->Left(), mover->Top(), mover->Width(), mover->Height()), BandRect))
                mover->Selected = true;
    }
    Overlay->HideBand();
    BandActive = false;
    PublishSelection();
    if (Button == mbRight)  // the design picture carries the page's pop-up menu
        host_.PopupPageMenu(ImageDesign->mapToGlobal(QPoint(X, Y)));
}

bool TEditForm::RoomForObjects(size_t more) { return PageHasRoomFor(*Resizer1, more); }

bool PageHasRoomFor(const TResizer& resizer, size_t more)
{
    if (resizer.Movers().size() + more <= size_t(kMaxPageObjects))
        return true;
    MessageService().MessageBox(Format("A page holds at most %d objects.", {std::to_string(kMaxPageObjects)}),
                                "Information", MB_OK | MB_ICONINFORMATION);
    return false;
}

TMover* TEditForm::InsertObject(int kind, QPoint point)
{
    if (kind < 0 || kind > 255 || !RoomForObjects(1))
        return nullptr;
    TControl* object = CreateObjectOfKind(host_.DesignSite(), TObjectKind(kind), point, *this);
    if (!object)
        return nullptr;
    const AnsiString cls = object->ClassName();
    auto* behaviour = dynamic_cast<TObjectBehaviour*>(object);
    const AnsiString commentName = behaviour ? behaviour->CommentName : object->Name();
    // Objects whose hover sound the designer plays; media, animations and placeholders stay silent.
    static const char* const kSounding[] = {"TMLabel",   "TMButton",    "TMImageButton", "TMEdit",       "TMCheckBox",
                                            "TMRadioButton", "TMBevel", "TMListBox",     "TMDropDownList", "TMRichTextBox",
                                            "TMImage",   "TMALabel",    "TMALinkLabel",  "TMText",       "TMScrollText",
                                            "TMMemo"};
    const bool sounding = std::find(std::begin(kSounding), std::end(kSounding), cls) != std::end(kSounding);
    const bool namedByComment = sounding || cls == "TMMediaPlayer" || cls == "TMSlideShow";
    if (auto* label = dynamic_cast<TMyALabel*>(object))
        label->Effect().Transparent = true;
    if (auto* link = dynamic_cast<TMyALinkLabel*>(object)) {
        link->Effect().Transparent = true;
        link->HotLink().Transparent = true;
    }
    if (auto* text = dynamic_cast<TMyAText*>(object))
        text->Text().Transparent = true;
    object->update();

    TMover* mover = Resizer1->AddMover(object, sounding && host_.OptionDesignSound(),
                                       sounding && behaviour && behaviour->Sound,
                                       sounding && behaviour ? behaviour->SoundType : AnsiString("None"),
                                       namedByComment ? commentName : object->Name());
    // The page's name lists, for the inspector's pick lists.
    A_CForm* page = nullptr;
    for (const auto& record : host_.PageList())
        if (record->Form.data() == this)
            page = record.get();
    if (page) {
        const TObjectKindInfo* info = KindInfoOfClass(cls);
        const unsigned lists = info ? info->NameLists : 0;
        auto enter = [&](std::unique_ptr<TStrings>& list, TNameList flag) {
            if (!(lists & flag))
                return;
            if (!list)
                list = std::make_unique<TStrings>();
            list->Add(commentName);
        };
        enter(page->TextViewerNames, nlTextViewer);
        enter(page->PictureNames, nlPicture);
        enter(page->MediaNames, nlMedia);
        enter(page->LoadTargetNames, nlLoadTarget);
    }
    host_.ReleaseInsertTool();
    host_.RestackHandles();
    for (TMover* m : Resizer1->Movers())
        m->Selected = m == mover;
    mover->SetShowHint(host_.OptionDesignHint());
    host_.SetProjectModified(true);
    return mover;
}

// ---------------------------------------------------------------- publishing the selection

void TEditForm::RepaintMoversAndObjects()
{
    // One update of the area they all cover, with the design picture beneath them: the toolkit
    // repaints every widget there. Thousands of updates, one per mover and object, each made it
    // walk the widgets' thousands of siblings when it painted, and a click took a second.
    QRect area = ImageDesign->geometry();
    const auto cover = [&](const QWidget& widget) {
        if (const QWidget* parent = widget.parentWidget())
            area |= QRect(parent->mapTo(this, widget.pos()), widget.size());
    };
    for (TMover* mover : Resizer1->Movers()) {
        cover(*mover);
        if (mover->Control())
            cover(*mover->Control());
    }
    update(area);
}

void TEditForm::PublishSelection()
{
    const int n = Resizer1->UpdateSelectionTypes();
    if (n == 1) {
        host_.SetInspectorVisible(true);
        Resizer1Moved(Resizer1->GetSelectedMover());
        host_.SetStatusText(ObjectsStatusText(host_.SelectorIndex(), Resizer1->MoverCount()));
    } else if (n == 0) {
        host_.SetCurrentMover(nullptr);
        TComponent* previous = host_.InspectedItem();
        host_.SetInspectedItem(this);
        if (previous != this) {
            for (const auto& record : host_.PageList())
                if (record->Selected) {
                    ChangingSelection changing(host_);
                    host_.ShowPageProperties(*record);
                }
        }
        host_.SetSelectorIndex(0);
        host_.SetInspectorVisible(true);
        if (A_CForm* page = host_.CurrentPage())
            host_.SetStatusText(page->PageName + " Properties");
    } else {
        host_.SetInspectorVisible(false);
        host_.SetSelectorIndex(-1);
        host_.SetCurrentMover(nullptr);
        host_.SetStatusText("All Properties");
    }
    RepaintMoversAndObjects();
    host_.RefreshDesignState();
}

void TEditForm::Resizer1Moved(TComponent*)
{
    host_.FocusDesignArea();
    const int n = Resizer1->UpdateSelectionTypes();
    if (n == 1) {
        ChangingSelection changing(host_);
        if (!host_.InspectorVisible())
            host_.SetInspectorVisible(true);
        TMover* mover = Resizer1->GetSelectedMover();
        host_.SetCurrentMover(mover);
        host_.SetInspectedItem(mover->Control());
        host_.ShowObjectProperties(*mover);
        const int index = host_.SelectorIndexOfObject(mover->ControlName());
        host_.SetSelectorIndex(index);
        host_.SetStatusText(ObjectsStatusText(index, Resizer1->MoverCount()));
    } else if (n > 1) {
        host_.SetInspectedItem(nullptr);
        host_.SetCurrentMover(nullptr);
        host_.SetSelectorIndex(-1);
        host_.SetInspectorVisible(false);
    } else {
        host_.SetInspectedItem(nullptr);
        host_.SetSelectorIndex(0);
        host_.SetInspectorVisible(true);
        host_.SelectorClick();
    }
    RepaintMoversAndObjects();
    host_.SetProjectModified(true);
    host_.RefreshDesignState();
}

void TEditForm::Resizer1Sized(TComponent*)
{
    // A resize by handles changes the object's bound rows, and the project.
    if (TMover* mover = host_.CurrentMover(); mover && Resizer1->FindMover(mover->Control()) == mover)
        host_.ShowSelectionBounds();
    host_.SetProjectModified(true);
}
