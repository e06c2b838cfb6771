/*
 * Holds the code both list units' image items share: an Assign that only lets a same-unit item
 * through untouched, the stored property table, the entry texts fitted to the items, and a field
 * copy that also works between the two units.
 */
#include "objects/ImageItems.h"

void TCustomImageItem::Assign(const TPersistent& source)
{
    // A same-unit item leaves this one unchanged. Every other source goes on to the collection
    // item's Assign.
    if (SameUnit(source))
        return;
    TCollectionItem::Assign(source);
}

const TPropTable& TCustomImageItem::StaticProps()
{
    // The table is built once, on the first call, and chains to the collection item's table. The
    // order of the Add calls is the stored order.
    static const TPropTable table = [] {
        using C = TCustomImageItem;
        TPropTable t(&TCollectionItem::StaticProps());
        t.Add(props::Int<C>("Tag", PROP_FIELD(C, Tag), 0));
        t.Add(props::Str<C>("Caption", PROP_FIELD(C, Caption)));
        t.Add(props::Object<C>("Picture", "TPicture", [](C& c) { return &c.Picture; }));
        t.Add(props::Str<C>("ClickAction", PROP_FIELD(C, ClickAction)));
        t.Add(props::Str<C>("Files", PROP_FIELD(C, Files)));
        t.Add(props::Str<C>("Parameter", PROP_FIELD(C, Parameter)));
        t.Add(props::Bool<C>("Close", PROP_FIELD(C, Close)));
        t.Add(props::Object<C>("ObjectLoadFile", "TStrings", [](C& c) { return &c.ObjectLoadFile; }));
        t.Add(props::Object<C>("Font", "TFont", [](C& c) { return &c.Font; }));
        return t;
    }();
    return table;
}

TStrings EntryTextsOfItems(const TStrings& texts, const TCollection& items)
{
    TStrings result = texts;
    // Example: texts {a, b, c} over two items lose c; over four items they gain one empty line.
    // After that, each line is set to its item's Caption.
    while (result.Count() > items.Count())
        result.Delete(result.Count() - 1);
    while (result.Count() < items.Count())
        result.Add("");
    for (int i = 0; i < items.Count(); ++i) {
        const auto& caption = static_cast<const TCustomImageItem*>(items.Items(i))->Caption;
        if (result.Lines[static_cast<size_t>(i)] != caption)
            result.Lines[static_cast<size_t>(i)] = caption;
    }
    return result;
}

void CopyItemFields(const TCustomImageItem& from, TCustomImageItem& to)
{
    to.Caption = from.Caption;
    to.ClickAction = from.ClickAction;
    to.Files = from.Files;
    to.Parameter = from.Parameter;
    to.SetPicture(from.Picture);
    to.Close = from.Close;
    to.SetObjectLoadFile(from.ObjectLoadFile);
    to.SetFont(from.Font);
}
