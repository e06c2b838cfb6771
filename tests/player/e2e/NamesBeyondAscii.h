#pragma once
// Folders and files named as users name them beyond ASCII, in the scripts a menu meets: the menu's
// folder, its clip and its web page, and the references its page stores to them. A reference
// picked on this machine holds the host's name (UTF-8); a menu made on Windows stores it in the
// code page.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "classlib/Strings.h"
#include "E2eDesktop.h"

struct NamesBeyondAscii {
    const char* Script;
    QString Folder;
    QString Clip;
    QString Page;
    AnsiString StoredClip;  // the stored references; empty: the host's name
    AnsiString StoredPage;

    AnsiString ClipReference() const { return StoredClip.empty() ? "\\" + Clip.toStdString() : StoredClip; }
    AnsiString PageReference() const { return StoredPage.empty() ? "\\" + Page.toStdString() : StoredPage; }
};

inline const std::vector<NamesBeyondAscii>& NamesBeyondAsciiTable()
{
    static const std::vector<NamesBeyondAscii> names = {
        {"Latin", "app Menü", "Menü clip.mp4", "Seite ü.html", "", ""},
        {"Latin, stored in the code page", "Téléchargements", "Einführung.mp4", "Seite ü.html", "\\Einf\xFChrung.mp4",
         "\\Seite \xFC.html"},
        {"Greek", "Μενού", "Εισαγωγή.mp4", "Σελίδα.html", "", ""},
        {"CJK", "app Menü 日本", "日本 clip.mp4", "ページ.html", "", ""},
    };
    return names;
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
