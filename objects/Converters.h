#pragma once
// The text converters that both programs use on page settings: Booleans, border styles and
// title-bar icons by their stored names. The general ones (StrToInt, Trim, IsValidIdent) are the
// class library's, which come with this header.
#include "classlib/BorderStyle.h"
#include "classlib/SysUtils.h"

// True only for the exact text "True"; "true", "TRUE" and the empty text are false.
bool TextToBool(const AnsiString& text);
AnsiString BoolToText(bool value);

// The border style of a page's stored BorderStyle name; unknown names give a dialog frame.
TFormBorderStyle TextToBorderStyle(const AnsiString& text);
// The title-bar icons of a BorderStyle name: the system menu, with the minimise box for the
// "MinimizeIcon" names, none for the "NoneIcon" names, "None", "Dialog" and unknown names.
TBorderIcons TextToBorderIcons(const AnsiString& text);
