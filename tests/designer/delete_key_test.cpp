// The Delete key on a real design page of the main window: the page form and the main window both
// preview the key, and Delete must run once, however the object was selected and wherever the focus
// is. A second run after the first freed the focused object would reach freed widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "DesignerTestKit.h"
#include "classlib/Input.h"
#include "classlib/Menus.h"
#include "classlib/ToolBar.h"
#include "designer/DesignerDialogs.h"
#include "designer/EditForm.h"
#include "designer/Mover.h"
#include "designer/Resizer.h"
#include "objects/MyImageG.h"

namespace {

struct SelectGesture {
    const char* Name;
    void (*Select)(designer::TMainForm& window, TEditForm& page, TMover& first);
};

const SelectGesture kGestures[] = {
    {"a label placed by the insert tool",
     [](designer::TMainForm& window, TEditForm& page, TMover&) {
         static_cast<TToolButton*>(window.FindNamed("ToolButton_Label"))->Click();
         QTest::mouseClick(page.ImageDesign, Qt::LeftButton, {}, {300, 100});
     }},
    {"a click on the object", [](designer::TMainForm&, TEditForm&, TMover& first) { QTest::mouseClick(&first, Qt::LeftButton, {}, {5, 5}); }},
    // The Tab key takes the focus from the design area to a control on the page: the page form's
    // key preview sees the key before the main window's does.
    {"a click on the object, then the focus on the page",
     [](designer::TMainForm&, TEditForm&, TMover& first) {
         QTest::mouseClick(&first, Qt::LeftButton, {}, {5, 5});
         first.Control()->setFocus(Qt::TabFocusReason);
     }},
    {"a band around it",
     [](designer::TMainForm&, TEditForm& page, TMover& first) {
         QWidget* image = page.ImageDesign;
         const QPoint from = image->mapFrom(&page, first.geometry().topLeft() - QPoint(6, 6));
         const QPoint to = image->mapFrom(&page, first.geometry().bottomRight() + QPoint(6, 6));
         QTest::mousePress(image, Qt::LeftButton, {}, from);
         QTest::mouseMove(image, (from + to) / 2);
         QTest::mouseMove(image, to);
         QTest::mouseRelease(image, Qt::LeftButton, {}, to);
     }},
};

TEST(DeleteKey, RunsDeleteOnceOnTheSelectedObject)
{
    for (const SelectGesture& gesture : kGestures) {
        SCOPED_TRACE(gesture.Name);
        DesignerFixture d;
        designer::TMainForm& form = d.Open({{"MainPage", "Home", [](TForm& page, FakeDesignSite& site) {
                                                 WithLabel("First", {16, 16})(page, site);
                                                 WithLabel("Second", {16, 160})(page, site);
                                             }}});
        PlugDesignerDialogs(form);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

        // Every run of Delete counted, whichever of the two key handlers runs it.
        int runs = 0;
        auto pageDelete = form.OnDeleteSelection;
        form.OnDeleteSelection = [&] {
            ++runs;
            pageDelete();
        };
        auto windowKeys = form.OnKeyDown;
        form.OnKeyDown = [&](TComponent* sender, uint16_t& key, TShiftState shift) {
            const bool del = key == VK_DELETE;
            windowKeys(sender, key, shift);
            runs += del && key == 0;
        };

        auto* page = dynamic_cast<TEditForm*>(d.Page("MainPage").Form.data());
        ASSERT_TRUE(page);
        TResizer* resizer = d.Session().CurrentResizer;
        ASSERT_TRUE(resizer);
        ASSERT_EQ(resizer->Movers().size(), 2u);
        TMover* first = resizer->Movers()[0];
        gesture.Select(form, *page, *first);
        std::vector<TMover*> selected;
        for (TMover* mover : resizer->Movers())
            if (mover->Selected)
                selected.push_back(mover);
        ASSERT_EQ(selected.size(), 1u);
        const QPointer<TControl> target = selected[0]->Control();
        const size_t before = resizer->Movers().size();
        ASSERT_TRUE(form.FindMenuItem("Delete2")->Enabled());

        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        ASSERT_TRUE(form.isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_Delete);

        EXPECT_EQ(runs, 1);
        EXPECT_EQ(resizer->Movers().size(), before - 1);
        EXPECT_TRUE(target.isNull());
        EXPECT_FALSE(form.FindMenuItem("Delete2")->Enabled()) << "the commands follow the emptied selection";
    }
}

}  // namespace
