#pragma once
// The user's own folders, as the desktop's base-folder rules name them, for a program that cannot
// keep its files beside itself (installed for all users, or on a read-only disc).
#include <string>

namespace platform {

// Where the user's settings go: XDG_CONFIG_HOME, or "~/.config". Empty when neither that nor HOME
// is set to a full path.
std::string UserConfigFolder();
// Where the user's own data files go: XDG_DATA_HOME, or "~/.local/share". Empty when neither that
// nor HOME is set to a full path.
std::string UserDataFolder();
// Where files a program keeps between and during its runs go: XDG_STATE_HOME, or "~/.local/state".
// Empty when neither that nor HOME is set to a full path.
std::string UserStateFolder();

// The folder `name` of the shared folder `parent` (such as the temporary folder), made with mode
// 0700 when missing, and used only when it is this user's own folder and no link: a folder another
// user made under that name first is never used. One of the user's own that others may enter (left
// with another mode) is given 0700 again. What others may have put in it while it was open is
// cleared from what the caller uses, the folders of the relative path `inUse` ("Pelldrin/x-1") and
// all under its last one: a link or another account's entry there is removed, without being
// followed (another account's folder only when empty), and the folder is not used when one cannot
// be.
struct OwnFolder {
    std::string Path;  // the folder, whether or not it can be used
    // Why it cannot be used, said after its name ("made by another account", "a link", "not a
    // folder", "cannot be made: ...", "cannot be opened: ...", "mode 0755, which cannot be set to
    // 0700: ...", "cannot remove another account's "<path>": ..."); empty when it can.
    std::string Why;
};
OwnFolder OwnFolderIn(const std::string& parent, const std::string& name, const std::string& inUse);

// Why the folder `path` could not be made (ForceDirectories failed with `error`), said after its
// name: the folder on its way that refused it, whose it is when another account's, and the
// system's reason ("cannot be made in "/srv/state", another account's folder: Permission denied"),
// or the name on its way that is no folder (""/srv/state" is not a folder").
std::string WhyNoFolder(const std::string& path, int error);
// Why the file `name` could not be opened for writing in the folder `folder` (with `error`), said
// after the folder's name: the system's reason, with whose the file or the folder is when it is
// another account's, or that the name is a link.
std::string WhyNoFileIn(const std::string& folder, const std::string& name, int error);

// The user's runtime folder, XDG_RUNTIME_DIR; empty when it is not set to a full path.
std::string UserRuntimeFolder();

// A file name for the folder `folder`: its own last name and a number taken from its real path, so
// every path to one folder gives one name and two folders give two.
std::string FolderTag(const std::string& folder);

}  // namespace platform
