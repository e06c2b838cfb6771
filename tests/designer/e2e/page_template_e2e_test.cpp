// A page added from a page template in the built designer, under a virtual X server and driven
// with real mouse and key events through xdotool, saved, then played by the built player: the new
// page's window shows the template's objects.
//
// The designer's folder holds one splash screen template: a cyan page with a button. The project
// has only its main page, so the new page dialog offers "Splash Screen" first; "Select From
// Template.." opens the gallery on the splash screen group, where the template is chosen. Saving
// writes the page and builds the player, which shows the splash page before the main page.
#include "objects/MyButton.h"
#include "project/PageTemplate.h"
#include "project/TemplateFiles.h"
#include "project/TemplateIcon.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace page_template_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kMainColor = TColor(0xFF00FF);       // magenta
constexpr TColor kTemplateColor = TColor(0xFFFF00);   // cyan
const QRgb kMainRgb = qRgb(255, 0, 255);
const QRgb kTemplateRgb = qRgb(0, 255, 255);
const QRect kButton(40, 48, 96, 32);

// A splash screen template of our own: 360 x 240, frameless, flat cyan, one button, shown long
// enough to be looked at.
void WriteSplashTemplate(const QString& app)
{
    TPageSettings page = NewPageSettings(TPageDefaults::Folder);
    page.PageName = "Splash";
    page.TabName = "SplashPage";
    page.Caption = "Splash";
    page.Width = 360;
    page.Height = 240;
    page.BackColor = kTemplateColor;
    page.GradualStyle = "None";
    page.BorderStyle = "None";
    page.PageShape = "Normal";
    page.Staytime = 60;
    page.ClickContinue = false;
    page.FadeIn = false;
    page.FadeOut = false;
    page.Shadow = false;
    page.StartAction = "None";
    const AnsiString group = PageGroupFolder(app.toStdString(), "Splash Screen");
    platform::ForceDirectories(group + "\\ICONS");
    WriteCompressedText(group + "\\001", PageBlockText(page) + ButtonEntry("From template", kButton, "Splash"));
    QImage picture(360, 240, QImage::Format_RGB32);
    picture.fill(QColor(kTemplateRgb));
    SaveTemplateIcon(group + "\\ICONS\\001", FramedTemplateIcon(MakeThumbnail(picture, kPageIconSize), kPageIconSize));
}

TEST(TemplateEndToEnd, APageAddedFromATemplateIsSavedAndPlayedWithItsObjects)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("TemplateOnScreen.*");
}

TEST(TemplateOnScreen, AddFromTemplateSaveAndPlay)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by TemplateEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kMainColor, "");
    WriteSplashTemplate(run.App);
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kMainRgb, 30000)) << "the main page never showed: " << run.Designer.readAll().toStdString();
    const QString window = TProgramRun::DesignerWindow();
    ASSERT_FALSE(window.isEmpty());

    // Page > Add Page: the new page dialog, "Splash Screen" preselected.
    Xdo({"windowfocus", "--sync", window});
    Xdo({"key", "--clearmodifiers", "alt+p"});
    QThread::msleep(400);
    Xdo({"key", "Return"});
    const std::optional<QPoint> newPage = WindowAt("New Page", 15000);
    ASSERT_TRUE(newPage) << "no new page dialog";
    // "Select From Template.." in the "Create Page" group, then OK.
    ClickAt(*newPage + QPoint(208 + 16 + 8, 8 + 60 + 8));
    Xdo({"key", "Return"});

    // The gallery on the splash screen group: its first item's icon, then OK.
    const std::optional<QPoint> gallery = WindowAt("Page Template", 15000);
    ASSERT_TRUE(gallery) << "no page template gallery";
    QThread::msleep(500);
    ClickAt(*gallery + QPoint(70, 13 + 30 + 60));
    Xdo({"key", "Return"});

    // The splash page is shown in the designer; "Save Normal" writes it and builds the player.
    ASSERT_TRUE(FindColourBox(kTemplateRgb, 15000)) << "the page from the template is not shown";
    Xdo({"windowfocus", "--sync", window});
    Xdo({"key", "--clearmodifiers", "ctrl+s"});
    const QString text = InflatedWhenItHolds(run.Project + "/AutoRunSrc/SplashPage", "From template");
    EXPECT_TRUE(text.contains("Caption = 'From template'")) << text.toStdString();
    const QString projectText = Inflated(run.Project + "/AutoRunSrc/autorun.bin");
    EXPECT_TRUE(projectText.contains(" TabName = SplashPage\r\n")) << projectText.toStdString();
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";

    // The built player shows the splash page first, with the template's button on it.
    run.StartPlayer();
    const std::optional<QRect> played = FindColourBox(kTemplateRgb, 30000);
    ASSERT_TRUE(played) << "the player showed no splash page";
    EXPECT_EQ(played->size(), QSize(360, 240));
    const QImage shot = ScreenShot();
    const QPoint p = played->topLeft();
    EXPECT_NE(shot.pixel(p + kButton.center()), kTemplateRgb) << "the template's button";
    EXPECT_EQ(shot.pixel(p + QPoint(kButton.right() + 8, kButton.center().y())), kTemplateRgb) << "the page beside it";
}

}  // namespace

}  // namespace page_template_e2e
