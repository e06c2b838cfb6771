#pragma once
// The library layer of ASPI over the emulated drive: one drive on host adapter 1, target 0,
// lun 0, whose drive letter comes from its drive file. Requests complete before the call returns.
#include <cstdint>

#include "platform/SysException.h"

// Opens the drive file; false (with the reason in `error`) when it cannot be read.
bool LoadEmulatedLibrary(const AnsiString& driveFile, AnsiString& error);
void UnloadEmulatedLibrary();
uint32_t EmulatedGetASPI32SupportInfo();
uint32_t EmulatedSendASPI32Command(void* srb);
