#include "designer/PageTemplateListing.h"

#include <algorithm>

#include "classlib/ImageList.h"
#include "classlib/ListView.h"
#include "classlib/SysUtils.h"
#include "project/FileHelpers.h"
#include "project/TemplateFiles.h"
#include "project/TemplateIcon.h"

void LoadTemplateList(const AnsiString& appFolder, TListView& list, TImageList& images, const AnsiString& group)
{
    list.BeginUpdate();
    list.Clear();
    const AnsiString folder = PageGroupFolder(appFolder, group);
    TStrings names;
    ListFiles(folder, names);
    // The icon folder is no item, also when it is a link, which the listing takes for a file.
    names.Lines.erase(std::remove_if(names.Lines.begin(), names.Lines.end(),
                                     [](const AnsiString& name) { return SameText(name, kTemplateIconFolder); }),
                      names.Lines.end());
    TTemplateList& records = PageTemplateList();
    ListPageTemplates(appFolder, records, group, names);
    for (const auto& record : records) {
        if (record->Group != group)
            continue;
        const auto icon = LoadTemplateIcon(folder + "\\" + kTemplateIconFolder + "\\" + record->Item, kPageIconSize);
        list.Add({record->Item, icon ? images.Add(*icon) : -1, record.get()});
    }
    list.EndUpdate();
}
