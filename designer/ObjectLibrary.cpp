/*
 * Keeps the object template library's list view in step with the group tabs of PageControl2 and
 * the records of ObjectTemplateList. A tab change moves ScrollBox4, and the list on it, onto the
 * active sheet and refills the view. Each list item's Data points at a record in
 * ObjectTemplateList, so the commands clear or remove items before the matching records are
 * erased. The add commands make the group's folder in the user's own place, then write the
 * template and its icon, then append a record and an item. The delete commands refuse anything the
 * shared install holds, then ask before removing anything.
 */
#include "designer/ObjectLibrary.h"

#include "classlib/Dialogs.h"
#include "classlib/ImageList.h"
#include "classlib/ListView.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "classlib/Panel.h"
#include "classlib/Screen.h"
#include "classlib/ScrollBox.h"
#include "classlib/StdImage.h"
#include "designer/EditForm.h"
#include "designer/MainForm.h"
#include "designer/Mover.h"
#include "designer/ObjectGroupForm.h"
#include "designer/ObjectSnapshot.h"
#include "designer/TemplateDrop.h"
#include "designer/ToolGlyphs.h"
#include "objects/MyImageG.h"
#include "platform/Files.h"
#include "platform/Trash.h"
#include "project/FileHelpers.h"
#include "project/PageTemplate.h"
#include "project/TemplateFiles.h"
#include "project/TemplateIcon.h"
#include "project/TemplatePlaces.h"

namespace designer {

namespace {

// Every library message goes through here, with the title "Information" and the information icon
// or-ed onto the buttons.
void Inform(const AnsiString& text, int buttons = MB_OK)
{
    MessageService().MessageBox(text, "Information", buttons | MB_ICONINFORMATION);
}

}  // namespace

// The list and the image lists are parented to the window. ListView1 sits on ScrollBox4, which
// later moves between tab sheets and carries the list with it.
TObjectLibrary::TObjectLibrary(TMainForm& window) : QObject(&window), window_(window)
{
    ObjectImages = new TImageList(&window);
    ObjectImages->SetName("ObjectImages");
    ObjectImages->SetSize(kObjectIconSize.width(), kObjectIconSize.height());
    ListView1 = new TListView(&window);
    ListView1->SetName("ListView1");
    ListView1->SetBorderStyle(bsNone);
    ListView1->SetLargeImages(ObjectImages);
    ListView1->SetReadOnly(true);
    ListView1->SetHint("Drag the item to the current page");
    ListView1->SetShowHint(true);
    ListView1->SetPopupMenu(window.PopupMenu4);
    ListView1->SetAlign(alClient);
    ListView1->SetParent(window.ScrollBox4);
    // A drag carries the paths of all selected items whose Data holds a record. With none, it
    // returns no data.
    ListView1->OnStartDrag = [this]() -> QMimeData* {
        std::vector<AnsiString> items;
        for (int index : ListView1->SelectedIndexes())
            if (auto* record = static_cast<const TTemplateRecord*>(ListView1->Item(index).Data))
                items.push_back(record->Path);
        return items.empty() ? nullptr : NewTemplateItemsMime(items);
    };
    // Every group tab shows the group picture, the sheets' first.
    GroupTabImages = new TImageList(&window);
    GroupTabImages->SetName("GroupTabImages");
    GroupTabImages->SetSize(kGroupTabGlyphSize, kGroupTabGlyphSize);
    GroupTabImages->Add(GroupTabGlyph());
    window.PageControl2->SetImages(GroupTabImages);
    ObjectGroupForm = new TObjectGroupForm(&window);
    TempForm = new TTempForm(&window);

    window.PageControl2->OnChange = [this](TComponent*) { PageControl2Change(); };
    // on finds the menu item by name and replaces its OnClick. DeleteTemplateItem1 and
    // DeleteTemplateItem2 both run the same delete.
    auto on = [&window](const char* name, std::function<void()> command) {
        window.FindMenuItem(name)->OnClick = [command](TComponent*) { command(); };
    };
    on("CreateNewLibPage1", [this] { CreateNewLibPage1Click(); });
    on("DeleteLibPage1", [this] { DeleteLibPage1Click(); });
    on("Add1", [this] { Add1Click(); });
    on("SaveObjectToLib1", [this] { SaveObjectToLib1Click(); });
    on("DeleteTemplateItem1", [this] { DeleteTemplateItem1Click(); });
    on("DeleteTemplateItem2", [this] { DeleteTemplateItem1Click(); });
    // The edit commands' refresh runs on every page and selection change: the page commands
    // follow it.
    window.OnUpdateEditCommands = [this, previous = window.OnUpdateEditCommands] {
        // The handler already set on the window is kept and run first, so this adds to the
        // window's refresh instead of replacing it.
        if (previous)
            previous();
        UpdateCommands();
    };
    // Run once now, so Add1 and SaveObjectToLib1 start disabled when no page is open.
    UpdateCommands();
}

AnsiString TObjectLibrary::ActiveGroup() const
{
    // The group comes from where ScrollBox4 is parented, not from the active page. While the box
    // is parked on Panel5, the group is empty.
    auto* sheet = dynamic_cast<TTabSheet*>(window_.ScrollBox4->Parent());
    return sheet ? sheet->Caption() : AnsiString();
}

void TObjectLibrary::ShowGroupTabs()
{
    // The shared groups and the user's own, one tab per name.
    const TStrings groups = ListTemplateGroups(window_.Session().TemplatePlaces(), kObjectTemplateFolder);
    // Each group becomes a new sheet appended to PageControl2. Tabs already present stay, so a
    // second call adds every group again.
    for (const AnsiString& group : groups.Lines) {
        auto* sheet = new TTabSheet(&window_);
        sheet->SetCaption(group);
        sheet->SetPageControl(window_.PageControl2);
    }
    // The shared record list is emptied before the first group fills it. With no groups, nothing
    // is shown.
    ObjectTemplateList().clear();
    if (window_.PageControl2->PageCount() == 0)
        return;
    window_.PageControl2->SetActivePageIndex(0);
    ShowObjectLibraryGroup(0);
}

void TObjectLibrary::ShowObjectLibraryGroup(int tabIndex)
{
    TPageControl& tabs = *window_.PageControl2;
    // Only the active tab is shown. An index out of range, or one for an inactive tab, leaves the
    // scroll box where it is.
    if (tabIndex < 0 || tabIndex >= tabs.PageCount() || tabs.ActivePageIndex() != tabIndex)
        return;
    TTabSheet* sheet = tabs.Pages(tabIndex);
    window_.ScrollBox4->SetParent(sheet);
    window_.ScrollBox4->SetAlign(alClient);
    window_.ScrollBox4->SetVisible(true);
    FillObjectLibraryView(sheet->Caption());
}

void TObjectLibrary::FillObjectLibraryView(const AnsiString& group)
{
    // The icons are cleared along with the items, so image indexes count from 0 in the order items
    // are added. An item without a readable icon gets -1 and shows no picture.
    ListView1->BeginUpdate();
    ListView1->Clear();
    const TTemplatePlaces places = window_.Session().TemplatePlaces();
    TTemplateList& list = ObjectTemplateList();
    ListTemplateGroup(places, kObjectTemplateFolder, list, group);
    ObjectImages->Clear();
    for (const auto& record : list) {
        // The record list can hold records of other groups, and only this group's records become
        // items.
        if (record->Group != group)
            continue;
        const auto file = TemplateIconFile(places, *record);
        const auto icon = file ? LoadTemplateIcon(*file, kObjectIconSize) : std::nullopt;
        ListView1->Add({record->Item, icon ? ObjectImages->Add(*icon) : -1, record.get()});
    }
    ListView1->EndUpdate();
}

void TObjectLibrary::PageControl2Change()
{
    TWaitCursor wait;
    ShowObjectLibraryGroup(window_.PageControl2->ActivePageIndex());
}

bool TObjectLibrary::AddObjectToTemplateGroup(TControl& object)
{
    const AnsiString group = ActiveGroup();
    // The group name is used as a folder name. An empty group (no tab holds the box) or a name
    // that is not one plain name stops before anything is written.
    if (!IsPlainTemplateName(group)) {
        Inform("There is no object template group to add the object to.");
        return false;
    }
    TTemplateList& list = ObjectTemplateList();
    const AnsiString item = NewTemplateItemName(list, group, ObjectKindOf(&object));
    // NewTemplateItemName picks a name that is free in this group for the object's kind. An empty
    // result means no name is left.
    if (item.empty()) {
        Inform("The object template group " + group + " has no free name left for this object.");
        return false;
    }
    // The user's templates go to the group's folder of the user's own place: the program folder,
    // or the user's data folder where the program folder cannot be written. That folder and its
    // "ICONS" must be the library's own, no link on the way, before anything is made.
    const TTemplatePlaces places = window_.Session().TemplatePlaces();
    const AnsiString folder = OwnGroupFolder(places, kObjectTemplateFolder, group);
    const AnsiString icons = folder + "\\" + kTemplateIconFolder;
    // A non-empty reason stops the add and is shown to the user, before the icon is drawn or any
    // file is written.
    if (const AnsiString why = MakeOwnTemplateFolder(places, icons); !why.empty()) {
        Inform("The object cannot be added to the object template group " + group + ". " + why);
        return false;
    }
    // The same image is saved under ICONS with the item's name and added to ObjectImages. The new
    // item's picture therefore matches the file on disc.
    const QImage icon = ObjectTemplateIcon(*TempForm, object);
    const AnsiString path = folder + "\\" + item;
    SaveObjectTemplate(path, object);
    SaveTemplateIcon(icons + "\\" + item, icon);
    // Shared is false, so the delete command may later remove this record. The item added next
    // points at the record, keeping items and records paired.
    list.push_back(std::make_unique<TTemplateRecord>(TTemplateRecord{group, item, path, false}));
    ListView1->Add({item, ObjectImages->Add(icon), list.back().get()});
    return true;
}

void TObjectLibrary::SaveObjectToLib1Click()
{
    // Only the current mover's control is stored. With no mover, or a mover without a control,
    // nothing happens.
    if (TMover* mover = window_.CurrentMover(); mover && mover->Control())
        AddObjectToTemplateGroup(*mover->Control());
}

void TObjectLibrary::Add1Click()
{
    A_CForm* page = window_.Session().CurrentPage();
    // Only a page whose form is a TEditForm has a BackImage. Any other page, or no page at all,
    // does nothing.
    auto* form = page ? dynamic_cast<TEditForm*>(page->Form.data()) : nullptr;
    if (!form)
        return;
    const TGraphic* picture = form->BackImage->Picture().Graphic();
    if (picture && !picture->Empty())
        AddObjectToTemplateGroup(*form->BackImage);
    else
        Inform("The BackImage of current page is none!");
}

void TObjectLibrary::DeleteTemplateItem1Click()
{
    const std::vector<int> selected = ListView1->SelectedIndexes();
    if (selected.empty())
        return;
    const int index = selected.back();
    const AnsiString item = ListView1->Item(index).Caption;
    TTemplateList& list = ObjectTemplateList();
    // The record is found by active group and caption, not through the item's Data. When no record
    // is found, the item is still removed from the list.
    TTemplateRecord* record = FindTemplateRecord(list, ActiveGroup(), item);
    // A shared record is refused before the question is asked, so the user is never offered a
    // delete that cannot happen.
    if (record && record->Shared) {
        Inform(SharedTemplateMessage("The object template " + item, record->Path));
        return;
    }
    if (MessageService().MessageBox("Delete template group item of " + item + " ?", "Information",
                                    MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    // The icon stays in "ICONS"; the template goes, and a link there goes as the link.
    if (record && IsPlainTemplateName(record->Item) && platform::PathExists(record->Path))
        platform::DeleteFile(record->Path);
    // The item goes before its record is erased, so no shown item is left pointing at a freed
    // record.
    ListView1->Delete(index);
    if (record)
        list.erase(std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == record; }));
}

void TObjectLibrary::CreateNewLibPage1Click()
{
    // A false result covers Cancel and a closed prompt. On true, GroupName is trimmed and not
    // empty.
    if (!ObjectGroupForm->Execute())
        return;
    const AnsiString name = ObjectGroupForm->GroupName;
    if (!IsPlainTemplateName(name)) {
        Inform("\"" + name + "\" can not be the name of an object template group: a group is one folder, "
               "named without \\, / or control characters, and not \".\" or \"..\".");
        return;
    }
    // A group of that name in the shared install or in the user's own place is there already.
    const TTemplatePlaces places = window_.Session().TemplatePlaces();
    const AnsiString folder = OwnGroupFolder(places, kObjectTemplateFolder, name);
    // The own folder is tested only when OwnGroupFolder gave a path, so an empty own place never
    // tests an empty path.
    const bool there = platform::PathExists(ObjectGroupFolder(places.Shared, name)) ||
                       (!folder.empty() && platform::PathExists(folder));
    if (there) {
        Inform("The object group had been created!");
        return;
    }
    // A name the file system refuses (too long, say) makes no folder, and so no tab.
    if (const AnsiString why = MakeOwnTemplateFolder(places, folder); !why.empty()) {
        Inform("The object template group \"" + name + "\" could not be created. " + why);
        return;
    }
    // The tab is made only after its folder exists. PageControl2Change then moves the list onto it
    // and shows the new, empty group.
    auto* sheet = new TTabSheet(&window_);
    sheet->SetCaption(name);
    sheet->SetPageControl(window_.PageControl2);
    window_.PageControl2->SetActivePage(sheet);
    PageControl2Change();
}

void TObjectLibrary::DeleteLibPage1Click()
{
    TPageControl& tabs = *window_.PageControl2;
    TTabSheet* active = tabs.ActivePage();
    const AnsiString group = active ? active->Caption() : AnsiString();
    // With three tabs, the active one can go and two remain. With two, the message is shown and
    // nothing changes.
    if (tabs.PageCount() <= 2) {
        Inform("Don\"t delete template group of " + group + " ?");
        return;
    }
    // Where the shared install holds the group, the group is not the user's to delete.
    const TTemplatePlaces places = window_.Session().TemplatePlaces();
    const AnsiString sharedFolder = ObjectGroupFolder(places.Shared, group);
    if (places.Apart() && IsPlainTemplateName(group) && platform::DirectoryExists(sharedFolder)) {
        Inform(SharedTemplateMessage("The object template group " + group, sharedFolder));
        return;
    }
    if (MessageService().MessageBox("Delete template group of " + group + " ?", "Information",
                                    MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    // Items and icons are cleared before the group's records are erased, since the items point at
    // those records.
    ListView1->Clear();
    ObjectImages->Clear();
    TTemplateList& list = ObjectTemplateList();
    std::erase_if(list, [&](const auto& record) { return record->Group == group; });
    // ScrollBox4 is parked on Panel5 before the sheet is freed, so deleting the sheet does not
    // take the box and list with it as its children.
    window_.ScrollBox4->SetVisible(false);
    window_.ScrollBox4->SetParent(window_.Panel5);
    delete active;
    // More than two tabs existed before, so tab 0 still exists and is shown.
    tabs.SetActivePageIndex(0);
    PageControl2Change();
    // The folder is trashed only after its tab is gone. Only the folder in the user's own place is
    // trashed, never the shared install's.
    if (IsPlainTemplateName(group) && !places.Own.empty())
        ShellDeleteFolder(OwnGroupFolder(places, kObjectTemplateFolder, group));
}

void TObjectLibrary::UpdateCommands()
{
    const bool pageOpen = window_.Session().CurrentPage() != nullptr;
    window_.FindMenuItem("Add1")->SetEnabled(pageOpen);
    window_.FindMenuItem("SaveObjectToLib1")->SetEnabled(pageOpen);
}

TObjectLibrary& PlugObjectLibrary(TMainForm& window)
{
    // The library is a QObject child of the window, so it is freed with the window. The returned
    // reference lasts as long as the window does.
    auto* library = new TObjectLibrary(window);
    library->ShowGroupTabs();
    return *library;
}

void SaveObjectTemplate(const AnsiString& path, TControl& object)
{
    WriteCompressedText(path, ObjectTemplateText(object));
}

QImage ObjectTemplateIcon(TTempForm& tempForm, const TControl& object)
{
    return FramedTemplateIcon(MakeObjectThumbnail(tempForm, object), kObjectIconSize);
}

void ShellDeleteFolder(const AnsiString& folder)
{
    platform::Trash().MoveToTrash(folder);
}

}  // namespace designer
