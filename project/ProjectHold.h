#pragma once
// The open project's hold on its folder. A project is open in one designer at a time: the designer
// that opens, starts on or saves a project in a folder its account may write locks the project
// folder itself (nothing is added to the folder, which goes on a disc whole) for as long as the
// project is open there, and another designer that may write it too (another account's of a shared
// group folder, or one's own) is told which account and program hold it and opens nothing. A
// designer whose account may only read the folder (the default project of a designer installed for
// all users, another user's project in a home others may read) cannot save there, so it opens the
// project without the lock: it keeps nobody out, and nobody keeps it out. The hold also remembers
// what the project's files on disc were when this designer last read or wrote them, so that a save
// notices a change made elsewhere before it replaces it.
#include <map>
#include <optional>

#include "classlib/Exceptions.h"
#include "classlib/Strings.h"
#include "platform/FileLock.h"

// Raised when another designer holds the project folder; the message names that designer.
class EProjectInUse : public Exception { using Exception::Exception; };

// What a designer is told of the project in `folder` that `holder` holds (nothing: no holder seen):
// the account and the program, or as much of them as the system tells.
AnsiString ProjectInUseMessage(const AnsiString& folder, const std::optional<platform::LockHolder>& holder);
// What a designer is told once it has opened the project in `folder`, which its account may not
// write (`error`: why, as CanWriteInFolder found it).
AnsiString ReadOnlyProjectMessage(const AnsiString& folder, int error);
// Why the project cannot be saved in `folder`, which may not be written (`error`), and what to do.
AnsiString CannotWriteProjectFolderMessage(const AnsiString& folder, int error);

// A project's files on disc at one moment: its "AutoRunSrc" folder and project file, every other
// file in that folder (its page files), or, without a project file, its single executable. Every
// save makes a new folder and project file, so another designer's save always differs; a page file
// that another program rewrites in place differs in its size or the time of its content.
struct TProjectDiscState {
    std::optional<platform::FileIdentity> SourceFolder;
    std::optional<platform::FileStamp> ProjectFile;
    std::optional<platform::FileStamp> SingleExe;
    std::map<AnsiString, platform::FileStamp> SourceFiles;  // by name as listed
};
TProjectDiscState ProjectDiscState(const AnsiString& projectFolder);
// True when `now` still holds what `then` found: the same folder, project file and single
// executable, and each file of the folder then still there with the same content. A file added
// since is not the project's: a save drops it as it drops anything else put there.
bool SameProjectOnDisc(const TProjectDiscState& then, const TProjectDiscState& now);

class TProjectHold {
public:
    // A folder's lock taken for a project about to be opened, started or saved there; dropped
    // unkept, it lets go of a lock it took.
    class TClaim {
    public:
        TClaim() = default;
        // The folder is there and this account may not write it: it is read without a lock, and
        // nothing of it may be written. Error() tells why.
        bool ReadOnly() const { return readOnlyError_ != 0; }
        int Error() const { return readOnlyError_; }

    private:
        friend class TProjectHold;
        AnsiString folder_;
        platform::TFileLock lock_;
        bool heldAlready_ = false;  // the hold has this folder's lock
        int readOnlyError_ = 0;
    };

    // Takes the lock of `folder`, or keeps the hold's when it is on that folder; a folder that is
    // not there needs none, and one this account may not write gets none (a ReadOnly claim).
    // Raises EProjectInUse naming the account and the program that hold it.
    TClaim Claim(const AnsiString& folder);
    // The claimed folder is the open project's from now on: the lock held before is let go, and
    // `disc` is what its files were when it was read (nothing: not read from disc).
    void Keep(TClaim claim, std::optional<TProjectDiscState> disc);
    // The open project's folder was read without a lock: this account may not write it, Error()
    // tells why.
    bool ReadOnly() const { return readOnlyError_ != 0; }
    int Error() const { return readOnlyError_; }
    // What the open project's files on disc are now is what this designer made of them.
    void RememberDisc(const AnsiString& folder);
    // True when `folder` holds project files that are no longer those this designer last read or
    // wrote there; false when it read or wrote none there, or none are there now.
    bool ChangedOnDisc(const AnsiString& folder) const;
    // True when `folder` holds files of a project (its project file, anything in "AutoRunSrc", its
    // single executable) and is not the open project's folder: this designer did not read, start
    // or save the project there (it could not be read), so a save would replace pages the user has
    // not seen.
    bool UnreadProjectIn(const AnsiString& folder) const;

private:
    // Folders are compared in the one form the program keeps them in, however they were written.
    bool IsOpenProjectFolder(const AnsiString& folder) const;

    AnsiString folder_;
    platform::TFileLock lock_;
    std::optional<TProjectDiscState> disc_;
    int readOnlyError_ = 0;
};
