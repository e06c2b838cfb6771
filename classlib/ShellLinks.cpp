/*
 * Each function asks the shell service first. Only when that fails does it show the notice box
 * through SayNoProgram, whose false then becomes the result.
 */
#include "classlib/ShellLinks.h"

#include "classlib/Dialogs.h"
#include "platform/Shell.h"

namespace {

bool SayNoProgram(const AnsiString& link, const AnsiString& program, const LinkNoticeBox& box)
{
    MessageService().MessageBox("\"" + link + "\" cannot be opened: no " + program + " was found.", box.Caption,
                                MB_OK | box.Icon);
    return false;
}

}  // namespace

bool VisitWebsite(const AnsiString& url, const LinkNoticeBox& box)
{
    return platform::Shell().OpenUrl(url) || SayNoProgram(url, "web browser", box);
}

bool SendEmail(const AnsiString& text, const LinkNoticeBox& box)
{
    // The notice names the link with mailto: in front of the text.
    return platform::Shell().Mail(text) || SayNoProgram("mailto:" + text, "mail program", box);
}
