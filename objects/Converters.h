#pragma once
// The text converters that both programs use on page settings: Booleans, border styles and
// title-bar icons by their stored names, and the class library's integer parser and trimming.
#include "classlib/BorderStyle.h"
#include "classlib/Exceptions.h"

// True only for the exact text "True"; "true", "TRUE" and the empty text are false.
bool TextToBool(const AnsiString& text);
AnsiString BoolToText(bool value);

// The border style of a page's stored BorderStyle name; unknown names give a dialog frame.
TFormBorderStyle TextToBorderStyle(const AnsiString& text);
// The title-bar icons of a BorderStyle name: the system menu, with the minimise box for the
// "MinimizeIcon" names, none for the "NoneIcon" names, "None", "Dialog" and unknown names.
TBorderIcons TextToBorderIcons(const AnsiString& text);

// The class library's integer parser: optional sign, decimal digits or "$" / "0x" hexadecimal,
// 32 bits. Raises EConvertError "'%s' is not a valid integer value".
int StrToInt(const AnsiString& text);

// The text without blanks and control characters at either end.
AnsiString Trim(const AnsiString& text);

// A plain identifier: a letter or underscore, then letters, digits and underscores (ASCII only).
bool IsValidIdent(const AnsiString& text);
