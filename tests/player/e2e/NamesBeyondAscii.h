#pragma once
// Folders and files named as users name them beyond ASCII, in the scripts a menu meets: the menu's
// folder, its clip and its web page, and the references its page stores to them. The host names
// them in UTF-8, or in Latin-1 bytes on a disc or stick mounted with that character set (or from
// an old archive), which Qt text cannot hold: the names are the host's bytes. A reference picked
// on this machine holds the host's name; a menu made on Windows stores it in the code page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "classlib/Strings.h"
#include "objects/MyButton.h"
#include "E2eDesktop.h"
#include "tests/support/SolidPng.h"

struct NamesBeyondAscii {
    const char* Script;
    std::string Folder;  // the host's bytes
    std::string Clip;
    std::string Page;
    std::string Sound;  // played by a button, referred to by the host's name
    AnsiString StoredClip;  // the stored references; empty: the host's name
    AnsiString StoredPage;

    AnsiString ClipReference() const { return StoredClip.empty() ? "\\" + Clip : StoredClip; }
    AnsiString PageReference() const { return StoredPage.empty() ? "\\" + Page : StoredPage; }
};

inline const std::vector<NamesBeyondAscii>& NamesBeyondAsciiTable()
{
    static const std::vector<NamesBeyondAscii> names = {
        {"Latin", "app Menü", "Menü clip.mp4", "Seite ü.html", "Klänge.wav", "", ""},
        {"Latin, stored in the code page", "Téléchargements", "Einführung.mp4", "Seite ü.html", "Klänge.wav",
         "\\Einf\xFChrung.mp4", "\\Seite \xFC.html"},
        {"Latin-1 bytes", "Men\xFC", "Film \xFC.mp4", "Seite \xFC.html", "Kl\xE4nge.wav", "", ""},
        {"Greek", "Μενού", "Εισαγωγή.mp4", "Σελίδα.html", "Ήχος.wav", "", ""},
        {"CJK", "app Menü 日本", "日本 clip.mp4", "ページ.html", "音.wav", "", ""},
    };
    return names;
}

// Writes the row's web page and its sound into `folder` (the host's bytes). The page is green, from
// a picture beside it, so that it shows only when the page finds what lies beside it; the sound is
// a tenth of a second of silence. False when a file could not be written.
inline bool WriteNamedFiles(const std::string& folder, const NamesBeyondAscii& names)
{
    std::string wave;
    auto put = [&wave](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wave += char(value >> (8 * i) & 0xFF);
    };
    const uint32_t samples = 800;  // PCM, one channel of 8 bits at 8000 samples a second
    wave += "RIFF";
    put(36 + samples, 4);
    wave += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(8000, 4), put(8000, 4), put(1, 2), put(8, 2);
    wave += "data";
    put(samples, 4);
    wave += std::string(samples, char(0x80));
    try {
        platform::WriteFileBytes(folder + "/green.png", solid_png::SolidPng(8, 8, 0, 255, 0));
        platform::WriteFileBytes(folder + "/" + names.Page,
                                 "<html><body style='margin:0;background:url(green.png)'></body></html>");
        platform::WriteFileBytes(folder + "/" + names.Sound, wave);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// The buttons below the clip of a named menu's page: "Leave" ends the menu, "Sound" plays the
// row's sound.
inline AnsiString NamedMenuButtons(const NamesBeyondAscii& names)
{
    TMButton leave(nullptr);
    leave.SetName("Button1");
    leave.SetCaption("Leave");
    leave.ClickAction = "Exit/Close";
    leave.SetBounds(0, 150, 120, 40);
    TMButton sound(nullptr);
    sound.SetName("Button2");
    sound.SetCaption("Sound");
    sound.ClickAction = "Play Sound";
    sound.Files = "\\" + names.Sound;
    sound.SetBounds(125, 150, 70, 40);
    return ComponentToText(leave) + ComponentToText(sound);
}

// Copies the test clip into `folder` under the row's name; false when it could not be copied.
inline bool CopyNamedClip(const std::string& folder, const NamesBeyondAscii& names)
{
    std::error_code error;
    return std::filesystem::copy_file(std::string(PELLDRIN_PLAYER_FIXTURES) + "/colours_with_sound.mp4",
                                      folder + "/" + names.Clip, error);
}

// Plays the named menu's sound, then leaves the menu: it ends well, which it cannot while an error
// box (a sound that cannot be played says so in one) holds it.
inline void PlaySoundAndLeave(QProcess& player, const QString& window)
{
    ClickAt(window, 160, 170);
    ClickAt(window, 60, 170);
    ASSERT_TRUE(player.waitForFinished(20000))
        << "the menu did not end" << (XdoSearch("^ERROR$").isEmpty() ? "" : ": an error box is up");
    EXPECT_EQ(player.exitCode(), 0) << player.readAllStandardError().toStdString();
}

// The test clip's three seconds are red, blue and yellow: a later second shows that it played.
inline bool IsLaterFrame(const QColor& c)
{
    const bool blue = c.blue() > 150 && c.red() < 100;
    const bool yellow = c.red() > 150 && c.green() > 150 && c.blue() < 100;
    return blue || yellow;
}

// Waits until the menu `window` shows its clip played on past its first second at (80, 50) and its
// green web page at (400, 180); fails the test with the last pixel seen when either does not come.
inline void WaitForClipAndPage(const QString& window)
{
    QColor video, web;
    ASSERT_TRUE(WaitUntil([&] { return IsLaterFrame(video = ScreenPixel(WindowPosition(window) + QPoint(80, 50))); }))
        << "the clip did not play on from its first second; last pixel " << video.name().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return (web = ScreenPixel(WindowPosition(window) + QPoint(400, 180))) == QColor(0, 255, 0); }))
        << "the web page did not show; last pixel " << web.name().toStdString();
}
