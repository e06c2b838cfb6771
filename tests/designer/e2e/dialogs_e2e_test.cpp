// The class library's dialogs as a user meets them in the built designer, under a virtual X server
// and driven with real mouse and key events through xdotool.
//
// A Yes/No question has no answer but its buttons: Esc and the close box leave it open and change
// nothing; only Yes acts. The question used is the object library's "Delete template group item",
// whose Yes deletes the template's file.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner tests do the work; the inner tests skip when they are not run that way.
#include <gtest/gtest.h>

#include "classlib/ComponentText.h"
#include "objects/MyLabel.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace {

using namespace screen_kit;

constexpr TColor kPageColor = TColor(0x00FFFF);  // yellow: found nowhere else on the screen
const QRgb kPageRgb = qRgb(255, 255, 0);
const QColor kIconRgb(0, 200, 200);  // the stored template's icon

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

// True once no visible window has that title, within 10 seconds.
bool WindowGone(const QString& title)
{
    for (int i = 0; i < 40; ++i) {
        if (RunTool("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"}).isEmpty())
            return true;
        QThread::msleep(250);
    }
    return false;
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

TEST(DialogsEndToEnd, TheClassLibraryDialogsBehaveOnScreen)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("DialogsOnScreen.*");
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

}  // namespace
