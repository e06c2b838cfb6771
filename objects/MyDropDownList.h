#pragma once
// The drop-down list object: an owner-drawn combo box whose entries each show an optional picture
// and carry their own font and click action (its item collection ImageItems); the closed box shows
// the selected entry the same way. In the player picking an entry runs the action of its item.
// Made hidden; the factory and the player's page loading show it.
#include "classlib/StdLists.h"
#include "objects/HolderForm.h"
#include "objects/ImageItemDraw.h"
#include "objects/ImageItems.h"
#include "objects/ObjectBehaviour.h"

class TMyDropDownList : public TComboBox, public TObjectBehaviour {
    DECLARE_PERSISTENT(TMyDropDownList, TComboBox)
public:
    explicit TMyDropDownList(TComponent* owner);
    ~TMyDropDownList() override;

    int ImageHeight = 16;
    int ImageWidth = 16;
    MyDropDownList::TImageItems ImageItems{*this};
    void SetImageItems(const MyDropDownList::TImageItems& items) { ImageItems.Assign(items); }
    bool AllFont = true;
    bool Distance = true;

    void SyncItemsWithImageItems();
    MyDropDownList::TImageItem* SelectedImageItem() const { return ImageItems.ItemOf(ItemIndex()); }

protected:
    void DrawItem(TCanvas& canvas, int index, const QRect& rect, TOwnerDrawState state) override;
    void ParentChanged() override;

private:
    THolderParent holder_;
};

class TMDropDownList : public TMyDropDownList {
    DECLARE_PERSISTENT(TMDropDownList, TMyDropDownList)
public:
    explicit TMDropDownList(TComponent* owner) : TMyDropDownList(owner) {}
};
