#include "project/PageLimits.h"

#include <algorithm>

#include "platform/ShownPath.h"
#include "platform/SysException.h"
#include "project/ProjectText.h"

int CountObjectBlocks(std::string_view objectText, int stopAbove)
{
    const std::string_view text = objectText.substr(0, std::min(objectText.find('\0'), objectText.size()));
    TLineReader lines(text);
    bool open = false;
    int count = 0;
    for (std::string_view line; count <= stopAbove && lines.Next(line);) {
        if (line.substr(0, 6) == "object") {
            open = true;
        } else if (open && line.substr(0, 3) == "end") {
            open = false;
            ++count;
        }
    }
    return count;
}

void CheckPageObjectCount(std::string_view objectText, const AnsiString& pageName, const AnsiString& where)
{
    if (CountObjectBlocks(objectText) > kMaxPageObjects)
        throw EProjectFileError(Format("The page \"%s\" holds more than %d objects, more than a page may hold (%s)",
                                       {pageName, std::to_string(kMaxPageObjects), platform::ShownPath(where)}));
}
