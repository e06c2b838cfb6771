#include "objects/MyDropDownList.h"

#include "objects/StoredDefaults.h"

TMyDropDownList::TMyDropDownList(TComponent* owner) : TComboBox(owner)
{
    SetVisible(false);
    SetStyle(csOwnerDrawFixed);
    DSound = true;
    DDesign = true;
    CommentName = Name();
    holder_.Attach(*this);
}

TMyDropDownList::~TMyDropDownList() { holder_.Release(*this); }

void TMyDropDownList::ParentChanged()
{
    TComboBox::ParentChanged();
    holder_.ParentChanged(*this);
}

void TMyDropDownList::SyncItemsWithImageItems()
{
    const int index = ItemIndex();
    SetItems(EntryTextsOfItems(Items(), ImageItems));
    SetItemIndex(index);
}

void TMyDropDownList::DrawItem(TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState)
{
    TImageEntryLook look;
    look.ImageWidth = ImageWidth;
    look.ImageHeight = ImageHeight;
    look.ItemHeight = ItemHeight();
    look.Distance = Distance;
    look.AllFont = AllFont;
    look.PlaceByDrawnFont = false;
    const AnsiString text = index >= 0 && index < Items().Count() ? Items()[index] : AnsiString();
    DrawImageEntry(canvas, rect, text, ImageItems.ItemOf(index), look);
}

const TPropTable& TMyDropDownList::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyDropDownList;
        TPropTable t(&TComboBox::StaticProps());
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
        t.Add(props::Bool<C>("AllFont", PROP_FIELD(C, AllFont)));
        t.Add(props::Bool<C>("Distance", PROP_FIELD(C, Distance)));
        return t;
    }();
    return table;
}

const TPropTable& TMDropDownList::StaticProps() { return TMyDropDownList::StaticProps(); }
