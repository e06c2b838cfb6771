/*
 * Checks the kind of thing found at a path against what the object needs, and words the notice.
 * The Say functions show a notice in an error box. Each keeps a static record of what it already
 * said, so repeated calls stay silent.
 */
#include "player/MissingFiles.h"

#include <set>
#include <utility>

#include "classlib/Dialogs.h"
#include "classlib/SysUtils.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

AnsiString FileNotice(const AnsiString& path, NeededFile need)
{
    const platform::PathKind kind = platform::KindOfPath(path);
    // Only a picture folder wants a directory; clips, pages and sounds all want a regular file.
    const platform::PathKind wanted = need == NeededFile::PictureFolder ? platform::PathKind::Directory
                                                                       : platform::PathKind::RegularFile;
    if (kind == wanted)
        return {};
    AnsiString why;
    if (kind == platform::PathKind::Missing)
        why = "is missing.";
    else if (kind == platform::PathKind::TooLong)
        why = "cannot be opened: the path is too long.";
    else if (need == NeededFile::PictureFolder)
        why = "is not a folder.";
    else
        why = need == NeededFile::Clip    ? "cannot be read as a clip."
              : need == NeededFile::Sound ? "cannot be read as a sound."
                                          : "cannot be read as a page.";
    return Format("\"%s\" %s", {platform::ShownPath(path), why});
}

void SayFileNotice(const AnsiString& notice)
{
    static std::set<AnsiString> said;
    // insert reports false for a text already in the set, so the same path with the same reason is
    // shown once.
    if (!said.insert(notice).second)
        return;
    MessageService().MessageBox(notice, "ERROR", MB_OK | MB_ICONERROR);
}

void SayClipCannotPlay(const AnsiString& path)
{
    SayFileNotice(Format("\"%s\" cannot be played.", {platform::ShownPath(path)}));
}

void SayMediaCannotPlay(const AnsiString& path, const std::string& why)
{
    static bool said = false;
    // exchange returns the old flag and sets it, so only the first call, whatever its path,
    // reaches the box.
    if (std::exchange(said, true))
        return;
    MessageService().MessageBox(Format("\"%s\" cannot be played: %s.", {platform::ShownPath(path), why}), "ERROR",
                                MB_OK | MB_ICONERROR);
}
