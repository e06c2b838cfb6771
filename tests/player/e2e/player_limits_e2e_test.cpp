// The built player on a virtual X server with inputs far beyond any real menu:
// - a main page of 40,000 objects, which the toolkit would paint by recursion deeper than the
//   stack: the player refuses it with a message and ends when it is answered, without a crash;
// - a page cursor of 1,024 animated frames of 256 x 256 (a small file of PNG frames): refused
//   with a message, after which the page shows as usual.
#include <gtest/gtest.h>

#include "E2eDesktop.h"
#include "tests/support/CursorFiles.h"

namespace {

using cursor_files::AnimatedCursor;
using cursor_files::PngCursor;

// The object text of `count` small labels.
AnsiString ManyLabels(int count)
{
    AnsiString text;
    for (int i = 0; i < count; ++i)
        text += "object Label" + std::to_string(i + 1) + ": TMLabel\r\n  Left = " + std::to_string(i % 280) +
                "\r\n  Top = " + std::to_string(i % 180) + "\r\n  Width = 20\r\n  Height = 12\r\n  Caption = 'x'\r\nend\r\n";
    return text;
}

// The first visible window of the process other than `except`; empty when none came in time.
QString WindowOfProcess(const QProcess& process, const QString& title, int timeoutMs = 30000)
{
    QString found;
    WaitUntil(
        [&] {
            found = XdoSearch("^" + title + "$", {"--pid", QString::number(process.processId())}).value(0);
            return !found.isEmpty();
        },
        timeoutMs);
    return found;
}

TEST(PlayerLimits, APageOfTooManyObjectsIsRefusedWithAMessageNotACrash)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    d.project.Settings.SetCaption("Limits");
    d.project.AddPage("MainPage", "Menu");
    d.project.Objects["MainPage"] = ManyLabels(40000);
    d.Start();

    const QString box = WindowOfProcess(d.player, "Limits");
    ASSERT_FALSE(box.isEmpty()) << "no message; the player " << (d.player.state() == QProcess::NotRunning ? "ended" : "runs")
                                << ", exit status " << int(d.player.exitStatus()) << ": "
                                << d.player.readAllStandardError().toStdString();
    EXPECT_TRUE(WaitForWindow("Menu", 500).isEmpty()) << "the page showed";
    Xdo({"windowactivate", "--sync", box});
    Xdo({"key", "Return"});
    ASSERT_TRUE(d.player.waitForFinished(15000)) << "the player did not end after the message";
    EXPECT_EQ(d.player.exitStatus(), QProcess::NormalExit) << "crashed";
}

TEST(PlayerLimits, ACursorOfTooManyFramePixelsIsRefusedAndThePageShows)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d;
    d.project.Settings.SetCaption("Limits");
    d.project.AddPage("MainPage", "Menu").CursorFile = "\\big.ani";
    const std::string cursor = AnimatedCursor(PngCursor(256), 1024);
    ASSERT_LT(cursor.size(), size_t(2) << 20) << "a small file";
    platform::WriteFileBytes(d.project.Folder() + "/big.ani", cursor);
    d.Start();

    const QString box = WindowOfProcess(d.player, "Limits");
    ASSERT_FALSE(box.isEmpty()) << "no message about the cursor: " << d.player.readAllStandardError().toStdString();
    Xdo({"windowactivate", "--sync", box});
    Xdo({"key", "Return"});
    EXPECT_FALSE(WaitForWindow("Menu").isEmpty()) << "the page did not show after the message";
    EXPECT_EQ(d.player.state(), QProcess::Running);
}

}  // namespace
