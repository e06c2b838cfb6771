// The main menu's bar on its form: a user sees it above the controls aligned to the top.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include "classlib/Forms.h"
#include "classlib/Menus.h"
#include "classlib/Panel.h"
#include "tests/support/TestApp.h"

namespace {

TEST(MainMenuBar, TakesItsHeightAboveTheTopAlignedControls)
{
    TestApp();
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    // Built the way forms build it: the bar is attached before the bars below it exist.
    TMainMenu menu(&form);
    auto* file = new TMenuItem(&form);
    file->SetCaption("&File");
    menu.Items().Add(file);
    menu.AttachTo(&form);
    auto* toolBar = new TPanel(&form);
    toolBar->SetBounds(0, 0, 400, 30);
    toolBar->SetAlign(alTop);
    toolBar->SetParent(&form);
    form.show();

    auto* bar = form.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->height(), 10);
    EXPECT_EQ(bar->mapTo(&form, QPoint(0, 0)).y(), 0);
    EXPECT_GE(toolBar->Top(), bar->height()) << "the tool bar covers the menu bar";
}

// A "-" item is a separator line: its action carries no text, so no "-" is drawn.
TEST(MenuItems, ADashIsASeparatorWithoutText)
{
    TestApp();
    TForm form(nullptr);
    auto* line = new TMenuItem(&form);
    line->SetCaption("-");
    EXPECT_TRUE(line->Action()->isSeparator());
    EXPECT_TRUE(line->Action()->text().isEmpty());
    EXPECT_EQ(line->Caption(), "-");
    line->SetCaption("&Open");
    EXPECT_FALSE(line->Action()->isSeparator());
    EXPECT_EQ(line->Action()->text(), "&Open");
}

}  // namespace
