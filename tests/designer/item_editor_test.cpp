// The item editor: it edits a copy of a list's items in a preview of the list class itself, swaps,
// adds, deletes and clears items, lays the action controls out by the action editor's rules, and
// leaves the object alone.
#include <QTemporaryDir>

#include "classlib/Panel.h"
#include "classlib/StdImage.h"
#include "classlib/StdLabel.h"
#include "classlib/UpDown.h"
#include "designer/CopyFileForm.h"
#include "designer/FileForm.h"
#include "designer/ImageEditorForm.h"
#include "designer/ItemEditorForm.h"
#include "designer/ObjectSettingForm.h"
#include "designer/SelectObjectForm.h"
#include "objects/MyDropDownList.h"
#include "objects/MyListBox.h"
#include "tests/designer/DialogTestKit.h"
#include "tests/designer/EditorHostFake.h"
#include "tests/designer/HostNameSamples.h"

namespace {

// Fixture holding one three-item list box and one item editor, wired to the pickers and host fakes
// it needs. Each test queues steps in Script() that run while the dialog is open, then checks what
// the dialog returned.
class ItemEditorTest : public DialogTest {
protected:
    ItemEditorTest()
    {
        // The host offers exactly one subpage, so the action test can compare the editor's target
        // list with these lines.
        host.SubPages.Lines = {"Sub1"};
        list = std::make_unique<TMListBox>(nullptr);
        // Appends an item to the fixture's own list and returns it, so a caller can set one field
        // beyond the four shared ones.
        auto add = [&](const char* caption, const char* action, const char* files, bool close) {
            MyListBox::TImageItem* item = list->ImageItems.Add();
            item->Caption = caption;
            item->ClickAction = action;
            item->Files = files;
            item->Close = close;
            return item;
        };
        // The first item alone carries a load-file line and the second alone a font name, so a
        // swap of the two shows whether those fields travel with the item.
        add("First", "Visit Website", "www.example.com", true)->ObjectLoadFile.Lines = {"Image1=\\a b.jpg"};
        add("Second", "Open File/Run Program", "\\setup.exe", false)->Font.Name = "Arial";
        add("Third", "None", "", false);
    }
    // Queues one step to run inside the dialog, then opens it on the list's items with item height
    // 20, image height 16 and image width 16. The two flags land in AllFont and Distance, as the
    // size test shows. Returns what the dialog returns: true for OK, false for Cancel.
    bool Edit(std::function<void(QWidget&)> step)
    {
        Script().Steps.push_back(std::move(step));
        return editor.EditListBoxItems(list->Font(), false, true, 20, 16, 16, list->ImageItems);
    }
    // Setting the index and then calling the click handler makes the editor's fields load that
    // item, as a click on the row would.
    void Select(int index)
    {
        editor.ListBox->SetItemIndex(index);
        editor.ListBoxClick();
    }
    // Reads the editor's preview list, which holds the copy being edited, not the fixture's list.
    MyListBox::TImageItem& Preview(int index) { return *editor.ListBox->ImageItems.GetItem(index); }

    FakeEditorHost host;
    std::unique_ptr<TMListBox> list;
    // Members are built in declaration order, so every picker exists before the forms that take it
    // by reference below.
    TCopyFileForm folderPicker{nullptr};
    TFileForm filePicker{nullptr, host, folderPicker};
    TSelectObjectForm selectObject{nullptr, host, folderPicker};
    TObjectSettingForm loadList{nullptr, selectObject};
    TImageEditorForm imageEditor{nullptr};
    TItemEditorForm editor{nullptr, host, folderPicker, filePicker, loadList, imageEditor};
};

TEST_F(ItemEditorTest, ButtonsFollowTheItemsAndTheSelection)
{
    EXPECT_EQ(editor.Caption(), "Item Editor");
    EXPECT_EQ(editor.ClientWidth(), 665);
    EXPECT_EQ(editor.ClientHeight(), 526);
    // selected is the preview's item index, with -1 for no selection; the five flags are the
    // enabled states expected for Clear, Up, Down, Delete and the item group.
    struct Case {
        int items, selected;
        bool clear, up, down, remove, group;
    } cases[] = {
        {0, -1, false, false, false, false, false},
        {1, 0, true, false, false, true, true},
        {3, 0, true, false, true, true, true},
        {3, 1, true, true, true, true, true},
        {3, 2, true, true, false, true, true},
        {3, -1, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.items) + " items, selected " + std::to_string(c.selected));
        // Each case rebuilds the preview's items, then syncs the visible rows with them, so that
        // setting the index selects a row that exists.
        editor.ListBox->ImageItems.Clear();
        for (int i = 0; i < c.items; ++i)
            editor.ListBox->ImageItems.Add()->Caption = "Item";
        editor.ListBox->SyncItemsWithImageItems();
        editor.ListBox->SetItemIndex(c.selected);
        // No dialog is running here, so the button states are recomputed by a direct call.
        editor.UpdateButtons();
        EXPECT_EQ(editor.Button_Clear->Enabled(), c.clear);
        EXPECT_EQ(editor.SpeedButton1->Enabled(), c.up);
        EXPECT_EQ(editor.SpeedButton2->Enabled(), c.down);
        EXPECT_EQ(editor.Button2->Enabled(), c.remove);
        EXPECT_EQ(editor.GroupBox1->Enabled(), c.group);
        // The group's title and the captions in it grey with the group, as its lists and edits do.
        for (const char* caption : {"GroupBox1Caption", "Label1", "Label3"})
            EXPECT_EQ(Find<TLabel>(editor, caption)->Enabled(), c.group) << caption;
        EXPECT_EQ(editor.ComboBox1->isEnabled(), c.group);
    }
}

TEST_F(ItemEditorTest, OkReturnsEditedCopiesAndTheObjectStaysAsItWas)
{
    // One session: swap, rename, add and delete, then OK. The fixture's list must come through
    // unchanged.
    ASSERT_TRUE(Edit([&](QWidget& w) {
        EXPECT_EQ(editor.ListBox->Items().Lines, (std::vector<AnsiString>{"First", "Second", "Third"}));
        EXPECT_EQ(editor.ComboBox1->Text(), "None");
        Select(0);
        EXPECT_EQ(editor.Edit_caption->Text(), "First");
        EXPECT_EQ(editor.Edit1->Text(), "www.example.com");
        EXPECT_TRUE(editor.CheckBox1->Checked());
        // Moving down swaps every field, the font included; the selection moves along.
        PressButton(w, "SpeedButton2");
        EXPECT_EQ(editor.ListBox->ItemIndex(), 1);
        EXPECT_EQ(Preview(0).Caption, "Second");
        EXPECT_EQ(Preview(0).Font.Name, "Arial");
        EXPECT_EQ(Preview(1).ClickAction, "Visit Website");
        EXPECT_EQ(Preview(1).ObjectLoadFile.Lines, std::vector<AnsiString>{"Image1=\\a b.jpg"});
        // The leading and trailing spaces are trimmed before the caption is stored, and the
        // visible row takes the new caption at once.
        TypeText(*editor.Edit_caption, "  Renamed ");
        EXPECT_EQ(Preview(1).Caption, "Renamed");
        EXPECT_EQ(editor.ListBox->Items()[1], "Renamed");
        // Add appends "New Item" after the three items and selects it at index 3; Delete then
        // removes the selected item, leaving three.
        PressButton(w, "Add Item");
        EXPECT_EQ(editor.ListBox->ItemIndex(), 3);
        EXPECT_EQ(Preview(3).Caption, "New Item");
        PressButton(w, "Delete Item");
        EXPECT_EQ(editor.ListBox->ImageItems.Count(), 3);
        PressButton(w, "Ok");
    }));
    // Items() holds the dialog's result: the edited copy in its new order, with the renamed item
    // still keeping the first item's file and Close flag.
    ASSERT_EQ(editor.Items().Count(), 3);
    EXPECT_EQ(editor.Items().GetItem(0)->Caption, "Second");
    EXPECT_EQ(editor.Items().GetItem(1)->Caption, "Renamed");
    EXPECT_EQ(editor.Items().GetItem(1)->Files, "www.example.com");
    EXPECT_TRUE(editor.Items().GetItem(1)->Close);
    EXPECT_EQ(list->ImageItems.GetItem(0)->Caption, "First");  // the object is the caller's to change

    // Cancel after edits: false, and the next use shows the object's items again.
    EXPECT_FALSE(Edit([&](QWidget& w) {
        // Clear empties the copy, and Cancel must discard it.
        PressButton(w, "Clear Item");
        PressButton(w, "Cancel");
    }));
    // The next session starts again from the fixture's three items, so the Cancel above did not
    // reach them.
    ASSERT_TRUE(Edit([&](QWidget& w) {
        EXPECT_EQ(editor.ListBox->ImageItems.Count(), 3);
        PressButton(w, "Clear Item");  // empties the items themselves: OK returns none
        EXPECT_FALSE(editor.Button_Clear->Enabled());
        PressButton(w, "Ok");
    }));
    EXPECT_EQ(editor.Items().Count(), 0);
}

// Worked clamps: an item height of 5000 sets the arrows to 1000 and one step down gives 999; an
// image height of 0 becomes 1; an image width of 16 steps up to 17. Each arrow click reaches the
// preview before OK.
TEST_F(ItemEditorTest, SizesAreClampedAndThePreviewFollowsTheArrowsAtOnce)
{
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(editor.UpDown1->Position(), 1000);
        EXPECT_EQ(editor.UpDown3->Position(), 1);
        editor.UpDown4->Click(btNext);
        EXPECT_EQ(editor.ListBox->ImageWidth, 17);
        editor.UpDown1->Click(btPrev);
        EXPECT_EQ(editor.ListBox->ItemHeight(), 999);
        PressButton(w, "Ok");
    });
    // The arguments are font, AllFont, Distance, item height, image height, image width and items.
    ASSERT_TRUE(editor.EditListBoxItems(list->Font(), true, false, 5000, 0, 16, list->ImageItems));
    EXPECT_EQ(editor.ItemHeight, 999);
    EXPECT_EQ(editor.ImageHeight, 1);
    EXPECT_EQ(editor.ImageWidth, 17);
    EXPECT_TRUE(editor.AllFont);
    EXPECT_FALSE(editor.Distance);
}

TEST_F(ItemEditorTest, ChangingTheActionEmptiesTheTargetAtOnceAndBackMainPageFollowsThePage)
{
    ASSERT_TRUE(Edit([&](QWidget& w) {
        Select(0);
        // Choosing a new action clears the item's file, its load-file lines and its Close flag in
        // the preview straight away.
        ChooseItem(*editor.ComboBox1, "Show SubPage");
        EXPECT_EQ(Preview(0).Files, "");
        EXPECT_EQ(Preview(0).ObjectLoadFile.Count(), 0);
        EXPECT_FALSE(Preview(0).Close);
        EXPECT_EQ(editor.ComboBox2->Items().Lines, host.SubPages.Lines);
        ChooseItem(*editor.ComboBox2, "Sub1");
        EXPECT_EQ(Preview(0).Files, "Sub1");
        // Selecting an item with a set file after one with a typed target changes neither.
        Select(1);
        // An item with a file set shows "[Setting]" in the edit, while the preview keeps its real
        // file.
        EXPECT_EQ(editor.Edit1->Text(), "[Setting]");
        EXPECT_EQ(Preview(1).Files, "\\setup.exe");
        Select(0);
        EXPECT_EQ(Preview(0).Files, "Sub1");
        // A name typed into the target list is the target, and shows again when the item does.
        TypeText(*editor.ComboBox2, "Typed Page");
        EXPECT_EQ(Preview(0).Files, "Typed Page");
        Select(1);
        Select(0);
        EXPECT_EQ(editor.ComboBox2->Text(), "Typed Page");
        EXPECT_EQ(Preview(0).Files, "Typed Page");
        // "Back MainPage" on the main page: refused, the item keeps its action.
        ChooseItem(*editor.ComboBox1, "Back MainPage");
        EXPECT_EQ(editor.ComboBox1->Text(), "Show SubPage");
        EXPECT_EQ(Preview(0).ClickAction, "Show SubPage");
        PressButton(w, "Ok");
    }));
    // The refusal of "Back MainPage" on the main page is the only prompt of the whole session.
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    EXPECT_EQ(Messages().Prompts[0].Text, "\" Back MainPage\" only for click action of the objects in subpages.");

    // With the host page named as a subpage tab, the same choice is accepted.
    host.Page.TabName = "SubPage1";
    ASSERT_TRUE(Edit([&](QWidget& w) {
        Select(0);
        ChooseItem(*editor.ComboBox1, "Back MainPage");
        EXPECT_EQ(Preview(0).ClickAction, "Back MainPage");
        // With "Back MainPage" chosen, the file field is still shown under the caption "File", but
        // it and its browse button are disabled.
        EXPECT_EQ(editor.Label2->Caption(), "File");
        EXPECT_TRUE(editor.Edit1->Visible());
        EXPECT_FALSE(editor.Edit1->Enabled());
        EXPECT_FALSE(editor.Button3->Enabled());
        PressButton(w, "Ok");
    }));
}

// An item's file target shows as the host names it; looking at it keeps its bytes, and a name typed
// there is the host's. A message stays the project's text.
TEST_F(ItemEditorTest, FileTargetsShowHostNamesAndKeepTheirBytes)
{
    using namespace host_names;
    // The three items are given file-based actions and a message, each with a target in a
    // different byte form taken from the host name samples.
    MyListBox::TImageItem& first = *list->ImageItems.GetItem(0);
    first.ClickAction = "Play Sound";
    first.Files = kPickedHere;
    MyListBox::TImageItem& second = *list->ImageItems.GetItem(1);
    second.ClickAction = "Print File";
    second.Files = kMadeOnWindows;
    MyListBox::TImageItem& third = *list->ImageItems.GetItem(2);
    third.ClickAction = "Show Message";
    third.Files = "Gr\xFC\xDF" "e";
    ASSERT_TRUE(Edit([&](QWidget& w) {
        Select(0);
        // FieldText shows how the edit displays the stored bytes, which is in the host's own
        // naming.
        EXPECT_EQ(FieldText(*editor.Edit1), kPickedHereShown);
        Select(1);
        EXPECT_EQ(FieldText(*editor.Edit1), kMadeOnWindowsShown);
        Select(2);
        EXPECT_EQ(FieldText(*editor.Edit1), QStringLiteral("Grüße"));
        // This item's action is "Show Message", so the typed text is stored in the project's
        // encoding.
        TypeText(*editor.Edit1, QStringLiteral("Tschüß"));
        Select(0);
        TypeText(*editor.Edit1, QStringLiteral("\\Töne 日本.wav"));
        PressButton(w, "Ok");
    }));
    // The name typed for the first item is stored as the bytes below. The second item was only
    // viewed, never typed into, so its original bytes come back unchanged.
    EXPECT_EQ(editor.Items().GetItem(0)->Files, "\\T\xC3\xB6ne \xE6\x97\xA5\xE6\x9C\xAC.wav");
    EXPECT_EQ(editor.Items().GetItem(1)->Files, kMadeOnWindows);
    EXPECT_EQ(editor.Items().GetItem(2)->Files, "Tsch\xFC\xDF");
}

// EditDropDownItems fills the same editor from a drop-down's items, and Items() hands them back in
// list box item form.
TEST_F(ItemEditorTest, DropDownItemsComeBackAsListBoxItems)
{
    TMDropDownList dropDown(nullptr);
    dropDown.ImageItems.Add()->Caption = "Only";
    Script().Steps.push_back([](QWidget& w) { PressButton(w, "Ok"); });
    // AllFont and Distance are both true here, with all three sizes at 16.
    ASSERT_TRUE(editor.EditDropDownItems(dropDown.Font(), true, true, 16, 16, 16, dropDown.ImageItems));
    ASSERT_EQ(editor.Items().Count(), 1);
    EXPECT_EQ(editor.Items().GetItem(0)->Caption, "Only");
}

}  // namespace
