#pragma once
// The two names of every entry of a disc image. Joliet names are the host's long names: host
// names are UTF-8 and go to UCS-2 directly, with "* / : ; ? \", control characters, invalid UTF-8
// and characters beyond U+FFFF each becoming "_". ISO names are short upper-case names: the host
// lists no 8.3 alternate, so one is made here.
#include <string>

#include "platform/SysException.h"

// Upper-casing of names and paths maps only a to z.
AnsiString UpperAscii(AnsiString text);
// A text of the primary volume descriptor (code page text, or UTF-8 as a typed label is kept):
// upper-cased, each letter outside ASCII made "_", so that readers of the primary tree never meet a
// byte of a code page; the Joliet descriptor keeps the text as it is.
AnsiString PrimaryDescriptorText(const AnsiString& text);

// The host name made fit for the Joliet tree (still UTF-8, every character in the BMP).
AnsiString JolietNameFromHost(const std::string& hostName);
// Readers drop a Joliet name's trailing dots and blanks: the name a reader shows, upper-cased as
// names of one folder are compared ("Read Me. " reads as "READ ME").
AnsiString ReadBackName(const AnsiString& name);
// True for a name of dots and blanks only ("...", ".. ", "   "), which would read back as "." or
// "..", naming the folder itself or its parent, or as no name at all.
bool IsDotsAndBlanksOnly(const AnsiString& name);
// The safe name such a name is written under: each dot and blank made "_" (".. " gives "___").
AnsiString DotsAndBlanksReplacement(const AnsiString& name);
// The name a name that reads back as another's of its folder ("a.." beside "a.") is written under:
// its trailing dots and blanks each made "_", or "_" appended where it has none ("a.." gives "a__").
AnsiString ReadBackTwinReplacement(const AnsiString& name);
// A name or path as a log line shows it: control characters escaped ("\n", "\t", "\x1B"), so
// that every line names one entry on one line.
AnsiString LoggedName(const AnsiString& name);
// UTF-8 to UCS-2; anything that is not a BMP character becomes "_".
std::u16string Ucs2(const AnsiString& utf8);

// The 8.3 alternate a file system would list: a name already of that form stays as it is
// (upper-cased: "README.", "AUTORUN.EXE"); others become up to 8 + 3 characters of A-Z, 0-9 and
// "_" (a folder gets up to 8 and no extension).
AnsiString ShortNameFor(const AnsiString& longName, bool isDirectory);
// The name of a folder created from a path: its first 13 characters upper-cased, each character
// outside "!" to "z" replaced by "_".
AnsiString MappedDirName(const AnsiString& name);
// `name` with "_" + number at the end of its base, the base cut so that it keeps at most
// `maxBase` characters; a file keeps its extension.
AnsiString NumberedIsoName(const AnsiString& name, int number, size_t maxBase, bool isDirectory);
