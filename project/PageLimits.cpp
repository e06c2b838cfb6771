#include "project/PageLimits.h"

#include <algorithm>

#include "platform/ShownPath.h"
#include "platform/SysException.h"
#include "project/ProjectText.h"

int CountPageObjects(std::string_view objectText, int stopAbove)
{
    return CountTextObjects(objectText.substr(0, std::min(objectText.find('\0'), objectText.size())), stopAbove);
}

void CheckPageObjectCount(std::string_view objectText, const AnsiString& pageName, const AnsiString& where)
{
    if (CountPageObjects(objectText) > kMaxPageObjects)
        throw EProjectFileError(Format("The page \"%s\" holds more than %d objects, more than a page may hold (%s)",
                                       {pageName, std::to_string(kMaxPageObjects), platform::ShownPath(where)}));
}
