/*
 * Tests how design objects get new names and how their selector entries are built and read back.
 * NewObjectName and MakeObjectName take the first free number after a kind's word, counting only
 * controls of that kind on pages marked selected; MakeObjectName also appends the entry.
 * TObjectNamer hands out a run of names and appends the entries it kept in one step,
 * FillObjectCombo replaces the selector's items with the page entry and one per handle, and the
 * ComboEntry readers split an entry back into its four parts. Each test fills a FakeDesignSite's
 * pages, handles, page name and items and checks what the functions leave in it.
 */
#include "objects/ObjectNames.h"

#include <gtest/gtest.h>

#include "classlib/Forms.h"
#include "classlib/StdControls.h"
#include "objects/MyButton.h"
#include "objects/MyHtml.h"
#include "objects/MyLabel.h"
#include "tests/support/FakeDesignSite.h"
#include "tests/support/TestApp.h"

namespace {

// What every expected entry holds between the kind text's closing bracket and the object name: 222
// spaces, then the ::<:: marker. The last test checks that width on a made entry.
const AnsiString kGap = AnsiString(222, ' ') + "::<::";

class ObjectNames : public ::testing::Test {
protected:
    // TestApp() runs before every test, ahead of any form or control made below.
    void SetUp() override { TestApp(); }

    // A control of class C named so on the form.
    template <class C>
    C& Add(TForm& form, const AnsiString& name)
    {
        // The form is passed to the constructor and the control is never deleted here, so the
        // returned reference is used only while the form lives.
        auto* control = new C(&form);
        // The name is what the naming functions compare against, letter case included.
        control->SetName(name);
        // Parenting puts the control on the form, where the page scan finds it.
        control->SetParent(&form);
        return *control;
    }
};

TEST_F(ObjectNames, NewNamesTakeTheFirstFreeNumberOfTheKindOnTheOpenPage)
{
    // Each case fills one selected and one unselected form and names the label the one-by-one rule
    // should give.
    const struct {
        const char* Case;
        std::vector<AnsiString> LabelsOnOpenPage;
        std::vector<AnsiString> ButtonsOnOpenPage;
        std::vector<AnsiString> LabelsOnClosedPage;
        const char* Expected;
    } cases[] = {
        {"empty page", {}, {}, {}, "Label1"},
        {"a gap", {"Label1", "Label3"}, {}, {}, "Label2"},
        {"no gap", {"Label1", "Label2", "Label3"}, {}, {}, "Label4"},
        {"another page's names do not count", {}, {}, {"Label1"}, "Label1"},
        {"another kind's names do not count", {}, {"Label1"}, {}, "Label1"},
        {"names compare with their letter case", {"label1"}, {}, {}, "Label1"},
        {"a number with a leading zero is another name", {"Label01"}, {}, {}, "Label1"},
    };
    for (const auto& c : cases) {
        // Fresh forms each pass, so no case sees another case's controls.
        TForm open(nullptr), closed(nullptr);
        for (const auto& name : c.LabelsOnOpenPage)
            Add<TMLabel>(open, name);
        for (const auto& name : c.ButtonsOnOpenPage)
            Add<TMButton>(open, name);
        for (const auto& name : c.LabelsOnClosedPage)
            Add<TMLabel>(closed, name);
        FakeDesignSite site;
        // The closed page comes first and is not selected, so only the open page's labels may take
        // numbers.
        site.Pages = {{false, &closed}, {true, &open}};
        // For "a gap", Label1 and Label3 are taken, so 1 is used and 2 is the first free number,
        // giving Label2. "label1" differs in case and "Label01" is not read as number 1, so both
        // leave Label1 free.
        EXPECT_EQ(NewObjectName(site, okLabel), c.Expected) << c.Case;
    }
}

TEST_F(ObjectNames, EveryPageMarkedSelectedCounts)
{
    TForm first(nullptr), second(nullptr);
    Add<TMLabel>(first, "Label1");
    Add<TMLabel>(second, "Label2");
    FakeDesignSite site;
    // Every selected page counts: Label1 and Label2 on two pages take 1 and 2, giving Label3. The
    // third selected page has no form and must be passed over without failing.
    site.Pages = {{true, &first}, {true, &second}, {true, nullptr}};
    EXPECT_EQ(NewObjectName(site, okLabel), "Label3");
}

TEST_F(ObjectNames, MakingANameAppendsItsSelectorEntry)
{
    const struct {
        TObjectKind Kind;
        const char* Entry;  // empty: none appended
        const char* Name;
    } cases[] = {
        {okLabel, "Label1[ Label ]#Label1::>::TMLabel", "Label1"},
        {okBrowser, "Browser1[ Browser ]#Browser1::>::TMPHtml", "Browser1"},
        {okFlash, "Flash1[ Flash ]#Flash1::>::TMPFlash", "Flash1"},
        {okMediaPlayer, "MediaPlayer1[ MediaPlayer ]#MediaPlayer1::>::TMMediaPlayer", "MediaPlayer1"},
        {okNone, "", "1"},
        {TObjectKind(10), "", "1"},
        {okPageImage, "", "1"},
        {TObjectKind(24), "", "1"},
    };
    for (const auto& c : cases) {
        TForm page(nullptr);
        FakeDesignSite site;
        site.Pages = {{true, &page}};
        // Each case gets a fresh site with one empty selected page, so every name takes number 1.
        EXPECT_EQ(MakeObjectName(site, c.Kind), c.Name) << int(c.Kind);
        AnsiString expected = c.Entry;
        // The '#' in a case's entry marks where kGap goes, spliced in before comparing.
        if (const size_t gap = expected.find('#'); gap != AnsiString::npos)
            expected.replace(gap, 1, kGap);
        // An empty expected entry means the items must stay empty.
        EXPECT_EQ(site.Items, expected.empty() ? std::vector<AnsiString>{} : std::vector<AnsiString>{expected})
            << int(c.Kind);
    }
}

TEST_F(ObjectNames, ANamerGivesARunOfNamesAsOneByOneNamingWouldAndAppendsTheirEntriesOnce)
{
    TForm page(nullptr), closed(nullptr);
    // Labels 1, 3 and 4 are taken. Label06, Label7x and label2 block nothing, so the free label
    // numbers run 2, 5, 6, 7.
    for (const char* name : {"Label1", "Label3", "Label4", "Label06", "Label7x", "label2"})
        Add<TMLabel>(page, name);
    Add<TMButton>(page, "Label2");  // another kind's name does not count
    Add<TMLabel>(closed, "Label2");  // nor does a page that is not selected
    // Button1 takes the button kind's 1, so the run's button gets 2.
    Add<TMButton>(page, "Button1");
    FakeDesignSite site;
    site.Pages = {{true, &page}, {false, &closed}};

    // The namer counts the names it has already handed out as taken. That is why the second label
    // is Label5, not Label2 again.
    TObjectNamer namer(site);
    std::vector<AnsiString> names;
    for (TObjectKind kind : {okLabel, okLabel, okButton, okLabel, okLabel})
        names.push_back(namer.Next(kind));
    EXPECT_EQ(names, (std::vector<AnsiString>{"Label2", "Label5", "Button2", "Label6", "Label7"}));
    // Next only names; entries are written later.
    EXPECT_TRUE(site.Items.empty()) << "nothing reaches the selector before the run ends";

    // Only the first three names are kept: two labels, then Button2 at index 2 with the button
    // kind.
    for (size_t i : {0u, 1u, 2u})
        namer.KeepEntry(i == 2 ? okButton : okLabel, names[i]);
    // The kept entries are written in the order they were kept, so Items[2] is the button's.
    namer.AppendEntries(site);
    ASSERT_EQ(site.Items.size(), 3u);
    EXPECT_EQ(site.Items[0], "Label2[ Label ]" + kGap + "Label2::>::TMLabel");
    EXPECT_EQ(site.Items[2], "Button2[ Button ]" + kGap + "Button2::>::TMButton");
    EXPECT_EQ(site.Appends, 1) << "the entries are appended in one step";

    // The one-by-one rule agrees once the run's names are on the page.
    for (size_t i : {0u, 1u, 3u, 4u})
        Add<TMLabel>(page, names[i]);
    // With Label2, 5, 6 and 7 added, numbers 1 to 7 are taken and the next label is Label8, the
    // name the namer would hand out next.
    EXPECT_EQ(NewObjectName(site, okLabel), "Label8");
}

TEST_F(ObjectNames, KindsWithoutAWordCountControlsOfNoKind)
{
    TForm page(nullptr);
    Add<TButton>(page, "1");  // a plain class-library button: no object kind
    FakeDesignSite site;
    site.Pages = {{true, &page}};
    // okNone counts controls of no kind, so the plain button named "1" takes 1 and the result is
    // "2". No entry is appended for a kind without a word.
    EXPECT_EQ(MakeObjectName(site, okNone), "2");
    EXPECT_TRUE(site.Items.empty());
}

TEST_F(ObjectNames, TheSelectorIsRefilledWithThePageAndEveryHandle)
{
    TForm page(nullptr);
    auto& label = Add<TMLabel>(page, "Label1");
    // A kind control's CommentName becomes its entry's display name.
    label.CommentName = "Welcome";
    auto& web = Add<TMPHtml>(page, "Browser1");
    web.CommentName = "Shop";
    auto& plain = Add<TButton>(page, "Button9");
    FakeDesignSite site;
    site.PageName = "Main Page";
    site.Handle(label);
    site.Handle(web);
    // The plain button's handle gets its display name set by hand, since it has no CommentName.
    FakeDesignHandle& other = site.Handle(plain);
    other.SetDisplayName("Odd one");
    // The stale item must be gone after the refill.
    site.Items = {"stale"};

    FillObjectCombo(site);
    const std::vector<AnsiString> expected = {
        "Main Page[ Main Page ]" + kGap + "Main Page::>::TForm",
        "Welcome[ Label ]" + kGap + "Label1::>::TMLabel",
        "Shop[ Browser ]" + kGap + "Browser1::>::TMPHtml",
        // A handle of no kind class keeps its display name and gets no kind text.
        "Odd one[  ]" + kGap + "Button9::>::TButton",
    };
    EXPECT_EQ(site.Items, expected);
    EXPECT_EQ(site.ReplaceCount, 1);  // replaced in one go, not item by item
    // After the refill, the handles of kind controls carry their CommentName as display name.
    EXPECT_EQ(site.Handles[0]->DisplayName(), "Welcome");
    EXPECT_EQ(site.Handles[1]->DisplayName(), "Shop");
}

TEST_F(ObjectNames, RefillingAnEmptyPageLeavesOnlyThePageEntry)
{
    FakeDesignSite site;
    site.PageName = "Main";
    FillObjectCombo(site);
    // The page entry uses the page name both as display name and as kind text, with class TForm.
    EXPECT_EQ(site.Items, std::vector<AnsiString>{"Main[ Main ]" + kGap + "Main::>::TForm"});
}

TEST_F(ObjectNames, WithoutAnOpenProjectTheSelectorIsEmpty)
{
    // This site has nothing but a stale item; the refill clears it and adds not even a page entry.
    FakeDesignSite site;
    site.Items = {"stale"};
    FillObjectCombo(site);
    EXPECT_TRUE(site.Items.empty());
}

TEST_F(ObjectNames, TheMadeEntryEqualsTheRefilledOne)
{
    TForm page(nullptr);
    FakeDesignSite site;
    site.Pages = {{true, &page}};
    site.PageName = "P";
    // At making time the name itself is used as display name, so a browser whose CommentName is
    // that name refills to the same entry.
    const AnsiString name = MakeObjectName(site, okBrowser);
    const AnsiString made = site.Items.back();
    auto& web = Add<TMPHtml>(page, name);
    web.CommentName = name;
    site.Handle(web);
    FillObjectCombo(site);
    EXPECT_EQ(site.Items.back(), made);
}

TEST_F(ObjectNames, EntriesReadBackIntoTheirFourParts)
{
    const struct {
        AnsiString Entry;
        const char* Display;
        const char* Kind;
        const char* Name;
        const char* Class;
    } cases[] = {
        {ObjectSelectorEntry("Welcome", "Label", "Label1", "TMLabel"), "Welcome", "Label", "Label1", "TMLabel"},
        {ObjectSelectorEntry("Main", "Main", "Main", "TForm"), "Main", "Main", "Main", "TForm"},
        {ObjectSelectorEntry("  padded  ", "Memo", "Memo2", "TMMemo"), "padded", "Memo", "Memo2", "TMMemo"},
        // Display names are the user's text: brackets and marker text in them stay in them.
        {ObjectSelectorEntry("Photo [big]", "Image", "Image1", "TMImage"), "Photo [big]", "Image", "Image1", "TMImage"},
        {ObjectSelectorEntry("a::<::b::>::c", "Label", "Label2", "TMLabel"), "a::<::b::>::c", "Label", "Label2",
         "TMLabel"},
        {ObjectSelectorEntry("", "", "", ""), "", "", "", ""},
        // Texts that are no entries give what they have.
        {"", "", "", "", ""},
        {"just text", "just text", "", "", ""},
        {"Name[ Kind", "Name", "Kind", "", ""},
        {"x::>::TMLabel", "x", "", "", "TMLabel"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComboEntryDisplayName(c.Entry), c.Display) << c.Entry;
        EXPECT_EQ(ComboEntryKindText(c.Entry), c.Kind) << c.Entry;
        EXPECT_EQ(ComboEntryObjectName(c.Entry), c.Name) << c.Entry;
        EXPECT_EQ(ComboEntryClassName(c.Entry), c.Class) << c.Entry;
    }
    const AnsiString entry = ObjectSelectorEntry("Welcome", "Label", "Label1", "TMLabel");
    // The gap runs from just after " ]" to the marker, which must be exactly kGap's 222 spaces.
    EXPECT_EQ(entry.find("::<::") - entry.find(" ]") - 2, 222u);
}

}  // namespace
