// The template commands of a designer whose program folder the user cannot write: the object
// template strip and the page template gallery show the shared templates and the user's own
// together, what the commands write goes to the user's data folder, and the shared templates and
// groups are not deleted or renamed, with a message naming their folder. The program folder is
// left as it was.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <set>

#include "DesignerTestKit.h"
#include "DialogTestKit.h"
#include "classlib/ListView.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/ObjectLibrary.h"
#include "designer/PageGroupForm.h"
#include "designer/Resizer.h"
#include "platform/CodePage.h"
#include "platform/ShownPath.h"
#include "platform/Trash.h"
#include "project/PageTemplate.h"
#include "project/TemplateFiles.h"
#include "project/TemplatePlaces.h"

namespace shared_templates_test {
namespace {

namespace fs = std::filesystem;

// The trash that records what it is given and moves nothing.
struct TrashRecorder : platform::ITrash {
    // Borrowed from the test, which must keep the vector alive while the recorder is installed;
    // the recorder only appends to it.
    std::vector<std::string>* Paths;
    explicit TrashRecorder(std::vector<std::string>* paths) : Paths(paths) {}
    // Records the path and reports success, so the designer carries on as after a real move while
    // the folder stays on disk; the checks then read what was asked for from the vector.
    bool MoveToTrash(const std::string& path) override
    {
        Paths->push_back(path);
        return true;
    }
};

// Every entry below the folder with its size: what a command wrote or removed shows as a difference.
std::set<std::string> FilesBelow(const AnsiString& folder)
{
    std::set<std::string> entries;
    const fs::path root = platform::HostPath(folder);
    // recursive_directory_iterator throws when the folder is missing, so the place must exist
    // before a snapshot; each test writes into it first.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::error_code ec;
        // Folders count as size 0, and the error code keeps a failed size read from throwing. Only
        // a change of names or sizes shows, so a file rewritten with the same length compares
        // equal.
        const auto size = entry.is_regular_file() ? entry.file_size(ec) : 0;
        // Keys are relative to the folder, so snapshots of one place taken before and after the
        // commands compare directly.
        entries.insert(fs::relative(entry.path(), root).string() + ":" + std::to_string(size));
    }
    return entries;
}

class SharedTemplatesTest : public DialogTest {
protected:
    SharedTemplatesTest()
    {
        // One page, MainPage, holding a single label at (16, 16); SelectTheLabel relies on it
        // being the page's only mover.
        window = &d.Open({{"MainPage", "Home", WithLabel("First", {16, 16}), 300, 200}});
        // The user's place is a new folder inside the folder that holds d.Project, and its name
        // has bytes above 0x7F, so the path checks below also cover such names.
        own = d.Project.substr(0, d.Project.rfind('\\')) + "\\Daten Men\xc3\xbc \xe6\x97\xa5\xe6\x9c\xac\\Pelldrin";
        // As FindTemplatePlaces decides for a program folder the user cannot write.
        d.Session().SetTemplatePlaces({d.App, own});
    }
    // A stored label template of the group in the place.
    static void ObjectItem(const AnsiString& place, const AnsiString& group, const AnsiString& item)
    {
        // The label is made on a scratch form through a fake site with that one page, so the open
        // project's page is not used.
        TForm scratch(nullptr);
        FakeDesignSite site;
        site.Pages = {{true, &scratch}};
        TControl* label = CreateObjectOfKind(site, okLabel, {0, 0}, scratch);
        // The caption tells stored labels apart from the one on the page.
        label->SetCaption("Stored " + item);
        // The group folder is made with its ICONS subfolder, where the save command puts the icons
        // of items it writes; items stored here get no icon file.
        platform::ForceDirectories(place + kObjectTemplateFolder + group + "\\ICONS");
        WriteCompressedText(place + kObjectTemplateFolder + group + "\\" + item, ObjectTemplateText(*label));
    }
    static void PageItem(const AnsiString& place, const AnsiString& group, const AnsiString& item)
    {
        platform::ForceDirectories(place + kPageTemplateFolder + group + "\\ICONS");
        // Same folder layout as object items, without an icon; the text holds the page name
        // between fixed marker lines.
        WriteCompressedText(place + kPageTemplateFolder + group + "\\" + item,
                            "\xAA\x55\r\n PageName = " + item + "\r\n\x55\xAA\r\n");
    }
    designer::TObjectLibrary& OpenLibrary()
    {
        // Must run before any helper that reads library, which stays null until then; the refresh
        // follows so what is clicked next sees the plugged library.
        library = &designer::PlugObjectLibrary(*window);
        window->RefreshDesignState();
        return *library;
    }
    void ShowGroupTab(const AnsiString& group)
    {
        // Picks the tab as a user's click does; if no caption matches nothing changes and the
        // assert below fails. That ASSERT ends only this helper, and the calling test runs on.
        for (int i = 0; i < window->PageControl2->PageCount(); ++i)
            if (window->PageControl2->Pages(i)->Caption() == group)
                window->PageControl2->SelectPageByUser(window->PageControl2->Pages(i));
        ASSERT_EQ(library->ActiveGroup(), group);
    }
    void SelectItem(TListView& list, const AnsiString& caption)
    {
        // Every item is set, the match selected and the rest cleared, so a selection from an
        // earlier step does not carry over; with no match nothing ends up selected.
        for (int i = 0; i < list.Count(); ++i)
            list.SetSelected(i, list.Item(i).Caption == caption);
    }
    static std::vector<AnsiString> CaptionsOf(TListView& list)
    {
        std::vector<AnsiString> captions;
        for (int i = 0; i < list.Count(); ++i)
            captions.push_back(list.Item(i).Caption);
        return captions;
    }
    std::vector<AnsiString> Tabs()
    {
        std::vector<AnsiString> tabs;
        for (int i = 0; i < window->PageControl2->PageCount(); ++i)
            tabs.push_back(window->PageControl2->Pages(i)->Caption());
        return tabs;
    }
    // The page's one label selected, as a click on it does.
    void SelectTheLabel()
    {
        // The form of the project's current page; the reference cast throws std::bad_cast if that
        // form is not a TEditForm.
        auto& form = dynamic_cast<TEditForm&>(*d.Session().CurrentPage()->Form);
        ASSERT_EQ(form.Resizer1->Movers().size(), 1u);
        // (3, 3) lies inside the mover, and the press and release at one point select it without
        // moving it.
        QTest::mouseClick(form.Resizer1->Movers()[0], Qt::LeftButton, {}, QPoint(3, 3));
        ASSERT_NE(window->CurrentMover(), nullptr);
    }
    const ScriptedMessages::Prompt& LastMessage()
    {
        // Returned when no message was shown, so failure messages can stream LastMessage().Text
        // even then; being static, the reference never dangles.
        static const ScriptedMessages::Prompt none{};
        return Messages().Prompts.empty() ? none : Messages().Prompts.back();
    }

    DesignerFixture d;
    designer::TMainForm* window = nullptr;
    designer::TObjectLibrary* library = nullptr;
    // The user's place; the shared one is d.App.
    AnsiString own;
};

TEST_F(SharedTemplatesTest, TheStripShowsBothPlacesAndWhatItWritesGoesToTheUsersFolder)
{
    // Labels ends up in both places, Shapes only in the shared one and Mine only in the user's.
    ObjectItem(d.App, "Labels", "Label001");
    ObjectItem(d.App, "Labels", "Label003");
    ObjectItem(d.App, "Shapes", "Label001");
    ObjectItem(own, "Labels", "Label004");
    ObjectItem(own, "Mine", "Label001");
    // Taken after the shared items are written and before any command, so the last comparison
    // covers only what the commands did.
    const auto installed = FilesBelow(d.App);

    OpenLibrary();
    EXPECT_EQ(Tabs(), (std::vector<AnsiString>{"Labels", "Mine", "Shapes"})) << "one tab per group of both places";
    ASSERT_EQ(library->ActiveGroup(), "Labels");
    // Labels merges both places in name order: two shared items and the user's Label004.
    EXPECT_EQ(CaptionsOf(*library->ListView1), (std::vector<AnsiString>{"Label001", "Label003", "Label004"}));

    // Added to a group of both places: the first name free in both, written with its icon to the
    // user's folder, and listed with the rest.
    SelectTheLabel();
    // Label001, Label003 and Label004 are taken across the two places, so the first free name is
    // Label002; no message means the save went through.
    window->FindMenuItem("SaveObjectToLib1")->Click();
    EXPECT_TRUE(Messages().Prompts.empty()) << LastMessage().Text;
    EXPECT_TRUE(platform::FileExists(own + "\\Option\\Objects\\Labels\\Label002"));
    EXPECT_TRUE(platform::FileExists(own + "\\Option\\Objects\\Labels\\ICONS\\Label002"));
    // The group is refilled before it is read, so the check covers a listing built again from both
    // folders.
    library->FillObjectLibraryView("Labels");
    EXPECT_EQ(CaptionsOf(*library->ListView1), (std::vector<AnsiString>{"Label001", "Label002", "Label003", "Label004"}));
    // Added to a group the shared install alone holds: the user's folder gets the group.
    ShowGroupTab("Shapes");
    window->FindMenuItem("SaveObjectToLib1")->Click();
    // Shapes holds only the shared Label001, so the save, still on the label selected above, again
    // gets Label002, now in a Shapes folder made in the user's place.
    EXPECT_TRUE(platform::FileExists(own + "\\Option\\Objects\\Shapes\\Label002"));

    // A new group is the user's; a group of either place is there already.
    auto type = [&](const AnsiString& name) {
        // The step is queued before the click because the command opens its dialog modally; the
        // step runs inside it, types the name and presses Button1.
        Script().Steps.push_back([name](QWidget& w) {
            TypeText(*Find<TEdit>(w, "Edit1"), platform::AnsiToQString(name));
            PressButton(w, "Button1");
        });
        window->FindMenuItem("CreateNewLibPage1")->Click();
    };
    type("Neu");
    // Neu is in neither place, so it is made in the user's folder and becomes the active group.
    EXPECT_TRUE(platform::DirectoryExists(own + "\\Option\\Objects\\Neu"));
    EXPECT_EQ(library->ActiveGroup(), "Neu");
    // Shapes is only shared and Mine only the user's; each is refused with the same message.
    for (const char* name : {"Shapes", "Mine"}) {
        type(name);
        EXPECT_EQ(LastMessage().Text, "The object group had been created!") << name;
    }
    EXPECT_EQ(FilesBelow(d.App), installed) << "the program folder was written";
}

TEST_F(SharedTemplatesTest, TheSharedInstallsItemsAndGroupsAreNotDeletedTheUsersOwnAre)
{
    // Labels again spans both places, Label001 shared and Label002 the user's; Shapes is only
    // shared and Mine only the user's.
    ObjectItem(d.App, "Labels", "Label001");
    ObjectItem(d.App, "Shapes", "Label001");
    ObjectItem(own, "Labels", "Label002");
    ObjectItem(own, "Mine", "Label001");
    const auto installed = FilesBelow(d.App);
    std::vector<std::string> trashed;
    // Group deletions go to the recorder, which keeps their paths and moves nothing.
    platform::ScopedTrash trash(std::make_unique<TrashRecorder>(&trashed));
    OpenLibrary();

    // Said holds the full message for shared items and groups, or only its start for Shapes; an
    // empty Said marks the user's own, which are asked about and deleted.
    struct Case {
        const char* Group;
        const char* Item;  // none: the group itself is deleted
        std::string Said;  // empty: deleted after the question
    } cases[] = {
        {"Labels", "Label001",
         "The object template Label001 lies in \"" + platform::ShownPath(d.App + "\\Option\\Objects\\Labels\\Label001") +
             "\", which belongs to the shared install and cannot be changed."},
        {"Labels", "Label002", ""},
        {"Labels", nullptr,
         "The object template group Labels lies in \"" + platform::ShownPath(d.App + "\\Option\\Objects\\Labels") +
             "\", which belongs to the shared install and cannot be changed."},
        {"Shapes", nullptr, "The object template group Shapes lies in"},
        {"Mine", nullptr, ""},
    };
    // The cases run in order and build on each other: Label002 is gone before the Labels group is
    // tried, and Mine is deleted last.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Group) + "/" + (c.Item ? c.Item : "(the group)"));
        ShowGroupTab(c.Group);
        if (c.Item)
            SelectItem(*library->ListView1, c.Item);
        const size_t prompts = Messages().Prompts.size();
        const size_t tabs = Tabs().size();
        // Each case queues one yes, so any question asked is answered at once.
        Messages().Answers = {IDYES};
        window->FindMenuItem(c.Item ? "DeleteTemplateItem1" : "DeleteLibPage1")->Click();
        // Exactly one box: a refusal must not go on to ask, and a question must not be followed by
        // a second box.
        ASSERT_EQ(Messages().Prompts.size(), prompts + 1);
        if (!c.Said.empty()) {
            // Only as many characters as Said holds are compared, so the short Shapes text checks
            // just the message's opening.
            EXPECT_EQ(LastMessage().Text.substr(0, c.Said.size()), c.Said);
            EXPECT_EQ(LastMessage().Flags, MB_OK | MB_ICONINFORMATION) << "asked instead of told";
            EXPECT_EQ(Tabs().size(), tabs);
        } else {
            EXPECT_EQ(LastMessage().Flags, MB_YESNO | MB_ICONINFORMATION);
        }
    }
    // The user's Label002 is gone from disk; since the recorder saw only Mine's folder, deleting
    // an item did not go through the trash.
    EXPECT_FALSE(platform::FileExists(own + "\\Option\\Objects\\Labels\\Label002")) << "the user's own item was kept";
    EXPECT_EQ(trashed, std::vector<std::string>{own + "\\Option\\Objects\\Mine"});
    // Mine's tab goes though the recorder left its folder on disk; Labels stays because its shared
    // part could not be deleted.
    EXPECT_EQ(Tabs(), (std::vector<AnsiString>{"Labels", "Shapes"}));
    EXPECT_EQ(FilesBelow(d.App), installed) << "the program folder was changed";
}

TEST_F(SharedTemplatesTest, TheGalleryKeepsPagesInTheUsersFolderAndLeavesTheSharedOnesAlone)
{
    // 001 is only in the shared place; 002 is in both.
    PageItem(d.App, "Main Page", "001");
    PageItem(d.App, "Main Page", "002");
    PageItem(own, "Main Page", "002");  // the user's own of the same name is the one shown
    const auto installed = FilesBelow(d.App);
    auto* gallery = new TPageGroupForm(window, d.Session());
    // The path of the file an item was listed from, or an empty string when the item has no
    // record.
    auto shownPath = [&](int index) {
        const auto* record = static_cast<const TTemplateRecord*>(gallery->ListView1->Item(index).Data);
        return record ? record->Path : AnsiString();
    };
    // Queued before the gallery opens because ExecutePageTemplates blocks until the step presses
    // Button1; the step works on gallery directly, reused by both runs.
    auto run = [&](const std::function<void(TPageGroupForm&)>& act) {
        Script().Steps.push_back([act, gallery](QWidget&) { act(*gallery); });
        gallery->ExecutePageTemplates(0, TPageGroupForm::Manage);
    };
    run([&](TPageGroupForm& shown) {
        EXPECT_EQ(CaptionsOf(*shown.ListView1), (std::vector<AnsiString>{"001", "002"}));
        // The one 002 listed is the user's copy.
        EXPECT_EQ(shownPath(1), own + "\\Option\\Pages\\Main Page\\002");
        // The new template gets 003, the first name free after 001 and 002.
        PressButton(shown, "Button4");  // "Add Current"
        EXPECT_EQ(CaptionsOf(*shown.ListView1), (std::vector<AnsiString>{"001", "002", "003"}));

        // The shared template is neither deleted nor renamed; a message names its folder.
        for (const char* button : {"Button5", "Button6"}) {
            SCOPED_TRACE(button);
            SelectItem(*shown.ListView1, "001");
            const size_t prompts = Messages().Prompts.size();
            PressButton(shown, button);
            ASSERT_EQ(Messages().Prompts.size(), prompts + 1);
            EXPECT_EQ(LastMessage().Caption, "ERROR");
            EXPECT_EQ(LastMessage().Text, "The page template \"001\" lies in \"" +
                                              platform::ShownPath(d.App + "\\Option\\Pages\\Main Page\\001") +
                                              "\", which belongs to the shared install and cannot be changed.");
            // A refused rename must not open the in-place editor, a QLineEdit in the list's
            // viewport.
            EXPECT_EQ(shown.ListView1->ListWidget()->viewport()->findChild<QLineEdit*>(), nullptr)
                << "a caption editor opened";
            EXPECT_EQ(CaptionsOf(*shown.ListView1), (std::vector<AnsiString>{"001", "002", "003"}));
        }
        // The user's own are renamed and deleted.
        SelectItem(*shown.ListView1, "003");
        PressButton(shown, "Button6");
        QLineEdit* editor = shown.ListView1->ListWidget()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "no caption editor for the user's own template";
        editor->setFocus();
        editor->setText("Mein 003");
        // Return commits the new caption; processEvents lets the commit finish before the list is
        // read.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        SelectItem(*shown.ListView1, "002");
        PressButton(shown, "Button5");
        // Deleting the user's 002 does not bring the shared 002 back into this open gallery; only
        // the next opening shows it.
        EXPECT_EQ(CaptionsOf(*shown.ListView1), (std::vector<AnsiString>{"001", "Mein 003"}));
        PressButton(shown, "Button1");
    });
    const AnsiString group = own + "\\Option\\Pages\\Main Page";
    // The rename moved both the template and the icon Add Current wrote for it, within the user's
    // folder.
    EXPECT_TRUE(platform::FileExists(group + "\\Mein 003"));
    EXPECT_TRUE(platform::FileExists(group + "\\ICONS\\Mein 003"));
    EXPECT_FALSE(platform::FileExists(group + "\\002"));
    EXPECT_EQ(FilesBelow(d.App), installed) << "the program folder was changed";
    // With the user's 002 gone, the shared 002 shows again.
    run([&](TPageGroupForm& shown) {
        EXPECT_EQ(CaptionsOf(*shown.ListView1), (std::vector<AnsiString>{"001", "002", "Mein 003"}));
        // The listed 002 now comes from the program folder.
        EXPECT_EQ(shownPath(1), d.App + "\\Option\\Pages\\Main Page\\002");
        PressButton(shown, "Button1");
    });
}

TEST_F(SharedTemplatesTest, WithoutAPlaceOfTheUsersNothingIsWrittenAndTheMessageSaysWhy)
{
    ObjectItem(d.App, "Labels", "Label001");
    const auto installed = FilesBelow(d.App);
    // Only the shared place is given, the user's being empty, so no folder can take what the save
    // writes.
    d.Session().SetTemplatePlaces({d.App, ""});
    OpenLibrary();
    SelectTheLabel();
    window->FindMenuItem("SaveObjectToLib1")->Click();
    // One message, holding the refusal and naming the program folder; nothing is added to the list
    // or the program folder.
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    const AnsiString said = LastMessage().Text;
    EXPECT_NE(said.find("The object cannot be added to the object template group Labels."), AnsiString::npos) << said;
    EXPECT_NE(said.find("\"" + platform::ShownPath(d.App) + "\" belongs to the shared install"), AnsiString::npos) << said;
    EXPECT_EQ(CaptionsOf(*library->ListView1), std::vector<AnsiString>{"Label001"});
    EXPECT_EQ(FilesBelow(d.App), installed);
}

}  // namespace
}  // namespace shared_templates_test
