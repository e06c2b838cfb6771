#pragma once
// A folder on a file system of its own (a tmpfs mounted with the options given), for tests of
// what a program does where its temporary folder is unusual: mounted "noexec" (as many machines
// harden /tmp), or full. Mounting needs the right to mount (root, as on the test machines);
// without it the folder is not made and Reason() says why, for the test to skip with.
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <string>

class MountedFolder {
public:
    explicit MountedFolder(const QString& options)
    {
        if (!dir_.isValid()) {
            reason_ = "no temporary folder";
            return;
        }
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", options, "tmpfs", dir_.path()});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
            reason_ = "cannot mount a file system of its own (needs root): " +
                      mount.readAllStandardError().toStdString() + mount.errorString().toStdString();
            return;
        }
        mounted_ = true;
    }
    ~MountedFolder()
    {
        if (!mounted_)
            return;
        QProcess umount;
        umount.start("umount", {"-l", dir_.path()});
        umount.waitForFinished(10000);
    }
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;

    // Fills the file system with one file until no byte more fits; true when it is full. Folders
    // can still be made in it, as on a real full disc, but no file can take any data.
    bool Fill() const
    {
        std::FILE* file = std::fopen((Path() + "/filler").c_str(), "wb");
        if (!file)
            return false;
        std::setvbuf(file, nullptr, _IONBF, 0);
        static const char block[4096] = {};
        while (std::fwrite(block, 1, sizeof block, file) == sizeof block) {
        }
        // A block that did not fit whole may have left some bytes of room: fill them one by one.
        while (std::fwrite(block, 1, 1, file) == 1) {
        }
        const bool full = errno == ENOSPC;
        std::fclose(file);
        return full;
    }

    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    std::string Path() const { return dir_.path().toStdString(); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    std::string reason_;
};
