// The class library's dialogs as a user meets them in the built designer, under a virtual X server
// and driven with real mouse and key events through xdotool.
//
// A Yes/No question has no answer but its buttons: Esc and the close box leave it open and change
// nothing; only Yes acts. The question used is the object library's "Delete template group item",
// whose Yes deletes the template's file.
//
// The action editor (Edit > Start Action) shows the designer's icon; with the action "None" its
// "..." button is disabled and draws its dots grey, with "Print File" dark; the file picker of
// "..." opens in the project folder even when the folder is written in the system's backslash
// form, so a file name typed there is found, taken and saved as the page's start action.
//
// The splash shows the designer's icon, and its product name, asked for in "Impact" (which the
// machine lacks, and which fontconfig answers with a dingbat face once fonts-urw-base35 is
// installed), forms letters: its ink matches the same word drawn in a sans-serif face.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner tests do the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include <csignal>

#include "classlib/ComponentText.h"
#include "objects/MyLabel.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"
#include "tests/support/WordInk.h"

namespace dialogs_e2e {
namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow: found nowhere else on the screen
const QRgb kPageRgb = qRgb(255, 255, 0);
const QColor kIconRgb(0, 200, 200);  // the stored template's icon
const QRgb kDiscRgb = qRgb(40, 96, 200);  // the disc of the designer's own icon

// An object template group "Labels" beside the designer with one label template; returns the
// template's file.
QString WriteLabelTemplate(const QString& app)
{
    const AnsiString labels = app.toStdString() + "/Option/Objects/Labels";
    platform::ForceDirectories(labels + "/ICONS");
    TForm holder(nullptr);
    auto* label = new TMLabel(&holder);
    label->SetName("Label7");
    label->SetParent(&holder);
    label->SetCaption("Kept");
    label->SetBounds(10, 10, 90, 20);
    platform::WriteFileBytes(labels + "/Label001", Compressed(ComponentToText(*label)));
    QImage icon(64, 48, QImage::Format_RGB32);
    icon.fill(kIconRgb);
    icon.save(QString::fromStdString(labels + "/ICONS/Label001"), "BMP");
    return QString::fromStdString(labels + "/Label001");
}

// Right click on the template's icon, then the pop-up menu's one item: the delete question.
QString AskToDeleteTheTemplate(QPoint icon)
{
    Xdo({"mousemove", "--sync", QString::number(icon.x()), QString::number(icon.y())});
    QThread::msleep(150);
    Xdo({"click", "3"});
    QThread::msleep(400);
    Xdo({"key", "Down", "Return"});
    return WindowId("Information", 10000);
}

// How many pixels of the rectangle have exactly that colour.
int CountColour(const QImage& shot, QRect area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += shot.valid(x, y) && shot.pixel(x, y) == colour;
    return count;
}

// The darkest grey level in the rectangle.
int DarkestGrey(const QImage& shot, QRect area)
{
    int darkest = 255;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (shot.valid(x, y))
                darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    return darkest;
}

TEST(DialogsEndToEnd, TheClassLibraryDialogsBehaveOnScreen)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("DialogsOnScreen.*", 3);
}

TEST(DialogsOnScreen, EscAndTheCloseBoxOnAYesNoQuestionChangeNothing)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by DialogsEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    const QString stored = WriteLabelTemplate(run.App);
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kPageRgb, 30000)) << "the page never showed: " << run.Designer.readAll().toStdString();
    const std::optional<QRect> icon = FindPatch(kIconRgb, QSize(40, 30), 10000);
    ASSERT_TRUE(icon) << "the strip shows no icon";

    // Esc, then the close box: the question stays. X delivers the events in order, so the later
    // "No" reaches the box only if Esc and the close box left it open.
    QString box = AskToDeleteTheTemplate(icon->center());
    ASSERT_FALSE(box.isEmpty()) << "no delete question";
    Xdo({"windowfocus", "--sync", box});
    Xdo({"key", "Escape"});
    PressCloseBox(box);
    Xdo({"key", "alt+n"});
    ASSERT_TRUE(WindowGone("Information")) << "No did not answer the question";
    EXPECT_TRUE(QFile::exists(stored)) << "Esc or the close box deleted the template";

    // Yes deletes it: the same way in, so the steps above did reach the question.
    box = AskToDeleteTheTemplate(icon->center());
    ASSERT_FALSE(box.isEmpty()) << "no delete question the second time";
    Xdo({"windowfocus", "--sync", box});
    Xdo({"key", "alt+y"});
    ASSERT_TRUE(WindowGone("Information"));
    for (int i = 0; i < 40 && QFile::exists(stored); ++i)
        QThread::msleep(250);
    EXPECT_FALSE(QFile::exists(stored)) << "Yes kept the template";
}

TEST(DialogsOnScreen, TheActionEditorShowsTheIconGreysItsPickerAndPicksInTheProject)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by DialogsEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    // The project folder as the system writes a folder it made: its last separator a backslash.
    const QString ini = run.App + "/Pelldrin.ini";
    // Written with the host's names (UTF-8), as the folder may be named beyond ASCII.
    QString settings = QString::fromUtf8(platform::ReadFileBytes(ini.toStdString()));
    const qsizetype slash = run.Project.lastIndexOf('/');
    settings.replace("DefaultPath=" + run.Project, "DefaultPath=" + run.Project.left(slash) + "\\" + run.Project.mid(slash + 1));
    platform::WriteFileBytes(ini.toStdString(), settings.toStdString());
    platform::WriteFileBytes((run.Project + "/marker.txt").toStdString(), "only in the project folder\r\n");
    ASSERT_TRUE(run.StartDesigner());
    ASSERT_TRUE(FindColourBox(kPageRgb, 30000)) << "the page never showed: " << run.Designer.readAll().toStdString();
    const QString window = TProgramRun::DesignerWindow();
    ASSERT_FALSE(window.isEmpty());

    const std::optional<QPoint> editor = OpenStartActionEditor(window);
    ASSERT_TRUE(editor) << "no action editor";
    const QRect icon(*editor + QPoint(8, 8), QSize(40, 40));
    const QRect dots(*editor + QPoint(424 + 7, 40 + 8), QSize(11, 6));  // inside the "..." button
    QImage shot = ScreenWhen([&](const QImage& s) { return CountColour(s, icon, kDiscRgb) > 20; }, 15000);
    EXPECT_GT(CountColour(shot, icon, kDiscRgb), 20) << "Image1 shows no application icon";
    const int disabledDots = DarkestGrey(shot, dots);
    EXPECT_GE(disabledDots, 96) << "the disabled \"...\" draws its dots dark";
    EXPECT_LE(disabledDots, 176) << "the disabled \"...\" draws no dots";

    // "Print File" (two down from "None") enables the picker: its dots are dark.
    Xdo({"key", "Down"});
    QThread::msleep(200);
    Xdo({"key", "Down"});
    shot = ScreenWhen([&](const QImage& s) { return DarkestGrey(s, dots) < 64; }, 15000);
    EXPECT_LT(DarkestGrey(shot, dots), 64) << "the enabled \"...\" draws its dots grey";

    // The picker opens in the project folder: the name of a file there is taken as typed.
    ClickAt(*editor + QPoint(424 + 12, 40 + 10));
    ASSERT_FALSE(WindowId("Open", 10000).isEmpty()) << "no file picker";
    const bool taken = AnswerFileDialog("Open", "marker.txt");
    if (!taken)
        Xdo({"key", "Escape", "Escape"});
    ASSERT_TRUE(taken) << "the picker did not open in the project folder";
    ASSERT_FALSE(WindowId("Start Action", 5000).isEmpty());
    ASSERT_TRUE(PressUntilGone("Start Action", "Return")) << "Return left the action editor open; on screen: "
                                                          << VisibleWindowTitles().toStdString();
    // A busy machine may lose the key that comes as the editor hands the keyboard back: a save
    // that did not come is asked for again, at most three times in all.
    QString text;
    for (int press = 0; press < 3 && !text.contains("marker.txt"); ++press) {
        Xdo({"windowfocus", "--sync", window});
        Xdo({"key", "--clearmodifiers", "ctrl+s"});
        text = InflatedWhenItHolds(run.Project + "/AutoRunSrc/autorun.bin", "marker.txt");
    }
    EXPECT_TRUE(text.contains("StartAction = Print File")) << text.toStdString();
    EXPECT_TRUE(text.contains("marker.txt")) << text.toStdString();
    EXPECT_TRUE(run.EndDesignerAfterBuild());
}

// Text or its shadow on the splash's blue-to-white bands: neutral greys, darker than the white
// middle band.
bool SplashTextPixel(QRgb p)
{
    return std::abs(qRed(p) - qBlue(p)) <= 6 && std::abs(qGreen(p) - qBlue(p)) <= 6 && qGray(p) < 230;
}

TEST(DialogsOnScreen, TheSplashShowsTheIconAndItsNameInLetters)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by DialogsEndToEnd";
    TestAppWithObjects();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteOnePageProject(run.App, run.Project, kPageColor, "");
    ASSERT_TRUE(run.StartDesigner());
    // The splash is up for about a second: once it shows, the designer is held still while the
    // screen is read, so the picture cannot change or go under the reading.
    const qint64 pid = run.Designer.processId();
    QImage shot, last;
    QPoint splash, lastAt;
    int seen = 0;
    for (int i = 0; i < 3000 && shot.isNull(); ++i) {
        const QString id = XdoSearch("^SplashForm$").value(0);
        if (id.isEmpty()) {
            if (seen > 0)
                break;  // it came and went
            QThread::msleep(10);
            continue;
        }
        ++seen;
        ::kill(static_cast<pid_t>(pid), SIGSTOP);
        const QRect at = WindowRect(id);
        last = ScreenShot();
        lastAt = at.topLeft();
        // Painted: the top band blue, the middle band white.
        if (at.width() == 660 && last.pixel(at.topLeft() + QPoint(330, 0)) == qRgb(1, 1, 255) &&
            qGray(last.pixel(at.topLeft() + QPoint(330, 94))) > 250) {
            shot = last;
            splash = at.topLeft();
        }
        ::kill(static_cast<pid_t>(pid), SIGCONT);
    }
    if (shot.isNull() && !last.isNull()) {
        const QString file = QDir::tempPath() + "/pelldrin-splash-last.png";
        last.save(file);
        ADD_FAILURE() << "the splash was seen " << seen << " times at " << lastAt.x() << "," << lastAt.y()
                      << " but never painted; its top middle pixel was " << std::hex
                      << last.pixel(lastAt + QPoint(330, 0)) << ", its middle " << last.pixel(lastAt + QPoint(330, 94))
                      << "; the last screen is " << file.toStdString();
    }
    ASSERT_FALSE(shot.isNull()) << "the splash was never seen painted";
    EXPECT_GT(CountColour(shot, QRect(splash + QPoint(16, 67), QSize(48, 48)), kDiscRgb), 50)
        << "the splash shows no application icon";
    // "Pelldrin" at (80, 16), 64 pixels high, bold and heavy: its ink is the word's, not pictures.
    const QImage name = InkPicture(shot, QRect(splash + QPoint(80, 8), QSize(560, 88)), SplashTextPixel);
    ASSERT_FALSE(name.isNull()) << "no text on the splash";
    QFont sans(QStringLiteral("sans-serif"));
    sans.setPixelSize(64);
    sans.setWeight(QFont::Black);
    EXPECT_GT(InkOverlap(name, WordInk(sans, "Pelldrin", QPoint(4, 4))), 0.45);
}

}  // namespace

}  // namespace dialogs_e2e
