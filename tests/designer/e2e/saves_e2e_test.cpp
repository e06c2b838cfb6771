// The built designer saving and opening where work could be lost, under a virtual X server and
// driven with real mouse and key events through xdotool: the working folder tidied away under a
// change, a second designer started on a project that is open, a project changed on disc
// before a save, "No Save" followed by a cancelled Open, and Open on a folder without a project.
// Which box shows is told by its title; the text of each is checked by the unit tests of the same
// messages.
//
// Each outer test starts this same program again under xvfb-run (with the X platform), where its
// inner test does the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <filesystem>
#include <map>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/designer/e2e/TwoPageProject.h"
#include "tests/support/MessageBoxText.h"
#include "tests/support/TestApp.h"

namespace saves_e2e {
namespace {

using namespace screen_kit;
using namespace two_page_project;
namespace fs = std::filesystem;

#define SAVES_OUTER(name) SCREEN_OUTER_TEST(SavesEndToEnd, SavesOnScreen, name)

// The designer's working folder tidied away while a project of two pages is open, under a change
// made since it was saved (the main page's button dragged): the other page shows again when its
// tab is chosen, and after the folder went once more, "Save Normal and Run" saves the change
// beside the other page as it was and starts the menu, without a word.
SAVES_OUTER(AWorkingFolderThatWentLosesNoChange)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    const std::string started = StartOnTwoPageProject(run);
    ASSERT_TRUE(started.empty()) << started;
    const TEndMenuOf endMenu{run.Project.toStdString()};
    const QString subPageFile = run.Project + "/AutoRunSrc/SubPage0";
    const QString subPage = Inflated(subPageFile);
    ASSERT_TRUE(subPage.contains("Buy")) << subPage.toStdString();
    const std::vector<QPoint> tabs = TabTextCentres(kYellowRgb);
    ASSERT_EQ(tabs.size(), 2u) << "the page tabs are not seen";
    const std::optional<QRect> page = FindColourBox(kMagentaRgb, 5000);
    ASSERT_TRUE(page) << "the main page is not seen";

    // The button dragged 48 pixels right and down: Left and Top 88 on the grid of 8.
    DragBy(page->topLeft() + kButton.center(), QPoint(48, 48));
    const QRect moved = kButton.translated(48, 48).translated(page->topLeft());
    const auto buttonMoved = [&](const QImage& shot) {
        return shot.pixel(moved.center()) != kMagentaRgb && shot.pixel(kButton.translated(page->topLeft()).topLeft() +
                                                                       QPoint(4, 4)) == kMagentaRgb;
    };
    ASSERT_TRUE(buttonMoved(ScreenWhen(buttonMoved, 10000))) << "the button did not move";

    const auto noBox = [] { return MessageBoxWindow("Pelldrin", 1500).isEmpty(); };
    fs::remove_all((run.App + "/Temp").toStdString());
    ClickAt(tabs[1]);
    EXPECT_TRUE(FindColourBox(kCyanRgb, 15000)) << "the other page did not show";
    EXPECT_TRUE(noBox()) << "a message came with the other page";
    ClickAt(tabs[0]);
    ASSERT_TRUE(FindColourBox(kMagentaRgb, 15000)) << "the main page did not come back";
    EXPECT_TRUE(buttonMoved(ScreenWhen(buttonMoved, 10000))) << "the change went with the page switch";

    fs::remove_all((run.App + "/Temp").toStdString());
    FocusDesigner();
    Keys({"ctrl+t"});
    const bool menuStarted = WaitFor([] { return !XdoSearch("\\[Running\\]").isEmpty(); }, 90000);
    const QString box = MessageBoxWindow("Pelldrin", 0);
    EXPECT_TRUE(box.isEmpty()) << "the save said: " << CopiedMessageBoxText(box).toStdString();
    ASSERT_TRUE(menuStarted) << "no menu started; on screen: " << VisibleWindowTitles().toStdString();
    const QString main = Inflated(run.Project + "/AutoRunSrc/MainPage");
    EXPECT_TRUE(main.contains("Left = 88\r\n") && main.contains("Top = 88\r\n")) << main.toStdString();
    EXPECT_EQ(Inflated(subPageFile), subPage);
}

// A second designer, started from a program folder of its own on the project the first has open,
// names the first and opens nothing; the first saves as before.
SAVES_OUTER(ASecondDesignerIsToldWhoHasTheProjectOpen)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    const std::string started = StartOnTwoPageProject(run);
    ASSERT_TRUE(started.empty()) << started;
    QTemporaryDir secondFolder;
    const QString secondApp = secondFolder.path() + "/app";
    QDir().mkpath(secondApp);
    ASSERT_TRUE(QFile::copy(PELLDRIN_EXE, secondApp + "/Pelldrin.exe"));
    WriteTwoPageSettings(secondApp, run.Project);
    const auto before = FilesUnder(run.Project);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(secondApp + "/Pelldrin.exe", {});
    ASSERT_TRUE(second.waitForStarted());
    const QString box = MessageBoxWindow("Pelldrin", 30000);
    ASSERT_FALSE(box.isEmpty()) << "the second designer said nothing: " << second.readAll().toStdString();
    PressReturnIn(box);
    // It starts without the project: the wizard, left by Cancel.
    ASSERT_FALSE(WindowId("New Project Step by Step", 20000).isEmpty()) << "no wizard after the message";
    EXPECT_TRUE(PressUntilGone("New Project Step by Step", "Escape"));
    second.kill();
    second.waitForFinished();
    EXPECT_EQ(FilesUnder(run.Project), before) << PathsOf(FilesUnder(run.Project));

    FocusDesigner();
    Keys({"ctrl+s"});
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";
    const QString text = Inflated(run.Project + "/AutoRunSrc/autorun.bin");
    EXPECT_TRUE(text.contains(" TabName = SubPage0\r\n")) << text.toStdString();
}

// Another program replaces the open project on disc: Save asks first; "No" keeps what is there,
// "Yes" saves over it.
SAVES_OUTER(ASaveAsksBeforeReplacingAProjectChangedOnDisc)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    const std::string started = StartOnTwoPageProject(run);
    ASSERT_TRUE(started.empty()) << started;

    const QString theirs = QFileInfo(run.Project).path() + "/theirs";
    WriteProjectFiles(theirs, {{"MainPage", "Theirs", kCyan, ""}});
    fs::remove_all((run.Project + "/AutoRunSrc").toStdString());
    fs::rename((theirs + "/AutoRunSrc").toStdString(), (run.Project + "/AutoRunSrc").toStdString());
    const auto changed = FilesUnder(run.Project);

    FocusDesigner();
    Keys({"ctrl+s"});
    QString box = MessageBoxWindow("Confirm", 30000);
    ASSERT_FALSE(box.isEmpty()) << "the save asked nothing; the project holds " << PathsOf(FilesUnder(run.Project));
    FocusWindow(box);
    Xdo({"key", "alt+n"});
    ASSERT_TRUE(WindowGone("Confirm")) << "No did not answer";
    EXPECT_TRUE(MessageBoxWindow("Pelldrin", 1000).isEmpty()) << "an error followed No";
    EXPECT_EQ(FilesUnder(run.Project), changed) << PathsOf(FilesUnder(run.Project));

    FocusDesigner();
    Keys({"ctrl+s"});
    box = MessageBoxWindow("Confirm", 30000);
    ASSERT_FALSE(box.isEmpty()) << "the second save asked nothing";
    FocusWindow(box);
    Xdo({"key", "alt+y"});
    ASSERT_TRUE(run.EndDesignerAfterBuild()) << "Save Normal built no player";
    const QString text = Inflated(run.Project + "/AutoRunSrc/autorun.bin");
    EXPECT_TRUE(text.contains("Welcome")) << text.toStdString();
    EXPECT_FALSE(text.contains("Theirs")) << text.toStdString();
}

// A page deleted, then Open... answered "No Save" and its folder dialog cancelled: the change is
// still counted, so closing the designer asks again.
SAVES_OUTER(ClosingAsksAfterNoSaveAndACancelledOpen)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    const std::string started = StartOnTwoPageProject(run);
    ASSERT_TRUE(started.empty()) << started;
    const std::vector<QPoint> tabs = TabTextCentres(kYellowRgb);
    ASSERT_EQ(tabs.size(), 2u) << "the page tabs are not seen";
    ClickAt(tabs[1]);
    ASSERT_TRUE(FindColourBox(kCyanRgb, 15000)) << "the sub page did not show";
    FocusDesigner();
    Keys({"alt+p", "Down", "Return"});
    QString box = MessageBoxWindow("Information", 15000);
    ASSERT_FALSE(box.isEmpty()) << "Delete Current Page asked nothing";
    PressReturnIn(box);
    ASSERT_TRUE(FindColourBox(kMagentaRgb, 15000)) << "the main page did not come back";

    FocusDesigner();
    Keys({"ctrl+o"});
    ASSERT_FALSE(WindowId("Information", 15000).isEmpty()) << "Open asked nothing about the change";
    EXPECT_TRUE(ActUntilGone("Information", [] { Xdo({"key", "alt+n"}); })) << "No Save did not answer";
    ASSERT_FALSE(WindowId("Select Project Folder", 15000).isEmpty()) << "no folder dialog";
    EXPECT_TRUE(PressUntilGone("Select Project Folder", "Escape"));
    EXPECT_TRUE(FindColourBox(kMagentaRgb, 5000)) << "the project is no longer shown";

    PressCloseBox(TProgramRun::DesignerWindow());
    ASSERT_FALSE(WindowId("Information", 15000).isEmpty())
        << "closing asked nothing; the designer " << (run.Designer.state() == QProcess::Running ? "runs" : "ended");
    EXPECT_TRUE(ActUntilGone("Information", [] { Xdo({"key", "alt+c"}); })) << "Cancel did not answer";
    QThread::msleep(500);
    EXPECT_EQ(run.Designer.state(), QProcess::Running) << "Cancel let the designer close";
}

// Open... on a folder without a project: the wizard offers that folder; Cancel keeps the open
// project on screen; Finish takes the folder, and a base folder that is not there is made once
// the user agrees.
SAVES_OUTER(OpenOnAFolderWithoutAProjectOffersItToTheWizard)
{
    SCREEN_INNER_ONLY();
    TProgramRun run;
    const std::string started = StartOnTwoPageProject(run);
    ASSERT_TRUE(started.empty()) << started;
    const QString other = QFileInfo(run.Project).path() + "/other menu";
    QDir().mkpath(other);
    const QString wizard = "New Project Step by Step";
    auto openOther = [&] {
        FocusDesigner();
        Keys({"ctrl+o"});
        if (WindowId("Select Project Folder", 15000).isEmpty())
            return false;
        return AnswerFileDialog("Select Project Folder", other) && !WindowId(wizard, 15000).isEmpty();
    };

    ASSERT_TRUE(openOther()) << "no wizard; on screen: " << VisibleWindowTitles().toStdString();
    EXPECT_TRUE(PressUntilGone(wizard, "Escape"));
    EXPECT_TRUE(FindColourBox(kMagentaRgb, 10000)) << "Cancel did not keep the open project";

    ASSERT_TRUE(openOther()) << "no wizard the second time";
    EXPECT_TRUE(ActUntilGone(wizard, [] { Xdo({"key", "alt+f"}); })) << "Finish did not take the folder offered";
    FocusDesigner();
    Keys({"ctrl+s"});
    QString text = InflatedWhenItHolds(other + "/AutoRunSrc/autorun.bin", "MainPage");
    EXPECT_TRUE(text.contains(" TabName = MainPage\r\n")) << text.toStdString();

    // New Project with a base folder still to be made.
    const QString made = QFileInfo(run.Project).path() + "/made/by the wizard";
    FocusDesigner();
    Keys({"ctrl+n"});
    const std::optional<QPoint> at = WindowAt(wizard, 15000);
    ASSERT_TRUE(at) << "New Project showed no wizard";
    ClickAt(*at + QPoint(8 + 16 + 240, 48 + 24 + 10));  // the folder field
    TypeText(made, 20);
    Xdo({"key", "alt+f"});
    const QString box = MessageBoxWindow("Confirm", 15000);
    ASSERT_FALSE(box.isEmpty()) << "Finish did not ask to make the folder";
    FocusWindow(box);
    Xdo({"key", "alt+y"});
    ASSERT_TRUE(WaitFor([&] { return WindowId(wizard, 0).isEmpty(); }, 15000)) << "the wizard stayed open";
    EXPECT_TRUE(QFileInfo(made).isDir());
    FocusDesigner();
    Keys({"ctrl+s"});
    text = InflatedWhenItHolds(made + "/AutoRunSrc/autorun.bin", "MainPage");
    EXPECT_TRUE(text.contains(" TabName = MainPage\r\n")) << text.toStdString();
}

}  // namespace

}  // namespace saves_e2e
