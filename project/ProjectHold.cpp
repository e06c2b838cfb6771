#include "project/ProjectHold.h"

#include <cerrno>
#include <cstring>

#include "classlib/SysUtils.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

namespace {

// Files a save would replace: the project file, anything else in "AutoRunSrc" (its page files), or
// the single executable. An empty "AutoRunSrc" holds nothing to lose.
bool HoldsProjectFiles(const TProjectDiscState& state)
{
    return state.ProjectFile || state.SingleExe || !state.SourceFiles.empty();
}

}  // namespace

AnsiString ProjectInUseMessage(const AnsiString& folder, const std::optional<platform::LockHolder>& holder)
{
    AnsiString message = Format("The project in \"%s\" is open in another designer", {platform::ShownPath(folder)});
    if (holder) {
        const std::string pid = std::to_string(holder->Pid);
        if (const auto& facts = holder->Facts) {
            const AnsiString program =
                facts->Program.empty() ? AnsiString("a program") : "\"" + platform::ShownPath(facts->Program) + "\"";
            message += Format(": %s of the account \"%s\" (process %s)",
                              {program, platform::AccountName(facts->Owner), pid});
        } else {
            message += Format(": a program (process %s)", {pid});
        }
    }
    return message + ". A project is open in one designer at a time: close it there first";
}

AnsiString ReadOnlyProjectMessage(const AnsiString& folder, int error)
{
    return Format("The project in \"%s\" is open for reading only: this account cannot write its folder (%s), so "
                  "it cannot be saved there. Make your menu in a folder of your own with \"File > New Project...\".",
                  {platform::ShownPath(folder), std::strerror(error)});
}

AnsiString CannotWriteProjectFolderMessage(const AnsiString& folder, int error)
{
    return Format("The project cannot be saved in \"%s\": %s. This folder cannot be written: make the menu in a "
                  "folder of your own with \"File > New Project...\".",
                  {platform::ShownPath(folder), std::strerror(error)});
}

TProjectDiscState ProjectDiscState(const AnsiString& projectFolder)
{
    TProjectDiscState state;
    // One reading of the folder with one lookup per file: a save asks this before every write.
    if (auto listed = platform::StampsOfFolder(projectFolder + "\\AutoRunSrc")) {
        state.SourceFolder = listed->Folder;
        for (auto& [name, stamp] : listed->Files) {
            if (!SameText(name, "autorun.bin"))
                state.SourceFiles[name] = stamp;
            else if (!state.ProjectFile || name == "autorun.bin")  // the name as written before another case
                state.ProjectFile = stamp;
        }
    }
    // A folder save builds "autorun.exe" anew each time; only a project that lives in it is read
    // from it.
    if (!state.ProjectFile)
        state.SingleExe = platform::StampOfFile(projectFolder + "\\autorun.exe");
    return state;
}

bool SameProjectOnDisc(const TProjectDiscState& then, const TProjectDiscState& now)
{
    if (then.SourceFolder != now.SourceFolder || then.ProjectFile != now.ProjectFile || then.SingleExe != now.SingleExe)
        return false;
    // A page file's status time is not compared: a working copy of the designer may be that very
    // file, and each new working copy in its place changes the file's link count.
    for (const auto& [name, was] : then.SourceFiles) {
        const auto is = now.SourceFiles.find(name);
        if (is == now.SourceFiles.end() || is->second.Identity != was.Identity || is->second.Size != was.Size ||
            is->second.ModifiedNs != was.ModifiedNs)
            return false;
    }
    return true;
}

TProjectHold::TClaim TProjectHold::Claim(const AnsiString& folder)
{
    TClaim claim;
    claim.folder_ = platform::FolderPath(folder);
    if (!platform::DirectoryExists(folder))
        return claim;
    if (lock_.Held() && lock_.Identity() == platform::IdentityOf(folder)) {
        claim.heldAlready_ = true;
        return claim;
    }
    // Any account that may read a folder could lock it: only a designer that may save there does.
    if (!platform::CanWriteInFolder(folder)) {
        claim.readOnlyError_ = errno != 0 ? errno : EACCES;
        return claim;
    }
    if (!claim.lock_.AcquireFolder(folder)) {
        const bool held = errno == EWOULDBLOCK;
        const auto holder = platform::LockHolderOf(folder);
        if (held || holder)
            throw EProjectInUse(ProjectInUseMessage(folder, holder));
    }
    // A folder that cannot be opened to lock it cannot be read or written either: the open or
    // save that follows says why.
    return claim;
}

void TProjectHold::Keep(TClaim claim, std::optional<TProjectDiscState> disc)
{
    if (!claim.heldAlready_)
        lock_ = std::move(claim.lock_);
    folder_ = claim.folder_;
    disc_ = std::move(disc);
    readOnlyError_ = claim.readOnlyError_;
}

bool TProjectHold::IsOpenProjectFolder(const AnsiString& folder) const
{
    return !folder_.empty() && platform::FolderPath(folder) == folder_;
}

void TProjectHold::RememberDisc(const AnsiString& folder)
{
    if (IsOpenProjectFolder(folder))
        disc_ = ProjectDiscState(folder);
}

bool TProjectHold::ChangedOnDisc(const AnsiString& folder) const
{
    if (!IsOpenProjectFolder(folder) || !disc_)
        return false;
    // A project that is gone from the disc leaves nothing for a save to replace.
    const TProjectDiscState now = ProjectDiscState(folder);
    const bool there = now.SourceFolder || now.ProjectFile || now.SingleExe;
    return there && !SameProjectOnDisc(*disc_, now);
}

bool TProjectHold::UnreadProjectIn(const AnsiString& folder) const
{
    return !IsOpenProjectFolder(folder) && HoldsProjectFiles(ProjectDiscState(folder));
}
