/*
 * Implements a collection that owns its items through unique_ptrs. New items come from the
 * item-class factory and get a back pointer, through which each item finds its own index and moves
 * itself. Functions in props turn a collection into a stored text value and back, item by item, in
 * order.
 */
#include "classlib/Collection.h"

namespace {
// Raised for any index outside 0 to Count() - 1.
[[noreturn]] void IndexError(int index) { throw EListError(Format("List index out of bounds (%d)", {std::to_string(index)})); }
}  // namespace

const TPropTable& TCollectionItem::StaticProps()
{
    static const TPropTable table(&TPersistent::StaticProps());
    return table;
}

// An item outside any collection reports -1.
int TCollectionItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

void TCollectionItem::SetIndex(int index)
{
    const int current = Index();
    // An item outside any collection, or one already at that index, stays put. Move raises for a
    // target out of range.
    if (current >= 0 && current != index)
        collection_->Move(current, index);
}

const TPropTable& TCollection::StaticProps()
{
    static const TPropTable table(&TPersistent::StaticProps());
    return table;
}

TCollection::TCollection(TItemClass itemClass) : itemClass_(std::move(itemClass)) {}

void TCollection::Assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TCollection*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Without this, Clear would empty the source before it was copied.
    if (other == this)
        return;
    // Existing items are dropped, and each source item is copied into a new item made by this
    // collection's own factory.
    Clear();
    for (const auto& item : other->items_)
        Add()->Assign(*item);
}

TCollectionItem* TCollection::Add()
{
    // The factory's item is owned by items_ from here on, and its back pointer is what Index() and
    // SetIndex() use.
    std::unique_ptr<TCollectionItem> item = itemClass_();
    item->collection_ = this;
    items_.push_back(std::move(item));
    return items_.back().get();
}

void TCollection::Delete(int index)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    // Erasing the unique_ptr destroys the item.
    items_.erase(items_.begin() + index);
}

TCollectionItem* TCollection::Items(int index) const
{
    if (index < 0 || index >= Count())
        IndexError(index);
    return items_[static_cast<size_t>(index)].get();
}

int TCollection::IndexOf(const TCollectionItem* item) const
{
    // A linear search, so Index() costs time in proportion to the item count.
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

void TCollection::Move(int from, int to)
{
    if (from < 0 || from >= Count())
        IndexError(from);
    if (to < 0 || to >= Count())
        IndexError(to);
    // `to` is the index in the final order. For A B C D, Move(0, 2) removes A to give B C D, then
    // inserts it at 2: B C A D.
    auto item = std::move(items_[static_cast<size_t>(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(item));
}

namespace props {

// Each item's properties are written into its own TextItem, in collection order.
TextValue CollectionValue(const TCollection& collection)
{
    TextValue v;
    v.kind = TextValue::Kind::Collection;
    for (int i = 0; i < collection.Count(); ++i) {
        TextItem item;
        WriteProperties(*collection.Items(i), item.Props);
        v.Items.push_back(std::move(item));
    }
    return v;
}

void ReadCollection(TCollection& collection, const TextValue& value)
{
    // A value of the wrong kind is refused before Clear, so the existing items stay.
    if (value.kind != TextValue::Kind::Collection)
        InvalidValue();
    collection.Clear();
    for (const auto& stored : value.Items) {
        // Each stored item becomes a new item, and its properties are read in the stored order.
        TCollectionItem* item = collection.Add();
        for (const auto& prop : stored.Props)
            ReadProperty(*item, prop);
    }
}

}  // namespace props
