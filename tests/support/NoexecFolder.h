#pragma once
// A folder on a file system mounted "noexec" (as many machines harden /tmp), for tests of what a
// program does when it cannot load code from its temporary folder. Mounting needs the right to
// mount (root, as on the test machines); without it the folder is not made and Reason() says why,
// for the test to skip with.
#include <QProcess>
#include <QTemporaryDir>
#include <string>

class NoexecFolder {
public:
    NoexecFolder()
    {
        if (!dir_.isValid()) {
            reason_ = "no temporary folder";
            return;
        }
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "noexec,size=64m", "tmpfs", dir_.path()});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
            reason_ = "cannot mount a noexec file system (needs root): " + mount.readAllStandardError().toStdString() +
                      mount.errorString().toStdString();
            return;
        }
        mounted_ = true;
    }
    ~NoexecFolder()
    {
        if (!mounted_)
            return;
        QProcess umount;
        umount.start("umount", {"-l", dir_.path()});
        umount.waitForFinished(10000);
    }
    NoexecFolder(const NoexecFolder&) = delete;
    NoexecFolder& operator=(const NoexecFolder&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Reason() const { return reason_; }
    std::string Path() const { return dir_.path().toStdString(); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    std::string reason_;
};
