#pragma once
// Installs the build for all users, as root does with `cmake --install` under the umask given (a
// strict one is what root's, or a user's kept by sudo, may be).
#include <QProcess>
#include <QString>
#include <string>
#include <sys/stat.h>

// False with what the install said.
inline bool InstallBuild(const QString& prefix, mode_t umask, std::string& said)
{
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    const mode_t was = ::umask(umask);
    install.start(PELLDRIN_CMAKE_COMMAND, {"--install", PELLDRIN_BINARY_DIR, "--prefix", prefix});
    const bool ended = install.waitForFinished(180000);
    ::umask(was);
    said = install.readAll().toStdString();
    return ended && install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
}
