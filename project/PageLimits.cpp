#include "project/PageLimits.h"

#include <algorithm>
#include <array>

#include "classlib/SysUtils.h"
#include "platform/ShownPath.h"
#include "platform/SysException.h"
#include "project/ProjectText.h"

namespace {

// The holders of the page's own pictures, as the designer writes them into every page file.
constexpr std::array<std::string_view, 4> kPagePictureHolders = {"BackImage", "PageIconImage", "ShapeImage",
                                                                 "ShapeImageBmp"};

// The component name and class of a block's first line, "object Name: Class"; the class as the
// readers take it (the text after the first ":", trimmed), the name empty unless the line has that
// form.
struct TBlockHeader {
    std::string_view Name;
    std::string_view ClassName;
};

TBlockHeader BlockHeaderOf(std::string_view line)
{
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return {};
    TBlockHeader header{{}, TrimView(line.substr(colon + 1))};
    const std::string_view keyword = "object";
    if (line.size() > keyword.size() && (line[keyword.size()] == ' ' || line[keyword.size()] == '\t'))
        header.Name = TrimView(line.substr(keyword.size(), colon - keyword.size()));
    return header;
}

}  // namespace

int CountPageObjects(std::string_view objectText, int stopAbove)
{
    const std::string_view text = objectText.substr(0, std::min(objectText.find('\0'), objectText.size()));
    std::array<bool, kPagePictureHolders.size()> held{};
    int count = 0;
    TLineReader lines(text);
    size_t open = std::string_view::npos;  // where the block being read starts, if one is
    for (std::string_view line; count <= stopAbove && lines.Next(line);) {
        const size_t at = size_t(line.data() - text.data());
        if (line.substr(0, 6) == "object") {
            open = at;
            continue;
        }
        if (open == std::string_view::npos || line.substr(0, 3) != "end")
            continue;
        const std::string_view block = text.substr(open, at + line.size() - open);
        open = std::string_view::npos;
        const TBlockHeader header = BlockHeaderOf(block.substr(0, block.find_first_of("\r\n")));
        if (header.ClassName == "TMPHtml" || header.ClassName == "TMPFlash" || header.ClassName == "TMHtml") {
            ++count;
            continue;
        }
        int objects = CountTextObjects(block, stopAbove - count);
        const auto holder = std::find(kPagePictureHolders.begin(), kPagePictureHolders.end(), header.Name);
        if (holder != kPagePictureHolders.end() && SameText(header.ClassName, "TMyImageG") && objects > 0) {
            bool& taken = held[size_t(holder - kPagePictureHolders.begin())];
            if (!taken) {
                taken = true;
                --objects;
            }
        }
        count += objects;
    }
    return count;
}

void CheckPageObjectCount(std::string_view objectText, const AnsiString& pageName, const AnsiString& where)
{
    if (CountPageObjects(objectText) > kMaxPageObjects)
        throw EProjectFileError(Format("The page \"%s\" holds more than %d objects, more than a page may hold (%s)",
                                       {pageName, std::to_string(kMaxPageObjects), platform::ShownPath(where)}));
}
