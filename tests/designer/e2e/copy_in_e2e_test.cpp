// Copying a file from outside into the project, in the built designer under a virtual X server,
// driven by keys and mouse through xdotool: the page's start action is given an outside
// "readme.txt" while the project already holds a different "readme.txt". The copy asks before it
// replaces the project's file; No copies the chosen file under a name of its own, which the action
// then names, and the project's file keeps its bytes.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace copy_in_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow: found nowhere else on the screen
const QRgb kPageRgb = qRgb(255, 255, 0);

QString FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("(missing)");
}

// Answers the window of that title with `key` once it shows; false when it never showed or stayed.
bool Answer(const QString& title, const QString& key)
{
    return !WindowId(title, 15000).isEmpty() && PressUntilGone(title, key);
}

}  // namespace

TEST(CopyInEndToEnd, AnOutsideFileOfTheProjectFilesNameIsNotCopiedOverIt)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("CopyInOnScreen.*", 1);
}

TEST(CopyInOnScreen, TheStartActionsFileCopiedUnderANameOfItsOwn)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by CopyInEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    const QString own = run.Project + "/readme.txt", renamed = run.Project + "/readme (2).txt";
    platform::WriteFileBytes(own.toStdString(), "the project's own readme\r\n");
    QTemporaryDir outside;
    const QString chosen = outside.filePath("readme.txt");
    platform::WriteFileBytes(chosen.toStdString(), "a readme from outside\r\n");
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kPageRgb, 30000)) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QString window = TProgramRun::DesignerWindow();
    ASSERT_FALSE(window.isEmpty());

    // Edit > Start Action, "Print File" (two down from "None"), then "..." and the outside file.
    const std::optional<QPoint> editor = OpenStartActionEditor(window);
    ASSERT_TRUE(editor) << "no action editor";
    Xdo({"key", "Down"});
    QThread::msleep(200);
    Xdo({"key", "Down"});
    QThread::msleep(200);
    ClickAt(*editor + QPoint(424 + 12, 40 + 10));
    ASSERT_FALSE(WindowId("Open", 10000).isEmpty()) << "no file picker: " << VisibleWindowTitles().toStdString();
    ASSERT_TRUE(AnswerFileDialog("Open", chosen)) << VisibleWindowTitles().toStdString();

    // "File not In CdRom Directory, copy it?" OK, then the folder picker's OK on the project folder.
    ASSERT_TRUE(Answer("Information", "Return")) << "no copy question: " << VisibleWindowTitles().toStdString();
    ASSERT_TRUE(Answer("Select Folder", "Return")) << "no folder picker: " << VisibleWindowTitles().toStdString();

    // The question about the project's own file; until it is answered nothing is replaced.
    ASSERT_FALSE(WindowId("Confirm", 15000).isEmpty())
        << "no question before replacing the project's file; on screen: " << VisibleWindowTitles().toStdString()
        << "; the project's readme.txt now reads: " << FileText(own).toStdString();
    EXPECT_EQ(FileText(own), "the project's own readme\r\n");
    ASSERT_TRUE(PressUntilGone("Confirm", "alt+n")) << VisibleWindowTitles().toStdString();
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(renamed); }, 10000)) << "no copy under a name of its own";
    EXPECT_EQ(FileText(renamed), "a readme from outside\r\n");
    EXPECT_EQ(FileText(own), "the project's own readme\r\n") << "the project's file was replaced";

    // The action names the copy.
    ASSERT_FALSE(WindowId("Start Action", 5000).isEmpty());
    ASSERT_TRUE(PressUntilGone("Start Action", "Return")) << VisibleWindowTitles().toStdString();
    QString text;
    for (int press = 0; press < 3 && !text.contains("readme (2).txt"); ++press) {
        Xdo({"windowfocus", "--sync", window});
        Xdo({"key", "--clearmodifiers", "ctrl+s"});
        text = InflatedWhenItHolds(run.Project + "/AutoRunSrc/autorun.bin", "readme (2).txt");
    }
    EXPECT_TRUE(text.contains("StartAction = Print File")) << text.toStdString();
    EXPECT_TRUE(text.contains("\\readme (2).txt")) << text.toStdString();
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

}  // namespace copy_in_e2e
