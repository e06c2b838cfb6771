#include "player/ArchiveModules.h"

#include "classlib/SysUtils.h"
#include "objects/WebViewFactory.h"
#include "platform/Files.h"
#include "platform/MultimediaModule.h"
#include "platform/PrivateFolder.h"
#include "platform/ShownPath.h"

namespace {

constexpr char kModuleFolderPrefix[] = "autorun-";

// The first place that lets modules load: a temporary folder mounted "noexec" (a common hardening)
// holds files that no program may map as code. Null, with `why` saying what each place answered,
// when none does.
std::unique_ptr<platform::TPrivateFolder> ModuleFolder(std::string& why)
{
    for (const std::string& place : platform::PrivateFolderPlaces()) {
        if (!platform::AllowsPrograms(place)) {
            why += (why.empty() ? "" : "; ") + ("\"" + platform::ShownPath(place) + "\" does not allow programs to run");
            continue;
        }
        try {
            return std::make_unique<platform::TPrivateFolder>(place, kModuleFolderPrefix);
        } catch (const Exception& e) {
            why += (why.empty() ? "" : "; ") + e.Message;
        }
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
    auto folder = ModuleFolder(why);
    if (!folder) {
        platform::SetMultimediaModuleProblem("the menu's media module has no folder to be loaded from (" + why + ")");
        SetWebEngineModuleProblem("The menu's web engine module has no folder to be loaded from (" + why + ").");
        return nullptr;
    }
    for (const TArchiveEntry& module : modules) {
        // The name was checked to be one plain file name, so it stays inside the folder.
        platform::WriteFileInNewFolder(folder->Path(), module.Name, ReadArchiveEntry(file, module));
        const std::string path = folder->Path() + "/" + module.Name;
        if (UpperCase(module.Name) == UpperCase(platform::kMultimediaModuleFile))
            platform::SetMultimediaModulePath(path);
        else if (UpperCase(module.Name) == UpperCase(kWebEngineModuleFile))
            SetWebEngineModulePath(path);
    }
    return folder;
}
