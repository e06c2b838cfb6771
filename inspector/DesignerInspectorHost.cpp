/*
 * Answers the inspector's questions and carries out its side effects against the designer's main
 * window and session. The selected object is found through the session's current resizer and
 * mover. It counts as current only when exactly one mover is selected, so handle updates do
 * nothing for a multiple selection. Page work goes to the current page's record and its design
 * form; when either is absent, those methods do nothing or return null. RebuildDesignForm stores
 * the page's objects before it releases the form, then loads and presents the page again.
 */
#include "inspector/DesignerInspectorHost.h"

#include "classlib/PageControl.h"
#include "classlib/Screen.h"
#include "classlib/StdImage.h"
#include "classlib/StdLists.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/PagePainter.h"
#include "designer/Resizer.h"
#include "objects/ObjectNames.h"
#include "objects/MyImageG.h"
#include "player/Gradient.h"
#include "project/SaveProject.h"

namespace {

// Null for no page, or for a form that is not an edit form.
TEditForm* DesignFormOf(A_CForm* page) { return page ? dynamic_cast<TEditForm*>(page->Form.data()) : nullptr; }

}  // namespace

int TDesignerInspectorHost::UpdateSelectionTypes()
{
    TResizer* resizer = Session().CurrentResizer;
    // Zero when the page has no resizer.
    return resizer ? resizer->UpdateSelectionTypes() : 0;
}

// Counts the selected movers among all of the resizer's movers and returns the session's current
// mover only for a count of exactly one. For example, two selected movers give null, so the handle
// methods below skip a multiple selection.
TMover* TDesignerInspectorHost::SingleMover()
{
    TResizer* resizer = Session().CurrentResizer;
    TMover* mover = Session().CurrentMover.data();
    if (!resizer || !mover)
        return nullptr;
    int selected = 0;
    for (TMover* each : resizer->Movers())
        selected += each->Selected ? 1 : 0;
    return selected == 1 ? mover : nullptr;
}

TControl* TDesignerInspectorHost::CurrentObject()
{
    TMover* mover = SingleMover();
    return mover ? mover->Control() : nullptr;
}

A_CForm* TDesignerInspectorHost::CurrentPage() { return Session().CurrentPage(); }
const TPageList& TDesignerInspectorHost::PageList() { return Session().PageList(); }
AnsiString TDesignerInspectorHost::ProjectFolder() const { return main_.Session().ProjectFolder(); }
void TDesignerInspectorHost::SetProjectModified() { Session().SetProjectModified(true); }
QSize TDesignerInspectorHost::ScreenSize() const { return {Screen().Width(), Screen().Height()}; }
bool TDesignerInspectorHost::IsChangingSelection() const { return main_.Session().IsChangingSelection(); }

bool TDesignerInspectorHost::SelectedObjectLocked()
{
    TResizer* resizer = Session().CurrentResizer;
    // Uses the resizer's selected mover rather than the single-selection test, so the lock is also
    // checked for a multiple selection.
    TMover* mover = resizer ? resizer->GetSelectedMover() : nullptr;
    return mover && mover->Locked;
}

void TDesignerInspectorHost::FocusOffscreenEdit() { main_.FocusOffscreenEdit(); }
// Returns the addresses of the session's own lists, not copies.
const TStrings* TDesignerInspectorHost::SubPageNames() { return &Session().SubPageNames(); }
const TStrings* TDesignerInspectorHost::LinkPageNames() { return &Session().LinkPageNames(); }

void TDesignerInspectorHost::SetHandleDisplayName(const AnsiString& name)
{
    if (TMover* mover = SingleMover())
        mover->SetDisplayName(name);
}

void TDesignerInspectorHost::SetHandleSound(const AnsiString& soundType, bool sound)
{
    if (TMover* mover = SingleMover()) {
        mover->SetSoundType(soundType);
        mover->SetSound(sound);
    }
}

void TDesignerInspectorHost::AlignHandleToObject()
{
    if (TMover* mover = SingleMover()) {
        mover->AlignToControl();
        // After the handle moves to the control's bounds, update asks for it to be repainted.
        mover->update();
    }
}

void TDesignerInspectorHost::RefillObjectSelector()
{
    // Refilling the combo would lose its selection, so the index is read first and put back
    // afterwards.
    const int index = main_.ComboBox1->ItemIndex();
    FillObjectCombo(main_);
    main_.ComboBox1->SetItemIndex(index);
}

void TDesignerInspectorHost::SetPageTabCaption(A_CForm& page, const AnsiString& caption)
{
    if (TTabSheet* sheet = main_.TabSheetOf(page))
        sheet->SetCaption(caption);
}

void TDesignerInspectorHost::SetStatusText(const AnsiString& text) { main_.SetStatusText(text); }
void TDesignerInspectorHost::DrawPageShadow(bool show) { main_.DrawPageShadow(show); }

void TDesignerInspectorHost::PaintFormBackground()
{
    A_CForm* page = CurrentPage();
    TEditForm* form = DesignFormOf(page);
    if (!form)
        return;
    // Takes the colour from the live form rather than the record, and the grid settings from the
    // session options.
    const TDesignOptions& options = Session().Options();
    ::PaintFormBackground(*form, form->Color(), page->GradualColor, TextToGradualStyle(page->GradualStyle),
                          options.OptionDisplayGrid, Session().GridX(), Session().GridY(), options.OptionGridColor,
                          page->BackImageStyle);
}

void TDesignerInspectorHost::RebuildDesignForm()
{
    A_CForm* page = CurrentPage();
    if (!page)
        return;
    // Shape and border are fixed when a window is built: the page's objects go to its working
    // copy, and the form is built again from it.
    main_.DrawPageShadow(false);
    // The record takes the form's current size before the form is released, so it carries the size
    // the form had.
    if (TForm* form = page->Form.data()) {
        page->Width = form->Width();
        page->Height = form->Height();
        StorePageObjects(Session(), *page);
        main_.ReleaseDesignForm(*page);
    }
    // The page is loaded by page and tab name even when there was no form to release.
    main_.LoadDesignPage(page->PageName, page->TabName);
    // The new form in its colour, and the page's rows again: the old ones went with the old form.
    main_.PresentDesignPage(*page);
}

// Returns null when there is no edit form. The final return covers any value outside the three
// cases.
TPicture* TDesignerInspectorHost::PagePicture(TPagePicture which)
{
    TEditForm* form = DesignFormOf(CurrentPage());
    if (!form)
        return nullptr;
    switch (which) {
    case TPagePicture::Icon:
        return &form->PageIconImage->Picture();
    case TPagePicture::Shape:
        return &form->ShapeImage->Picture();
    case TPagePicture::Back:
        return &form->BackImage->Picture();
    }
    return nullptr;
}
