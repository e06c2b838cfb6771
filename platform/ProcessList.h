#pragma once
// The process-list service: is a program of a given file name running?
#include <memory>
#include <string>

#include "platform/ServiceSlot.h"

namespace platform {

class IProcessList {
public:
    virtual ~IProcessList() = default;
    // Exact, case-sensitive compare with each process's executable file name (no folder).
    virtual bool IsRunning(const std::string& exeName) = 0;
};

IProcessList& ProcessList();
// Installs a replacement and returns the previous service; nullptr brings back the /proc scanner.
std::unique_ptr<IProcessList> SetProcessList(std::unique_ptr<IProcessList> list);
using ScopedProcessList = ScopedService<IProcessList, &SetProcessList>;

// Scans /proc: each process's "comm" (which the kernel cuts at 15 characters) and the file name of
// its "exe" link; processes that cannot be read are skipped.
class ProcProcessList : public IProcessList {
public:
    bool IsRunning(const std::string& exeName) override;
};

}  // namespace platform
