// The designer's small forms: the splash's fades and bands, the save-changes prompt's answers, the
// what's-new box's "Show on Start", the executable information dialog's icon check, the about
// box's links, the saving indicator's pictures and progress line, and the parking form.
#include <QTemporaryDir>

#include "classlib/BoxStage.h"
#include "classlib/StdImage.h"
#include "classlib/StdRichEdit.h"
#include "designer/AboutForm.h"
#include "designer/CopyControlForm.h"
#include "designer/ExeFileForm.h"
#include "designer/InfoNewForm.h"
#include "designer/SaveChangeForm.h"
#include "designer/SavingForm.h"
#include "designer/SplashForm.h"
#include "platform/Files.h"
#include "tests/designer/DialogTestKit.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScriptedMessages.h"

namespace {

using SmallFormsTest = DialogTest;

TEST(SplashRules, FadesStepToFullOpacityAndBackToNothing)
{
    std::vector<int> in{1};
    while (in.back() != 255)
        in.push_back(NextFadeInAlpha(in.back()));
    EXPECT_EQ(in, (std::vector<int>{1, 27, 53, 79, 105, 131, 157, 183, 209, 235, 255}));
    std::vector<int> out{255};
    while (out.back() != 0)
        out.push_back(NextFadeOutAlpha(out.back()));
    ASSERT_EQ(out.size(), 27u);
    EXPECT_EQ(out[1], 245);
    EXPECT_EQ(out[24], 15);
    EXPECT_EQ(out[25], 5);
    EXPECT_EQ(out[26], 0);
}

TEST(SplashRules, BandsAreWhiteInTheMiddleAndBlueAtTheEdges)
{
    struct Case {
        int band;
        TColor color;
        std::pair<int, int> rows;  // on the 189-row form
    } cases[] = {
        {0, TColor(0xFFFFFF), {94, 95}},     // just above the middle
        {1, TColor(0xFFFDFD), {93, 94}},
        {127, TColor(0xFF0101), {0, 1}},     // the top row
        {128, TColor(0xFFFFFF), {95, 96}},   // just below the middle
        {255, TColor(0xFF0101), {189, 190}}, // the last band lies below the picture's rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        EXPECT_EQ(SplashBandColor(c.band), c.color);
        EXPECT_EQ(SplashBandRows(c.band, 189), c.rows);
    }
}

TEST_F(SmallFormsTest, SplashFadesInHoldsWithoutBlockingAndFadesOutBeforeItCloses)
{
    TSplashForm splash(nullptr);
    EXPECT_EQ(splash.ClientWidth(), 660);
    EXPECT_EQ(splash.ClientHeight(), 189);
    EXPECT_EQ(splash.BorderStyle(), bsNone);
    // The background's middle row is white and its top row blue.
    const QImage background = splash.Image1->Picture().Graphic()->Image();
    EXPECT_EQ(background.pixel(300, 94) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(background.pixel(300, 0) & 0xFFFFFF, 0x0101FFu);  // Qt's RGB order

    std::vector<int> seen;
    bool holdRunning = false;
    Script().Steps.push_back([&](QWidget&) {
        while (splash.Timer1->Enabled()) {
            seen.push_back(splash.AlphaBlendValue());
            splash.Timer1->Tick();
        }
        holdRunning = splash.Timer3->Enabled();
        splash.Timer3->Tick();  // the hold ends: the fade-out starts through the close query
    });
    splash.Timer1->SetEnabled(true);
    splash.ShowModal();
    EXPECT_EQ(seen, (std::vector<int>{1, 27, 53, 79, 105, 131, 157, 183, 209, 235, 255}));
    EXPECT_TRUE(holdRunning);
    EXPECT_EQ(splash.AlphaBlendValue(), 0);
    EXPECT_FALSE(splash.Timer2->Enabled());
    EXPECT_FALSE(splash.Visible());
}

TEST_F(SmallFormsTest, SaveChangePromptAnswersByItsButtonsAndMinusOneByItsCloseBox)
{
    TSaveChangeForm prompt(nullptr);
    EXPECT_EQ(prompt.Caption(), "Information");
    EXPECT_EQ(prompt.ClientWidth(), 412);
    EXPECT_EQ(prompt.ClientHeight(), 96);
    struct Case {
        const char* press;  // null: the close box
        int code;
    } cases[] = {
        {"&Save Normal", 1}, {"Save Single &Executable", 2}, {"&No Save", 3}, {"&Cancel", 4}, {nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.press) {
            const QString text = QString(c.press).remove('&');
            Script().Steps.push_back([text](QWidget& w) { PressButton(w, text); });
        }
        EXPECT_EQ(prompt.Execute(), c.code);
    }
    // Enter and Esc both answer with the default button, "&Cancel".
    Script().Steps.push_back([](QWidget& w) { PressKey(w, Qt::Key_Escape); });
    EXPECT_EQ(prompt.Execute(), 4);
    Script().Steps.push_back([](QWidget& w) { PressKey(w, Qt::Key_Return); });
    EXPECT_EQ(prompt.Execute(), 4);
}

TEST_F(SmallFormsTest, WhatsNewStoresShowOnStartOnlyThroughOk)
{
    QTemporaryDir dir;
    const std::string info = dir.filePath("Info.rtf").toStdString();
    platform::WriteFileBytes(info, R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 New: \b rich text\b0\par})");
    TInfoNewForm box(nullptr);
    const std::string missing = dir.filePath("missing.rtf").toStdString();
    EXPECT_EQ(box.LoadInfo(missing), "No what's-new notes come with Pelldrin: there is no \"" + missing + "\".");
    ASSERT_EQ(box.LoadInfo(info), "");
    EXPECT_EQ(box.RichEdit1->Lines().Text(), "New: rich text\r\n");
    EXPECT_TRUE(box.CheckBox1->Checked());

    std::vector<bool> saved;
    box.SaveShowOnStart = [&](bool show) { saved.push_back(show); };
    Script().Steps.push_back([&](QWidget&) {});  // closed by its close box
    box.ShowModal();
    EXPECT_TRUE(saved.empty());
    Script().Steps.push_back([&](QWidget& w) {
        box.CheckBox1->SetChecked(false);
        PressButton(w, "Ok");
    });
    box.ShowModal();
    EXPECT_EQ(saved, std::vector<bool>{false});
}

TEST_F(SmallFormsTest, ExeFileDialogRefusesAMissingIconAndReturnsTheTexts)
{
    QTemporaryDir dir;
    TExeFileForm form(nullptr);
    EXPECT_EQ(form.Caption(), "Executable File Infomation");
    EXPECT_EQ(form.ClientWidth(), 548);
    TExeFileFields fields{"", "Menu", "Quorvane", "(C) 2026"};

    // A missing icon file: the error, the dialog stays; then the box is emptied and OK accepted.
    Script().Steps.push_back([&](QWidget& w) {
        EXPECT_EQ(form.Edit2->Text(), "Menu");
        TypeText(*form.Edit1, dir.filePath("none.ico"));
        PressButton(w, "Button1");
        EXPECT_TRUE(form.Visible());
        TypeText(*form.Edit1, "  ");
        TypeText(*form.Edit4, " kept as typed ");
        PressButton(w, "Button1");
    });
    ASSERT_TRUE(form.Execute(fields));
    ASSERT_GE(Messages().Prompts.size(), 1u);
    EXPECT_EQ(Messages().Prompts[0].Text, "This File Exits!");
    EXPECT_EQ(Messages().Prompts[0].Caption, "Error");
    EXPECT_EQ(Messages().Prompts[0].Flags, MB_OK | MB_ICONERROR);
    EXPECT_EQ(fields.IconPath, "");
    EXPECT_EQ(fields.LegalCopyright, " kept as typed ");

    // Cancel leaves the fields as they were.
    const TExeFileFields before = fields;
    Script().Steps.push_back([&](QWidget& w) {
        TypeText(*form.Edit2, "changed");
        PressButton(w, "Cancel");
    });
    EXPECT_FALSE(form.Execute(fields));
    EXPECT_EQ(fields.FileDescription, before.FileDescription);
}

TEST_F(SmallFormsTest, AboutLinksGoThroughTheShell)
{
    auto* shell = new platform::RecordingShell;
    platform::ScopedShell scope{std::unique_ptr<platform::IShell>(shell)};
    TAboutForm about(nullptr);
    EXPECT_EQ(about.Caption(), "About");
    about.Label8Click();
    about.Label9Click();
    about.Label11Click();
    ASSERT_EQ(shell->Requests.size(), 3u);
    EXPECT_EQ(shell->Requests[0], (platform::RecordingShell::Request{"url", kMakerHomePage, "", ""}));
    EXPECT_EQ(shell->Requests[1], (platform::RecordingShell::Request{"mail", kSupportAddress, "", ""}));
    EXPECT_EQ(shell->Requests[2], (platform::RecordingShell::Request{"mail", kSalesAddress, "", ""}));

    // With no browser or mail program on the machine, each link says so, naming what it opens.
    auto owned = std::make_unique<ScriptedMessages>();
    ScriptedMessages& messages = *owned;
    ScopedMessages scoped(std::move(owned));
    shell->Opens = false;
    about.Label8Click();
    about.Label11Click();
    ASSERT_EQ(messages.Prompts.size(), 2u);
    EXPECT_EQ(messages.Prompts[0].Text, "\"" + std::string(kMakerHomePage) + "\" cannot be opened: no web browser was found.");
    EXPECT_EQ(messages.Prompts[1].Text, "\"mailto:" + std::string(kSalesAddress) + "\" cannot be opened: no mail program was found.");
}

TEST_F(SmallFormsTest, SavingIndicatorShowsThePictureOfTheWorkAndItsProgress)
{
    TSavingForm saving(nullptr);
    EXPECT_EQ(saving.Caption(), "Saving Project ... ...");
    EXPECT_EQ(saving.AlphaBlendValue(), 200);
    saving.ShowSaving();
    EXPECT_TRUE(saving.Image1->Visible());
    EXPECT_FALSE(saving.Image2->Visible());
    IProgress& progress = saving;
    progress.ReportText("Page 2");
    progress.ReportProgress(1, 4);
    EXPECT_EQ(saving.ProgressLabel->Caption(), "Page 2  25%");
    saving.CloseWork();
    saving.ShowOpening();
    EXPECT_FALSE(saving.Image1->Visible());
    EXPECT_TRUE(saving.Image2->Visible());
    EXPECT_EQ(saving.ProgressLabel->Caption(), "");
    saving.CloseWork();
    EXPECT_FALSE(saving.Visible());
}

// A message box takes the indicator off the screen while the work waits for its answer; the work's
// next report brings it back, and work that ended at the answer leaves it off.
TEST_F(SmallFormsTest, SavingIndicatorStepsAsideForAQuestionAndComesBackWithTheWork)
{
    TSavingForm saving(nullptr);
    IProgress& progress = saving;
    saving.ShowSaving();
    {
        const TBoxStage question;
        EXPECT_FALSE(saving.isVisible());
    }
    EXPECT_FALSE(saving.isVisible());
    progress.ReportProgress(1, 4);
    EXPECT_TRUE(saving.isVisible());
    EXPECT_EQ(saving.ProgressLabel->Caption(), "25%");
    {
        const TBoxStage question;
    }
    saving.CloseWork();
    progress.ReportProgress(2, 4);
    EXPECT_FALSE(saving.isVisible());
}

TEST_F(SmallFormsTest, ParkingFormFreesItsCopies)
{
    TCopyControlForm parking(nullptr);
    QPointer<TImage> a = new TImage(&parking);
    a->SetParent(&parking);
    QPointer<TImage> b = new TImage(&parking);
    b->SetParent(&parking);
    EXPECT_EQ(parking.ParkedControls(), (std::vector<TControl*>{a, b}));
    parking.FreeParkedControls();
    EXPECT_TRUE(parking.ParkedControls().empty());
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
}

}  // namespace
