#include "player/ArchiveModules.h"

#include "classlib/SysUtils.h"
#include "objects/WebViewFactory.h"
#include "platform/Files.h"
#include "platform/MultimediaModule.h"
#include "platform/PrivateFolder.h"
#include "platform/ShownPath.h"

namespace {

constexpr char kModuleFolderPrefix[] = "autorun-";

void AddReason(std::string& why, const std::string& reason) { why += (why.empty() ? "" : "; ") + reason; }

// A new private folder in `place` holding every module. Null, with `why` told what failed, when
// the folder cannot be made there or a module cannot be written into it (a full file system): the
// folder then goes with what it held. Errors reading the archive itself are raised.
std::unique_ptr<platform::TPrivateFolder> UnpackInto(const std::string& place, TStream& file,
                                                     const std::vector<TArchiveEntry>& modules, std::string& why)
{
    std::unique_ptr<platform::TPrivateFolder> folder;
    try {
        folder = std::make_unique<platform::TPrivateFolder>(place, kModuleFolderPrefix);
    } catch (const Exception& e) {
        AddReason(why, e.Message);
        return nullptr;
    }
    for (const TArchiveEntry& module : modules) {
        const AnsiString bytes = ReadArchiveEntry(file, module);
        try {
            // The name was checked to be one plain file name, so it stays inside the folder.
            platform::WriteFileInNewFolder(folder->Path(), module.Name, bytes);
        } catch (const Exception& e) {
            AddReason(why, e.Message);
            return nullptr;
        }
    }
    return folder;
}

// The modules unpacked in the first place that lets them load and has room for them: a temporary
// folder mounted "noexec" (a common hardening) holds files that no program may map as code, and a
// full one holds no more. Null, with `why` saying what each place answered, when none does.
std::unique_ptr<platform::TPrivateFolder> ModuleFolder(TStream& file, const std::vector<TArchiveEntry>& modules,
                                                       std::string& why)
{
    for (const std::string& place : platform::PrivateFolderPlaces()) {
        if (!platform::AllowsPrograms(place)) {
            AddReason(why, "\"" + platform::ShownPath(place) + "\" does not allow programs to run");
            continue;
        }
        if (auto folder = UnpackInto(place, file, modules, why))
            return folder;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<platform::TPrivateFolder> UnpackArchiveModules(TStream& file, const std::vector<TArchiveEntry>& modules)
{
    // The folders of menus that were killed or stopped with Ctrl+C go at the next start of any.
    for (const std::string& place : platform::PrivateFolderPlaces())
        platform::RemoveAbandonedFolders(place, kModuleFolderPrefix);
    if (modules.empty())
        return nullptr;
    std::string why;
    auto folder = ModuleFolder(file, modules, why);
    if (!folder) {
        platform::SetMultimediaModuleProblem("the menu's media module has no folder to be loaded from (" + why + ")");
        SetWebEngineModuleProblem("The menu's web engine module has no folder to be loaded from (" + why + ").");
        return nullptr;
    }
    for (const TArchiveEntry& module : modules) {
        const std::string path = folder->Path() + "/" + module.Name;
        if (UpperCase(module.Name) == UpperCase(platform::kMultimediaModuleFile))
            platform::SetMultimediaModulePath(path);
        else if (UpperCase(module.Name) == UpperCase(kWebEngineModuleFile))
            SetWebEngineModulePath(path);
    }
    return folder;
}
