// A property table's lookup by name: it finds what a walk of the table comparing names with
// SameText finds (ASCII letters without regard to case, nothing else folded), also after entries
// are published again or hidden.
#include <gtest/gtest.h>

#include "classlib/PageControl.h"
#include "classlib/Panel.h"
#include "classlib/PropBuilders.h"
#include "classlib/StdLabel.h"
#include "classlib/SysUtils.h"

namespace {

const TPropInfo* WalkFor(const TPropTable& table, std::string_view name)
{
    for (const TPropInfo& p : table.Props())
        if (SameText(p.Name, name))
            return &p;
    return nullptr;
}

AnsiString Swapped(AnsiString name)
{
    for (char& c : name)
        c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return name;
}

void ExpectFindsAsTheWalk(const TPropTable& table, const char* what)
{
    ASSERT_FALSE(table.Props().empty()) << what;
    for (const TPropInfo& p : table.Props())
        for (const AnsiString& asked : {p.Name, UpperCase(p.Name), LowerCase(p.Name), Swapped(p.Name)}) {
            EXPECT_EQ(table.Find(asked), WalkFor(table, asked)) << what << ": " << asked;
            EXPECT_EQ(table.Find(asked), &p) << what << ": " << asked;
        }
    // Near misses: a letter short, a blank more, a dotted path, a non-ASCII letter that only a
    // code-page aware comparison would fold, and nothing at all.
    for (const AnsiString& asked : {AnsiString("Captio"), AnsiString("Caption "), AnsiString(" Left"),
                                    AnsiString("Font.Name"), AnsiString("Capt\xC9on"), AnsiString("Capt\xE9on"),
                                    AnsiString()})
        EXPECT_EQ(table.Find(asked), WalkFor(table, asked)) << what << ": " << asked;
}

TEST(PropTableFind, FindsWhatAWalkOfTheTableFinds)
{
    ExpectFindsAsTheWalk(TLabel::StaticProps(), "TLabel");
    ExpectFindsAsTheWalk(TPanel::StaticProps(), "TPanel");
    ExpectFindsAsTheWalk(TPageControl::StaticProps(), "TPageControl");
    ExpectFindsAsTheWalk(TTabSheet::StaticProps(), "TTabSheet");
    ExpectFindsAsTheWalk(TComponent::StaticProps(), "TComponent");
}

TPropInfo Entry(const char* name, const char* type)
{
    TPropInfo info;
    info.Name = name;
    info.TypeName = type;
    return info;
}

TEST(PropTableFind, AnEntryPublishedAgainOrHiddenIsFoundAsTheTableNowHasIt)
{
    TPropTable base;
    base.Add(Entry("Left", "Integer")).Add(Entry("Top", "Integer")).Add(Entry("Caption", "TCaption"));
    TPropTable table(&base);
    table.Add(Entry("TOP", "Cardinal")).Add(Entry("Hint", "String")).Remove("left").Add(Entry("Width", "Integer"));

    std::vector<AnsiString> names;
    for (const TPropInfo& p : table.Props())
        names.push_back(p.Name);
    // Published again in its place, the hidden one gone, the new ones at the end.
    EXPECT_EQ(names, (std::vector<AnsiString>{"TOP", "Caption", "Hint", "Width"}));
    for (const char* name : {"top", "Top", "CAPTION", "hint", "width", "Left", "LEFT"})
        EXPECT_EQ(table.Find(name), WalkFor(table, name)) << name;
    ASSERT_NE(table.Find("Top"), nullptr);
    EXPECT_EQ(table.Find("Top")->TypeName, "Cardinal");
    EXPECT_EQ(table.Find("Left"), nullptr);
    // The base keeps its own entries.
    ASSERT_NE(base.Find("left"), nullptr);
    EXPECT_EQ(base.Find("TOP")->TypeName, "Integer");
    EXPECT_EQ(base.Find("Hint"), nullptr);
}

}  // namespace
