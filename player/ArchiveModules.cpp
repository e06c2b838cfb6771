#include "player/ArchiveModules.h"

#include "classlib/SysUtils.h"
#include "objects/WebViewFactory.h"
#include "platform/Files.h"
#include "platform/MultimediaModule.h"
#include "platform/PrivateFolder.h"

std::unique_ptr<platform::TPrivateFolder> UnpackArchiveModules(TStream& file, const std::vector<TArchiveEntry>& modules)
{
    if (modules.empty())
        return nullptr;
    auto folder = std::make_unique<platform::TPrivateFolder>("autorun-");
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
