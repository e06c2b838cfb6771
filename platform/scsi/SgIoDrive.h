#pragma once
// SCSI pass-through to a real optical drive: SG_IO on its /dev/srN node. Drives are found through
// /sys/class/block; a node is opened without blocking so that a drive without a disc still opens.
#include <memory>
#include <string>
#include <vector>

#include "platform/scsi/ScsiCommand.h"

namespace platform::scsi {

// The optical drives of the machine, as device nodes (/dev/sr0 ...), in number order.
// `classBlock` is the folder to list and `deviceFolder` the one holding the nodes; tests pass
// folders of their own.
std::vector<std::string> ListOpticalDrives(const std::string& classBlock = "/sys/class/block",
                                           const std::string& deviceFolder = "/dev");

class SgIoDrive {
public:
    // Opens read/write, else read-only; null when neither works.
    static std::unique_ptr<SgIoDrive> Open(const std::string& node);
    ~SgIoDrive();
    SgIoDrive(const SgIoDrive&) = delete;
    SgIoDrive& operator=(const SgIoDrive&) = delete;

    Result Execute(const Command& command);
    const std::string& Node() const { return node_; }

private:
    SgIoDrive(int fd, std::string node) : fd_(fd), node_(std::move(node)) {}
    int fd_;
    std::string node_;
};

// The ioctl the pass-through calls; a test puts a fake in place and gets the previous one back.
using IoctlFunction = int (*)(int fd, unsigned long request, void* argument);
IoctlFunction SetSgIoctl(IoctlFunction function);

}  // namespace platform::scsi
