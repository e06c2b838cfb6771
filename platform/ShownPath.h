#pragma once
// How a path is named to the user, and the one rule for the two kinds of text the programs hold:
// - The project's own text (captions, page names, messages, what a menu stores) is bytes of the
//   code page and meets Qt only through platform/CodePage.
// - Host paths (a folder the program runs from, a file picked or found on this machine, and every
//   text built on them) are bytes as the host names its files: UTF-8 as a rule, but a disc or stick
//   mounted with a Latin-1 character set, or an old archive, holds names that are no UTF-8. They
//   meet Qt only through ShownText (to show them, or to hand them to Qt's file dialogs), HostText
//   (what was typed or reported back, in the host's form) and the file addresses below, which keep
//   every byte; the file system gets the bytes as they are (platform/Files.h), and so do modules
//   (platform/Modules.h), programs the shell starts (platform/DetachedProgram.h) and media (opened
//   by their bytes before Qt is handed the open file). A
//   reference stored in a project keeps whatever bytes it was made with: a host name taken as it
//   is, or code page text from a menu made on Windows; the file lookup finds either, and ShownText
//   reads either.
// The code computes paths in the system's backslash form on top of folders that came from the host
// ("/home/u/cd" + "\AutoRunSrc\autorun.bin"); a message naming such a path in that mixed form reads
// as a broken name, so every message names it in the host's form.
#include <QString>
#include <string>

class QUrl;

namespace platform {

// The path with every separator written as the host writes it ("/home/u/cd/AutoRunSrc/autorun.bin").
// Only the form changes: the file system is not asked, so a file that does not exist (yet) is named
// as well as one that does.
std::string ShownPath(std::string path);

// A folder path in the one form the program keeps folders in: the host's separators, without
// trailing separators (the root keeps its one).
std::string FolderPath(std::string folder);

// A text that names host paths (a path itself, or a message or log line naming one) as the user
// reads it. The host writes names in UTF-8, while the system's own words and a project's texts are
// bytes of the code page; neither reads right through the other's table. So each well-formed
// UTF-8 sequence of two to four bytes reads as its character, and the bytes around such sequences
// go through the code page as any other text: "/home/u/app Menü 日本/autorun.exe" reads as written,
// and a Windows-1252 "Grüße" quoted in a message still reads "Grüße" (a lone high byte is no UTF-8).
QString ShownText(const std::string& text);
// What the user typed into a field holding a host path, as the host names it (UTF-8).
std::string HostText(const QString& text);

// A file or folder name the user gave as the system's text (a template's, a template group's), as
// the host names what the program makes under it: UTF-8, as every other name the programs write.
std::string HostNameOfText(const std::string& text);
// A name as the host lists it, as the system's text: read as ShownText reads it, so that a UTF-8
// name and one an earlier designer wrote in the code page both read as written; a letter the code
// page has no place for becomes "?".
std::string TextOfHostName(const std::string& name);

// The file address of a host path, each byte of its names kept as it is ("/cd/Men\xFC/a b.html"
// -> "file:///cd/Men%FC/a%20b.html"): a name that is no UTF-8 would come back from Qt text as
// another name, and the web engine reads the bytes of an address as the file's name.
QUrl HostFileUrl(const std::string& hostPath);
// The host path a local file address names, with the bytes the address carries (a host in the
// address comes first as "//host", as Qt writes such a path).
std::string HostPathOfFileUrl(const QUrl& url);

}  // namespace platform
