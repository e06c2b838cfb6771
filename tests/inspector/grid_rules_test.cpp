/*
 * Checks the inspector grid's rules without any widgets: which characters a row accepts while
 * typed, which rows apply on Enter, the icon chosen for a key or class, how a value cell is drawn,
 * and how picking an action reshapes the rows below it. RowsOf builds a plain row set for the
 * drawing rules. ActionRows fills the rows through ShowActionRows with recording callbacks. Its
 * Pick writes a new action into grid row 2 and then calls ReshapeActionRows, so each test reads
 * the reshaped rows and what was cleared or reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "inspector/ActionReshape.h"
#include "inspector/GridRules.h"

namespace {

TEST(GridRules, NumericRowsTakeDigitsMinusPointAndBackspaceOnly)
{
    // Each of these keys is a numeric row, covering position, timing, percentage and shadow offset
    // keys alike.
    for (const char* key : {"Left", "Interval(ms)", "FadeOutStep(%)", "Shadow OffsetY"}) {
        for (int ch : {int('0'), int('9'), int('-'), int('.'), 8})
            EXPECT_TRUE(KeyPasses(key, ch)) << key << " " << ch;
        // Letters, spaces and plus are refused, and so is 'e', so no exponent form can be typed.
        for (int ch : {'a', ' ', '+', 'e'})
            EXPECT_FALSE(KeyPasses(key, ch)) << key << " " << ch;
    }
    // A text row filters nothing while typed.
    for (int ch : {'a', ' ', '+'})
        EXPECT_TRUE(KeyPasses("Caption", ch));
    EXPECT_TRUE(KeyPasses("ItemIndex", 'a'));  // list indexes are not filtered while typed
    // ItemIndex and the numeric rows apply on Enter, while a text row such as Caption does not.
    EXPECT_TRUE(IsAppliedOnEnter("ItemIndex"));
    EXPECT_TRUE(IsAppliedOnEnter("Interval(ms)"));
    EXPECT_FALSE(IsAppliedOnEnter("Caption"));
    // The key match is case-sensitive: lowercase "left" is not the numeric Left row.
    EXPECT_FALSE(IsNumericRow("left"));
}

TEST(GridRules, KeyAndSelectorIcons)
{
    // Each entry gives a grid row, a key and the icon index expected there, with -1 where
    // KeyIconIndex gives none, as for Caption at row 3 and Top at row 41.
    const struct {
        int row;
        const char* key;
        int icon;
    } keys[] = {{1, "Page name", 0}, {1, "Name", 19},       {5, "BackColor", 20},     {9, "NeedCheck", 30},
                {3, "Shadow", 27},   {4, "Hot_Angle", 25},  {40, "Left", 23},         {41, "Top", -1},
                {7, "Cursor", 1},    {2, "Click Action", 24}, {12, "Hot_Texture Enabled", 28}, {3, "Caption", -1}};
    for (const auto& k : keys)
        EXPECT_EQ(KeyIconIndex(k.row, k.key), k.icon) << k.row << " " << k.key;
    EXPECT_EQ(SelectorIconIndex("TForm"), 0);
    EXPECT_EQ(SelectorIconIndex("TMSlideShow"), 32);
    EXPECT_EQ(SelectorIconIndex("TMDropDownList"), 36);
    EXPECT_EQ(SelectorIconIndex("TLabel"), -1);
    // With third arguments 20 and 68 the kind text stays at x 100. At 69 it moves to 101, so the
    // position follows the third argument only past 68.
    EXPECT_EQ(SelectorKindTextX(0, 16, 20), 100);
    EXPECT_EQ(SelectorKindTextX(0, 16, 68), 100);
    EXPECT_EQ(SelectorKindTextX(0, 16, 69), 101);
}

// Rows shaped as the page or an object shows them, for the drawing rules.
TValueListRows RowsOf(std::initializer_list<std::pair<const char*, const char*>> pairs)
{
    // Rows are added in the order given, so the first pair is grid row 1 for ValueLook.
    TValueListRows rows;
    for (const auto& [key, value] : pairs)
        rows.Add(key, value);
    return rows;
}

TEST(GridRules, RowsTheActionOrPageDoesNotUseAreDrawnDisabled)
{
    // Counting from 1, Click Action is row 6, File row 7 and Close row 8. Minimize uses neither of
    // the last two, so both are drawn disabled.
    const TValueListRows action = RowsOf({{"Name", "B"}, {"a", ""}, {"b", ""}, {"c", ""}, {"d", ""},
                                          {"Click Action", "Minimize"}, {"File", ""}, {"Close", "False"}});
    EXPECT_EQ(ValueLook(action, 7, {"MainPage", true}), TValueLook::Disabled);
    EXPECT_EQ(ValueLook(action, 8, {"MainPage", true}), TValueLook::Disabled);

    const TValueListRows exit = RowsOf({{"Name", "B"}, {"a", ""}, {"b", ""}, {"c", ""}, {"d", ""},
                                        {"Click Action", "Exit/Close"}, {"File", ""}, {"Close", "False"}});
    // For Exit/Close the Close row is disabled on the main page but drawn as text on a sub page.
    EXPECT_EQ(ValueLook(exit, 8, {"MainPage", true}), TValueLook::Disabled);
    EXPECT_EQ(ValueLook(exit, 8, {"sub page 1", true}), TValueLook::Text);

    // A web view's own "File" row sits above row 6 and is never disabled.
    const TValueListRows web = RowsOf({{"Name", "W"}, {"Browser Style", "File"}, {"File", ""}, {"Left", "0"}});
    EXPECT_EQ(ValueLook(web, 3, {"MainPage", true}), TValueLook::Text);

    // Page rows counting from 1: Staytime 2, Left 3, Cursor 4, BackColor 5, Font 6.
    const TValueListRows page = RowsOf({{"Page name", "Main"}, {"Staytime(s)", "0"}, {"Left", "0"}, {"Cursor", "  "},
                                        {"BackColor", "clRed"}, {"Font", "Arial"}});
    // Staytime is disabled on the main page and drawn as text on a splash page.
    EXPECT_EQ(ValueLook(page, 2, {"MainPage", false}), TValueLook::Disabled);
    EXPECT_EQ(ValueLook(page, 2, {"SplashPage", false}), TValueLook::Text);
    // Left is disabled while the context's flag is false and drawn as text when it is true.
    EXPECT_EQ(ValueLook(page, 3, {"MainPage", false}), TValueLook::Disabled);
    EXPECT_EQ(ValueLook(page, 3, {"MainPage", true}), TValueLook::Text);
    // A cursor value of blanks draws as the default cursor.
    EXPECT_EQ(ValueLook(page, 4, {"MainPage", false}), TValueLook::DefaultCursor);
    EXPECT_EQ(ValueLook(page, 5, {"MainPage", false}), TValueLook::Swatch);
    EXPECT_EQ(ValueLook(page, 6, {"MainPage", false}), TValueLook::Text);
    // The font sample is drawn only when the flag is true; otherwise Font is plain text.
    EXPECT_EQ(ValueLook(page, 6, {"MainPage", true}), TValueLook::FontSample);
}

// An object's action rows as the filler makes them, after the user picked `action`.
struct ActionRows {
    TValueListRows rows;
    A_CForm page;
    // The sub page list, whose one entry becomes the pick list of the "Show SubPage" target.
    TStringList subPages;
    // Every action handed to ClearActionData, in call order.
    std::vector<AnsiString> cleared;
    // How many times ResetPageAction ran.
    int pageResets = 0;
    TReshapeContext context;

    ActionRows(const char* from, bool objectSelected, const char* tab = "MainPage")
    {
        page.TabName = tab;
        page.MediaNames = std::make_unique<TStringList>();
        // "Clip" is the media name the "Play" target offers in its typed list.
        page.MediaNames->Add("Clip");
        subPages.Add("Sub1");
        context.Rows = {&page, &subPages, nullptr};
        context.ObjectSelected = objectSelected;
        context.ClearActionData = [this](const AnsiString& action) { cleared.push_back(action); };
        context.ResetPageAction = [this] { ++pageResets; };
        // Name comes first, so the action row is grid row 2. Since Rows() counts from 0, Rows()[2]
        // is the target row and Rows()[3] the option row.
        rows.Add("Name", "Button1");
        // A selected object gets "Click Action", the page gets "Start Action". Only "Open File/Run
        // Program" starts with a file, so a test can see the old target cleared.
        ShowActionRows(rows, objectSelected ? "Click Action" : "Start Action", from, from == AnsiString("Open File/Run Program") ? "\\x.exe" : "", "False", "", context.Rows);
    }
    void Pick(const char* action)
    {
        rows.SetValue(2, action);
        ReshapeActionRows(rows, 2, context);
    }
};

TEST(ActionReshape, OpenFileToVisitWebsiteMakesATypeableWebsiteRowAndClearsTheOldTarget)
{
    ActionRows a("Open File/Run Program", true);
    a.Pick("Visit Website");
    const TInspectorRow& target = a.rows.Rows()[2];
    EXPECT_EQ(target.Key, "Website");
    EXPECT_EQ(target.Value, "");
    EXPECT_EQ(target.Term, TEditTerm::Plain);
    EXPECT_FALSE(target.ReadOnly);
    // The clear is reported once, with the new action's name.
    EXPECT_EQ(a.cleared, std::vector<AnsiString>{"Visit Website"});
    // After the change the option row offers True and False.
    EXPECT_EQ(a.rows.Rows()[3].PickList, (std::vector<AnsiString>{"True", "False"}));
    EXPECT_EQ(a.pageResets, 0);  // an object's action leaves the page alone

    // Reshaping again finds everything in place: nothing more is cleared.
    ReshapeActionRows(a.rows, 2, a.context);
    EXPECT_EQ(a.cleared.size(), 1u);
}

TEST(ActionReshape, EachActionShapesItsTargetAndOptionRows)
{
    const struct {
        const char* action;
        const char* tab;
        const char* key;
        const char* value;
        TEditTerm term;
        bool readOnly;
        std::vector<AnsiString> pick;
        bool optionListed;
    } cases[] = {
        {"None", "MainPage", "File", "", TEditTerm::Plain, true, {}, false},
        {"Exit/Close", "SubPage2", "File", "", TEditTerm::Plain, true, {}, true},
        {"Exit/Close", "MainPage", "File", "", TEditTerm::Plain, true, {}, false},
        {"Play", "MainPage", "ObjectName", "", TEditTerm::TypedList, false, {"Clip"}, false},
        {"Show SubPage", "MainPage", "SubPage", "", TEditTerm::List, true, {"Sub1"}, false},
        {"Link Page", "MainPage", "Page", "", TEditTerm::List, true, {}, false},
        {"Load File For Objects", "MainPage", "ObjectSetting", "[None]", TEditTerm::Button, true, {}, false},
        {"Open File/Run Program", "MainPage", "File", "[None]", TEditTerm::TypedButton, false, {}, true},
        {"BrowseCd", "MainPage", "Folder", "", TEditTerm::TypedButton, false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " on " + c.tab);
        // Starting from "Show Message" means every picked action is a change.
        ActionRows a("Show Message", true, c.tab);
        a.Pick(c.action);
        const TInspectorRow& target = a.rows.Rows()[2];
        EXPECT_EQ(target.Key, c.key);
        EXPECT_EQ(target.Value, c.value);
        EXPECT_EQ(target.Term, c.term);
        EXPECT_EQ(target.ReadOnly, c.readOnly);
        EXPECT_EQ(target.PickList, c.pick);
        // Only "Exit/Close" on a sub page, "Open File/Run Program" and "BrowseCd" leave the option
        // row with a pick list.
        EXPECT_EQ(!a.rows.Rows()[3].PickList.empty(), c.optionListed);
    }
}

TEST(ActionReshape, ThePagesStartActionResetsThePageOnly)
{
    ActionRows a("Show Message", false);
    // With no object selected, the page's start action resets the page once.
    a.Pick("None");
    EXPECT_EQ(a.pageResets, 1);
    EXPECT_EQ(a.rows.Rows()[2].Key, "File");
    EXPECT_TRUE(a.rows.Rows()[2].ReadOnly);

    ActionRows unknown("Show Message", true);
    // The lowercase spelling still yields the Message target. The action was already "Show
    // Message", so no clear is reported.
    unknown.Pick("show message");
    EXPECT_EQ(unknown.rows.Rows()[2].Key, "Message");
    EXPECT_TRUE(unknown.cleared.empty());
}

TEST(ActionReshape, TheWebViewTargetRowFollowsTheStyle)
{
    // The style says Folder, but the row under it is still keyed WebSite.
    TValueListRows rows = RowsOf({{"Name", "Web1"}, {"Browser Style", "Folder"}, {"WebSite", "http://x"}, {"Left", "0"}});
    int clears = 0;
    // Grid row 2 is the Browser Style row; the row beneath it is rekeyed to the style, emptied and
    // made a typed button, and the callback runs once.
    ReshapeWebTarget(rows, 2, [&] { ++clears; });
    EXPECT_EQ(rows.Rows()[2].Key, "Folder");
    EXPECT_EQ(rows.Rows()[2].Value, "");
    EXPECT_EQ(rows.Rows()[2].Term, TEditTerm::TypedButton);
    EXPECT_EQ(clears, 1);
    // A second call finds the row already matching the style and does not clear again.
    ReshapeWebTarget(rows, 2, [&] { ++clears; });
    EXPECT_EQ(clears, 1);

    // Without a target row the position row below keeps its key.
    TValueListRows bare = RowsOf({{"Name", "Web1"}, {"Browser Style", "WebSite"}, {"Left", "0"}});
    ReshapeWebTarget(bare, 2, [&] { ++clears; });
    EXPECT_EQ(bare.Rows()[2].Key, "Left");
}

}  // namespace
