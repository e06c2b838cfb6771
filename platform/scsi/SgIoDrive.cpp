/*
 * Finds optical drives by listing the srN entries of a class folder, opens a node read/write or
 * else read-only without blocking, and runs each Command through SG_IO, turning the returned
 * header into a Result. The ioctl is called through an atomic function pointer that SetSgIoctl
 * swaps, so a test can stand in for the kernel; passing null puts the real call back.
 */
#include "platform/scsi/SgIoDrive.h"

#include <fcntl.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace platform::scsi {

namespace {

int RealIoctl(int fd, unsigned long request, void* argument) { return ::ioctl(fd, request, argument); }

std::atomic<IoctlFunction> ioctlFunction{&RealIoctl};

}  // namespace

IoctlFunction SetSgIoctl(IoctlFunction function) { return ioctlFunction.exchange(function ? function : &RealIoctl); }

std::vector<std::string> ListOpticalDrives(const std::string& classBlock, const std::string& deviceFolder)
{
    std::vector<std::pair<int, std::string>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(classBlock, error)) {
        const std::string name = entry.path().filename().string();
        // Only "sr" followed by one to four digits passes: "sr" alone, "sda" and "sr0p1" are
        // skipped, and the length cap keeps atoi within range.
        if (name.size() < 3 || name.compare(0, 2, "sr") != 0 ||
            !std::all_of(name.begin() + 2, name.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            name.size() > 6)
            continue;
        found.emplace_back(std::atoi(name.c_str() + 2), deviceFolder + "/" + name);
    }
    // Pairs sort by number first, so sr2 comes before sr10, which plain name order would not give.
    std::sort(found.begin(), found.end());
    std::vector<std::string> nodes;
    for (auto& [number, node] : found)
        nodes.push_back(std::move(node));
    return nodes;
}

std::unique_ptr<SgIoDrive> SgIoDrive::Open(const std::string& node)
{
    int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<SgIoDrive>(new SgIoDrive(fd, node));
}

SgIoDrive::~SgIoDrive() { ::close(fd_); }

Result SgIoDrive::Execute(const Command& command)
{
    Result result;
    sg_io_hdr_t header{};
    header.interface_id = 'S';
    header.dxfer_direction = command.Dir == Direction::In    ? SG_DXFER_FROM_DEV
                             : command.Dir == Direction::Out ? SG_DXFER_TO_DEV
                                                             : SG_DXFER_NONE;
    // A zero length means no transfer whatever Dir says, and dxferp is then left null.
    if (command.Length == 0)
        header.dxfer_direction = SG_DXFER_NONE;
    header.cmd_len = uint8_t(command.CdbLength);
    header.mx_sb_len = sizeof result.Sense;
    header.dxfer_len = command.Length;
    header.dxferp = command.Length ? command.Data : nullptr;
    header.cmdp = const_cast<uint8_t*>(command.Cdb);
    header.sbp = result.Sense;
    header.timeout = command.TimeoutMs;  // a flush or a close may take many minutes
    // A failed ioctl leaves Delivered false and sets HostStatus to 0xFF, so Ok() is false.
    if (ioctlFunction.load()(fd_, SG_IO, &header) != 0) {
        result.HostStatus = 0xFF;
        return result;
    }
    result.Delivered = true;
    result.Status = header.status;
    result.HostStatus = uint8_t(header.host_status);
    if (result.HostStatus == 0 && (header.info & SG_INFO_OK_MASK) != SG_INFO_OK && header.status == 0)
        result.HostStatus = 0xFE;  // the driver reported a fault the status does not show
    // sb_len_wr is clamped to the 32-byte Sense buffer.
    result.SenseLength = std::min<int>(header.sb_len_wr, sizeof result.Sense);
    // A time-out shows as the driver's time-out mark with no SCSI status.
    if (header.host_status == 0x03 /* DID_TIME_OUT */)
        result.HostStatus = 0x09;
    return result;
}

}  // namespace platform::scsi
