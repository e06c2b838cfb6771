// What the current page's design form asks of the main window: the selection's way to the
// inspector, the object selector and the status bar, the drop shadow, and the handles' options.
#include <QApplication>
#include <QCursor>
#include <QPainter>

#include "classlib/Geometry.h"
#include "classlib/Graphics.h"
#include "classlib/Menus.h"
#include "classlib/Panel.h"
#include "classlib/ScrollBox.h"
#include "classlib/StatusBar.h"
#include "classlib/StdImage.h"
#include "classlib/StdLabel.h"
#include "classlib/StdLists.h"
#include "classlib/ToolBar.h"
#include "designer/EditForm.h"
#include "designer/InspectorView.h"
#include "designer/MainForm.h"
#include "designer/Mover.h"
#include "designer/PageRules.h"
#include "designer/Resizer.h"
#include "objects/MyImageG.h"
#include "objects/ObjectNames.h"

namespace designer {

// ---------------------------------------------------------------- state

TMover* TMainForm::CurrentMover() const { return session_->CurrentMover.data(); }

void TMainForm::SetCurrentMover(TMover* mover) { session_->CurrentMover = mover; }

// Casts the session's stored QObject back to a component, so the result is null when nothing is
// stored or the stored object is not a TComponent.
TComponent* TMainForm::InspectedItem() const { return dynamic_cast<TComponent*>(session_->InspectedItem.data()); }

// Stored as a QObject through a cross-cast, so a component that is not also a QObject is stored as
// null.
void TMainForm::SetInspectedItem(TComponent* item) { session_->InspectedItem = dynamic_cast<QObject*>(item); }

void TMainForm::ReleaseInsertTool()
{
    // The insert kind is cleared before the first insert button is clicked, so that click's
    // handler already sees no kind chosen.
    session_->InsertObjectKind = okNone;
    insertButtons_.front()->Click();
}

// Every mover of the current resizer is handed out as a design handle; with no resizer the list is
// empty.
std::vector<TDesignHandle*> TMainForm::CurrentHandles() const
{
    std::vector<TDesignHandle*> handles;
    if (TResizer* resizer = session_->CurrentResizer)
        for (TMover* mover : resizer->Movers())
            handles.push_back(mover);
    return handles;
}

// ---------------------------------------------------------------- inspector, selector, status bar

void TMainForm::ShowObjectProperties(TMover& mover)
{
    // Does nothing without an inspector or when the mover carries no control.
    if (inspector_ && mover.Control())
        inspector_->ShowObjectRows(*mover.Control());
}

void TMainForm::ShowSelectionBounds()
{
    TMover* mover = CurrentMover();
    // A hidden inspector is not refilled; the bounds rows are filled when it is next shown through
    // a selection.
    if (!inspector_ || !mover || !mover->Control() || !InspectorVisible())
        return;
    // The rows are set under program control: nothing they report is applied back.
    const bool changing = session_->IsChangingSelection();
    session_->SetChangingSelection(true);
    inspector_->ShowObjectBounds(*mover->Control());
    session_->SetChangingSelection(changing);
}

void TMainForm::ShowPageProperties(A_CForm& page)
{
    if (inspector_)
        inspector_->ShowPageRows(page);
}

bool TMainForm::InspectorVisible() const { return ValueEdit->Visible(); }

void TMainForm::SetInspectorVisible(bool visible)
{
    // The value editor and Label1 take turns: exactly one of them is visible.
    ValueEdit->SetVisible(visible);
    Label1->SetVisible(!visible);
    if (!visible && inspector_)
        inspector_->HideGrid();
}

int TMainForm::SelectorIndex() const { return ComboBox1->ItemIndex(); }

void TMainForm::SetSelectorIndex(int index) { ComboBox1->SetItemIndex(index); }

int TMainForm::SelectorIndexOfObject(const AnsiString& componentName) const
{
    const TStrings& items = ComboBox1->Items();
    // Starts at 1 because entry 0 is the page; the first entry whose object name matches wins, and
    // -1 means no entry names that object.
    for (int i = 1; i < items.Count(); ++i)
        if (ComboEntryObjectName(items[i]) == componentName)
            return i;
    return -1;
}

void TMainForm::SelectorClick()
{
    // Entry 0 is the page: its rows, and no object stays selected, so the rows' edits go to the
    // page alone. An object's entry selects that object alone.
    if (session_->IsClosing()) {
        // While the designer closes, the selector only triggers the refresh and touches no
        // selection.
        RefreshDesignState();
        return;
    }
    const int index = ComboBox1->ItemIndex();
    A_CForm* page = session_->CurrentPage();
    TResizer* resizer = session_->CurrentResizer;
    // The rows are filled under program control: nothing they report is applied back.
    struct ChangingSelection {
        TDesignerSession& Session;
        // The guard clears the flag when its scope ends, also if filling the rows throws, but it
        // clears it to false instead of restoring an earlier value.
        explicit ChangingSelection(TDesignerSession& s) : Session(s) { Session.SetChangingSelection(true); }
        ~ChangingSelection() { Session.SetChangingSelection(false); }
    };
    // An index of -1, when no entry is chosen, is handled like the page entry.
    if (index <= 0) {
        if (resizer) {
            for (TMover* mover : resizer->Movers())
                mover->Selected = false;
            resizer->RefreshHandles();
        }
        session_->CurrentMover = nullptr;
        if (page) {
            SetInspectorVisible(true);
            {
                ChangingSelection changing(*session_);
                ShowPageProperties(*page);
            }
            // The page's form becomes the inspected item only after its rows are filled under the
            // guard.
            session_->InspectedItem = page->Form.data();
            SetStatusText(page->PageName + " Properties");
        }
        RefreshDesignState();
        return;
    }
    // Without a resizer an object entry changes nothing, and no refresh is run.
    if (!resizer)
        return;
    const AnsiString name = ComboEntryObjectName(ComboBox1->Items()[index]);
    for (TMover* mover : resizer->Movers())
        mover->Selected = mover->ControlName() == name;
    // The handles take the look of a single selection, or of a locked object.
    resizer->UpdateSelectionTypes();
    if (TMover* mover = resizer->GetSelectedMover()) {
        session_->CurrentMover = mover;
        session_->InspectedItem = mover->Control();
        SetInspectorVisible(true);
        {
            ChangingSelection changing(*session_);
            ShowObjectProperties(*mover);
        }
        // The status text is built from the chosen entry's index and the number of movers on the
        // page.
        SetStatusText(ObjectsStatusText(index, resizer->MoverCount()));
    }
    resizer->RefreshHandles();
    RefreshDesignState();
}

void TMainForm::SetStatusText(const AnsiString& text) { StatusBar1->SetPanelText(0, text); }

void TMainForm::FocusDesignArea() { ScrollBox1->setFocus(); }

void TMainForm::DeleteSelection()
{
    if (OnDeleteSelection)
        OnDeleteSelection();
}

void TMainForm::RestackHandles()
{
    if (OnRestackHandles)
        OnRestackHandles();
}

void TMainForm::PopupPageMenu(QPoint global) { PopupMenu1->Popup(global.x(), global.y()); }

// ---------------------------------------------------------------- the drop shadow

TWinControl* TMainForm::DesignArea() const { return ScrollBox1; }
TControl* TMainForm::ShadowBox() const { return ScrollBox6; }
TControl* TMainForm::ShadowImage() const { return Image5; }

void TMainForm::DrawPageShadow(bool show)
{
    A_CForm* page = session_->CurrentPage();
    // Without a current page nothing changes, not even the shadow's visibility.
    if (!page)
        return;
    if (!show) {
        Image5->SetVisible(false);
        return;
    }
    TForm* form = page->Form.data();
    if (!form)
        return;
    // The shadow's box lies behind the design form and covers the design area.
    ScrollBox6->SetBounds(0, 0, ScrollBox1->ClientWidth(), ScrollBox1->ClientHeight());
    // The shadow box and Image1 are lowered so that they stay beneath the design form.
    ScrollBox6->lower();
    Image1->lower();
    // Sizes are kept at least 1, so a form of width 0 still gets a 1-pixel-wide shadow image.
    const int w = std::max(form->Width(), 1), h = std::max(form->Height(), 1);
    // The shadow sits at the form's position plus the page's offset, measured from the shadow box:
    // a form at Left 100 with ShadowXoff 8 in a box at Left 0 lands at 108. The sum is taken in 64
    // bits before being clamped to int.
    Image5->SetBounds(ClampInt(int64_t(form->Left()) + page->ShadowXoff - ScrollBox6->Left()),
                      ClampInt(int64_t(form->Top()) + page->ShadowYoff - ScrollBox6->Top()), w, h);
    const TColor area = ScrollBox1->Color();
    const QColor shadow = ToQColor(PageShadowColor(area, page->ShadowColor, page->ShadowAlpha));
    // Only these two page shapes draw the shadow from the shape region; every other shape gets a
    // plain rectangle.
    const bool shaped = page->PageShape == "ShapeImageStretch" || page->PageShape == "ShapeImageNormal";
    auto* edit = dynamic_cast<TEditForm*>(form);
    const TGraphic* shape = edit ? edit->ShapeImage->Picture().Graphic() : nullptr;
    // A shaped page without a usable shape image leaves the shadow visible but empty.
    if (shaped && (!shape || shape->Empty())) {
        Image5->Picture().Clear();
        Image5->SetVisible(true);
        return;
    }
    QImage image;
    // The image is filled with the design area's colour, and only the part inside the page's shape
    // region gets the shadow colour.
    if (shaped) {
        image = QImage(w, h, QImage::Format_RGB32);
        image.fill(ToQColor(area));
        QPainter painter(&image);
        painter.setClipRegion(page->ShapeRegion);
        painter.fillRect(image.rect(), shadow);
    } else {
        // The plain shadow is cached and rebuilt only when its size or colour changes; the fill is
        // uniform, so pixel (0, 0) stands for the whole colour.
        if (plainShadow_.size() != QSize(w, h) || plainShadow_.pixelColor(0, 0) != shadow) {
            plainShadow_ = QImage(w, h, QImage::Format_RGB32);
            plainShadow_.fill(shadow);
        }
        image = plainShadow_;
    }
    TBitmap bitmap;
    bitmap.SetImage(image);
    Image5->Picture().SetGraphic(&bitmap);
    Image5->SetVisible(true);
    Image5->update();
}

// ---------------------------------------------------------------- handles' options

void TMainForm::SetDesignSound(bool on)
{
    TResizer* resizer = session_->CurrentResizer;
    if (!resizer)
        return;
    for (TMover* mover : resizer->Movers()) {
        const TObjectKind kind = ObjectKindOf(mover->Control());
        // Sound follows the option, except that browser, Flash and AVI objects never get sound,
        // even when the option is on.
        mover->SetSoundEnabel(on && kind != okBrowser && kind != okFlash && kind != okAvi);
    }
}

void TMainForm::ApplyDesignHint()
{
    // Every mover of the current page takes the design-hint option from the session's options.
    if (TResizer* resizer = session_->CurrentResizer)
        for (TMover* mover : resizer->Movers())
            mover->SetShowHint(session_->Options().OptionDesignHint);
}

void TMainForm::ApplyHandleColours()
{
    TResizer* resizer = session_->CurrentResizer;
    if (!resizer)
        return;
    const TDesignOptions& o = session_->Options();
    for (TMover* mover : resizer->Movers()) {
        // Each colour is set only when it differs from the option, so unchanged handles are not
        // set again on every refresh.
        if (mover->NormalColor() != o.MoverNormalColor)
            mover->SetNormalColor(o.MoverNormalColor);
        if (mover->MultiColor() != o.MoverMultiColor)
            mover->SetMultiColor(o.MoverMultiColor);
        if (mover->LockColor() != o.MoverLockColor)
            mover->SetLockColor(o.MoverLockColor);
    }
}

}  // namespace designer
