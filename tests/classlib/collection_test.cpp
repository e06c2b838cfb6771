/*
 * Tests a collection of stored items held by a component: how it is written to and read from
 * stored text, and how items are copied, moved and removed. TTestItem gives each item two stored
 * properties, TItemsHolder publishes a TCollection as its Items property, and the CollectionText
 * fixture registers the holder so TextToComponent can rebuild it by class name. Round trips check
 * that a read copy writes the same text again.
 */
#include "classlib/Collection.h"

#include <gtest/gtest.h>

#include "classlib/ComponentText.h"

namespace {

class TTestItem : public TCollectionItem {
    DECLARE_PERSISTENT(TTestItem, TCollectionItem)
public:
    AnsiString Caption;
    int Size = 16;
    // Copies both fields from another TTestItem; any other source is passed to the base Assign.
    void Assign(const TPersistent& source) override
    {
        if (const auto* item = dynamic_cast<const TTestItem*>(&source)) {
            Caption = item->Caption;
            Size = item->Size;
            return;
        }
        TCollectionItem::Assign(source);
    }
};

// Chained to the base item's table; because Size is given 16 as its default, an item left at
// defaults writes no property lines.
const TPropTable& TTestItem::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TCollectionItem::StaticProps());
        t.Add(props::Str<TTestItem>("Caption", PROP_FIELD(TTestItem, Caption)));
        t.Add(props::Int<TTestItem>("Size", PROP_FIELD(TTestItem, Size), 16));
        return t;
    }();
    return table;
}

class TItemsHolder : public TComponent {
    DECLARE_PERSISTENT(TItemsHolder, TComponent)
public:
    using TComponent::TComponent;
    // The collection makes every item through this factory, so Item(i)'s static_cast holds for
    // added items.
    TCollection Items{[] { return std::make_unique<TTestItem>(); }};
    TTestItem& Item(int i) { return static_cast<TTestItem&>(*Items.Items(i)); }
};

const TPropTable& TItemsHolder::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TComponent::StaticProps());
        t.Add(props::CollectionProp<TItemsHolder>("Items", [](TItemsHolder& h) { return &h.Items; }, "TImageItems"));
        return t;
    }();
    return table;
}

class CollectionText : public ::testing::Test {
protected:
    // Registering the holder lets TextToComponent create it by name; TearDown unregisters it so
    // each test starts alike.
    void SetUp() override { RegisterClass(ComponentClassOf<TItemsHolder>()); }
    void TearDown() override { UnRegisterClass("TItemsHolder"); }
    static std::unique_ptr<TItemsHolder> Read(const AnsiString& text)
    {
        // The caller owns the result; the cast assumes the text describes a TItemsHolder.
        return std::unique_ptr<TItemsHolder>(static_cast<TItemsHolder*>(TextToComponent(text)));
    }
};

TEST_F(CollectionText, AnEmptyCollectionIsWrittenAsEmptyBrackets)
{
    TItemsHolder h(nullptr);
    h.SetName("L1");
    const AnsiString text = ComponentToText(h);
    EXPECT_EQ(text, "object L1: TItemsHolder\r\n  Items = <>\r\nend\r\n");
    EXPECT_EQ(Read(text)->Items.Count(), 0);
}

TEST_F(CollectionText, ItemsWriteTheirStoredPropertiesAndReadBack)
{
    TItemsHolder h(nullptr);
    h.SetName("L1");
    auto& first = static_cast<TTestItem&>(*h.Items.Add());
    first.Caption = "One";
    first.Size = 20;
    h.Items.Add();  // all defaults: an item with no lines
    static_cast<TTestItem&>(*h.Items.Add()).Caption = "Three";
    const AnsiString text = ComponentToText(h);
    EXPECT_EQ(text,
              "object L1: TItemsHolder\r\n"
              "  Items = <\r\n"
              "    item\r\n"
              "      Caption = 'One'\r\n"
              "      Size = 20\r\n"
              "    end\r\n"
              "    item\r\n"
              "    end\r\n"
              "    item\r\n"
              "      Caption = 'Three'\r\n"
              "    end>\r\n"
              "end\r\n");

    auto back = Read(text);
    ASSERT_EQ(back->Items.Count(), 3);
    EXPECT_EQ(back->Item(0).Caption, "One");
    EXPECT_EQ(back->Item(0).Size, 20);
    EXPECT_EQ(back->Item(1).Caption, "");
    EXPECT_EQ(back->Item(1).Size, 16);
    // Reading back also gives each item its position and a link to the collection that holds it.
    EXPECT_EQ(back->Item(2).Index(), 2);
    EXPECT_EQ(back->Item(2).Collection(), &back->Items);
    EXPECT_EQ(ComponentToText(*back), text);
}

TEST_F(CollectionText, BadItemsAreRefused)
{
    // A bare number and a parenthesised list are the wrong kinds of value for Items; inside an
    // item, an unknown name and a string for an int field are refused too.
    const std::pair<const char*, const char*> cases[] = {
        {"  Items = 5\r\n", "Invalid property value"},
        {"  Items = ( 'a' )\r\n", "Invalid property value"},
        {"  Items = <\r\n    item\r\n      Colour = 1\r\n    end>\r\n", "Property Colour does not exist"},
        {"  Items = <\r\n    item\r\n      Size = 'big'\r\n    end>\r\n", "Invalid property value"},
    };
    for (const auto& [lines, message] : cases) {
        try {
            Read(AnsiString("object L1: TItemsHolder\r\n") + lines + "end\r\n");
            ADD_FAILURE() << lines;
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message, message) << lines;
        }
    }
}

TEST(Collection, AssignCopiesItemsAndIndexesAreChecked)
{
    TItemsHolder a(nullptr), b(nullptr);
    for (const char* caption : {"x", "y"})
        static_cast<TTestItem&>(*a.Items.Add()).Caption = caption;
    b.Items.Add();
    // Assign replaces b's one existing item rather than appending, giving 2 items, not 3, each a
    // new object linked to b.
    b.Items.Assign(a.Items);
    ASSERT_EQ(b.Items.Count(), 2);
    EXPECT_EQ(b.Item(1).Caption, "y");
    EXPECT_NE(&b.Item(1), &a.Item(1));
    EXPECT_EQ(b.Item(1).Collection(), &b.Items);

    static_cast<TTestItem&>(*b.Items.Add()).Caption = "z";
    // Moving z from index 2 to 0 shifts the others up, giving z, x, y.
    b.Item(2).SetIndex(0);
    EXPECT_EQ(b.Item(0).Caption, "z");
    EXPECT_EQ(b.Item(1).Caption, "x");
    // With 3 items the highest index is 2, so 3 throws and leaves the order unchanged.
    EXPECT_THROW(b.Item(0).SetIndex(3), EListError);
    EXPECT_EQ(b.Item(0).Caption, "z");
    // The two deletes at index 0 remove z, then x, leaving y renumbered to 0.
    b.Items.Delete(0);
    b.Items.Delete(0);
    EXPECT_EQ(b.Item(0).Caption, "y");
    EXPECT_EQ(b.Item(0).Index(), 0);
    EXPECT_THROW(b.Items.Items(1), EListError);
    EXPECT_THROW(b.Items.Delete(-1), EListError);
    // A source that is not a collection is refused with EConvertError.
    EXPECT_THROW(b.Items.Assign(a), EConvertError);
    b.Items.Clear();
    EXPECT_EQ(b.Items.Count(), 0);
    TTestItem loose;
    EXPECT_EQ(loose.Index(), -1);
}

}  // namespace
