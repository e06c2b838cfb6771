#pragma once
// Runs a piece of a test in a child process whose address space is limited to what the process
// uses now plus a margin, so that a reader that would take far more memory fails there instead of
// slowing the machine down. The child's exit code is the result of `body`.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define PELLDRIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELLDRIN_ADDRESS_SANITIZER 1
#endif
#endif

// The address sanitizer reserves terabytes of address space up front; no limit can be set under it.
inline bool MemoryLimitsWork()
{
#ifdef PELLDRIN_ADDRESS_SANITIZER
    return false;
#else
    return true;
#endif
}

// The process's address space now, in bytes.
inline int64_t AddressSpaceInUse()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoll(line.substr(7)) * 1024;
    return 0;
}

// The exit code of `body` run in a child limited to the address space in use plus `margin` bytes;
// -1 when the child died instead.
inline int RunUnderMemoryLimit(int64_t margin, const std::function<int()>& body)
{
    const int64_t limit = AddressSpaceInUse() + margin;
    const pid_t child = fork();
    if (child == 0) {
        const rlimit cap{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_AS, &cap);
        int code = 3;
        try {
            code = body();
        } catch (...) {
            code = 4;
        }
        _exit(code);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
