// The built designer under a virtual X server: an object template item of 3 GB (a sparse file) in
// the user's own template folder, dragged with the real pointer from the template strip onto the
// page, is refused at once by a box that names it and its size, without the designer taking the
// file into memory; the window answers on, and the save that follows holds no new object.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where its
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <filesystem>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/MessageBoxText.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/TestApp.h"

namespace huge_template_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow
const QColor kPageRgb(255, 255, 0);
const QColor kIconRgb(0, 200, 200);  // the huge item's icon

// A group "Mine" of the user's templates with one item of 3 GB, all a hole, and a plain icon.
QString WriteHugeItem(const QString& app)
{
    const QString group = app + QString::fromUtf8("/Option/Objects/Meine Formen \u65e5");
    QDir().mkpath(group + "/ICONS");
    const QString item = group + "/Button001";
    QFile file(item);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(qint64(3) << 30))
        return {};
    QImage icon(64, 48, QImage::Format_RGB32);
    icon.fill(kIconRgb);
    icon.save(group + "/ICONS/Button001", "BMP");
    return item;
}

SCREEN_OUTER_TEST(HugeTemplateEndToEnd, HugeTemplateOnScreen, ADroppedHugeItemIsRefusedByNameAtOnce)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    const QString item = WriteHugeItem(run.App);
    ASSERT_FALSE(item.isEmpty()) << "no sparse file of 3 GB can be made here";
    ASSERT_TRUE(run.StartDesigner());
    const std::optional<QRect> page = FindColourBox(kPageRgb.rgb(), 30000);
    ASSERT_TRUE(page) << "the page never showed: " << run.Designer.readAll().toStdString();
    const std::optional<QRect> icon = FindPatch(kIconRgb, QSize(40, 30), 10000);
    ASSERT_TRUE(icon) << "the strip shows no icon";

    DragInSteps(icon->center(), page->topLeft() + QPoint(61, 45));
    QElapsedTimer clock;
    clock.start();
    // The box of the error comes bearing the program's title. A stall of half a minute, as when the
    // whole file was read, is told from a refusal on a busy machine by a wide margin.
    const QString box = MessageBoxWindow("Pelldrin", 20000);
    const qint64 tookMs = clock.elapsed();
    ASSERT_FALSE(box.isEmpty()) << "nothing was said; on screen: " << VisibleWindowTitles().toStdString();
    std::printf("the refusal showed %lld ms after the drop\n", static_cast<long long>(tookMs));
    const QString text = CopiedMessageBoxText(box);
    EXPECT_TRUE(text.contains("\"" + item + "\" is 3221225472 bytes long")) << text.toStdString();
    const int64_t peak = PeakMegabytes(run.Designer);
    EXPECT_LT(peak, 1024) << "the designer took " << peak << " MB";
    // The main window bears the same title: the box is gone when no window of it is narrower.
    PressReturnIn(box);
    ASSERT_TRUE(WaitFor([] { return MessageBoxWindow("Pelldrin", 1).isEmpty(); }, 10000)) << "the box stayed";

    // The window answers on: a save writes the page, without an object from the item.
    FocusWindow(TProgramRun::DesignerWindow());
    Xdo({"key", "--clearmodifiers", "ctrl+s"});
    EXPECT_TRUE(run.EndDesignerAfterBuild()) << "the save after the refusal built nothing";
    const QString saved = Inflated(run.Project + "/AutoRunSrc/MainPage");
    EXPECT_FALSE(saved.contains("TMButton")) << saved.toStdString();
}

}  // namespace
}  // namespace huge_template_e2e
