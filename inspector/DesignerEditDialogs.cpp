/*
 * Carries out the inspector's edit-button editors over the designer's shared dialog forms and
 * session. Most methods open one dialog and return nullopt or false when it is cancelled.
 * Otherwise they hand back what the dialog holds after it closes, so the caller decides where the
 * value goes. File and folder choices start from the session's project folder, and the copy-in
 * methods go through the copy form to give a reference inside the project. The list-item editor
 * copies its result back field by field into either list kind, and the page icon goes to the
 * current page's design form and, for the main page, to the disc icon.
 */
#include "inspector/DesignerEditDialogs.h"

#include "classlib/Dialogs.h"
#include "classlib/FontDialog.h"
#include "classlib/StdImage.h"
#include "designer/ColorForm.h"
#include "designer/CopyFileForm.h"
#include "designer/CopyIn.h"
#include "designer/EditForm.h"
#include "designer/FileForm.h"
#include "designer/ImageEditorForm.h"
#include "designer/ItemEditorForm.h"
#include "designer/RichTextBoxForm.h"
#include "designer/ObjectSettingForm.h"
#include "designer/TextForm.h"
#include "objects/MyDropDownList.h"
#include "objects/MyImageG.h"
#include "objects/MyListBox.h"
#include "objects/MyRichTextBox.h"
#include "platform/Files.h"
#include "project/FileHelpers.h"

// The dialog opens on `start`, and its NewColor is read only after Execute has reported
// acceptance.
std::optional<TColor> TDesignerEditDialogs::EditColour(TColor start)
{
    if (!dialogs_.ColorForm->Execute(start))
        return std::nullopt;
    return dialogs_.ColorForm->NewColor;
}

// The editor's graphic is cloned so the caller owns its own copy. An accepted edit with no graphic
// gives an engaged optional holding a null pointer, which is distinct from nullopt for a cancel.
std::optional<std::unique_ptr<TGraphic>> TDesignerEditDialogs::EditPicture(const TGraphic* current, int filterKind)
{
    if (!dialogs_.ImageEditorForm->Execute(current, filterKind))
        return std::nullopt;
    const TGraphic* graphic = dialogs_.ImageEditorForm->Graphic();
    return graphic ? graphic->Clone() : std::unique_ptr<TGraphic>();
}

// EditLines and EditText share the one text form, and each reads that form's result field straight
// after the call that reports acceptance.
std::optional<TStrings> TDesignerEditDialogs::EditLines(const TStrings& lines)
{
    if (!dialogs_.TextForm->EditLines(lines))
        return std::nullopt;
    return dialogs_.TextForm->ResultLines;
}

std::optional<AnsiString> TDesignerEditDialogs::EditText(const AnsiString& text)
{
    if (!dialogs_.TextForm->EditText(text))
        return std::nullopt;
    return dialogs_.TextForm->ResultText;
}

// Edits `font` in place and returns whether the user confirmed. The button handler therefore
// passes a copy it can throw away on a cancel.
bool TDesignerEditDialogs::EditFont(TFont& font)
{
    return FontDialogService().PickFont(font);
}

// The dialog opens in the project folder. A nonempty `current` is joined to that folder with no
// separator added, e.g. "C:\Proj\" and "pics\a.bmp" preselect "C:\Proj\pics\a.bmp". The result is
// the dialog's full path, not a project reference.
std::optional<AnsiString> TDesignerEditDialogs::ChooseFile(const AnsiString& filter, const AnsiString& current)
{
    const AnsiString project = main_.Session().ProjectFolder();
    FileDialogOptions options;
    options.Filter = filter;
    options.InitialDir = platform::HostPath(project);
    options.FileName = current.empty() ? std::string() : platform::HostPath(project + current);
    if (!DialogService().OpenFile(options))
        return std::nullopt;
    return AnsiString(options.FileName);
}

// The global qualifier is needed because this member hides the free function of the same name.
std::optional<AnsiString> TDesignerEditDialogs::CopyIntoProject(const AnsiString& path)
{
    return ::CopyIntoProject(path, main_.Session().ProjectFolder(), *dialogs_.CopyFileForm);
}

std::optional<AnsiString> TDesignerEditDialogs::ChooseFolder()
{
    if (!dialogs_.CopyFileForm->Execute(main_.Session().ProjectFolder(), "1"))
        return std::nullopt;
    // Accepted with no folder chosen counts as a cancel: it would name the file system's root.
    const AnsiString folder = dialogs_.CopyFileForm->SelectedFolder;
    // A folder outside the project also counts as a cancel, so the caller can always trim the
    // project prefix to get a reference.
    if (folder.empty() || !IsInsideProject(folder, main_.Session().ProjectFolder()))
        return std::nullopt;
    return folder;
}

// Browsing starts at the project folder. Whatever folder is picked, inside or outside the project,
// goes through CopyFolderIntoProject, and that function's result is returned as it stands.
std::optional<AnsiString> TDesignerEditDialogs::ChooseFolderToCopyIn()
{
    const AnsiString project = main_.Session().ProjectFolder();
    AnsiString chosen = project;
    if (!BrowseForFolder(&main_, "Select Pictures Folder", "1", chosen, ""))
        return std::nullopt;
    return ::CopyFolderIntoProject(chosen, project, *dialogs_.CopyFileForm);
}

// On acceptance returns the program file first and its parameter second.
std::optional<std::pair<AnsiString, AnsiString>> TDesignerEditDialogs::EditProgram(const AnsiString& file,
                                                                                   const AnsiString& parameter)
{
    if (!dialogs_.FileForm->Execute(file, parameter))
        return std::nullopt;
    return std::make_pair(dialogs_.FileForm->FileName, dialogs_.FileForm->Parameter);
}

// The load list goes out and comes back as a whole string list, and the caller assigns it back.
std::optional<TStrings> TDesignerEditDialogs::EditLoadList(const TStrings& pairs)
{
    if (!dialogs_.ObjectSettingForm->Execute(pairs))
        return std::nullopt;
    return dialogs_.ObjectSettingForm->Settings;
}

// A control that is not a rich text box is refused without opening a dialog. The form writes into
// the object only after acceptance, through StoreInto.
bool TDesignerEditDialogs::EditRichText(TControl& richText)
{
    auto* object = dynamic_cast<TMRichTextBox*>(&richText);
    if (!object || !dialogs_.RichTextBoxForm->Execute(*object))
        return false;
    dialogs_.RichTextBoxForm->StoreInto(*object);
    return true;
}

namespace {

// The editor's items into the list's own collection, field by field: the two list kinds keep
// items of their own classes.
template <class Items>
void CopyItems(const MyListBox::TImageItems& from, Items& to)
{
    // Clearing first means the list ends with exactly the editor's items, in the editor's order.
    to.Clear();
    for (int i = 0; i < from.Count(); ++i) {
        const MyListBox::TImageItem* source = from.GetItem(i);
        auto* item = to.Add();
        item->SetFont(source->Font);
        item->ClickAction = source->ClickAction;
        item->Caption = source->Caption;
        item->Files = source->Files;
        item->Parameter = source->Parameter;
        item->SetPicture(source->Picture);
        item->Close = source->Close;
        item->SetObjectLoadFile(source->ObjectLoadFile);
    }
}

// The editor's sizes and switches into the list, then its items.
template <class List>
void TakeItems(TItemEditorForm& editor, List& list)
{
    // The item height goes through its setter, while the other sizes and switches are plain
    // fields.
    list.SetItemHeight(editor.ItemHeight);
    list.ImageHeight = editor.ImageHeight;
    list.ImageWidth = editor.ImageWidth;
    list.AllFont = editor.AllFont;
    list.Distance = editor.Distance;
    CopyItems(editor.Items(), list.ImageItems);
    // The list's own items are synced from the image items only after those have been replaced, so
    // this call must stay last.
    list.SyncItemsWithImageItems();
}

}  // namespace

// Tries each list kind in turn. The editor is seeded with the list's current font, sizes and
// items, and on acceptance all of them are taken back. Any other control returns false without
// opening the editor.
bool TDesignerEditDialogs::EditItems(TControl& control)
{
    TItemEditorForm& editor = *dialogs_.ItemEditorForm;
    if (auto* list = dynamic_cast<TMyListBox*>(&control)) {
        if (!editor.EditListBoxItems(list->Font(), list->AllFont, list->Distance, list->ItemHeight(),
                                     list->ImageHeight, list->ImageWidth, list->ImageItems))
            return false;
        TakeItems(editor, *list);
        return true;
    }
    if (auto* dropDown = dynamic_cast<TMyDropDownList*>(&control)) {
        if (!editor.EditDropDownItems(dropDown->Font(), dropDown->AllFont, dropDown->Distance, dropDown->ItemHeight(),
                                      dropDown->ImageHeight, dropDown->ImageWidth, dropDown->ImageItems))
            return false;
        TakeItems(editor, *dropDown);
        return true;
    }
    return false;
}

// With no current page nothing happens. A null icon is passed on as it is to both places.
void TDesignerEditDialogs::SetPageIcon(const TGraphic* icon)
{
    A_CForm* page = main_.Session().CurrentPage();
    if (!page)
        return;
    // The main page's icon is the disc's icon too.
    if (page->TabName == "MainPage")
        main_.Session().CDIcon().SetGraphic(icon);
    // The design form's icon image is set only when the page's form is an edit form.
    if (auto* form = dynamic_cast<TEditForm*>(page->Form.data()))
        form->PageIconImage->Picture().SetGraphic(icon);
}
