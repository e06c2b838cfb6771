#pragma once
// The process-list service: which processes run, as whom, and from which program file.
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ServiceSlot.h"

namespace platform {

struct ProcessEntry {
    int Pid = 0;
    uid_t Owner = 0;       // the account it runs as
    bool Defunct = false;  // it has ended and only waits for its parent to collect it
    // Its program file's full path, as it was when the process started (the file may have been
    // replaced or deleted since); empty where the system does not tell, as for another account's
    // process or a defunct one.
    std::string Program;
};

class IProcessList {
public:
    virtual ~IProcessList() = default;
    virtual std::vector<ProcessEntry> Processes() = 0;
};

IProcessList& ProcessList();
// Installs a replacement and returns the previous service; nullptr brings back the /proc scanner.
std::unique_ptr<IProcessList> SetProcessList(std::unique_ptr<IProcessList> list);
using ScopedProcessList = ScopedService<IProcessList, &SetProcessList>;

// Scans /proc: each process's owner, its state and its "exe" link; processes that end while
// they are read are left out.
class ProcProcessList : public IProcessList {
public:
    std::vector<ProcessEntry> Processes() override;
};

// The first process of this user's, not defunct, that runs the program file named exactly `name`
// (letter case too) in the folder `folder` (the same folder by whatever path, also when the file
// has been replaced since the process started); nothing when none does. Other accounts' processes
// never count: they are not this user's to wait for.
std::optional<ProcessEntry> OwnProgramRunning(const std::string& folder, const std::string& name);

// What any account may learn of a running process, also of another account's, whose program file
// the system does not tell: the account it runs as, and the program as far as it can be known.
struct ProcessFacts {
    uid_t Owner = 0;
    // Its program file where the system tells (this user's processes), else the name it was started
    // by (its first argument: "pelldrin", "/opt/menus/bin/pelldrin"), else the system's short name
    // for it; empty when none can be read.
    std::string Program;
};
// Nothing when the process has ended or cannot be looked at.
std::optional<ProcessFacts> FactsOfProcess(int pid);

// The user name of the account; its number where the system knows no name for it.
std::string AccountName(uid_t account);

}  // namespace platform
