#pragma once
// The entries of the list and drop-down list objects: each carries its own caption, picture, font
// and click action. The two list units each have their own item and collection classes with the
// same fields; an item of one unit is not an item of the other (MyListBox::TImageItem,
// MyDropDownList::TImageItem).
#include <memory>

#include "classlib/Collection.h"
#include "classlib/Font.h"
#include "classlib/Graphics.h"
#include "classlib/Strings.h"

class TMyDropDownList;
class TMyListBox;

// The fields and the stored form that both units' items share.
class TCustomImageItem : public TCollectionItem {
    DECLARE_PERSISTENT(TCustomImageItem, TCollectionItem)
public:
    // An item of the same unit leaves this item unchanged; any other source raises the class
    // library's conversion error. Callers that copy a list copy each item's fields themselves.
    void Assign(const TPersistent& source) override;

    int Tag = 0;
    AnsiString Caption;  // the designer copies it into the list's entry texts
    TPicture Picture;    // owned; drawn at the entry's left
    void SetPicture(const TPicture& picture) { Picture.Assign(picture); }
    AnsiString ClickAction = "None";
    AnsiString Files;
    AnsiString Parameter;
    bool Close = false;
    TStrings ObjectLoadFile;  // owned; "display name=file" lines
    void SetObjectLoadFile(const TStrings& lines) { ObjectLoadFile.Assign(lines); }
    TFont Font;  // owned; the entry's font when the list's AllFont is False
    void SetFont(const TFont& font) { Font.Assign(font); }

protected:
    TCustomImageItem() = default;
    virtual bool SameUnit(const TPersistent& source) const = 0;
};

// Copies an item's fields (caption, picture, font, action, target, parameter, close, load list),
// also between the two units' items, which Assign refuses.
void CopyItemFields(const TCustomImageItem& from, TCustomImageItem& to);

// The item class of one unit; Unit is the unit's list class.
template <class Unit>
class TImageItemOf final : public TCustomImageItem {
public:
    TImageItemOf() = default;
    AnsiString ClassName() const override { return "TImageItem"; }
    const std::vector<AnsiString>& ClassChain() const override
    {
        static const std::vector<AnsiString> chain = ClassChainOf("TImageItem", TCollectionItem::ClassChain());
        return chain;
    }

protected:
    bool SameUnit(const TPersistent& source) const override { return dynamic_cast<const TImageItemOf*>(&source); }
};

// The item collection of one unit, owned by its list.
template <class Unit>
class TImageItemsOf final : public TCollection {
public:
    using TItem = TImageItemOf<Unit>;
    explicit TImageItemsOf(Unit& owner) : TCollection([] { return std::make_unique<TItem>(); }), owner_(owner) {}
    AnsiString ClassName() const override { return "TImageItems"; }
    const std::vector<AnsiString>& ClassChain() const override
    {
        static const std::vector<AnsiString> chain = ClassChainOf("TImageItems", TCollection::ClassChain());
        return chain;
    }

    // The list that names and stores the collection.
    Unit& Owner() const { return owner_; }
    // Raises EListError "List index out of bounds (%d)" outside the items.
    TItem* GetItem(int index) const { return static_cast<TItem*>(Items(index)); }
    // The item of an entry, or none when the entry has no item (stored lists may hold more
    // entries than items) or no entry is meant (-1).
    TItem* ItemOf(int index) const { return index >= 0 && index < Count() ? GetItem(index) : nullptr; }
    // A new item with the creation values, appended.
    TItem* Add() { return static_cast<TItem*>(TCollection::Add()); }

private:
    Unit& owner_;
};

// The entry texts made to match the items: texts beyond the items are deleted from the end, missing
// ones appended empty, then every text that differs from its item's Caption (exactly) replaced.
TStrings EntryTextsOfItems(const TStrings& texts, const TCollection& items);

namespace MyListBox {
using TImageItem = TImageItemOf<TMyListBox>;
using TImageItems = TImageItemsOf<TMyListBox>;
}  // namespace MyListBox

namespace MyDropDownList {
using TImageItem = TImageItemOf<TMyDropDownList>;
using TImageItems = TImageItemsOf<TMyDropDownList>;
}  // namespace MyDropDownList
