// The pass-through layer over SG_IO: drives found in the block class folder, every one
// unaddressed on adapter 1, named by its device node; INQUIRY answered from the scan.
#include <gtest/gtest.h>

#include <scsi/sg.h>

#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "burner/AspiLoader.h"
#include "burner/SptiEmulation.h"
#include "tests/burner/DriveTestSupport.h"

namespace {

// Counts every SG_IO request the fake receives, so the test can tell which calls reached the
// drive.
int commands = 0;

// Rejects anything but SG_IO with -1. An INQUIRY gets a 36-byte reply with the vendor at byte 8
// and the product at byte 16, leaving the revision bytes zero. Every command reports good status.
int FakeDriveIoctl(int, unsigned long request, void* argument)
{
    if (request != SG_IO)
        return -1;
    auto* header = static_cast<sg_io_hdr_t*>(argument);
    ++commands;
    if (header->cmdp[0] == 0x12) {
        uint8_t inquiry[36] = {0x05};
        std::memcpy(inquiry + 8, "REALVEND", 8);
        std::memcpy(inquiry + 16, "OPTICAL WRITER  ", 16);
        // The copy is capped at the caller's transfer length in case it asked for fewer than 36
        // bytes.
        std::memcpy(header->dxferp, inquiry, std::min<size_t>(36, header->dxfer_len));
    }
    header->status = 0;
    header->info = SG_INFO_OK;
    return 0;
}

}  // namespace

TEST(PassThrough, EveryDriveIsUnaddressedOnAdapterOneAndNamedByItsNode)
{
    QTemporaryDir dir;
    const std::string classFolder = dir.filePath("class").toStdString(), devices = dir.filePath("dev").toStdString();
    // Three block entries get a class folder and a device node each, but only the two sr entries
    // end up as devices.
    for (const char* name : {"sr0", "sr1", "sda"}) {
        std::filesystem::create_directories(classFolder + "/" + name);
        std::filesystem::create_directories(devices);
        std::ofstream(devices + "/" + name) << "";
    }
    // The previous hook is kept for restoring at the end; unloading, unsetting the emulation
    // variable and releasing clear earlier state, so the scan starts from these folders.
    auto previous = platform::scsi::SetSgIoctl(&FakeDriveIoctl);
    UnloadASPI();
    unsetenv(kEmulatedDriveVariable);
    SPTIRelease();
    SPTISetDeviceFolders(classFolder, devices);
    TMySCSIDevice device;
    ASSERT_TRUE(device.InitializeASPI(true, ""));
    EXPECT_TRUE(PassThroughBound());
    EXPECT_EQ(SPTIAdapterCount, 2);
    ASSERT_EQ(device.Devices.size(), 2u);
    // Entries read adapter:target:lun, a comma, then the node and the INQUIRY text; the second
    // drive is target 1.
    EXPECT_EQ(device.Devices[0].substr(0, 6), "1:0:0,");
    EXPECT_EQ(device.Devices[1].substr(0, 6 + devices.size() + 4), "1:1:0," + devices + "/sr1");
    // The drive leaves its revision zero: the entries end with its product's text.
    EXPECT_EQ(device.Devices[0], "1:0:0," + devices + "/sr0 REALVENDOPTICAL WRITER");
    EXPECT_EQ(device.DeviceNames[0], devices + "/sr0 REALVENDOPTICAL WRITER");
    device.SelectDevice(device.Devices[1]);
    EXPECT_EQ(device.DriveText(), devices + "/sr1");
    EXPECT_EQ(device.DriveLetter(), 'B');
    // TestUnitReady goes to the drive as one command, while Inquiry below adds none.
    const int before = commands;
    EXPECT_TRUE(device.TestUnitReady(5000));
    EXPECT_EQ(commands, before + 1);
    // INQUIRY is answered from the scan, without the drive.
    EXPECT_TRUE(device.Inquiry());
    EXPECT_EQ(commands, before + 1);
    ReloadASPI();
    EXPECT_TRUE(PassThroughBound());
    // Resets the loaded flag and the scan folders, and restores the ioctl hook, so later tests see
    // the system's own state.
    ASPILoaded = false;
    SPTIRelease();
    SPTISetDeviceFolders("/sys/class/block", "/dev");
    platform::scsi::SetSgIoctl(previous);
}

TEST(PassThrough, NoDriveAndNoEmulationBindsNothing)
{
    QTemporaryDir dir;
    UnloadASPI();
    unsetenv(kEmulatedDriveVariable);
    SPTIRelease();
    // Empty class and device folders with no emulation variable leave no drive, so initialisation
    // fails and the device list stays empty.
    SPTISetDeviceFolders(dir.path().toStdString(), dir.path().toStdString());
    EXPECT_EQ(SPTIGetASPI32SupportInfo(), 0xE800u);
    TMySCSIDevice device;
    EXPECT_FALSE(device.InitializeASPI(true, ""));
    EXPECT_TRUE(device.Devices.empty());
    SPTIRelease();
    SPTISetDeviceFolders("/sys/class/block", "/dev");
}
