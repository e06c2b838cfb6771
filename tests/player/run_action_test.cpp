// The action executor: shell actions with the exact requests, messages, the close rule, page
// navigation, and the designer's preview that runs no action.
#include <gtest/gtest.h>

#include <QTimer>
#include <sys/stat.h>

#include "classlib/Dialogs.h"
#include "classlib/Waiter.h"
#include "objects/MyImageG.h"
#include "objects/MyLabel.h"
#include "objects/MyMediaPlayerG.h"
#include "platform/Shell.h"
#include "player/TempForm.h"
#include "tests/support/CountingWaiter.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedMessages.h"
#include "PlayerTestSupport.h"

using platform::RecordingShell;

namespace {

// A played project whose main page is up, with the shell and the message boxes recorded.
struct Executor {
    // Members are built in the order declared and torn down in reverse, so both scopes end before
    // the run and the project.
    TestProject project;
    PlayerRun run;
    ScopedWaiter waiter{std::make_unique<CountingWaiter>()};
    // Borrowed pointers for inspecting the fakes; each fake is owned by the scope object that
    // receives it in the constructor.
    RecordingShell* shell = nullptr;
    ScriptedMessages* messages = nullptr;
    std::unique_ptr<platform::ScopedShell> shellScope;
    std::unique_ptr<ScopedMessages> messageScope;

    Executor()
    {
        // Each fake is created, its address kept, and then moved into a scope, so the tests can
        // read what it recorded while the scope owns it.
        auto s = std::make_unique<RecordingShell>();
        shell = s.get();
        shellScope = std::make_unique<platform::ScopedShell>(std::move(s));
        auto m = std::make_unique<ScriptedMessages>();
        messages = m.get();
        messageScope = std::make_unique<ScopedMessages>(std::move(m));
        // The main page's caption is what message boxes later carry as their caption, as in the
        // Show Message test below.
        project.AddPage("MainPage", "Main").Caption = "Menu";
    }
    // Pages must be added before this call, because the project file is written here and then
    // played.
    TAutoRunForm& Start(std::vector<AnsiString> arguments = {})
    {
        project.Write();
        EXPECT_TRUE(run.Start(project.ExePath(), arguments));
        ShowMainPage(run.Session);
        return run.Main();
    }
    // The disc folder that "<base>" in the expected requests stands for.
    AnsiString Base() const { return project.Folder(); }
};

// Runs one action as a click would, with close off and the "Normal" kind unless a test says
// otherwise.
void Act(TAutoRunForm& window, const AnsiString& action, const AnsiString& files = "", const AnsiString& parameter = "",
         bool close = false, const AnsiString& kind = "Normal", bool isStart = false)
{
    // A start action runs on the window's second sound player and a click on the first; the extra
    // strings are always empty here.
    window.RunAction(action, files, parameter, close, kind, isStart ? window.Auto2 : window.Auto1, isStart, TStrings());
}

TEST(RunAction, ShellActionsMakeExactlyTheirRequests)
{
    using R = RecordingShell::Request;
    // Rows show that action names match regardless of case and spaces, that paths leaving the
    // folder are refused, that a folder opened with Open File drops the parameter, and that mail
    // links lose attach or Attachment fields.
    struct Case {
        const char* action;
        const char* files;
        const char* parameter;
        std::vector<R> requests;  // with "<base>" for the disc folder
        const char* message;      // expected message text, or nullptr
    } cases[] = {
        {"None", "\\setup.sh", "", {}, nullptr},
        {"none", "", "", {}, nullptr},
        {"BrowseCd", "", "", {{"open", "<base>", "", ""}}, nullptr},
        {"browse cd/folder", "\\Docs", "", {{"open", "<base>\\Docs", "", ""}}, nullptr},
        {"Browse Cd/Folder", "\\..\\..", "", {}, nullptr},
        {"Open File/Run Program", "\\setup.sh", "/s ; rm -rf x", {{"open", "<base>\\setup.sh", "/s ; rm -rf x", ""}}, nullptr},
        {"OPEN FILE/RUN PROGRAM", "\\Docs", "/s", {{"open", "<base>\\Docs", "", ""}}, nullptr},
        {"Open File/Run Program", "\\missing.exe", "", {}, "This appointed file not found."},
        {"Open File/Run Program", "\\..\\outside.txt", "", {}, "This appointed file not found."},
        {"SendEmail", "info@example.com?subject=Hi there", "", {{"mail", "info@example.com?subject=Hi there", "", ""}}, nullptr},
        {"Send Email", "a@b.c", "x", {{"mail", "a@b.c", "", ""}}, nullptr},
        {"Send Email", "a@b.c?subject=Hi&attach=\\setup.sh&body=Text", "", {{"mail", "a@b.c?subject=Hi&body=Text", "", ""}}, nullptr},
        {"SendEmail", "a@b.c?Attachment=%2Fetc%2Fpasswd", "", {{"mail", "a@b.c", "", ""}}, nullptr},
        {"OpenUrl", "http://example.com/a", "", {{"url", "http://example.com/a", "", ""}}, nullptr},
        {"Visit Website", "www.example.com", "", {{"url", "www.example.com", "", ""}}, nullptr},
        {"PrintFile", "\\readme.txt", "", {{"print", "<base>\\readme.txt", "", ""}}, nullptr},
        {"Print File", "\\none.txt", "", {}, "This appointed file not found."},
        {"Show Message", "Hello there", "", {}, "Hello there"},
        {"No Such Action", "\\setup.sh", "", {}, nullptr},
    };
    // A fresh fixture for each row, so requests and prompts start empty.
    for (const Case& c : cases) {
        Executor e;
        TAutoRunForm& main = e.Start();
        // setup.sh gets a shebang and mode 0755 so it counts as a runnable file; missing.exe and
        // none.txt are never created.
        platform::WriteFileBytes(e.Base() + "/setup.sh", "#!/bin/sh\n");
        ::chmod((e.Base() + "/setup.sh").c_str(), 0755);
        platform::WriteFileBytes(e.Base() + "/readme.txt", "text");
        platform::ForceDirectories(e.Base() + "/Docs");
        // These flags and the pending page are set beforehand so the checks at the end can show
        // that every action clears them.
        main.PageRecord.SecurityAccepted = main.PageRecord.AgreementAccepted = true;
        main.NextPageName = "Somewhere";

        Act(main, c.action, c.files, c.parameter);
        std::vector<R> expected = c.requests;
        // rfind at position 0 is a prefix test; substr(6) drops the six characters of "<base>", so
        // "<base>\Docs" becomes the folder followed by "\Docs".
        for (R& r : expected)
            if (r.Target.rfind("<base>", 0) == 0)
                r.Target = e.Base() + r.Target.substr(6);
        EXPECT_EQ(e.shell->Requests, expected) << c.action << " " << c.files;
        // A null message means the row expects no box at all.
        if (c.message) {
            ASSERT_EQ(e.messages->Prompts.size(), 1u) << c.action;
            EXPECT_EQ(e.messages->Prompts[0].Text, c.message);
        } else {
            EXPECT_TRUE(e.messages->Prompts.empty()) << c.action;
        }
        // Every call clears the page's acceptance and the page it was to show.
        EXPECT_FALSE(main.PageRecord.SecurityAccepted) << c.action;
        EXPECT_FALSE(main.PageRecord.AgreementAccepted) << c.action;
        EXPECT_TRUE(main.NextPageName.empty()) << c.action;
    }
}

// A file that is there but that nothing opens (no desktop opener) gives an error box, not
// silence, and the page stays open, as for a file that is not there.
TEST(RunAction, AFileNothingOpensGivesAnErrorBoxAndThePageStays)
{
    const struct {
        const char* Name;
        const char* Bytes;
        const char* Said;
    } cases[] = {
        {"readme.txt", "text", "cannot be opened: no program to open it was found."},
        // A script whose execute bit a copy dropped: the box says so rather than blaming the desktop.
        {"install.sh", "#!/bin/sh\necho hi\n", "cannot be run: it is a program without permission to run (no execute bit)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Executor e;
        TAutoRunForm& main = e.Start();
        platform::WriteFileBytes(e.Base() + "/" + c.Name, c.Bytes);
        // Mode 0644 removes the execute bit, which is what turns the install.sh row into the "no
        // execute bit" text.
        ASSERT_TRUE(platform::SetFileMode(e.Base() + "/" + c.Name, 0644));
        // The recording shell is told that opening fails.
        e.shell->Opens = false;
        // The close flag is set, yet the page is expected to stay up after the box.
        Act(main, "Open File/Run Program", AnsiString("\\") + c.Name, "", true);
        ASSERT_EQ(e.messages->Prompts.size(), 1u);
        EXPECT_EQ(e.messages->Prompts[0].Caption, "ERROR");
        EXPECT_EQ(e.messages->Prompts[0].Flags, MB_OK | MB_ICONERROR);
        // The box quotes the path in host form, followed by the row's reason.
        EXPECT_EQ(e.messages->Prompts[0].Text, "\"" + platform::HostPath(e.Base() + "\\" + c.Name) + "\" " + c.Said);
        // Settle gives any deferred close a chance to run before visibility is checked.
        Settle();
        EXPECT_TRUE(main.isVisible());
    }
}

// A web or mail link with no browser or mail program on the machine is said as a file that nothing
// opens is, and its page stays open although the action closes it.
TEST(RunAction, ALinkNothingOpensGivesAnErrorBoxAndThePageStays)
{
    // The mail row expects the text to show the link with a "mailto:" prefix and with the attach
    // field already removed.
    const struct {
        const char* Action;
        const char* Files;
        const char* Said;
    } cases[] = {
        {"Visit Website", "www.example.com", "\"www.example.com\" cannot be opened: no web browser was found."},
        {"Send Email", "a@b.c?subject=Hi&attach=x",
         "\"mailto:a@b.c?subject=Hi\" cannot be opened: no mail program was found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Action);
        Executor e;
        TAutoRunForm& main = e.Start();
        // With the shell refusing, both link kinds produce an error box instead of a request.
        e.shell->Opens = false;
        Act(main, c.Action, c.Files, "", true);
        ASSERT_EQ(e.messages->Prompts.size(), 1u);
        EXPECT_EQ(e.messages->Prompts[0].Caption, "ERROR");
        EXPECT_EQ(e.messages->Prompts[0].Flags, MB_OK | MB_ICONERROR);
        EXPECT_EQ(e.messages->Prompts[0].Text, c.Said);
        Settle();
        EXPECT_TRUE(main.isVisible());
    }
}

TEST(RunAction, MessagesCarryTheMainCaptionAndCloseOnlyAfterTheBox)
{
    Executor e;
    e.project.AddPage("SubPage1", "Sub");
    TAutoRunForm& main = e.Start({"5678qvzmbk8765"});
    // The sub page is opened from the main page, so the message below comes from a window other
    // than the main one.
    main.RunAction("Show SubPage", "Sub", "", false, "Normal", main.Auto1, false, TStrings());
    QPointer<TAutoRunForm> sub = e.run.Window("Sub");
    ASSERT_NE(sub, nullptr);
    Act(*sub, "Show Message", "Saved", "", true);
    ASSERT_EQ(e.messages->Prompts.size(), 1u);
    // The caption comes from the main page ("Menu") and not from the sub page that ran the action.
    EXPECT_EQ(e.messages->Prompts[0].Caption, "Menu [Running]");
    EXPECT_EQ(e.messages->Prompts[0].Flags, MB_OK | MB_ICONINFORMATION);
    // The sub page closes only once the box is done and the event loop runs; the QPointer becomes
    // null when the window is deleted.
    Settle();
    EXPECT_EQ(sub, nullptr);  // closed as accepted
    EXPECT_TRUE(main.isVisible());
}

TEST(RunAction, PageButtonsNeverRunTheirAction)
{
    Executor e;
    TAutoRunForm& main = e.Start();
    // The "Ok" and "Submit" kinds make no shell request.
    Act(main, "Visit Website", "http://example.com", "", false, "Ok");
    Act(main, "Visit Website", "http://example.com", "", false, "Submit");
    EXPECT_TRUE(e.shell->Requests.empty());
    // The lowercase "normal" still counts as a normal click, so exactly one request follows.
    Act(main, "Visit Website", "http://example.com", "", false, "normal");
    EXPECT_EQ(e.shell->Requests.size(), 1u);
}

TEST(RunAction, TheDesignersPreviewOnlySaysActionsAreDisabled)
{
    Executor e;
    e.project.Write();
    TPlayerSession preview;
    // A designer-preview session makes the window run no action at all.
    preview.Mode = TPageWindowMode::DesignerPreview;
    preview.ExeFileName = "Pelldrin.exe";
    auto* window = new TAutoRunForm(&Application(), preview);
    // "None" is quiet even in preview.
    window->RunAction("None", "", "", false, "Normal", window->Auto1, false, TStrings());
    EXPECT_TRUE(e.messages->Prompts.empty());
    // A real action only raises the information box; the shell stays untouched.
    window->RunAction("Visit Website", "http://example.com", "", true, "Normal", window->Auto1, false, TStrings());
    ASSERT_EQ(e.messages->Prompts.size(), 1u);
    EXPECT_EQ(e.messages->Prompts[0].Text, "The Start Action and Click Action is disabled at design time!");
    EXPECT_EQ(e.messages->Prompts[0].Caption, "Information");
    EXPECT_EQ(e.messages->Prompts[0].Flags & MB_ICONINFORMATION, MB_ICONINFORMATION);
    EXPECT_TRUE(e.shell->Requests.empty());
    // The designer started as "autorun.exe" does nothing at all.
    preview.ExeFileName = "autorun.exe";
    window->RunAction("Visit Website", "http://example.com", "", true, "Normal", window->Auto1, false, TStrings());
    EXPECT_EQ(e.messages->Prompts.size(), 1u);
    EXPECT_TRUE(e.shell->Requests.empty());
    // The window was made with new under the application object, so the test deletes it itself.
    delete window;
}

TEST(RunAction, SubPagesOpenFromTheMainPageAndReturnToIt)
{
    Executor e;
    e.project.AddPage("SubPage1", "Sub One");
    e.project.AddPage("SubPage2", "Sub Two");
    TAutoRunForm& main = e.Start();
    // The recorder is created after Start, so it lists only the sub pages shown from here on.
    WindowRecorder recorder;

    // "SUB ONE" finds "Sub One": page names match regardless of case.
    Act(main, "Show SubPage", "SUB ONE");
    QPointer<TAutoRunForm> one = e.run.Window("Sub One");
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->isVisible());
    EXPECT_FALSE(one->HasReturnPage);  // opened from the main page
    EXPECT_TRUE(main.isVisible());     // the main window refuses to close

    // Moving from one sub page to another closes the first and records it as the return page of
    // the second.
    Act(*one, "Show SubPage", "Sub Two");
    Settle();
    EXPECT_EQ(one, nullptr);
    QPointer<TAutoRunForm> two = e.run.Window("Sub Two");
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->HasReturnPage);
    EXPECT_EQ(two->ReturnPageName, "Sub One");

    Act(*two, "Exit/Close");
    Settle();
    EXPECT_EQ(two, nullptr);
    // Leaving by Exit/Close does not mark a sub page's record as accepted.
    EXPECT_FALSE(e.run.Loader().FindPageByName("Sub Two")->AgreementAccepted);  // a sub page is not accepted
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(recorder.Names(), (std::vector<AnsiString>{"SubPage1", "SubPage2"}));

    // An unknown page name opens nothing and leaves the main window up.
    Act(main, "Show SubPage", "No Such Page");
    EXPECT_EQ(e.run.Window("No Such Page"), nullptr);
    EXPECT_TRUE(main.isVisible());
}

TEST(RunAction, ExitCloseOnASubPageWithCloseAlsoClosesTheMainWindow)
{
    Executor e;
    e.project.AddPage("SubPage1", "Sub");
    TAutoRunForm& main = e.Start();
    Act(main, "Show SubPage", "Sub");
    Act(*e.run.Window("Sub"), "Exit/Close", "", "", true);
    // With close set on a sub page and no exit page, the main window closes too and the
    // application ends.
    EXPECT_TRUE(Application().Terminated());  // no exit page: closing the main window ends the program
}

TEST(RunAction, ASubPageAsStartActionShowsModallyOverThePage)
{
    Executor e;
    ::A_CForm& main = *e.project.Pages.front();
    main.StartAction = "Show SubPage";
    main.Files = "Sub";
    // A sub page whose own start action names itself must not show without end.
    ::A_CForm& sub = e.project.AddPage("SubPage1", "Sub");
    sub.StartAction = "Show SubPage";
    sub.Files = "Sub";
    WindowRecorder recorder;
    // Each SubPage1 window must be modal and is closed on the next event-loop turn; the QPointer
    // guards against a window already gone.
    recorder.OnShown = [](TAutoRunForm& w) {
        if (w.PageRecord.TabName != "SubPage1")
            return;
        EXPECT_TRUE(w.Modal());
        QPointer<TAutoRunForm> p(&w);
        QTimer::singleShot(0, [p] {
            if (p)
                p->Close();
        });
    };
    e.Start();
    // The sub page appears once and before the main window, because the start action shows it
    // modally first.
    EXPECT_EQ(recorder.Names(), (std::vector<AnsiString>{"SubPage1", "AutoRunForm"}));
}

TEST(RunAction, AStartChainShowsItsSubPageBeforeTheSplash)
{
    Executor e;
    ::A_CForm& splash = e.project.AddPage("SplashPage", "Splash");
    splash.StartAction = "Show SubPage";
    splash.Files = "Intro";
    e.project.AddPage("SubPage1", "Intro");
    WindowRecorder recorder;
    // Every window other than the main one closes on the next loop turn, letting the start chain
    // go on.
    recorder.OnShown = [](TAutoRunForm& w) {
        if (w.IsMainWindow())
            return;
        QPointer<TAutoRunForm> p(&w);
        QTimer::singleShot(0, [p] {
            if (p)
                p->Close();
        });
    };
    e.Start();
    // The splash's start action shows Intro before the splash itself, and the main window comes
    // last.
    EXPECT_EQ(recorder.Names(), (std::vector<AnsiString>{"SubPage1", "SplashPage", "AutoRunForm"}));
}

TEST(RunAction, LinkPageTakesTheOtherPageIntoTheWindow)
{
    Executor e;
    ::A_CForm& other = e.project.AddPage("SubPage1", "Other");
    other.Caption = "Other Caption";
    other.BackColor = clLime;
    TMLabel own(nullptr), linked(nullptr);
    own.SetName("Own");
    own.PageName = "Main";
    linked.SetName("Linked");
    linked.PageName = "Other";
    e.project.AddObject("MainPage", own);
    e.project.AddObject("SubPage1", linked);
    TAutoRunForm& main = e.Start();

    // "other" finds the page named "Other".
    Act(main, "Link Page", "other");
    // The window takes the linked page's caption and background but keeps its own page names.
    EXPECT_EQ(main.Caption(), "Other Caption");
    EXPECT_EQ(main.PageRecord.BackColor, clLime);
    EXPECT_EQ(main.PageRecord.PageName, "Main");  // the window keeps its own names
    EXPECT_EQ(main.ImageDesign->Parent(), &main);
    // The window's own sound players stay with it, not with the parked objects.
    EXPECT_EQ(main.Auto1->Parent(), &main);
    EXPECT_EQ(main.Auto2->Parent(), &main);
    // Checks direct children only, by control name.
    auto onWindow = [](TWinControl& w, const char* name) {
        for (int i = 0; i < w.ControlCount(); ++i)
            if (w.Controls(i)->Name() == name)
                return true;
        return false;
    };
    EXPECT_TRUE(onWindow(main, "Linked"));
    EXPECT_FALSE(onWindow(main, "Own"));
    // The window's own object is parked on the session's temporary form while the linked page's
    // objects are shown.
    EXPECT_TRUE(onWindow(*e.run.Session.TempForm, "Own"));

    TAutoRunForm* otherWindow = e.run.Window("Other");
    ASSERT_NE(otherWindow, nullptr);
    // Building the other page's window happens during the link, and its sound player moved to the
    // main window along with the other controls.
    EXPECT_EQ(otherWindow->Auto1->Parent(), &main);  // came along with the other page's controls

    // Showing the other page's own window sends its object home and brings the parked one back.
    main.RelocatePageObjects();
    EXPECT_TRUE(onWindow(main, "Own"));
    EXPECT_FALSE(onWindow(main, "Linked"));
    EXPECT_TRUE(onWindow(*otherWindow, "Linked"));
    // The sound players find their page by its name like the objects do.
    EXPECT_EQ(otherWindow->Auto1->Parent(), otherWindow);
    EXPECT_EQ(otherWindow->Auto2->Parent(), otherWindow);
    EXPECT_EQ(main.Auto1->Parent(), &main);
}

TEST(RunAction, MinimizeMinimisesTheProgramsWindows)
{
    Executor e;
    TAutoRunForm& main = e.Start();
    Act(main, "Minimize");
    // The minimised state is one bit among the window-state flags, hence the bitwise test.
    EXPECT_TRUE(main.windowState() & Qt::WindowMinimized);
}

}  // namespace
