#include "platform/ProcessList.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>

#include "platform/Files.h"

namespace platform {
namespace {

ServiceSlot<IProcessList, ProcProcessList>& processListSlot()
{
    static ServiceSlot<IProcessList, ProcProcessList> list;
    return list;
}

bool isNumber(const char* name)
{
    if (!*name)
        return false;
    for (; *name; ++name)
        if (!std::isdigit(static_cast<unsigned char>(*name)))
            return false;
    return true;
}

// The state letter of "/proc/<pid>/stat": "<pid> (<comm>) <state> ...", where the comm may hold
// any bytes, parentheses and blanks too, so the state follows the last ")". '?' when unreadable.
char stateOf(int folder)
{
    const int fd = ::openat(folder, "stat", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return '?';
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    const std::string stat(buffer, n > 0 ? size_t(n) : 0);
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
}

// The "exe" link's target without the " (deleted)" the system adds once the file is replaced or
// deleted; empty when it cannot be read.
std::string programOf(int folder)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlinkat(folder, "exe", target, sizeof target);
    if (n <= 0 || size_t(n) >= sizeof target)
        return {};
    return ProgramFileOfLink(std::string(target, size_t(n)));
}

// The start of a small file of the process's folder, at most PATH_MAX bytes; empty when unreadable.
std::string headOf(int folder, const char* name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string head(PATH_MAX, '\0');
    const ssize_t n = ::read(fd, head.data(), head.size());
    ::close(fd);
    head.resize(n > 0 ? size_t(n) : 0);
    return head;
}

// The real user of "status" ("Uid:\t1000\t1000\t1000\t1000"); the folder's owner (the effective
// user) where that line cannot be read.
std::optional<uid_t> ownerOf(int folder)
{
    const std::string status = headOf(folder, "status");
    const size_t line = status.find("\nUid:");
    if (line != std::string::npos)
        return uid_t(std::strtoul(status.c_str() + line + 5, nullptr, 10));
    struct stat st;
    if (::fstat(folder, &st) != 0)
        return std::nullopt;
    return st.st_uid;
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

std::vector<ProcessEntry> ProcProcessList::Processes()
{
    std::vector<ProcessEntry> processes;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return processes;
    while (const dirent* entry = ::readdir(proc)) {
        if (!isNumber(entry->d_name))
            continue;
        // One open folder for all of a process's facts: a number taken again by a new process
        // cannot mix two processes' facts.
        const int folder = ::openat(::dirfd(proc), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0)
            continue;
        struct stat st;
        if (::fstat(folder, &st) == 0) {
            const char state = stateOf(folder);
            processes.push_back({std::atoi(entry->d_name), st.st_uid, state == 'Z' || state == 'X', programOf(folder)});
        }
        ::close(folder);
    }
    ::closedir(proc);
    return processes;
}

std::optional<ProcessEntry> OwnProgramRunning(const std::string& folder, const std::string& name)
{
    const std::optional<FileIdentity> wanted = IdentityOf(folder);
    if (!wanted || name.empty())
        return std::nullopt;
    for (const ProcessEntry& process : ProcessList().Processes()) {
        const size_t slash = process.Program.find_last_of('/');
        if (process.Owner != ::geteuid() || process.Defunct || slash == std::string::npos ||
            process.Program.compare(slash + 1, std::string::npos, name) != 0)
            continue;
        // The program's folder as the system names it, a host path: looked up as it is.
        struct stat st;
        const std::string programFolder = slash == 0 ? "/" : process.Program.substr(0, slash);
        if (::stat(programFolder.c_str(), &st) == 0 &&
            FileIdentity{uint64_t(st.st_dev), uint64_t(st.st_ino)} == *wanted)
            return process;
    }
    return std::nullopt;
}

std::optional<ProcessFacts> FactsOfProcess(int pid)
{
    const int folder = ::open(("/proc/" + std::to_string(pid)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return std::nullopt;
    const std::optional<uid_t> owner = ownerOf(folder);
    if (!owner) {
        ::close(folder);
        return std::nullopt;
    }
    ProcessFacts facts;
    facts.Owner = *owner;
    facts.Program = programOf(folder);
    if (facts.Program.empty())
        facts.Program = headOf(folder, "cmdline").c_str();  // up to the end of the first argument
    if (facts.Program.empty()) {
        facts.Program = headOf(folder, "comm");
        if (!facts.Program.empty() && facts.Program.back() == '\n')
            facts.Program.pop_back();
    }
    ::close(folder);
    return facts;
}

std::string AccountName(uid_t account)
{
    struct passwd entry;
    struct passwd* found = nullptr;
    std::string buffer(16384, '\0');
    if (::getpwuid_r(account, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    return std::to_string(account);
}

}  // namespace platform
