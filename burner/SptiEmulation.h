#pragma once
// The pass-through layer of ASPI: answers the burner's SRBs by sending their commands to the
// machine's optical drives with SG_IO. Drive slot n is /dev/srn; Linux host numbers do not fit the
// single-digit addresses of the device list, so every drive counts as unaddressed and sits on
// adapter 1 (8 targets per adapter, in device order).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/SysException.h"
#include "platform/scsi/SgIoDrive.h"

struct SPTIDriveSlot {
    uint8_t adapter = 0;
    uint8_t target = 0;
    uint8_t lun = 0;
    uint8_t drive = 0;  // 0 = /dev/sr0 ... 25 = /dev/sr25
    bool present = false;
    std::unique_ptr<platform::scsi::SgIoDrive> handle;  // null while closed
    uint8_t inquiry[40] = {};
    AnsiString node;
    std::mutex use;  // one command at a time on a slot, so no thread closes a handle in use
};

constexpr int kSptiSlots = 26;
extern bool SPTIScanned;
extern uint8_t SPTIAdapterCount;
extern uint8_t SPTIUnaddressedCount;
extern std::atomic<bool> SPTIReleaseAfterCommand;
extern SPTIDriveSlot SPTIDriveTable[kSptiSlots];

uint8_t SPTIScanDrives();
void SPTIRelease();
uint32_t SPTIGetASPI32SupportInfo();
uint32_t SPTISendASPI32Command(void* srb);
char SPTIDriveLetter(uint8_t adapter, uint8_t target, uint8_t lun);  // 127 when no slot matches
AnsiString SPTIDriveNode(uint8_t adapter, uint8_t target, uint8_t lun);  // empty when none
// Where the scan looks (tests point it at folders of their own): the block class folder and the
// folder of the device nodes.
void SPTISetDeviceFolders(const AnsiString& classBlock, const AnsiString& deviceFolder);
