/*
 * A dialog that browses page templates by group, with one tab per group. A single list view moves
 * to the active tab and is refilled from the template places on every tab change. In Manage mode
 * OK just accepts; in any other mode it stores the first selected template in ChosenTemplate. Add
 * Current saves the current design page as a template file plus an icon in the group's folder of
 * the user's own place. Delete and Rename change the files and the records together and refuse
 * shared templates. The records are owned by PageTemplateList, and list items only point at them
 * through Data.
 */
#include "designer/PageGroupForm.h"

#include <QApplication>
#include <QListWidget>
#include <algorithm>

#include "classlib/Dialogs.h"
#include "classlib/ImageList.h"
#include "classlib/ListView.h"
#include "classlib/PageControl.h"
#include "classlib/Panel.h"
#include "classlib/Screen.h"
#include "classlib/SysUtils.h"
#include "designer/DesignerSession.h"
#include "designer/EditForm.h"
#include "designer/PagePreview.h"
#include "designer/PageTemplateCapture.h"
#include "designer/PageTemplateListing.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "player/AutoRunForm.h"
#include "project/FileHelpers.h"
#include "project/PageTemplate.h"
#include "project/TemplateIcon.h"
#include "project/TemplatePlaces.h"

namespace {

constexpr int kButtonPanelWidth = 95;

// The group folder the template lies in: the shared install's or the user's own.
AnsiString FolderOfTemplate(const TTemplateRecord& record)
{
    // For example, "C:\T\Group\001" gives "C:\T\Group". A path with no backslash comes back whole,
    // because substr up to npos takes everything.
    return record.Path.substr(0, record.Path.find_last_of('\\'));
}

// The template's file name as it is on the disc.
AnsiString FileNameOfTemplate(const TTemplateRecord& record)
{
    // For "C:\T\Group\001" this gives "001". Without a backslash, npos + 1 wraps to 0 and the
    // whole path is returned.
    return record.Path.substr(record.Path.find_last_of('\\') + 1);
}

void ShowError(const AnsiString& text) { MessageService().MessageBox(text, "ERROR", MB_OK | MB_ICONERROR); }

}  // namespace

TPageGroupForm::TPageGroupForm(TComponent* owner, TDesignerSession& session)
    : TDialogForm(owner, "PageGroupForm", "Page Template", 640, 480, bsSizeable), session_(session)
{
    SetBounds(Left(), Top(), 656, 517);
    Panel1 = Place(new TPanel(this), "Panel1", 0, 0, 656, 13);
    Panel1->SetCaption("");
    Panel1->SetBevelOuter(bvNone);
    Panel1->SetAlign(alTop);
    // The right panel is aligned to the right with a fixed width, which Resize restores.
    Panel2 = Place(new TPanel(this), "Panel2", 561, 13, kButtonPanelWidth, 470);
    Panel2->SetCaption("");
    Panel2->SetBevelOuter(bvNone);
    Panel2->SetAlign(alRight);
    PageControl1 = Place(new TPageControl(this), "PageControl1", 0, 13, 561, 470);
    PageControl1->SetAlign(alClient);
    PageControl1->SetMultiLine(true);  // every group's tab in view
    // The tab at index i takes its caption from kPageTemplateGroups[i], so that table needs an
    // entry for each tab.
    for (size_t i = 0; i < Tabs.size(); ++i) {
        auto* sheet = new TTabSheet(this);
        sheet->SetName("TabSheet" + std::to_string(i + 1));
        sheet->SetCaption(kPageTemplateGroups[i]);
        sheet->SetPageControl(PageControl1);
        Tabs[i] = sheet;
    }
    ImageList1 = new TImageList(this);
    ImageList1->SetName("ImageList1");
    ImageList1->SetSize(kPageIconSize.width(), kPageIconSize.height());
    // The list starts on the first tab; ShowGroupTab moves it to whichever tab is active.
    ListView1 = Place(new TListView(this), "ListView1", 0, 0, 553, 440, Tabs[0]);
    ListView1->SetLargeImages(ImageList1);
    ListView1->SetAlign(alClient);

    Button1 = AddButton("Button1", "OK", 10, 16, 75, 25, Panel2);
    Button2 = AddButton("Button2", "Cancel", 10, 48, 75, 25, Panel2);
    Button3 = AddButton("Button3", "Preview Page", 10, 96, 75, 25, Panel2);
    Button4 = AddButton("Button4", "Add Current", 10, 144, 75, 25, Panel2);
    Button5 = AddButton("Button5", "Delete", 10, 176, 75, 25, Panel2);
    Button6 = AddButton("Button6", "Rename", 10, 208, 75, 25, Panel2);
    SetDefaultButton(Button1);
    SetCancelButton(Button2);

    PageControl1->OnChange = [this](TComponent*) { PageControl1Change(); };
    Panel2->OnResize = [this](TComponent*) { PlaceButtons(); };
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2->OnClick = [this](TComponent*) { CloseWith(mrCancel); };
    Button3->OnClick = [this](TComponent*) { Button3Click(); };
    Button4->OnClick = [this](TComponent*) { Button4Click(); };
    Button5->OnClick = [this](TComponent*) { Button5Click(); };
    Button6->OnClick = [this](TComponent*) { Button6Click(); };
    ListView1->OnEdited = [this](int index, AnsiString& text) { return ListView1Edited(index, text); };
}

TPageGroupForm::~TPageGroupForm() = default;

bool TPageGroupForm::ExecutePageTemplates(int tab, int mode)
{
    Accepted = false;
    Mode = mode;
    // An out-of-range tab is clamped to the first or last tab. The change handler is called
    // explicitly so the list fills even when the index did not change.
    PageControl1->SetActivePageIndex(std::clamp(tab, 0, int(Tabs.size()) - 1));
    PageControl1Change();
    ShowModal();
    return Accepted;
}

void TPageGroupForm::Resize()
{
    TDialogForm::Resize();
    // Any resize that changed the right panel's width sets it back to 95.
    if (Panel2 && Panel2->Width() != kButtonPanelWidth)
        Panel2->SetWidth(kButtonPanelWidth);
}

void TPageGroupForm::KeyDown(uint16_t& key, TShiftState shift)
{
    QWidget* focus = QApplication::focusWidget();
    // Keys typed into a child of the list view other than its list widget skip the dialog's own
    // key handling and go to the plain form handling.
    if (focus && ListView1->isAncestorOf(focus) && focus != ListView1->ListWidget()) {
        TForm::KeyDown(key, shift);
        return;
    }
    TDialogForm::KeyDown(key, shift);
}

void TPageGroupForm::PlaceButtons()
{
    // Right-aligns the buttons 10 px from the panel's edge; for example, a 95-wide panel with
    // 75-wide buttons gives a left of 10.
    const int left = Panel2->Width() - Button1->Width() - 10;
    for (TButton* button : {Button1, Button2, Button6, Button4, Button5})
        button->SetLeft(left);
}

AnsiString TPageGroupForm::ActiveGroup() const
{
    const TTabSheet* sheet = PageControl1->ActivePage();
    // Returns an empty string when no tab is active.
    return sheet ? sheet->Caption() : AnsiString();
}

void TPageGroupForm::PageControl1Change()
{
    TWaitCursor wait;
    ShowGroupTab(PageControl1->ActivePage());
}

void TPageGroupForm::ShowGroupTab(TTabSheet* sheet)
{
    // Requests for any sheet other than the active one are ignored.
    if (!sheet || sheet != PageControl1->ActivePage())
        return;
    ListView1->SetParent(sheet);
    ListView1->SetAlign(alClient);
    ListView1->SetVisible(true);
    // The image list is emptied before reloading, so icon indexes restart for the new group.
    ImageList1->Clear();
    LoadTemplateList(session_.TemplatePlaces(), *ListView1, *ImageList1, sheet->Caption());
}

TTemplateRecord* TPageGroupForm::RecordOf(int index) const
{
    // An out-of-range index gives nullptr; otherwise the item's Data is read as the record it
    // points at.
    return index < 0 || index >= ListView1->Count() ? nullptr : static_cast<TTemplateRecord*>(ListView1->Item(index).Data);
}

// ---------------------------------------------------------------- OK, Preview

void TPageGroupForm::Button1Click()
{
    if (Mode == Manage) {
        Accepted = true;
    } else if (const auto selected = ListView1->SelectedIndexes(); !selected.empty()) {
        if (const TTemplateRecord* record = RecordOf(selected.front())) {
            ChosenTemplate = *record;
            Accepted = true;
        }
    }
    CloseWith(mrOk);
}

void TPageGroupForm::Button3Click()
{
    const auto selected = ListView1->SelectedIndexes();
    if (selected.empty())
        return;
    if (const TTemplateRecord* record = RecordOf(selected.front()))
        PreviewPageTemplate(record->Path);
}

void TPageGroupForm::PreviewPageTemplate(const AnsiString& path)
{
    previewSession_ = PreviewSession(session_.ProjectFolder());
    // When no preview window could be built, nothing is shown.
    if (TAutoRunForm* window = BuildTemplatePreviewWindow(*previewSession_, path))
        ShowPreviewModal(window);
}

// ---------------------------------------------------------------- Add Current

void TPageGroupForm::Button4Click()
{
    A_CForm* page = session_.CurrentPage();
    auto* form = page ? dynamic_cast<TEditForm*>(page->Form.data()) : nullptr;
    if (!form)
        return;
    const AnsiString group = ActiveGroup();
    const AnsiString item = NextTemplateName(PageTemplateList(), group);
    // NextTemplateName returns empty when every number from 001 to 999 is taken in the group.
    if (item.empty()) {
        ShowError("The group \"" + group + "\" holds templates 001 to 999: delete or rename one first.");
        return;
    }
    // The template goes to the group's folder of the user's own place (the program folder, or the
    // user's data folder where that cannot be written). That folder and its "ICONS" must be the
    // library's own: no link on the way leads the template or its icon out of it.
    const TTemplatePlaces places = session_.TemplatePlaces();
    const AnsiString folder = OwnGroupFolder(places, kPageTemplateFolder, group);
    // MakeOwnTemplateFolder returns an empty string on success, or the reason it failed.
    if (const AnsiString why = MakeOwnTemplateFolder(places, folder + "\\" + kTemplateIconFolder); !why.empty()) {
        ShowError("The page cannot be kept in the page template group \"" + group + "\". " + why);
        return;
    }
    // The plain page view stays alive for the whole save.
    TPlainPageView plain(session_, *form);
    AddTemplateEntry(folder + "\\" + item, item, folder);
}

void TPageGroupForm::AddTemplateEntry(const AnsiString& path, const AnsiString& item, const AnsiString& folder)
{
    SavePageTemplate(path, folder, item);
    // The group comes from the tab that holds the list, falling back to the active group.
    const TTabSheet* holder = dynamic_cast<const TTabSheet*>(ListView1->Parent());
    const AnsiString group = holder ? holder->Caption() : ActiveGroup();
    // A template saved here is the user's own, so Shared is false.
    auto record = std::make_unique<TTemplateRecord>(TTemplateRecord{group, item, path, false});
    // The item uses the IconIndex that SavePageTemplate has just set, so the save must come first.
    // The list keeps the raw pointer, which the move into PageTemplateList does not change.
    ListView1->Add({item, IconIndex, record.get()});
    PageTemplateList().push_back(std::move(record));
}

void TPageGroupForm::SavePageTemplate(const AnsiString& path, const AnsiString& folder, const AnsiString& item)
{
    A_CForm* page = session_.CurrentPage();
    auto* form = page ? dynamic_cast<TEditForm*>(page->Form.data()) : nullptr;
    if (!form)
        return;
    // The text and icon are prepared before anything is written.
    const AnsiString text = PageTemplateText(*page);
    const AnsiString icons = folder + "\\" + kTemplateIconFolder;
    ForceFolder(icons);
    const QImage icon = FramedTemplateIcon(MakeTemplateThumbnail(*form, *page), kPageIconSize);
    WriteCompressedText(path, text);
    try {
        SaveTemplateIcon(icons + "\\" + item, icon);
    } catch (...) {
        // If the icon cannot be saved, the template file is removed again so no template is left
        // without its icon, and the exception goes on to the caller.
        platform::DeleteFile(path);
        throw;
    }
    // The icon joins the image list only after both files were written.
    IconIndex = ImageList1->Add(icon);
}

// ---------------------------------------------------------------- Delete, Rename

void TPageGroupForm::Button5Click()
{
    const auto selected = ListView1->SelectedIndexes();
    if (selected.empty())
        return;
    // Delete acts on the last selected item, while the other buttons use the first.
    const int index = selected.back();
    const TTemplateRecord* shown = RecordOf(index);
    if (!shown)
        return;
    if (shown->Shared) {
        ShowError(SharedTemplateMessage("The page template \"" + shown->Item + "\"", shown->Path));
        return;
    }
    const AnsiString group = shown->Group, item = shown->Item;
    const AnsiString folder = FolderOfTemplate(*shown), name = FileNameOfTemplate(*shown);
    const AnsiString icons = folder + "\\" + kTemplateIconFolder;
    // A link is removed as itself; an icon folder that is a link is not entered.
    if (platform::PathExists(folder + "\\" + name))
        platform::DeleteFile(folder + "\\" + name);
    if (!platform::IsSymbolicLink(icons) && platform::PathExists(icons + "\\" + name))
        platform::DeleteFile(icons + "\\" + name);
    TTemplateList& list = PageTemplateList();
    // The last record matching both group and item is erased, then its list item is removed.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->Group == group && (*it)->Item == item) {
            list.erase(std::next(it).base());
            break;
        }
    ListView1->Delete(index);
}

void TPageGroupForm::Button6Click()
{
    const auto selected = ListView1->SelectedIndexes();
    const TTemplateRecord* record = selected.empty() ? nullptr : RecordOf(selected.front());
    if (record && record->Shared) {
        ShowError(SharedTemplateMessage("The page template \"" + record->Item + "\"", record->Path));
        return;
    }
    // The list becomes editable even with no selection, but a caption edit starts only on the
    // first selected item.
    ListView1->SetReadOnly(false);
    if (!selected.empty())
        ListView1->EditCaption(selected.front());
}

bool TPageGroupForm::ListView1Edited(int index, AnsiString& text)
{
    // An empty or whitespace-only name is rejected.
    if (Trim(text).empty())
        return false;
    // The edited item still shows its old name, so an unchanged name is taken too.
    for (int i = 0; i < ListView1->Count(); ++i)
        if (ListView1->Item(i).Caption == text) {
            ShowError("This name exists.");
            return false;
        }
    if (!IsPlainTemplateName(text)) {
        ShowError("\"" + text + "\" cannot name a template: a name has no \\ or /, is not . or .. and holds no control "
                  "characters.");
        return false;
    }
    TTemplateRecord* record = RecordOf(index);
    if (!record)
        return false;
    if (record->Shared) {
        ShowError(SharedTemplateMessage("The page template \"" + record->Item + "\"", record->Path));
        return false;
    }
    // The files take the name in UTF-8, as the host names files; the lookups find a file an earlier
    // designer named in the code page under it too.
    const AnsiString folder = FolderOfTemplate(*record), name = platform::HostNameOfText(text);
    const AnsiString icons = folder + "\\" + kTemplateIconFolder;
    // An existing template file or icon under the new name blocks the rename.
    if (platform::PathExists(folder + "\\" + name) || platform::PathExists(icons + "\\" + name)) {
        ShowError("This name exists.");
        return false;
    }
    if (!RenameTemplateFiles(folder, FileNameOfTemplate(*record), name)) {
        ShowError("\"" + record->Item + "\" could not be renamed to \"" + text + "\".");
        return false;
    }
    // The record changes only after the files were renamed.
    record->Item = text;
    record->Path = folder + "\\" + name;
    return true;
}

bool TPageGroupForm::RenameTemplateFiles(const AnsiString& folder, const AnsiString& from, const AnsiString& to)
{
    // Renaming moves a link itself, never what it points to; an icon folder that is a link is not
    // entered.
    const AnsiString icons = folder + "\\" + kTemplateIconFolder;
    // For example, renaming "001" to "Intro" moves ICONS\001 to ICONS\Intro first. Only if that
    // succeeds is 001 renamed to Intro.
    const bool iconToMove = !platform::IsSymbolicLink(icons) && platform::PathExists(icons + "\\" + from);
    if (iconToMove && !platform::RenameFile(icons + "\\" + from, icons + "\\" + to))
        return false;
    // A missing template file is not a failure. If renaming it fails, the icon is moved back so
    // both files keep their old name.
    if (platform::PathExists(folder + "\\" + from) && !platform::RenameFile(folder + "\\" + from, folder + "\\" + to)) {
        if (iconToMove)
            platform::RenameFile(icons + "\\" + to, icons + "\\" + from);
        return false;
    }
    return true;
}
