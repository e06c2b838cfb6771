// The "New Page" dialog driven by its controls' names, and the current page replaced by a page
// template.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DialogTestKit.h"
#include "classlib/GroupBox.h"
#include "designer/LoadPageTemplate.h"
#include "designer/SelectPageForm.h"
#include "objects/MyEdit.h"
#include "objects/MyImage.h"
#include "objects/MyLabel.h"
#include "project/PageTemplate.h"
#include "tests/project/SessionFake.h"

namespace fs = std::filesystem;

namespace {

// Fixture for the "New Page" dialog. The members are built in the order they are declared, so the
// session exists before the form is built on top of it, and both sit inside the temporary folder's
// lifetime.
struct SelectPageTest : DialogTest {
    SelectPageTest()
    {
        // App is the temporary folder, so every page path the dialog derives from App stays under
        // it. The Temp folder is made up front; the template test later expects Temp/SubPage0
        // there.
        session.App = dir.path().toStdString();
        fs::create_directories(dir.filePath("Temp").toStdString());
    }
    // The new page's tab name and page name are both the given string. The dialog greys its kind
    // buttons by these tab names.
    void AddPage(const AnsiString& tab)
    {
        auto page = std::make_unique<A_CForm>();
        page->TabName = tab;
        page->PageName = tab;
        session.Pages.push_back(std::move(page));
    }
    // Shows the dialog; `act` runs on it while it is up.
    void Run(const std::function<void(TSelectPageForm&)>& act)
    {
        // The dialog is shown with this step queued. Every caller ends act by pressing a button,
        // which closes the dialog so Execute can return to the test.
        Script().Steps.push_back([&](QWidget&) { act(form); });
        form.Execute();
    }
    // The buttons are found by object name. 1 to 7 pick a page kind. 8, 9 and 10 pick blank, from
    // a template, or cloned, as the tests below use them.
    static void Choose(QWidget& window, const char* name) { Find<TRadioButton>(window, name)->SetChecked(true); }

    QTemporaryDir dir;
    FakeSession session;
    TSelectPageForm form{nullptr, session};
};

TEST_F(SelectPageTest, TheFirstKindTheProjectLacksIsPreselectedAndPresentKindsAreGreyed)
{
    const struct {
        std::vector<AnsiString> pages;
        const char* preselected;
        std::vector<const char*> disabled;
    } cases[] = {
        {{"MainPage"}, "RadioButton2", {}},
        {{"MainPage", "SplashPage"}, "RadioButton3", {"RadioButton2"}},
        {{"MainPage", "splashpage"}, "RadioButton2", {}},  // letter case counts here
        {{"SplashPage", "ScreenPage", "AgreementPage", "SecurityPage"}, "RadioButton6",
         {"RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5"}},
        {{"SplashPage", "ScreenPage", "AgreementPage", "SecurityPage", "InfoPage", "ExitPage"}, "RadioButton1",
         {"RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5", "RadioButton6", "RadioButton7"}},
    };
    // Each case rebuilds the project's pages and then closes the dialog with Button2. The
    // unchanged page count afterwards shows that closing this way adds nothing. For example, with
    // MainPage and SplashPage present, RadioButton2 is greyed and RadioButton3 comes preselected.
    for (const auto& c : cases) {
        session.Pages.clear();
        for (const AnsiString& tab : c.pages)
            AddPage(tab);
        Run([&](TSelectPageForm& shown) {
            EXPECT_TRUE(Find<TRadioButton>(shown, c.preselected)->Checked()) << c.preselected;
            // Each of the seven kind buttons must be enabled exactly when it is absent from the
            // case's disabled list.
            for (int i = 1; i <= 7; ++i) {
                const std::string name = "RadioButton" + std::to_string(i);
                const bool disabled = std::find_if(c.disabled.begin(), c.disabled.end(), [&](const char* d) {
                                          return name == d;
                                      }) != c.disabled.end();
                EXPECT_EQ(Find<TRadioButton>(shown, name.c_str())->Enabled(), !disabled) << name;
            }
            PressButton(shown, "Button2");
        });
        EXPECT_EQ(session.Pages.size(), c.pages.size());
    }
    // Closing with Button2 never marks the session modified, yet the session is still refreshed
    // last.
    EXPECT_FALSE(session.Modified);
    EXPECT_EQ(session.Calls.back(), "Refresh");
}

TEST_F(SelectPageTest, KeepsItsLayoutInAScreenshot)
{
    AddPage("SplashPage");
    Run([&](TSelectPageForm& shown) {
        EXPECT_EQ(shown.Caption(), "New Page");
        EXPECT_EQ(shown.ClientWidth(), 419);
        EXPECT_EQ(shown.ClientHeight(), 297);
        EXPECT_EQ(shown.RadioButton9->Caption(), "Select From Template..");
        const QImage shot = shown.grab().toImage();
        // The picture is written beside the build output so the layout can be looked at by eye.
        shot.save(QString(PELLDRIN_BINARY_DIR) + "/new_page_dialog.png");
        // The preselected kind shows its dot; the greyed splash kind and the others do not.
        auto dot = [&](TRadioButton* button) {
            const QPoint at = button->mapTo(&shown, QPoint(7, button->height() / 2));
            return qGray(shot.pixel(at));
        };
        // A checked button must be more than 60 gray levels darker at that point. With SplashPage
        // present, RadioButton3 is preselected, RadioButton2 is greyed, and RadioButton8 is the
        // checked "how" button.
        EXPECT_LT(dot(shown.RadioButton3), dot(shown.RadioButton2) - 60);
        EXPECT_LT(dot(shown.RadioButton3), dot(shown.RadioButton4) - 60);
        EXPECT_LT(dot(shown.RadioButton8), dot(shown.RadioButton9) - 60);
        PressButton(shown, "Button2");
    });
}

TEST_F(SelectPageTest, ABlankPageIsNamedByItsKind)
{
    const struct {
        const char* kindButton;
        const char* tab;
        const char* name;
    } cases[] = {
        {"RadioButton1", "SubPage0", "SubPage0"},
        {"RadioButton2", "SplashPage", "Splash Screen Page"},
        {"RadioButton6", "InfoPage", "InfoPage"},  // a blank info page from this dialog
        {"RadioButton7", "ExitPage", "Exit Page"},
    };
    // Pages, calls and the modified flag are reset for each case, so the expected call list holds
    // only this run's calls.
    for (const auto& c : cases) {
        session.Pages.clear();
        session.Calls.clear();
        session.Modified = false;
        Run([&](TSelectPageForm& shown) {
            Choose(shown, c.kindButton);
            Choose(shown, "RadioButton8");
            PressButton(shown, "Button1");
        });
        // The splash and exit kinds get spaced display names. The sub-page and info kinds keep
        // their tab name as their page name and caption.
        ASSERT_EQ(session.Pages.size(), 1u) << c.tab;
        const A_CForm& page = *session.Pages[0];
        EXPECT_EQ(page.TabName, c.tab);
        EXPECT_EQ(page.PageName, c.name);
        EXPECT_EQ(page.Caption, c.name);
        EXPECT_EQ(page.Form->Caption(), c.name);
        // The settings every blank page starts with.
        EXPECT_EQ(page.Width, kDesignFormWidth);
        EXPECT_EQ(page.Height, kDesignFormHeight);
        EXPECT_EQ(page.Staytime, 10);
        EXPECT_EQ(page.BackColor, TColor(0xFFFFFF));
        EXPECT_EQ(page.GradualColor, TColor(0xFF0000));
        EXPECT_EQ(page.BorderStyle, "Sizeable");
        EXPECT_EQ(page.StartAction, "None");
        EXPECT_EQ(page.ShadowAlpha, 40);
        EXPECT_TRUE(session.Modified);
        // The call order is: the tab first, then its design form, then showing the page, then one
        // refresh.
        EXPECT_EQ(session.Calls, (std::vector<std::string>{"Tab " + std::string(c.tab), "NewDesignForm " + std::string(c.tab),
                                                            "ShowPage " + std::string(c.tab), "Refresh"}));
    }
}

TEST_F(SelectPageTest, AFullSetOfSubPageNamesAddsNothing)
{
    // SubPage0 through SubPage1000 take up all 1001 sub-page names, so choosing a sub-page adds
    // nothing and shows exactly one message.
    for (int n = 0; n <= 1000; ++n)
        AddPage("SubPage" + std::to_string(n));
    Run([&](TSelectPageForm& shown) {
        Choose(shown, "RadioButton1");
        PressButton(shown, "Button1");
    });
    EXPECT_EQ(session.Pages.size(), 1001u);
    ASSERT_EQ(Messages().Prompts.size(), 1u);
}

TEST_F(SelectPageTest, APageFromATemplateTakesTheKindsNamesAndCancelStillModifies)
{
    // The template path uses backslashes under App. The same folder is created on disk so the
    // compressed template can be written there.
    const AnsiString templatePath = session.App + "\\Option\\Pages\\Main Page\\001";
    fs::create_directories(dir.filePath("Option/Pages/Main Page").toStdString());
    A_CForm source;
    source.PageName = "Template";
    source.TabName = "MainPage";
    source.Caption = "Template caption";
    WriteCompressedText(templatePath, PageTemplateText(source));

    std::vector<int> groups;
    std::optional<AnsiString> answer;
    // The hook records which group is asked for and returns answer. answer is empty on the first
    // run, as if the choice were cancelled.
    form.ChoosePageTemplate = [&](int group) {
        groups.push_back(group);
        return answer;
    };
    Run([&](TSelectPageForm& shown) {
        Choose(shown, "RadioButton3");
        Choose(shown, "RadioButton9");
        PressButton(shown, "Button1");
    });
    // Nothing was chosen, so no page is added, but the session is still marked modified.
    EXPECT_TRUE(session.Pages.empty());
    EXPECT_TRUE(session.Modified);

    // The second run supplies the path.
    answer = templatePath;
    Run([&](TSelectPageForm& shown) {
        Choose(shown, "RadioButton1");
        Choose(shown, "RadioButton9");
        PressButton(shown, "Button1");
    });
    // The group is the kind button's number minus one: RadioButton3 asks for 2 and RadioButton1
    // for 0.
    EXPECT_EQ(groups, (std::vector<int>{2, 0}));
    ASSERT_EQ(session.Pages.size(), 1u);
    // The new page takes the kind's names, SubPage0 and "Sub Page", not the template's own names.
    // It also becomes the current page.
    EXPECT_EQ(session.Pages[0]->TabName, "SubPage0");
    EXPECT_EQ(session.Pages[0]->PageName, "SubPage0");
    EXPECT_EQ(session.Pages[0]->Caption, "Sub Page");
    EXPECT_EQ(session.Current, session.Pages[0].get());
    EXPECT_TRUE(fs::exists(dir.filePath("Temp/SubPage0").toStdString()));
}

TEST_F(SelectPageTest, AClonedPageIsRenamedForItsKindUnlessItIsASubPage)
{
    // The fake clone appends a page under the next free sub-page name, changes its caption and
    // stay time, and makes it current, so the dialog then works on that copy.
    session.OnClonePage = [&] {
        AddPage(session.NewSubPageName());
        session.Pages.back()->Caption = "copied";
        session.Pages.back()->Staytime = 77;
        session.Current = session.Pages.back().get();
    };
    AddPage("MainPage");
    Run([&](TSelectPageForm& shown) {
        Choose(shown, "RadioButton1");
        Choose(shown, "RadioButton10");
        PressButton(shown, "Button1");
    });
    // Cloned as a sub-page, the copy keeps the SubPage0 names the clone gave it.
    EXPECT_EQ(session.Pages.back()->TabName, "SubPage0");
    EXPECT_EQ(session.Pages.back()->PageName, "SubPage0");

    Run([&](TSelectPageForm& shown) {
        Choose(shown, "RadioButton7");
        Choose(shown, "RadioButton10");
        PressButton(shown, "Button1");
    });
    // Cloned as an exit page, the copy is renamed to ExitPage / "Exit Page" but keeps its cloned
    // stay time of 77.
    const A_CForm& exit = *session.Pages.back();
    EXPECT_EQ(exit.TabName, "ExitPage");
    EXPECT_EQ(exit.PageName, "Exit Page");
    EXPECT_EQ(exit.Staytime, 77);
    // After the RenameTab call there must be a later ShowPage for the renamed tab.
    const auto renamed = std::find(session.Calls.begin(), session.Calls.end(), "RenameTab ExitPage Exit Page");
    ASSERT_NE(renamed, session.Calls.end());
    EXPECT_NE(std::find(renamed, session.Calls.end(), "ShowPage ExitPage"), session.Calls.end())
        << "the renamed page is shown again, so the selector and the inspector name it";
    EXPECT_TRUE(session.Modified);
}

// ---------------------------------------------------------------- Load From Template

struct LoadTemplateTest : ::testing::Test {
    LoadTemplateTest()
    {
        TestAppWithObjects();
        session.App = dir.path().toStdString();
    }
    QTemporaryDir dir;
    FakeSession session;
};

TEST_F(LoadTemplateTest, ThePageKeepsItsNamesAndTakesTheTemplatesSettingsAndObjects)
{
    A_CForm source;
    source.PageName = "Template";
    source.TabName = "SplashPage";
    source.Caption = "From the template";
    source.Width = 333;
    // These settings are chosen to show which ones the template passes on: size and border style
    // are taken. The empty start action, the file list and the close flag are not taken as
    // written.
    source.Height = 222;
    source.StartAction = "";
    source.Files = "\\x.exe";
    source.Closeb = "True";
    source.BorderStyle = "Dialog";
    // The three objects are created with the template form as owner and parent, so the template
    // text carries them.
    TForm templateForm(nullptr);
    source.Form = &templateForm;
    templateForm.SetCaption("From the template");
    templateForm.SetBounds(0, 0, 333, 222);
    auto* label = new TMLabel(&templateForm);
    label->SetName("Label1");
    label->SetParent(&templateForm);
    auto* edit = new TMEdit(&templateForm);
    edit->SetName("Edit1");
    edit->SetText("");
    edit->SetParent(&templateForm);
    auto* image = new TMImage(&templateForm);
    image->SetName("Image1");
    image->SetParent(&templateForm);
    const AnsiString path = session.App + "\\001";
    WriteCompressedText(path, PageTemplateText(source));

    // The current page has names of its own, which loading must leave unchanged.
    auto page = std::make_unique<A_CForm>();
    page->PageName = "My page";
    page->TabName = "SubPage4";
    session.Current = page.get();
    session.Pages.push_back(std::move(page));
    LoadPageTemplate(session, path);

    const A_CForm& loaded = *session.Pages[0];
    EXPECT_EQ(loaded.PageName, "My page");
    EXPECT_EQ(loaded.TabName, "SubPage4");
    EXPECT_EQ(loaded.Caption, "From the template");
    EXPECT_EQ(loaded.Width, 333);
    EXPECT_EQ(loaded.BorderStyle, "Dialog");
    // Files "\x.exe" comes back empty, and Closeb "True" comes back "False".
    EXPECT_EQ(loaded.StartAction, "None");  // an empty start action becomes "None" with nothing behind it
    EXPECT_EQ(loaded.Files, "");
    EXPECT_EQ(loaded.Closeb, "False");
    ASSERT_TRUE(loaded.Form);
    // A design form is made for the page's own tab first. Then each object is added in the order
    // it was created on the template form.
    EXPECT_EQ(session.Calls, (std::vector<std::string>{"NewDesignForm SubPage4", "AddPageObject Label1",
                                                        "AddPageObject Edit1", "AddPageObject Image1"}));
    auto* readLabel = dynamic_cast<TMLabel*>(loaded.Form->FindComponent("Label1"));
    ASSERT_TRUE(readLabel);
    EXPECT_EQ(readLabel->Caption(), " ");  // the stored placeholder stays, and is kept
    EXPECT_EQ(readLabel->CaptionBack, " ");
    EXPECT_EQ(dynamic_cast<TMEdit*>(loaded.Form->FindComponent("Edit1"))->Text(), "");
    EXPECT_FALSE(dynamic_cast<TMImage*>(loaded.Form->FindComponent("Image1"))->PlayGif);

    // A missing template replaces nothing.
    session.Calls.clear();
    // An unreadable path must not touch the session at all: no calls are recorded.
    LoadPageTemplate(session, session.App + "\\missing");
    EXPECT_TRUE(session.Calls.empty());
}

}  // namespace
