#pragma once
// Folders and files named as users name them beyond ASCII, in the scripts a menu meets: the menu's
// folder, its clip and its web page, and the references its page stores to them. A reference
// picked on this machine holds the host's name (UTF-8); a menu made on Windows stores it in the
// code page.
#include <QString>
#include <vector>

#include "classlib/Strings.h"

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
