#pragma once
// TCollection / TCollectionItem: an owned, ordered list of persistent items of one class, stored in
// the text form as "< item ... end ... >" with each item's own published properties.
#include <functional>
#include <memory>
#include <vector>

#include "classlib/Component.h"
#include "classlib/PropBuilders.h"

class TCollection;

class TCollectionItem : public TPersistent {
    DECLARE_PERSISTENT(TCollectionItem, TPersistent)
public:
    TCollectionItem() = default;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return collection_; }
    int Index() const;  // -1 outside a collection
    // Moves the item to that place in its collection; raises EListError "List index out of bounds (%d)".
    void SetIndex(int index);

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
};

class TCollection : public TPersistent {
    DECLARE_PERSISTENT(TCollection, TPersistent)
public:
    using TItemClass = std::function<std::unique_ptr<TCollectionItem>()>;
    explicit TCollection(TItemClass itemClass);
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    // Copies the items of another collection: as many new items, each assigned from its source item.
    void Assign(const TPersistent& source) override;

    TCollectionItem* Add();
    void Delete(int index);  // raises EListError "List index out of bounds (%d)"
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    TCollectionItem* Items(int index) const;  // raises EListError "List index out of bounds (%d)"
    int IndexOf(const TCollectionItem* item) const;
    void Move(int from, int to);  // raises EListError "List index out of bounds (%d)"

private:
    TItemClass itemClass_;
    std::vector<std::unique_ptr<TCollectionItem>> items_;
};

namespace props {

TextValue CollectionValue(const TCollection& collection);
void ReadCollection(TCollection& collection, const TextValue& value);

// A published collection. It is always written, an empty one as "<>".
template <class C, class Get>
TPropInfo CollectionProp(const AnsiString& name, Get get, const AnsiString& type = "TCollection")
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropKind::Collection;
    p.TypeName = type;
    p.Get = [get](const TPersistent& o) { return CollectionValue(*get(const_cast<C&>(Self<C>(o)))); };
    p.Set = [get](TPersistent& o, const TextValue& v) { ReadCollection(*get(Self<C>(o)), v); };
    return p;
}

}  // namespace props
