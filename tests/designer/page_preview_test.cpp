// The page preview: a player window at the page's size built from a copy of the page and clones
// of its objects, a full-screen frameless window for the screen page, and actions that only say
// they are disabled.
#include <gtest/gtest.h>

#include "DesignerTestKit.h"
#include "classlib/PageControl.h"
#include "classlib/Screen.h"
#include "designer/PagePreview.h"
#include "objects/ObjectBehaviour.h"
#include "player/AutoRunForm.h"
#include "tests/support/ScriptedMessages.h"

namespace {

// Looks a component up by name and keeps it only if it is a control, so a missing name or a
// non-control component both give null.
TControl* ObjectNamed(TWinControl& form, const AnsiString& name)
{
    return dynamic_cast<TControl*>(form.FindComponent(name));
}

// Each caption carries blanks at both ends, so the preview's trimming shows; the button's top of
// 48 is checked on its clone later.
std::function<void(TForm&, FakeDesignSite&)> PaddedObjects()
{
    return [](TForm& form, FakeDesignSite& site) {
        CreateObjectOfKind(site, okLabel, {8, 8}, form)->SetCaption("  Hello  ");
        CreateObjectOfKind(site, okButton, {8, 48}, form)->SetCaption(" Go ");
        CreateObjectOfKind(site, okMemo, {8, 96}, form);
    };
}

TEST(PagePreview, APlayerWindowAtThePagesSizeWithClonesOfItsObjects)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open({{"MainPage", "Home", PaddedObjects(), 500, 350}});
    A_CForm& page = d.Page("MainPage");
    page.StartAction = "None";
    auto session = PreviewSession(d.Project);
    // The window is owned here and destroyed at the end of the test; the session it is built for
    // is kept alive beside it.
    std::unique_ptr<TAutoRunForm> window(BuildPreviewWindow(*session, form, page, *page.Form));
    EXPECT_EQ(window->Width(), 500);
    EXPECT_EQ(window->Height(), 350);
    EXPECT_EQ(window->Caption(), "Home");
    EXPECT_EQ(window->PageRecord.PageName, "Home");
    EXPECT_EQ(window->PageRecord.TabName, "MainPage");
    EXPECT_EQ(window->Position(), poDesktopCenter);
    EXPECT_EQ(session->Mode, TPageWindowMode::DesignerPreview);
    EXPECT_EQ(session->BaseFolder(), d.Project);

    TControl* label = ObjectNamed(*window, "Label1");
    TControl* button = ObjectNamed(*window, "Button1");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(button, nullptr);
    // The preview holds its own object, parented to the preview window, not the object of the
    // design form.
    EXPECT_NE(label, ObjectNamed(*page.Form, "Label1")) << "a clone, not the design object";
    EXPECT_EQ(label->Parent(), window.get());
    // The clone's caption comes trimmed: "  Hello  " gives "Hello", and " Go " gives "Go".
    EXPECT_EQ(label->Caption(), "Hello");
    EXPECT_EQ(button->Caption(), "Go");
    EXPECT_EQ(button->Top(), 48);
    // The design page keeps its label's blanks; only the button is trimmed there too.
    EXPECT_EQ(ObjectNamed(*page.Form, "Label1")->Caption(), "  Hello  ");
    EXPECT_EQ(ObjectNamed(*page.Form, "Button1")->Caption(), "Go");
}

TEST(PagePreview, TheScreenPageFillsTheScreenWithoutABorder)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open({{"MainPage", "Home", nullptr}, {"ScreenPage", "Backdrop", nullptr, 300, 200}});
    // Only the current page has a design form, so the screen page is selected before its form is
    // used.
    form.PageControl1->SelectPageByUser(form.PageControl1->Pages(1));
    A_CForm& screen = d.Page("ScreenPage");
    ASSERT_TRUE(screen.Form);
    auto session = PreviewSession(d.Project);
    std::unique_ptr<TAutoRunForm> window(BuildPreviewWindow(*session, form, screen, *screen.Form));
    // The stored 300x200 size is ignored: the screen page takes the whole screen at the origin,
    // without a border.
    EXPECT_EQ(window->BorderStyle(), bsNone);
    EXPECT_EQ(window->Left(), 0);
    EXPECT_EQ(window->Top(), 0);
    EXPECT_EQ(window->Width(), Screen().Width());
    EXPECT_EQ(window->Height(), Screen().Height());
}

TEST(PagePreview, ActionsSayTheyAreDisabled)
{
    DesignerFixture d;
    designer::TMainForm& form = d.Open({{"MainPage", "Home", nullptr}});
    A_CForm& page = d.Page("MainPage");
    // With "Show Message" as the start action, the text in Files would be the message; only the
    // disabled notice may appear.
    page.StartAction = "Show Message";
    page.Files = "must not show";
    auto fake = std::make_unique<ScriptedMessages>();
    auto* messages = fake.get();
    // The scope owns the fake, so the raw pointer stays valid only while the scope lives.
    ScopedMessages scope(std::move(fake));
    auto session = PreviewSession(d.Project);
    std::unique_ptr<TAutoRunForm> window(BuildPreviewWindow(*session, form, page, *page.Form));
    // Showing the window is what runs the start action, so the prompt is counted after Show.
    window->Show();
    ASSERT_EQ(messages->Prompts.size(), 1u);
    EXPECT_EQ(messages->Prompts[0].Text, "The Start Action and Click Action is disabled at design time!");
    EXPECT_EQ(messages->Prompts[0].Caption, "Information");
    window->Hide();
}

}  // namespace
