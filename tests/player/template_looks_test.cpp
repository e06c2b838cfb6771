// The page templates the designer ships: what each label and button shows before the pointer ever
// came over it is its out look, the one it takes back when the pointer leaves.
#include <gtest/gtest.h>

#include "classlib/Waiter.h"
#include "objects/MyButton.h"
#include "objects/MyLabel.h"
#include "tests/support/CountingWaiter.h"
#include "PlayerTestSupport.h"
#include "ShippedTemplates.h"

namespace {

// Each shipped template is put on a fresh 600 by 420 black page and played. Every label and button
// must start with the font of its out look, and must draw the same after a MouseLeave as it drew
// before any pointer event.
TEST(ShippedTemplates, LabelsAndButtonsShowTheirOutLookBeforeThePointerCame)
{
    TestAppWithObjects();
    const std::vector<ShippedPage> pages = ShippedPages();
    // Fewer than four templates means the templates were not found, so the test stops rather than
    // passing on nothing.
    ASSERT_GE(pages.size(), 4u) << "the shipped page templates were not found";
    for (const ShippedPage& shipped : pages) {
        SCOPED_TRACE(shipped.path.toStdString());
        TestProject project;
        PlayerRun run;
        ScopedWaiter waiter{std::make_unique<CountingWaiter>()};
        ::A_CForm& record = project.AddPage("MainPage", shipped.pageName);
        record.Width = 600;
        record.Height = 420;
        record.BackColor = clBlack;
        record.GradualColor = clBlack;
        // The template's objects become the objects of the one page, under the name the page was
        // added with.
        project.Objects["MainPage"] = shipped.objects;
        project.Write();
        ASSERT_TRUE(run.Start(project.ExePath()));
        ShowMainPage(run.Session);
        TAutoRunForm& page = run.Main();
        int looked = 0;
        // Only TMLabel and TMButton controls have an out look to compare against; any other
        // control is skipped and not counted.
        for (int i = 0; i < page.ControlCount(); ++i) {
            TControl* object = page.Controls(i);
            const TFont* out = nullptr;
            if (auto* label = dynamic_cast<TMLabel*>(object))
                out = &label->FontOut;
            else if (auto* button = dynamic_cast<TMButton*>(object))
                out = &button->FontOut;
            if (!out)
                continue;
            ++looked;
            // The grab before the leave is the reference. If leaving changes the drawing, the
            // control was not in its out look when the page came up.
            const QImage before = object->grab().toImage();
            const TFont& shown = object->Font();
            // The name, height, colour and style must all match. Other font properties are not
            // compared.
            EXPECT_TRUE(shown.Name == out->Name && shown.Height == out->Height && shown.Color == out->Color &&
                        shown.Style == out->Style)
                << object->Name() << " shows " << shown.Name << " " << shown.Height << " colour " << shown.Color
                << " before any hover; its out look is " << out->Name << " " << out->Height << " colour " << out->Color;
            page.MouseLeave(object);
            const QImage after = object->grab().toImage();
            EXPECT_TRUE(before == after) << object->Name() << " draws otherwise once the pointer left it";
        }
        // A template with no label or button would pass the loop without checking anything, so it
        // fails here.
        EXPECT_GT(looked, 0) << "no label or button";
    }
}

}  // namespace
