// The built designer in install mode under a virtual X server, packing a large library of text
// templates: while it works, its "Convert Template" window is painted, with the section named in
// its first label and the form's face behind it, not left blank until the end, and it bears the
// designer's icon.
//
// The program is held still (SIGSTOP) while the screen is read, so the picture cannot change under
// the reading; it runs on between readings.
//
// The outer test starts this same program again under xvfb-run (with the X platform), where the
// inner test does the work; the inner test skips when it is not run that way.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <csignal>

#include "classlib/Colors.h"
#include "tests/designer/e2e/ScreenKit.h"
#include "tests/support/TestApp.h"

namespace convert_window_e2e {
namespace {

using namespace screen_kit;

constexpr int kGroups = 2;
constexpr int kFilesPerGroup = 150;

// Page templates in text form, each a page block of some size, under the designer's folder.
void WriteTextTemplates(const QString& app)
{
    std::string body = "\xAA\x55\r\n PageName = Main Page\r\n TabName = MainPage\r\n";
    for (int i = 0; i < 600; ++i)
        body += " Caption" + std::to_string(i) + " = some words of the page, a line of its text\r\n";
    body += "\x55\xAA\r\n";
    for (int g = 0; g < kGroups; ++g) {
        const std::string group = app.toStdString() + "/Option/Pages/Group " + std::to_string(g);
        platform::ForceDirectories(group);
        for (int f = 0; f < kFilesPerGroup; ++f)
            platform::WriteFileBytes(group + "/" + std::to_string(f), body);
    }
}

// The window painted: mostly the form's face, with the first label's text in it.
bool Painted(const QImage& shot, QPoint at, QRgb face)
{
    const QRect window(at, QSize(435, 111));
    int faced = 0;
    for (int y = window.top(); y <= window.bottom(); ++y)
        for (int x = window.left(); x <= window.right(); ++x)
            faced += shot.valid(x, y) && shot.pixel(x, y) == face;
    return faced * 2 > window.width() * window.height() && InkIn(shot, QRect(at + QPoint(8, 6), QSize(200, 18))) > 20;
}

TEST(ConvertWindowEndToEnd, TheInstallModeWindowIsPaintedWhileItWorks)
{
    if (Inner())
        GTEST_SKIP() << "the outer test";
    TestApp();
    RunInnerTests("ConvertWindowOnScreen.*");
}

TEST(ConvertWindowOnScreen, PaintedWhileItWorks)
{
    if (!Inner())
        GTEST_SKIP() << "runs inside the virtual X server started by ConvertWindowEndToEnd";
    TestApp();
    TProgramRun run;
    ASSERT_TRUE(run.Ready());
    WriteTextTemplates(run.App);
    const QRgb face = ToQColor(clBtnFace).rgb();
    run.Designer.start(run.App + "/Pelldrin.exe", {"prepareprepareprepare5316"});
    ASSERT_TRUE(run.Designer.waitForStarted());
    const pid_t pid = static_cast<pid_t>(run.Designer.processId());
    int seen = 0;
    bool painted = false;
    QString icons;  // the window's icon sizes, as the window manager reads them
    // Until it is seen painted with its icon, or the program has ended.
    while ((!painted || icons.isEmpty()) && !run.Designer.waitForFinished(10)) {
        const QString id = WindowId("Convert Template", 0);
        if (id.isEmpty())
            continue;
        ::kill(pid, SIGSTOP);
        const QRect at = WindowRect(id);
        painted = painted || (!at.isEmpty() && Painted(ScreenShot(), at.topLeft(), face));
        if (icons.isEmpty()) {
            static const QRegularExpression size(QStringLiteral("Icon \\(\\d+ x \\d+\\)"));
            QRegularExpressionMatchIterator it = size.globalMatch(RunTool("xprop", {"-id", id, "_NET_WM_ICON"}));
            while (it.hasNext())
                icons += it.next().captured() + " ";
        }
        ++seen;
        ::kill(pid, SIGCONT);
    }
    EXPECT_TRUE(painted) << "the window was seen " << seen << " times, never painted: "
                         << run.Designer.readAll().toStdString();
    EXPECT_FALSE(icons.isEmpty()) << "the window was seen " << seen << " times, never with an icon";
}

}  // namespace

}  // namespace convert_window_e2e
