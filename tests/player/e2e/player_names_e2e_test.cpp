// A menu kept in a folder named beyond ASCII, whose clip and web page are named so too: the built
// player plays its auto-start clip and shows its web page, read from the screen's pixels, for
// Latin, Greek and CJK names, and for references a menu made on Windows stored in the code page.
#include <gtest/gtest.h>

#include <QFile>

#include "objects/MyHtml.h"
#include "objects/MyMediaPlayer.h"
#include "platform/MultimediaModule.h"
#include "E2eDesktop.h"
#include "NamesBeyondAscii.h"

namespace {

// The clip's three seconds are red, blue and yellow: a later second shows that it played.
bool IsLaterFrame(const QColor& c)
{
    const bool blue = c.blue() > 150 && c.red() < 100;
    const bool yellow = c.red() > 150 && c.green() > 150 && c.blue() < 100;
    return blue || yellow;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A one-page menu in a disc folder named `names.Folder`: an auto-start clip at the left, a web view
// of Style File showing a green page at the right, both named as the row names them, with the
// player's modules beside it.
struct NamedDisc : E2eDisc {
    bool Ready = false;

    explicit NamedDisc(const NamesBeyondAscii& names) : E2eDisc(names.Folder)
    {
        project.AddPage("MainPage", "Named Menu").Width = 420;
        TMMediaPlayer media(nullptr);
        media.SetName("MediaPlayer1");
        media.SetFiles(names.ClipReference());
        media.Vessaro = true;
        media.SetBounds(0, 0, 160, 140);
        project.AddObject("MainPage", media);
        TMPHtml view(nullptr);
        view.SetName("Browser1");
        view.Style = "File";
        view.Files = names.PageReference();
        view.SetBounds(200, 0, 220, 200);
        project.Objects["MainPage"] += WriteHtmlRecord(view, "Named Menu");
        const QString folder = QString::fromStdString(project.Folder());
        for (const char* module : {platform::kMultimediaModuleFile, kWebEngineModuleFile})
            if (!QFile::copy(QString(VESSARO_DIR) + "/" + module, folder + "/" + module))
                return;
        Ready = QFile::copy(QString(PELLDRIN_PLAYER_FIXTURES) + "/colours_with_sound.mp4", folder + "/" + names.Clip) &&
                Write(folder + "/" + names.Page, "<html><body style='margin:0;background:#00ff00'></body></html>");
    }
};

TEST(PlayerNames, AMenuInAFolderNamedBeyondAsciiPlaysItsClipAndShowsItsPage)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    for (const char* module : {platform::kMultimediaModuleFile, kWebEngineModuleFile})
        if (!QFile::exists(QString(VESSARO_DIR) + "/" + module))
            GTEST_SKIP() << "this build has no " << module;
    for (const NamesBeyondAscii& names : NamesBeyondAsciiTable()) {
        SCOPED_TRACE(names.Script);
        NamedDisc d(names);
        ASSERT_TRUE(d.Ready) << "the disc folder could not be made";
        // No sound server: the clip's sound track plays to nowhere.
        d.Start({{"QTWEBENGINE_DISABLE_SANDBOX", "1"}, {"PULSE_SERVER", "unix:/nonexistent"}});
        const QString window = WaitForWindow("Named Menu");
        ASSERT_FALSE(window.isEmpty()) << "the menu did not come up: " << d.player.readAllStandardError().toStdString();
        QColor video, web;
        ASSERT_TRUE(WaitUntil([&] { return IsLaterFrame(video = ScreenPixel(WindowPosition(window) + QPoint(80, 50))); }))
            << "the clip did not play on from its first second; last pixel " << video.name().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return (web = ScreenPixel(WindowPosition(window) + QPoint(400, 180))) == QColor(0, 255, 0); }))
            << "the web page did not show; last pixel " << web.name().toStdString();
        EXPECT_TRUE(XdoSearch("^ERROR$").isEmpty()) << "the menu said something was wrong";
    }
}

}  // namespace
