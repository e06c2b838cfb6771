// A question stands over the dialog it came from under every window manager, in the built designer
// under a virtual X server, driven by mouse and keys through xdotool: the start action "Open
// File/Run Program", its "..." (the small "File" dialog), that dialog's "..." and a file from
// outside the project bring "File not In CdRom Directory, copy it?". Each window is transient for
// the window it came from and lies above it; the question is answered by a click on its OK, the
// folder picker comes over the File dialog, and the file is copied into the project.
//
// The outer tests start this same program again under xvfb-run (with the X platform), where the
// inner test does the work under one window manager; the inner tests skip when not run that way.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"
#include "tests/support/XStacking.h"

namespace transient_windows_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow: found nowhere else on the screen
const QRgb kPageRgb = qRgb(255, 255, 0);

// Where the OK of an OK/Cancel question lies, from the box's bottom-right corner: a box of the
// same buttons laid out here, by the same style and fonts, with the row the designer's boxes keep
// below their buttons to leave room for their title.
QPoint OkFromBottomRight()
{
    QMessageBox box(QMessageBox::Information, "Information", "File not In CdRom Directory, copy it?",
                    QMessageBox::Ok | QMessageBox::Cancel);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
    // Laid out as it is shown, never mapped on the screen.
    box.setAttribute(Qt::WA_DontShowOnScreen);
    box.show();
    QApplication::processEvents();
    const QAbstractButton* ok = box.button(QMessageBox::Ok);
    const QPoint offset = QPoint(box.width(), box.height()) - ok->mapTo(&box, ok->rect().center());
    box.hide();
    return offset;
}

// The window of that title and where its own area lies, once the window stays in one place (a
// window manager may still move a window it has just mapped); an empty area when none showed
// within the time.
std::pair<QString, QRect> SettledWindow(const QString& title, int timeoutMs = 15000)
{
    const QString id = WindowId(title, timeoutMs);
    TXDisplay x;
    QRect area = x.Area(id);
    for (int i = 0; i < 20 && !id.isEmpty(); ++i) {
        QThread::msleep(300);
        const QRect now = x.Area(id);
        if (now == area)
            break;
        area = now;
    }
    return {id, id.isEmpty() ? QRect() : area};
}

// Each window is transient for the one before it and lies above it.
void ExpectEachOverTheOneBefore(const std::vector<std::pair<const char*, QString>>& chain)
{
    TXDisplay x;
    ASSERT_TRUE(x.Open());
    for (size_t i = 1; i < chain.size(); ++i) {
        const auto& [name, id] = chain[i];
        const auto& [openerName, opener] = chain[i - 1];
        EXPECT_EQ(x.TransientFor(id), opener) << name << " is not transient for " << openerName;
        EXPECT_GT(x.StackingIndex(id), x.StackingIndex(opener)) << name << " lies below " << openerName;
    }
}

void QuestionAnsweredOverTheFileDialog(EWindowManager wm)
{
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    QTemporaryDir outside;
    const QString chosen = outside.filePath("notes.txt");
    platform::WriteFileBytes(chosen.toStdString(), "notes from outside\r\n");
    UnderWindowManager(wm, [&] {
        ASSERT_TRUE(run.StartDesigner());
        ASSERT_TRUE(FindColourBox(kPageRgb, 30000)) << "the page never showed: " << run.Designer.readAll().toStdString();
        const QString designer = TProgramRun::DesignerWindow();
        ASSERT_FALSE(designer.isEmpty());

        // Edit > Start Action, "Open File/Run Program" (one down from "None"), then its "...".
        ASSERT_TRUE(OpenStartActionEditor(designer)) << "no action editor: " << VisibleWindowTitles().toStdString();
        const auto [editor, editorArea] = SettledWindow("Start Action");
        ASSERT_FALSE(editorArea.isEmpty());
        Xdo({"windowfocus", "--sync", editor});
        Xdo({"key", "Down"});
        QThread::msleep(200);
        ClickAt(editorArea.topLeft() + QPoint(424 + 12, 40 + 10));
        const auto [fileDialog, fileArea] = SettledWindow("File");
        ASSERT_FALSE(fileArea.isEmpty()) << "no File dialog: " << VisibleWindowTitles().toStdString();

        // The File dialog's "..." and the outside file bring the question.
        ClickAt(fileArea.topLeft() + QPoint(346 + 12, 16 + 10));
        ASSERT_FALSE(WindowId("Open", 15000).isEmpty()) << "no file picker: " << VisibleWindowTitles().toStdString();
        ASSERT_TRUE(AnswerFileDialog("Open", chosen)) << VisibleWindowTitles().toStdString();
        const auto [question, box] = SettledWindow("Information");
        ASSERT_FALSE(box.isEmpty()) << "no copy question: " << VisibleWindowTitles().toStdString();
        ExpectEachOverTheOneBefore(
            {{"the designer", designer}, {"the action editor", editor}, {"the File dialog", fileDialog}, {"the question", question}});

        // OK, by mouse: the folder picker comes over the File dialog, and its OK copies the file.
        ClickAt(box.topLeft() + QPoint(box.width(), box.height()) - OkFromBottomRight());
        EXPECT_TRUE(WindowGone("Information")) << "the question did not answer a click on its OK";
        const QString picker = WindowId("Select Folder", 15000);
        ASSERT_FALSE(picker.isEmpty()) << "OK brought no folder picker: " << VisibleWindowTitles().toStdString();
        ExpectEachOverTheOneBefore({{"the File dialog", fileDialog}, {"the folder picker", picker}});
        ASSERT_TRUE(PressUntilGone("Select Folder", "Return")) << VisibleWindowTitles().toStdString();
        EXPECT_TRUE(WaitFor([&] { return QFile::exists(run.Project + "/notes.txt"); }, 10000))
            << "the file was not copied into the project: " << PathsOf(FilesUnder(run.Project));
    });
}

}  // namespace

// The outer tests, one window manager each.
TEST(TransientWindowsEndToEnd, UnderOpenbox)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("TransientWindowsOnScreen.UnderOpenbox");
}

TEST(TransientWindowsEndToEnd, UnderIcewm)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("TransientWindowsOnScreen.UnderIcewm");
}

TEST(TransientWindowsEndToEnd, UnderFluxbox)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("TransientWindowsOnScreen.UnderFluxbox");
}

TEST(TransientWindowsOnScreen, UnderOpenbox)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by TransientWindowsEndToEnd";
    QuestionAnsweredOverTheFileDialog(EWindowManager::Openbox);
}

TEST(TransientWindowsOnScreen, UnderIcewm)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by TransientWindowsEndToEnd";
    QuestionAnsweredOverTheFileDialog(EWindowManager::IceWM);
}

TEST(TransientWindowsOnScreen, UnderFluxbox)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by TransientWindowsEndToEnd";
    QuestionAnsweredOverTheFileDialog(EWindowManager::Fluxbox);
}

}  // namespace transient_windows_e2e
