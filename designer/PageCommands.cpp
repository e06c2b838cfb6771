// The commands of the Page menu that the main window carries out itself: deleting and cloning the
// current page, and its preview.
#include <algorithm>

#include "classlib/Application.h"
#include "classlib/Dialogs.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "classlib/ScrollBox.h"
#include "classlib/StdLists.h"
#include "classlib/SysUtils.h"
#include "classlib/ToolBar.h"
#include "designer/DesignPrepare.h"
#include "designer/EditForm.h"
#include "designer/InspectorView.h"
#include "designer/MainForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "designer/PagePreview.h"
#include "designer/PageRules.h"
#include "objects/MyImageG.h"
#include "objects/ObjectClones.h"
#include "objects/ObjectKinds.h"
#include "player/AutoRunForm.h"
#include "player/PagePictures.h"
#include "project/FileHelpers.h"

namespace designer {

void TMainForm::ShowPageInInspector()
{
    // The combo box goes back to its first entry before the inspector lists the page's rows.
    ComboBox1->SetItemIndex(0);
    if (A_CForm* page = session_->CurrentPage(); page && inspector_)
        inspector_->ShowPageRows(*page);
}

// ---------------------------------------------------------------- Delete Current Page

void TMainForm::DeletePage1Click()
{
    TDesignerSession& s = *session_;
    A_CForm* current = s.CurrentPage();
    if (!current)
        return;
    ShowPageInInspector();
    const int answer = MessageService().MessageBox("Delete \"" + current->PageName + "\" Continue ?", "Information",
                                                   MB_YESNO | MB_ICONINFORMATION);
    // Any answer other than Yes leaves the page in place.
    if (answer != IDYES) {
        RefreshDesignState();
        return;
    }
    s.SetProjectModified(true);
    // The page whose TabName is "MainPage" can never be deleted.
    if (current->TabName == "MainPage") {
        MessageService().MessageBox("Do not Delete \"" + current->TabName + "\"!", "Information",
                                    MB_OK | MB_ICONINFORMATION);
        RefreshDesignState();
        return;
    }
    TPageList& pages = s.PageList();
    // The page record is found by TabName, searching from the back, so the last record with that
    // TabName is the one removed.
    auto it = std::find_if(pages.rbegin(), pages.rend(), [&](const auto& p) { return p->TabName == current->TabName; });
    if (it != pages.rend()) {
        A_CForm& page = **it;
        TStrings& subPages = s.SubPageNames();
        // Only the last matching sub-page name is removed.
        for (int i = subPages.Count() - 1; i >= 0; --i)
            if (subPages[i] == page.PageName) {
                subPages.Delete(i);
                break;
            }
        ReleaseDesignForm(page);
        s.SetCurrentPage(nullptr);
        ScrollBox1->SetVisible(false);
        // The scroll box is moved onto the main form before the tab sheet is deleted, so that it
        // does not go down with the sheet's children.
        ScrollBox1->SetParent(this);
        delete page.TabSheet.data();
        // The working copy goes with the page: a new page under the same TabName starts empty.
        DeletePathSilently(s.WorkingCopy(page));
        // std::next(it).base() is the forward iterator to the same record. Erasing it destroys the
        // record, so neither `page` nor `current` may be used after this line.
        pages.erase(std::next(it).base());
    }
    // Switching to the first tab and running the change handler makes a remaining page current
    // again.
    PageControl1->SetActivePageIndex(0);
    PageControl1Change();
    RefreshDesignState();
}

// ---------------------------------------------------------------- Clone Current Page

std::vector<TControl*> TMainForm::PageObjectsInOrder(TForm& form) const
{
    std::vector<TControl*> objects;
    auto* edit = dynamic_cast<TEditForm*>(&form);
    // Any form other than a TEditForm yields no objects.
    if (!edit)
        return objects;
    std::vector<TMover*> movers = edit->Resizer1->Movers();
    // The stable sort keeps the movers' own order among objects with equal tab order, and movers
    // without a control are skipped.
    std::stable_sort(movers.begin(), movers.end(),
                     [](const TMover* a, const TMover* b) { return CompareTabOrder(*a, *b) < 0; });
    for (TMover* mover : movers)
        if (mover->Control())
            objects.push_back(mover->Control());
    return objects;
}

void TMainForm::CopyObjectsToPage(A_CForm& page)
{
    auto* form = dynamic_cast<TEditForm*>(page.Form.data());
    // When the form has no room for the whole clipboard, nothing is copied and the clipboard is
    // left as it was.
    if (!form || !form->RoomForObjects(session_->ClipboardObjects.size()))
        return;
    std::vector<QPointer<TControl>> copies;
    for (const QPointer<TControl>& source : session_->ClipboardObjects) {
        // A QPointer reads null once its object has been destroyed, so such entries are skipped.
        if (!source)
            continue;
        // Each copy keeps its source's position on the page.
        TControl* copy = CloneObjectOfKind(*this, source->Left(), source->Top(), source.data(), false, *page.Form,
                                           ObjectKindOf(source.data()));
        if (!copy)
            continue;
        copy->SetVisible(true);
        AddObjectMover(*form, *copy);
        const TObjectKindInfo* info = KindInfo(ObjectKindOf(copy));
        const AnsiString name = CommentNameOf(*copy);
        // Each kind adds the copy's name only to the name lists its flags select, and only to
        // lists that exist.
        if (info && (info->NameLists & nlTextViewer) && page.TextViewerNames)
            page.TextViewerNames->Add(name);
        if (info && (info->NameLists & nlPicture) && page.PictureNames)
            page.PictureNames->Add(name);
        if (info && (info->NameLists & nlMedia) && page.MediaNames)
            page.MediaNames->Add(name);
        copies.push_back(copy);
    }
    // Afterwards the clipboard holds the new copies in place of the sources.
    session_->ClipboardObjects = std::move(copies);
    for (TMover* mover : form->Resizer1->Movers())
        mover->Selected = false;
    session_->SetProjectModified(true);
}

void TMainForm::ClonePage()
{
    TDesignerSession& s = *session_;
    A_CForm* current = s.CurrentPage();
    if (!current || !current->Form)
        return;
    // Every name SubPage0 to SubPage1000 taken: a page without a TabName would make the saved
    // project unreadable, so there is no clone.
    const AnsiString name = NewSubPageName(s.PageList());
    if (name.empty()) {
        MessageService().MessageBox("No page name is free: the project has SubPage0 to SubPage1000.", "Information",
                                    MB_OK | MB_ICONINFORMATION);
        return;
    }
    TForm& source = *current->Form;
    // The clipboard carries the page's objects into CopyObjectsToPage and is cleared at the end,
    // so cloning leaves it empty.
    s.ClipboardObjects.clear();
    for (TControl* object : PageObjectsInOrder(source))
        s.ClipboardObjects.push_back(object);

    auto record = std::make_unique<A_CForm>();
    CopyPageSettings(*record, *current);
    record->ObjectLoadFile.Assign(current->ObjectLoadFile);
    record->TabName = name;
    record->PageName = name;
    record->Caption = source.Caption();
    record->Width = source.Width();
    record->Height = source.Height();
    record->BackColor = source.Color();
    record->Selected = false;
    // The reference stays valid after the push_back because the record lives behind its
    // unique_ptr.
    A_CForm& page = *record;
    s.PageList().push_back(std::move(record));
    AddTabSheet(page);
    TEditForm& form = *NewDesignForm(page);
    form.SetBounds(form.Left(), form.Top(), source.Width(), source.Height());
    // Each of the three named pictures is copied only when both forms have it.
    for (const char* picture : {"BackImage", "ShapeImage", "PageIconImage"}) {
        auto* from = dynamic_cast<TMyImageG*>(source.FindComponent(picture));
        auto* to = dynamic_cast<TMyImageG*>(form.FindComponent(picture));
        if (from && to)
            CopyPagePicture(*to, *from);
    }
    form.setWindowIcon(source.windowIcon());
    // `to` is dereferenced without a check, so the new page's lists must already exist; a missing
    // source list is skipped.
    auto copyList = [](const std::unique_ptr<TStrings>& from, std::unique_ptr<TStrings>& to) {
        if (from)
            to->Assign(*from);
    };
    copyList(current->TextViewerNames, page.TextViewerNames);
    copyList(current->PictureNames, page.PictureNames);
    copyList(current->MediaNames, page.MediaNames);
    copyList(current->LoadTargetNames, page.LoadTargetNames);
    // The lists start as copies of the current page's and the copied objects add their names again:
    // keep each name once.
    CopyObjectsToPage(page);
    // For example, ["Text1", "Pic1", "Text1"] becomes ["Text1", "Pic1"], keeping the order of
    // first occurrence. LoadTargetNames is not filtered, because the copies add nothing to it.
    for (auto* list : {page.TextViewerNames.get(), page.PictureNames.get(), page.MediaNames.get()}) {
        std::vector<AnsiString> unique;
        for (const AnsiString& entry : list->Lines)
            if (std::find(unique.begin(), unique.end(), entry) == unique.end())
                unique.push_back(entry);
        list->Lines = std::move(unique);
    }
    PlaceDesignForm(form);
    // The new page's tab was appended, so it is the last one.
    PageControl1->SetActivePageIndex(PageControl1->PageCount() - 1);
    PageControl1Change();
    if (TEditForm* shown = dynamic_cast<TEditForm*>(page.Form.data()))
        shown->Resizer1Moved(nullptr);
    s.ClipboardObjects.clear();
}

void TMainForm::CloneCurrentPage1Click()
{
    ClonePage();
    RefreshDesignState();
}

// ---------------------------------------------------------------- Preview

void TMainForm::PreviewPage2Click()
{
    FocusOffscreenEdit();
    A_CForm* page = session_->CurrentPage();
    if (!page || !page->Form)
        return;
    // A fresh preview session is made from the project folder for every preview.
    previewSession_ = PreviewSession(session_->ProjectFolder());
    ShowPreviewModal(BuildPreviewWindow(*previewSession_, *this, *page, *page->Form));
    // Once the modal preview closes, the page's objects, its form and the scroll box are
    // repainted.
    for (TControl* object : PageObjectsInOrder(*page->Form))
        object->update();
    page->Form->update();
    ScrollBox6->update();
    FocusOffscreenEdit();
    RefreshDesignState();
}

}  // namespace designer
