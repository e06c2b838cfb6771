// The built designer under a virtual X server, managed by openbox and bare, on a project in a folder
// named beyond ASCII, answering the question a save asks with the mouse, as a user does:
//
// Another program rewrites a page file, or the project file "autorun.bin", in place; Save (Ctrl+S)
// asks whether to save over it. The question's box lies above every window of the designer, the
// "Saving Project ... ..." window among them, which is not shown while the question waits. Its
// buttons are found on the screen by their captions' ink inside the box's window and clicked: No
// leaves every file as the other program left it, Yes saves the designer's project and builds the
// menu.
//
// Started on a project whose "autorun.bin" cannot be read (a FIFO, a few bytes that are no project):
// OK on the box that names it, Cancel in the New Project wizard, then Save. With the FIFO the
// designer holds a blank main page, and the save asks first, naming the folder: Esc leaves the
// question up, Enter answers No and every file stays as it was; Yes saves. With the bytes it holds
// no page: the save says there is nothing to save and writes nothing. Bare and under openbox.
//
// The outer tests start this same program again under xvfb-run (with the X platform), where the
// inner tests do the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "tests/designer/e2e/ScreenKit.h"
#include "tests/designer/e2e/TwoPageProject.h"
#include "tests/support/MessageBoxText.h"
#include "tests/support/NotRegularFiles.h"
#include "tests/support/TestApp.h"
#include "tests/support/WordInk.h"

namespace save_question_e2e {
namespace {

using namespace screen_kit;
using namespace two_page_project;

const QString kSaving = "Saving Project ... ...";

// Text ink: dark and grey, as captions are drawn; the buttons' coloured icons and the default
// button's coloured frame are no ink.
bool Dark(QRgb pixel)
{
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return qGray(pixel) < 96 && high - low < 48;
}

// Where a window's inside lies on the screen, as the X server tells it (xwininfo's absolute
// corner): xdotool's geometry of a window that a window manager framed is off by its title bar.
QRect ScreenRectOf(const QString& id)
{
    const QString info = RunTool("xwininfo", {"-id", id});
    const auto number = [&](const QString& label) {
        const QRegularExpressionMatch match = QRegularExpression(label + ":\\s+(-?\\d+)").match(info);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    const int x = number("Absolute upper-left X"), y = number("Absolute upper-left Y");
    const int width = number("Width"), height = number("Height");
    return x >= 0 && y >= 0 && width > 0 && height > 0 ? QRect(x, y, width, height) : QRect();
}

// The words written on the lowest row of ink inside the box: its buttons' captions, left to right,
// each as the rectangle of its ink. Ink more than 8 pixels apart belongs to another caption.
std::vector<QRect> ButtonCaptions(const QImage& shot, QRect box)
{
    box &= shot.rect().adjusted(0, 0, -1, -1);
    const auto rowHasInk = [&](int y) {
        for (int x = box.left() + 2; x <= box.right() - 2; ++x)
            if (Dark(shot.pixel(x, y)))
                return true;
        return false;
    };
    int bottom = box.bottom() - 2;
    while (bottom > box.top() && !rowHasInk(bottom))
        --bottom;
    // The captions' rows, with the gap a shortcut's underline leaves beneath the letters.
    int top = bottom;
    for (int y = bottom - 1; y > box.top() && top - y <= 3; --y)
        if (rowHasInk(y))
            top = y;
    std::vector<QRect> captions;
    int lastInk = -100;
    for (int x = box.left() + 2; x <= box.right() - 2; ++x) {
        bool ink = false;
        for (int y = top; y <= bottom && !ink; ++y)
            ink = Dark(shot.pixel(x, y));
        if (!ink)
            continue;
        if (x - lastInk > 8)
            captions.emplace_back(x, top, 1, bottom - top + 1);
        else
            captions.back().setRight(x);
        lastInk = x;
    }
    return captions;
}

// Where the box of that title shows the button of that caption ("Yes" or "No") on the screen: the
// caption of the two whose ink matches the word better than the other word; nothing when the box
// or two captions do not show. `seen` tells what was found instead, and the screen is kept.
std::optional<QPoint> ButtonOnScreen(const QString& title, const QString& caption, std::string& seen)
{
    const QString id = MessageBoxWindow(title, 20000);
    if (id.isEmpty()) {
        seen = "no \"" + title.toStdString() + "\" box; on screen: " + VisibleWindowTitles().toStdString();
        return std::nullopt;
    }
    const QRect box = ScreenRectOf(id);
    if (box.isEmpty()) {
        seen = "xwininfo tells nothing of the box: " + RunTool("xwininfo", {"-id", id}).toStdString();
        return std::nullopt;
    }
    AwaitStill(box);
    const QImage shot = ScreenShot();
    const std::vector<QRect> captions = ButtonCaptions(shot, box);
    const QString other = caption == "Yes" ? "No" : "Yes";
    const QFont font;
    for (const QRect& words : captions) {
        const QImage ink = InkPicture(shot, words, Dark);
        if (captions.size() == 2 && InkOverlap(ink, WordInk(font, caption)) > InkOverlap(ink, WordInk(font, other)))
            return words.center();
    }
    const QString file = QDir::tempPath() + "/pelldrin-save-question.png";
    shot.save(file);
    seen = std::to_string(captions.size()) + " captions in the box at " + std::to_string(box.x()) + "," +
           std::to_string(box.y()) + " " + std::to_string(box.width()) + "x" + std::to_string(box.height()) + " (" +
           file.toStdString() + ")";
    return std::nullopt;
}

// Presses Ctrl+S in the designer and answers the question by a click on that button; the box is
// gone afterwards, and the saving window did not show while it asked.
void SaveAnsweringByMouse(const QString& caption)
{
    FocusDesigner();
    Keys({"ctrl+s"});
    std::string seen;
    const std::optional<QPoint> button = ButtonOnScreen("Confirm", caption, seen);
    ASSERT_TRUE(button) << "the save's question shows no " << caption.toStdString() << " button: " << seen;
    EXPECT_TRUE(VisibleWindowIds(kSaving).isEmpty()) << "the saving window shows while the question waits";
    ClickAt(*button);
    ASSERT_TRUE(WindowGone("Confirm")) << "a click on " << caption.toStdString() << " left the question up";
}

// Writes `bytes` over the file in place, as another program that keeps the file does.
void RewriteInPlace(const QString& path, const std::string& bytes)
{
    struct stat was {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &was), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    file.close();
    struct stat is {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &is), 0);
    ASSERT_EQ(is.st_ino, was.st_ino) << "the file was replaced, not rewritten in place";
}

// Waits until the saved project passes `saved` and the menu's player is built beside it: a save
// builds the player, which takes an instrumented designer on two busy cores over 30 s.
bool SavedAndBuilt(const TProgramRun& run, const std::function<bool()>& saved)
{
    return WaitFor([&] { return QFile::exists(run.Project + "/autorun.exe") && saved(); }, 60000);
}

// The designer started on the two-page project in a folder named beyond ASCII, under openbox.
std::string StartBeyondAscii(TProgramRun& run)
{
    run.Project = QFileInfo(run.App).path() + QString::fromUtf8("/Projekt Men\u00fc \u65e5\u672c");
    run.Player.setWorkingDirectory(run.Project);
    return StartOnTwoPageProject(run);
}

// Saves twice after another program rewrote `file`: answered No, the save leaves every file as that
// program left it; answered Yes, it saves the designer's own over it (`file` then holds `ours`, not
// `theirs`) and builds the menu.
void NoKeepsTheirsYesSavesOurs(const TProgramRun& run, const QString& file, const QString& ours, const QString& theirs)
{
    const auto changed = FilesUnder(run.Project);
    ASSERT_NO_FATAL_FAILURE(SaveAnsweringByMouse("No"));
    EXPECT_TRUE(MessageBoxWindow("Pelldrin", 1000).isEmpty()) << "an error followed No";
    EXPECT_EQ(FilesUnder(run.Project), changed) << PathsOf(FilesUnder(run.Project));

    ASSERT_NO_FATAL_FAILURE(SaveAnsweringByMouse("Yes"));
    QString text;
    EXPECT_TRUE(SavedAndBuilt(run, [&] { return (text = Inflated(file)).contains(ours); }))
        << "Yes saved nothing or built no menu; " << file.toStdString() << " holds " << text.toStdString();
    EXPECT_FALSE(text.contains(theirs)) << text.toStdString();
}

#define SAVE_QUESTION_OUTER(name) SCREEN_OUTER_TEST(SaveQuestionEndToEnd, SaveQuestionOnScreen, name)

// The main page's file rewritten by another program: No keeps it as that program left it, Yes saves
// the designer's page over it.
void APageFileRewritten()
{
    TProgramRun run;
    const std::string started = StartBeyondAscii(run);
    ASSERT_TRUE(started.empty()) << started;
    const QString pageFile = run.Project + "/AutoRunSrc/MainPage";
    ASSERT_NO_FATAL_FAILURE(RewriteInPlace(pageFile, Compressed(ButtonEntry("Theirs", QRect(200, 40, 90, 30), "Welcome"))));
    NoKeepsTheirsYesSavesOurs(run, pageFile, "Caption = 'Go'", "Theirs");
}

SAVE_QUESTION_OUTER(APageFileRewrittenIsAnsweredByMouse)
{
    SCREEN_INNER_ONLY();
    APageFileRewritten();
}

SAVE_QUESTION_OUTER(APageFileRewrittenIsAnsweredByMouseUnderOpenbox)
{
    SCREEN_INNER_ONLY();
    UnderOpenbox(APageFileRewritten);
}

// The project file rewritten by another program, its sub page renamed there: No keeps it as that
// program left it, Yes saves the designer's project over it.
SAVE_QUESTION_OUTER(TheProjectFileRewrittenIsAnsweredByMouseUnderOpenbox)
{
    SCREEN_INNER_ONLY();
    UnderOpenbox([] {
        TProgramRun run;
        const std::string started = StartBeyondAscii(run);
        ASSERT_TRUE(started.empty()) << started;
        const QString projectFile = run.Project + "/AutoRunSrc/autorun.bin";
        const QString ours = Inflated(projectFile);
        ASSERT_TRUE(ours.contains("Products")) << ours.toStdString();
        QString theirs = ours;
        theirs.replace("Products", "Rewritten");
        ASSERT_NO_FATAL_FAILURE(RewriteInPlace(projectFile, Compressed(theirs.toLatin1().toStdString())));
        NoKeepsTheirsYesSavesOurs(run, projectFile, "Products", "Rewritten");
    });
}

const QString kWizard = "New Project Step by Step";

// The two-page project in a folder named beyond ASCII, with the designer's settings naming it,
// ready for `spoil` to put something unreadable in place of its project file.
std::string WriteProjectBeyondAscii(TProgramRun& run)
{
    if (!run.Ready())
        return "the run's folders could not be made";
    run.Project = QFileInfo(run.App).path() + QString::fromUtf8("/Projekt Men\u00fc \u65e5\u672c");
    run.Player.setWorkingDirectory(run.Project);
    WriteTwoPageProject(run.Project);
    WriteTwoPageSettings(run.App, run.Project);
    return {};
}

// Starts the designer of the run on its unreadable project as a user meets it: OK on the box that
// names the project file, then Cancel in the New Project wizard that follows. What went wrong, or
// nothing.
std::string StartAndCancelTheWizard(TProgramRun& run)
{
    if (!run.StartDesigner())
        return "the designer did not start";
    const QString box = MessageBoxWindow("Pelldrin", 30000);
    if (box.isEmpty())
        return "no box named the project file: " + run.Designer.readAll().toStdString();
    // A key sent as the box opens may be lost on a busy machine: pressed again while it shows.
    for (int i = 0; i < 3 && VisibleWindowIds("Pelldrin").contains(box); ++i) {
        PressReturnIn(box);
        WaitFor([&] { return !VisibleWindowIds("Pelldrin").contains(box); }, 5000);
    }
    if (VisibleWindowIds("Pelldrin").contains(box))
        return "OK left the box up";
    if (WindowId(kWizard, 30000).isEmpty())
        return "no wizard after the box; on screen: " + VisibleWindowTitles().toStdString();
    if (!PressUntilGone(kWizard, "Escape"))
        return "Cancel left the wizard open";
    // The wizard comes while the designer starts, before its window shows: keys sent before then
    // would reach no window.
    if (!WaitFor([] { return !TProgramRun::DesignerWindow().isEmpty(); }, 30000))
        return "no designer window after the wizard; on screen: " + VisibleWindowTitles().toStdString();
    return {};
}

// Every name under the folder, the FIFO among them, for a comparison beside FilesUnder.
QStringList NamesUnder(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// A FIFO in place of the project file: the save asks, naming the folder; Esc leaves the question
// up and Enter answers No, each leaving every file as it was; Yes saves the blank main page.
void AFifoInPlaceOfTheProjectFile()
{
    TProgramRun run;
    const std::string written = WriteProjectBeyondAscii(run);
    ASSERT_TRUE(written.empty()) << written;
    const QString projectFile = run.Project + "/AutoRunSrc/autorun.bin";
    ASSERT_TRUE(PutNotRegular(NotRegular::Fifo, QFile::encodeName(projectFile).toStdString()));
    const FifoReaderWatch watch(QFile::encodeName(projectFile).toStdString());
    const auto files = FilesUnder(run.Project);
    const QStringList names = NamesUnder(run.Project);
    const std::string started = StartAndCancelTheWizard(run);
    ASSERT_TRUE(started.empty()) << started;

    FocusDesigner();
    Keys({"ctrl+s"});
    const QString box = MessageBoxWindow("Confirm", 20000);
    ASSERT_FALSE(box.isEmpty()) << "the save asked nothing; on screen: " << VisibleWindowTitles().toStdString()
                                << (watch.Opened() ? "; the designer opened the FIFO" : "") << "; the designer "
                                << (run.Designer.state() == QProcess::NotRunning ? "ended" : "runs") << " and said: "
                                << run.Designer.readAll().toStdString() << "; its files: " << PathsOf(FilesUnder(run.Project));
    const QString said = CopiedMessageBoxText(box);
    EXPECT_TRUE(said.contains("\"" + run.Project + "\" was not opened in this designer")) << said.toStdString();
    FocusWindow(box);
    Xdo({"key", "Escape"});
    QThread::msleep(1000);
    EXPECT_TRUE(VisibleWindowIds("Confirm").contains(box)) << "Esc answered the question";
    EXPECT_EQ(FilesUnder(run.Project), files) << PathsOf(FilesUnder(run.Project));
    FocusWindow(box);
    Xdo({"key", "Return"});
    ASSERT_TRUE(WindowGone("Confirm")) << "Enter left the question up";
    EXPECT_TRUE(MessageBoxWindow("Pelldrin", 1000).isEmpty()) << "an error followed No";
    EXPECT_EQ(FilesUnder(run.Project), files) << PathsOf(FilesUnder(run.Project));
    EXPECT_EQ(NamesUnder(run.Project), names) << NamesUnder(run.Project).join(' ').toStdString();
    EXPECT_FALSE(watch.Opened()) << "the designer opened the FIFO";

    ASSERT_NO_FATAL_FAILURE(SaveAnsweringByMouse("Yes"));
    QString text;
    EXPECT_TRUE(SavedAndBuilt(run, [&] {
        // Read only once it is a file: a reader of the FIFO would wait.
        return std::filesystem::is_regular_file(QFile::encodeName(projectFile).toStdString()) &&
               (text = Inflated(projectFile)).contains(" PageName = Main Page\r\n");
    })) << "Yes saved nothing or built no menu; the project file holds " << text.toStdString();
    EXPECT_FALSE(Inflated(run.Project + "/AutoRunSrc/MainPage").contains("Caption = 'Go'"));
}

// A few bytes that are no project in place of the project file: the designer holds no page, and
// Save Normal and Save Single Executable each say there is nothing to save, ask nothing and write
// nothing.
void BytesInPlaceOfTheProjectFile()
{
    TProgramRun run;
    const std::string written = WriteProjectBeyondAscii(run);
    ASSERT_TRUE(written.empty()) << written;
    platform::WriteFileBytes(QFile::encodeName(run.Project + "/AutoRunSrc/autorun.bin").toStdString(), "no project");
    const auto files = FilesUnder(run.Project);
    const std::string started = StartAndCancelTheWizard(run);
    ASSERT_TRUE(started.empty()) << started;

    for (const QString key : {"ctrl+s", "ctrl+m"}) {
        FocusDesigner();
        Keys({key});
        const QString box = MessageBoxWindow("Pelldrin", 20000);
        ASSERT_FALSE(box.isEmpty()) << key.toStdString() << " said nothing; on screen: "
                                    << VisibleWindowTitles().toStdString();
        const QString said = CopiedMessageBoxText(box);
        EXPECT_TRUE(said.contains("There is no page to save, so nothing was saved in \"" + run.Project + "\""))
            << said.toStdString();
        EXPECT_TRUE(VisibleWindowIds("Confirm").isEmpty()) << key.toStdString() << " asked a question";
        for (int i = 0; i < 3 && VisibleWindowIds("Pelldrin").contains(box); ++i) {
            PressReturnIn(box);
            WaitFor([&] { return !VisibleWindowIds("Pelldrin").contains(box); }, 5000);
        }
        EXPECT_FALSE(VisibleWindowIds("Pelldrin").contains(box)) << "OK left the box up";
        EXPECT_EQ(FilesUnder(run.Project), files) << key.toStdString() << ": " << PathsOf(FilesUnder(run.Project));
    }
}

#define REFUSED_OUTER(name) SCREEN_OUTER_TEST(RefusedProjectEndToEnd, RefusedProjectOnScreen, name)

REFUSED_OUTER(AFifoInPlaceOfTheProjectFileAsksBeforeASave)
{
    SCREEN_INNER_ONLY();
    AFifoInPlaceOfTheProjectFile();
}

REFUSED_OUTER(BytesInPlaceOfTheProjectFileSaveNothing)
{
    SCREEN_INNER_ONLY();
    BytesInPlaceOfTheProjectFile();
}

REFUSED_OUTER(UnderOpenboxAFifoInPlaceOfTheProjectFileAsksBeforeASave)
{
    SCREEN_INNER_ONLY();
    UnderOpenbox(AFifoInPlaceOfTheProjectFile);
}

REFUSED_OUTER(UnderOpenboxBytesInPlaceOfTheProjectFileSaveNothing)
{
    SCREEN_INNER_ONLY();
    UnderOpenbox(BytesInPlaceOfTheProjectFile);
}

}  // namespace

}  // namespace save_question_e2e
