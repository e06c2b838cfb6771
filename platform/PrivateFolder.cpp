#include "platform/PrivateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Files.h"
#include "platform/ShownPath.h"
#include "platform/SysException.h"

namespace platform {

TPrivateFolder::TPrivateFolder(const std::string& prefix)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (tmp && *tmp ? std::string(tmp) : std::string("/tmp"));
    while (pattern.size() > 1 && pattern.back() == '/')
        pattern.pop_back();
    pattern += "/" + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700 under a name nobody could have taken before.
    if (!::mkdtemp(name.data()))
        throw EFCreateError("Cannot create folder \"" + ShownPath(pattern) + "\": " + std::strerror(errno));
    path_ = name.data();
}

TPrivateFolder::~TPrivateFolder() { RemoveTree(path_); }

}  // namespace platform
