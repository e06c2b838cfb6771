/*
 * Edits a list of image items, each with a caption, font, picture, click action, target,
 * parameter, close flag and load list, together with the item height and image sizes. Begin resets
 * the controls, EditListBoxItems or EditDropDownItems copies the caller's items into
 * ListBox->ImageItems as working copies, and Run shows the dialog modally. Selecting an item shows
 * its fields through ListBoxClick and ShowItem. Each change handler writes back to SelectedItem
 * unless filling_ is set, which guards every programmatic refill. Only OK copies the working items
 * into items_, which Items() exposes; the folder, file, load list and image dialogs are borrowed
 * by reference.
 */
#include "designer/ItemEditorForm.h"

#include <algorithm>

#include "classlib/FontDialog.h"
#include "classlib/Panel.h"
#include "classlib/StdImage.h"
#include "classlib/StdLists.h"
#include "classlib/SysUtils.h"
#include "classlib/UpDown.h"
#include "designer/ActionControls.h"
#include "designer/ActionNames.h"
#include "designer/CopyFileForm.h"
#include "designer/CopyIn.h"
#include "designer/EditorHost.h"
#include "designer/FileForm.h"
#include "designer/ImageEditorForm.h"
#include "designer/ObjectSettingForm.h"
#include "objects/MyListBox.h"
#include "project/PageRecord.h"

namespace {

TPanel* MakeGroup(TItemEditorForm& form, const AnsiString& name, const AnsiString& caption, int left, int top,
                  int width, int height)
{
    // The panel and its title label are both owned by the form; the title is named after the group
    // plus "Caption".
    auto* group = new TPanel(&form);
    group->SetName(name);
    group->SetCaption("");
    group->SetBevelOuter(bvLowered);
    group->SetBounds(left, top, width, height);
    group->SetParent(&form);
    auto* title = new TLabel(&form);
    title->SetName(name + "Caption");
    title->SetCaption(caption);
    title->SetLeft(6);
    title->SetTop(2);
    title->SetParent(group);
    return group;
}

// A group and the captions on it, its title included, look as the group is, as the class
// library's group box greys its caption; the controls in it follow the group by themselves.
void SetGroupEnabled(TPanel& group, bool enabled)
{
    group.SetEnabled(enabled);
    // Only the group's direct TLabel children are greyed here.
    for (int i = 0; i < group.ControlCount(); ++i)
        if (auto* label = dynamic_cast<TLabel*>(group.Controls(i)))
            label->SetEnabled(enabled);
}

}  // namespace


const TPropTable& TItemEditorForm::StaticProps() { return TDialogForm::StaticProps(); }

TItemEditorForm::TItemEditorForm(TComponent* owner, IEditorHost& host, TCopyFileForm& folderPicker,
                                 TFileForm& filePicker, TObjectSettingForm& loadListEditor,
                                 TImageEditorForm& imageEditor)
    : TDialogForm(owner, "ItemEditorForm", "Item Editor", 665, 526, bsSingle), host_(host),
      folderPicker_(folderPicker), filePicker_(filePicker), loadListEditor_(loadListEditor),
      imageEditor_(imageEditor)
{
    SetBorderIcons(BorderIconBit(biSystemMenu));
    // The list is owner-drawn at a fixed height, and its ImageItems hold the items being edited.
    ListBox = Place(new TMyListBox(this), "ListBox", 8, 8, 337, 457);
    ListBox->SetStyle(lbOwnerDrawFixed);
    ListBox->SetVisible(true);
    ListBox->OnClick = [this](TComponent*) { ListBoxClick(); };
    // items_ is the result collection, separate from ListBox->ImageItems, so edits reach it only
    // on OK.
    items_ = std::make_unique<MyListBox::TImageItems>(*ListBox);
    Button1 = AddButton("Button1", "Add Item", 8, 474, 80);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Button2 = AddButton("Button2", "Delete Item", 94, 474, 80);
    Button2->OnClick = [this](TComponent*) { Button2Click(); };
    Button_Clear = AddButton("Button_Clear", "Clear Item", 180, 474, 80);
    Button_Clear->OnClick = [this](TComponent*) { ButtonClearClick(); };
    SpeedButton1 = AddButton("SpeedButton1", "Up", 270, 474, 36);
    SpeedButton1->OnClick = [this](TComponent*) { MoveItem(-1); };
    SpeedButton2 = AddButton("SpeedButton2", "Down", 309, 474, 36);
    SpeedButton2->OnClick = [this](TComponent*) { MoveItem(1); };

    // Builds a "Height" label, an edit and arrows bounded 1 to kMaxSize. A click on the arrows
    // refreshes the preview, but typing in the edit does not.
    auto upDown = [this](TPanel* group, const char* labelName, const char* editName, const char* upDownName,
                         int top, TEdit*& edit, TUpDown*& control) {
        AddLabel(labelName, "Height", 10, top + 4, group);
        edit = AddEdit(editName, 60, top, 60, group);
        control = Place(new TUpDown(this), upDownName, 120, top, 17, 21, group);
        control->SetMin(1);
        control->SetMax(kMaxSize);
        control->SetAssociate(edit);
        control->OnClick = [this](TComponent*, TUDBtnType) { PreviewSizesChanged(); };
    };
    GroupBox2 = MakeGroup(*this, "GroupBox2", "Item Positon", 356, 8, 300, 60);
    upDown(GroupBox2, "ItemPosLabel", "Edit4", "UpDown1", 24, Edit4, UpDown1);
    CheckBox2 = AddCheckBox("CheckBox2", "AllFont", 150, 26, 70, GroupBox2);
    CheckBox2->OnClick = [this](TComponent*) { PreviewSizesChanged(); };
    CheckBox3 = AddCheckBox("CheckBox3", "Distance", 220, 26, 75, GroupBox2);
    CheckBox3->OnClick = [this](TComponent*) { PreviewSizesChanged(); };
    GroupBox3 = MakeGroup(*this, "GroupBox3", "Item Image Position", 356, 74, 300, 60);
    upDown(GroupBox3, "Label_height", "Edit5", "UpDown3", 24, Edit5, UpDown3);
    AddLabel("Label_width", "Width", 150, 28, GroupBox3);
    Edit6 = AddEdit("Edit6", 200, 24, 60, GroupBox3);
    // The width arrows are built by hand because the lambda always captions its label "Height".
    UpDown4 = Place(new TUpDown(this), "UpDown4", 260, 24, 17, 21, GroupBox3);
    UpDown4->SetMin(1);
    UpDown4->SetMax(kMaxSize);
    UpDown4->SetAssociate(Edit6);
    UpDown4->OnClick = [this](TComponent*, TUDBtnType) { PreviewSizesChanged(); };

    GroupBox1 = MakeGroup(*this, "GroupBox1", "Item Properties", 356, 140, 300, 325);
    AddLabel("Label1", "Caption", 10, 28, GroupBox1);
    Edit_caption = AddEdit("Edit_caption", 80, 24, 210, GroupBox1);
    // The caption is trimmed before it is stored. Resync redraws the list, since the caption is
    // part of the shown row.
    Edit_caption->OnChange = [this](TComponent*) {
        if (MyListBox::TImageItem* item = SelectedItem(); item && !filling_) {
            item->Caption = Trim(Edit_caption->Text());
            Resync();
        }
    };
    // Panel1 shows the selected item's font as a sample; clicking it opens the font dialog as
    // Button5 does.
    Panel1 = Place(new TPanel(this), "Panel1", 10, 56, 180, 30, GroupBox1);
    Panel1->SetCaption("Font");
    Panel1->OnClick = [this](TComponent*) { Button5Click(); };
    Button5 = AddButton("Button5", "Select Font", 200, 58, 90, 25, GroupBox1);
    Button5->OnClick = [this](TComponent*) { Button5Click(); };
    // The picture in a sunken frame, so that an item without one still shows where it goes.
    Panel2 = Place(new TPanel(this), "Panel2", 8, 92, 93, 93, GroupBox1);
    Panel2->SetCaption("");
    Panel2->SetBevelOuter(bvLowered);
    Panel2->OnClick = [this](TComponent*) { Button4Click(); };
    Image1 = Place(new TImage(this), "Image1", 2, 2, 89, 89, Panel2);
    Image1->SetStretch(true);
    Image1->OnClick = [this](TComponent*) { Button4Click(); };
    Button4 = AddButton("Button4", "Select Image", 110, 158, 90, 25, GroupBox1);
    Button4->OnClick = [this](TComponent*) { Button4Click(); };
    AddLabel("Label3", "Click Action", 10, 200, GroupBox1);
    ComboBox1 = Place(new TComboBox(this), "ComboBox1", 90, 196, 200, 21, GroupBox1);
    // A drop-down list, so only the actions it holds can be chosen.
    ComboBox1->SetStyle(csDropDownList);
    ComboBox1->SetDropDownCount(16);
    ComboBox1->OnClick = [this](TComponent*) { ComboBox1Change(); };
    Label2 = AddLabel("Label2", "File", 10, 232, GroupBox1);
    Edit1 = AddEdit("Edit1", 90, 228, 170, GroupBox1);
    // Hidden at first; LayOutActionControls decides which of the target controls appear for an
    // action.
    Edit1->SetVisible(false);
    Edit1->OnChange = [this](TComponent*) {
        // Skipped while Edit1 is disabled, so text shown in a disabled edit never reaches the
        // item.
        if (MyListBox::TImageItem* item = SelectedItem(); item && !filling_ && Edit1->Enabled())
            item->Files = Trim(Edit1->Text());
    };
    ComboBox2 = Place(new TComboBox(this), "ComboBox2", 90, 228, 200, 21, GroupBox1);
    ComboBox2->SetStyle(csDropDown);  // a name may be typed as well as chosen
    ComboBox2->SetDropDownCount(16);
    ComboBox2->OnChange = [this](TComponent*) {
        if (MyListBox::TImageItem* item = SelectedItem(); item && !filling_)
            item->Files = ComboBox2->Text();
    };
    Button3 = AddButton("Button3", "...", 265, 228, 25, 21, GroupBox1);
    Button3->OnClick = [this](TComponent*) { Button3Click(); };
    CheckBox1 = AddCheckBox("CheckBox1", "Close", 10, 264, 70, GroupBox1);
    CheckBox1->SetAlignment(taLeftJustify);
    CheckBox1->OnClick = [this](TComponent*) {
        if (MyListBox::TImageItem* item = SelectedItem(); item && !filling_)
            item->Close = CheckBox1->Checked();
    };
    // Holds the parameter, which is shown but kept hidden here.
    Edit3 = AddEdit("Edit3", 90, 290, 170, GroupBox1);
    Edit3->SetVisible(false);
    Button6 = AddButton("Button6", "&Ok", 500, 490);
    // The check boxes and arrow positions are copied into the public fields. items_ is then
    // rebuilt field by field from the working items, so the caller reads the result from Items()
    // after Run returns true.
    Button6->OnClick = [this](TComponent*) {
        Accepted = true;
        AllFont = CheckBox2->Checked();
        Distance = CheckBox3->Checked();
        ItemHeight = UpDown1->Position();
        ImageHeight = UpDown3->Position();
        ImageWidth = UpDown4->Position();
        items_->Clear();
        for (int i = 0; i < ListBox->ImageItems.Count(); ++i)
            CopyItemFields(*ListBox->ImageItems.GetItem(i), *items_->Add());
        CloseWith(mrOk);
    };
    Button7 = AddButton("Button7", "&Cancel", 582, 490);
    // Cancel leaves items_ with whatever it held before.
    Button7->OnClick = [this](TComponent*) {
        Accepted = false;
        CloseWith(mrCancel);
    };
    SetDefaultButton(Button6);
    SetCancelButton(Button7);
}

TItemEditorForm::~TItemEditorForm() = default;

MyListBox::TImageItems& TItemEditorForm::Items() { return *items_; }

// Callers treat a null result as no selection.
MyListBox::TImageItem* TItemEditorForm::SelectedItem() const { return ListBox->ImageItems.ItemOf(ListBox->ItemIndex()); }

// The selection index is taken before the list is rebuilt from ImageItems and set again
// afterwards.
void TItemEditorForm::Resync()
{
    const int index = ListBox->ItemIndex();
    ListBox->SyncItemsWithImageItems();
    ListBox->SetItemIndex(index);
    ListBox->update();
}

void TItemEditorForm::Begin(const TFont& font, bool allFont, bool distance, int itemHeight, int imageHeight,
                            int imageWidth)
{
    // filling_ is set for the whole reset, so the setters below do not write into any item.
    Accepted = false;
    filling_ = true;
    Edit_caption->SetText("");
    ComboBox1->SetItems(ActionNames());
    ComboBox2->SetItems(TStrings());
    CheckBox1->SetChecked(false);
    // Values are held to 1..kMaxSize; for example, an itemHeight of 0 is shown as 1.
    UpDown1->SetPosition(std::clamp(itemHeight, 1, kMaxSize));
    UpDown3->SetPosition(std::clamp(imageHeight, 1, kMaxSize));
    UpDown4->SetPosition(std::clamp(imageWidth, 1, kMaxSize));
    CheckBox2->SetChecked(allFont);
    CheckBox3->SetChecked(distance);
    ListBox->SetFont(font);
    ListBox->AllFont = allFont;
    ListBox->Distance = distance;
    // The working items are emptied here, and the Edit functions copy the caller's items in after
    // this.
    ListBox->ImageItems.Clear();
    filling_ = false;
}

bool TItemEditorForm::Run()
{
    // The preview sizes come from the arrows, so the values held in Begin are the ones used.
    ListBox->SetItemHeight(UpDown1->Position());
    ListBox->ImageHeight = UpDown3->Position();
    ListBox->ImageWidth = UpDown4->Position();
    ListBox->SyncItemsWithImageItems();
    // Nothing is selected at start; ShowItem with "None" lays out the target controls for an empty
    // selection.
    ListBox->SetItemIndex(-1);
    UpdateButtons();
    ShowItem(1, "None", "", "", false, "");
    ShowModal();
    return Accepted;
}

bool TItemEditorForm::EditListBoxItems(const TFont& font, bool allFont, bool distance, int itemHeight,
                                       int imageHeight, int imageWidth, const MyListBox::TImageItems& items)
{
    // The list-box variant also clears the parameter edit, the font sample and the picture before
    // Begin.
    Edit3->SetText("");
    Panel1->SetFont(TFont());
    Image1->Picture().Clear();
    Begin(font, allFont, distance, itemHeight, imageHeight, imageWidth);
    for (int i = 0; i < items.Count(); ++i)
        CopyItemFields(*items.GetItem(i), *ListBox->ImageItems.Add());
    return Run();
}

bool TItemEditorForm::EditDropDownItems(const TFont& font, bool allFont, bool distance, int itemHeight,
                                        int imageHeight, int imageWidth, const MyDropDownList::TImageItems& items)
{
    Begin(font, allFont, distance, itemHeight, imageHeight, imageWidth);
    for (int i = 0; i < items.Count(); ++i)
        CopyItemFields(*items.GetItem(i), *ListBox->ImageItems.Add());
    return Run();
}

void TItemEditorForm::UpdateButtons()
{
    const int count = ListBox->ImageItems.Count();
    const int index = ListBox->ItemIndex();
    const bool selected = index >= 0 && index < count;
    Button_Clear->SetEnabled(count > 0);
    // With one item or none, nothing can move. For example, with 3 items and index 2 selected, Up
    // is enabled and Down is not.
    if (count <= 1) {
        SpeedButton1->SetEnabled(false);
        SpeedButton2->SetEnabled(false);
    } else {
        SpeedButton1->SetEnabled(index != 0);
        SpeedButton2->SetEnabled(index != count - 1);
    }
    Button2->SetEnabled(selected);
    // The property group, and its captions, are usable only while an item is selected.
    SetGroupEnabled(*GroupBox1, selected);
}

void TItemEditorForm::ShowItem(int mode, const AnsiString& action, const AnsiString& target,
                               const AnsiString& parameter, bool close, const AnsiString& loadList)
{
    filling_ = true;
    // Modes 0 and 1 refill the fields from the arguments; any other mode, such as the -1 from
    // ComboBox1Change, only lays the controls out.
    if (mode == 0 || mode == 1) {
        ComboBox1->SetItemIndex(IndexOfExact(ComboBox1->Items(), action));
        Edit1->SetText("");
        Edit3->SetText(parameter);
        CheckBox1->SetChecked(close);
        ComboBox2->SetItems(TStrings());
        // List actions offer the target names the host gives for that action, with the stored
        // target selected.
        if (IsListAction(action)) {
            const TStrings names = ActionTargetNames(host_, action);
            ComboBox2->SetItems(names);
            ComboBox2->SetItemIndex(IndexOfExact(names, target));
            // A typed name that no entry carries is shown as it was typed.
            if (ComboBox2->ItemIndex() < 0)
                ComboBox2->SetText(target);
        } else if (action == "Open File/Run Program") {
            Edit1->SetText(SettingOrNone(target));
        } else if (action == "Load File For Objects") {
            Edit1->SetText(SettingOrNone(loadList));
        } else {
            Edit1->SetText(target);
        }
    }
    const A_CForm* page = host_.CurrentPage();
    // "Back MainPage" has no row of its own for items: it shows the layout of "None".
    const AnsiString layout = SameText(action, "Back MainPage") ? AnsiString("None") : action;
    // The page's tab name goes to the layout as well, or an empty name when the host has no
    // current page.
    LayOutActionControls({Label2, Edit1, ComboBox2, Button3, Edit3, CheckBox1}, layout,
                         page ? page->TabName : AnsiString(), close);
    filling_ = false;
}

void TItemEditorForm::ListBoxClick()
{
    UpdateButtons();
    MyListBox::TImageItem* item = SelectedItem();
    if (!item)
        return;
    // filling_ keeps these setters from writing back into the item while they show it. ShowItem
    // sets and clears the flag itself.
    filling_ = true;
    Edit_caption->SetText(item->Caption);
    Image1->Picture().Assign(item->Picture);
    Panel1->SetFont(item->Font);
    filling_ = false;
    // The load list is shown as its trimmed comma text.
    ShowItem(1, item->ClickAction, item->Files, item->Parameter, item->Close, Trim(item->ObjectLoadFile.CommaText()));
}

void TItemEditorForm::Button1Click()
{
    // The new item is appended, selected and shown, so its fields can be edited at once.
    MyListBox::TImageItem* item = ListBox->ImageItems.Add();
    item->Caption = "New Item";
    item->ClickAction = "None";
    item->Picture.Clear();
    item->Close = false;
    ListBox->SyncItemsWithImageItems();
    ListBox->SetItemIndex(ListBox->ImageItems.Count() - 1);
    ListBoxClick();
}

void TItemEditorForm::Button2Click()
{
    const int index = ListBox->ItemIndex();
    if (index < 0 || index >= ListBox->ImageItems.Count())
        return;
    ListBox->ImageItems.Delete(index);
    ListBox->SyncItemsWithImageItems();
    // The same index stays selected, or the last item when the deleted one was last. For example,
    // deleting index 2 of 3 selects 1; deleting the only item selects -1, and nothing is shown.
    ListBox->SetItemIndex(std::min(index, ListBox->ImageItems.Count() - 1));
    UpdateButtons();
    if (SelectedItem())
        ListBoxClick();
}

void TItemEditorForm::ButtonClearClick()
{
    // "Clear Item" empties the items themselves, so the preview and OK agree.
    ListBox->ImageItems.Clear();
    ListBox->SyncItemsWithImageItems();
    ListBox->SetItemIndex(-1);
    UpdateButtons();
    ShowItem(1, "None", "", "", false, "");
}

void TItemEditorForm::MoveItem(int by)
{
    const int index = ListBox->ItemIndex();
    const int other = index + by;
    // Both indexes must lie inside the list. For example, Up on index 0 gives other -1 and
    // returns.
    if (index < 0 || other < 0 || other >= ListBox->ImageItems.Count() || index >= ListBox->ImageItems.Count())
        return;
    // The two items swap by copying fields through a temporary, so each object stays in its slot.
    MyListBox::TImageItem held;
    CopyItemFields(*ListBox->ImageItems.GetItem(index), held);
    CopyItemFields(*ListBox->ImageItems.GetItem(other), *ListBox->ImageItems.GetItem(index));
    CopyItemFields(held, *ListBox->ImageItems.GetItem(other));
    ListBox->SyncItemsWithImageItems();
    ListBox->SetItemIndex(other);
    ListBox->update();
    ListBoxClick();
}

void TItemEditorForm::ComboBox1Change()
{
    MyListBox::TImageItem* item = SelectedItem();
    if (!item)
        return;
    const AnsiString action = ComboBox1->Text();
    // "Back MainPage" is refused unless the current page's tab is a sub-page. The combo is then
    // set back to the item's own action under filling_, so no change reaches the item.
    if (A_CForm* page = host_.CurrentPage();
        page && SameText(action, "Back MainPage") && !IsSubPageTab(page->TabName)) {
        MessageService().MessageBox(BackMainPageRefusal(action), "Information", MB_OK | MB_ICONINFORMATION);
        filling_ = true;
        ComboBox1->SetItemIndex(IndexOfExact(ComboBox1->Items(), item->ClickAction));
        filling_ = false;
        return;
    }
    filling_ = true;
    Edit1->SetText("");
    Edit3->SetText("");
    ComboBox2->SetItemIndex(-1);
    // A new action discards the item's previous target and load list.
    item->Files.clear();
    item->ObjectLoadFile.Clear();
    // "None" and the list actions get their target names; the two file actions start their edit at
    // "[None]".
    if (action == "None" || IsListAction(action))
        ComboBox2->SetItems(ActionTargetNames(host_, action));
    else if (action == "Open File/Run Program" || action == "Load File For Objects")
        Edit1->SetText("[None]");
    filling_ = false;
    // Mode -1 only lays out the controls. The item's close flag and action are set after it, with
    // Close reset to false.
    ShowItem(-1, action, "", "", false, "");
    item->Close = false;
    item->ClickAction = action;
}

void TItemEditorForm::Button3Click()
{
    MyListBox::TImageItem* item = SelectedItem();
    if (!item)
        return;
    const AnsiString project = host_.ProjectFolder();
    const AnsiString action = ComboBox1->Text();
    // When the label reads "Folder", a folder is picked. A folder outside the project is ignored,
    // and an empty project reference is stored as a single backslash.
    if (Label2->Caption() == "Folder") {
        if (!folderPicker_.Execute(project, "1") || folderPicker_.SelectedFolder.empty() ||
            !IsInsideProject(folderPicker_.SelectedFolder, project))
            return;
        const AnsiString reference = ProjectReference(folderPicker_.SelectedFolder, project);
        Edit1->SetText(reference.empty() ? "\\" : reference);
        item->Files = Edit1->Text();
    } else if (action == "Load File For Objects") {
        // The load list is edited on its own dialog; the item takes its settings, and the edit
        // shows them under filling_.
        if (!loadListEditor_.Execute(item->ObjectLoadFile))
            return;
        item->SetObjectLoadFile(loadListEditor_.Settings);
        filling_ = true;
        Edit1->SetText(SettingOrNone(loadListEditor_.Settings.Text()));
        filling_ = false;
    } else if (action == "Open File/Run Program") {
        // The file picker starts from the item's file and the trimmed parameter, and both come
        // back into the item.
        if (!filePicker_.Execute(item->Files, Trim(Edit3->Text())))
            return;
        item->Files = filePicker_.FileName;
        item->Parameter = filePicker_.Parameter;
        filling_ = true;
        Edit3->SetText(filePicker_.Parameter);
        Edit1->SetText(SettingOrNone(filePicker_.FileName));
        filling_ = false;
    } else {
        // Any other action opens a file from the project folder. The file is stored only when
        // CopyIntoProject returns a reference for it.
        FileDialogOptions options;
        options.InitialDir = project;
        if (!DialogService().OpenFile(options))
            return;
        if (const auto reference = CopyIntoProject(options.FileName, project, folderPicker_)) {
            Edit1->SetText(*reference);
            item->Files = *reference;
        }
    }
}

void TItemEditorForm::Button4Click()
{
    MyListBox::TImageItem* item = SelectedItem();
    // Filter kind 1 offers every picture type. A cancelled editor leaves the item unchanged.
    if (!item || !imageEditor_.Execute(item->Picture.Graphic(), 1))
        return;
    // After OK with Clear, Graphic() is null, so the item's picture and the preview are both
    // cleared.
    item->Picture.SetGraphic(imageEditor_.Graphic());
    Image1->Picture().SetGraphic(imageEditor_.Graphic());
    Resync();
}

void TItemEditorForm::Button5Click()
{
    // The dialog starts from the sample's font; the chosen font is dropped when no item is
    // selected.
    TFont chosen = Panel1->Font();
    if (!FontDialogService().PickFont(chosen))
        return;
    MyListBox::TImageItem* item = SelectedItem();
    if (!item)
        return;
    item->SetFont(chosen);
    Panel1->SetFont(chosen);
    // The list is repainted so the item is drawn in its new font.
    ListBox->update();
}

void TItemEditorForm::PreviewSizesChanged()
{
    // The preview follows the boxes at once (their position after the click).
    ListBox->SetItemHeight(UpDown1->Position());
    ListBox->ImageHeight = UpDown3->Position();
    ListBox->ImageWidth = UpDown4->Position();
    // The font and spacing options reach the list at once as well, before Resync redraws it.
    ListBox->AllFont = CheckBox2->Checked();
    ListBox->Distance = CheckBox3->Checked();
    Resync();
}
