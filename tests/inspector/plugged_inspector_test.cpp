// The inspector plugged into the real main window, on a project written by the storage writers:
// the page's rows, an object's rows after choosing it in the selector, an edit that reaches the
// object, and the selector's drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "classlib/StdLists.h"
#include "designer/DesignerDialogs.h"
#include "designer/InspectorView.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "inspector/ObjectInspector.h"
#include "inspector/ObjectSelector.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectNames.h"
#include "project/BoundedInflate.h"
#include "objects/MyListBox.h"
#include "tests/designer/DesignerTestKit.h"
#include "tests/support/ScriptedForms.h"

namespace {

// Two pages. The main page holds one label captioned "Welcome" at 16,16, and the sub page is built
// with no objects.
const std::vector<TestPage> kPages = {
    {"MainPage", "Home", WithLabel("Welcome", {16, 16})},
    {"SubPage0", "Products", nullptr},
};

// Plugs the designer dialogs and then the inspector into the main form, and returns the form's
// inspector as the concrete class.
TObjectInspector& PluggedInspector(designer::TMainForm& form)
{
    PlugObjectInspector(form, PlugDesignerDialogs(form));
    auto* inspector = dynamic_cast<TObjectInspector*>(form.Inspector());
    EXPECT_NE(inspector, nullptr);
    return *inspector;
}

TEST(PluggedInspector, ChoosingAnObjectShowsItsRowsAndAnEditReachesIt)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kPages);
    TObjectInspector& inspector = PluggedInspector(form);
    // The page rows come first, and "Page name" shows the page's name, "Home", not its tab name.
    form.ShowPageProperties(d.Page("MainPage"));
    ASSERT_NE(inspector.Rows().Find("Page name"), nullptr);
    EXPECT_EQ(inspector.Rows().Find("Page name")->Value, "Home");

    // Choose the label's entry in the object selector.
    const int entry = form.SelectorIndexOfObject("Label1");
    // Entry 0 is the page itself, as the deselect test shows, so an object's entry must be above
    // 0.
    ASSERT_GT(entry, 0);
    form.ComboBox1->SetItemIndex(entry);
    // Setting the index and then calling SelectorClick stands for a user picking the entry.
    form.SelectorClick();
    ASSERT_NE(inspector.Rows().Find("Caption"), nullptr);
    EXPECT_EQ(inspector.Rows().Find("Caption")->Value, "Welcome");

    // Cleared first, so the check after the edit proves that the commit itself marks the project
    // modified.
    d.Session().SetProjectModified(false);
    // CommitCell takes a row position, so the key is turned into a position with IndexOfKey.
    inspector.CommitCell(inspector.Rows().IndexOfKey("Caption"), "Hello");
    TControl* label = d.Session().CurrentMover->Control();
    EXPECT_EQ(label->Caption(), "Hello");
    EXPECT_TRUE(d.Session().ProjectModified());

    // A rename keeps the selector on the same entry, showing the new name.
    inspector.CommitCell(inspector.Rows().IndexOfKey("Name"), "Greeting");
    EXPECT_EQ(form.ComboBox1->ItemIndex(), entry);
    EXPECT_EQ(ComboEntryDisplayName(form.ComboBox1->Items()[entry]), "Greeting");
    EXPECT_EQ(d.Session().CurrentMover->DisplayName(), "Greeting");
    // The page's list of text viewer names follows the rename too.
    EXPECT_EQ(d.Page("MainPage").TextViewerNames->Lines, std::vector<AnsiString>{"Greeting"});

    // Typed into "Left" and committed: the object and its handle move together.
    inspector.CommitCell(inspector.Rows().IndexOfKey("Left"), "40");
    EXPECT_EQ(label->Left(), 40);
    // The mover's Left must follow the label's, or the handle would be left at the old place.
    EXPECT_EQ(d.Session().CurrentMover->Left(), label->Left());
}

// Clicks the value cell of the row and types into its editor, as a user does.
void TypeIntoCell(TObjectInspector& inspector, const AnsiString& key, const char* text)
{
    QTableView& view = inspector.ValueEdit();
    // The rows position is one above the view's model row, so a position of 0 or less has no cell.
    const int row = inspector.Rows().IndexOfKey(key);
    ASSERT_GT(row, 0) << key;
    const QModelIndex cell = view.model()->index(row - 1, 1);
    // Scrolled into view first, so visualRect gives a point the click can hit.
    view.scrollTo(cell);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(cell).center());
    // Lets the click open the cell editor before it is looked for.
    QApplication::processEvents();
    // The editor is normally the focused widget. Otherwise the last line edit under the viewport
    // is taken.
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!edit) {
        const auto editors = view.viewport()->findChildren<QLineEdit*>();
        ASSERT_FALSE(editors.isEmpty()) << "no editor opened on " << key;
        edit = editors.back();
    }
    // Selecting all first makes the typed text replace the cell's value instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Return commits the editor, and the second processEvents lets the commit reach the object.
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
}

TEST(PluggedInspector, ACaptionTypedIntoItsCellIsSavedInThePageFile)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kPages);
    TObjectInspector& inspector = PluggedInspector(form);
    // Shown, so the view has a real geometry to click in.
    form.show();
    form.ComboBox1->SetItemIndex(form.SelectorIndexOfObject("Label1"));
    form.SelectorClick();
    TControl* label = d.Session().CurrentMover->Control();
    const int left = label->Left();

    TypeIntoCell(inspector, "Caption", "Typed here");
    EXPECT_EQ(label->Caption(), "Typed here");
    // Typing the letter "a" into the number row must leave Left at the value recorded before.
    TypeIntoCell(inspector, "Left", "a");
    EXPECT_EQ(label->Left(), left) << "a letter never reaches a number row";

    SaveProjectFile(d.Session());
    // The saved page file is inflated with a limit of 1 << 20, that is 1048576 bytes, before it is
    // searched for the caption line.
    const AnsiString page =
        InflateBounded(platform::ReadFileBytes(d.Project + "\\AutoRunSrc\\MainPage"), 1 << 20);
    EXPECT_NE(page.find("Caption = 'Typed here'"), AnsiString::npos) << page;
}

TEST(PluggedInspector, ThePageEntryDeselectsTheObjectSoActionEditsGoToThePageAlone)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kPages);
    TObjectInspector& inspector = PluggedInspector(form);
    form.ComboBox1->SetItemIndex(form.SelectorIndexOfObject("Label1"));
    form.SelectorClick();
    auto& label = dynamic_cast<TObjectBehaviour&>(*d.Session().CurrentMover->Control());
    // Files are set on the label so that the check at the end shows the page's action edit left it
    // alone.
    label.Files = "\\keep.exe";
    TMover* mover = d.Session().CurrentMover;

    // Choosing entry 0, the page, clears CurrentMover and unselects the mover chosen before.
    form.ComboBox1->SetItemIndex(0);
    form.SelectorClick();
    EXPECT_EQ(d.Session().CurrentMover, nullptr);
    EXPECT_FALSE(mover->Selected);
    ASSERT_NE(inspector.Rows().Find("Start Action"), nullptr);
    A_CForm& page = d.Page("MainPage");
    page.Files = "\\page.exe";
    // Changing the page's start action clears the page's Files, while the label keeps its own.
    inspector.CommitCell(inspector.Rows().IndexOfKey("Start Action"), "Visit Website");
    EXPECT_EQ(page.StartAction, "Visit Website");
    EXPECT_EQ(page.Files, "");
    EXPECT_EQ(label.Files, "\\keep.exe");
}

TEST(PluggedInspector, TheItemsButtonEditsAListThroughTheItemEditor)
{
    // A page with one list box, created through the same path as other object kinds.
    const std::vector<TestPage> pages = {{"MainPage", "Home", [](TForm& form, FakeDesignSite& site) {
                                              CreateObjectOfKind(site, okListBox, {16, 16}, form);
                                          }}};
    DesignerFixture d;
    designer::TMainForm& form = d.Open(pages);
    TDesignerDialogs& dialogs = PlugDesignerDialogs(form);
    PlugObjectInspector(form, dialogs);
    auto& inspector = dynamic_cast<TObjectInspector&>(*form.Inspector());
    form.ComboBox1->SetItemIndex(form.SelectorIndexOfObject("ListBox1"));
    form.SelectorClick();
    ASSERT_NE(inspector.Rows().Find("Items"), nullptr);
    // An empty item list shows "[None]".
    EXPECT_EQ(inspector.Rows().Find("Items")->Value, "[None]");

    // The editor adds one item and is confirmed: the list takes it and the cell says so.
    auto forms = std::make_unique<ScriptedForms>();
    // Script for the modal item editor: Button1 then Button6, which the test's own comment reads
    // as adding one item and confirming.
    forms->Steps.push_back([](QWidget& window) {
        PressButton(window, "Button1");
        PressButton(window, "Button6");
    });
    // The scope installs the scripted forms for the rest of the test, so OnEditButton's modal
    // editor runs the script instead of waiting for a user.
    ScopedModalForms scope(std::move(forms));
    inspector.OnEditButton(inspector.Rows().IndexOfKey("Items"));
    auto* list = dynamic_cast<TMyListBox*>(d.Session().CurrentMover->Control());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ImageItems.Count(), 1);
    EXPECT_EQ(inspector.Rows().Find("Items")->Value, "[Setting]");
    EXPECT_TRUE(d.Session().ProjectModified());
}

TEST(PluggedInspector, SelectorEntriesShowTheKindInGreyNeverLeftOfAHundred)
{
    TestAppWithObjects();
    // A white strip of 300 by 17 pixels to draw one selector entry into, with black text on a
    // white brush.
    QImage image(300, 17, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TCanvas canvas(painter);
        canvas.Brush.Color = clWhite;
        canvas.Font.Color = clBlack;
        DrawObjectSelectorEntry(canvas, ObjectSelectorEntry("Go", "Button", "Button1", "TMButton"), QRect(0, 0, 300, 17));
    }
    // The darkest pixel of a stretch of the entry: the name is black, the kind text grey.
    auto darkest = [&](int fromX, int toX) {
        // The lowest grey level over the columns from fromX up to, but not including, toX. 255
        // means the stretch is all white.
        int dark = 255;
        for (int x = fromX; x < toX; ++x)
            for (int y = 0; y < image.height(); ++y)
                dark = std::min(dark, qGray(image.pixel(x, y)));
        return dark;
    };
    // x 40 to 100 stays white, so with a short first text the kind text starts no further left
    // than x = 100.
    EXPECT_EQ(darkest(40, 100), 255) << "a short name leaves the kind text at x = 100";
    EXPECT_LT(darkest(100, 200), 255);
    // Between 100 and 200 something is drawn, yet nothing darker than grey level 100.
    EXPECT_GE(darkest(100, 200), 100) << "the kind text is grey, not black";
    EXPECT_LT(darkest(20, 40), 100) << "the name is black";
    // The button's icon is drawn at x = 2.
    EXPECT_NE(QColor(image.pixel(8, 8)), QColor(Qt::white));
}

}  // namespace
