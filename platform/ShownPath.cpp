#include "platform/ShownPath.h"

#include <algorithm>

namespace platform {

std::string ShownPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string FolderPath(std::string folder)
{
    folder = ShownPath(std::move(folder));
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace platform
