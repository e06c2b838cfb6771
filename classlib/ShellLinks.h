#pragma once
// Web and mail links opened through the shell service. When this machine has no browser or mail
// program for one, the user is told, as for a file that no program opens, instead of nothing
// happening.
#include "classlib/Strings.h"

// The box that says a link found no program: its caption and its MB_ICON flag.
struct LinkNoticeBox {
    AnsiString Caption;
    int Icon = 0;
};

// Opens the web address in the browser; false, once said in `box`, when no browser was found.
bool VisitWebsite(const AnsiString& url, const LinkNoticeBox& box);
// Opens a mail to the text ("address?subject=...") in the mail program; false, once said in `box`,
// when no mail program was found.
bool SendEmail(const AnsiString& text, const LinkNoticeBox& box);
