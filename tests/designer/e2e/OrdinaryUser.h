#pragma once
// Starting the built designer as an ordinary user, as a test run by root does: the user has folders
// of their own in a folder the test names, and may pass through and read the test's folders (as
// through any installed program's folders), but writes only what is theirs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ordinary_user {

// The ordinary user the designer runs as.
constexpr uid_t kUser = 65534;

// Root with setpriv at hand: a test can start programs as the user.
inline bool CanStartAsUser()
{
    return ::geteuid() == 0 && !QStandardPaths::findExecutable("setpriv").isEmpty();
}

// Gives the user everything under `path`.
inline void GiveToUser(const QString& path)
{
    namespace fs = std::filesystem;
    const std::string root = QFile::encodeName(path).toStdString();
    ASSERT_EQ(::lchown(root.c_str(), kUser, kUser), 0) << root;
    if (fs::is_directory(root)) {
        for (const auto& entry : fs::recursive_directory_iterator(root))
            ASSERT_EQ(::lchown(entry.path().c_str(), kUser, kUser), 0) << entry.path();
    }
}

// A folder of the user's own, mode 0700, in `base`.
inline QString UsersFolder(const QString& base, const QString& name)
{
    const QString folder = base + "/" + name;
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    GiveToUser(folder);
    return folder;
}

// Who starts the designer: a user at a desktop, with a home, a temporary and a runtime folder of
// their own, or a system account, whose home is "/nonexistent" and who has a temporary folder only.
enum class TUser { AtADesktop, SystemAccount };

// The user's environment, their folders made in `base`, on the X server of the test.
inline QProcessEnvironment UsersEnvironment(const QString& base, TUser user)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        env.remove(name);
    env.insert("TMPDIR", UsersFolder(base, "tmp"));
    if (user == TUser::SystemAccount) {
        env.insert("HOME", "/nonexistent");
    } else {
        env.insert("HOME", UsersFolder(base, "home"));
        env.insert("XDG_RUNTIME_DIR", UsersFolder(base, "runtime"));
    }
    env.insert("USER", "nobody");
    env.insert("LOGNAME", "nobody");
    return env;
}

// Starts `program` as the user. The test's own folders, and the X server's key, may lie in a
// temporary folder only root can enter: the user may read them, also where a library asks whether
// it may before it reads.
inline void StartAsUser(QProcess& process, const QString& program, const QProcessEnvironment& env,
                        const QStringList& arguments = {})
{
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("setpriv", QStringList{"--reuid=" + QString::number(kUser), "--regid=" + QString::number(kUser),
                                         "--clear-groups", "--securebits=+no_setuid_fixup",
                                         "--inh-caps=+dac_read_search", "--ambient-caps=+dac_read_search", "--",
                                         program} +
                                 arguments);
}

// Starts `program` as the user with no more rights than any other account of the machine: it enters
// and reads only what every account may. setpriv still holds root's rights as it starts a program, so
// a shell without them starts it, as the account's own shell would. The X server's key may lie
// where only root can read it: the program draws off screen.
inline void StartAsOtherAccount(QProcess& process, const QString& program, QProcessEnvironment env)
{
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("setpriv", {"--reuid=" + QString::number(kUser), "--regid=" + QString::number(kUser),
                              "--clear-groups", "--", "/bin/sh", "-c", "exec \"$1\"", "sh", program});
}

}  // namespace ordinary_user
