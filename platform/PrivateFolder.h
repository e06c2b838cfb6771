#pragma once
// A folder that only this user can enter (mode 0700, under a fresh unguessable name), made when the
// object is made and removed with all it holds when the object goes. For files the program must
// have on disc while it runs and nobody else may swap, such as the modules a single executable
// carries.
//
// A program that is killed (or stopped with Ctrl+C) never removes its folder. So the folder holds a
// lock for as long as its program runs, which the system drops however the program ends, and a
// later start removes the folders whose lock nobody holds (RemoveAbandonedFolders).
#include <string>
#include <vector>

namespace platform {

class TPrivateFolder {
public:
    // Makes "<parent>/<prefix>XXXXXX" in `parent` and takes its lock. Raises EFCreateError naming
    // the folder when it cannot be made.
    TPrivateFolder(const std::string& parent, const std::string& prefix);
    // The same in the system's temporary folder (TempFolder).
    explicit TPrivateFolder(const std::string& prefix);
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    // The folder's host path, without trailing separator.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    int lock_ = -1;
};

// The folder named by TMPDIR, or "/tmp", without trailing separator.
std::string TempFolder();

// The folders where a program may keep private files that hold code it loads, in the order they
// are tried: the temporary folder, the user's runtime folder (XDG_RUNTIME_DIR) and the user's cache
// folder (XDG_CACHE_HOME, or "~/.cache"). Those that are not set are left out.
std::vector<std::string> PrivateFolderPlaces();

// False when the file system holding `folder` does not let programs run or modules load from it
// (mounted "noexec"), or when the folder cannot be looked at.
bool AllowsPrograms(const std::string& folder);

// Removes every folder "<prefix>XXXXXX" of `parent` that a program of this user made as a
// TPrivateFolder and that no running program holds any more. Folders of other users, links and
// folders still being made are left alone. Returns how many were removed.
int RemoveAbandonedFolders(const std::string& parent, const std::string& prefix);

}  // namespace platform
