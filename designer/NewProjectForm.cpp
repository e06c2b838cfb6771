/*
 * A step-by-step dialog for a new project: it collects a base folder, a title and, for each of
 * seven page kinds, either a blank page or a template. Each of the first seven tabs has a hidden
 * Include box, a Blank box and a panel whose caption holds the chosen "group\item". One list view
 * is moved to whichever tab is active and refilled with that tab's templates, and a double-click
 * writes the choice into the tab's panel. Finish checks the choices, makes and claims the folder,
 * closes the old pages and adds the chosen ones to the session. Cancel, or closing the window,
 * puts back the folder seen when the dialog was shown, and gives a designer with no pages a blank
 * main page.
 */
#include "designer/NewProjectForm.h"

#include "classlib/GroupBox.h"
#include "classlib/ImageList.h"
#include "classlib/ListView.h"
#include "classlib/PageControl.h"
#include "classlib/Panel.h"
#include "classlib/Screen.h"
#include "classlib/SysUtils.h"
#include "designer/PageTemplateListing.h"
#include "designer/ProjectOptionsForm.h"
#include "designer/ReplaceProjectQuestion.h"
#include "objects/CustomHintLabel.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "project/DesignerState.h"
#include "project/FileHelpers.h"
#include "project/OpenProject.h"
#include "project/PageTemplate.h"
#include "project/ProjectHold.h"
#include "project/SaveProject.h"
#include "project/TemplateFiles.h"
#include "project/TemplatePlaces.h"

namespace {

// The index into this table is the tab's index. The same text also names the template category
// that LoadTemplateList fills the list with, so it must stay in step with Tabs, Include, Blank and
// TemplatePanel.
const char* const kTabCaptions[] = {"Main Page",     "Splash Screen", "Screen Background", "Agreement Page",
                                    "Security Page", "Info Page",     "Exit Page",         "Sub Pages"};

constexpr int kListTop = 36;  // the template list's top on a tab, below the page's boxes

void Inform(const AnsiString& text) { MessageService().MessageBox(text, "Information", MB_OK | MB_ICONINFORMATION); }

}  // namespace

TNewProjectForm::TNewProjectForm(TComponent* owner, IDesignerSession& session)
    : TDialogForm(owner, "NewProjectForm", "New Project Step by Step", 626, 579, bsDialog), session_(session)
{
    Panel1 = Place(new TPanel(this), "Panel1", 0, 0, 626, 41);
    Panel1->SetCaption("  New AutoRun Project Wizard Step by Step");
    Panel1->SetAlignment(taLeftJustify);
    TFont bold = Panel1->Font();
    bold.Style |= 1u << fsBold;
    Panel1->SetFont(bold);

    GroupBox1 = Place(new TGroupBox(this), "GroupBox1", 8, 48, 610, 57);
    GroupBox1->SetCaption("CD-ROM Base folder (All the files and sub folders in it will be burned to CD)");
    Edit1 = AddEdit("Edit1", 16, 24, 480, GroupBox1);
    Edit1->SetHoldsHostPath(true);
    Button1 = AddButton("Button1", "Select Folder...", 504, 22, 97, 25, GroupBox1);
    AddLabel("Label1", "AutoRun Title:", 16, 118);
    Edit2 = AddEdit("Edit2", 104, 114, 392);
    Edit2->SetText("autorun");
    Button2 = AddButton("Button2", "Project Options", 512, 112, 105);

    GroupBox2 = Place(new TGroupBox(this), "GroupBox2", 8, 144, 610, 385);
    GroupBox2->SetCaption("Include Pages");
    WizardPage = Place(new TPageControl(this), "WizardPage", 10, 20, 590, 355, GroupBox2);
    // Eight tabs need more than one row at this width: every one stays in view, so Next never
    // goes to a tab the user cannot see.
    WizardPage->SetMultiLine(true);
    for (int i = 0; i < 8; ++i) {
        auto* sheet = new TTabSheet(this);
        sheet->SetName("TabSheet" + std::to_string(i + 1));
        sheet->SetCaption(kTabCaptions[i]);
        sheet->SetPageControl(WizardPage);
        Tabs[size_t(i)] = sheet;
    }
    // Only the first seven tabs get choice boxes. The Sub Pages tab holds just a label and a
    // disabled box, so index 7 never reaches Include, Blank or TemplatePanel.
    for (int i = 0; i < 7; ++i) {
        TTabSheet* sheet = Tabs[size_t(i)];
        // Include boxes are CheckBox1 to CheckBox7 and Blank boxes CheckBox8 to CheckBox14. The
        // Include boxes stay hidden and are ticked through the Blank boxes and the template list.
        Include[size_t(i)] = AddCheckBox("CheckBox" + std::to_string(i + 1), kTabCaptions[i], 8, 8, 150, sheet);
        Include[size_t(i)]->SetVisible(false);
        Blank[size_t(i)] = AddCheckBox("CheckBox" + std::to_string(i + 8), "Blank Page", 8, 8, 100, sheet);
        TemplatePanel[size_t(i)] = Place(new TPanel(this), "Panel" + std::to_string(i + 2), 120, 4, 452, 25, sheet);
        TemplatePanel[size_t(i)]->SetBevelOuter(bvLowered);
        TemplatePanel[size_t(i)]->SetAlignment(taLeftJustify);
        TemplatePanel[size_t(i)]->SetCaption("");
        // `i` is captured by value, so each Blank box reports its own tab.
        Blank[size_t(i)]->OnClick = [this, i](TComponent*) { BlankClick(i); };
    }
    // The main page is always included; at design main, splash and screen background are.
    Include[0]->SetChecked(true);
    Include[0]->SetEnabled(false);
    Include[1]->SetChecked(true);
    Include[2]->SetChecked(true);
    Blank[0]->SetChecked(true);
    AddLabel("Label2", "You can press Add Page BUTTON to create sub pages.", 16, 16, Tabs[7]);
    CheckBox15 = AddCheckBox("CheckBox15", "Sub Pages", 16, 40, 100, Tabs[7]);
    CheckBox15->SetEnabled(false);

    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    ImageList1->SetSize(128, 128);
    // The list starts on the first tab, but ShowTemplateTab moves it to whichever tab is shown.
    ListView1 = Place(new TListView(this), "ListView1", 0, kListTop, 582, 290, Tabs[0]);
    ListView1->SetLargeImages(ImageList1);
    ListView1->SetReadOnly(true);
    ListView1->SetHint("Double Click the item");
    ListView1->SetShowHint(true);
    ListView1->OnDblClick = [this](TComponent*) { ListView1DblClick(); };

    CheckBox16 = AddCheckBox("CheckBox16", "All Blank Page Checked", 16, 545, 180);
    Button5 = AddButton("Button5", "&Previous", 280, 541);
    Button6 = AddButton("Button6", "&Next", 360, 541);
    Button7 = AddButton("Button7", "&Finish", 456, 541);
    Button8 = AddButton("Button8", "&Cancel", 540, 541);
    SetDefaultButton(Button7);
    SetCancelButton(Button8);

    Button1->OnClick = [this](TComponent*) { SelectFolder(); };
    Button2->OnClick = [this](TComponent*) { ProjectOptionsClick(); };
    CheckBox16->OnClick = [this](TComponent*) { CheckBox16Click(); };
    // Previous and Next clamp the index to 0 to 7 and refresh the list directly.
    Button5->OnClick = [this](TComponent*) {
        WizardPage->SetActivePageIndex(std::max(0, WizardPage->ActivePageIndex() - 1));
        WizardPageChange();
    };
    Button6->OnClick = [this](TComponent*) {
        WizardPage->SetActivePageIndex(std::min(7, WizardPage->ActivePageIndex() + 1));
        WizardPageChange();
    };
    Button7->OnClick = [this](TComponent*) { Button7Click(); };
    Button8->OnClick = [this](TComponent*) { Button8Click(); };
    WizardPage->OnChange = [this](TComponent*) { WizardPageChange(); };
}

// Returns the text before the first backslash, or all of it when there is none: "Basic\Blue" gives
// "Basic".
AnsiString TNewProjectForm::TemplateGroupOf(const AnsiString& text)
{
    const size_t slash = text.find('\\');
    return slash == AnsiString::npos ? text : text.substr(0, slash);
}

// Include boxes are left as they are; only the panels, the folder field and the Blank boxes are
// reset, with only the main page's Blank ticked.
void TNewProjectForm::ResetChoices()
{
    for (TPanel* panel : TemplatePanel)
        panel->SetCaption("");
    Edit1->SetText("");
    for (size_t i = 0; i < Blank.size(); ++i)
        Blank[i]->SetChecked(i == 0);
}

void TNewProjectForm::Execute(bool reset, const AnsiString& folder)
{
    if (reset)
        ResetChoices();
    if (!folder.empty())
        Edit1->SetText(folder);
    ShowModal();
}

// The title goes back to "autorun" on every showing, in both the field and the project settings.
// The folder saved here is what Cancel restores.
void TNewProjectForm::DoShow()
{
    session_.CloseProgress();
    folderAtShow_ = session_.ProjectFolder();
    Edit2->SetText("autorun");
    session_.ProjectSettings().SetCaption("autorun");
    WizardPage->SetActivePageIndex(0);
    WizardPageChange();
    ButtonClosed = false;
    TDialogForm::DoShow();
}

void TNewProjectForm::WizardPageChange()
{
    TWaitCursor wait;
    ShowTemplateTab(WizardPage->ActivePageIndex());
}

void TNewProjectForm::ShowTemplateTab(int index)
{
    // A call for a tab that is not the active one does nothing, so the list is never moved onto a
    // hidden sheet.
    if (index < 0 || index >= 8 || index != WizardPage->ActivePageIndex())
        return;
    TTabSheet* sheet = Tabs[size_t(index)];
    if (ListView1->Parent() != sheet)
        ListView1->SetParent(sheet);
    // The list fills the sheet below the page's own boxes.
    ListView1->SetBounds(0, kListTop, sheet->Width(), std::max(0, sheet->Height() - kListTop));
    ListView1->SetVisible(true);
    // The image list is emptied before the reload so that the previous tab's thumbnails do not
    // pile up.
    ImageList1->Clear();
    LoadTemplateList(session_.TemplatePlaces(), *ListView1, *ImageList1, kTabCaptions[index]);
}

void TNewProjectForm::ListView1DblClick()
{
    const auto selected = ListView1->SelectedIndexes();
    const int tab = WizardPage->ActivePageIndex();
    // The Sub Pages tab, index 7, has no template choice, so a double-click there changes nothing.
    if (selected.empty() || tab < 0 || tab >= 7)
        return;
    // Only items that carry a template record can be chosen.
    const auto* record = static_cast<const TTemplateRecord*>(ListView1->Item(selected.front()).Data);
    if (!record)
        return;
    Blank[size_t(tab)]->SetChecked(false);
    // The main page's Include box stays ticked and disabled, so only the other tabs have it set
    // here.
    if (tab > 0)
        Include[size_t(tab)]->SetChecked(true);
    TemplatePanel[size_t(tab)]->SetCaption(record->Group + "\\" + record->Item);
}

// On tabs 1 to 6 the Blank box drives Include: ticking it includes the page and unticking it drops
// the page. A ticked Blank box also clears the template choice.
void TNewProjectForm::BlankClick(int tab)
{
    const bool ticked = Blank[size_t(tab)]->Checked();
    if (tab > 0)
        Include[size_t(tab)]->SetChecked(ticked);
    if (ticked)
        TemplatePanel[size_t(tab)]->SetCaption("");
}

// On tab 0 only the Blank box follows; the main page stays included because BlankClick skips
// Include for that tab.
void TNewProjectForm::CheckBox16Click()
{
    const bool ticked = CheckBox16->Checked();
    Blank[0]->SetChecked(ticked);
    BlankClick(0);
    // Splash, screen background, agreement, security, exit, then info: include, then blank.
    for (int tab : {1, 2, 3, 4, 6, 5}) {
        Include[size_t(tab)]->SetChecked(ticked);
        Blank[size_t(tab)]->SetChecked(ticked);
        BlankClick(tab);
    }
}

void TNewProjectForm::SelectFolder()
{
    // The dialog starts where the field points, so a folder typed half way is finished in it.
    AnsiString folder = Edit1->Text();
    if (BrowseForFolder(this, "Select Project Folder", "0", folder, ""))
        Edit1->SetText(folder);
}

void TNewProjectForm::ProjectOptionsClick()
{
    // With no options form the button does nothing.
    if (!OptionsForm)
        return;
    OptionsForm->LoadSettings(session_.ProjectSettings());
    // The title goes into the options form's field and is read back after the form closes, so a
    // change made there reaches the wizard.
    OptionsForm->Edit1->SetText(Edit2->Text());
    OptionsForm->ShowModal();
    Edit2->SetText(OptionsForm->Edit1->Text());
}

void TNewProjectForm::AddChosenPage(int tab, const AnsiString& pageName, const AnsiString& tabName, bool selected)
{
    // A blank choice always gives an 800 by 600 page, whatever the template panel holds.
    if (Blank[size_t(tab)]->Checked()) {
        auto record = NewBlankPage(pageName, tabName, 800, 600, selected);
        A_CForm& page = *record;
        session_.PageList().push_back(std::move(record));
        session_.AddTabSheet(page);
        StorePageObjects(session_, page);  // a page without a design form: an empty working copy
        return;
    }
    const AnsiString chosen = TemplatePanel[size_t(tab)]->Caption();
    // With no blank page and no template, the page kind is skipped. Finish has already refused
    // this for the main page.
    if (chosen.empty())
        return;
    const AnsiString group = TemplateGroupOf(chosen);
    // The item is whatever follows "group\": "Basic\Blue" gives the item "Blue", and "Basic" alone
    // gives an empty item. Both parts are checked before any file path is built from them.
    const AnsiString item = chosen.size() > group.size() ? chosen.substr(group.size() + 1) : AnsiString();
    if (!IsPlainTemplateName(group) || !IsPlainTemplateName(item))
        return;
    const AnsiString path = TemplateFileOf(session_.TemplatePlaces(), kPageTemplateFolder, group, item);
    AddPageFromTemplate(session_, path, pageName, tabName);
}

bool TNewProjectForm::MakeBaseFolder(const AnsiString& folder)
{
    // The path shown in the messages is the display form of the folder.
    const AnsiString shown = platform::ShownPath(folder);
    if (MessageService().MessageBox(Format("The CD-ROM Base folder \"%s\" does not exist. Create it?", {shown}),
                                    "Confirm", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (platform::ForceDirectories(folder))
        return true;
    Inform(Format("Cannot create folder \"%s\". %s", {shown, platform::LastErrorText()}));
    return false;
}

void TNewProjectForm::Button7Click()
{
    const AnsiString folder = Edit1->Text();
    // The project folder must be a full path: a relative one would depend on the working folder.
    if (!IsUsableProjectFolder(folder) || platform::FileExists(folder)) {
        // This also refuses a path that names an existing file rather than a folder.
        Inform("The CD-ROM Base folder does not exists!");
        return;
    }
    // Every refusal comes before the folder is made, so a refused Finish leaves nothing behind.
    if (!Include[0]->Checked()) {
        Inform("Main page  must Checked!");
        return;
    }
    if (!Blank[0]->Checked() && TemplatePanel[0]->Caption().empty()) {
        Inform("Main page  must Checked,Please check \"Blank Page\" or \"Select Template\"!  ");
        return;
    }
    // A missing folder is made only here, after the page checks, and only if the user agrees.
    if (!platform::DirectoryExists(folder) && !MakeBaseFolder(folder))
        return;
    // The new project's folder is this designer's from here; another designer's project there
    // stays that one's.
    TProjectHold::TClaim claim;
    try {
        // A folder in use by another designer throws; its message is shown and the dialog stays
        // open.
        claim = session_.ProjectHold().Claim(folder);
    } catch (const EProjectInUse& e) {
        Inform(e.Message);
        return;
    }
    // A claim that could only be read-only is refused, because the project must be written there.
    if (claim.ReadOnly()) {
        Inform(CannotWriteProjectFolderMessage(folder, claim.Error()));
        return;
    }
    if (!MayStartNewProjectIn(folder))
        return;
    // The order matters: the folder is set, the old pages closed and the claim kept before any new
    // page is added, so new pages belong to the new project.
    session_.SetProjectFolder(folder);
    ClosePages(session_);
    session_.ProjectHold().Keep(std::move(claim), std::nullopt);
    session_.SetProjectModified(false);
    AddChosenPage(0, "Main Page", "MainPage", true);
    // Splash, screen background, agreement, security, info, exit: each when it is included.
    for (int tab = 1; tab < 7; ++tab) {
        if (!Include[size_t(tab)]->Checked())
            continue;
        // kWizardKinds turns a tab index into the page kind that supplies the new page's name and
        // tab name.
        const TPageKindInfo& kind = PageKindInfo(kWizardKinds[size_t(tab)]);
        AddChosenPage(tab, kind.NewPageName, kind.TabName, false);
    }
    session_.ShowOpenedProject();
    // The first page is shown only if at least one page was added.
    if (!session_.PageList().empty())
        session_.ShowFirstPage();
    session_.SubPageNames().Clear();
    // The project caption is the title trimmed of spaces.
    session_.ProjectSettings().SetCaption(Trim(Edit2->Text()));
    // ButtonClosed is set before closing so that CloseQuery does not run the Cancel steps as well.
    ButtonClosed = true;
    CloseWith(mrOk);
}

void TNewProjectForm::Button8Click()
{
    // Whatever Finish set, the open project keeps its own folder, so that a later save cannot
    // write over another folder.
    session_.SetProjectFolder(folderAtShow_);
    // An open project stays as it was, saved or not; only a designer without one gets a blank
    // main page, unless a project it could not open waits in its folder.
    if (session_.PageList().empty() && !platform::FileExists(session_.ProjectFolder() + "\\AutoRunSrc\\autorun.bin")) {
        ClosePages(session_);
        // Unlike the wizard's 800 by 600 blank pages, this one uses the design form size, gets the
        // caption "AutoRun" and gets a design form at once.
        auto record = NewBlankPage("Main Page", "MainPage", kDesignFormWidth, kDesignFormHeight, true);
        record->Caption = "AutoRun";
        A_CForm& page = *record;
        session_.PageList().push_back(std::move(record));
        session_.AddTabSheet(page);
        session_.NewDesignForm(page);
        session_.ShowFirstPage();
    }
    ButtonClosed = true;
    CloseWith(mrCancel);
}

bool TNewProjectForm::CloseQuery()
{
    // Closing the window any other way than through a button takes the Cancel path, including the
    // restored folder.
    if (!ButtonClosed)
        Button8Click();
    return TDialogForm::CloseQuery();
}
