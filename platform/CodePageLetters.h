#pragma once
// Which letters the code page of the system's text (platform/CodePage.h) has no place for.
#include <QString>
#include <string>

namespace platform {

// The characters of `text` the code page cannot hold, each once, in the order they first appear;
// stored, each of them would become '?'.
QString CharactersOutsideCodePage(const QString& text);
// The code page's name as a user knows it: "Windows-1252" for the built-in table.
std::string AnsiCodePageName();

}  // namespace platform
