// The Option menu on an open project: switches reach the current handles, the grid dialog holds
// its steps, the colour commands and their cancelled forms.
#include <gtest/gtest.h>

#include "DesignerTestKit.h"
#include "classlib/Menus.h"
#include "classlib/Panel.h"
#include "classlib/ScrollBox.h"
#include "classlib/StdControls.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedForms.h"

namespace {

// Returns the populate callback for the test page. It puts a label, a browser and an AVI object at
// three different points on the form, so the resizer ends up with exactly three movers.
std::function<void(TForm&, FakeDesignSite&)> LabelBrowserAndAvi()
{
    return [](TForm& form, FakeDesignSite& site) {
        CreateObjectOfKind(site, okLabel, {8, 8}, form);
        CreateObjectOfKind(site, okBrowser, {8, 48}, form);
        CreateObjectOfKind(site, okAvi, {8, 220}, form);
    };
}

class OptionMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page gets its objects from LabelBrowserAndAvi. The resizer is taken from the session
        // after opening, so every test reads the handles that the menu commands reach.
        form_ = &d_.Open({{"MainPage", "Home", LabelBrowserAndAvi()}});
        resizer_ = d_.Session().CurrentResizer;
        ASSERT_NE(resizer_, nullptr);
        // Three movers means the loops over Movers() in the tests below check every object on the
        // page, not just some of them.
        ASSERT_EQ(resizer_->MoverCount(), 3);
    }
    TEditForm& Page() { return dynamic_cast<TEditForm&>(*d_.Page("MainPage").Form); }
    // Goes through the menu item by name, so each test runs the real click handler instead of
    // setting option fields directly.
    void Click(const char* item) { form_->FindMenuItem(item)->Click(); }

    DesignerFixture d_;
    designer::TMainForm* form_ = nullptr;
    TResizer* resizer_ = nullptr;
};

TEST_F(OptionMenuTest, SwitchesReachTheCurrentHandles)
{
    Click("SnapToGrid1");
    EXPECT_TRUE(d_.Session().Options().OptionSnaptoGrid);
    EXPECT_TRUE(resizer_->SnaptoGrid);
    EXPECT_TRUE(form_->FindMenuItem("SnapToGrid1")->Checked());
    // Each switch toggles. The second click on the same item turns the option off again and
    // reaches the resizer too.
    Click("SnapToGrid1");
    EXPECT_FALSE(resizer_->SnaptoGrid);

    Click("KeepInForm1");
    EXPECT_TRUE(resizer_->KeepInParent);

    Click("DesignHint1");
    // Each mover on the page carries the hint setting, not only the resizer.
    for (TMover* mover : resizer_->Movers())
        EXPECT_TRUE(mover->ShowHint());
}

TEST_F(OptionMenuTest, DesignSoundLeavesWebViewsFlashAndAviSilent)
{
    Click("DesignSound1");
    ASSERT_TRUE(d_.Session().Options().OptionDesignSound);
    // With sound on, only the label's mover reports sound enabled; the browser and AVI movers stay
    // silent. The streamed class name identifies the mover that failed.
    for (TMover* mover : resizer_->Movers())
        EXPECT_EQ(mover->SoundEnabel(), mover->ControlClass() == "TMLabel") << mover->ControlClass();
    Click("DesignSound1");
    for (TMover* mover : resizer_->Movers())
        EXPECT_FALSE(mover->SoundEnabel());
}

TEST_F(OptionMenuTest, GridSizeTakesTheStepsHeldToTheirRange)
{
    auto forms = std::make_unique<ScriptedForms>();
    // Each step runs on the next modal form shown. The first types X as 16 and Y as 1 and confirms
    // with Button1. The second types X as 40 and leaves with Button2.
    forms->Steps.push_back([](QWidget& window) {
        window.findChild<TEdit*>("SpinEdit1")->SetText("16");
        window.findChild<TEdit*>("SpinEdit2")->SetText("1");
        PressButton(window, "Button1");
    });
    forms->Steps.push_back([](QWidget& window) {
        window.findChild<TEdit*>("SpinEdit1")->SetText("40");
        PressButton(window, "Button2");
    });
    ScopedModalForms scope(std::move(forms));
    form_->GridSize1Click();
    EXPECT_EQ(d_.Session().Options().DesignGridX, 16);
    // Y was typed as 1 but reads back as 2, so the dialog holds a step to its range instead of
    // taking it as typed.
    EXPECT_EQ(d_.Session().Options().DesignGridY, 2);
    EXPECT_EQ(resizer_->GridX, 16);
    EXPECT_EQ(resizer_->GridY, 2);
    form_->GridSize1Click();  // cancelled
    // The second run typed 40 but left with Button2, so X keeps the 16 from the first run.
    EXPECT_EQ(d_.Session().Options().DesignGridX, 16);
}

TEST_F(OptionMenuTest, GridColorRepaintsEvenWhenCancelled)
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // Answers are used in order: the first colour dialog returns nothing (cancelled) and the
    // second returns clLime.
    dialogs->ColorAnswers = {std::nullopt, clLime};
    ScopedDialogs scope(std::move(dialogs));
    // LastWidth is set to a width the page does not have. Finding it equal to Width() afterwards
    // proves that a paint ran, even though the dialog was cancelled.
    Page().LastWidth = 12345;
    Click("GridColor1");
    // The cancelled dialog leaves the grid colour at clRed, the value the session starts with.
    EXPECT_EQ(d_.Session().Options().OptionGridColor, clRed);
    EXPECT_EQ(Page().LastWidth, Page().Width()) << "the page was painted again";
    Click("GridColor1");
    EXPECT_EQ(d_.Session().Options().OptionGridColor, clLime);
}

TEST_F(OptionMenuTest, BackColorColoursTheDesignArea)
{
    auto dialogs = std::make_unique<ScriptedDialogs>();
    dialogs->ColorAnswers = {clTeal};
    ScopedDialogs scope(std::move(dialogs));
    Click("BackColor1");
    EXPECT_EQ(d_.Session().Options().OptionBackColor, clTeal);
    // The back colour goes to the scroll box that holds the design area, not to the page form.
    EXPECT_EQ(form_->ScrollBox1->Color(), clTeal);
}

TEST_F(OptionMenuTest, DesignColorOkRecoloursTheHandlesCancelKeepsThem)
{
    auto forms = std::make_unique<ScriptedForms>();
    // The first run leaves with Button5 without touching a panel, and the handle colour stays
    // clRed. The second sets Panel1 and Panel3 and confirms with Button4.
    forms->Steps.push_back([](QWidget& window) { PressButton(window, "Button5"); });
    forms->Steps.push_back([](QWidget& window) {
        window.findChild<TPanel*>("Panel1")->SetColor(clBlue);
        window.findChild<TPanel*>("Panel3")->SetColor(clYellow);
        PressButton(window, "Button4");
    });
    ScopedModalForms scope(std::move(forms));
    Click("DesignColor1");
    EXPECT_EQ(d_.Session().Options().MoverNormalColor, clRed);
    Click("DesignColor1");
    EXPECT_EQ(d_.Session().Options().MoverNormalColor, clBlue);
    // Only Panel1 and Panel3 were changed, so the multi-select colour keeps its clRed while the
    // normal and lock colours take blue and yellow.
    EXPECT_EQ(d_.Session().Options().MoverMultiColor, clRed);
    EXPECT_EQ(d_.Session().Options().MoverLockColor, clYellow);
    // The new colours reach every existing mover, not only the options.
    for (TMover* mover : resizer_->Movers()) {
        EXPECT_EQ(mover->NormalColor(), clBlue);
        EXPECT_EQ(mover->LockColor(), clYellow);
    }
}

}  // namespace
