/*
 * Builds and runs the "New Page" dialog. Execute calls PrepareKinds to disable the kinds the
 * project already has and preselect a free one, then shows the dialog. OK reads the kind from
 * SelectedKind and hands it to FromTemplate, BlankPage or CloneCurrentPage, which share
 * NewPageNames for naming. kButtonKinds ties RadioButton1 to RadioButton7 to kinds by position, so
 * the two orders must stay in step.
 */
#include "designer/SelectPageForm.h"

#include "classlib/Dialogs.h"
#include "classlib/GroupBox.h"
#include "project/DesignerState.h"
#include "project/PageTemplate.h"

namespace {

// The kind buttons top to bottom, and the order in which the first free one is preselected.
constexpr TPageKind kButtonKinds[] = {pkSub, pkSplash, pkScreen, pkAgreement, pkSecurity, pkInfo, pkExit};
// pkSub is left out: the sub-page button is never disabled and is only the fallback choice.
constexpr TPageKind kPreselectOrder[] = {pkSplash, pkScreen, pkAgreement, pkSecurity, pkInfo, pkExit};

}  // namespace

TSelectPageForm::TSelectPageForm(TComponent* owner, IDesignerSession& session)
    : TDialogForm(owner, "SelectPageForm", "New Page", 419, 297), session_(session)
{
    GroupBox1 = Place(new TGroupBox(this), "GroupBox1", 8, 8, 185, 241);
    GroupBox1->SetCaption("Page");
    // Pointers to the member fields let the loop store each new button in its field; entry i
    // matches kButtonKinds[i].
    TRadioButton** kindButtons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                                    &RadioButton5, &RadioButton6, &RadioButton7};
    for (int i = 0; i < 7; ++i) {
        auto* button = Place(new TRadioButton(this), "RadioButton" + std::to_string(i + 1), 16, 24 + i * 30, 150, 17,
                             GroupBox1);
        button->SetCaption(PageKindInfo(kButtonKinds[i]).RadioCaption);
        *kindButtons[i] = button;
    }
    GroupBox2 = Place(new TGroupBox(this), "GroupBox2", 208, 8, 201, 129);
    GroupBox2->SetCaption("Create Page");
    RadioButton8 = Place(new TRadioButton(this), "RadioButton8", 16, 28, 170, 17, GroupBox2);
    RadioButton8->SetCaption("Blank Page");
    RadioButton8->SetChecked(true);
    RadioButton9 = Place(new TRadioButton(this), "RadioButton9", 16, 60, 170, 17, GroupBox2);
    RadioButton9->SetCaption("Select From Template..");
    RadioButton10 = Place(new TRadioButton(this), "RadioButton10", 16, 92, 170, 17, GroupBox2);
    RadioButton10->SetCaption("Clone Current Page");
    Button1 = AddButton("Button1", "OK", 240, 260);
    Button2 = AddButton("Button2", "Cancel", 328, 260);
    SetDefaultButton(Button1);
    SetCancelButton(Button2);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
}

// Finds the button by the kind's position in kButtonKinds; a kind missing from that table gives
// nullptr.
TRadioButton* TSelectPageForm::KindButton(TPageKind kind) const
{
    const TRadioButton* buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4,
                                     RadioButton5, RadioButton6, RadioButton7};
    for (int i = 0; i < 7; ++i)
        if (kButtonKinds[i] == kind)
            return const_cast<TRadioButton*>(buttons[i]);
    return nullptr;
}

TPageKind TSelectPageForm::SelectedKind() const
{
    // When no kind button is checked, the result falls back to pkSub.
    for (TPageKind kind : kButtonKinds)
        if (KindButton(kind)->Checked())
            return kind;
    return pkSub;
}

void TSelectPageForm::PrepareKinds()
{
    // Every kind but pkSub is enabled again first, so a kind whose page was removed since the last
    // run is offered anew.
    for (TPageKind kind : kPreselectOrder)
        KindButton(kind)->SetEnabled(true);
    // Kinds are told by TabName, compared exactly here.
    for (const auto& page : session_.PageList())
        for (TPageKind kind : kPreselectOrder)
            if (page->TabName == PageKindInfo(kind).TabName)
                KindButton(kind)->SetEnabled(false);
    // When every one of these kinds is taken, the sub-page button is checked.
    TRadioButton* first = RadioButton1;
    for (TPageKind kind : kPreselectOrder)
        if (KindButton(kind)->Enabled()) {
            first = KindButton(kind);
            break;
        }
    first->SetChecked(true);
}

void TSelectPageForm::Execute()
{
    PrepareKinds();
    ShowModal();
    // Runs after the dialog closes by any way, Cancel included.
    session_.RefreshDesignState();
}

bool TSelectPageForm::NewPageNames(TPageKind kind, AnsiString& pageName, AnsiString& tabName)
{
    if (kind != pkSub) {
        pageName = PageKindInfo(kind).NewPageName;
        tabName = PageKindInfo(kind).TabName;
        return true;
    }
    // An empty name from the session means no sub-page name is free.
    tabName = session_.NewSubPageName();
    pageName = tabName;
    if (!tabName.empty())
        return true;
    MessageService().MessageBox("No page name is free: the project has SubPage0 to SubPage1000.", "Information",
                                MB_OK | MB_ICONINFORMATION);
    return false;
}

void TSelectPageForm::Button1Click()
{
    // The creation buttons are tested in the order template, blank; any other state counts as
    // clone.
    const TPageKind kind = SelectedKind();
    if (RadioButton9->Checked())
        FromTemplate(kind);
    else if (RadioButton8->Checked())
        BlankPage(kind);
    else
        CloneCurrentPage(kind);
    // Set whichever branch ran, also when the template choice was cancelled or no name was free.
    session_.SetProjectModified(true);
}

void TSelectPageForm::FromTemplate(TPageKind kind)
{
    // The dialog is closed and hidden before the gallery opens, so it is off the screen while the
    // gallery runs; each early return below leaves it closed.
    CloseWith(mrOk);
    Hide();
    if (!ChoosePageTemplate)
        return;
    const std::optional<AnsiString> chosen = ChoosePageTemplate(PageKindInfo(kind).TemplateGroup);
    if (!chosen)
        return;
    AnsiString pageName;
    AnsiString tabName;
    if (!NewPageNames(kind, pageName, tabName))
        return;
    // A template page is named by its tab name and captioned with the kind's page name.
    if (A_CForm* page = AddPageFromTemplate(session_, *chosen, PageKindInfo(kind).NewPageName, tabName))
        session_.ShowPage(*page);
}

void TSelectPageForm::BlankPage(TPageKind kind)
{
    AnsiString pageName;
    AnsiString tabName;
    if (!NewPageNames(kind, pageName, tabName))
        return;
    // A blank info page from this dialog is named like its tab.
    if (kind == pkInfo)
        pageName = tabName;
    auto record = NewBlankPage(pageName, tabName, kDesignFormWidth, kDesignFormHeight, true);
    // The reference is taken before the record is moved into the page list, which owns the page
    // from then on.
    A_CForm& page = *record;
    session_.PageList().push_back(std::move(record));
    session_.AddTabSheet(page);
    // When a design form is made, its actual size replaces the default size on the page record;
    // with no form the default size stays.
    if (TForm* form = session_.NewDesignForm(page)) {
        page.Width = form->Width();
        page.Height = form->Height();
    }
    session_.ShowPage(page);
    CloseWith(mrOk);
}

void TSelectPageForm::CloneCurrentPage(TPageKind kind)
{
    // ClonePage returns nothing, so a longer page list is the sign that a clone was added, and the
    // clone is then taken to be the current page.
    const size_t before = session_.PageList().size();
    session_.ClonePage();
    A_CForm* clone = session_.PageList().size() > before ? session_.CurrentPage() : nullptr;
    // A sub-page clone keeps the names ClonePage gave it. Other kinds take the kind's tab name,
    // and an info page also uses that tab name as its page name.
    if (clone && kind != pkSub) {
        const TPageKindInfo& info = PageKindInfo(kind);
        clone->TabName = info.TabName;
        clone->PageName = kind == pkInfo ? info.TabName : info.NewPageName;
        if (clone->Form)
            clone->Form->SetCaption(clone->PageName);
        clone->Caption = clone->PageName;
        session_.RenameTabSheet(*clone);
        // Shown again under its new names: the selector, the inspector and the page lists follow.
        session_.ShowPage(*clone);
    }
    CloseWith(mrOk);
    // Runs even when no clone was made.
    session_.RefreshDesignState();
}
