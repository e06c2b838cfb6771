// The page template gallery driven by its controls' names on a designer with a project open: what
// OK answers each caller, the current page kept as numbered templates with their icons, delete and
// rename (hostile names refused with nothing written), the template preview in a player window,
// and the commands of the main window that show the gallery.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QPainter>
#include <filesystem>
#include <set>

#include "DesignerTestKit.h"
#include "DialogTestKit.h"
#include "classlib/Graphics.h"
#include "classlib/ImageList.h"
#include "classlib/ListView.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "classlib/ToolBar.h"
#include "classlib/Panel.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/PageGroupForm.h"
#include "designer/PagePreview.h"
#include "designer/PageTemplateCapture.h"
#include "designer/Resizer.h"
#include "designer/SelectPageForm.h"
#include "designer/TemplateDialogs.h"
#include "objects/MyImageG.h"
#include "player/AutoRunForm.h"
#include "project/FileHelpers.h"
#include "project/PageTemplate.h"
#include "project/TemplateFiles.h"
#include "project/TemplateIcon.h"
#include "tests/support/PythonZlib.h"

namespace fs = std::filesystem;

namespace {

constexpr TColor kPageColor = TColor(0x00FF00);  // green
// kPageRgb is the page colour as a QRgb, so pixels read from icons, captures and screenshots
// compare against it directly.
const QRgb kPageRgb = qRgb(0, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// Writes a page template of that caption and size holding the objects `objects` puts on a scratch
// form.
void WriteTemplate(const AnsiString& path, const AnsiString& caption, int width, int height,
                   const std::function<void(TForm&, FakeDesignSite&)>& objects = nullptr)
{
    // Builds a template in the same format the gallery writes. The page block comes from
    // folder-default settings with the caption, size and page colour overridden, and then one
    // object entry follows for each control the callback placed on the scratch form.
    TPageSettings settings = NewPageSettings(TPageDefaults::Folder);
    settings.PageName = "Template";
    settings.TabName = "MainPage";
    settings.Caption = caption;
    settings.Width = width;
    settings.Height = height;
    settings.BackColor = kPageColor;
    AnsiString text = PageBlockText(settings);
    TForm form(nullptr);
    FakeDesignSite site;
    // The fake site names the scratch form as its only page, so CreateObjectOfKind in the callback
    // puts its controls on that form.
    site.Pages = {{true, &form}};
    site.PageName = "Template";
    if (objects)
        objects(form, site);
    // Objects are appended in control order after the page block. With no callback the template
    // holds the page block alone.
    for (int i = 0; i < form.ControlCount(); ++i)
        text += PageTemplateObjectEntry(*form.Controls(i), "Template");
    // The group folder is everything before the last backslash. ForceDirectories on its ICONS
    // child creates both levels, so a later SaveTemplateIcon for the same group finds its folder.
    const AnsiString folder = path.substr(0, path.rfind('\\'));
    platform::ForceDirectories(folder + "\\ICONS");
    // The text is stored compressed, the form the gallery lists and PythonInflate reads back.
    WriteCompressedText(path, text);
}

// Every file and folder under `root`, as relative paths.
std::set<std::string> TreeOf(const AnsiString& root)
{
    // A set makes before/after comparisons independent of directory order. Any file or folder
    // added, removed or renamed under root changes the result.
    std::set<std::string> entries;
    const fs::path base = platform::HostPath(root);
    for (const auto& entry : fs::recursive_directory_iterator(base))
        entries.insert(fs::relative(entry.path(), base).string());
    return entries;
}

class GalleryTest : public DialogTest {
protected:
    GalleryTest()
    {
        // Each test starts with a one-page project open and a gallery built on the main window and
        // the session, so Add Current captures this page.
        window = &d.Open({{"MainPage", "Home", nullptr, 300, 200}});
        gallery = new TPageGroupForm(window, d.Session());
        // A flat green page, so that its pictures can be told apart from white and the frame.
        A_CForm& page = d.Page("MainPage");
        page.GradualStyle = "None";
        page.Form->SetColor(kPageColor);
        // The repaint makes the design surface show the new colour before any test captures it.
        window->RepaintDesignSurface();
    }
    // Maps a tab index to its group folder under the app folder through kPageTemplateGroups. The
    // OK test shows that tab 2 is the group named "Screen Background".
    AnsiString Folder(int tab) const { return PageGroupFolder(d.App, kPageTemplateGroups[size_t(tab)]); }
    TEditForm& DesignForm() { return *dynamic_cast<TEditForm*>(d.Page("MainPage").Form.data()); }
    // Shows the gallery on the tab; `act` runs while it is up.
    bool Run(int tab, int mode, const std::function<void(TPageGroupForm&)>& act)
    {
        // The action is queued as the next script step and then the gallery is shown modally. Each
        // action in these tests ends by pressing Button1 or Button2, which lets
        // ExecutePageTemplates return its answer.
        Script().Steps.push_back([act, this](QWidget&) { act(*gallery); });
        return gallery->ExecutePageTemplates(tab, mode);
    }
    std::vector<AnsiString> Captions() const
    {
        // Captions are read in list order, so each comparison also checks the order in which the
        // gallery lists items.
        std::vector<AnsiString> captions;
        for (int i = 0; i < gallery->ListView1->Count(); ++i)
            captions.push_back(gallery->ListView1->Item(i).Caption);
        return captions;
    }
    void Select(int index)
    {
        // Leaves at most the one index selected. An index of -1 or past the end clears every item,
        // which the OK cases use for "nothing selected".
        for (int i = 0; i < gallery->ListView1->Count(); ++i)
            gallery->ListView1->SetSelected(i, i == index);
    }
    // "Rename" on the item, `text` typed into its caption editor and confirmed with Enter.
    void TypeCaption(int index, const AnsiString& text)
    {
        // Button6 opens an in-place caption editor inside the list's viewport. That editor is the
        // only QLineEdit looked for there.
        Select(index);
        PressButton(*gallery, "Button6");
        QLineEdit* editor = gallery->ListView1->ListWidget()->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "no caption editor";
        editor->setFocus();
        editor->setText(QString::fromLatin1(text.c_str()));
        // Enter goes to the editor itself. processEvents lets the commit and any error box run
        // before the caller reads the caption.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_TRUE(gallery->Visible()) << "Enter ended the edit, not the dialog";
    }

    DesignerFixture d;
    designer::TMainForm* window = nullptr;
    TPageGroupForm* gallery = nullptr;  // the main window's
};

// ---------------------------------------------------------------- the dialog and OK

TEST_F(GalleryTest, TheDialogHasItsCaptionTabsAndButtonsAndKeepsItsButtonPanelOnResize)
{
    EXPECT_EQ(gallery->Caption(), "Page Template");
    EXPECT_EQ(gallery->Width(), 656);
    EXPECT_EQ(gallery->Height(), 517);
    // One tab per entry of kPageTemplateGroups, captioned with the group name in the same order.
    ASSERT_EQ(gallery->PageControl1->PageCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(gallery->PageControl1->Pages(i)->Caption(), kPageTemplateGroups[size_t(i)]);
    const char* names[] = {"Button1", "Button2", "Button3", "Button4", "Button5", "Button6"};
    const char* captions[] = {"OK", "Cancel", "Preview Page", "Add Current", "Delete", "Rename"};
    int lastTop = -1;
    for (int i = 0; i < 6; ++i) {
        TButton* button = Find<TButton>(*gallery, names[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Caption(), captions[i]);
        // Each Top must be greater than the one before, so the six buttons stack from OK down to
        // Rename.
        EXPECT_GT(button->Top(), lastTop) << "top to bottom";
        lastTop = button->Top();
    }
    EXPECT_EQ(gallery->ImageList1->Width(), 128);
    EXPECT_EQ(gallery->ImageList1->Height(), 128);

    // After widening to 900 by 600, the button panel keeps its 95-pixel width flush with the right
    // edge. OK sits at Left 95 - 75 - 10 = 10, which leaves 10 pixels on either side of a 75-wide
    // button.
    gallery->SetBounds(gallery->Left(), gallery->Top(), 900, 600);
    EXPECT_EQ(gallery->Panel2->Width(), 95);
    EXPECT_EQ(gallery->Button1->Left(), 95 - 75 - 10);
    EXPECT_EQ(gallery->Panel2->Left() + gallery->Panel2->Width(), gallery->ClientWidth());
}

TEST_F(GalleryTest, OkAnswersByModeAndSelection)
{
    // Two templates in tab 2's group, listed as "001" and "002".
    WriteTemplate(Folder(2) + "\\001", "First", 200, 100);
    WriteTemplate(Folder(2) + "\\002", "Second", 200, 100);
    // Manage accepts OK with nothing selected. NewPage and LoadIntoPage accept OK only with a
    // selected item, and then fill in Group, Item and Path for it. Cancel never accepts.
    const struct {
        int mode;
        int select;  // -1: nothing selected
        bool ok;     // false: Cancel
        bool accepted;
        const char* chosen;
    } cases[] = {
        {TPageGroupForm::Manage, -1, true, true, nullptr},
        {TPageGroupForm::NewPage, -1, true, false, nullptr},
        {TPageGroupForm::LoadIntoPage, -1, true, false, nullptr},
        {TPageGroupForm::NewPage, 1, true, true, "002"},
        {TPageGroupForm::LoadIntoPage, 0, true, true, "001"},
        {TPageGroupForm::NewPage, 0, false, false, nullptr},
        {TPageGroupForm::Manage, 0, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " select " << c.select << " ok " << c.ok);
        // Reset before each case, so an empty Item afterwards shows that this run set nothing
        // rather than leaving the previous case's choice.
        gallery->ChosenTemplate = {};
        const bool accepted = Run(2, c.mode, [&](TPageGroupForm& shown) {
            EXPECT_EQ(shown.PageControl1->ActivePageIndex(), 2);
            EXPECT_EQ(Captions(), (std::vector<AnsiString>{"001", "002"}));
            Select(c.select);
            PressButton(shown, c.ok ? "Button1" : "Button2");
        });
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(gallery->Accepted, c.accepted);
        if (c.chosen) {
            EXPECT_EQ(gallery->ChosenTemplate.Group, "Screen Background");
            EXPECT_EQ(gallery->ChosenTemplate.Item, c.chosen);
            EXPECT_EQ(gallery->ChosenTemplate.Path, Folder(2) + "\\" + c.chosen);
        } else {
            EXPECT_EQ(gallery->ChosenTemplate.Item, "");
        }
    }
}

TEST_F(GalleryTest, ATabChangeListsItsGroupAndShowsOnlyIconsOfTheRightSize)
{
    // Tab 0 holds one template. Tab 5 holds three, each given a different icon: a 128 by 128
    // picture, a picture one row short, and a file of text bytes.
    WriteTemplate(Folder(0) + "\\001", "Main", 200, 100);
    WriteTemplate(Folder(5) + "\\010", "Exit", 200, 100);
    WriteTemplate(Folder(5) + "\\011", "Exit", 200, 100);
    WriteTemplate(Folder(5) + "\\012", "Exit", 200, 100);
    QImage icon(128, 128, QImage::Format_RGB32);
    icon.fill(Qt::red);
    SaveTemplateIcon(Folder(5) + "\\ICONS\\010", icon);
    SaveTemplateIcon(Folder(5) + "\\ICONS\\011", icon.copy(0, 0, 128, 127));
    platform::WriteFileBytes(Folder(5) + "\\ICONS\\012", "not a bitmap");
    Run(0, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        EXPECT_EQ(Captions(), std::vector<AnsiString>{"001"});
        // SelectPageByUser acts like a click on the tab. The list moves onto the new tab's page
        // and is filled from that group's folder.
        shown.PageControl1->SelectPageByUser(shown.PageControl1->Pages(5));
        EXPECT_EQ(shown.ListView1->Parent(), shown.PageControl1->Pages(5));
        EXPECT_EQ(Captions(), (std::vector<AnsiString>{"010", "011", "012"}));
        // Only the exactly 128 by 128 icon enters the image list, at index 0. Items whose icon has
        // the wrong size or cannot be read show no image.
        EXPECT_EQ(shown.ImageList1->Count(), 1);
        EXPECT_EQ(shown.ListView1->Item(0).ImageIndex, 0);
        EXPECT_EQ(shown.ListView1->Item(1).ImageIndex, -1) << "128 x 127 is no icon";
        EXPECT_EQ(shown.ListView1->Item(2).ImageIndex, -1) << "an unreadable icon";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
        PressButton(shown, "Button2");
    });
}

// ---------------------------------------------------------------- Add Current, Delete

TEST_F(GalleryTest, AddCurrentNumbersTemplatesAndDeleteFreesTheNumber)
{
    Run(0, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        // Button4 is Add Current. Two presses store the current page twice, numbered 001 and 002.
        PressButton(shown, "Button4");
        PressButton(shown, "Button4");
        EXPECT_EQ(Captions(), (std::vector<AnsiString>{"001", "002"}));
        Select(0);
        // Button5 deletes the selected 001 together with its icon file.
        PressButton(shown, "Button5");
        EXPECT_EQ(Captions(), std::vector<AnsiString>{"002"});
        EXPECT_FALSE(platform::FileExists(Folder(0) + "\\001"));
        EXPECT_FALSE(platform::FileExists(Folder(0) + "\\ICONS\\001"));
        // The next Add takes the lowest free number, 001, and appends it after 002 instead of
        // sorting the list.
        PressButton(shown, "Button4");
        EXPECT_EQ(Captions(), (std::vector<AnsiString>{"002", "001"}));
        // The appended item uses the image index that the form reports in IconIndex.
        EXPECT_EQ(shown.ListView1->Item(1).ImageIndex, shown.IconIndex);
        PressButton(shown, "Button1");
    });
    EXPECT_TRUE(gallery->Accepted);
    for (const char* item : {"001", "002"}) {
        EXPECT_TRUE(platform::FileExists(Folder(0) + "\\ICONS\\" + item)) << item;
        // Python's zlib reads the template: the page block of a page without objects.
        const std::string text = PythonInflate(platform::HostPath(Folder(0) + "\\" + item));
        EXPECT_EQ(text.substr(0, 4), "\xAA\x55\r\n");
        EXPECT_NE(text.find(" Caption = Home\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find(" BackColor = clLime\r\n"), std::string::npos) << text;
    }
    // A new listing finds both.
    Run(0, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        // A fresh Run lists from the disc, so two items with two icons prove that the files were
        // written, not just the list state.
        EXPECT_EQ(Captions(), (std::vector<AnsiString>{"001", "002"}));
        EXPECT_EQ(shown.ImageList1->Count(), 2);
        PressButton(shown, "Button2");
    });
}

TEST_F(GalleryTest, TheIconIsFramedWithTheSmallPageCentredOnWhite)
{
    TEditForm& form = DesignForm();
    // A borderless 60 by 40 page makes the client area the whole page, small enough to sit
    // unscaled in the 128 icon.
    form.SetBorderStyle(bsNone);
    form.SetBounds(form.Left(), form.Top(), 60, 40);
    window->RepaintDesignSurface();
    Run(0, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        PressButton(shown, "Button4");
        PressButton(shown, "Button2");
    });
    QImage icon(QString::fromStdString(platform::HostPath(Folder(0) + "\\ICONS\\001")), "BMP");
    ASSERT_EQ(icon.size(), QSize(128, 128));
    icon = icon.convertToFormat(QImage::Format_RGB32);
    const QRgb face = ToQColor(clBtnFace).rgb();
    // The corners and edge midpoints of the icon are button face, the frame colour around the
    // picture.
    for (const QPoint p : {QPoint(0, 0), QPoint(127, 0), QPoint(0, 127), QPoint(127, 127), QPoint(64, 0), QPoint(0, 64)})
        EXPECT_EQ(icon.pixel(p), face) << p.x() << "," << p.y();
    // The page is centred: (128 - 60) / 2 = 34 and (128 - 40) / 2 = 44, so it covers x 34 to 93
    // and y 44 to 83.
    const QRect page((128 - 60) / 2, (128 - 40) / 2, 60, 40);
    EXPECT_EQ(icon.pixel(page.topLeft()), kPageRgb);
    EXPECT_EQ(icon.pixel(page.bottomRight()), kPageRgb);
    // One pixel beyond each side of the page is white, the ground between the page picture and the
    // frame.
    EXPECT_EQ(icon.pixel(page.left() - 1, 64), kWhite);
    EXPECT_EQ(icon.pixel(page.right() + 1, 64), kWhite);
    EXPECT_EQ(icon.pixel(64, page.top() - 1), kWhite);
    EXPECT_EQ(icon.pixel(64, page.bottom() + 1), kWhite);
}

TEST_F(GalleryTest, AddCurrentLeavesTheGridAndDesignMarksOffTheIconAndRestoresThemEvenWhenWritingFails)
{
    // The label's frameless outline is a design mark; so is the grid.
    A_CForm& page = d.Page("MainPage");
    TEditForm& form = DesignForm();
    // Added through the main window, so the label gets a mover on the form's resizer, which the
    // loops below inspect.
    window->AddPageObject(page, *CreateObjectOfKind(*window, okLabel, {200, 150}, form));
    d.Session().Options().OptionDisplayGrid = true;
    d.Session().Options().OptionGridColor = clRed;
    window->RepaintDesignSurface();
    ASSERT_FALSE(form.Resizer1->Movers().empty());

    Run(0, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        PressButton(shown, "Button4");
        PressButton(shown, "Button2");
    });
    const QImage icon = QImage(QString::fromStdString(platform::HostPath(Folder(0) + "\\ICONS\\001")), "BMP")
                            .convertToFormat(QImage::Format_RGB32);
    // ThumbnailRect gives where the client area lies in the icon. Shrinking it by one pixel on
    // each side leaves out the page's edge.
    const QRect inside = ThumbnailRect(QSize(form.ClientWidth(), form.ClientHeight()), {128, 128}).adjusted(1, 1, -1, -1);
    // Counts pixels that are strongly red and weakly green. The page is pure green, so any hit is
    // a red grid dot that reached the icon.
    int red = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            red += qRed(icon.pixel(x, y)) > 128 && qGreen(icon.pixel(x, y)) < 128;
    EXPECT_EQ(red, 0) << "grid dots on the icon";
    // After the capture, the grid option is on again and every mover is back to showing its design
    // mark.
    EXPECT_TRUE(d.Session().Options().OptionDisplayGrid);
    for (TMover* mover : form.Resizer1->Movers())
        EXPECT_TRUE(mover->DesignPage());

    // The next template cannot be written: a folder stands where its file would go.
    platform::ForceDirectories(Folder(0) + "\\002");
    Run(0, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        // Button4Click is called directly so that its exception reaches EXPECT_THROW instead of
        // the dialog's event loop. The list keeps only 001.
        EXPECT_THROW(shown.Button4Click(), Exception);
        EXPECT_EQ(Captions(), std::vector<AnsiString>{"001"});
        PressButton(shown, "Button2");
    });
    // The grid and design marks come back even though writing failed.
    EXPECT_TRUE(d.Session().Options().OptionDisplayGrid);
    for (TMover* mover : form.Resizer1->Movers())
        EXPECT_TRUE(mover->DesignPage());
    EXPECT_FALSE(platform::FileExists(Folder(0) + "\\ICONS\\002")) << "no icon without its template";
}

TEST_F(GalleryTest, AddCurrentInAFullGroupSaysSoAndWritesNothing)
{
    // Every number from 1 to kMaxTemplateItems is taken by an empty file, so Add Current has no
    // free number left in tab 6's group.
    platform::ForceDirectories(Folder(6));
    for (int n = 1; n <= kMaxTemplateItems; ++n)
        platform::WriteFileBytes(Folder(6) + "\\" + TemplateNumber(n), "");
    // A snapshot of the whole app folder. After the single ERROR prompt, the tree must match it
    // entry for entry.
    const auto before = TreeOf(d.App);
    Run(6, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        PressButton(shown, "Button4");
        PressButton(shown, "Button2");
    });
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    EXPECT_EQ(Messages().Prompts[0].Caption, "ERROR");
    EXPECT_EQ(TreeOf(d.App), before);
}

TEST_F(GalleryTest, AddCurrentReplacesALinkAtTheIconsPlaceInsteadOfWritingThroughIt)
{
    const AnsiString outside = d.App + "\\outside";
    platform::ForceDirectories(outside);
    platform::WriteFileBytes(outside + "\\victim", "someone else's file");
    platform::ForceDirectories(Folder(4) + "\\ICONS");
    // A symbolic link stands at the place where Add Current will write the first icon of tab 4's
    // group, pointing to a file outside the group.
    fs::create_symlink(platform::HostPath(outside + "\\victim"), platform::HostPath(Folder(4) + "\\ICONS\\001"));
    Run(4, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        PressButton(shown, "Button4");
        EXPECT_EQ(Captions(), std::vector<AnsiString>{"001"});
        PressButton(shown, "Button2");
    });
    // The outside file keeps its bytes. The link is replaced by a real file that loads as an icon
    // of kPageIconSize.
    EXPECT_TRUE(platform::ReadFileBytes(outside + "\\victim") == "someone else's file") << "written through the link";
    EXPECT_FALSE(platform::IsSymbolicLink(Folder(4) + "\\ICONS\\001"));
    EXPECT_TRUE(LoadTemplateIcon(Folder(4) + "\\ICONS\\001", kPageIconSize));
}

TEST_F(GalleryTest, AGroupReachedThroughALinkIsNotListedOrWrittenThrough)
{
    // A link at each step of the way: the group's "ICONS", the group itself, the library's
    // "Pages" folder. What lies behind it is neither listed nor written.
    const struct {
        const char* Name;
        int Tab;
        AnsiString Linked;      // under AppFolder
        AnsiString GroupBehind; // the group's place behind the link, under the outside folder
    } cases[] = {
        {"ICONS", 5, "\\Option\\Pages\\Exit Page\\ICONS", ""},
        {"the group", 6, "\\Option\\Pages\\Info Page", ""},
        {"Pages", 0, "\\Option\\Pages", "\\Main Page"},
    };
    QImage red(128, 128, QImage::Format_RGB32);
    red.fill(Qt::red);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case uses its own outside folder, named by tab, so one case's files never show up
        // in another's snapshot.
        const AnsiString outside = d.App + "\\outside-" + std::to_string(c.Tab);
        // The outside folder holds a template and a red icon at the place the group would have
        // behind the link. For the Pages case that place is one level down, in Main Page.
        WriteTemplate(outside + c.GroupBehind + "\\001", "Outside", 200, 100);
        SaveTemplateIcon(outside + c.GroupBehind + "\\ICONS\\001", red);
        // Only tab 5 links its ICONS folder instead of the group, so its real template is listed
        // while the icon behind the link is not loaded.
        if (c.Tab == 5)  // the group itself is real and holds a template whose icon lies outside
            WriteTemplate(Folder(5) + "\\001", "Exit", 200, 100);
        const AnsiString linked = d.App + c.Linked;
        // Creating the path and then removing it leaves the parent folders in place and the link's
        // own spot empty for create_directory_symlink.
        platform::ForceDirectories(linked);
        fs::remove_all(platform::HostPath(linked));
        fs::create_directory_symlink(platform::HostPath(outside), platform::HostPath(linked));
        const auto outsideBefore = TreeOf(outside);

        Run(c.Tab, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
            EXPECT_EQ(Captions(), c.Tab == 5 ? std::vector<AnsiString>{"001"} : std::vector<AnsiString>{})
                << "the outside folder listed as templates";
            EXPECT_EQ(shown.ImageList1->Count(), 0) << "an icon read through the link";
            // Add Current in a linked group is refused with an ERROR saying the place lies outside
            // the library, and the outside tree is left unchanged.
            PressButton(shown, "Button4");
            PressButton(shown, "Button2");
        });
        ASSERT_FALSE(Messages().Prompts.empty());
        EXPECT_EQ(Messages().Prompts.back().Caption, "ERROR");
        EXPECT_NE(Messages().Prompts.back().Text.find("lies outside the library"), AnsiString::npos);
        EXPECT_EQ(TreeOf(outside), outsideBefore) << "written outside";
        // Removing only the link leaves the real folders for the next case, which links a level
        // further up.
        fs::remove(platform::HostPath(linked));
    }
}

// ---------------------------------------------------------------- the page picture

TEST_F(GalleryTest, ThePagePictureIsWhiteWhereTheShapeKeyOrTheTransparentColourIs)
{
    TEditForm& form = DesignForm();
    A_CForm& page = d.Page("MainPage");
    const QSize client(form.ClientWidth(), form.ClientHeight());
    // The shape picture: its left half in the key colour (its top-left pixel), its right half black.
    QImage shape(40, 20, QImage::Format_RGB32);
    shape.fill(Qt::blue);
    QPainter(&shape).fillRect(20, 0, 20, 20, Qt::black);
    TBitmap bitmap;
    bitmap.SetImage(shape);
    form.ShapeImage->Picture().SetGraphic(&bitmap);
    form.ShapeImageBmp->SetBounds(0, 0, client.width(), client.height());

    // Normal with no transparent colour pictures the page green throughout. Both shape-image modes
    // turn the left half white. A transparent colour equal to the page colour whitens everything,
    // while one not on the page changes nothing.
    const struct {
        const char* shape;
        bool transparent;
        TColor transparentValue;
        QRgb left;   // a pixel in the left half
        QRgb right;  // a pixel in the right half
    } cases[] = {
        {"Normal", false, clBlack, kPageRgb, kPageRgb},
        {"ShapeImageStretch", false, clBlack, kWhite, kPageRgb},
        {"ShapeImageNormal", false, clBlack, kWhite, kPageRgb},
        {"Normal", true, kPageColor, kWhite, kWhite},
        {"Normal", true, clBlack, kPageRgb, kPageRgb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape << " transparent " << c.transparent);
        page.PageShape = c.shape;
        page.TransparentColor = c.transparent;
        page.TransparentColorValue = c.transparentValue;
        // The capture is client-sized. Pixels are read at a quarter and at three quarters of the
        // width at mid height, one in each half of the shape.
        const QImage image = CapturePageImage(form, page);
        ASSERT_EQ(image.size(), client);
        EXPECT_EQ(image.pixel(client.width() / 4, client.height() / 2), c.left);
        EXPECT_EQ(image.pixel(client.width() * 3 / 4, client.height() / 2), c.right);
    }
    page.PageShape = "Oval";
    // An Oval page gives a null image instead of a picture.
    EXPECT_TRUE(CapturePageImage(form, page).isNull());
    // Without a shape picture a shaped page is pictured whole.
    form.ShapeImage->Picture().Clear();
    page.PageShape = "ShapeImageStretch";
    page.TransparentColor = false;
    EXPECT_EQ(CapturePageImage(form, page).pixel(client.width() / 4, client.height() / 2), kPageRgb);
}

// ---------------------------------------------------------------- Rename

TEST_F(GalleryTest, RenameTakesAFreePlainNameAndRefusesTheRest)
{
    // Only "Blue sky" is taken. The item's own name, another item's name, dot names, path
    // separators and control characters each show an error and keep 001. Blanks alone bring the
    // old name back without a message.
    const struct {
        const char* typed;
        const char* shown;    // the caption afterwards
        bool message;         // an error box
    } cases[] = {
        {"Blue sky", "Blue sky", false},
        {"001", "001", true},         // its own name
        {"002", "001", true},         // another item's
        {"   ", "001", false},        // empty: the old name back
        {"..", "001", true},
        {".", "001", true},
        {"..\\..\\escaped", "001", true},
        {"../escaped", "001", true},
        {"a/b", "001", true},
        {"tab\there", "001", true},
        {"bell\x07", "001", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The group is rebuilt for each case, so an earlier rename cannot leave 001 missing or a
        // renamed file behind.
        fs::remove_all(platform::HostPath(Folder(1)));
        WriteTemplate(Folder(1) + "\\001", "One", 200, 100);
        WriteTemplate(Folder(1) + "\\002", "Two", 200, 100);
        // Only 001 gets an icon, so after a rename the icon must exist under the new name.
        SaveTemplateIcon(Folder(1) + "\\ICONS\\001", FramedTemplateIcon(MakeThumbnail({}, {128, 128}), {128, 128}));
        Messages().Prompts.clear();
        const auto before = TreeOf(d.App);
        Run(1, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
            TypeCaption(0, c.typed);
            EXPECT_EQ(shown.ListView1->Item(0).Caption, c.shown);
            PressButton(shown, "Button2");
        });
        ASSERT_EQ(Messages().Prompts.size(), c.message ? 1u : 0u);
        // The only case whose caption changes is the accepted one. Every other case must leave the
        // tree exactly as the snapshot.
        const bool renamed = std::string(c.shown) != "001";
        if (c.message) {
            EXPECT_EQ(Messages().Prompts[0].Caption, "ERROR");
            EXPECT_EQ(Messages().Prompts[0].Flags & MB_ICONERROR, MB_ICONERROR);
        }
        if (!renamed) {
            EXPECT_EQ(TreeOf(d.App), before) << "nothing written";
            continue;
        }
        EXPECT_FALSE(platform::FileExists(Folder(1) + "\\001"));
        EXPECT_TRUE(platform::FileExists(Folder(1) + "\\" + c.shown));
        EXPECT_TRUE(platform::FileExists(Folder(1) + "\\ICONS\\" + c.shown));
        // The item now chooses the renamed file.
        Run(1, TPageGroupForm::NewPage, [&](TPageGroupForm& shown) {
            const auto captions = Captions();
            const int index = int(std::find(captions.begin(), captions.end(), c.shown) - captions.begin());
            Select(index);
            PressButton(shown, "Button1");
        });
        EXPECT_EQ(gallery->ChosenTemplate.Path, Folder(1) + "\\" + c.shown);
    }
}

// A name typed beyond ASCII is made on the disc in UTF-8, as the host names files; templates an
// earlier designer named in the code page's bytes show their letters and are still chosen, renamed
// and deleted.
TEST_F(GalleryTest, ANameBeyondAsciiIsMadeInUtf8AndOneWrittenInTheCodePageStillServes)
{
    // Writes a template together with a framed icon under the same name in ICONS.
    const auto write = [&](const AnsiString& name) {
        WriteTemplate(Folder(1) + "\\" + name, "One", 200, 100);
        SaveTemplateIcon(Folder(1) + "\\ICONS\\" + name, FramedTemplateIcon(MakeThumbnail({}, {128, 128}), {128, 128}));
    };
    write("001");
    write("Caf\xE9");         // written in Windows-1252 by an earlier designer
    write("Gr\xFC\xDF" "e");
    const auto names = [&](const AnsiString& folder) {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(platform::HostPath(folder)))
            if (entry.is_regular_file())
                found.insert(entry.path().filename().string());
        return found;
    };
    // Captions() returns the stored bytes as typed, while the list widget shows them decoded, as
    // the two text checks compare.
    Run(1, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        ASSERT_EQ(Captions(), (std::vector<AnsiString>{"001", "Caf\xE9", "Gr\xFC\xDF" "e"}));
        QListWidget& list = *shown.ListView1->ListWidget();
        EXPECT_EQ(list.item(1)->text(), QString::fromUtf8("Café"));
        EXPECT_EQ(list.item(2)->text(), QString::fromUtf8("Grüße"));
        // Renames 001 to a name with a byte beyond ASCII, typed the same way as the code-page
        // names.
        TypeCaption(0, "D\xE9mo logo");
        PressButton(shown, "Button2");
    });
    // Each in a listing of its own: the items named as the disc names them now.
    const auto indexOf = [&](const AnsiString& caption) {
        const auto captions = Captions();
        return int(std::find(captions.begin(), captions.end(), caption) - captions.begin());
    };
    Run(1, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        // Renames an item that was written in the code page, in a new listing.
        TypeCaption(indexOf("Gr\xFC\xDF" "e"), "Stra\xDF" "e");
        PressButton(shown, "Button2");
    });
    Run(1, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        Select(indexOf("Caf\xE9"));
        // Deletes the other code-page item. The two remaining captions follow in list order.
        PressButton(shown, "Button5");
        EXPECT_EQ(Captions(), (std::vector<AnsiString>{"D\xE9mo logo", "Stra\xDF" "e"}));
        PressButton(shown, "Button2");
    });
    // No error box was shown at any step.
    EXPECT_TRUE(Messages().Prompts.empty()) << Messages().Prompts[0].Text;
    // Both the data folder and ICONS hold exactly the two new names in their UTF-8 byte form. The
    // old code-page files are gone from both.
    const std::set<std::string> onDisc = {"D\xC3\xA9mo logo", "Stra\xC3\x9F" "e"};
    EXPECT_EQ(names(Folder(1)), onDisc);
    EXPECT_EQ(names(Folder(1) + "\\ICONS"), onDisc);

    // Chosen again from a new listing: the file of the typed name.
    Run(1, TPageGroupForm::NewPage, [&](TPageGroupForm& shown) {
        Select(0);
        PressButton(shown, "Button1");
    });
    // The chosen Item keeps the typed bytes, while Path uses the form the name has on the disc.
    EXPECT_EQ(gallery->ChosenTemplate.Item, "D\xE9mo logo");
    EXPECT_EQ(gallery->ChosenTemplate.Path, Folder(1) + "\\D\xC3\xA9mo logo");
}

TEST_F(GalleryTest, ThisNameExistsIsTheMessageForAnItemsOwnName)
{
    WriteTemplate(Folder(0) + "\\001", "One", 200, 100);
    Run(0, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        TypeCaption(0, "001");
        PressButton(shown, "Button2");
    });
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    // The item's own name gives this exact message text, not a different one.
    EXPECT_EQ(Messages().Prompts[0].Text, "This name exists.");
    EXPECT_EQ(Messages().Prompts[0].Caption, "ERROR");
}

TEST_F(GalleryTest, RenameAndDeleteNeverActThroughALinkedIconFolder)
{
    const AnsiString outside = d.App + "\\outside";
    platform::ForceDirectories(outside);
    // Tab 3's ICONS folder is swapped for a link to an outside folder that holds a file named like
    // the template.
    platform::WriteFileBytes(outside + "\\001", "someone else's file");
    WriteTemplate(Folder(3) + "\\001", "One", 200, 100);
    fs::remove(platform::HostPath(Folder(3) + "\\ICONS"));
    fs::create_directory_symlink(platform::HostPath(outside), platform::HostPath(Folder(3) + "\\ICONS"));
    Run(3, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        // The linked folder does not appear as a list item.
        ASSERT_EQ(Captions(), std::vector<AnsiString>{"001"}) << "the linked icon folder is no item";
        TypeCaption(0, "Renamed");
        EXPECT_EQ(shown.ListView1->Item(0).Caption, "Renamed");
        Select(0);
        PressButton(shown, "Button5");
        EXPECT_EQ(shown.ListView1->Count(), 0);
        PressButton(shown, "Button2");
    });
    // After the rename and the delete, no Renamed file exists in the group or behind the link, and
    // the outside 001 keeps its bytes.
    EXPECT_FALSE(platform::FileExists(Folder(3) + "\\Renamed"));
    EXPECT_EQ(platform::ReadFileBytes(outside + "\\001"), "someone else's file");
    EXPECT_FALSE(platform::FileExists(outside + "\\Renamed"));
}

// ---------------------------------------------------------------- Preview

TEST_F(GalleryTest, APreviewShowsTheTemplatesPageWithBlankCaptionsEmpty)
{
    A_CForm& page = d.Page("MainPage");
    TEditForm& form = DesignForm();
    TControl* label = CreateObjectOfKind(*window, okLabel, {16, 24}, form);
    // A label with an empty caption and a captioned button, both added through the main window so
    // that Add Current stores them.
    label->SetCaption("");
    window->AddPageObject(page, *label);
    TControl* button = CreateObjectOfKind(*window, okButton, {16, 64}, form);
    button->SetCaption("Go on");
    window->AddPageObject(page, *button);
    Run(0, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        PressButton(shown, "Button4");
        // "Preview Page" shows the new template in a player window over the gallery.
        Select(0);
        PressButton(shown, "Button3");
        PressButton(shown, "Button2");
    });
    // Exactly two windows were shown: the gallery and the preview, which is titled with the page's
    // caption.
    ASSERT_EQ(Script().Windows.size(), 2u);
    EXPECT_EQ(Script().Windows[1].Caption, "Home") << "the preview window";
    EXPECT_EQ(label->Caption(), "") << "the design label keeps its empty caption";
    const std::string text = PythonInflate(platform::HostPath(Folder(0) + "\\001"));
    // The empty caption is stored as a single blank in quotes, while the design label itself keeps
    // its empty caption.
    EXPECT_NE(text.find("Caption = ' '"), std::string::npos) << "stored with the one-blank placeholder:\n" << text;

    // Built directly from a preview session: the window takes the design form's size and the page
    // colour, and leaves the page name empty.
    auto session = PreviewSession(d.Project);
    std::unique_ptr<TAutoRunForm> preview(BuildTemplatePreviewWindow(*session, Folder(0) + "\\001"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Caption(), "Home");
    EXPECT_EQ(preview->Width(), form.Width());
    EXPECT_EQ(preview->Height(), form.Height());
    EXPECT_EQ(preview->Color(), kPageColor);
    EXPECT_EQ(preview->PageRecord.PageName, "") << "a template's names are not kept";
    auto childNamed = [&](const AnsiString& name) -> TControl* {
        for (int i = 0; i < preview->ControlCount(); ++i)
            if (preview->Controls(i)->Name() == name)
                return preview->Controls(i);
        return nullptr;
    };
    TControl* shownLabel = childNamed(label->Name());
    TControl* shownButton = childNamed(button->Name());
    ASSERT_NE(shownLabel, nullptr);
    ASSERT_NE(shownButton, nullptr);
    // The placeholder blank is shown as an empty caption again. The button keeps its caption and
    // its top of 64.
    EXPECT_EQ(shownLabel->Caption(), "");
    EXPECT_EQ(shownLabel->Parent(), preview.get());
    EXPECT_EQ(shownButton->Caption(), "Go on");
    EXPECT_EQ(shownButton->Top(), 64);
}

TEST_F(GalleryTest, NoPreviewWithoutATemplateOrItsPageBlock)
{
    platform::ForceDirectories(Folder(0));
    // This file holds an object block with no page block before it.
    platform::WriteFileBytes(Folder(0) + "\\objects", Compressed("object Label1: TMLabel\r\nend\r\n"));
    auto session = PreviewSession(d.Project);
    // A missing file and a file without a page block both give no window. Bytes that are not zlib
    // data throw instead.
    EXPECT_EQ(BuildTemplatePreviewWindow(*session, Folder(0) + "\\missing"), nullptr);
    EXPECT_EQ(BuildTemplatePreviewWindow(*session, Folder(0) + "\\objects"), nullptr);
    platform::WriteFileBytes(Folder(0) + "\\broken", "not zlib");
    EXPECT_THROW(BuildTemplatePreviewWindow(*session, Folder(0) + "\\broken"), Exception);
    // "Preview Page" with nothing selected, or on an item without page block, shows nothing.
    Run(0, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        // The first press has nothing selected. The second has the objects-only item selected.
        // Neither adds a window.
        PressButton(shown, "Button3");
        const auto captions = Captions();
        Select(int(std::find(captions.begin(), captions.end(), "objects") - captions.begin()));
        PressButton(shown, "Button3");
        PressButton(shown, "Button2");
    });
    ASSERT_EQ(Script().Windows.size(), 1u) << "the gallery only";
}

// ---------------------------------------------------------------- on screen

TEST_F(GalleryTest, AScreenshotShowsTheListedIconsAndTheButtonPanel)
{
    // One template written beforehand plus one added from the current page. The second, added item
    // carries the page's green picture.
    WriteTemplate(Folder(0) + "\\001", "One", 200, 100);
    Run(0, TPageGroupForm::Manage, [&](TPageGroupForm& shown) {
        PressButton(shown, "Button4");
        // Clearing the selection keeps the highlight from tinting the icon that is counted below.
        shown.ListView1->SetSelected(0, false);
        QApplication::processEvents();
        const QString file = QString::fromStdString(platform::HostPath(d.App + "\\gallery.png"));
        ASSERT_TRUE(shown.grab().save(file, "PNG"));
        const QImage shot = QImage(file, "PNG").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), QSize(shown.ClientWidth(), shown.ClientHeight()));
        // The second item's icon: the page's green within the list's area, left of the buttons.
        const QPoint list = shown.ListView1->mapTo(&shown, QPoint(0, 0));
        // The item's rect is in viewport coordinates. Each point is mapped from the viewport to
        // the list view and then offset by the list's place in the dialog.
        const QRect second = shown.ListView1->ListWidget()->visualItemRect(shown.ListView1->ListWidget()->item(1));
        int green = 0;
        for (int y = second.top(); y <= second.bottom(); ++y)
            for (int x = second.left(); x <= second.right(); ++x)
                green += shot.pixel(list + shown.ListView1->ListWidget()->viewport()->mapTo(shown.ListView1, QPoint(x, y))) == kPageRgb;
        // More than 40 by 40 pure green pixels in the item means the page picture was drawn in the
        // icon.
        EXPECT_GT(green, 40 * 40) << "the page's picture in the icon";
        // The tabs above the list: the group names' text on the strip between them.
        const QPoint control = shown.PageControl1->mapTo(&shown, QPoint(0, 0));
        int tabMarks = 0;
        // Dark pixels between the top of the page control and the top of the list, in its first
        // 300 columns, are the tab captions' text.
        for (int y = control.y(); y < list.y(); ++y)
            for (int x = control.x(); x < control.x() + 300; ++x)
                tabMarks += qGray(shot.pixel(x, y)) < 96;
        EXPECT_GT(tabMarks, 50) << "no tab captions";
        // The button panel: button face around the OK button, which lies at its place.
        const QPoint panel = shown.Panel2->mapTo(&shown, QPoint(0, 0));
        // The panel lies 95 pixels from the right edge, the width held in the resize test.
        EXPECT_EQ(panel.x(), shown.ClientWidth() - 95);
        const QRgb face = ToQColor(clBtnFace).rgb();
        // Every seventh pixel down column 4 of the panel is button face, the margin left of the
        // buttons.
        for (int y = 0; y < shown.Panel2->Height(); y += 7)
            EXPECT_EQ(shot.pixel(panel + QPoint(4, y)), face) << "the panel's margin at " << y;
        int marks = 0;  // the OK button's frame and caption
        // The area 10 to 84 across and 16 to 40 down from the panel's corner must hold more than
        // 20 pixels that are not button face, from the OK button's frame and caption.
        for (int y = 16; y < 16 + 25; ++y)
            for (int x = 10; x < 10 + 75; ++x)
                marks += shot.pixel(panel + QPoint(x, y)) != face;
        EXPECT_GT(marks, 20) << "the OK button at its place";
        PressButton(shown, "Button2");
    });
}

// ---------------------------------------------------------------- in the main window

TEST(GalleryCommands, TheGroupOfAPageToReplaceFollowsItsTabName)
{
    const struct {
        const char* tabName;
        int group;
    } cases[] = {
        {"MainPage", 0}, {"SubPage3", 0}, {"subpage", 0}, {"SplashPage", 1}, {"splashpage", 0}, {"ScreenPage", 2},
        {"AgreementPage", 3}, {"SecurityPage", 4}, {"ExitPage", 5}, {"InfoPage", 6}, {"Other", 0}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemplateGroupOfTabName(c.tabName), c.group) << c.tabName;
}

class GalleryCommandsTest : public DialogTest {
protected:
    designer::TMainForm& Open(const std::vector<TestPage>& pages)
    {
        designer::TMainForm& window = d.Open(pages);
        // The template dialogs are plugged in after opening, so dialogs.PageGroupForm is the
        // gallery that the menu commands show.
        dialogs = PlugTemplateDialogs(window);
        return window;
    }
    // Calls OnClick directly, bypassing the item's Enabled state. The last test therefore checks
    // that the handler itself refuses without a project.
    static void Click(designer::TMainForm& window, const char* item) { window.FindMenuItem(item)->OnClick(nullptr); }
    DesignerFixture d;
    TTemplateDialogs dialogs{};
};

TEST_F(GalleryCommandsTest, LoadFromTemplateReplacesTheCurrentPageButKeepsItsNames)
{
    designer::TMainForm& window = Open({{"MainPage", "Home", WithLabel("Old", {8, 8})}});
    WriteTemplate(PageGroupFolder(d.App, "Main Page") + "\\001", "From the template", 320, 240,
                  [](TForm& form, FakeDesignSite& site) {
                      CreateObjectOfKind(site, okButton, {24, 32}, form)->SetCaption("New");
                  });
    Script().Steps.push_back([&](QWidget& shown) {
        // Loading into a page opens tab 0 with Add, Delete and Rename hidden and the list
        // read-only.
        TPageGroupForm& g = *dialogs.PageGroupForm;
        EXPECT_EQ(g.PageControl1->ActivePageIndex(), 0);
        EXPECT_FALSE(g.Button4->Visible());
        EXPECT_FALSE(g.Button5->Visible());
        EXPECT_FALSE(g.Button6->Visible());
        EXPECT_TRUE(g.ListView1->ReadOnly());
        g.ListView1->SetSelected(0, true);
        PressButton(shown, "Button1");
    });
    Click(window, "GetPage1");
    A_CForm& page = d.Page("MainPage");
    ASSERT_TRUE(page.Form);
    // The page keeps its name Home while caption and width come from the template. The old label
    // is replaced by the template's button, the page stays current and the project is marked
    // modified.
    EXPECT_EQ(page.PageName, "Home");
    EXPECT_EQ(page.Caption, "From the template");
    EXPECT_EQ(page.Width, 320);
    EXPECT_EQ(page.Form->Width(), 320);
    EXPECT_EQ(page.Form->FindComponent("Label1"), nullptr) << "the page's own objects are gone";
    auto* button = dynamic_cast<TControl*>(page.Form->FindComponent("Button1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), "New");
    EXPECT_EQ(d.Session().CurrentPage(), &page);
    EXPECT_TRUE(d.Session().ProjectModified());
}

TEST_F(GalleryCommandsTest, ADamagedTemplateLeavesThePageAsItWas)
{
    designer::TMainForm& window = Open({{"MainPage", "Home", WithLabel("Old", {8, 8})}});
    platform::ForceDirectories(PageGroupFolder(d.App, "Main Page"));
    // The template's width is not a number, so reading its page block fails.
    platform::WriteFileBytes(PageGroupFolder(d.App, "Main Page") + "\\001", Compressed("\xAA\x55\r\n Width = wide\r\n\x55\xAA\r\n"));
    Script().Steps.push_back([&](QWidget& shown) {
        dialogs.PageGroupForm->ListView1->SetSelected(0, true);
        PressButton(shown, "Button1");
    });
    // The failure propagates out of the command, and the page keeps its label and its width of
    // 400.
    EXPECT_THROW(Click(window, "GetPage1"), Exception);
    A_CForm& page = d.Page("MainPage");
    ASSERT_TRUE(page.Form);
    auto* label = dynamic_cast<TControl*>(page.Form->FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "Old");
    EXPECT_EQ(page.Width, 400);
}

TEST_F(GalleryCommandsTest, TheNewPageDialogAddsAPageFromTheChosenTemplate)
{
    designer::TMainForm& window = Open({{"MainPage", "Home", nullptr}});
    WriteTemplate(PageGroupFolder(d.App, "Splash Screen") + "\\001", "Welcome", 320, 240,
                  [](TForm& form, FakeDesignSite& site) {
                      CreateObjectOfKind(site, okLabel, {24, 32}, form)->SetCaption("Splash label");
                  });
    // The first step answers the new-page dialog, choosing the template option and confirming.
    Script().Steps.push_back([](QWidget& shown) {
        Find<TRadioButton>(shown, "RadioButton9")->SetChecked(true);  // "Select From Template.."
        PressButton(shown, "Button1");
    });
    Script().Steps.push_back([&](QWidget& shown) {
        // The gallery then opens on the splash group's tab, with Cancel shown and Add Current
        // hidden.
        TPageGroupForm& g = *dialogs.PageGroupForm;
        EXPECT_EQ(g.PageControl1->ActivePageIndex(), 1) << "the splash page's group";
        EXPECT_TRUE(g.Button2->Visible());
        EXPECT_FALSE(g.Button4->Visible());
        g.ListView1->SetSelected(0, true);
        PressButton(shown, "Button1");
    });
    Click(window, "AddPage1");
    A_CForm& splash = d.Page("SplashPage");
    // The new page takes its default name and caption. Its width and label come from the template.
    EXPECT_EQ(splash.PageName, "SplashPage");
    EXPECT_EQ(splash.Caption, "Splash Screen Page");
    EXPECT_EQ(splash.Width, 320);
    ASSERT_TRUE(splash.Form) << "the new page is shown";
    auto* label = dynamic_cast<TControl*>(splash.Form->FindComponent("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Caption(), "Splash label");
}

TEST_F(GalleryCommandsTest, ManagingShowsTheLibrarysButtonsAndTemplateCommandsNeedAProject)
{
    designer::TMainForm& window = Open({{"MainPage", "Home", nullptr}});
    // RefreshDesignState sets the commands' enabled state from whether a page is current.
    window.RefreshDesignState();
    EXPECT_TRUE(window.FindMenuItem("PageGroup1")->Enabled());
    EXPECT_TRUE(window.FindMenuItem("GetPage1")->Enabled());
    EXPECT_TRUE(dynamic_cast<TToolButton*>(window.FindNamed("ToolButton_GetPage"))->Enabled());
    Script().Steps.push_back([&](QWidget& shown) {
        TPageGroupForm& g = *dialogs.PageGroupForm;
        // Managing opens in Manage mode: Cancel hidden, and Add, Delete and Rename shown.
        EXPECT_EQ(g.Mode, TPageGroupForm::Manage);
        EXPECT_FALSE(g.Button2->Visible());
        for (TButton* button : {g.Button4, g.Button5, g.Button6})
            EXPECT_TRUE(button->Visible());
        PressButton(shown, "Button1");
    });
    Click(window, "PageGroup1");
    ASSERT_EQ(Script().Windows.size(), 1u);
    EXPECT_EQ(Script().Windows[0].Name, "PageGroupForm");

    // With the design area cleared and no current page, both menu items and the tool button are
    // disabled, and direct clicks show no further window.
    window.ClearDesignArea();
    d.Session().SetCurrentPage(nullptr);
    window.RefreshDesignState();
    EXPECT_FALSE(window.FindMenuItem("PageGroup1")->Enabled());
    EXPECT_FALSE(window.FindMenuItem("GetPage1")->Enabled());
    EXPECT_FALSE(dynamic_cast<TToolButton*>(window.FindNamed("ToolButton_GetPage"))->Enabled());
    Click(window, "PageGroup1");
    Click(window, "GetPage1");
    EXPECT_EQ(Script().Windows.size(), 1u) << "no gallery without a project";
}

}  // namespace

// ---------------------------------------------------------------- the templates the designer ships

TEST(ShippedPageTemplates, EveryGroupIsThereAndEveryTemplateIsPackedWithItsIconAndShowsItsObjects)
{
    TestAppWithObjects();
    // Checks the templates shipped under the build folder, each group of kPageTemplateGroups in
    // turn.
    const AnsiString shipped = AnsiString(PELLDRIN_BINARY_DIR) + "\\apps\\Option\\Pages";
    int groupsWithTemplates = 0;
    for (const AnsiString& group : kPageTemplateGroups) {
        SCOPED_TRACE(group);
        const AnsiString folder = shipped + "\\" + group;
        ASSERT_TRUE(platform::DirectoryExists(folder));
        TStrings items;
        ListFiles(folder, items);
        // Counts groups holding at least one item. The final check needs three or more.
        groupsWithTemplates += items.Count() > 0;
        for (const AnsiString& item : items.Lines) {
            SCOPED_TRACE(item);
            // Packed by the install mode: Python's zlib gives back the page block first.
            const std::string text = PythonInflate(platform::HostPath(folder + "\\" + item));
            // Each item inflates to text that starts with the page block's four fixed bytes and
            // has a 128 by 128 icon under the same name.
            EXPECT_EQ(text.substr(0, 4), "\xAA\x55\r\n");
            EXPECT_TRUE(LoadTemplateIcon(folder + "\\ICONS\\" + item, kPageIconSize)) << "no 128 x 128 icon";
            // A preview session on the shipped folder builds the item's window. At least one child
            // must be a known object kind.
            auto session = PreviewSession(shipped);
            std::unique_ptr<TAutoRunForm> preview(BuildTemplatePreviewWindow(*session, folder + "\\" + item));
            ASSERT_NE(preview, nullptr);
            int objects = 0;
            for (int i = 0; i < preview->ControlCount(); ++i)
                objects += ObjectKindOf(preview->Controls(i)) != okNone;
            EXPECT_GT(objects, 0) << "a template of our own shows its objects";
        }
    }
    EXPECT_GE(groupsWithTemplates, 3);
}
