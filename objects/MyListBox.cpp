/*
 * Sets up the list box object, hidden and owner-drawn at a fixed item height, and ties it to an
 * image-list holder that follows its parent; rows are drawn and kept in step with the image items
 * by the shared image-list helpers.
 */
#include "objects/MyListBox.h"

#include "objects/ImageListKinds.h"

TMyListBox::TMyListBox(TComponent* owner) : TListBox(owner)
{
    SetVisible(false);
    SetStyle(lbOwnerDrawFixed);
    DSound = true;
    DDesign = true;
    CommentName = Name();
    // The holder is attached last, once the style and behaviour fields are set, and is released in
    // the destructor.
    holder_.Attach(*this);
}

TMyListBox::~TMyListBox() { holder_.Release(*this); }

void TMyListBox::ParentChanged()
{
    TListBox::ParentChanged();
    // The base class handles the new parent before the holder is told about it.
    holder_.ParentChanged(*this);
}

void TMyListBox::SyncItemsWithImageItems() { SyncEntriesWithImageItems(*this); }

void TMyListBox::DrawItem(TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState)
{
    // Fixed owner-draw routes every row here; the helper draws the entry and the draw state is not
    // passed on.
    DrawImageListEntry(*this, canvas, index, rect, true);
}

const TPropTable& TMyListBox::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyListBox;
        TPropTable t(&TListBox::StaticProps());
        PublishImageListHead<C>(t);
        t.Add(PropItemHeight());
        t.Add(props::Bool<C>("AllFont", PROP_FIELD(C, AllFont)));
        t.Add(props::Bool<C>("Distance", PROP_FIELD(C, Distance)));
        t.Add(PropItemIndex());
        return t;
    }();
    return table;
}

const TPropTable& TMListBox::StaticProps() { return TMyListBox::StaticProps(); }
