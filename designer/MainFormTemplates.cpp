// The main window's steps for pages that the page dialogs and page templates make.
#include "classlib/PageControl.h"
#include "classlib/ScrollBox.h"
#include "classlib/StdImage.h"
#include "designer/EditForm.h"
#include "designer/LoadPageTemplate.h"
#include "designer/MainForm.h"
#include "platform/Files.h"
#include "project/SaveProject.h"

namespace designer {

// Selects the page's tab when it has one; PageControl1Change runs either way, so the window is
// refreshed even for a page without a tab.
void TMainForm::ShowPage(A_CForm& page)
{
    if (TTabSheet* sheet = TabSheetOf(page))
        PageControl1->SetActivePage(sheet);
    PageControl1Change();
}

TEditForm* TMainForm::NewDesignFormOnTab(A_CForm& page)
{
    // The one shared scroll box is moved onto the page's sheet so the new design form shows there;
    // without a sheet it stays where it was.
    if (TTabSheet* sheet = TabSheetOf(page)) {
        ScrollBox1->SetParent(sheet);
        ScrollBox1->SetAlign(alClient);
        ScrollBox1->SetVisible(true);
    }
    return NewDesignForm(page);
}

void TMainForm::AddPageObject(A_CForm& page, TControl& object)
{
    auto* form = dynamic_cast<TEditForm*>(page.Form.data());
    // Only a page whose form is a TEditForm takes objects; any other page is left unchanged.
    if (!form)
        return;
    // The four name lists are made on first use, so AddToNameLists can count on all of them.
    if (!page.TextViewerNames)
        page.TextViewerNames = std::make_unique<TStrings>();
    if (!page.PictureNames)
        page.PictureNames = std::make_unique<TStrings>();
    if (!page.MediaNames)
        page.MediaNames = std::make_unique<TStrings>();
    if (!page.LoadTargetNames)
        page.LoadTargetNames = std::make_unique<TStrings>();
    AddToNameLists(page, object);
    AddObjectMover(*form, object);
}

void TMainForm::LoadPageTemplate(const AnsiString& path)
{
    TDesignerSession& s = *session_;
    A_CForm* page = s.CurrentPage();
    if (!page || !platform::FileExists(path))
        return;
    // The page's working copy and settings are kept first: a template that cannot be read brings
    // the page back as it was.
    TPageSettings before;
    // The live form's size and objects go into the page record before the form is released, so
    // `before` holds the current state.
    if (page->Form) {
        page->Width = page->Form->Width();
        page->Height = page->Form->Height();
        s.ForgetPageObjects();
        StorePageObjects(s, *page);
    }
    CopyPageSettings(before, *page);
    ReleaseDesignForm(*page);
    Image5->SetVisible(false);
    ScrollBox1->update();
    try {
        ::LoadPageTemplate(s, path);
    } catch (...) {
        ReleaseDesignForm(*page);
        CopyPageSettings(*page, before);
        PageControl1Change();
        throw;
    }
    // The project is marked modified only once the template has loaded.
    s.SetProjectModified(true);
    PageControl1Change();
}

}  // namespace designer
