#include "project/ProjectHold.h"

#include <cerrno>

#include "classlib/SysUtils.h"
#include "platform/Files.h"
#include "platform/ShownPath.h"

namespace {

AnsiString InUseMessage(const AnsiString& folder)
{
    AnsiString message = Format("The project in \"%s\" is open in another designer", {platform::ShownPath(folder)});
    if (const auto holder = platform::LockHolderOf(folder)) {
        const AnsiString program = holder->Program.empty() ? AnsiString("a program")
                                                           : "\"" + platform::ShownPath(holder->Program) + "\"";
        message += Format(", %s (process %d)", {program, std::to_string(holder->Pid)});
    }
    return message + ". A project is open in one designer at a time: close it there first";
}

// Files a save would replace: the project file, anything else in "AutoRunSrc" (its page files), or
// the single executable. An empty "AutoRunSrc" holds nothing to lose.
bool HoldsProjectFiles(const TProjectDiscState& state)
{
    return state.ProjectFile || state.SingleExe || !state.SourceFiles.empty();
}

}  // namespace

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
    if (!claim.lock_.AcquireFolder(folder) && (errno == EWOULDBLOCK || platform::LockHolderOf(folder)))
        throw EProjectInUse(InUseMessage(folder));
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
