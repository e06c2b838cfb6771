// The new-project wizard driven by its controls' names: its three messages, the pages Finish builds,
// template choices by double-click, and Cancel keeping or replacing the open project.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTemporaryDir>

#include "DialogTestKit.h"
#include "classlib/ImageList.h"
#include "classlib/ListView.h"
#include "classlib/PageControl.h"
#include "classlib/Panel.h"
#include "designer/NewProjectForm.h"
#include "objects/CustomHintLabel.h"
#include "project/PageTemplate.h"
#include "project/TemplateFiles.h"
#include "project/TemplateIcon.h"
#include "tests/project/SessionFake.h"
#include "tests/support/BindMount.h"
#include "tests/support/NotRegularFiles.h"

namespace fs = std::filesystem;

namespace {

struct WizardTest : DialogTest {
    WizardTest()
    {
        session.App = dir.filePath("app").toStdString();
        session.Project = dir.filePath("open project").toStdString();
        base = dir.filePath("new project").toStdString();
        fs::create_directories(base);
        fs::create_directories(session.App + "/Temp");
        auto open = std::make_unique<A_CForm>();
        open->TabName = "MainPage";
        open->PageName = "Open main";
        session.Pages.push_back(std::move(open));
    }
    void Run(bool reset, const std::function<void(TNewProjectForm&)>& act)
    {
        Script().Steps.push_back([&](QWidget&) { act(form); });
        form.Execute(reset);
    }
    void Tick(QWidget& window, const char* name, bool ticked)
    {
        auto* box = Find<TCheckBox>(window, name);
        if (box->Checked() != ticked)
            PressButton(window, name);
    }
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> tabs;
        for (const auto& page : session.Pages)
            tabs.push_back(page->TabName);
        return tabs;
    }
    void PutTemplate(const std::string& group, const std::string& item, QSize iconSize)
    {
        fs::create_directories(fs::path(session.App) / "Option/Pages" / group / "ICONS");
        A_CForm source;
        source.PageName = "T";
        source.TabName = "T";
        source.Width = 640;
        WriteCompressedText(session.App + "\\Option\\Pages\\" + group + "\\" + item, PageTemplateText(source));
        if (!iconSize.isEmpty()) {
            QImage icon(iconSize, QImage::Format_RGB32);
            icon.fill(Qt::green);
            SaveTemplateIcon(session.App + "\\Option\\Pages\\" + group + "\\ICONS\\" + item, icon);
        }
    }

    QTemporaryDir dir;
    std::string base;
    FakeSession session;
    TNewProjectForm form{nullptr, session};
};

// A refused Finish changes nothing: no project closed, no folder taken, none made.
TEST_F(WizardTest, FinishStopsWithItsMessagesBeforeAnythingIsClosed)
{
    const std::string unmade = dir.filePath("Menü 日本/not made yet").toStdString();
    const struct {
        std::string folder;
        bool blankMain;
        const char* message;
    } cases[] = {
        {"", true, "The CD-ROM Base folder does not exists!"},
        {"no such folder", true, "The CD-ROM Base folder does not exists!"},
        {base, false, "Main page  must Checked,Please check \"Blank Page\" or \"Select Template\"!  "},
        // Refused before the question whether to make the missing folder.
        {unmade, false, "Main page  must Checked,Please check \"Blank Page\" or \"Select Template\"!  "},
    };
    for (const auto& c : cases) {
        Messages().Prompts.clear();
        Run(true, [&](TNewProjectForm& shown) {
            TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromStdString(c.folder));
            Tick(shown, "CheckBox8", c.blankMain);
            PressButton(shown, "Button7");
            EXPECT_TRUE(shown.Visible());  // the wizard stays open with the user's choices
            EXPECT_EQ(session.Project, dir.filePath("open project").toStdString());
            PressButton(shown, "Button8");
        });
        EXPECT_EQ(Tabs(), std::vector<std::string>{"MainPage"});
        EXPECT_EQ(session.Pages[0]->PageName, "Open main");
        EXPECT_FALSE(fs::exists(fs::path(dir.filePath("Menü 日本").toStdString())));
        ASSERT_EQ(Messages().Prompts.size(), 1u) << c.folder;
        EXPECT_EQ(Messages().Prompts[0].Text, c.message);
        EXPECT_EQ(Messages().Prompts[0].Caption, "Information");
        EXPECT_EQ(Messages().Prompts[0].Flags, MB_OK | MB_ICONINFORMATION);
        // Cancel put the open project's folder back, so a later save cannot write into the new one.
        EXPECT_EQ(session.Project, dir.filePath("open project").toStdString());
    }
}

TEST_F(WizardTest, AfterTheResetFinishMakesOnlyABlankMainPage)
{
    Run(true, [&](TNewProjectForm& shown) {
        EXPECT_EQ(shown.Caption(), "New Project Step by Step");
        EXPECT_EQ(Find<TEdit>(shown, "Edit2")->Text(), "autorun");
        EXPECT_EQ(session.ProjectSettings().Caption(), "autorun");
        TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromStdString(base));
        TypeText(*Find<TEdit>(shown, "Edit2"), "  My Menu  ");
        const QImage shot = shown.grab().toImage();
        shot.save(QString(PELLDRIN_BINARY_DIR) + "/new_project_wizard.png");
        // The main tab is up: its "Blank Page" box is ticked, the hidden include box is not shown.
        EXPECT_TRUE(Find<TCheckBox>(shown, "CheckBox8")->isVisible());
        EXPECT_FALSE(Find<TCheckBox>(shown, "CheckBox1")->isVisible());
        PressButton(shown, "Button7");
    });
    EXPECT_EQ(Tabs(), std::vector<std::string>{"MainPage"});
    const A_CForm& main = *session.Pages[0];
    EXPECT_EQ(main.PageName, "Main Page");
    EXPECT_EQ(main.Width, 800);
    EXPECT_EQ(main.Height, 600);
    EXPECT_TRUE(main.Selected);
    EXPECT_EQ(session.Project, base);
    EXPECT_EQ(session.ProjectSettings().Caption(), "My Menu");
    EXPECT_TRUE(fs::exists(fs::path(session.App) / "Temp/MainPage"));
    EXPECT_EQ(fs::file_size(fs::path(session.App) / "Temp/MainPage"), 0u);
    EXPECT_EQ(session.Calls.back(), "ShowFirstPage");
}

TEST_F(WizardTest, AllBlankPageCheckedGivesTheSevenPagesInOrder)
{
    Run(true, [&](TNewProjectForm& shown) {
        TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromStdString(base));
        PressButton(shown, "CheckBox16");
        for (int i = 1; i <= 14; ++i) {
            const std::string name = "CheckBox" + std::to_string(i);
            EXPECT_TRUE(Find<TCheckBox>(shown, name.c_str())->Checked()) << name;
        }
        PressButton(shown, "Button7");
    });
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"MainPage", "SplashPage", "ScreenPage", "AgreementPage", "SecurityPage",
                                                "InfoPage", "ExitPage"}));
    EXPECT_EQ(session.Pages[5]->PageName, "Info Page");  // named so by the wizard
    for (const auto& page : session.Pages) {
        EXPECT_EQ(page->Selected, page->TabName == "MainPage") << page->TabName;
        EXPECT_EQ(page->Staytime, 10);
        EXPECT_EQ(page->BorderStyle, "Sizeable");
        EXPECT_TRUE(fs::exists(fs::path(session.App) / "Temp" / page->TabName));
    }
}

TEST_F(WizardTest, ADoubleClickedTemplateBecomesThePageOfItsTab)
{
    PutTemplate("Splash Screen", "001", kPageIconSize);
    PutTemplate("Splash Screen", "002", QSize(64, 64));  // listed, but without its picture
    PutTemplate("Splash Screen", "003", QSize());
    Run(true, [&](TNewProjectForm& shown) {
        TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromStdString(base));
        auto* tabs = Find<TPageControl>(shown, "WizardPage");
        tabs->SelectPageByUser(tabs->Pages(1));
        auto* list = Find<TListView>(shown, "ListView1");
        ASSERT_EQ(list->Count(), 3);
        EXPECT_EQ(list->Parent(), tabs->Pages(1));
        EXPECT_EQ(list->Item(0).ImageIndex, 0);
        EXPECT_EQ(list->Item(1).ImageIndex, -1);
        EXPECT_EQ(list->Item(2).ImageIndex, -1);
        EXPECT_EQ(shown.ImageList1->Count(), 1);
        list->SetSelected(0, true);
        emit list->ListWidget()->itemDoubleClicked(list->ListWidget()->item(0));
        EXPECT_FALSE(Find<TCheckBox>(shown, "CheckBox9")->Checked());
        EXPECT_TRUE(Find<TCheckBox>(shown, "CheckBox2")->Checked());
        EXPECT_EQ(Find<TPanel>(shown, "Panel3")->Caption(), "Splash Screen\\001");
        // Ticking "Blank Page" again clears the choice; a second double-click takes it back.
        PressButton(shown, "CheckBox9");
        EXPECT_EQ(Find<TPanel>(shown, "Panel3")->Caption(), "");
        emit list->ListWidget()->itemDoubleClicked(list->ListWidget()->item(0));
        PressButton(shown, "Button7");
    });
    // The screen background stays included from the start but has neither a blank page nor a template.
    EXPECT_EQ(Tabs(), (std::vector<std::string>{"MainPage", "SplashPage"}));
    const A_CForm& splash = *session.Pages[1];
    EXPECT_EQ(splash.PageName, "SplashPage");
    EXPECT_EQ(splash.Caption, "Splash Screen Page");
    EXPECT_EQ(splash.Width, 640);
    EXPECT_EQ(TNewProjectForm::TemplateGroupOf("Splash Screen\\001"), "Splash Screen");
    EXPECT_EQ(TNewProjectForm::TemplateGroupOf("plain"), "plain");
}

// A base folder that is not there is made when the user agrees; "No", or a folder that cannot be
// made, leaves the wizard open with nothing made or closed.
TEST_F(WizardTest, AMissingBaseFolderIsMadeWhenTheUserAgrees)
{
    WriteBytes(dir.filePath("a file").toStdString(), "not a folder");
    const struct {
        std::string folder;
        int answer;
        bool made;
        const char* then;  // the message after the question; empty for none
    } cases[] = {
        {dir.filePath("missing/new menu").toStdString(), IDNO, false, ""},
        {dir.filePath("a file/new menu").toStdString(), IDYES, false, "Cannot create folder \""},
        {dir.filePath("missing/new menu").toStdString(), IDYES, true, ""},
    };
    for (const auto& c : cases) {
        Messages().Prompts.clear();
        Messages().Answers = {c.answer};
        Run(true, [&](TNewProjectForm& shown) {
            TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromStdString(c.folder));
            PressButton(shown, "Button7");
            if (!shown.ButtonClosed)  // still open: left by Cancel
                PressButton(shown, "Button8");
        });
        ASSERT_GE(Messages().Prompts.size(), 1u) << c.folder;
        EXPECT_EQ(Messages().Prompts[0].Text, "The CD-ROM Base folder \"" + c.folder + "\" does not exist. Create it?");
        EXPECT_EQ(Messages().Prompts[0].Flags, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(Messages().Prompts.size(), *c.then ? 2u : 1u) << c.folder;
        if (*c.then) {
            EXPECT_EQ(Messages().Prompts.back().Text.rfind(c.then, 0), 0u) << Messages().Prompts.back().Text;
        }
        EXPECT_EQ(fs::is_directory(c.folder), c.made) << c.folder;
        EXPECT_EQ(session.Project, c.made ? c.folder : dir.filePath("open project").toStdString()) << c.folder;
        EXPECT_EQ(Tabs(), std::vector<std::string>{"MainPage"}) << c.folder;
    }
}

// A base folder whose project another designer has open is refused, naming that designer.
TEST_F(WizardTest, FinishRefusesAFolderAnotherDesignerHolds)
{
    FakeSession other;
    other.Hold.Keep(other.Hold.Claim(base), std::nullopt);
    Run(true, [&](TNewProjectForm& shown) {
        TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromStdString(base));
        PressButton(shown, "Button7");
        EXPECT_FALSE(shown.ButtonClosed);
        PressButton(shown, "Button8");
    });
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    EXPECT_NE(Messages().Prompts[0].Text.find("is open in another designer"), std::string::npos)
        << Messages().Prompts[0].Text;
    EXPECT_EQ(session.Pages[0]->PageName, "Open main");
    EXPECT_EQ(session.Project, dir.filePath("open project").toStdString());
}

// A base folder this account may not write (mounted read-only here) could never take the project's
// save: Finish says so, and the wizard stays open with the open project as it was.
TEST_F(WizardTest, FinishRefusesAFolderThatCannotBeWritten)
{
    const BindMount readOnly(base, true);
    if (!readOnly.Reason().empty())
        GTEST_SKIP() << readOnly.Reason();
    bool stayed = false;
    Run(true, [&](TNewProjectForm& shown) {
        TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromStdString(base));
        PressButton(shown, "Button7");
        stayed = !shown.ButtonClosed;
        PressButton(shown, "Button8");
    });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(Messages().Prompts.size(), 1u);
    EXPECT_EQ(Messages().Prompts[0].Text,
              "The project cannot be saved in \"" + base + "\": Read-only file system. This folder cannot be written: "
              "make the menu in a folder of your own with \"File > New Project...\".");
    EXPECT_EQ(session.Pages[0]->PageName, "Open main");
    EXPECT_EQ(session.Project, dir.filePath("open project").toStdString());
}

// Finish on a folder that holds a project asks first, No by default: "No" leaves the wizard open,
// the folder and the open project as they were; "Yes" starts the new project there, which replaces
// the old one only when it is saved.
TEST_F(WizardTest, FinishAsksBeforeANewProjectTakesAFolderHoldingOne)
{
    const fs::path folder = dir.filePath("Projekt Men\u00fc \u65e5\u672c").toStdString();
    const struct {
        const char* what;
        const char* file;  // under the folder
        bool fifo;         // a FIFO under that name, else a file of a few bytes
    } holdings[] = {{"a project file", "AutoRunSrc/autorun.bin", false},
                    {"a single executable", "autorun.exe", false},
                    {"a FIFO in place of the project file", "AutoRunSrc/autorun.bin", true}};
    const auto filesOf = [&] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& name : TreeOf(folder))
            files.emplace_back(name, fs::is_regular_file(folder / name) ? ReadBytes(folder / name) : "(no file)");
        return files;
    };
    for (const auto& h : holdings) {
        for (const int answer : {IDNO, IDYES}) {
            SCOPED_TRACE(std::string(h.what) + (answer == IDYES ? ": Yes" : ": No"));
            fs::remove_all(folder);
            WriteBytes(folder / h.file, "their project");
            if (h.fifo) {
                ASSERT_TRUE(PutNotRegular(NotRegular::Fifo, (folder / h.file).string()));
            }
            session.Pages.clear();
            auto open = std::make_unique<A_CForm>();
            open->TabName = "MainPage";
            open->PageName = "Open main";
            session.Pages.push_back(std::move(open));
            session.Project = dir.filePath("open project").toStdString();
            const auto before = filesOf();
            Messages().Prompts.clear();
            Messages().Answers = {answer};
            bool stayed = false;
            Run(true, [&](TNewProjectForm& shown) {
                TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromStdString(folder.string()));
                PressButton(shown, "Button7");
                stayed = shown.Visible() && !shown.ButtonClosed;
                if (stayed)
                    PressButton(shown, "Button8");
            });
            ASSERT_EQ(Messages().Prompts.size(), 1u);
            const auto& asked = Messages().Prompts[0];
            EXPECT_EQ(asked.Text, "The CD-ROM Base folder \"" + folder.string() +
                                      "\" holds a project already. The new project replaces it there when it is "
                                      "saved. Start the new project in this folder?");
            EXPECT_EQ(asked.Caption, "Confirm");
            EXPECT_EQ(asked.Flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
            EXPECT_EQ(filesOf(), before);  // nothing is written before a save
            EXPECT_EQ(stayed, answer == IDNO);
            if (answer == IDNO) {
                EXPECT_EQ(session.Pages[0]->PageName, "Open main");
                EXPECT_EQ(session.Project, dir.filePath("open project").toStdString());
            } else {
                EXPECT_EQ(Tabs(), std::vector<std::string>{"MainPage"});
                EXPECT_EQ(session.Pages[0]->PageName, "Main Page");
                EXPECT_EQ(session.Project, folder.string());
            }
        }
    }
    // A folder without a project asks nothing.
    Messages().Prompts.clear();
    Run(true, [&](TNewProjectForm& shown) {
        TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromStdString(base));
        PressButton(shown, "Button7");
    });
    EXPECT_TRUE(Messages().Prompts.empty()) << Messages().Prompts[0].Text;
    EXPECT_EQ(session.Project, base);
}

// The unsaved changes of the open project go only with it: Finish drops them, Cancel keeps them.
TEST_F(WizardTest, OnlyFinishDropsTheOpenProjectsChanges)
{
    session.Modified = true;
    Run(true, [&](TNewProjectForm& shown) { PressButton(shown, "Button8"); });
    EXPECT_TRUE(session.Modified);
    Run(true, [&](TNewProjectForm& shown) {
        TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromStdString(base));
        PressButton(shown, "Button7");
    });
    EXPECT_FALSE(session.Modified);
    EXPECT_EQ(session.Project, base);
}

TEST_F(WizardTest, CancelKeepsAProjectOnDiscOrLeavesOneBlankMainPage)
{
    fs::create_directories(fs::path(session.Project) / "AutoRunSrc");
    WriteBytes(fs::path(session.Project) / "AutoRunSrc/autorun.bin", "x");
    Run(false, [&](TNewProjectForm& shown) { PressButton(shown, "Button8"); });
    ASSERT_EQ(session.Pages.size(), 1u);
    EXPECT_EQ(session.Pages[0]->PageName, "Open main");

    // An open project never saved stays as well, in its own folder, whatever the field held.
    fs::remove_all(fs::path(session.Project) / "AutoRunSrc");
    Run(false, [&](TNewProjectForm& shown) {
        TypeText(*Find<TEdit>(shown, "Edit1"), QString::fromStdString(base));
        PressButton(shown, "Button8");
    });
    ASSERT_EQ(session.Pages.size(), 1u);
    EXPECT_EQ(session.Pages[0]->PageName, "Open main");
    EXPECT_EQ(session.Project, dir.filePath("open project").toStdString());

    // Without an open project, one blank main page.
    session.Pages.clear();
    Run(false, [&](TNewProjectForm&) {});  // closed by its close box
    ASSERT_EQ(session.Pages.size(), 1u);
    const A_CForm& main = *session.Pages[0];
    EXPECT_EQ(main.PageName, "Main Page");
    EXPECT_EQ(main.TabName, "MainPage");
    EXPECT_EQ(main.Form->Caption(), "AutoRun");
    EXPECT_EQ(main.StartAction, "None");
    EXPECT_EQ(main.Staytime, 10);  // the blank-page defaults
    EXPECT_EQ(main.BackColor, TColor(0xFFFFFF));
}

}  // namespace
