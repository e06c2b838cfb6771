#pragma once
// A folder bind-mounted onto itself for the life of the object: a mount point that no rename can
// move, or, mounted read-only, a folder that cannot be written, as on a disc. Mounting needs the
// right to mount (root, as on the test machines); without it nothing is mounted and Reason() says
// why, for the test to skip with.
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>

class BindMount {
public:
    explicit BindMount(const std::filesystem::path& folder, bool readOnly = false)
        : folder_(QString::fromStdString(folder.string()))
    {
        QProcess mount;
        mount.start("mount", QStringList{"--bind"} + (readOnly ? QStringList{"-o", "ro"} : QStringList{}) +
                                 QStringList{folder_, folder_});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            reason_ = "cannot mount (needs root): " + mount.readAllStandardError().toStdString() +
                      mount.errorString().toStdString();
    }
    ~BindMount()
    {
        if (!reason_.empty())
            return;
        QProcess umount;
        umount.start("umount", {"-l", folder_});
        umount.waitForFinished(10000);
    }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    const std::string& Reason() const { return reason_; }

private:
    QString folder_;
    std::string reason_;
};
