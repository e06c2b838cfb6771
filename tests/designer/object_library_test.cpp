// The object template library in the main window's strip: its group tabs and icons, adding
// objects and the page's back picture, deleting items and groups, typed group names, and a real
// drag from the strip onto the page.
#include <QBuffer>
#include <QDrag>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "DesignerTestKit.h"
#include "classlib/ComponentText.h"
#include "classlib/ImageList.h"
#include "classlib/ListView.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "classlib/Panel.h"
#include "classlib/ScrollBox.h"
#include "classlib/StdImage.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/ObjectGroupForm.h"
#include "designer/ObjectLibrary.h"
#include "designer/Resizer.h"
#include "objects/MyImageG.h"
#include "platform/Trash.h"
#include "project/FileHelpers.h"
#include "project/PageTemplate.h"
#include "project/TemplateFiles.h"
#include "project/TemplateIcon.h"
#include "tests/designer/DialogTestKit.h"
#include "tests/support/PythonZlib.h"
#include "tests/support/Python.h"

namespace fs = std::filesystem;

namespace {

// The trash that records what it is given and moves nothing.
struct RecordingTrash : platform::ITrash {
    // Not owned: it points at a vector the test keeps, which must outlive this trash. In the
    // group-deletion test `trashed` is declared before the ScopedTrash, so the recorder is
    // destroyed first.
    std::vector<std::string>* Paths;
    explicit RecordingTrash(std::vector<std::string>* paths) : Paths(paths) {}
    // Returns true for every path, so the code under test goes on as after a real move to the
    // trash, while the folder stays where it is.
    bool MoveToTrash(const std::string& path) override
    {
        Paths->push_back(path);
        return true;
    }
};

// Width and height of a Windows bitmap file as Python reads its header.
QSize PythonBmpSize(const AnsiString& path)
{
    // An outside reader checks the file. Bytes 18 to 25 of a BMP header hold width and height as
    // little-endian signed 32-bit integers, and the height is negative for a top-down bitmap,
    // hence abs.
    QProcess python;
    python.start(PythonProgram(), {"-c",
                             "import sys, struct\n"
                             "d = open(sys.argv[1], 'rb').read()\n"
                             "assert d[:2] == b'BM'\n"
                             "w, h = struct.unpack('<ii', d[18:26])\n"
                             "print(w, abs(h))\n",
                             QString::fromStdString(platform::HostPath(path))});
    // If Python fails (no "BM" at the start, or a file too short), the exit code is non-zero and
    // its stderr is shown in the failure.
    EXPECT_TRUE(python.waitForFinished());
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Output such as "64 48" splits into two parts and gives QSize(64, 48). Empty output splits
    // into one empty part, so an invalid QSize comes back and fails the caller's comparison.
    const QStringList parts = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(' ');
    return parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
}

// The picture as the bytes of a Windows bitmap file.
std::string BmpBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before save, or QImage::save fails and the bytes stay
    // empty.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

// Every entry below the folder, as relative paths: what a command wrote shows as a difference.
std::vector<std::string> Tree(const AnsiString& folder)
{
    std::vector<std::string> entries;
    const fs::path root = platform::HostPath(folder);
    // The iterator does not follow directory links by default, so a link shows as one entry and
    // its target's contents are not listed. Relative paths make listings of the same root
    // comparable.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        entries.push_back(fs::relative(it->path(), root).string());
    // Directory iteration order is unspecified, so sorting lets two equal trees compare equal.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Each test makes group folders under the fixture's application folder and then opens the designer
// window with the library plugged in. The helpers drive the window by menu item and control names
// and read back its tabs and list captions.
class ObjectLibraryTest : public DialogTest {
protected:
    // Group folders are made before the window lists them.
    void Group(const AnsiString& name) { platform::ForceDirectories(Folder(name) + "\\ICONS"); }
    // Paths are built with backslashes, as the library under test takes them. platform::HostPath
    // converts them wherever std::filesystem is used directly.
    AnsiString Folder(const AnsiString& group) { return d_.App + "\\Option\\Objects\\" + group; }
    // A stored label template and, when given, its icon file's bytes.
    void Item(const AnsiString& group, const AnsiString& item, std::optional<std::string> icon = std::nullopt)
    {
        // A throwaway form and site host the label only long enough to turn it into template text,
        // which is written compressed under the item's name with no extension.
        TForm scratch(nullptr);
        FakeDesignSite site;
        site.Pages = {{true, &scratch}};
        // The label's caption names the item, so a stored template can be told from the page's own
        // labels.
        TControl* label = CreateObjectOfKind(site, okLabel, {0, 0}, scratch);
        label->SetCaption("Stored " + item);
        WriteCompressedText(Folder(group) + "\\" + item, ObjectTemplateText(*label));
        // The icon goes under the same name in the group's ICONS folder; without one, the item has
        // no icon file at all.
        if (icon)
            platform::WriteFileBytes(Folder(group) + "\\ICONS\\" + item, *icon);
    }
    // A solid green picture of the given size, as BMP bytes. Sizes other than 64 x 48 let tests
    // see such icons shown without a picture.
    static std::string Bmp(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        return BmpBytes(image);
    }

    // By default there is one main page, "Home", with a label captioned "First" at (16, 16); the
    // selection tests address it as Label1.
    designer::TObjectLibrary& Open(std::vector<TestPage> pages = {{"MainPage", "Home", WithLabel("First", {16, 16})}})
    {
        window_ = &d_.Open(pages);
        // The library is attached to the window before RefreshDesignState, so the menu items'
        // enabled states match the open pages.
        library_ = &designer::PlugObjectLibrary(*window_);
        window_->RefreshDesignState();
        return *library_;
    }
    // The current page's form as a TEditForm. A dynamic_cast on a reference throws std::bad_cast
    // if the form is of another type.
    TEditForm& Page() { return dynamic_cast<TEditForm&>(*d_.Session().CurrentPage()->Form); }
    // Searches the page resizer's movers for the one wrapping the named object. A missing name
    // records a non-fatal failure and yields null.
    TMover* MoverOf(const AnsiString& name)
    {
        for (TMover* mover : Page().Resizer1->Movers())
            if (mover->ControlName() == name)
                return mover;
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }
    // Selects the objects as the user does: a click, then Ctrl-clicks.
    void Select(std::vector<AnsiString> names)
    {
        // A click on the page at (390, 290), away from the objects placed near x 16, first clears
        // the selection so earlier choices do not carry over.
        QTest::mouseClick(Page().ImageDesign, Qt::LeftButton, {}, QPoint(390, 290));  // nothing selected
        // The first object gets a plain click and each later one a Ctrl-click, at (3, 3) inside
        // its mover.
        for (size_t i = 0; i < names.size(); ++i)
            QTest::mouseClick(MoverOf(names[i]), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              QPoint(3, 3));
    }
    // Captions are kept in the list's order, so comparisons check the order too.
    std::vector<AnsiString> Captions()
    {
        std::vector<AnsiString> captions;
        for (int i = 0; i < library_->ListView1->Count(); ++i)
            captions.push_back(library_->ListView1->Item(i).Caption);
        return captions;
    }
    // One caption per tab of PageControl2, each tab standing for a group folder.
    std::vector<AnsiString> Tabs()
    {
        std::vector<AnsiString> tabs;
        for (int i = 0; i < window_->PageControl2->PageCount(); ++i)
            tabs.push_back(window_->PageControl2->Pages(i)->Caption());
        return tabs;
    }

    DesignerFixture d_;
    // Set by Open and null until then, so the helpers that read these need Open to run first.
    designer::TMainForm* window_ = nullptr;
    designer::TObjectLibrary* library_ = nullptr;
};

TEST_F(ObjectLibraryTest, OneTabPerGroupFolderAndTheFirstGroupsIconsAtStart)
{
    Group("Pictures");
    Group("buttons");
    Group("Labels");
    Item("buttons", "Good", Bmp({64, 48}));
    Item("buttons", "Tall", Bmp({64, 49}));
    // "BM" followed by zeros: the magic is right, but there is no usable picture, so the item is
    // listed without an icon.
    Item("buttons", "Damaged", "BM" + std::string(60, '\0'));
    // A valid 64 x 48 BMP cut to 200 bytes: the header promises more pixel data than the file
    // holds.
    Item("buttons", "Cut", Bmp({64, 48}).substr(0, 200));
    Item("buttons", "NoIcon");
    // A plain file among the group folders, a link back to the application folder and a folder
    // whose name holds a control character must all give no tab.
    platform::WriteFileBytes(d_.App + "\\Option\\Objects\\stray file", "not a group");
    fs::create_directory_symlink(platform::HostPath(d_.App), platform::HostPath(Folder("Linked")));
    platform::ForceDirectories(Folder("Bad\x01Name"));

    designer::TObjectLibrary& library = Open();
    // Tabs come in case-insensitive order ("buttons" before "Labels"), and the file, the link and
    // the bad name are left out.
    EXPECT_EQ(Tabs(), (std::vector<AnsiString>{"buttons", "Labels", "Pictures"}));
    EXPECT_EQ(window_->PageControl2->ActivePageIndex(), 0);
    EXPECT_EQ(library.ActiveGroup(), "buttons");
    EXPECT_EQ(window_->ScrollBox4->Parent(), window_->PageControl2->Pages(0));
    EXPECT_TRUE(window_->ScrollBox4->Visible());
    // Every item is listed by name, whether or not its icon loads.
    EXPECT_EQ(Captions(), (std::vector<AnsiString>{"Cut", "Damaged", "Good", "NoIcon", "Tall"}));
    struct Case {
        const char* Item;
        bool HasPicture;
    } cases[] = {{"Cut", false}, {"Damaged", false}, {"Good", true}, {"NoIcon", false}, {"Tall", false}};
    // Only "Good", whose icon is a full 64 x 48 BMP, gets a picture. ImageIndex -1 means none; a
    // 64 x 49 icon is refused as well.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(library.ListView1->Item(i).ImageIndex >= 0, cases[i].HasPicture) << cases[i].Item;
    // ObjectImages holds only the icons that loaded, so there is one image for five items.
    EXPECT_EQ(library.ObjectImages->Count(), 1);
    // Each item's Data points at a TTemplateRecord that keeps the template's full backslash path.
    auto* record = static_cast<TTemplateRecord*>(library.ListView1->Item(2).Data);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Path, Folder("buttons") + "\\Good");

    // The strip as the user meets it.
    EXPECT_EQ(window_->Panel5->Height(), 125);
    EXPECT_EQ(library.ListView1->Hint(), "Drag the item to the current page");
    EXPECT_TRUE(library.ListView1->ShowHint());
    EXPECT_EQ(library.ListView1->PopupMenu(), window_->PopupMenu4);
    // The list shows icons at the 64 x 48 template icon size.
    EXPECT_EQ(library.ListView1->ListWidget()->iconSize(), QSize(64, 48));
    // Drops on the list's viewport are refused, so an item dragged within the strip cannot land on
    // the list itself.
    EXPECT_FALSE(library.ListView1->ListWidget()->viewport()->acceptDrops()) << "the list refuses drops";

    // Another tab chosen: its group, and the scroll box moves there.
    window_->PageControl2->SelectPageByUser(window_->PageControl2->Pages(2));
    // Choosing the third tab refills the list from that group's folder. "Pictures" has no items.
    EXPECT_EQ(library.ActiveGroup(), "Pictures");
    EXPECT_TRUE(Captions().empty());
}

TEST_F(ObjectLibraryTest, TwoLabelsBecomeLabel001AndLabel002WithTheirIcons)
{
    platform::ForceDirectories(Folder("Empty"));  // no ICONS yet
    Group("Other");
    designer::TObjectLibrary& library = Open({{"MainPage", "Home", [](TForm& form, FakeDesignSite& site) {
                                                   CreateObjectOfKind(site, okLabel, {16, 16}, form)->SetCaption("One");
                                                   CreateObjectOfKind(site, okLabel, {16, 80}, form)->SetCaption("Two");
                                               }}});
    // "Empty" sorts before "Other", so it is the first tab and the active group.
    ASSERT_EQ(library.ActiveGroup(), "Empty");
    // Each label is selected alone so that it becomes the current mover, then saved. Names are the
    // kind word plus the lowest free number: Label001 first, then Label002.
    for (const char* name : {"Label1", "Label2"}) {
        Select({name});
        ASSERT_EQ(window_->CurrentMover(), MoverOf(name));
        window_->FindMenuItem("SaveObjectToLib1")->Click();
    }
    EXPECT_EQ(Captions(), (std::vector<AnsiString>{"Label001", "Label002"}));
    for (const char* item : {"Label001", "Label002"}) {
        SCOPED_TRACE(item);
        const AnsiString icon = Folder("Empty") + "\\ICONS\\" + item;
        // The icon file is a real BMP of 64 x 48, as the outside reader sees it.
        EXPECT_EQ(PythonBmpSize(icon), QSize(64, 48));
        const auto read = LoadTemplateIcon(icon, kObjectIconSize);
        ASSERT_TRUE(read.has_value());
        // The corners hold the button-face colour of the frame drawn around the thumbnail.
        EXPECT_EQ(read->pixelColor(0, 0), ToQColor(clBtnFace)) << "the frame";
        EXPECT_EQ(read->pixelColor(63, 47), ToQColor(clBtnFace));
        // The template text is zlib data. Python inflates it, and its first 23 characters, "object
        // Label1: TMLabel" plus a CR, name the object and its class.
        const std::string text = PythonInflate(platform::HostPath(Folder("Empty") + "\\" + item));
        EXPECT_EQ(text.substr(0, 23), "object Label" + std::string(item == AnsiString("Label001") ? "1" : "2") + ": TMLabel\r");
    }
    EXPECT_NE(PythonInflate(platform::HostPath(Folder("Empty") + "\\Label002")).find("Caption = 'Two'"), std::string::npos);
    EXPECT_EQ(library.ObjectImages->Count(), 2);
    // The second saved item takes the second image slot.
    EXPECT_EQ(library.ListView1->Item(1).ImageIndex, 1);

    // The list shows the same after a fresh listing.
    library.FillObjectLibraryView("Empty");
    EXPECT_EQ(Captions(), (std::vector<AnsiString>{"Label001", "Label002"}));
    EXPECT_EQ(library.ObjectImages->Count(), 2);
}

TEST_F(ObjectLibraryTest, ADeletedItemKeepsItsIconAndItsNameComesBack)
{
    Group("Labels");
    Group("Other");
    designer::TObjectLibrary& library = Open();
    Select({"Label1"});
    // The same label saved twice gives two items, Label001 and Label002.
    window_->FindMenuItem("SaveObjectToLib1")->Click();
    window_->FindMenuItem("SaveObjectToLib1")->Click();
    ASSERT_EQ(Captions(), (std::vector<AnsiString>{"Label001", "Label002"}));
    const AnsiString icon = Folder("Labels") + "\\ICONS\\Label001";
    platform::WriteFileBytes(icon, Bmp({64, 48}));  // green: shows whether the icon is written again

    struct Case {
        std::vector<int> Selected;
        int Answer;
        std::vector<AnsiString> Left;
    } cases[] = {
        {{}, IDYES, {"Label001", "Label002"}},         // nothing selected: no question
        {{0}, IDNO, {"Label001", "Label002"}},
        {{0}, IDYES, {"Label002"}},
    };
    // Running count of questions: one more for each case with a selection, none when nothing is
    // selected.
    size_t prompts = 0;
    for (const Case& c : cases) {
        // Each item's selection is set from the case: only index 0, or none.
        for (int i = 0; i < library.ListView1->Count(); ++i)
            library.ListView1->SetSelected(i, std::find(c.Selected.begin(), c.Selected.end(), i) != c.Selected.end());
        Messages().Answers = {c.Answer};
        window_->FindMenuItem("DeleteTemplateItem2")->Click();
        EXPECT_EQ(Captions(), c.Left);
        if (!c.Selected.empty()) {
            ASSERT_EQ(Messages().Prompts.size(), ++prompts);
            // The question names the first item's caption, Label001.
            EXPECT_EQ(Messages().Prompts.back().Text, "Delete template group item of Label001 ?");
            EXPECT_EQ(Messages().Prompts.back().Caption, "Information");
            EXPECT_EQ(Messages().Prompts.back().Flags, MB_YESNO | MB_ICONINFORMATION);
        }
        EXPECT_EQ(Messages().Prompts.size(), prompts);
    }
    // After the Yes case the template file is gone but its icon file stays, still green.
    EXPECT_FALSE(platform::FileExists(Folder("Labels") + "\\Label001"));
    EXPECT_TRUE(platform::FileExists(icon)) << "the icon stays";
    EXPECT_EQ(LoadTemplateIcon(icon, kObjectIconSize)->pixelColor(30, 20), QColor(Qt::green));

    // Both selected: the highest index goes.
    window_->FindMenuItem("SaveObjectToLib1")->Click();
    EXPECT_EQ(Captions(), (std::vector<AnsiString>{"Label002", "Label001"}));
    EXPECT_NE(LoadTemplateIcon(icon, kObjectIconSize)->pixelColor(30, 20), QColor(Qt::green)) << "overwritten";
    // With both items selected, one item goes per command. The question names Label001, which now
    // sits at index 1.
    library.ListView1->SetSelected(0, true);
    library.ListView1->SetSelected(1, true);
    Messages().Answers = {IDYES};
    // DeleteTemplateItem1, another menu item, deletes just as DeleteTemplateItem2 does.
    window_->FindMenuItem("DeleteTemplateItem1")->Click();
    EXPECT_EQ(Messages().Prompts.back().Text, "Delete template group item of Label001 ?");
    EXPECT_EQ(Captions(), (std::vector<AnsiString>{"Label002"}));
}

TEST_F(ObjectLibraryTest, AddingNeedsExactlyOneSelectedObjectAndAFreeName)
{
    Group("Labels");
    Group("Buttons");
    // Empty files for Button001 through Button999 fill the Buttons group, so no button name is
    // free; each file is listed as an item.
    for (int n = 1; n <= 999; ++n)
        platform::WriteFileBytes(Folder("Buttons") + "\\Button" + TemplateNumber(n), "");
    designer::TObjectLibrary& library = Open({{"MainPage", "Home", [](TForm& form, FakeDesignSite& site) {
                                                   CreateObjectOfKind(site, okButton, {16, 16}, form);
                                                   CreateObjectOfKind(site, okLabel, {16, 80}, form);
                                               }}});
    // "Labels" is the second tab, after "Buttons".
    window_->PageControl2->SelectPageByUser(window_->PageControl2->Pages(1));
    ASSERT_EQ(library.ActiveGroup(), "Labels");
    // A snapshot of the whole Option tree, against which each refused command is checked.
    const auto before = Tree(d_.App + "\\Option");

    Select({"Button1", "Label1"});
    // With two objects selected there is no current mover, so saving writes nothing and asks
    // nothing.
    EXPECT_EQ(window_->CurrentMover(), nullptr);
    window_->FindMenuItem("SaveObjectToLib1")->Click();
    EXPECT_EQ(Tree(d_.App + "\\Option"), before) << "two selected: nothing";
    EXPECT_TRUE(Messages().Prompts.empty());

    // Every name of the kind taken: a message, and nothing is written.
    window_->PageControl2->SelectPageByUser(window_->PageControl2->Pages(0));
    ASSERT_EQ(library.ActiveGroup(), "Buttons");
    Select({"Button1"});
    window_->FindMenuItem("SaveObjectToLib1")->Click();
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    EXPECT_NE(Messages().Prompts[0].Text.find("no free name"), AnsiString::npos) << Messages().Prompts[0].Text;
    EXPECT_EQ(Tree(d_.App + "\\Option"), before);
    EXPECT_EQ(library.ListView1->Count(), 999);
    // Another kind still has its names.
    Select({"Label1"});
    window_->FindMenuItem("SaveObjectToLib1")->Click();
    // The label still takes Label001 in the full Buttons group: free names are counted per kind
    // word, not per group.
    EXPECT_TRUE(platform::FileExists(Folder("Buttons") + "\\Label001"));
}

TEST_F(ObjectLibraryTest, ThePagesBackPictureIsKeptAndDropsBackAsTheBackground)
{
    // "Backs" sorts first, so the back picture is saved into it.
    Group("Backs");
    Group("Other");
    designer::TObjectLibrary& library = Open();
    // Add1 saves the page's back picture. With none, it only shows a message and adds no item.
    window_->FindMenuItem("Add1")->Click();
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    EXPECT_EQ(Messages().Prompts[0].Text, "The BackImage of current page is none!");
    EXPECT_EQ(Messages().Prompts[0].Caption, "Information");
    EXPECT_EQ(Messages().Prompts[0].Flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(library.ListView1->Count(), 0);

    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(Qt::blue);
    TBitmap bitmap;
    bitmap.SetImage(pixels);
    // A 40 x 30 blue picture becomes the page's back image.
    Page().BackImage->Picture().SetGraphic(&bitmap);
    window_->FindMenuItem("Add1")->Click();
    EXPECT_EQ(Captions(), std::vector<AnsiString>{"BackImage001"});
    const std::string text = PythonInflate(platform::HostPath(Folder("Backs") + "\\BackImage001"));
    EXPECT_EQ(text.substr(0, 24), "object BackImage: TImage") << "a plain picture: a background when dropped";
    const auto icon = LoadTemplateIcon(Folder("Backs") + "\\ICONS\\BackImage001", kObjectIconSize);
    ASSERT_TRUE(icon.has_value());
    // The back picture control painted as it stands, its picture at its top-left, fitted and centred.
    const QRect fitted = ThumbnailRect(QSize(Page().BackImage->Width(), Page().BackImage->Height()), kObjectIconSize);
    EXPECT_EQ(icon->pixelColor(fitted.topLeft() + QPoint(2, 2)), QColor(Qt::blue)) << fitted.x() << "," << fitted.y();
    EXPECT_EQ(icon->pixelColor(fitted.bottomRight() - QPoint(2, 2)), QColor(Qt::white));

    Page().BackImage->Picture().Clear();
    // Dropping the template sets the page's back picture instead of adding an object. The 40-pixel
    // width shows it is the saved picture.
    window_->DropTemplateItems(Page(), {Folder("Backs") + "\\BackImage001"}, {30, 30});
    ASSERT_NE(Page().BackImage->Picture().Graphic(), nullptr);
    EXPECT_EQ(Page().BackImage->Picture().Graphic()->Width(), 40);
    EXPECT_EQ(Page().Resizer1->MoverCount(), 1) << "no object was added";
}

TEST_F(ObjectLibraryTest, GroupsAreDeletedToTheTrashWhileMoreThanTwoRemain)
{
    for (const char* group : {"Alpha", "Beta", "Gamma"})
        Group(group);
    Item("Beta", "Label001");
    std::vector<std::string> trashed;
    // The recorder stands in for the trash for this test's scope and records the path of each
    // group folder it is given.
    platform::ScopedTrash trash(std::make_unique<RecordingTrash>(&trashed));
    designer::TObjectLibrary& library = Open();
    // "Beta", the second tab, holds the one item.
    window_->PageControl2->SelectPageByUser(window_->PageControl2->Pages(1));
    ASSERT_EQ(Captions(), std::vector<AnsiString>{"Label001"});

    Messages().Answers = {IDNO};
    window_->FindMenuItem("DeleteLibPage1")->Click();
    EXPECT_EQ(Tabs().size(), 3u) << "no: nothing";
    EXPECT_TRUE(trashed.empty());

    Messages().Answers = {IDYES};
    window_->FindMenuItem("DeleteLibPage1")->Click();
    ASSERT_EQ(Messages().Prompts.size(), 2u);
    EXPECT_EQ(Messages().Prompts[1].Text, "Delete template group of Beta ?");
    EXPECT_EQ(Messages().Prompts[1].Flags, MB_YESNO | MB_ICONINFORMATION);
    EXPECT_EQ(Tabs(), (std::vector<AnsiString>{"Alpha", "Gamma"}));
    // After the deletion the first tab is active and the list shows Alpha's items, of which there
    // are none.
    EXPECT_EQ(window_->PageControl2->ActivePageIndex(), 0);
    EXPECT_EQ(library.ActiveGroup(), "Alpha");
    EXPECT_TRUE(Captions().empty());
    EXPECT_EQ(trashed, std::vector<std::string>{Folder("Beta")});
    // No record of the deleted group is left in the object template list.
    for (const auto& record : ObjectTemplateList())
        EXPECT_NE(record->Group, "Beta");

    // With two groups left, deleting is refused with a plain message and no question, and nothing
    // more goes to the trash.
    window_->PageControl2->SelectPageByUser(window_->PageControl2->Pages(1));
    window_->FindMenuItem("DeleteLibPage1")->Click();
    ASSERT_EQ(Messages().Prompts.size(), 3u);
    EXPECT_EQ(Messages().Prompts[2].Text, "Don\"t delete template group of Gamma ?");
    EXPECT_EQ(Messages().Prompts[2].Caption, "Information");
    EXPECT_EQ(Messages().Prompts[2].Flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(Tabs().size(), 2u);
    EXPECT_EQ(trashed.size(), 1u);
}

TEST_F(ObjectLibraryTest, ATypedGroupNameMakesANewTabOrIsRefused)
{
    Group("Alpha");
    Group("Beta");
    designer::TObjectLibrary& library = Open();
    // Each call queues a script step that types the name into the group dialog and presses OK
    // (Button1), then opens that dialog from the menu.
    auto type = [&](const AnsiString& name) {
        Script().Steps.push_back([name](QWidget& w) {
            TypeText(*Find<TEdit>(w, "Edit1"), platform::AnsiToQString(name));
            PressButton(w, "Button1");
        });
        window_->FindMenuItem("CreateNewLibPage1")->Click();
    };
    // The surrounding spaces are trimmed. The folder and tab are both "New Group", the tab is
    // placed in sorted order and made active.
    type("  New Group  ");
    EXPECT_TRUE(platform::DirectoryExists(Folder("New Group")));
    EXPECT_EQ(Tabs(), (std::vector<AnsiString>{"Alpha", "Beta", "New Group"}));
    EXPECT_EQ(window_->PageControl2->ActivePageIndex(), 2);
    EXPECT_EQ(library.ActiveGroup(), "New Group");
    EXPECT_TRUE(Captions().empty());
    EXPECT_TRUE(Messages().Prompts.empty());

    // A snapshot of the whole application folder: no refused name may write anything, including a
    // case-variant of an existing group, a dot name or a path separator.
    const auto before = Tree(d_.App);
    struct Case {
        AnsiString Typed;
        AnsiString Message;
    } cases[] = {
        {"beta", "The object group had been created!"},  // the folder exists, in another letter case
        {"Alpha", "The object group had been created!"},
        {"..", "can not be the name"},
        {".", "can not be the name"},
        {"..\\..\\Escaped", "can not be the name"},
        {"../Escaped", "can not be the name"},
        {"Sub/Group", "can not be the name"},
        {"Tab\tName", "can not be the name"},
        // A name the file system refuses: no folder, so no tab.
        {AnsiString(300, 'x'), "could not be created: File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        const size_t prompts = Messages().Prompts.size();
        type(c.Typed);
        ASSERT_EQ(Messages().Prompts.size(), prompts + 1);
        EXPECT_NE(Messages().Prompts.back().Text.find(c.Message), AnsiString::npos) << Messages().Prompts.back().Text;
        EXPECT_EQ(Messages().Prompts.back().Caption, "Information");
    }
    EXPECT_EQ(Tree(d_.App), before) << "nothing written";
    EXPECT_EQ(Tabs().size(), 3u);

    // Cancel, and OK on a blank name (the prompt stays until Cancel), add nothing.
    Script().Steps.push_back([](QWidget& w) { PressButton(w, "Button2"); });
    window_->FindMenuItem("CreateNewLibPage1")->Click();
    Script().Steps.push_back([&](QWidget& w) {
        TypeText(*Find<TEdit>(w, "Edit1"), "   ");
        PressButton(w, "Button1");
        EXPECT_TRUE(w.isVisible()) << "a blank name keeps the prompt open";
        PressButton(w, "Button2");
    });
    window_->FindMenuItem("CreateNewLibPage1")->Click();
    EXPECT_EQ(Tabs().size(), 3u);
    // After Cancel the dialog's Accepted flag is false; its caption and its 310 x 76 client size
    // are checked as well.
    EXPECT_FALSE(library.ObjectGroupForm->Accepted);
    EXPECT_EQ(library.ObjectGroupForm->Caption(), "Object Group");
    EXPECT_EQ(library.ObjectGroupForm->ClientWidth(), 310);
    EXPECT_EQ(library.ObjectGroupForm->ClientHeight(), 76);
}

TEST_F(ObjectLibraryTest, PageCommandsAreDisabledWithNoProjectOpen)
{
    Group("Alpha");
    Open();
    EXPECT_TRUE(window_->FindMenuItem("Add1")->Enabled());
    EXPECT_TRUE(window_->FindMenuItem("SaveObjectToLib1")->Enabled());
    // With the pages closed and the state refreshed, both page commands are disabled, and a click
    // on Add1 shows no message.
    ClosePages(d_.Session());
    window_->RefreshDesignState();
    EXPECT_FALSE(window_->FindMenuItem("Add1")->Enabled());
    EXPECT_FALSE(window_->FindMenuItem("SaveObjectToLib1")->Enabled());
    window_->FindMenuItem("Add1")->Click();
    EXPECT_TRUE(Messages().Prompts.empty());
}

TEST_F(ObjectLibraryTest, ALinkedGroupFolderOrIconsFolderIsNotWrittenThrough)
{
    Group("Alpha");
    Group("Beta");
    designer::TObjectLibrary& library = Open();
    // The group's ICONS replaced by a link out of the library after the listing.
    const AnsiString outside = d_.App + "\\outside";
    platform::ForceDirectories(outside);
    // ICONS is replaced, after the listing, by a link to a folder outside, so the check has to
    // happen when writing.
    fs::remove_all(platform::HostPath(Folder("Alpha") + "\\ICONS"));
    fs::create_directory_symlink(platform::HostPath(outside), platform::HostPath(Folder("Alpha") + "\\ICONS"));
    Select({"Label1"});
    // Adding fails with one message, and neither the link's target nor the group receives a file.
    EXPECT_FALSE(library.AddObjectToTemplateGroup(*MoverOf("Label1")->Control()));
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    EXPECT_TRUE(Tree(outside).empty());
    EXPECT_FALSE(platform::FileExists(Folder("Alpha") + "\\Label001"));
}

TEST_F(ObjectLibraryTest, ALibraryFolderReachedThroughALinkIsNeitherListedNorWrittenNorGrown)
{
    // "Option\Objects" itself a link to a folder outside, which holds groups with a template.
    const AnsiString outside = d_.App + "\\outside";
    platform::ForceDirectories(outside + "\\Alpha\\ICONS");
    platform::ForceDirectories(outside + "\\Beta\\ICONS");
    platform::ForceDirectories(d_.App + "\\Option");
    // Option\Objects is itself a link, so the template Item writes next lands in the outside
    // folder before the window opens.
    fs::create_directory_symlink(platform::HostPath(outside), platform::HostPath(d_.App + "\\Option\\Objects"));
    Item("Alpha", "Label009");
    const auto before = Tree(outside);
    designer::TObjectLibrary& library = Open();
    // No tabs and no items are shown from behind the link.
    EXPECT_TRUE(Tabs().empty()) << "the outside folder's groups shown";
    EXPECT_TRUE(Captions().empty()) << "the outside folder's files listed as templates";

    Select({"Label1"});
    // Adding fails with a message that there is no group, and a new group "Gamma" is refused as
    // lying outside the library; the outside folder stays as it was.
    EXPECT_FALSE(library.AddObjectToTemplateGroup(*MoverOf("Label1")->Control()));
    Script().Steps.push_back([](QWidget& w) {
        TypeText(*Find<TEdit>(w, "Edit1"), "Gamma");
        PressButton(w, "Button1");
    });
    window_->FindMenuItem("CreateNewLibPage1")->Click();
    ASSERT_EQ(Messages().Prompts.size(), 2u);
    EXPECT_NE(Messages().Prompts[0].Text.find("There is no object template group"), AnsiString::npos);
    EXPECT_NE(Messages().Prompts[1].Text.find("lies outside the library"), AnsiString::npos) << Messages().Prompts[1].Text;
    EXPECT_EQ(Tree(outside), before) << "written outside";
    EXPECT_TRUE(Tabs().empty());
}

// The strip painted as the user sees it: the white list with framed icons on the active tab.
TEST_F(ObjectLibraryTest, TheStripShowsFramedIconsOnWhite)
{
    Group("Labels");
    Group("Other");
    // A solid red thumbnail in its frame is saved as the item's icon.
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    Item("Labels", "Label001", BmpBytes(FramedTemplateIcon(MakeThumbnail(red, kObjectIconSize), kObjectIconSize)));
    designer::TObjectLibrary& library = Open();

    QTemporaryDir out;
    const QString file = out.filePath("strip.png");
    // The strip is grabbed to a PNG file and read back, so the pixels are checked as painted.
    ASSERT_TRUE(window_->Panel5->grab().save(file, "PNG"));
    const QImage shot(file);
    ASSERT_FALSE(shot.isNull());
    const QListWidget* list = library.ListView1->ListWidget();
    const QRect iconRect = list->visualItemRect(list->item(0));
    // Maps the list viewport's origin into the coordinates of the panel's grab.
    const QPoint origin = list->viewport()->mapTo(window_->Panel5, QPoint());
    // The icon's middle is red somewhere in the item's upper part; beside the item the list is white.
    bool redFound = false;
    // Scans the icon's middle column over 48 rows from the item's top, because the frame and item
    // layout set the red picture off from the item's edge.
    for (int y = iconRect.top(); y < iconRect.top() + 48 && !redFound; ++y)
        redFound = shot.pixelColor(origin + QPoint(iconRect.center().x(), y)) == QColor(Qt::red);
    EXPECT_TRUE(redFound);
    // Forty pixels to the right of the item, the list background is white.
    EXPECT_EQ(shot.pixelColor(origin + QPoint(iconRect.right() + 40, iconRect.center().y())), QColor(Qt::white));
    // The group tabs sit above the list, the active one first.
    const QPoint sheet = window_->PageControl2->Pages(0)->mapTo(window_->Panel5, QPoint());
    EXPECT_GE(sheet.y(), 16) << "room for the tab row";
    EXPECT_LE(sheet.y(), origin.y());
    // Halfway up the tab row, x 20 falls on tab 0 and x 90 on tab 1.
    EXPECT_EQ(window_->PageControl2->IndexOfTabAt(20, sheet.y() / 2), 0);
    EXPECT_EQ(window_->PageControl2->IndexOfTabAt(90, sheet.y() / 2), 1);
}

// The groups packed beside the built designer: every item an object the designer reads back, with
// its icon of exactly 64 x 48.
TEST(ShippedObjectTemplates, AtLeastThreeGroupsOfReadableObjectsWithTheirIcons)
{
    TestAppWithObjects();
    // The library sits beside the built designer executable, under Option/Objects.
    const fs::path library = fs::path(PELLDRIN_DESIGNER_EXE).parent_path() / "Option" / "Objects";
    TStrings groups;
    // Each subfolder is a group; at least three are expected, and each must hold at least one
    // item.
    ListSubfolders(library.string(), groups);
    EXPECT_GE(groups.Count(), 3);
    TForm page(nullptr);
    for (const AnsiString& group : groups.Lines) {
        TStrings items;
        ListFiles((library / group).string(), items);
        EXPECT_GT(items.Count(), 0) << group;
        for (const AnsiString& item : items.Lines) {
            SCOPED_TRACE(group + "/" + item);
            const std::string text = PythonInflate(library / group / item);
            EXPECT_EQ(text.substr(0, 7), "object ");
            // Each item must read back into a control through LoadCompressedText and
            // TextToComponent; a component that is not a control fails here.
            std::unique_ptr<TComponent> object(TextToComponent(LoadCompressedText((library / group / item).string()).Text()));
            auto* control = dynamic_cast<TControl*>(object.get());
            ASSERT_NE(control, nullptr);
            // Each item's name begins with the kind word of its control's kind, as saved names
            // such as Label001 do.
            EXPECT_EQ(item.substr(0, TemplateKindWord(ObjectKindOf(control)).size()), TemplateKindWord(ObjectKindOf(control)))
                << "named after its kind";
            // Each item's icon, read by the outside reader, is exactly 64 x 48.
            EXPECT_EQ(PythonBmpSize((library / group / "ICONS" / item).string()), QSize(64, 48));
        }
    }
}

}  // namespace
