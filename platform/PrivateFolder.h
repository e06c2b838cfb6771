#pragma once
// A folder of the system's temporary area that only this user can enter (mode 0700, under a fresh
// unguessable name), made when the object is made and removed with all it holds when the object
// goes. For files the program must have on disc while it runs and nobody else may swap, such as
// the modules a single executable carries.
#include <string>

namespace platform {

class TPrivateFolder {
public:
    // Makes "<temp>/<prefix>XXXXXX" in the folder named by TMPDIR, or "/tmp". Raises EFCreateError
    // naming the folder when it cannot be made.
    explicit TPrivateFolder(const std::string& prefix);
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    // The folder's host path, without trailing separator.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace platform
