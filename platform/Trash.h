#pragma once
// The desktop's trash: a folder the user deletes goes there, so it can be brought back. The layout
// is the one desktops share: the trashed entry under "files/" and, beside it, "info/" + its name +
// ".trashinfo" telling where it came from and when. The entry is renamed into the trash, never
// copied: a link is moved as the link, and nothing a link points to is entered or touched.
#include <QDateTime>
#include <memory>
#include <string>

#include "platform/ServiceSlot.h"

namespace platform {

class ITrash {
public:
    virtual ~ITrash() = default;
    // Moves the file or folder (a system path) into the trash; false when it stays where it was.
    virtual bool MoveToTrash(const std::string& path) = 0;
};

ITrash& Trash();
// Installs a replacement and returns the previous service; nullptr brings back the desktop trash.
std::unique_ptr<ITrash> SetTrash(std::unique_ptr<ITrash> trash);
using ScopedTrash = ScopedService<ITrash, &SetTrash>;

// The user's trash folder: $XDG_DATA_HOME/Trash, else $HOME/.local/share/Trash.
std::string HomeTrashFolder();

// The ".trashinfo" text of an entry that came from `originalPath` (absolute host path) at `deleted`
// (local time, to the second); the path is percent-encoded but for its "/" separators.
std::string TrashInfoText(const std::string& originalPath, const QDateTime& deleted);

// The n-th name tried for an entry called `name` in the trash: the name itself, then "name.2",
// "name.3" ...
std::string TrashEntryName(const std::string& name, int attempt);

// The production service over a trash folder (the user's by default). Only an entry on the trash
// folder's own file system can be renamed into it; one elsewhere stays and false is returned.
class DesktopTrash : public ITrash {
public:
    explicit DesktopTrash(std::string trashFolder = HomeTrashFolder());
    bool MoveToTrash(const std::string& path) override;

private:
    std::string folder_;
};

}  // namespace platform
