#pragma once
// Which files this program flushed to disc and has not seen change since. A save gives its new
// folder each page's working copy itself, as a second name; while a page is unchanged, every later
// save gives its folder that same file again, and a file an earlier save flushed needs no second
// flush. A file is known by its identity, size and time of content. Its time of status tells
// nothing here: each save's new name for the file changes it, and so does the old folder's name
// going. A write in place changes the time of content, a new file under the name the identity.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"

namespace platform {

class TFlushedFiles {
public:
    // The clock that file times come from, read before the files of a flush are looked at.
    static int64_t ClockNs();

    // True when the file whose stamp is `stamp` was flushed and remembered, and is unchanged.
    bool Holds(const FileStamp& stamp) const;
    // Remembers `files` as flushed for `owner` (a project folder), in place of what was remembered
    // for it before: their stamps were taken after `lookedAtNs`, a reading of ClockNs(), and the
    // files flushed after that. Left out is a file whose content changed less than a step of the
    // file clock before `lookedAtNs`, or whose time is of whole seconds (a file system that keeps no
    // finer times): a write right after its stamp was taken could have left it the same time.
    void Remember(const std::string& owner, const std::vector<FileStamp>& files, int64_t lookedAtNs);

private:
    using Key = std::pair<uint64_t, uint64_t>;  // device and inode
    std::map<std::string, std::map<Key, FileStamp>> files_;  // by owner
};

// The one record of the program's saves.
TFlushedFiles& FlushedFiles();

}  // namespace platform
