/*
 * Refreshes the shared PageTemplateList from the template places, then fills the list view with
 * one large-icon item per record of the requested group.
 */
#include "designer/PageTemplateListing.h"

#include "classlib/ImageList.h"
#include "classlib/ListView.h"
#include "project/TemplateFiles.h"
#include "project/TemplateIcon.h"
#include "project/TemplatePlaces.h"

void LoadTemplateList(const TTemplatePlaces& places, TListView& list, TImageList& images, const AnsiString& group)
{
    list.BeginUpdate();
    list.Clear();
    TTemplateList& records = PageTemplateList();
    ListTemplateGroup(places, kPageTemplateFolder, records, group);
    for (const auto& record : records) {
        if (record->Group != group)
            continue;
        const auto file = TemplateIconFile(places, *record);
        const auto icon = file ? LoadTemplateIcon(*file, kPageIconSize) : std::nullopt;
        // Items without a loaded icon get image index -1; each item keeps a pointer into
        // PageTemplateList, so that list must keep the record while the item lives.
        list.Add({record->Item, icon ? images.Add(*icon) : -1, record.get()});
    }
    list.EndUpdate();
}
