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
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace ordinary_user {

// The ordinary user the designer runs as.
constexpr uid_t kUser = 65534;
// A second ordinary account, for what two accounts do at once: one the system knows no name for.
constexpr uid_t kSecondUser = kUser - 1;

// Root with setpriv at hand: a test can start programs as the user.
inline bool CanStartAsUser()
{
    return ::geteuid() == 0 && !QStandardPaths::findExecutable("setpriv").isEmpty();
}

// Gives the account (the user unless another is named) everything under `path`, with its group or
// the group `group`.
inline void GiveToUser(const QString& path, uid_t account = kUser, std::optional<gid_t> group = std::nullopt)
{
    namespace fs = std::filesystem;
    const gid_t owners = group.value_or(gid_t(account));
    const std::string root = QFile::encodeName(path).toStdString();
    ASSERT_EQ(::lchown(root.c_str(), account, owners), 0) << root;
    if (fs::is_directory(root)) {
        for (const auto& entry : fs::recursive_directory_iterator(root))
            ASSERT_EQ(::lchown(entry.path().c_str(), account, owners), 0) << entry.path();
    }
}

// A folder of the account's own (the user's unless another is named), mode 0700, in `base`.
inline QString UsersFolder(const QString& base, const QString& name, uid_t account = kUser)
{
    const QString folder = base + "/" + name;
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    GiveToUser(folder, account);
    return folder;
}

// Who starts the designer: a user at a desktop, with a home, a temporary and a runtime folder of
// their own, or a system account, whose home is "/nonexistent" and who has a temporary folder only.
enum class TUser { AtADesktop, SystemAccount };

// The user's environment (or that of the account `account`), their folders made in `base`, on the X
// server of the test.
inline QProcessEnvironment UsersEnvironment(const QString& base, TUser user, uid_t account = kUser)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        env.remove(name);
    env.insert("TMPDIR", UsersFolder(base, "tmp", account));
    if (user == TUser::SystemAccount) {
        env.insert("HOME", "/nonexistent");
    } else {
        env.insert("HOME", UsersFolder(base, "home", account));
        env.insert("XDG_RUNTIME_DIR", UsersFolder(base, "runtime", account));
    }
    const QString name = account == kUser ? QString("nobody") : QString::number(account);
    env.insert("USER", name);
    env.insert("LOGNAME", name);
    return env;
}

// Starts `program` as the account `account`, its group of the same number and the groups `groups`
// beside it (a group folder's). The test's own folders, and the X server's key, may lie in a
// temporary folder only root can enter: the account may read them, also where a library asks whether
// it may before it reads. Its rights to write are any account's.
inline void StartAsAccount(QProcess& process, uid_t account, const std::vector<gid_t>& groups, const QString& program,
                           const QProcessEnvironment& env, const QStringList& arguments = {})
{
    QStringList ids;
    for (const gid_t group : groups)
        ids << QString::number(group);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("setpriv", QStringList{"--reuid=" + QString::number(account), "--regid=" + QString::number(account),
                                         ids.isEmpty() ? QString("--clear-groups") : "--groups=" + ids.join(','),
                                         "--securebits=+no_setuid_fixup", "--inh-caps=+dac_read_search",
                                         "--ambient-caps=+dac_read_search", "--", program} +
                                 arguments);
}

// Starts `program` as the user (StartAsAccount).
inline void StartAsUser(QProcess& process, const QString& program, const QProcessEnvironment& env,
                        const QStringList& arguments = {})
{
    StartAsAccount(process, kUser, {}, program, env, arguments);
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
