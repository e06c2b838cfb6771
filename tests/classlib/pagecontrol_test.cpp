// The page control's tab bar and sheets.
#include <gtest/gtest.h>

#include <QTabBar>

#include "classlib/PageControl.h"
#include "tests/support/TestApp.h"

namespace {

TEST(PageControl, AControlSizedBeforeItsFirstSheetShowsItsTabsAboveTheSheets)
{
    TestApp();
    TPageControl control(nullptr);
    control.SetBounds(0, 0, 400, 300);
    QTabBar* tabs = control.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    for (const char* caption : {"First", "Second"}) {
        auto* sheet = new TTabSheet(&control);
        sheet->SetCaption(caption);
        sheet->SetPageControl(&control);
    }
    control.SetActivePageIndex(0);
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_GT(tabs->height(), 0) << "the tabs cannot be seen";
    EXPECT_EQ(tabs->width(), 400);
    EXPECT_GE(control.Pages(0)->Top(), tabs->height()) << "the sheet covers the tabs";
}

}  // namespace
