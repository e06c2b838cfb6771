#pragma once
// Binds the two ASPI entry points the burner sends every request through. The pass-through layer
// speaks SG_IO to the machine's optical drives; the library layer is the emulated drive named by
// PELLDRIN_MMC_EMU (or the library path given). Only the layer name tells them apart.
#include <atomic>

#include "burner/AspiTypes.h"
#include "platform/SysException.h"

extern std::atomic<bool> ASPILoaded;
extern AnsiString ASPILayerName;
extern bool ASPIPreferPassThrough;
extern std::atomic<TGetASPI32SupportInfo> GetASPI32SupportInfo;
extern std::atomic<TSendASPI32Command> SendASPI32Command;

constexpr const char* kPassThroughLayerName = "SGIO PT.";
constexpr const char* kLibraryLayerName = "WNASPI32.DLL";
constexpr const char* kEmulatedDriveVariable = "PELLDRIN_MMC_EMU";

bool LoadASPI(bool preferPassThrough, const AnsiString& libraryPath);
bool ReloadASPI();
bool UnloadASPI();
inline bool PassThroughBound() { return ASPILoaded && ASPILayerName == kPassThroughLayerName; }
// Why the last library could not be bound (an unreadable drive file), or empty.
AnsiString ASPILibraryError();

// Binds `send` as the library layer for the life of a test scope.
class ScopedAspiLayer {
public:
    ScopedAspiLayer(TGetASPI32SupportInfo info, TSendASPI32Command send);
    ~ScopedAspiLayer();

private:
    TGetASPI32SupportInfo info_;
    TSendASPI32Command send_;
    bool loaded_;
    AnsiString name_;
};
