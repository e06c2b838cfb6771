#include "player/MissingFiles.h"

#include <set>
#include <utility>

#include "classlib/Dialogs.h"
#include "classlib/SysUtils.h"
#include "platform/ShownPath.h"

void SayMissingFile(const AnsiString& path)
{
    static std::set<AnsiString> said;
    if (!said.insert(path).second)
        return;
    MessageService().MessageBox(Format("\"%s\" is missing.", {platform::ShownPath(path)}), "ERROR", MB_OK | MB_ICONERROR);
}

void SayMediaCannotPlay(const AnsiString& path, const std::string& why)
{
    static bool said = false;
    if (std::exchange(said, true))
        return;
    MessageService().MessageBox(Format("\"%s\" cannot be played: %s.", {platform::ShownPath(path), why}), "ERROR",
                                MB_OK | MB_ICONERROR);
}
