// A menu kept in a folder named beyond ASCII, whose clip and web page are named so too: the built
// player plays its auto-start clip and shows its web page, read from the screen's pixels, and plays
// its sound without a word, for
// Latin, Greek and CJK names, for names in Latin-1 bytes (a disc mounted with that character set),
// and for references a menu made on Windows stored in the code page; a page file there that is a
// FIFO is named in the host's form.
#include <gtest/gtest.h>

#include <QFile>
#include <filesystem>
#include <optional>

#include "objects/MyHtml.h"
#include "objects/MyMediaPlayer.h"
#include "platform/MultimediaModule.h"
#include "E2eDesktop.h"
#include "NamesBeyondAscii.h"
#include "tests/support/MessageBoxText.h"
#include "tests/support/NotRegularFiles.h"

namespace player_names_e2e {
namespace {

bool SkipWithoutModules(std::string& why)
{
    if (!HaveXServerAndXdotool()) {
        why = "needs an X server (run under xvfb-run) and xdotool";
        return true;
    }
    for (const char* module : {platform::kMultimediaModuleFile, kWebEngineModuleFile})
        if (!QFile::exists(QString(VESSARO_DIR) + "/" + module)) {
            why = std::string("this build has no ") + module;
            return true;
        }
    return false;
}

// A one-page menu in a disc folder named `names.Folder`: an auto-start clip at the left with the
// buttons below it, a web view of Style File showing a green page at the right, the clip, the page
// and the sound named as the row names them, with the player's modules beside it. Every file is reached by its bytes: Qt text cannot hold a name that
// is no UTF-8.
struct NamedDisc : E2eDisc {
    bool Ready = false;

    // With `clip` empty the row's clip is the test clip; otherwise its file holds these bytes.
    explicit NamedDisc(const NamesBeyondAscii& names, const std::string& clip = {}) : E2eDisc(names.Folder)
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
        project.Objects["MainPage"] += NamedMenuButtons(names) + WriteHtmlRecord(view, "Named Menu");
        const std::string folder = project.Folder();
        std::filesystem::create_directories(folder);
        std::error_code error;
        for (const char* module : {platform::kMultimediaModuleFile, kWebEngineModuleFile})
            if (!std::filesystem::copy_file(std::string(VESSARO_DIR) + "/" + module, folder + "/" + module, error))
                return;
        if (!clip.empty())
            platform::WriteFileBytes(folder + "/" + names.Clip, clip);
        Ready = (!clip.empty() || CopyNamedClip(folder, names)) && WriteNamedFiles(folder, names);
    }
};

TEST(PlayerNames, AMenuInAFolderNamedBeyondAsciiPlaysItsClipAndShowsItsPage)
{
    TestAppWithObjects();
    if (std::string why; SkipWithoutModules(why))
        GTEST_SKIP() << why;
    for (const NamesBeyondAscii& names : NamesBeyondAsciiTable()) {
        SCOPED_TRACE(names.Script);
        NamedDisc d(names);
        ASSERT_TRUE(d.Ready) << "the disc folder could not be made";
        // No sound server: the clip's sound track plays to nowhere.
        d.Start({{"QTWEBENGINE_DISABLE_SANDBOX", "1"}, {"PULSE_SERVER", "unix:/nonexistent"}});
        const QString window = WaitForWindow("Named Menu");
        ASSERT_FALSE(window.isEmpty()) << "the menu did not come up: " << d.player.readAllStandardError().toStdString();
        ASSERT_NO_FATAL_FAILURE(WaitForClipAndPage(window));
        EXPECT_TRUE(XdoSearch("^ERROR$").isEmpty()) << "the menu said something was wrong";
        ASSERT_NO_FATAL_FAILURE(PlaySoundAndLeave(d.player, window));
    }
}

// A clip named beyond ASCII that is there but is no clip is said in an error box over its page
// (its words, and that they are said once, are the unit tests' to read).
// A menu in a folder named beyond ASCII whose main page file is a FIFO: the player names the file
// as the host writes it, never waits on it, and shows the page without objects once answered.
TEST(PlayerNames, AMainPageFileThatIsAFifoIsNamedAndThePageShows)
{
    TestAppWithObjects();
    if (!HaveXServerAndXdotool())
        GTEST_SKIP() << "needs an X server (run under xvfb-run) and xdotool";
    E2eDisc d("Projekt Men\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC");
    d.project.AddPage("MainPage", "Piped Menu");
    const std::string pageFile = d.project.Folder() + "/AutoRunSrc/MainPage";
    std::optional<FifoReaderWatch> watch;
    d.prepare = [&](const std::string&) {
        ASSERT_TRUE(PutNotRegular(NotRegular::Fifo, pageFile));
        watch.emplace(pageFile);
    };
    d.Start();
    const QString box = WaitForWindow("ERROR");
    ASSERT_FALSE(box.isEmpty()) << "nothing was said: " << d.player.readAllStandardError().toStdString();
    const QString said = CopiedMessageBoxText(box);
    EXPECT_EQ(said.toStdString(), "The page file \"" + pageFile +
                                      "\" is not a regular file; the page \"Piped Menu\" shows without objects.");
    Xdo({"windowfocus", "--sync", box});
    Xdo({"key", "Return"});
    EXPECT_FALSE(WaitForWindow("Piped Menu").isEmpty()) << "the page did not show";
    ASSERT_TRUE(watch);
    EXPECT_FALSE(watch->Opened()) << "the player opened the FIFO";
}

TEST(PlayerNames, AClipThatCannotBeOpenedIsSaid)
{
    TestAppWithObjects();
    if (std::string why; SkipWithoutModules(why))
        GTEST_SKIP() << why;
    NamedDisc d(NamesBeyondAsciiTable().back(), "not a clip");
    ASSERT_TRUE(d.Ready) << "the disc folder could not be made";
    d.Start({{"QTWEBENGINE_DISABLE_SANDBOX", "1"}, {"PULSE_SERVER", "unix:/nonexistent"}});
    ASSERT_FALSE(WaitForWindow("Named Menu").isEmpty()) << "the menu did not come up: " << d.player.readAllStandardError().toStdString();
    EXPECT_FALSE(WaitForWindow("ERROR", 30000).isEmpty()) << "the clip that cannot be opened said nothing: "
                                                          << d.player.readAllStandardError().toStdString();
    // The box is not answered: the player is ended with it up.
    d.player.kill();
    EXPECT_TRUE(d.player.waitForFinished(20000)) << "the menu did not end";
}

}  // namespace

}  // namespace player_names_e2e
