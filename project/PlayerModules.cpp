#include "project/PlayerModules.h"

#include <algorithm>

#include "classlib/Streams.h"
#include "classlib/SysUtils.h"
#include "objects/WebViewFactory.h"
#include "platform/Files.h"
#include "platform/MultimediaModule.h"
#include "platform/ShownPath.h"
#include "project/BoundedInflate.h"
#include "project/FileHelpers.h"
#include "project/PageLimits.h"
#include "project/ProjectText.h"

namespace {


// A block whose header line names the web view placeholder class after its first ":", as the
// player's page builder tells the blocks apart.
bool HoldsWebViewRecord(std::string_view text)
{
    TLineReader lines(text.substr(0, text.find('\0')));
    for (std::string_view line; lines.Next(line);) {
        if (line.substr(0, 6) != "object")
            continue;
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos && TrimView(line.substr(colon + 1)) == "TMPHtml")
            return true;
    }
    return false;
}

}  // namespace

bool PagesHoldWebView(const AnsiString& sourceFolder, const TPageList& pages)
{
    for (const auto& page : pages) {
        const AnsiString file = sourceFolder + "\\" + page->TabName;
        if (!platform::FileExists(file))
            continue;
        try {
            if (HoldsWebViewRecord(InflateBounded(platform::ReadFileBytes(file), kMaxPageTextSize)))
                return true;
        } catch (const Exception&) {
            // A damaged page shows nothing at all.
        }
    }
    return false;
}

namespace {

constexpr const char* kModuleFiles[] = {platform::kMultimediaModuleFile, kWebEngineModuleFile};

}  // namespace

std::vector<AnsiString> WantedPlayerModules(const AnsiString& appFolder, const AnsiString& projectFolder,
                                            const TPageList& pages)
{
    std::vector<AnsiString> wanted;
    for (const char* file : kModuleFiles) {
        const AnsiString module = appFolder + "\\" + file;
        if (!platform::FileExists(module))
            continue;
        if (file == kWebEngineModuleFile && !PagesHoldWebView(projectFolder + "\\AutoRunSrc", pages))
            continue;
        wanted.push_back(module);
    }
    return wanted;
}

void PlacePlayerModules(const AnsiString& projectFolder, const std::vector<AnsiString>& modules)
{
    for (const char* file : kModuleFiles) {
        const AnsiString beside = projectFolder + "\\" + file;
        const auto module = std::find_if(modules.begin(), modules.end(),
                                         [&](const AnsiString& path) { return path.substr(path.rfind('\\') + 1) == file; });
        if (module == modules.end()) {
            DeletePathSilently(beside);
            continue;
        }
        // Through a temporary name and a rename, as every output file: a running menu keeps the
        // module it has opened, and a link of that name is replaced, not written through.
        const AnsiString building = beside + "~build";
        platform::CopyToNewFile(*module, building);
        if (!platform::ReplaceFile(building, beside)) {
            const AnsiString reason = platform::LastErrorText();
            DeletePathSilently(building);
            throw EFCreateError(Format("Cannot create file \"%s\". %s", {platform::ShownPath(beside), reason}));
        }
    }
}

bool IsPlayerModuleName(const AnsiString& name)
{
    return std::any_of(std::begin(kModuleFiles), std::end(kModuleFiles),
                       [&](const char* file) { return UpperCase(name) == UpperCase(file); });
}
