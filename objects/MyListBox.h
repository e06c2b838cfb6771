#pragma once
// The list object: an owner-drawn list box whose entries each show an optional picture and carry
// their own font and click action (its item collection ImageItems). In the player a click on an
// entry runs the action of the selected entry's item. Made hidden; the factory and the player's
// page loading show it.
#include "classlib/StdLists.h"
#include "objects/HolderForm.h"
#include "objects/ImageItemDraw.h"
#include "objects/ImageItems.h"
#include "objects/ObjectBehaviour.h"

class TMyListBox : public TListBox, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyListBox, TListBox)
public:
    explicit TMyListBox(TComponent* owner);
    ~TMyListBox() override;

    int ImageHeight = 16;  // the height of an entry's picture
    int ImageWidth = 16;   // the width of an entry's picture
    MyListBox::TImageItems ImageItems{*this};
    // Copies the collection: as many items, each with the creation values (see TImageItem).
    void SetImageItems(const MyListBox::TImageItems& items) { ImageItems.Assign(items); }
    bool AllFont = true;
    bool Distance = true;

    // Makes the entry texts match the items: as many texts as items, text i the Caption of item i.
    void SyncItemsWithImageItems();
    // The item whose action a click runs: that of the selected entry; none when no entry is
    // selected or the selected entry has no item.
    MyListBox::TImageItem* SelectedImageItem() const { return ImageItems.ItemOf(ItemIndex()); }

protected:
    void DrawItem(TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState state) override;
    void ParentChanged() override;

private:
    THolderParent holder_;
};

class TMListBox : public TMyListBox {
    DECLARE_PERSISTENT(TMListBox, TMyListBox)
public:
    explicit TMListBox(TComponent* owner) : TMyListBox(owner) {}
};
