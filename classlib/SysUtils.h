#pragma once
// The class library's general text routines. Letter case is ASCII only, as the class library's
// plain routines treat it: bytes above 127 are compared and copied as they are. The Ansi... forms
// compare through the user's code page instead.
#include <QDateTime>
#include <string_view>

#include "classlib/Exceptions.h"

// 'a'..'z' to 'A'..'Z' (and back); every other byte stays.
AnsiString UpperCase(AnsiString text);
AnsiString LowerCase(AnsiString text);

// Compares as UpperCase would make both texts: below 0, 0 or above 0.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
// True when `text` begins with `prefix`, letter case ignored ("SubPage2" starts with "SUB").
bool StartsText(std::string_view prefix, std::string_view text);

// Letter case ignored within the code page, so letters beyond ASCII match their other case too.
int AnsiCompareText(const AnsiString& a, const AnsiString& b);
bool AnsiSameText(const AnsiString& a, const AnsiString& b);

// The text without blanks and control characters (every byte up to the space) at either end.
AnsiString Trim(const AnsiString& text);

// The class library's integer parser: leading spaces, an optional sign, decimal digits or "$" /
// "0x" hexadecimal, 32 bits. Raises EConvertError "'%s' is not a valid integer value".
int StrToInt(const AnsiString& text);

// A plain identifier: a letter or underscore, then letters, digits and underscores (ASCII only).
bool IsValidIdent(const AnsiString& text);

// The class library's default date-and-time text: the user's short date, a blank and the time
// with seconds; a time of exactly midnight is left out, as the class library leaves it out.
AnsiString DateTimeToStr(const QDateTime& dateTime);
