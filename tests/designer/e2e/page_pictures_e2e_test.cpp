// The built designer under a virtual X server, opening a page of forty picture objects that show
// one 4096 x 4096 PNG (64 MB of pixels once decoded): every object shows it, and the designer holds
// it once: it takes little more memory than for a page of one such object (forty copies were
// 755 MB).
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "objects/MyImage.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SolidPng.h"
#include "tests/support/TestApp.h"

namespace page_pictures_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow: found nowhere else on the screen
const QColor kPageRgb(255, 255, 0);
const QColor kPictureRgb(200, 30, 30);
constexpr int kPictures = 40;

AnsiString PictureEntries(int count)
{
    TPNGObject png;
    TMemoryStream stream(solid_png::SolidPng(4096, 4096, kPictureRgb.red(), kPictureRgb.green(), kPictureRgb.blue()));
    png.LoadFromStream(stream);
    AnsiString entries;
    TForm holder(nullptr);
    for (int i = 0; i < count; ++i) {
        auto* image = new TMImage(&holder);
        image->SetName("Image" + std::to_string(i + 1));
        image->SetParent(&holder);
        image->SetBounds(16 + 8 * i, 40, 6, 60);
        image->SetDisplayStyle("Stretch");
        image->Picture().SetGraphic(&png);
        entries += PageObjectEntry(*image, "Welcome") + "\r\n";
    }
    return entries;
}

TEST(PagePicturesEndToEnd, FortyObjectsOfOneLargePictureHoldItOnce)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("PagePicturesOnScreen.*");
}

TEST(PagePicturesOnScreen, FortyObjectsOfOneLargePictureHoldItOnce)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by PagePicturesEndToEnd";
    TestAppWithObjects();
    // The designer's peak with the page open and its last picture on the screen.
    const auto peakShowing = [](int pictures) -> int64_t {
        TProgramRun run;
        EXPECT_TRUE(run.Ready());
        WriteOnePageProject(run.App, run.Project, kPageColor, PictureEntries(pictures));
        EXPECT_TRUE(run.StartDesigner());
        const std::optional<QRect> page = FindColourBox(kPageRgb.rgb(), 30000);
        EXPECT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
        if (!page)
            return -1;
        const QPoint last = page->topLeft() + QPoint(16 + 8 * (pictures - 1) + 3, 70);
        QColor seen;
        EXPECT_TRUE(WaitFor([&] { return (seen = ScreenShot().pixelColor(last)) == kPictureRgb; }, 30000))
            << "the last of " << pictures << " pictures shows " << seen.name().toStdString();
        return PeakMegabytes(run.Designer);
    };
    const int64_t one = peakShowing(1);
    const int64_t forty = peakShowing(kPictures);
    ASSERT_GT(one, 0);
    ASSERT_GT(forty, 0);
    EXPECT_LT(forty - one, 200) << "one picture: " << one << " MB, forty objects showing it: " << forty << " MB";
}

}  // namespace

}  // namespace page_pictures_e2e
