#include "objects/MyListBox.h"

#include "objects/StoredDefaults.h"

TMyListBox::TMyListBox(TComponent* owner) : TListBox(owner)
{
    SetVisible(false);
    SetStyle(lbOwnerDrawFixed);
    DSound = true;
    DDesign = true;
    CommentName = Name();
    holder_.Attach(*this);
}

TMyListBox::~TMyListBox() { holder_.Release(*this); }

void TMyListBox::ParentChanged()
{
    TListBox::ParentChanged();
    holder_.ParentChanged(*this);
}

void TMyListBox::SyncItemsWithImageItems()
{
    const int index = ItemIndex();
    SetItems(EntryTextsOfItems(Items(), ImageItems));
    SetItemIndex(index);
}

void TMyListBox::DrawItem(TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState)
{
    TImageEntryLook look;
    look.ImageWidth = ImageWidth;
    look.ImageHeight = ImageHeight;
    look.ItemHeight = ItemHeight();
    look.Distance = Distance;
    look.AllFont = AllFont;
    look.PlaceByDrawnFont = true;
    const AnsiString text = index >= 0 && index < Items().Count() ? Items()[index] : AnsiString();
    DrawImageEntry(canvas, rect, text, ImageItems.ItemOf(index), look);
}

const TPropTable& TMyListBox::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyListBox;
        TPropTable t(&TListBox::StaticProps());
        // Made hidden and owner-drawn, unlike the class library's declared defaults: written
        // always, so a list comes back as it was stored.
        PublishWithoutDefault(t, {"Visible", "Style"});
        t.Add(PropFont());
        PublishBehaviour<C>(t, kSoundMembers);
        PublishBehaviour<C>(t, {"CaptionBack"});
        PublishBehaviour<C>(t, kCommentMembers);
        PublishBehaviour<C>(t, {"DSound", "DDesign", "DColor", "CursorFile", "CommentName"});
        t.Add(PropHint());
        t.Add(PropShowHint());
        PublishBehaviour<C>(t, {"PageName"});
        t.Add(props::Int<C>("ImageHeight", PROP_FIELD(C, ImageHeight), 16));
        t.Add(props::Int<C>("ImageWidth", PROP_FIELD(C, ImageWidth), 16));
        t.Add(props::CollectionProp<C>(
            "ImageItems", [](C& c) { return &c.ImageItems; }, "TImageItems"));
        t.Add(PropItemHeight());
        t.Add(props::Bool<C>("AllFont", PROP_FIELD(C, AllFont)));
        t.Add(props::Bool<C>("Distance", PROP_FIELD(C, Distance)));
        t.Add(PropItemIndex());
        return t;
    }();
    return table;
}

const TPropTable& TMListBox::StaticProps() { return TMyListBox::StaticProps(); }
