// Page buttons: OK and Cancel on the agreement, security and exit pages, and Submit checking the
// page's check boxes, radio buttons and entry boxes, with the count of wrong answers.
#include <gtest/gtest.h>

#include <QTimer>

#include "classlib/Dialogs.h"
#include "objects/MyCheckBox.h"
#include "objects/MyEdit.h"
#include "objects/MyRadioButton.h"
#include "tests/support/ScriptedMessages.h"
#include "PlayerTestSupport.h"

namespace {

// One press of a page button, after typing `typed` into the page's entry boxes (when given).
struct Press {
    const char* kind;
    const char* typed = nullptr;
};

// What a run of presses left behind.
struct Outcome {
    std::vector<std::pair<AnsiString, AnsiString>> Messages;  // text, title
    bool PageOpen = false;    // the page still showed after the presses
    bool Accepted = false;    // its acceptance flags after the presses
    bool Terminated = false;  // the program ended
    bool MainShown = false;
};

// A project with a main page and the special page `tab`, whose objects are the given components.
// The presses are made when the page shows: during the start for the agreement and security
// pages, when the main window closes for the exit page.
Outcome PressOn(const AnsiString& tab, int staytime, const std::vector<const TComponent*>& objects,
                const std::vector<Press>& presses)
{
    TestProject project;
    PlayerRun run;
    auto scripted = std::make_unique<ScriptedMessages>();
    ScriptedMessages* messages = scripted.get();
    ScopedMessages messageScope(std::move(scripted));
    project.AddPage("MainPage", "Main");
    project.AddPage(tab, "Asking").Staytime = staytime;
    for (const TComponent* object : objects)
        project.AddObject(tab, *object);
    project.Write();
    EXPECT_TRUE(run.Start(project.ExePath()));

    Outcome outcome;
    bool pressed = false;
    WindowRecorder recorder;
    recorder.OnShown = [&](TAutoRunForm& shown) {
        if (shown.PageRecord.PageName != "Asking")
            return;
        QPointer<TAutoRunForm> page(&shown);
        QTimer::singleShot(0, [&, page] {
            for (const Press& p : presses) {
                if (!page || !page->isVisible() || page->ModalResult() != mrNone)
                    break;
                if (p.typed)
                    for (int i = 0; i < page->ControlCount(); ++i)
                        if (auto* edit = dynamic_cast<TMyEdit*>(page->Controls(i)))
                            edit->SetText(p.typed);
                page->RunAction("None", "", "", false, p.kind, page->Auto1, false, TStrings());
            }
            pressed = true;
            // A modal page that was closed leaves its loop once this handler returns.
            outcome.PageOpen = page && page->isVisible() && page->ModalResult() == mrNone;
            if (page)
                outcome.Accepted = page->PageRecord.SecurityAccepted && page->PageRecord.AgreementAccepted;
            if (outcome.PageOpen)
                page->Close();  // the close box
        });
    };
    ShowMainPage(run.Session);
    if (tab == "ExitPage" && !Application().Terminated())
        run.Main().Close();
    EXPECT_TRUE(pressed) << tab;
    for (const auto& prompt : messages->Prompts) {
        EXPECT_EQ(prompt.Flags, MB_OK | MB_ICONERROR);
        outcome.Messages.emplace_back(prompt.Text, prompt.Caption);
    }
    outcome.Terminated = Application().Terminated();
    outcome.MainShown = run.Main().isVisible();
    return outcome;
}

TEST(PageButtons, OkAndCancelAcceptOrRefuseTheirPage)
{
    struct Case {
        const char* tab;
        int staytime;
        const char* kind;
        bool terminated;
    } cases[] = {
        {"AgreementPage", 0, "ok", false},
        {"AgreementPage", 0, "OK", false},
        {"AgreementPage", 0, "Cancel", true},
        {"SecurityPage", 0, "CANCEL", true},
        // An exit page that waits for the answer: Cancel goes back to the main page, OK ends.
        {"ExitPage", 0, "Cancel", false},
        {"ExitPage", 0, "Ok", true},
        // An exit page with a stay time ends the program either way.
        {"ExitPage", 5, "Ok", true},
        {"ExitPage", 5, "Cancel", true},
    };
    for (const Case& c : cases) {
        const Outcome o = PressOn(c.tab, c.staytime, {}, {{c.kind}});
        EXPECT_FALSE(o.PageOpen) << c.tab << " " << c.kind;
        EXPECT_EQ(o.Terminated, c.terminated) << c.tab << " " << c.staytime << " " << c.kind;
        // The main page comes (back) when the program goes on; an ending program leaves it as it was.
        if (!c.terminated) {
            EXPECT_TRUE(o.MainShown) << c.tab << " " << c.kind;
        } else if (AnsiString(c.tab) != "ExitPage") {
            EXPECT_FALSE(o.MainShown) << c.tab << " " << c.kind;
        }
        EXPECT_TRUE(o.Messages.empty());
    }
}

TEST(PageButtons, AnyOtherKindDoesNothing)
{
    const Outcome o = PressOn("AgreementPage", 0, {}, {{"Maybe"}, {""}});
    EXPECT_TRUE(o.PageOpen);
    EXPECT_TRUE(o.Terminated);  // closed by its close box afterwards, unaccepted
}

TEST(PageButtons, SubmitChecksTheTicksInTheOrderOfThePage)
{
    AppReady app;
    TMCheckBox first(nullptr), second(nullptr), notNeeded(nullptr);
    TMRadioButton radio(nullptr);
    first.SetName("CheckBox1");
    first.SetChecked(true);
    second.SetName("CheckBox2");
    second.ErrorCaption = "Tick the second box.";
    second.ErrorInformation = "Second";
    notNeeded.SetName("CheckBox3");
    notNeeded.NeedCheck = false;
    radio.SetName("RadioButton1");
    radio.ErrorCaption = "Choose the option.";
    radio.ErrorInformation = "Option";

    // The first box passes and sets the flags; the second fails, says so and sets them back.
    Outcome o = PressOn("AgreementPage", 0, {&first, &second}, {{"Submit"}});
    EXPECT_EQ(o.Messages, (std::vector<std::pair<AnsiString, AnsiString>>{{"Tick the second box.", "Second"}}));
    EXPECT_TRUE(o.PageOpen);
    EXPECT_FALSE(o.Accepted);

    second.SetChecked(true);
    o = PressOn("AgreementPage", 0, {&notNeeded, &first, &second, &radio}, {{"submit"}});
    EXPECT_EQ(o.Messages, (std::vector<std::pair<AnsiString, AnsiString>>{{"Choose the option.", "Option"}}));
    EXPECT_TRUE(o.PageOpen);

    radio.SetChecked(true);
    o = PressOn("AgreementPage", 0, {&notNeeded, &first, &second, &radio}, {{"SUBMIT"}});
    EXPECT_TRUE(o.Messages.empty());
    EXPECT_FALSE(o.PageOpen);
    EXPECT_FALSE(o.Terminated);
    EXPECT_TRUE(o.MainShown);

    // Nothing to examine: the page closes unaccepted, which ends the program.
    o = PressOn("AgreementPage", 0, {&notNeeded}, {{"Submit"}});
    EXPECT_FALSE(o.PageOpen);
    EXPECT_TRUE(o.Terminated);
}

TEST(PageButtons, SubmitCountsWrongAnswersAgainstRetryTime)
{
    AppReady app;
    TMEdit edit(nullptr);
    edit.SetName("Edit1");
    edit.AccurateText = "Secret";
    edit.ErrorCaption = "Wrong, try again.";
    edit.ErrorInformation = "Wrong";
    edit.FailedCaption = "Wrong, goodbye.";
    edit.FailedInformation = "Failed";
    const std::pair<AnsiString, AnsiString> wrong{"Wrong, try again.", "Wrong"}, failed{"Wrong, goodbye.", "Failed"};
    struct Case {
        int retryTime;
        std::vector<Press> presses;
        std::vector<std::pair<AnsiString, AnsiString>> messages;
        bool terminated;
    } cases[] = {
        // Letter case counts; the right answer then opens the main page.
        {0, {{"Submit", "secret"}, {"Submit", "Secret"}}, {wrong}, false},
        // Without RetryTime the page asks for ever.
        {0, {{"Submit", "a"}, {"Submit", "b"}, {"Submit", "c"}, {"Submit", "d"}}, {wrong, wrong, wrong, wrong}, true},
        // RetryTime 2: two wrong answers may be mended, the third ends the program.
        {2, {{"Submit", "a"}, {"Submit", "b"}, {"Submit", "Secret"}}, {wrong, wrong}, false},
        {2, {{"Submit", "a"}, {"Submit", "b"}, {"Submit", "c"}, {"Submit", "Secret"}}, {wrong, wrong, failed}, true},
        {1, {{"Submit", " Secret"}, {"Submit", "Secret "}}, {wrong, failed}, true},
    };
    for (const Case& c : cases) {
        edit.RetryTime = c.retryTime;
        const Outcome o = PressOn("SecurityPage", 0, {&edit}, c.presses);
        EXPECT_EQ(o.Messages, c.messages) << c.retryTime << " " << c.presses.size();
        EXPECT_EQ(o.Terminated, c.terminated) << c.retryTime << " " << c.presses.size();
        EXPECT_EQ(o.MainShown, !c.terminated);
    }
}

}  // namespace
