// The built player on a virtual X server with inputs far beyond any real menu:
// - a main page of 40,000 objects, which the toolkit would paint by recursion deeper than the
//   stack: the player refuses it with a message and ends when it is answered, without a crash;
// - a page cursor of 1,024 animated frames of 256 x 256 (a small file of PNG frames): refused
//   with a message, after which the page shows as usual.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "E2eDesktop.h"
#include "platform/ByteOrder.h"

namespace {

using platform::byte_order::AppendLE16;
using platform::byte_order::AppendLE32;

// The object text of `count` small labels.
AnsiString ManyLabels(int count)
{
    AnsiString text;
    for (int i = 0; i < count; ++i)
        text += "object Label" + std::to_string(i + 1) + ": TMLabel\r\n  Left = " + std::to_string(i % 280) +
                "\r\n  Top = " + std::to_string(i % 180) + "\r\n  Width = 20\r\n  Height = 12\r\n  Caption = 'x'\r\nend\r\n";
    return text;
}

// A cursor file (type 2) of one PNG image of that size.
std::string PngCursor(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 255, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    std::string file;
    AppendLE16(file, 0);
    AppendLE16(file, 2);
    AppendLE16(file, 1);
    file += std::string(4, '\0');  // 256 is stored as 0; no palette
    AppendLE16(file, 0);
    AppendLE16(file, 0);
    AppendLE32(file, uint32_t(png.size()));
    AppendLE32(file, 22);
    return file + png.toStdString();
}

std::string Chunk(const std::string& id, const std::string& data)
{
    std::string c = id;
    AppendLE32(c, uint32_t(data.size()));
    return c + data + (data.size() & 1 ? std::string(1, '\0') : std::string());
}

// An animated cursor of `frames` copies of the frame.
std::string AnimatedCursor(const std::string& frame, int frames)
{
    std::string header;
    for (uint32_t value : {36u, uint32_t(frames), uint32_t(frames), 0u, 0u, 0u, 0u, 6u, 1u})
        AppendLE32(header, value);
    std::string list = "fram";
    for (int i = 0; i < frames; ++i)
        list += Chunk("icon", frame);
    return Chunk("RIFF", "ACON" + Chunk("anih", header) + Chunk("LIST", list));
}

// The first visible window of the process other than `except`; empty when none came in time.
QString WindowOfProcess(const QProcess& process, const QString& title, int timeoutMs = 30000)
{
    QString found;
    WaitUntil(
        [&] {
            found = Xdo({"search", "--onlyvisible", "--pid", QString::number(process.processId()), "--name",
                         "^" + title + "$"})
                        .section('\n', 0, 0);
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
