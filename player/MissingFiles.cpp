#include "player/MissingFiles.h"

#include <set>
#include <utility>

#include "classlib/Dialogs.h"
#include "classlib/SysUtils.h"
#include "platform/ShownPath.h"

namespace {

// Says `format` of `path` unless it was said of that path before.
void SayOnceOf(std::set<AnsiString>& said, const char* format, const AnsiString& path)
{
    if (!said.insert(path).second)
        return;
    MessageService().MessageBox(Format(format, {platform::ShownPath(path)}), "ERROR", MB_OK | MB_ICONERROR);
}

}  // namespace

void SayMissingFile(const AnsiString& path)
{
    static std::set<AnsiString> said;
    SayOnceOf(said, "\"%s\" is missing.", path);
}

void SayClipCannotPlay(const AnsiString& path)
{
    static std::set<AnsiString> said;
    SayOnceOf(said, "\"%s\" cannot be played.", path);
}

void SayMediaCannotPlay(const AnsiString& path, const std::string& why)
{
    static bool said = false;
    if (std::exchange(said, true))
        return;
    MessageService().MessageBox(Format("\"%s\" cannot be played: %s.", {platform::ShownPath(path), why}), "ERROR",
                                MB_OK | MB_ICONERROR);
}
