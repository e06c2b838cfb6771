// The page's two sound players and the sound actions: Play Sound as a toggle on the caller's
// player, Stop Sound, StopAll Sound over every page, files kept inside the disc folder, and the
// players silenced when their page closes.
#include <gtest/gtest.h>

#include "classlib/Dialogs.h"
#include "platform/ShownPath.h"
#include "objects/MyMediaPlayerG.h"
#include "player/TempForm.h"
#include "tests/support/BuiltMultimediaModule.h"
#include "PlayedPage.h"

namespace {

// A played project whose main page is up, with a fake media device, recorded message boxes and
// the sound files "\sounds\a.wav" and "\sounds\b.wav".
struct SoundPage : PlayedPage {
    SoundPage()
    {
        platform::ForceDirectories(Base() + "/sounds");
        platform::WriteFileBytes(Base() + "/sounds/a.wav", "RIFF");
        platform::WriteFileBytes(Base() + "/sounds/b.wav", "RIFF");
    }
    AnsiString Sound(const char* name) const { return platform::HostPath(Base() + "\\sounds\\" + name); }
    // Every request the fake device was given, over all players.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> all;
        for (const auto& m : media->Media)
            all.insert(all.end(), m->Calls.begin(), m->Calls.end());
        return all;
    }
};

void Click(TAutoRunForm& window, const AnsiString& action, const AnsiString& files = "")
{
    window.RunAction(action, files, "", false, "Normal", window.Auto1, false, TStrings());
}

TEST(SoundPlayers, EveryPageWindowHasTwoHiddenPlayersNamedForItsPage)
{
    SoundPage s;
    s.project.AddPage("SubPage1", "Sub");
    TAutoRunForm& main = s.Start();
    Click(main, "Show SubPage", "Sub");
    TAutoRunForm* sub = s.run.Window("Sub");
    ASSERT_NE(sub, nullptr);
    for (TAutoRunForm* window : {&main, sub}) {
        for (TMyMediaPlayerG* player : {window->Auto1, window->Auto2}) {
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->Parent(), window);
            EXPECT_FALSE(player->Visible());
            EXPECT_EQ(player->PageName, window->PageRecord.PageName);
        }
        EXPECT_EQ(window->Auto1->Name(), "Auto1");
        EXPECT_EQ(window->Auto2->Name(), "Auto2");
    }
}

TEST(SoundActions, PlaySoundStartsAndASecondRequestStopsIt)
{
    const struct {
        const char* Case;
        const char* Action;
        std::vector<const char*> Files;  // one call each
        std::vector<std::string> Calls;  // with "<a>" and "<b>" for the two sounds
        TMPModes ModeAfter;
    } cases[] = {
        {"one request plays", "Play Sound", {"\\sounds\\a.wav"}, {"open <a>", "play"}, mpPlaying},
        {"short spelling", "playsound", {"\\sounds\\a.wav"}, {"open <a>", "play"}, mpPlaying},
        {"the second request stops", "PLAY SOUND", {"\\sounds\\a.wav", "\\sounds\\a.wav"},
         {"open <a>", "play", "stop"}, mpNotReady},
        // The toggle is the player's, whatever file the second request names.
        {"another file while playing stops too", "Play Sound", {"\\sounds\\a.wav", "\\sounds\\b.wav"},
         {"open <a>", "play", "stop"}, mpNotReady},
        {"a third request plays again", "Play Sound", {"\\sounds\\a.wav", "\\sounds\\a.wav", "\\sounds\\b.wav"},
         {"open <a>", "play", "stop", "open <b>", "play"}, mpPlaying},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        SoundPage s;
        TAutoRunForm& main = s.Start();
        for (const char* files : c.Files)
            Click(main, c.Action, files);
        std::vector<std::string> expected;
        for (std::string call : c.Calls) {
            if (const size_t at = call.find("<a>"); at != std::string::npos)
                call.replace(at, 3, s.Sound("a.wav"));
            if (const size_t at = call.find("<b>"); at != std::string::npos)
                call.replace(at, 3, s.Sound("b.wav"));
            expected.push_back(call);
        }
        EXPECT_EQ(s.Calls(), expected);
        EXPECT_EQ(main.Auto1->Mode(), c.ModeAfter);
        EXPECT_EQ(main.Auto2->Mode(), mpNotReady);  // clicks play on Auto1 only
        EXPECT_TRUE(s.messages->Prompts.empty());
    }
}

TEST(SoundActions, TheStartActionPlaysOnTheSecondPlayer)
{
    SoundPage s;
    ::A_CForm& page = *s.project.Pages.front();
    page.StartAction = "Play Sound";
    page.Files = "\\sounds\\a.wav";
    TAutoRunForm& main = s.Start();
    EXPECT_EQ(main.Auto2->Mode(), mpPlaying);
    EXPECT_EQ(main.Auto2->FileName(), s.Base() + "\\sounds\\a.wav");
    // A click on the same sound plays it beside the start sound rather than stopping it.
    Click(main, "Play Sound", "\\sounds\\a.wav");
    EXPECT_EQ(main.Auto1->Mode(), mpPlaying);
    EXPECT_EQ(main.Auto2->Mode(), mpPlaying);
}

// A sound missing beside the menu is named as a missing clip is; a reference naming nothing inside
// the menu's folder gets the system's own words.
TEST(SoundActions, FilesMissingOrOutsideTheDiscFolderAreNotFound)
{
    const struct {
        const char* Files;
        const char* Shown;  // %s: the menu's folder
    } cases[] = {
        {"\\sounds\\missing.wav", "\"%s/sounds/missing.wav\" is missing."},
        {"\\sounds", "\"%s/sounds\" cannot be read as a sound."},
        {"", "This appointed file not found."},
        {"\\..\\outside.wav", "This appointed file not found."},
        {"..\\outside.wav", "This appointed file not found."},
        {"\\sounds\\..\\..\\outside.wav", "This appointed file not found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Files);
        SoundPage s;
        // The file outside exists, so only containment can refuse it.
        platform::WriteFileBytes(s.Base() + "/../outside.wav", "RIFF");
        TAutoRunForm& main = s.Start();
        Click(main, "Play Sound", c.Files);
        ASSERT_EQ(s.messages->Prompts.size(), 1u);
        EXPECT_EQ(s.messages->Prompts[0].Text, Format(c.Shown, {platform::ShownPath(s.Base())}));
        EXPECT_EQ(s.messages->Prompts[0].Caption, "ERROR");
        EXPECT_EQ(s.messages->Prompts[0].Flags, MB_OK | MB_ICONERROR);
        EXPECT_TRUE(s.Calls().empty());
        platform::DeleteFile(s.Base() + "/../outside.wav");
    }
}

TEST(SoundActions, AFileTheDeviceCannotPlayGivesTheErrorBoxAndSilence)
{
    SoundPage s;
    s.media->CanPlay = [](const std::string&) { return false; };
    TAutoRunForm& main = s.Start();
    Click(main, "Play Sound", "\\sounds\\a.wav");
    ASSERT_EQ(s.messages->Prompts.size(), 1u);
    EXPECT_NE(s.messages->Prompts[0].Text.find("a.wav"), AnsiString::npos);
    EXPECT_EQ(main.Auto1->Mode(), mpNotReady);
    EXPECT_EQ(s.Calls(), std::vector<std::string>{"open " + s.Sound("a.wav")});
}

TEST(SoundActions, StopSoundStopsOnlyAPlayingPlayer)
{
    SoundPage s;
    TAutoRunForm& main = s.Start();
    Click(main, "Stop Sound");
    EXPECT_TRUE(s.Calls().empty());  // nothing open, nothing to stop
    Click(main, "Play Sound", "\\sounds\\a.wav");
    Click(main, "stop sound");
    EXPECT_EQ(main.Auto1->Mode(), mpNotReady);
    EXPECT_EQ(s.Calls(), (std::vector<std::string>{"open " + s.Sound("a.wav"), "play", "stop"}));
    // Stopped, the next Play Sound starts again instead of toggling.
    Click(main, "Play Sound", "\\sounds\\a.wav");
    EXPECT_EQ(main.Auto1->Mode(), mpPlaying);
}

TEST(SoundActions, StopAllSilencesEveryPageAndBuildsUnseenPagesHidden)
{
    SoundPage s;
    ::A_CForm& page = *s.project.Pages.front();
    page.StartAction = "Play Sound";
    page.Files = "\\sounds\\a.wav";
    s.project.AddPage("SubPage1", "Never Shown");
    s.project.AddPage("SubPage2", "Also Never Shown");
    TAutoRunForm& main = s.Start();
    Click(main, "Play Sound", "\\sounds\\b.wav");
    ASSERT_EQ(main.Auto1->Mode(), mpPlaying);
    ASSERT_EQ(main.Auto2->Mode(), mpPlaying);
    ASSERT_EQ(s.run.Window("Never Shown"), nullptr);

    Click(main, "StopAll Sound");
    EXPECT_EQ(main.Auto1->Mode(), mpNotReady);
    EXPECT_EQ(main.Auto2->Mode(), mpNotReady);
    for (const char* name : {"Never Shown", "Also Never Shown"}) {
        TAutoRunForm* window = s.run.Window(name);
        ASSERT_NE(window, nullptr) << name;
        EXPECT_FALSE(window->isVisible()) << name;
    }
    EXPECT_TRUE(s.messages->Prompts.empty());
}

TEST(SoundActions, AClosingPageSilencesItsPlayers)
{
    SoundPage s;
    s.project.AddPage("SubPage1", "Sub");
    TAutoRunForm& main = s.Start();
    Click(main, "Show SubPage", "Sub");
    QPointer<TAutoRunForm> sub = s.run.Window("Sub");
    ASSERT_NE(sub, nullptr);
    Click(*sub, "Play Sound", "\\sounds\\a.wav");
    ASSERT_EQ(s.media->Media.size(), 1u);
    std::shared_ptr<FakeMedia> sound = s.media->Media[0];
    ASSERT_EQ(sound->Mode, mpPlaying);
    Click(*sub, "Back MainPage");
    Settle();
    EXPECT_EQ(sub, nullptr);
    EXPECT_EQ(sound->Calls.back(), "stop");
    EXPECT_EQ(sound->Mode, mpNotReady);
}

// A WAVE file of `ms` milliseconds of a quiet tone: 8 kHz, mono, 16 bits.
std::string Wave(int ms)
{
    const uint32_t samples = uint32_t(8 * ms), bytes = samples * 2;
    auto le = [](uint32_t v, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += char((v >> (8 * i)) & 0xFF);
        return out;
    };
    std::string wave = "RIFF" + le(36 + bytes, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) +
                       le(16000, 4) + le(2, 2) + le(16, 2) + "data" + le(bytes, 4);
    for (uint32_t i = 0; i < samples; ++i)
        wave += le(uint32_t(int16_t((i / 10) % 2 ? 800 : -800)) & 0xFFFF, 2);
    return wave;
}

// The program's own media device, on a machine that may have no audio device at all.
TEST(SoundActions, ARealSoundPlaysAndTheSecondRequestStopsItWithOrWithoutAnAudioDevice)
{
#ifndef PELLDRIN_MULTIMEDIA_MODULE
    GTEST_SKIP() << "Qt Multimedia is not installed, so the multimedia module is not built";
#else
    ScopedBuiltMultimediaModule module;
#endif
    ChooseMediaBackend();
    TestProject project;
    PlayerRun run;
    ScopedWaiter waiter{std::make_unique<CountingWaiter>()};
    auto scripted = std::make_unique<ScriptedMessages>();
    ScriptedMessages* messages = scripted.get();
    ScopedMessages messageScope(std::move(scripted));
    project.AddPage("MainPage", "Main");
    platform::WriteFileBytes(project.Folder() + "/tone.wav", Wave(3000));
    project.Write();
    ASSERT_TRUE(run.Start(project.ExePath()));
    ShowMainPage(run.Session);
    TAutoRunForm& main = run.Main();
    Click(main, "Play Sound", "\\tone.wav");
    EXPECT_TRUE(WaitFor([&] { return main.Auto1->Mode() == mpPlaying; }, 5000));
    Click(main, "Play Sound", "\\tone.wav");
    EXPECT_NE(main.Auto1->Mode(), mpPlaying);
    EXPECT_TRUE(messages->Prompts.empty());
}

}  // namespace
