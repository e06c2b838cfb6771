#pragma once
// What the tests of files shared under two names need: a linker that refuses, a folder on another
// file system, and whether two names are one file.
#include <sys/stat.h>

#include <QTemporaryDir>
#include <cerrno>
#include <memory>
#include <string>

#include "platform/Files.h"

// Refuses every link as a file system without links does, and counts the attempts.
class RefusingFileLinker : public platform::IFileLinker {
public:
    explicit RefusingFileLinker(int* calls = nullptr) : calls_(calls) {}
    int Link(const std::string&, const std::string&) override
    {
        if (calls_)
            ++*calls_;
        return EPERM;
    }

private:
    int* calls_;
};

// A new folder on a file system other than that of `near` (tmpfs in /dev/shm), or null when this
// machine offers none to an ordinary process.
inline std::unique_ptr<QTemporaryDir> FolderOnAnotherFileSystem(const std::string& near)
{
    auto dir = std::make_unique<QTemporaryDir>("/dev/shm/pelldrin-test-XXXXXX");
    struct stat a, b;
    if (!dir->isValid() || ::stat(near.c_str(), &a) != 0 || ::stat(dir->path().toLocal8Bit().constData(), &b) != 0 ||
        a.st_dev == b.st_dev)
        return nullptr;
    return dir;
}

// True when both names lead to one file (not followed through links).
inline bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
