#include "platform/ProcessList.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <climits>

namespace platform {
namespace {

ServiceSlot<IProcessList, ProcProcessList>& processListSlot()
{
    static ServiceSlot<IProcessList, ProcProcessList> list;
    return list;
}

constexpr size_t kCommLength = 15;

bool isNumber(const char* name)
{
    if (!*name)
        return false;
    for (; *name; ++name)
        if (!std::isdigit(static_cast<unsigned char>(*name)))
            return false;
    return true;
}

std::string readComm(const std::string& folder)
{
    int fd = ::open((folder + "/comm").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[64];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (n <= 0)
        return {};
    std::string comm(buffer, static_cast<size_t>(n));
    if (comm.back() == '\n')
        comm.pop_back();
    return comm;
}

std::string exeFileName(const std::string& folder)
{
    char target[PATH_MAX];
    ssize_t n = ::readlink((folder + "/exe").c_str(), target, sizeof target);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof target)
        return {};
    std::string path(target, static_cast<size_t>(n));
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

IProcessList& ProcessList()
{
    return processListSlot().Get();
}

std::unique_ptr<IProcessList> SetProcessList(std::unique_ptr<IProcessList> list)
{
    return processListSlot().Set(std::move(list));
}

bool ProcProcessList::IsRunning(const std::string& exeName)
{
    if (exeName.empty())
        return false;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    while (!found) {
        const dirent* entry = ::readdir(proc);
        if (!entry)
            break;
        if (!isNumber(entry->d_name))
            continue;
        const std::string folder = std::string("/proc/") + entry->d_name;
        // A comm of the full 15 characters may be a longer name cut short: only the exe link can tell.
        const std::string comm = readComm(folder);
        found = (comm.size() < kCommLength && comm == exeName) || exeFileName(folder) == exeName;
    }
    ::closedir(proc);
    return found;
}

}  // namespace platform
