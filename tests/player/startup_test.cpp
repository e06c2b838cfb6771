// Start-up and loading: the name test, the folder and the appended archive, the main page's
// settings, the special pages in their order, and the faults a damaged or missing project gives.
#include <gtest/gtest.h>

#include <QTimer>

#include "classlib/CaptionLimit.h"
#include "classlib/Dialogs.h"
#include "classlib/Screen.h"
#include "classlib/Waiter.h"
#include "objects/MyFlash.h"
#include "objects/MyHtml.h"
#include "objects/MyLabel.h"
#include "objects/MyListBox.h"
#include "objects/WebViewFactory.h"
#include "player/Shadow.h"
#include "tests/support/CountingWaiter.h"
#include "tests/support/FakeWebView.h"
#include "tests/support/NotRegularFiles.h"
#include "tests/support/ScriptedMessages.h"
#include "PlayerTestSupport.h"
#include "tests/project/MemoryLimit.h"
#include "project/PageLimits.h"
#include "platform/ShownPath.h"

namespace {

// Building the sub page "Sub" (file "SubPage1") is refused with a message holding every one of
// `named`, and no window is left for it.
void ExpectSubPageRefused(PlayerRun& run, std::initializer_list<const char*> named)
{
    // The call must throw; reaching the next line means the page was built, which is recorded as a
    // failure rather than ending the test, so the window check at the end still runs.
    try {
        run.Loader().BuildPageForm("Sub", "SubPage1");
        ADD_FAILURE() << "built";
    } catch (const Exception& e) {
        // Each fragment is searched for on its own, so their order within the message does not
        // matter.
        for (const char* text : named)
            EXPECT_NE(e.Message.find(text), AnsiString::npos) << e.Message;
        // No backslash may appear anywhere in the message, so every path it holds must be in the
        // forward-slash form.
        EXPECT_EQ(e.Message.find('\\'), AnsiString::npos) << e.Message;
    }
    // A refused build must also leave no window registered under the page caption "Sub".
    EXPECT_EQ(run.Window("Sub"), nullptr);
}

// A project with every special page and a main page.
void AddSpecialPages(TestProject& project)
{
    ::A_CForm& splash = project.AddPage("SplashPage", "Splash");
    // The stay time of 3 is checked in DriveSpecialPages as a timer interval of 3000, so the
    // player reads it in seconds.
    splash.Caption = "Welcome";
    splash.Staytime = 3;
    splash.BackColor = clRed;
    // The screen page sets only a color; ExpectSequence checks it as a disabled, borderless window
    // of the screen's size.
    project.AddPage("ScreenPage", "Screen").BackColor = clNavy;
    ::A_CForm& agreement = project.AddPage("AgreementPage", "Agreement");
    // These sizes are compared with recorder.Windows[2], the third window shown.
    agreement.Width = 400;
    agreement.Height = 300;
    project.AddPage("SecurityPage", "Security");
    ::A_CForm& main = project.AddPage("MainPage", "Main");
    // Caption and size are compared with recorder.Windows[4]; Color() is still expected to report
    // clRed with the gradient set.
    main.Caption = "Main Menu";
    main.Width = 500;
    main.Height = 350;
    main.BackColor = clRed;
    main.GradualColor = clBlue;
    main.GradualStyle = "TopBottom";
    ::A_CForm& info = project.AddPage("InfoPage", "Info");
    // The info page's size is set, but ExpectSequence checks only its top-left position and its
    // stay-on-top style.
    info.Width = 200;
    info.Height = 100;
}

// Closes the special pages the way a user would: the splash by its stay time, the agreement and
// security pages accepted through "Exit/Close".
void DriveSpecialPages(WindowRecorder& recorder)
{
    // The handler runs for each window as it is shown and branches on PageRecord.TabName, the page
    // kind, not on the caption.
    recorder.OnShown = [](TAutoRunForm& window) {
        // The QPointer lets the deferred lambdas skip their work if the window was destroyed
        // before they run.
        QPointer<TAutoRunForm> w(&window);
        const AnsiString kind = window.PageRecord.TabName;
        if (kind == "SplashPage") {
            // The timer must already be running with the 3-second stay time as 3000 when the
            // splash shows.
            EXPECT_TRUE(window.Timer3->Running());
            EXPECT_EQ(window.Timer3->Interval(), 3000);
            // The tick is deferred with a zero-delay single shot, so it runs from the event loop
            // after the show has returned.
            QTimer::singleShot(0, [w] {
                if (w)
                    w->Timer3->Tick();
            });
        } else if (kind == "AgreementPage" || kind == "SecurityPage") {
            // Acceptance is deferred the same way, so it comes only after the page is up.
            QTimer::singleShot(0, [w] {
                if (w)
                    w->RunAction("Exit/Close", "", "", false, "Normal", w->Auto1, false, TStrings());
            });
        }
    };
}

// Shows the main page of a started run with the special pages driven closed. It then checks the
// order the windows appeared in, their recorded settings, and which windows remain afterwards.
void ExpectSequence(PlayerRun& run)
{
    // The counting waiter is installed only for this function's scope.
    ScopedWaiter waiter(std::make_unique<CountingWaiter>());
    WindowRecorder recorder;
    DriveSpecialPages(recorder);
    // This single call drives the whole sequence; the recorder captures each window as it shows.
    ShowMainPage(run.Session);
    // Six windows are expected: four special pages, the main window and the info page. ASSERT
    // stops here if they do not all appear.
    ASSERT_TRUE(WaitFor([&] { return recorder.Windows.size() == 6; }));
    // The main page is recorded as "AutoRunForm", the main window's name, not as its tab name
    // "MainPage".
    const std::vector<AnsiString> expected = {"SplashPage", "ScreenPage", "AgreementPage", "SecurityPage", "AutoRunForm", "InfoPage"};
    EXPECT_EQ(recorder.Names(), expected);
    // By the expected order, index 0 is the splash, 2 the agreement and 4 the main window.
    EXPECT_EQ(recorder.Windows[0].Caption, "Welcome");
    EXPECT_EQ(recorder.Windows[2].Width, 400);
    EXPECT_EQ(recorder.Windows[2].Height, 300);
    EXPECT_EQ(recorder.Windows[4].Caption, "Main Menu");
    EXPECT_EQ(recorder.Windows[4].Width, 500);
    EXPECT_EQ(recorder.Windows[4].Height, 350);

    // Unlike the recorded snapshots above, Main() gives the live main window as it stands after
    // the sequence.
    TAutoRunForm& main = run.Main();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.Color(), clRed);
    // The splash, agreement and security windows are gone; their pages can be built again.
    EXPECT_EQ(run.Window("Splash"), nullptr);
    EXPECT_EQ(run.Window("Agreement"), nullptr);
    // The screen page stays behind: disabled, borderless, covering the screen.
    TAutoRunForm* screen = run.Window("Screen");
    // ASSERT, because the lines below dereference screen.
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(screen->Enabled());
    EXPECT_EQ(screen->BorderStyle(), bsNone);
    // The backdrop's size must equal the screen size exactly.
    EXPECT_EQ(QSize(screen->Width(), screen->Height()), QSize(Screen().Width(), Screen().Height()));
    // The info page comes up above every window at the top-left corner.
    TAutoRunForm* info = run.Window("Info");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(QPoint(info->Left(), info->Top()), QPoint(0, 0));
    EXPECT_EQ(info->FormStyle(), fsStayOnTop);
}

TEST(PlayerStart, SpecialPagesComeInOrderFromAProjectFolder)
{
    // In the folder form, Write lays the pages out beside ExePath, and Start is given that path.
    TestProject project;
    AddSpecialPages(project);
    project.Write();
    PlayerRun run;
    ASSERT_TRUE(run.Start(project.ExePath()));
    ExpectSequence(run);
}

TEST(PlayerStart, TheSameProjectAppendedToThePlayerPlaysTheSame)
{
    TestProject project;
    AddSpecialPages(project);
    QTemporaryDir disc;
    // WriteSingleExe writes the player with the project appended into the temporary directory and
    // returns the player's path.
    const AnsiString exe = project.WriteSingleExe(disc);
    PlayerRun run;
    ASSERT_TRUE(run.Start(exe));
    EXPECT_TRUE(run.Loader().ArchiveEntries.empty());  // every page took its object file
    // A page's object file is read from the archive when the page is first built, not before.
    ASSERT_FALSE(run.Loader().PageDataList.empty());
    for (const auto& entry : run.Loader().PageDataList) {
        // Every entry has Stored set but an empty ObjectData: its bytes are still in the archive.
        EXPECT_TRUE(entry->Stored.has_value()) << entry->Page->TabName;
        EXPECT_EQ(entry->ObjectData.Size(), 0) << entry->Page->TabName;
    }
    // These are the same checks as in the folder test, so both forms must yield the same windows.
    ExpectSequence(run);
}

TEST(PlayerStart, AFolderProjectWinsOverAnAppendedOne)
{
    // Both projects hold only a main page and differ only in caption, so the caption shows which
    // one was loaded.
    TestProject appended;
    appended.AddPage("MainPage", "Main").Caption = "From the archive";
    QTemporaryDir disc;
    const AnsiString exe = appended.WriteSingleExe(disc);
    TestProject folder;
    folder.AddPage("MainPage", "Main").Caption = "From the folder";
    folder.Write();
    // The folder project is placed in an AutoRunSrc folder inside the temporary directory the
    // appended player was written to.
    const AnsiString source = disc.path().toStdString() + "/AutoRunSrc";
    platform::ForceDirectories(source);
    // Only the project file and the main page file are copied; this project has no other pages.
    platform::CopyFile(folder.Folder() + "/AutoRunSrc/autorun.bin", source + "/autorun.bin", false);
    platform::CopyFile(folder.Folder() + "/AutoRunSrc/MainPage", source + "/MainPage", false);
    PlayerRun run;
    ASSERT_TRUE(run.Start(exe));
    EXPECT_EQ(run.Main().Caption(), "From the folder");
}

TEST(PlayerStart, UnderAnyOtherNameNothingShowsAndNothingIsSaid)
{
    TestProject project;
    project.AddPage("MainPage", "Main");
    project.Write();
    // Each path lies in the written project folder, so only the player's own name differs from a
    // start that succeeds.
    for (const char* name : {"/player.exe", "/autorun", "/autorun.exe.bak"}) {
        // A fresh scripted sink per name records any prompt raised during that start.
        auto messages = std::make_unique<ScriptedMessages>();
        // The reference is taken before the unique_ptr is moved into the scope, so prompts stays
        // usable while the scope owns the object.
        ScriptedMessages& prompts = *messages;
        ScopedMessages scope(std::move(messages));
        PlayerRun run;
        EXPECT_FALSE(run.Start(project.Folder() + name)) << name;
        EXPECT_EQ(run.Session.MainWindow, nullptr) << name;
        // A refusal under another name raises no prompt at all.
        EXPECT_TRUE(prompts.Prompts.empty()) << name;
    }
    // The name check ignores case: upper-case and mixed-case names both start.
    for (const char* name : {"/AUTORUN.EXE", "/AutoRun.exe"}) {
        PlayerRun run;
        EXPECT_TRUE(run.Start(project.Folder() + name)) << name;
    }
}

TEST(PlayerStart, AMissingOrDamagedProjectEndsWithAClearMessage)
{
    // Each case breaks the start in one way. Start must then fail with exactly one error prompt
    // that contains the case's message.
    struct Case {
        const char* what;
        std::function<AnsiString(TestProject&, QTemporaryDir&)> make;  // gives the player's path
        const char* message;
    } cases[] = {
        {"no project", [](TestProject& p, QTemporaryDir&) { return p.ExePath(); }, "No menu project was found"},
        {"a folder deeper than the system opens",
         [](TestProject& p, QTemporaryDir&) {
             // The lambda creates no folders; only the length of the path, past 5000 characters,
             // matters.
             AnsiString folder = p.Folder();
             while (folder.size() < 5000)
                 folder += "/Menu";
             return folder + "/autorun.exe";
         },
         "cannot be opened: the path is too long."},
        {"damaged project file",
         [](TestProject& p, QTemporaryDir&) {
             p.Write();
             // The project file is overwritten with bytes that cannot be read as a project; the
             // message need only name the file.
             platform::WriteFileBytes(p.Folder() + "/AutoRunSrc/autorun.bin", "\x78\x9c garbage");
             return p.ExePath();
         },
         "autorun.bin"},
        {"number that is none",
         [](TestProject& p, QTemporaryDir&) {
             // The project text is built and edited directly. Exactly 12 characters, " Width =
             // 300", become " Width = wide", a number that cannot be converted.
             AnsiString text = ProjectText(p.Settings, p.Pages);
             text.replace(text.find(" Width = 300"), 12, " Width = wide");
             platform::ForceDirectories(p.Folder() + "/AutoRunSrc");
             // Only the project file is written, so the failure must come from reading that
             // number.
             platform::WriteFileBytes(p.Folder() + "/AutoRunSrc/autorun.bin", Compressed(text));
             return p.ExePath();
         },
         "'wide' is not a valid integer value"},
        {"page caption of 16 MB",
         [](TestProject& p, QTemporaryDir&) {
             // 16 << 20 is 16777216 bytes, the figure the message names against the 262144-byte
             // limit. The caption is cleared after writing, so only the file holds it.
             p.Pages[0]->Caption = AnsiString(16 << 20, 'x');
             p.Write();
             p.Pages[0]->Caption.clear();
             return p.ExePath();
         },
         "The Caption of 16777216 bytes is longer than a caption may be (262144 bytes) (page 1 in \""},
        {"damaged page objects",
         [](TestProject& p, QTemporaryDir&) {
             // The main page's file is read at start, so the unknown class makes Start itself
             // fail.
             p.Objects["MainPage"] = "object Label1: TNoSuchKind\r\nend\r\n";
             p.Write();
             return p.ExePath();
         },
         "TNoSuchKind"},
        {"archive entries sharing bytes",
         [](TestProject& p, QTemporaryDir& disc) {
             const AnsiString exe = p.WriteSingleExe(disc);
             AnsiString bytes = platform::ReadFileBytes(exe);
             const size_t offset = bytes.size() - 800013 + 80 + 56;  // entry 1's offset: into the player
             // Eight bytes are zeroed in place; the file's length does not change.
             std::fill(bytes.begin() + std::ptrdiff_t(offset), bytes.begin() + std::ptrdiff_t(offset + 8), '\0');
             platform::WriteFileBytes(exe, bytes);
             return exe;
         },
         "overlaps"},
        {"page file too large to be one",
         [](TestProject& p, QTemporaryDir&) {
             p.Write();
             // The main page file is stretched one byte past kMaxPageFileSize. That file is read
             // at start, so Start fails and names it.
             std::filesystem::resize_file(p.Folder() + "/AutoRunSrc/MainPage", uintmax_t(kMaxPageFileSize) + 1);
             return p.ExePath();
         },
         "AutoRunSrc/MainPage\" is"},
        {"hostile archive",
         [](TestProject& p, QTemporaryDir& disc) {
             const AnsiString exe = p.WriteSingleExe(disc);
             AnsiString bytes = platform::ReadFileBytes(exe);
             const size_t count = bytes.size() - 5 - 8;  // the entry count before the padding and trailer
             // Low byte first: 0x2711 is 10001.
             bytes[count] = char(0x11);  // 10001 entries
             bytes[count + 1] = char(0x27);
             platform::WriteFileBytes(exe, bytes);
             return exe;
         },
         "autorun.exe"},
    };
    // Each case gets its own project with one main page and its own temporary directory, so no
    // case sees another's files.
    for (const Case& c : cases) {
        TestProject project;
        project.AddPage("MainPage", "Main");
        QTemporaryDir disc;
        // make may write the project, change its files, or only return a path; the first case
        // writes nothing.
        const AnsiString exe = c.make(project, disc);
        auto messages = std::make_unique<ScriptedMessages>();
        ScriptedMessages& prompts = *messages;
        ScopedMessages scope(std::move(messages));
        PlayerRun run;
        EXPECT_FALSE(run.Start(exe)) << c.what;
        // The failure must be reported exactly once.
        ASSERT_EQ(prompts.Prompts.size(), 1u) << c.what;
        EXPECT_NE(prompts.Prompts[0].Text.find(c.message), AnsiString::npos) << c.what << ": " << prompts.Prompts[0].Text;
        EXPECT_EQ(prompts.Prompts[0].Flags & MB_ICONERROR, MB_ICONERROR) << c.what;
        // The main window object exists even after a failed start, and it must stay hidden.
        EXPECT_FALSE(run.Main().isVisible()) << c.what;
    }
}

// Where a page's objects cannot be read, the error says which page and which file, whether the
// page comes from the project folder or from the archive appended to the player.
TEST(PlayerStart, AnUnreadableObjectNamesThePageAndTheFile)
{
    // Both forms run through the same body; SCOPED_TRACE labels each failure with its form.
    for (const bool appended : {false, true}) {
        SCOPED_TRACE(appended ? "appended" : "folder");
        TestProject project;
        project.AddPage("MainPage", "Main");
        project.AddPage("SubPage1", "Details");
        project.Objects["SubPage1"] = "object Label1: TNoSuchKind\r\nend\r\n";
        QTemporaryDir disc;
        // In the appended form, this path is replaced by the single exe's path.
        AnsiString exe = project.ExePath();
        if (appended)
            exe = project.WriteSingleExe(disc);
        else
            project.Write();
        PlayerRun run;
        ASSERT_TRUE(run.Start(exe));
        // Appended, the file named is the player itself. In the folder form it is the sub page's
        // own file, the only entry left in PageDataList after start.
        const AnsiString file = appended ? exe : run.Loader().PageDataList[0]->FileName;
        if (!appended) {
            EXPECT_NE(file.find("SubPage1"), AnsiString::npos) << file;
        }
        try {
            run.Loader().BuildPageForm("Details", "SubPage1");
            ADD_FAILURE() << "built";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message.find("TNoSuchKind"), AnsiString::npos) << e.Message;
            // ShownPath gives the form the message uses, so the check matches it whatever that
            // form is.
            EXPECT_NE(e.Message.find("page \"Details\" in \"" + platform::ShownPath(file) + "\""), AnsiString::npos)
                << e.Message;
        }
        EXPECT_EQ(run.Window("Details"), nullptr);
    }
}

TEST(PlayerStart, TheMainPageBlockConfiguresTheMainWindow)
{
    // The screen is fixed at 1024x768, so the width of 3000 is expected to come out as 1024, while
    // the height of 500 fits.
    ScopedScreenSize screen(QSize(1024, 768));
    TestProject project;
    project.Settings.SetCaption("Disc Title");
    // With SetEnabled(true), as in the next test, a hint style is made; here HintStyle is expected
    // to stay null.
    project.Settings.SetEnabled(false);
    ::A_CForm& main = project.AddPage("MainPage", "Main");
    main.Caption = "Menu";
    main.Width = 3000;
    main.Height = 500;
    main.BackColor = clYellow;
    main.BorderStyle = "Single";
    main.Parameter = "a=b";
    main.CursorHint = "Choose";
    main.CursorShowHint = true;
    // The lines keep their backslashes and spaces, and are expected back unchanged in PageRecord.
    main.ObjectLoadFile.Lines = {"Pic=\\a b.png", "Text=\\t.txt"};
    ::A_CForm& sub = project.AddPage("SubPage1", "Sub");
    // The sub page is not built here, so its negative width is read back from the page data as -5.
    sub.Width = -5;
    project.Write();

    PlayerRun run;
    // The extra arguments are passed to Start; with them the caption gains " [Running]".
    ASSERT_TRUE(run.Start(project.ExePath(), {"5678QVZMBK8765", "other", "5678qvzmbk8765"}));
    TAutoRunForm& window = run.Main();
    EXPECT_EQ(window.Name(), "AutoRunForm");
    EXPECT_EQ(window.Caption(), "Menu [Running]");
    EXPECT_EQ(window.Width(), 1024);
    EXPECT_EQ(window.Height(), 500);
    EXPECT_EQ(window.Color(), clYellow);
    EXPECT_EQ(window.BorderStyle(), bsSingle);
    EXPECT_EQ(window.Hint(), "Choose");
    EXPECT_TRUE(window.ShowHint());
    EXPECT_EQ(window.PageRecord.TabName, "MainPage");
    EXPECT_EQ(window.PageRecord.Parameter, "a=b");
    EXPECT_EQ(window.PageRecord.ObjectLoadFile.Lines, main.ObjectLoadFile.Lines);
    // SavedRecord keeps the page's caption without the suffix.
    EXPECT_EQ(window.SavedRecord.Caption, "Menu");
    // The application title comes from the project settings, not from the main page's caption.
    EXPECT_EQ(Application().Title(), "Disc Title");
    EXPECT_EQ(run.Loader().HintStyle, nullptr);  // the project uses the standard hints
    // The main page's data is gone once its objects are built; the sub page keeps its own.
    ASSERT_EQ(run.Loader().PageDataList.size(), 1u);
    EXPECT_EQ(run.Loader().PageDataList[0]->Page->TabName, "SubPage1");
    EXPECT_EQ(run.Loader().PageDataList[0]->Page->Width, -5);
    // The first PageList entry refers to the live main window.
    EXPECT_EQ(run.Loader().PageList[0]->Form, &window);
}

TEST(PlayerStart, TheTestRunSwitchNeedsAProjectAndBalloonHintsFollowTheSettings)
{
    TestProject project;
    project.Settings.SetEnabled(true);
    project.Settings.SetHintColor(clLime);
    project.AddPage("MainPage", "Main");
    project.Write();
    PlayerRun run;
    // With a project present, start succeeds under "-x", and the caption stays plain, with no
    // suffix.
    ASSERT_TRUE(run.Start(project.ExePath(), {"-x"}));
    EXPECT_EQ(run.Main().Caption(), "Main");
    ASSERT_NE(run.Loader().HintStyle, nullptr);
    // The hint style belongs to the main window and takes its color from the settings.
    EXPECT_EQ(run.Loader().HintStyle->Owner(), &run.Main());
    EXPECT_EQ(run.Loader().HintStyle->HintColor(), clLime);
    // Cleared at the end, so later tests in the same process start without it.
    ResetHintStyle();
}

TEST(PlayerStart, ARefusedAgreementEndsTheProgramBeforeTheMainPage)
{
    TestProject project;
    project.AddPage("AgreementPage", "Agreement");
    project.AddPage("SecurityPage", "Security");
    project.AddPage("MainPage", "Main");
    project.Write();
    PlayerRun run;
    // The recorder is installed after Start, so it records only windows shown by ShowMainPage.
    ASSERT_TRUE(run.Start(project.ExePath()));
    WindowRecorder recorder;
    // Every shown window is closed through its close box, not through the Exit/Close action, which
    // the player takes as a refusal.
    recorder.OnShown = [](TAutoRunForm& window) {
        QPointer<TAutoRunForm> w(&window);
        QTimer::singleShot(0, [w] {
            if (w)
                w->Close();  // the close box: not accepted
        });
    };
    ShowMainPage(run.Session);
    // Only the agreement shows; the security page after it never comes.
    EXPECT_EQ(recorder.Names(), std::vector<AnsiString>{"AgreementPage"});
    EXPECT_TRUE(Application().Terminated());
    // The refusal is kept on the agreement's page entry.
    EXPECT_TRUE(run.Loader().FindPageByKind("AgreementPage")->Refused);
    EXPECT_FALSE(run.Main().isVisible());
}

TEST(PlayerStart, AnAgreementOrSecurityPageThatCannotBeBuiltEndsTheProgramWithItsError)
{
    struct Case {
        const char* broken;   // the TabName whose objects are damaged
        const char* objects;  // its object file, as written (not compressed when raw)
        bool raw;
        const char* message;  // part of the error shown
    } cases[] = {
        {"AgreementPage", "object Label1: TNoSuchKind\r\nend\r\n", false, "TNoSuchKind"},
        {"SecurityPage", "object Label1: TNoSuchKind\r\nend\r\n", false, "TNoSuchKind"},
        {"AgreementPage", "\x78\x9c not compressed at all", true, "\"Agreement\""},
    };
    for (const Case& c : cases) {
        TestProject project;
        project.AddPage("AgreementPage", "Agreement");
        project.AddPage("SecurityPage", "Security");
        project.AddPage("MainPage", "Main");
        // Damaged object text goes through Write. Raw bytes are written over the page file after
        // Write, so they are stored uncompressed.
        if (!c.raw)
            project.Objects[c.broken] = c.objects;
        project.Write();
        if (c.raw)
            platform::WriteFileBytes(project.Folder() + "\\AutoRunSrc\\" + c.broken, c.objects);
        auto messages = std::make_unique<ScriptedMessages>();
        ScriptedMessages& prompts = *messages;
        ScopedMessages scope(std::move(messages));
        PlayerRun run;
        ASSERT_TRUE(run.Start(project.ExePath())) << c.broken;
        WindowRecorder recorder;
        // Every page that shows is accepted, so only the broken page can stop the sequence.
        recorder.OnShown = [](TAutoRunForm& window) {
            QPointer<TAutoRunForm> w(&window);
            QTimer::singleShot(0, [w] {
                if (w)
                    w->RunAction("Exit/Close", "", "", false, "Normal", w->Auto1, false, TStrings());  // accepted
            });
        };
        ShowMainPage(run.Session);
        // Lets the deferred actions and the ending run before the checks.
        Settle();
        EXPECT_TRUE(Application().Terminated()) << c.broken;
        ASSERT_EQ(prompts.Prompts.size(), 1u) << c.broken;
        EXPECT_NE(prompts.Prompts[0].Text.find(c.message), AnsiString::npos) << c.broken << ": " << prompts.Prompts[0].Text;
        EXPECT_EQ(prompts.Prompts[0].Flags & MB_ICONERROR, MB_ICONERROR) << c.broken;
        // Neither the menu nor any page after the broken one comes up.
        EXPECT_FALSE(run.Main().isVisible()) << c.broken;
        for (const WindowRecorder::Shown& shown : recorder.Windows)
            EXPECT_NE(shown.Name, "AutoRunForm") << c.broken;
        // A broken agreement page is the first page, so no window shows at all. For a broken
        // security page the agreement may already have shown, so only the main window is ruled
        // out.
        if (AnsiString(c.broken) == "AgreementPage") {
            EXPECT_TRUE(recorder.Windows.empty()) << c.broken;
        }
    }
}

// A page's object text is walked in place: 80 MB of empty lines around an object, which as a list
// of lines once took over a gigabyte, build within a limit of a few times the text.
TEST(PlayerStart, AnObjectTextOfManyEmptyLinesBuildsWithinItsOwnMemory)
{
    // RunUnderMemoryLimit is usable only when MemoryLimitsWork is true; otherwise the test is
    // skipped.
    if (!MemoryLimitsWork())
        GTEST_SKIP() << "the address sanitizer cannot run under a memory limit";
    TestProject project;
    project.AddPage("MainPage", "Main");
    project.AddPage("SubPage1", "Sub");
    {
        TMLabel label(nullptr);
        label.SetName("Label1");
        label.PageName = "Sub";
        // 80 << 20 is 83886080 newline bytes, followed by the text of one label.
        AnsiString text(size_t(80) << 20, '\n');
        text += ComponentToText(label);
        project.Objects["SubPage1"] = std::move(text);
        project.Write();
        // Cleared after writing, so only the page file holds the 80 MB text.
        project.Objects.clear();
    }
    PlayerRun run;
    ASSERT_TRUE(run.Start(project.ExePath()));
    // 400 << 20 is 419430400 bytes, five times the 80 MB text.
    const int result = RunUnderMemoryLimit(int64_t(400) << 20, [&] {
        run.Loader().BuildPageForm("Sub", "SubPage1");
        TAutoRunForm* window = run.Window("Sub");
        // The result is 0 if the window exists and its last control is the label, and 1 if either
        // is missing.
        return window && dynamic_cast<TMLabel*>(window->Controls(window->ControlCount() - 1)) ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
}

// A caption as long as a caption may be builds and paints within a bounded memory (laid out, a
// 16 MB caption once took over half a gigabyte); one byte more refuses the page, naming its file.
TEST(PlayerStart, ACaptionAtItsLimitPaintsInBoundedMemoryAndALongerOneIsRefusedByName)
{
    // The size one byte over the limit runs first; the body then forks on size.
    for (const size_t size : {kMaxCaptionSize + 1, kMaxCaptionSize}) {
        SCOPED_TRACE(size);
        TestProject project;
        project.AddPage("MainPage", "Main");
        project.AddPage("SubPage1", "Sub");
        {
            TMLabel label(nullptr);
            label.SetName("Label1");
            label.PageName = "Sub";
            label.SetWordWrap(true);
            label.SetBounds(0, 0, 400, 300);
            AnsiString caption;
            // "word " is repeated and then cut to exactly size bytes, so the last word may be
            // partial.
            while (caption.size() < size)
                caption += "word ";
            caption.resize(size);
            label.SetCaption(caption);
            project.AddObject("SubPage1", label);
        }
        project.Write();
        project.Objects.clear();
        PlayerRun run;
        ASSERT_TRUE(run.Start(project.ExePath()));
        if (size > kMaxCaptionSize) {
            // The message must name the caption and the page file, with a closing quote after the
            // file name.
            ExpectSubPageRefused(run, {"The Caption of", "SubPage1\""});
            continue;
        }
        auto buildAndPaint = [&] {
            run.Loader().BuildPageForm("Sub", "SubPage1");
            TAutoRunForm* window = run.Window("Sub");
            if (!window)
                return 1;
            // QWidget::show is called directly, as in the object-limit test, so the window is
            // shown without the page's own start.
            window->QWidget::show();
            // grab paints the window into a pixmap; a null pixmap gives result 2.
            return window->grab().isNull() ? 2 : 0;
        };
        // Without memory limits, the build and paint still run, just unbounded.
        if (!MemoryLimitsWork()) {
            EXPECT_EQ(buildAndPaint(), 0);
            continue;
        }
        // 200 << 20 is 209715200 bytes.
        EXPECT_EQ(RunUnderMemoryLimit(int64_t(200) << 20, buildAndPaint), 0);
    }
}

TEST(PlayerStart, PagesAreBuiltFromTheirObjectTextOnEachShow)
{
    TestProject project;
    project.AddPage("MainPage", "Main");
    project.AddPage("SubPage1", "Sub");
    TMLabel label(nullptr);
    label.SetName("Label1");
    // The caption is written with spaces around it; both Caption and CaptionBack read it back
    // trimmed.
    label.SetCaption("  Hello  ");
    label.PageName = "Sub";
    project.AddObject("SubPage1", label);
    project.Write();
    PlayerRun run;
    ASSERT_TRUE(run.Start(project.ExePath()));

    run.Loader().BuildPageForm("Sub", "SubPage1");
    // A QPointer, so the window's release after closing shows up as the pointer turning null.
    QPointer<TAutoRunForm> first = run.Window("Sub");
    ASSERT_NE(first, nullptr);
    // The window takes the page file's name, and its caption is the page's caption.
    EXPECT_EQ(first->Name(), "SubPage1");
    EXPECT_EQ(first->Caption(), "Sub");
    auto* read = dynamic_cast<TMLabel*>(first->Controls(first->ControlCount() - 1));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Caption(), "Hello");
    EXPECT_EQ(read->CaptionBack, "Hello");
    EXPECT_EQ(read->Parent(), first.data());

    first->Close();
    Settle();
    EXPECT_EQ(first, nullptr);  // released with its objects
    EXPECT_EQ(run.Window("Sub"), nullptr);
    // A second build reads the object text again and gives the page a new label.
    run.Loader().BuildPageForm("Sub", "SubPage1");
    ASSERT_NE(run.Window("Sub"), nullptr);
    EXPECT_NE(dynamic_cast<TMLabel*>(run.Window("Sub")->Controls(run.Window("Sub")->ControlCount() - 1)), nullptr);
}

// A folder project's start reads the main page's file only; every other page file is read when its
// page is first built, and what is wrong with it is told then, naming the file.
TEST(PlayerStart, AFolderPageFileIsReadWhenItsPageIsFirstBuilt)
{
    struct Case {
        const char* what;
        std::function<void(const AnsiString& file)> change;  // the sub page's file, after the start
        int labels;                                          // on the page built; -1: it raises
    };
    const Case cases[] = {
        {"as written", [](const AnsiString&) {}, 1},
        {"changed after the start",
         [](const AnsiString& file) {
             TMLabel second(nullptr), third(nullptr);
             second.SetName("Label2");
             third.SetName("Label3");
             platform::WriteFileBytes(file, Compressed(ComponentToText(second) + ComponentToText(third)));
         },
         2},
        {"gone", [](const AnsiString& file) { platform::DeleteFile(file); }, 0},
        {"too large to be one",
         [](const AnsiString& file) { std::filesystem::resize_file(file, uintmax_t(kMaxPageFileSize) + 1); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestProject project;
        project.AddPage("MainPage", "Main");
        project.AddPage("SubPage1", "Sub");
        TMLabel label(nullptr);
        label.SetName("Label1");
        project.AddObject("SubPage1", label);
        project.Write();
        PlayerRun run;
        ASSERT_TRUE(run.Start(project.ExePath()));
        // After start only the sub page's entry remains. It is marked unread and holds no object
        // data.
        ASSERT_EQ(run.Loader().PageDataList.size(), 1u);
        player::mt_AutoList& entry = *run.Loader().PageDataList[0];
        EXPECT_TRUE(entry.FileUnread);
        EXPECT_EQ(entry.ObjectData.Size(), 0);
        // The file is changed after start, so only a read at build time can see the change.
        c.change(project.Folder() + "/AutoRunSrc/SubPage1");

        if (c.labels < 0) {
            try {
                run.Loader().BuildPageForm("Sub", "SubPage1");
                ADD_FAILURE() << "built";
            } catch (const Exception& e) {
                // The message names the file in ShownPath form, followed by " is".
                EXPECT_NE(e.Message.find("\"" + platform::ShownPath(entry.FileName) + "\" is"), AnsiString::npos) << e.Message;
            }
            EXPECT_EQ(run.Window("Sub"), nullptr);
            continue;
        }
        run.Loader().BuildPageForm("Sub", "SubPage1");
        TAutoRunForm* window = run.Window("Sub");
        ASSERT_NE(window, nullptr);
        // Labels are counted across all controls, since the page may hold other controls as well.
        int labels = 0;
        for (int i = 0; i < window->ControlCount(); ++i)
            labels += dynamic_cast<TMLabel*>(window->Controls(i)) ? 1 : 0;
        EXPECT_EQ(labels, c.labels);
        // Once a build succeeds, the entry is marked as read, even in the "gone" case.
        EXPECT_FALSE(entry.FileUnread);
    }
}

// What stands under the project file's name in place of a regular file ends the start naming it,
// in the host's form; it is never opened, so a FIFO cannot hold the player. A link that leads
// nowhere is a missing project file.
TEST(PlayerStart, AProjectFileThatIsNoRegularFileIsNamedAndNeverWaitedOn)
{
    // Each case from kNotRegularCases puts a different kind of entry in place of the project file.
    for (const NotRegularCase& c : kNotRegularCases) {
        SCOPED_TRACE(c.What);
        // The folder name holds non-ASCII bytes, and the message must carry projectFile byte for
        // byte.
        TestProject project("Projekt Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC");
        project.AddPage("MainPage", "Main");
        project.Write();
        const std::string projectFile = project.Folder() + "/AutoRunSrc/autorun.bin";
        ASSERT_TRUE(PutNotRegular(c.Kind, projectFile));
        // The watch reports whether anything opened the path; it is checked after Start.
        const FifoReaderWatch watch(projectFile);
        auto messages = std::make_unique<ScriptedMessages>();
        ScriptedMessages& prompts = *messages;
        ScopedMessages scope(std::move(messages));
        PlayerRun run;
        EXPECT_FALSE(run.Start(project.ExePath()));
        EXPECT_FALSE(watch.Opened()) << "the project file was opened";
        ASSERT_EQ(prompts.Prompts.size(), 1u);
        const AnsiString said = prompts.Prompts[0].Text;
        // Named cases are reported as not a regular file; the others are reported as a missing
        // project file.
        if (c.Named)
            EXPECT_EQ(said, "The menu cannot be shown: \"" + projectFile + "\" is not a regular file") << said;
        else
            EXPECT_NE(said.find("No menu project was found: \"" + projectFile + "\" is missing"), AnsiString::npos)
                << said;
    }
}

// A page file that is no regular file is named once, in the host's form, and its page shows
// without objects, as one whose file is missing; it is never opened. A link that leads nowhere is
// a missing page file, of which nothing is said.
TEST(PlayerStart, APageFileThatIsNoRegularFileIsNamedOnceAndItsPageShowsWithoutObjects)
{
    for (const NotRegularCase& c : kNotRegularCases) {
        SCOPED_TRACE(c.What);
        TestProject project("Projekt Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC");
        project.AddPage("MainPage", "Main");
        project.AddPage("SubPage1", "Sub");
        TMLabel label(nullptr);
        label.SetName("Label1");
        project.AddObject("SubPage1", label);
        project.Write();
        const std::string pageFile = project.Folder() + "/AutoRunSrc/SubPage1";
        ASSERT_TRUE(PutNotRegular(c.Kind, pageFile));
        const FifoReaderWatch watch(pageFile);
        auto messages = std::make_unique<ScriptedMessages>();
        ScriptedMessages& prompts = *messages;
        ScopedMessages scope(std::move(messages));
        PlayerRun run;
        ASSERT_TRUE(run.Start(project.ExePath()));
        // Nothing is said at start, since the page file is read only when its page is built.
        EXPECT_TRUE(prompts.Prompts.empty()) << "said before the page was built";
        // The page is built and closed twice, so the check below shows the message comes only
        // once.
        for (int show = 0; show < 2; ++show) {
            run.Loader().BuildPageForm("Sub", "SubPage1");
            TAutoRunForm* window = run.Window("Sub");
            ASSERT_NE(window, nullptr);
            for (int i = 0; i < window->ControlCount(); ++i)
                EXPECT_EQ(dynamic_cast<TMLabel*>(window->Controls(i)), nullptr) << "the page's label is shown";
            window->Close();
        }
        EXPECT_FALSE(watch.Opened()) << "the page file was opened";
        // For unnamed cases nothing at all is said, even after two builds.
        if (!c.Named) {
            EXPECT_TRUE(prompts.Prompts.empty());
            continue;
        }
        ASSERT_EQ(prompts.Prompts.size(), 1u);
        EXPECT_EQ(prompts.Prompts[0].Text, "The page file \"" + pageFile +
                                               "\" is not a regular file; the page \"Sub\" shows without objects.");
        EXPECT_EQ(prompts.Prompts[0].Flags & MB_ICONERROR, MB_ICONERROR);
    }
}

TEST(PlayerStart, WebViewsFlashMoviesAndListsComeUpWithThePage)
{
    std::vector<QUrl> navigations;
    // RecordingWebViews appends each URL navigated to into navigations; the factory is reset to
    // nullptr at the end.
    SetWebViewFactory(std::make_unique<RecordingWebViews>(&navigations));
    TestProject project;
    project.AddPage("MainPage", "Main");
    TMPHtml site(nullptr), file(nullptr);
    site.SetName("Site");
    // Site points at a remote URL. Local, with Style "File", gives a backslash path under the
    // project folder, which must become a local file URL ending in /web/index.html.
    site.Files = "http://example.com/";
    file.SetName("Local");
    file.Style = "File";
    file.Files = "\\web\\index.html";
    TMPFlash movie(nullptr);
    movie.SetName("Movie");
    movie.Movie = "\\intro.swf";
    TMListBox list(nullptr);
    list.SetName("List");
    list.PageName = "Main";
    project.Objects["MainPage"] = WriteHtmlRecord(site, "Main") + WriteHtmlRecord(file, "Main") +
                                  WriteFlashRecord(movie, "Main") + ComponentToText(list);
    project.Write();
    platform::ForceDirectories(project.Folder() + "/web");
    // The local page is created so that the file view has a target to open.
    platform::WriteFileBytes(project.Folder() + "/web/index.html", "<html></html>");
    {
        // The inner block ends the run before the factory is reset.
        PlayerRun run;
        ASSERT_TRUE(run.Start(project.ExePath()));
        ShowMainPage(run.Session);
        TAutoRunForm& main = run.Main();
        int webViews = 0, placeholders = 0, lists = 0;
        for (int i = 0; i < main.ControlCount(); ++i) {
            TControl* c = main.Controls(i);
            webViews += dynamic_cast<TMHtml*>(c) != nullptr;
            // Flash controls count only while visible.
            placeholders += dynamic_cast<TMyPFlash*>(c) != nullptr && c->isVisible();
            if (dynamic_cast<TMListBox*>(c)) {
                ++lists;
                EXPECT_TRUE(c->isVisible());
            }
        }
        EXPECT_EQ(webViews, 2);
        EXPECT_EQ(placeholders, 1);  // no Flash player here: the movie shows its notice
        EXPECT_EQ(lists, 1);
        // Exactly two navigations are expected, in the order the records were written.
        ASSERT_EQ(navigations.size(), 2u);
        EXPECT_EQ(navigations[0], QUrl("http://example.com/"));
        EXPECT_TRUE(navigations[1].isLocalFile());
        EXPECT_TRUE(navigations[1].toLocalFile().endsWith("/web/index.html")) << navigations[1].toString().toStdString();
    }
    SetWebViewFactory(nullptr);
}

}  // namespace

// Nested objects count against the page's limit as top-level ones do, before anything is read or
// made: one block of a million nested children, on lines of their own or on one line, once took
// the player to gigabytes with no window.
TEST(PlayerStart, APageWhoseNestedObjectsPassTheLimitIsRefusedInBoundedMemory)
{
    // One holder object with a million children inside a single block.
    constexpr int kChildren = 1000000;
    const struct {
        const char* layout;
        const char* child;
    } cases[] = {
        {"a line each", "  object Child: TMLabel\r\n  end\r\n"},
        {"one line", " object Child: TMLabel end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        TestProject project;
        project.AddPage("MainPage", "Main");
        project.AddPage("SubPage1", "Sub");
        AnsiString text = "object Holder: TMLabel\r\n";
        const AnsiString child = c.child;
        // Reserved up front, so the million appends do not reallocate.
        text.reserve(text.size() + child.size() * kChildren + 16);
        for (int i = 0; i < kChildren; ++i)
            text += child;
        text += "\r\nend\r\n";
        project.Objects["SubPage1"] = std::move(text);
        project.Write();
        project.Objects.clear();
        PlayerRun run;
        ASSERT_TRUE(run.Start(project.ExePath()));
        // Without memory limits, the same refusal is checked, unbounded.
        if (!MemoryLimitsWork()) {
            ExpectSubPageRefused(run, {"\"Sub\" holds more than", "SubPage1"});
            continue;
        }
        const int result = RunUnderMemoryLimit(int64_t(200) << 20, [&] {
            try {
                run.Loader().BuildPageForm("Sub", "SubPage1");
            } catch (const Exception& e) {
                // 0 for the expected message, 1 for any other error.
                return e.Message.find("\"Sub\" holds more than") != AnsiString::npos ? 0 : 1;
            }
            return 2;
        });
        EXPECT_EQ(result, 0) << "1: another error, 2: built, -1: ran out of memory";
    }
}

// A page holds at most kMaxPageObjects objects: one more is refused when the page is first built,
// naming the page and its file, and a page at the limit, with the holders of its own pictures that
// the designer writes into every page file, is built and painted (the toolkit paints overlapping
// siblings by recursion, one level each).
TEST(PlayerStart, APageBeyondTheObjectLimitIsRefusedByNameAndOneAtTheLimitPaints)
{
    // Each page text starts with the four picture holders, followed by count labels, each with its
    // own bounds and caption.
    auto labels = [](int count) {
        AnsiString text;
        for (const char* picture : {"BackImage", "PageIconImage", "ShapeImage", "ShapeImageBmp"})
            text += AnsiString("object ") + picture + ": TMyImageG\r\n  PageName = 'Sub'\r\nend\r\n";
        for (int i = 0; i < count; ++i)
            text += "object Label" + std::to_string(i + 1) +
                    ": TMLabel\r\n  Left = 10\r\n  Top = 10\r\n  Width = 40\r\n  Height = 20\r\n  Caption = 'x'\r\nend\r\n";
        return text;
    };
    // The count one over the limit runs first.
    for (const int count : {kMaxPageObjects + 1, kMaxPageObjects}) {
        SCOPED_TRACE(count);
        TestProject project;
        project.AddPage("MainPage", "Main");
        project.AddPage("SubPage1", "Sub");
        project.Objects["SubPage1"] = labels(count);
        project.Write();
        PlayerRun run;
        ASSERT_TRUE(run.Start(project.ExePath()));
        if (count > kMaxPageObjects) {
            // The page file is named as the host names it, without the system's backslashes.
            const AnsiString file = "(" + project.Folder() + "/AutoRunSrc/SubPage1)";
            ExpectSubPageRefused(run, {"\"Sub\"", file.c_str()});
            continue;
        }
        run.Loader().BuildPageForm("Sub", "SubPage1");
        TAutoRunForm* window = run.Window("Sub");
        ASSERT_NE(window, nullptr);
        int built = 0;
        for (int i = 0; i < window->ControlCount(); ++i)
            built += dynamic_cast<TMLabel*>(window->Controls(i)) ? 1 : 0;
        // Only labels are counted, not the four TMyImageG holders, so exactly kMaxPageObjects
        // labels are expected.
        EXPECT_EQ(built, kMaxPageObjects);
        // Shown (without the page's own start), so that its objects are painted as siblings.
        window->QWidget::show();
        EXPECT_FALSE(window->grab().isNull());
        // Hidden again after the paint check.
        window->QWidget::hide();
    }
}
