/*
 * Sets up the drop-down list object hidden and owner-drawn, and ties it to a holder parent for its
 * whole life. Each entry is drawn through the shared image-list drawing, and the property table
 * adds the image-list members plus AllFont and Distance.
 */
#include "objects/MyDropDownList.h"

#include "objects/ImageListKinds.h"

TMyDropDownList::TMyDropDownList(TComponent* owner) : TComboBox(owner)
{
    SetVisible(false);
    // Owner-drawn with fixed-height rows, so DrawItem paints every entry.
    SetStyle(csOwnerDrawFixed);
    DSound = true;
    DDesign = true;
    CommentName = Name();
    // Attached here and released in the destructor, so the holder tracks this list for as long as
    // it exists.
    holder_.Attach(*this);
}

TMyDropDownList::~TMyDropDownList() { holder_.Release(*this); }

void TMyDropDownList::ParentChanged()
{
    // The base handling runs first, then the holder is told of the new parent.
    TComboBox::ParentChanged();
    holder_.ParentChanged(*this);
}

void TMyDropDownList::SyncItemsWithImageItems() { SyncEntriesWithImageItems(*this); }

void TMyDropDownList::DrawItem(TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState)
{
    DrawImageListEntry(*this, canvas, index, rect, false);
}

const TPropTable& TMyDropDownList::StaticProps()
{
    static const TPropTable table = [] {
        using C = TMyDropDownList;
        TPropTable t(&TComboBox::StaticProps());
        PublishImageListHead<C>(t);
        t.Add(props::Bool<C>("AllFont", PROP_FIELD(C, AllFont)));
        t.Add(props::Bool<C>("Distance", PROP_FIELD(C, Distance)));
        return t;
    }();
    return table;
}

const TPropTable& TMDropDownList::StaticProps() { return TMyDropDownList::StaticProps(); }
