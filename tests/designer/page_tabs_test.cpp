// The page tabs on a project written by the storage writers: tabs by PageName, the page switch
// through the working copies, deleting and cloning pages, and what a page without a working copy
// or with a damaged one gets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTabBar>
#include <QTimer>
#include <QWheelEvent>
#include <climits>

#include "DesignerTestKit.h"
#include "classlib/CaptionLimit.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "objects/MyImageG.h"
#include "classlib/ScrollBox.h"
#include "classlib/StatusBar.h"
#include "classlib/SysUtils.h"
#include "project/BoundedInflate.h"
#include "project/FileHelpers.h"
#include "project/PageLimits.h"
#include "project/SaveProject.h"
#include "tests/support/ScriptedMessages.h"
#include "platform/ShownPath.h"

namespace {

const std::vector<TestPage> kThreePages = {
    {"MainPage", "Home", WithLabel("Welcome", {16, 16})},
    {"SubPage0", "Products", WithLabel("Our range", {40, 80})},
    {"ExitPage", "Goodbye", nullptr},
};

TControl* ObjectNamed(TForm& form, const AnsiString& name)
{
    return dynamic_cast<TControl*>(form.FindComponent(name));
}

AnsiString WorkingCopyText(DesignerFixture& d, const AnsiString& tabName)
{
    return InflateBounded(platform::ReadFileBytes(d.App + "\\Temp\\" + tabName), 1 << 26);
}

TEST(PageTabs, TabsAreCaptionedByPageNameAndTheMainPageShows)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    ASSERT_EQ(form.PageControl1->PageCount(), 3);
    EXPECT_EQ(form.PageControl1->Pages(0)->Caption(), "Home");
    EXPECT_EQ(form.PageControl1->Pages(1)->Caption(), "Products");
    EXPECT_EQ(form.PageControl1->Pages(1)->Name(), "SubPage0");
    EXPECT_EQ(form.PageControl1->Pages(2)->Caption(), "Goodbye");
    A_CForm& home = d.Page("MainPage");
    EXPECT_EQ(d.Session().CurrentPage(), &home);
    ASSERT_TRUE(home.Form);
    EXPECT_TRUE(home.Selected);
    EXPECT_EQ(form.ScrollBox1->Parent(), form.PageControl1->Pages(0));
    ASSERT_NE(ObjectNamed(*home.Form, "Label1"), nullptr);
    EXPECT_EQ(ObjectNamed(*home.Form, "Label1")->Caption(), "Welcome");
    EXPECT_EQ(home.TextViewerNames->Lines, std::vector<AnsiString>{"Label1"});
    EXPECT_EQ(form.StatusBar1->PanelText(0), "Home Properties");
    EXPECT_EQ(d.Session().SubPageNames().Lines, std::vector<AnsiString>{"Products"});
    EXPECT_EQ(d.Session().LinkPageNames().Lines, std::vector<AnsiString>{"Products"});
}

// A page smaller than the design area lies in its middle: the first page at opening as much as a
// page reached by a tab.
TEST(PageTabs, PagesAreCentredInTheDesignArea)
{
    DesignerFixture d;
    std::vector<TestPage> pages = kThreePages;
    pages[1].Width = 200;
    pages[1].Height = 150;
    designer::TMainForm& form = d.Open(pages);
    auto expectCentred = [&](const AnsiString& tabName) {
        SCOPED_TRACE(tabName);
        TForm* page = d.Page(tabName).Form.data();
        ASSERT_TRUE(page);
        // Within half a scroll bar: the box shows one or both of its bars once the page is in.
        const int boxWidth = form.ScrollBox1->Width(), boxHeight = form.ScrollBox1->Height();
        ASSERT_GT(boxWidth, page->Width() + 100);
        ASSERT_GT(boxHeight, page->Height() + 100);
        EXPECT_NEAR(page->Left(), (boxWidth - page->Width()) / 2, 10);
        EXPECT_NEAR(page->Top(), (boxHeight - page->Height()) / 2, 10);
    };
    expectCentred("MainPage");
    form.PageControl1->SetActivePageIndex(1);
    form.PageControl1Change();
    expectCentred("SubPage0");
    form.PageControl1->SetActivePageIndex(0);
    form.PageControl1Change();
    expectCentred("MainPage");
}

// Every page gets a design form of exactly its size, in the model and in the window system, also a
// page smaller than any window may be and one larger than the design area; leaving a page keeps
// its size for the save.
TEST(PageTabs, EveryPageGetsADesignFormOfItsOwnSize)
{
    DesignerFixture d;
    const std::vector<TestPage> pages = {{"MainPage", "Normal", nullptr, 400, 300, "None"},
                                         {"SubPage0", "Tiny", nullptr, 3, 1, "None"},
                                         {"SubPage1", "Large", nullptr, 1000, 700, "None"},
                                         {"SubPage2", "Framed", nullptr, 300, 200, "Single"}};
    designer::TMainForm& form = d.Open(pages);
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < int(pages.size()); ++i) {
            SCOPED_TRACE(pages[size_t(i)].PageName + (round ? " again" : ""));
            form.PageControl1->SetActivePageIndex(i);
            form.PageControl1Change();
            TForm* page = d.Page(pages[size_t(i)].TabName).Form.data();
            ASSERT_TRUE(page);
            const QSize size(pages[size_t(i)].Width, pages[size_t(i)].Height);
            EXPECT_EQ(QSize(page->Width(), page->Height()), size);
            EXPECT_EQ(page->QWidget::size(), QSize(page->ClientWidth(), page->ClientHeight()));
            if (pages[size_t(i)].BorderStyle == "None") {
                EXPECT_EQ(page->QWidget::size(), size);
            }
        }
    for (const TestPage& p : pages) {
        EXPECT_EQ(d.Page(p.TabName).Width, p.Width) << p.PageName;
        EXPECT_EQ(d.Page(p.TabName).Height, p.Height) << p.PageName;
    }
}

// A right click asks for the menu of what lies under the mouse: the tabs' menu on the tabs, never
// on the page, which opens its own.
TEST(PageTabs, TheTabsMenuOpensOnTheTabsOnly)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    form.show();
    int tabMenus = 0;
    form.PopupMenu5->OnPopup = [&](TComponent*) {
        ++tabMenus;
        QTimer::singleShot(0, [] {
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
        });
    };
    auto* page = dynamic_cast<TEditForm*>(d.Page("MainPage").Form.data());
    ASSERT_TRUE(page);
    auto* tabs = form.PageControl1->findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    const struct {
        const char* Where;
        QWidget* Widget;
        int TabMenus;
    } cases[] = {
        {"the page's design picture", page->ImageDesign, 0},
        {"an object's handle", d.Session().CurrentResizer->Movers()[0], 0},
        {"the tabs", tabs, 1},
    };
    for (const auto& c : cases) {
        tabMenus = 0;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), c.Widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(c.Widget, &event);
        EXPECT_EQ(tabMenus, c.TabMenus) << c.Where;
    }
}

TEST(PageTabs, AMovedObjectSurvivesLeavingItsPage)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    A_CForm& home = d.Page("MainPage");
    ObjectNamed(*home.Form, "Label1")->SetLeft(123);

    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
    A_CForm& products = d.Page("SubPage0");
    EXPECT_EQ(d.Session().CurrentPage(), &products);
    EXPECT_FALSE(home.Form) << "only the current page has a design form";
    EXPECT_FALSE(home.TextViewerNames);
    EXPECT_FALSE(home.Selected);
    EXPECT_NE(WorkingCopyText(d, "MainPage").find("Left = 123"), AnsiString::npos);
    EXPECT_EQ(ObjectNamed(*products.Form, "Label1")->Caption(), "Our range");
    EXPECT_EQ(d.Session().LinkPageNames().Lines, std::vector<AnsiString>{"Home"});

    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(0));
    ASSERT_TRUE(home.Form);
    EXPECT_EQ(ObjectNamed(*home.Form, "Label1")->Left(), 123);
}

// A page whose file was missing at the open has nothing to lose and gets an empty form. A page whose
// working copy went while the designer ran (deleted, the whole working folder tidied away) comes
// back from the saved project when that holds just what the copy held, and shows with its objects.
// One that held more (a change stored since the save), or with a folder in its place, is said and
// not shown, so it is never written back empty. A save then asks to keep the changed one as last
// saved, and names the other and keeps the project as it was.
TEST(PageTabs, AWorkingCopyThatWentComesBackFromTheSavedProjectOrIsSaid)
{
    enum class Went { MissingAtOpen, Deleted, WithTheWorkingFolder, AfterAChange, AfterAVisit, FolderInItsPlace };
    const struct {
        const char* what;
        Went went;
        bool comesBack;
    } cases[] = {{"missing at the open", Went::MissingAtOpen, false},
                 {"deleted", Went::Deleted, true},
                 {"gone with the working folder", Went::WithTheWorkingFolder, true},
                 {"deleted after a change", Went::AfterAChange, false},
                 {"deleted after a visit without a change", Went::AfterAVisit, true},
                 {"a folder in its place", Went::FolderInItsPlace, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DesignerFixture d;
        designer::TMainForm& form = d.Open(kThreePages);
        SaveProjectFile(d.Session());
        const AnsiString copy = d.App + "\\Temp\\SubPage0";
        const AnsiString pageFile = d.Project + "\\AutoRunSrc\\SubPage0";
        const std::string saved = platform::ReadFileBytes(pageFile);
        A_CForm& products = d.Page("SubPage0");
        if (c.went == Went::AfterAChange || c.went == Went::AfterAVisit) {
            // Left, the page's working copy is written again, in bytes of the designer's own.
            form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
            if (c.went == Went::AfterAChange) {
                ObjectNamed(*products.Form, "Label1")->SetLeft(123);
                d.Session().SetProjectModified(true);
            }
            form.PageControl1->SelectPageByUser(form.PageControl1->Pages(0));
            ASSERT_NE(platform::ReadFileBytes(copy), saved);
        }
        if (c.went == Went::WithTheWorkingFolder)
            DeleteFolderTree(d.App + "\\Temp");
        else
            platform::DeleteFile(copy);
        if (c.went == Went::FolderInItsPlace)
            platform::ForceDirectories(copy + "\\inside");
        if (c.went == Went::MissingAtOpen) {
            // As the open leaves such a page: no working copy, none known.
            products.MissingPageFile = pageFile;
            products.WorkingCopyDigests.clear();
        }
        auto fake = std::make_unique<ScriptedMessages>();
        ScriptedMessages& messages = *fake;
        ScopedMessages scope(std::move(fake));

        form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
        EXPECT_EQ(d.Session().CurrentPage(), &products);
        if (c.went == Went::MissingAtOpen) {
            EXPECT_TRUE(messages.Prompts.empty());
            ASSERT_TRUE(products.Form);
            EXPECT_EQ(ObjectNamed(*products.Form, "Label1"), nullptr);
            form.PageControl1->SelectPageByUser(form.PageControl1->Pages(0));
            EXPECT_TRUE(platform::FileExists(copy));
            continue;
        }
        if (c.comesBack) {
            EXPECT_TRUE(messages.Prompts.empty());
            ASSERT_TRUE(products.Form);
            ASSERT_NE(ObjectNamed(*products.Form, "Label1"), nullptr);
            EXPECT_EQ(ObjectNamed(*products.Form, "Label1")->Caption(), "Our range");
            ObjectNamed(*products.Form, "Label1")->SetLeft(77);
            form.PageControl1->SelectPageByUser(form.PageControl1->Pages(0));
            SaveProjectFile(d.Session());
            EXPECT_NE(InflateBounded(platform::ReadFileBytes(pageFile), 1 << 20).find("Left = 77"), AnsiString::npos);
            continue;
        }
        ASSERT_EQ(messages.Prompts.size(), 1u);
        EXPECT_NE(messages.Prompts[0].Text.find("The working copy of the page \"Products\" is gone"), AnsiString::npos)
            << messages.Prompts[0].Text;
        EXPECT_FALSE(products.Form);
        form.PageControl1->SelectPageByUser(form.PageControl1->Pages(0));
        EXPECT_FALSE(platform::FileExists(copy)) << "the page was written back";
        messages.Prompts.clear();
        if (c.went == Went::FolderInItsPlace) {
            try {
                SaveProjectFile(d.Session());
                ADD_FAILURE() << "the save went through";
            } catch (const Exception& e) {
                EXPECT_NE(e.Message.find("\"Products\": " + platform::ShownPath(copy)), AnsiString::npos) << e.Message;
            }
            EXPECT_EQ(platform::ReadFileBytes(pageFile), saved);
            continue;
        }
        // Its change is gone: the save asks to keep it as last saved, No (the default) saves
        // nothing, Yes saves it so beside the main page's change.
        ObjectNamed(*d.Page("MainPage").Form, "Label1")->SetCaption("Hello");
        EXPECT_THROW(SaveProjectFile(d.Session()), ESaveDeclined);
        ASSERT_EQ(messages.Prompts.size(), 1u);
        EXPECT_NE(messages.Prompts[0].Text.find("last saved:\r\n\"Products\"\r\n"), AnsiString::npos)
            << messages.Prompts[0].Text;
        EXPECT_EQ(messages.Prompts[0].Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
        EXPECT_EQ(platform::ReadFileBytes(pageFile), saved);
        messages.Answers = {IDYES};
        SaveProjectFile(d.Session());
        EXPECT_EQ(platform::ReadFileBytes(pageFile), saved);
        EXPECT_NE(InflateBounded(platform::ReadFileBytes(d.Project + "\\AutoRunSrc\\MainPage"), 1 << 20).find("Hello"),
                  AnsiString::npos);
    }
}

TEST(PageTabs, ADamagedWorkingCopyIsReportedAndThePageStaysUsable)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    platform::WriteFileBytes(d.App + "\\Temp\\SubPage0", "this is no zlib stream");
    ScriptedMessages* messages = nullptr;
    {
        auto fake = std::make_unique<ScriptedMessages>();
        messages = fake.get();
        ScopedMessages scope(std::move(fake));
        form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
        ASSERT_EQ(messages->Prompts.size(), 1u);
        EXPECT_NE(messages->Prompts[0].Text.find("Products"), AnsiString::npos) << messages->Prompts[0].Text;
    }
    A_CForm& products = d.Page("SubPage0");
    EXPECT_EQ(d.Session().CurrentPage(), &products);
    EXPECT_TRUE(products.Form);
}

TEST(PageTabs, ObjectsReadBeforeABrokenObjectKeepTheirHandles)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    const AnsiString text = "object Label1: TMLabel\r\n  Left = 8\r\n  Top = 8\r\nend\r\n"
                            "object Label2: TMLabel\r\n  Left = 40\r\n  Top = 8\r\nend\r\n"
                            "object Broken1: TNoSuchClass\r\n  Left = 8\r\nend\r\n";
    platform::WriteFileBytes(d.App + "\\Temp\\SubPage0", Compressed(text));
    {
        auto fake = std::make_unique<ScriptedMessages>();
        ScriptedMessages& messages = *fake;
        ScopedMessages scope(std::move(fake));
        form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
        EXPECT_EQ(messages.Prompts.size(), 1u) << "the broken object is reported";
    }
    ASSERT_TRUE(d.Session().CurrentResizer);
    const std::vector<TMover*>& movers = d.Session().CurrentResizer->Movers();
    ASSERT_EQ(movers.size(), 2u);
    EXPECT_EQ(movers[0]->Control()->Name(), "Label1");
    EXPECT_EQ(movers[1]->Control()->Name(), "Label2");
}

// A page of more objects than a page may hold (the toolkit would paint them deeper than its
// stack) is refused by name and gets no design form, so its working copy is never written over;
// a page at the limit takes no new object.
TEST(PageTabs, APageBeyondTheObjectLimitIsRefusedAndKeptAndAFullPageTakesNoMore)
{
    auto labels = [](int count) {
        AnsiString text;
        for (int i = 0; i < count; ++i)
            text += "object Label" + std::to_string(i + 1) + ": TMLabel\r\n  Left = 8\r\n  Top = 8\r\nend\r\n";
        return text;
    };
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    const AnsiString tooMany = Compressed(labels(kMaxPageObjects + 1));
    platform::WriteFileBytes(d.App + "\\Temp\\SubPage0", tooMany);
    {
        auto fake = std::make_unique<ScriptedMessages>();
        ScriptedMessages& messages = *fake;
        ScopedMessages scope(std::move(fake));
        form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
        ASSERT_EQ(messages.Prompts.size(), 1u);
        EXPECT_NE(messages.Prompts[0].Text.find("\"Products\" holds more than"), AnsiString::npos)
            << messages.Prompts[0].Text;
        // Named by the project's page file, as the host names it; the working copy is no place the
        // user knows.
        EXPECT_NE(messages.Prompts[0].Text.find("(" + platform::ShownPath(d.Project + "\\AutoRunSrc\\SubPage0") + ")"),
                  AnsiString::npos)
            << messages.Prompts[0].Text;
        EXPECT_EQ(messages.Prompts[0].Text.find("Temp"), AnsiString::npos) << messages.Prompts[0].Text;
        EXPECT_EQ(messages.Prompts[0].Text.find('\\'), AnsiString::npos) << messages.Prompts[0].Text;
    }
    EXPECT_FALSE(d.Page("SubPage0").Form) << "the refused page was built";
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(0));
    EXPECT_TRUE(platform::ReadFileBytes(d.App + "\\Temp\\SubPage0") == tooMany) << "written over";

    // At the limit the page shows, also once the designer has written it with the page's own
    // pictures, and one object more is refused with a message.
    platform::WriteFileBytes(d.App + "\\Temp\\ExitPage", Compressed(labels(kMaxPageObjects)));
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(2));
    ASSERT_TRUE(d.Page("ExitPage").Form);
    auto fake = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *fake;
    ScopedMessages scope(std::move(fake));
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(0));
    EXPECT_NE(WorkingCopyText(d, "ExitPage").find("object ShapeImageBmp: TMyImageG"), AnsiString::npos);
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(2));
    EXPECT_EQ(messages.Prompts.size(), 0u) << "the page the designer wrote was refused";
    auto* full = dynamic_cast<TEditForm*>(d.Page("ExitPage").Form.data());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->Resizer1->Movers().size(), size_t(kMaxPageObjects));
    EXPECT_EQ(full->InsertObject(okLabel, {100, 100}), nullptr);
    EXPECT_EQ(full->Resizer1->Movers().size(), size_t(kMaxPageObjects));
    ASSERT_EQ(messages.Prompts.size(), 1u);
    EXPECT_NE(messages.Prompts[0].Text.find("at most"), AnsiString::npos) << messages.Prompts[0].Text;
}

// Nested objects count against the page's limit before anything is made: a block of 200,000
// nested children once took the designer to over a gigabyte.
TEST(PageTabs, APageWhoseNestedObjectsPassTheLimitIsRefusedAndKept)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    AnsiString text = "object Label1: TMLabel\r\n";
    for (int i = 0; i < 200000; ++i)
        text += "  object Label2: TMLabel\r\n  end\r\n";
    text += "end\r\n";
    const AnsiString nested = Compressed(text);
    platform::WriteFileBytes(d.App + "\\Temp\\SubPage0", nested);
    {
        auto fake = std::make_unique<ScriptedMessages>();
        ScriptedMessages& messages = *fake;
        ScopedMessages scope(std::move(fake));
        form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
        ASSERT_EQ(messages.Prompts.size(), 1u);
        EXPECT_NE(messages.Prompts[0].Text.find("\"Products\" holds more than"), AnsiString::npos)
            << messages.Prompts[0].Text;
        EXPECT_NE(messages.Prompts[0].Text.find("SubPage0"), AnsiString::npos) << messages.Prompts[0].Text;
    }
    EXPECT_FALSE(d.Page("SubPage0").Form) << "the refused page was built";
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(0));
    EXPECT_TRUE(platform::ReadFileBytes(d.App + "\\Temp\\SubPage0") == nested) << "written over";
}

// A stored caption beyond its limit refuses its page whole, naming the page and its file, and the
// page's file is kept as it is: nothing of a half-built page is written back.
TEST(PageTabs, APageWithACaptionBeyondItsLimitIsRefusedAndKept)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    const AnsiString tooLong = Compressed("object Label1: TMLabel\r\nend\r\nobject Label2: TMLabel\r\n  Caption = '" +
                                          AnsiString(kMaxCaptionSize + 1, 'x') + "'\r\nend\r\n");
    platform::WriteFileBytes(d.App + "\\Temp\\SubPage0", tooLong);
    {
        auto fake = std::make_unique<ScriptedMessages>();
        ScriptedMessages& messages = *fake;
        ScopedMessages scope(std::move(fake));
        form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
        ASSERT_EQ(messages.Prompts.size(), 1u);
        const AnsiString& text = messages.Prompts[0].Text;
        EXPECT_NE(text.find("The Caption of"), AnsiString::npos) << text;
        EXPECT_NE(text.find("page \"Products\" in"), AnsiString::npos) << text;
        EXPECT_NE(text.find("SubPage0\""), AnsiString::npos) << text;
    }
    EXPECT_FALSE(d.Page("SubPage0").Form) << "the refused page was built";
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(0));
    EXPECT_TRUE(platform::ReadFileBytes(d.App + "\\Temp\\SubPage0") == tooLong) << "written over";
}

TEST(PageTabs, DeletingAPageAsksAndTakesItsWorkingCopy)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
    {
        auto fake = std::make_unique<ScriptedMessages>();
        fake->Answers = {IDNO};
        auto* messages = fake.get();
        ScopedMessages scope(std::move(fake));
        form.DeletePage1Click();
        ASSERT_EQ(messages->Prompts.size(), 1u);
        EXPECT_EQ(messages->Prompts[0].Text, "Delete \"Products\" Continue ?");
        EXPECT_EQ(messages->Prompts[0].Caption, "Information");
        EXPECT_EQ(d.Session().PageList().size(), 3u);
        EXPECT_FALSE(d.Session().ProjectModified());
    }
    {
        auto fake = std::make_unique<ScriptedMessages>();
        fake->Answers = {IDYES};
        ScopedMessages scope(std::move(fake));
        form.DeletePage1Click();
    }
    EXPECT_EQ(d.Session().PageList().size(), 2u);
    EXPECT_EQ(form.PageControl1->PageCount(), 2);
    EXPECT_EQ(d.Session().CurrentPage(), &d.Page("MainPage"));
    EXPECT_TRUE(d.Session().ProjectModified());
    EXPECT_FALSE(platform::FileExists(d.App + "\\Temp\\SubPage0"));
    EXPECT_EQ(d.Session().SubPageNames().Count(), 0);

    // A new page under the freed TabName, as the wizard adds one (an empty working copy), does not
    // bring the deleted page's objects back.
    d.Session().PageList().push_back(NewPageRecord(TPageDefaults::Folder));
    A_CForm& added = *d.Session().PageList().back();
    added.TabName = "SubPage0";
    added.PageName = "New";
    form.AddTabSheet(added);
    StorePageObjects(d.Session(), added);
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(2));
    EXPECT_EQ(d.Session().CurrentPage(), &added);
    ASSERT_TRUE(added.Form);
    EXPECT_EQ(ObjectNamed(*added.Form, "Label1"), nullptr);
}

TEST(PageTabs, TheMainPageCannotBeDeleted)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    auto fake = std::make_unique<ScriptedMessages>();
    fake->Answers = {IDYES, IDOK};
    auto* messages = fake.get();
    ScopedMessages scope(std::move(fake));
    form.DeletePage1Click();
    ASSERT_EQ(messages->Prompts.size(), 2u);
    EXPECT_EQ(messages->Prompts[1].Text, "Do not Delete \"MainPage\"!");
    EXPECT_EQ(d.Session().PageList().size(), 3u);
    EXPECT_TRUE(d.Page("MainPage").Form);
}

TEST(PageTabs, CloningCopiesSettingsAndObjectsUnderTheFirstFreeSubPageName)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open({{"MainPage", "Home", WithLabel("Welcome", {16, 16})},
                                        {"SubPage0", "A", nullptr},
                                        {"SubPage2", "B", nullptr}});
    A_CForm& home = d.Page("MainPage");
    home.StartAction = "Show Message";
    home.ShadowAlpha = 77;
    home.Form->SetBounds(home.Form->Left(), home.Form->Top(), 333, 222);
    form.CloneCurrentPage1Click();
    A_CForm& clone = d.Page("SubPage1");
    EXPECT_EQ(d.Session().CurrentPage(), &clone);
    EXPECT_EQ(clone.PageName, "SubPage1");
    EXPECT_EQ(form.PageControl1->ActivePage()->Caption(), "SubPage1");
    EXPECT_EQ(form.PageControl1->ActivePage()->Name(), "SubPage1");
    EXPECT_EQ(clone.StartAction, "Show Message");
    EXPECT_EQ(clone.ShadowAlpha, 77);
    ASSERT_TRUE(clone.Form);
    EXPECT_EQ(clone.Form->Width(), 333);
    EXPECT_EQ(clone.Form->Height(), 222);
    TControl* copy = ObjectNamed(*clone.Form, "Label1");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Caption(), "Welcome");
    EXPECT_EQ(copy->Left(), 16);
    EXPECT_EQ(clone.TextViewerNames->Lines, std::vector<AnsiString>{"Label1"});
    EXPECT_TRUE(d.Session().ProjectModified());
    EXPECT_TRUE(d.Session().ClipboardObjects.empty());
    // The page it was cloned from was stored on the way and keeps its own objects.
    EXPECT_NE(WorkingCopyText(d, "MainPage").find("Welcome"), AnsiString::npos);
}

TEST(PageTabs, ACloneWithoutAFreeNameIsRefused)
{
    DesignerFixture d;
    std::vector<TestPage> pages = {{"MainPage", "Home", nullptr}};
    designer::TMainForm& form = d.Open(pages);
    for (int n = 0; n <= 1000; ++n) {
        d.Session().PageList().push_back(std::make_unique<A_CForm>());
        d.Session().PageList().back()->TabName = "SubPage" + std::to_string(n);
    }
    auto fake = std::make_unique<ScriptedMessages>();
    auto* messages = fake.get();
    ScopedMessages scope(std::move(fake));
    form.ClonePage();
    ASSERT_EQ(messages->Prompts.size(), 1u);
    EXPECT_EQ(d.Session().PageList().size(), 1002u);
    EXPECT_EQ(d.Session().CurrentPage(), &d.Page("MainPage"));
}

TEST(PageTabs, ClosingTheProjectClearsEveryReference)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    QPointer<TForm> design = d.Page("MainPage").Form.data();
    d.Session().InspectedItem = design.data();
    ClosePages(d.Session());
    EXPECT_TRUE(d.Session().PageList().empty());
    EXPECT_EQ(d.Session().CurrentPage(), nullptr);
    EXPECT_TRUE(design.isNull());
    EXPECT_TRUE(d.Session().InspectedItem.isNull());
    EXPECT_EQ(form.PageControl1->PageCount(), 0);
    EXPECT_EQ(form.ScrollBox1->Parent(), &form);
    EXPECT_FALSE(platform::FileExists(d.App + "\\Temp\\MainPage"));
}

// Another project may use the open one's TabNames ("MainPage" above all): Reopen switches to it.
// A TabName that another component of the main window bears is still refused, and the open
// project then stays.
TEST(PageTabs, ReopenTakesAProjectThatSharesTabNamesWithTheOpenOne)
{
    const struct {
        const char* Second;  // the TabName of the other project's second page
        bool Opens;
    } cases[] = {{"SubPage0", true}, {"PageControl1", false}};
    for (const auto& c : cases) {
        DesignerFixture d;
        designer::TMainForm& form = d.Open(kThreePages);
        const AnsiString other = d.Project + "-other";
        WriteTestProject(other, {{"MainPage", "Other home", WithLabel("Elsewhere", {8, 8})}, {c.Second, "Other sub", nullptr}});
        auto fake = std::make_unique<ScriptedMessages>();
        auto* messages = fake.get();
        ScopedMessages scope(std::move(fake));
        ReopenProjectClick(d.Session(), "1: " + other);
        if (!c.Opens) {
            ASSERT_EQ(messages->Prompts.size(), 1u) << c.Second;
            EXPECT_NE(messages->Prompts[0].Text.find("A component named PageControl1 already exists"), AnsiString::npos);
            EXPECT_EQ(d.Session().ProjectFolder(), platform::ShownPath(d.Project));
            EXPECT_EQ(d.Page("MainPage").PageName, "Home");
            continue;
        }
        EXPECT_TRUE(messages->Prompts.empty()) << messages->Prompts[0].Text;
        EXPECT_EQ(d.Session().ProjectFolder(), platform::ShownPath(other));
        ASSERT_EQ(d.Session().PageList().size(), 2u);
        A_CForm& home = d.Page("MainPage");
        EXPECT_EQ(home.PageName, "Other home");
        EXPECT_EQ(d.Session().CurrentPage(), &home);
        ASSERT_TRUE(home.Form);
        EXPECT_EQ(ObjectNamed(*home.Form, "Label1")->Caption(), "Elsewhere");
        ASSERT_EQ(form.PageControl1->PageCount(), 2);
        EXPECT_EQ(form.PageControl1->Pages(0)->Name(), "MainPage");
        EXPECT_EQ(form.PageControl1->Pages(1)->Caption(), "Other sub");
    }
}

// A page as wide as a width can be and a shadow offset as far as one can be are shown without
// arithmetic out of range: the page keeps its width, the shadow stops at the largest position.
TEST(PageTabs, APageAsLargeAsItsNumbersAllowIsShownWithItsShadow)
{
    DesignerFixture d;
    TestPage huge{"MainPage", "Home", WithLabel("Welcome", {16, 16})};
    huge.Width = INT_MAX;
    designer::TMainForm& form = d.Open({huge, {"SubPage0", "Products", nullptr}});
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(0));
    A_CForm& home = d.Page("MainPage");
    ASSERT_TRUE(home.Form);
    EXPECT_EQ(home.Form->Width(), INT_MAX);
    form.RefreshDesignState();
    home.ShadowXoff = INT_MAX;
    home.ShadowYoff = INT_MAX;
    form.DrawPageShadow(true);
    EXPECT_EQ(form.ShadowImage()->Left(), INT_MAX);
    EXPECT_EQ(form.ShadowImage()->Top(), INT_MAX);
    EXPECT_EQ(home.Form->Width(), INT_MAX);
}

// The mouse wheel over the tabs shows the page whose tab it highlights, so Delete Page asks about
// the page the user sees highlighted.
TEST(PageTabs, TheWheelOverTheTabsShowsThePageItHighlights)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open(kThreePages);
    form.show();
    auto* tabs = form.PageControl1->findChild<QTabBar*>();
    ASSERT_TRUE(tabs);
    const QPointF at = tabs->tabRect(0).center();
    QWheelEvent wheel(at, tabs->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(tabs, &wheel);
    ASSERT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(d.Session().CurrentPage(), &d.Page("SubPage0"));
    EXPECT_TRUE(d.Page("SubPage0").Form);
    auto fake = std::make_unique<ScriptedMessages>();
    fake->Answers = {IDNO};
    auto* messages = fake.get();
    ScopedMessages scope(std::move(fake));
    form.DeletePage1Click();
    ASSERT_EQ(messages->Prompts.size(), 1u);
    EXPECT_EQ(messages->Prompts[0].Text, "Delete \"Products\" Continue ?");
}

}  // namespace
