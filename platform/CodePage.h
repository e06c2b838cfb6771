#pragma once
// The one conversion between the system's ANSI text (bytes) and Qt's UTF-16 text.
//
// The default code page is Windows-1252, converted through our own table so that every byte
// string round-trips: the five bytes Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// become the control characters of the same number and come back as those bytes. Another code page
// named by the user's setting goes through glibc's iconv. Characters the code page cannot hold
// become '?', as the Windows conversion writes them.
//
// Host paths are not the system's text: they go through platform/ShownPath.h.
#include <QString>
#include <string>

namespace platform {

QString AnsiToQString(const std::string& ansi);
std::string QStringToAnsi(const QString& text);

// "CP1252" (also "WINDOWS-1252", any letter case) selects the built-in table; any other name must be
// known to iconv. Returns false, keeping the current code page, when the name is unknown.
bool SetAnsiCodePage(const std::string& name);

}  // namespace platform
