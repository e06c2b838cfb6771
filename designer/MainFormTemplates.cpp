// The main window's steps for pages that the page dialogs and page templates make.
#include "classlib/PageControl.h"
#include "classlib/ScrollBox.h"
#include "designer/EditForm.h"
#include "designer/MainForm.h"

namespace designer {

void TMainForm::ShowPage(A_CForm& page)
{
    if (TTabSheet* sheet = TabSheetOf(page))
        PageControl1->SetActivePage(sheet);
    PageControl1Change();
}

TEditForm* TMainForm::NewDesignFormOnTab(A_CForm& page)
{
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
    if (!form)
        return;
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

}  // namespace designer
