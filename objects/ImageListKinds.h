#pragma once
// What the two list kinds, the drop-down list and the list box, do alike over their image items:
// the entry texts kept in step with the items, an entry drawn with its item's picture and font,
// and the stored settings they share, in stored order.
#include "classlib/Controls.h"
#include "objects/ImageItemDraw.h"
#include "objects/ImageItems.h"
#include "objects/StoredDefaults.h"

// As many entry texts as items, text i the Caption of item i; the selected entry stays selected.
template <class L>
void SyncEntriesWithImageItems(L& list)
{
    const int index = list.ItemIndex();
    list.SetItems(EntryTextsOfItems(list.Items(), list.ImageItems));
    list.SetItemIndex(index);
}

template <class L>
void DrawImageListEntry(const L& list, TCanvas& canvas, int index, const QRect& rect, bool placeByDrawnFont)
{
    TImageEntryLook look;
    look.ImageWidth = list.ImageWidth;
    look.ImageHeight = list.ImageHeight;
    look.ItemHeight = list.ItemHeight();
    look.Distance = list.Distance;
    look.AllFont = list.AllFont;
    look.PlaceByDrawnFont = placeByDrawnFont;
    const AnsiString text = index >= 0 && index < list.Items().Count() ? list.Items()[index] : AnsiString();
    DrawImageEntry(canvas, rect, text, list.ImageItems.ItemOf(index), look);
}

// From Visible to ImageItems.
template <class C>
void PublishImageListHead(TPropTable& t)
{
    // Made hidden and owner-drawn, unlike the class library's declared defaults: written always,
    // so a list comes back as it was stored.
    PublishWithoutDefault(t, {"Visible", "Style"});
    t.Add(TControl::PropFont());
    PublishBehaviour<C>(t, kSoundMembers);
    PublishBehaviour<C>(t, {"CaptionBack"});
    PublishBehaviour<C>(t, kCommentMembers);
    PublishBehaviour<C>(t, {"DSound", "DDesign", "DColor", "CursorFile", "CommentName"});
    t.Add(TControl::PropHint());
    t.Add(TControl::PropShowHint());
    PublishBehaviour<C>(t, {"PageName"});
    t.Add(props::Int<C>("ImageHeight", PROP_FIELD(C, ImageHeight), 16));
    t.Add(props::Int<C>("ImageWidth", PROP_FIELD(C, ImageWidth), 16));
    t.Add(props::CollectionProp<C>(
        "ImageItems", [](C& c) { return &c.ImageItems; }, "TImageItems"));
}
