/*
 * Points the global ASPI entry points at one of two layers. LoadASPI tries, in order, the
 * pass-through layer when it is preferred and finds drives, then the emulated library from the
 * given path, then from the environment variable, then the pass-through layer as a fallback. Once
 * a layer is bound, later loads keep it. ReloadASPI drops the current layer and loads again with
 * the remembered preference. ScopedAspiLayer saves all four globals, installs test entry points,
 * and restores them on destruction.
 */
#include "burner/AspiLoader.h"

#include <cstdlib>

#include "burner/EmulatedAspi.h"
#include "burner/SptiEmulation.h"

std::atomic<bool> ASPILoaded{false};
AnsiString ASPILayerName;
bool ASPIPreferPassThrough = false;
std::atomic<TGetASPI32SupportInfo> GetASPI32SupportInfo{nullptr};
std::atomic<TSendASPI32Command> SendASPI32Command{nullptr};

namespace {

// True only while the emulated library is loaded; UnloadASPI does nothing while it is false.
bool libraryBound = false;
AnsiString libraryError;

void BindPassThrough()
{
    GetASPI32SupportInfo = &SPTIGetASPI32SupportInfo;
    SendASPI32Command = &SPTISendASPI32Command;
    ASPILayerName = kPassThroughLayerName;
    ASPILoaded = true;
}

// Returns true without loading when a library is already bound. Returns false for an empty name,
// and keeps the load error for ASPILibraryError on failure.
bool TryLibrary(const AnsiString& driveFile)
{
    if (driveFile.empty() || libraryBound)
        return libraryBound;
    AnsiString error;
    if (!LoadEmulatedLibrary(driveFile, error)) {
        libraryError = error;
        return false;
    }
    libraryError.clear();
    libraryBound = true;
    GetASPI32SupportInfo = &EmulatedGetASPI32SupportInfo;
    SendASPI32Command = &EmulatedSendASPI32Command;
    ASPILayerName = kLibraryLayerName;
    ASPILoaded = true;
    return true;
}

}  // namespace

bool LoadASPI(bool preferPassThrough, const AnsiString& libraryPath)
{
    // Nothing is rebound while a layer is loaded, so a second call only repeats the support-info
    // call.
    if (!ASPILoaded) {
        if (preferPassThrough && SPTIScanDrives() > 0)
            BindPassThrough();
        if (!ASPILoaded) {
            const char* variable = std::getenv(kEmulatedDriveVariable);
            // The variable is tried only when the given path is empty or fails to load.
            if (!TryLibrary(libraryPath))
                TryLibrary(variable ? variable : "");
        }
        // Even when pass-through was not preferred, it is still the fallback once no library
        // binds.
        if (!ASPILoaded && SPTIScanDrives() > 0)
            BindPassThrough();
    }
    if (ASPILoaded)
        GetASPI32SupportInfo.load()();
    ASPIPreferPassThrough = preferPassThrough;
    return ASPILoaded;
}

bool ReloadASPI()
{
    // Pass-through has no library to unload, so it clears the flag itself and lets LoadASPI rebind
    // it.
    if (ASPILayerName == kPassThroughLayerName) {
        ASPILoaded = false;
        SPTIRelease();
    } else {
        UnloadASPI();
    }
    // The empty path means only the environment variable can name a library here.
    LoadASPI(ASPIPreferPassThrough, "");
    return true;
}

bool UnloadASPI()
{
    // A pass-through binding is left in place.
    if (!libraryBound)
        return true;
    ASPILoaded = false;
    UnloadEmulatedLibrary();
    libraryBound = false;
    ASPILayerName.clear();
    GetASPI32SupportInfo = nullptr;
    SendASPI32Command = nullptr;
    return true;
}

AnsiString ASPILibraryError() { return libraryError; }

// The constructor saves the current binding before overwriting it. The name matches neither layer
// constant, so PassThroughBound is false in a test scope.
ScopedAspiLayer::ScopedAspiLayer(TGetASPI32SupportInfo info, TSendASPI32Command send)
    : info_(GetASPI32SupportInfo), send_(SendASPI32Command), loaded_(ASPILoaded), name_(ASPILayerName)
{
    GetASPI32SupportInfo = info;
    SendASPI32Command = send;
    ASPILayerName = "TEST LAYER";
    ASPILoaded = true;
}

ScopedAspiLayer::~ScopedAspiLayer()
{
    GetASPI32SupportInfo = info_;
    SendASPI32Command = send_;
    ASPILayerName = name_;
    ASPILoaded = loaded_;
}
