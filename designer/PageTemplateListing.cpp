#include "designer/PageTemplateListing.h"

#include <algorithm>

#include "classlib/ImageList.h"
#include "classlib/ListView.h"
#include "classlib/SysUtils.h"
#include "platform/Files.h"
#include "project/FileHelpers.h"
#include "project/TemplateFiles.h"
#include "project/TemplateIcon.h"

void LoadTemplateList(const AnsiString& appFolder, TListView& list, TImageList& images, const AnsiString& group)
{
    list.BeginUpdate();
    list.Clear();
    const AnsiString folder = PageGroupFolder(appFolder, group);
    TStrings names;
    // A group folder reached through a link is no group of the library: it lists as empty.
    const bool own = platform::IsLinkFreeInside(folder, appFolder);
    if (own)
        ListFiles(folder, names);
    // The icon folder is no item, also when it is a link, which the listing takes for a file.
    names.Lines.erase(std::remove_if(names.Lines.begin(), names.Lines.end(),
                                     [](const AnsiString& name) { return SameText(name, kTemplateIconFolder); }),
                      names.Lines.end());
    TTemplateList& records = PageTemplateList();
    ListPageTemplates(appFolder, records, group, names);
    const AnsiString icons = folder + "\\" + kTemplateIconFolder;
    const bool ownIcons = own && platform::IsLinkFreeInside(icons, appFolder);
    for (const auto& record : records) {
        if (record->Group != group)
            continue;
        const auto icon = ownIcons ? LoadTemplateIcon(icons + "\\" + record->Item, kPageIconSize) : std::nullopt;
        list.Add({record->Item, icon ? images.Add(*icon) : -1, record.get()});
    }
    list.EndUpdate();
}
