/*
 * Tests the property rows built for a page. ShowPageRows fills a TValueListRows from the page
 * record, its form and three pictures, and ShowActionRows appends an action row and the rows that
 * depend on its text. The fixture builds one page with one media name, one sub page and one link
 * page, and the action context points at these lists, so the pick lists checked below come from
 * them. Each test rebuilds the rows and reads them back by key or by position.
 */
#include <gtest/gtest.h>

#include <memory>

#include "classlib/Forms.h"
#include "classlib/Graphics.h"
#include "inspector/PropertyRows.h"
#include "tests/support/TestApp.h"

namespace {

class PageRowsTest : public ::testing::Test {
protected:
    // The three lists feed the action rows: "Movie" is the pick list of the "Full Screen" object
    // row, "Sub One" that of "Show SubPage" and "Other" that of "Link Page". MediaNames must be
    // allocated before its first Add.
    PageRowsTest()
    {
        page_.PageName = "Main";
        page_.TabName = "MainPage";
        page_.MediaNames = std::make_unique<TStringList>();
        page_.MediaNames->Add("Movie");
        subPages_.Add("Sub One");
        linkPages_.Add("Other");
    }

    // Reads the fields at each call, so a test can change the page, form or pictures and call
    // again to rebuild from the new state.
    void ShowPage() { ShowPageRows(rows_, {page_, form_, icon_, shape_, back_}, context_); }

    // A missing key records a failure naming the key, but a static empty row is returned, so the
    // test keeps going without a null dereference.
    const TInspectorRow& Row(const AnsiString& key) const
    {
        const TInspectorRow* row = rows_.Find(key);
        EXPECT_NE(row, nullptr) << key;
        static const TInspectorRow none;
        return row ? *row : none;
    }

    // Keys from position first to the end. A first at or past the row count gives an empty vector,
    // as the "send email" case expects.
    std::vector<AnsiString> KeysFrom(int first) const
    {
        std::vector<AnsiString> keys;
        for (size_t i = first; i < rows_.Rows().size(); ++i)
            keys.push_back(rows_.Rows()[i].Key);
        return keys;
    }

    QApplication& app_ = TestApp();
    TForm form_{nullptr};
    TPicture icon_, shape_, back_;
    A_CForm page_;
    TStringList subPages_, linkPages_;
    // Holds pointers to page_, subPages_ and linkPages_. Members are built in declaration order,
    // so these are declared first and already exist here.
    TActionRowContext context_{&page_, &subPages_, &linkPages_};
    TValueListRows rows_;
};

// The "None" start action adds three rows, Start Action, File and Close, after the 33 page rows,
// and the last page row, at position 32, is "Width".
TEST_F(PageRowsTest, ThirtyThreePageRowsThenTheStartAction)
{
    page_.StartAction = "None";
    page_.Closeb = "False";
    form_.SetCaption("Welcome");
    ShowPage();
    ASSERT_EQ(rows_.Count(), 33 + 3);
    EXPECT_EQ(rows_.Rows()[0].Key, "Page name");
    EXPECT_EQ(rows_.Rows()[0].Value, "Main");
    EXPECT_EQ(Row("Caption").Value, "Welcome");
    EXPECT_EQ(rows_.Rows()[32].Key, "Width");
    EXPECT_EQ(KeysFrom(33), (std::vector<AnsiString>{"Start Action", "File", "Close"}));
    // With no graphic set, the icon and shape cells show "[Defaut]" as spelled, while the back
    // image shows "[None]".
    EXPECT_EQ(Row("PageIcon").Value, "[Defaut]");
    EXPECT_EQ(Row("ShapeImage").Value, "[Defaut]");
    EXPECT_EQ(Row("BackImage").Value, "[None]");
    // Position rows are read-only and size rows are editable.
    EXPECT_TRUE(Row("Left").ReadOnly);
    EXPECT_TRUE(Row("Top").ReadOnly);
    EXPECT_FALSE(Row("Height").ReadOnly);
    EXPECT_FALSE(Row("Width").ReadOnly);

    // Giving the icon a 2 by 2 bitmap turns its cell into the graphic's class name in brackets. A
    // cursor file of blanks only shows as an empty cell.
    TBitmap bitmap;
    bitmap.SetImage(QImage(2, 2, QImage::Format_RGB32));
    icon_.SetGraphic(&bitmap);
    page_.CursorFile = "   ";
    ShowPage();
    EXPECT_EQ(Row("PageIcon").Value, "[TBitmap]");
    EXPECT_EQ(Row("Cursor").Value, "");
}

// Only the exact tab names "SplashPage" and "ExitPage" open the stay time and offer True and False
// for ClickContinue. "splashpage" stays closed, so the match is case sensitive.
TEST_F(PageRowsTest, OnlySplashAndExitPagesOpenTheirStayTimeAndClickOption)
{
    const struct {
        const char* tab;
        bool open;
    } pages[] = {{"SplashPage", true}, {"ExitPage", true}, {"MainPage", false}, {"splashpage", false}, {"SubPage1", false}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.tab);
        page_.TabName = p.tab;
        ShowPage();
        EXPECT_EQ(Row("Staytime(s)").ReadOnly, !p.open);
        const std::vector<AnsiString> expected = p.open ? std::vector<AnsiString>{"True", "False"} : std::vector<AnsiString>{};
        EXPECT_EQ(Row("ClickContinue").PickList, expected);
    }
}

// Each case gives the keys after the action row, then the editor kind, read-only flag and pick
// list of the first of them. It also gives whether Close offers a pick list.
TEST_F(PageRowsTest, EachActionTextShapesItsRows)
{
    const struct {
        const char* action;
        const char* tab;
        std::vector<AnsiString> keys;      // after the action row
        std::vector<AnsiString> secondPick;
        TEditTerm secondTerm;
        bool secondReadOnly;
        bool closeListed;
    } cases[] = {
        {"None", "MainPage", {"File", "Close"}, {}, TEditTerm::Plain, true, false},
        {"Show SubPage", "MainPage", {"SubPage", "Close"}, {"Sub One"}, TEditTerm::List, true, false},
        {"Link Page", "MainPage", {"SubPage", "Close"}, {"Other"}, TEditTerm::List, true, false},
        {"Send Email", "MainPage", {"Email", "Close"}, {}, TEditTerm::Plain, false, true},
        {"SendEmail", "MainPage", {"Email", "Close"}, {}, TEditTerm::Plain, false, true},
        {"send email", "MainPage", {}, {}, TEditTerm::Plain, false, false},
        {"BrowseCd", "MainPage", {"Folder", "Close"}, {}, TEditTerm::TypedButton, false, true},
        {"Play Sound", "MainPage", {"File", "Close"}, {}, TEditTerm::TypedButton, false, false},
        {"PrintFile", "MainPage", {"File", "Close"}, {}, TEditTerm::TypedButton, false, true},
        {"OpenUrl", "MainPage", {"Website", "Close"}, {}, TEditTerm::Plain, false, true},
        {"Exit/Close", "Sub Page 2", {"File", "Close"}, {}, TEditTerm::Plain, true, true},
        {"Exit/Close", "MainPage", {"File", "Close"}, {}, TEditTerm::Plain, true, false},
        {"Open File/Run Program", "MainPage", {"File", "Close"}, {}, TEditTerm::Button, true, true},
        {"Show Message", "MainPage", {"Message", "Close"}, {}, TEditTerm::Plain, false, true},
        {"StopAll Sound", "MainPage", {"File", "Close"}, {}, TEditTerm::Plain, true, false},
        {"Full Screen", "MainPage", {"ObjectName", "Close"}, {"Movie"}, TEditTerm::TypedList, false, false},
        {"Load File For Objects", "MainPage", {"ObjectSetting", "Close"}, {}, TEditTerm::Button, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " on " + c.tab);
        page_.TabName = c.tab;
        // BeginUpdate, Clear and EndUpdate rebuild from empty, so the action row is always at
        // position 0.
        rows_.BeginUpdate();
        rows_.Clear();
        // Arguments: the row key, the action text, an empty file, Close as "False", an empty load
        // list, and the context with the fixture's lists.
        ShowActionRows(rows_, "Click Action", c.action, "", "False", "", context_);
        rows_.EndUpdate();
        // The action's pick list has 24 entries whatever the chosen text.
        EXPECT_EQ(rows_.Rows()[0].PickList.size(), 24u);
        // "Send Email" and "SendEmail" give the same rows, but "send email" gives none, so action
        // texts are matched with case.
        EXPECT_EQ(KeysFrom(1), c.keys);
        if (c.keys.empty())
            continue;
        const TInspectorRow& second = rows_.Rows()[1];
        EXPECT_EQ(second.Term, c.secondTerm);
        EXPECT_EQ(second.ReadOnly, c.secondReadOnly);
        EXPECT_EQ(second.PickList, c.secondPick);
        const TInspectorRow& close = rows_.Rows()[2];
        EXPECT_TRUE(close.ReadOnly);  // chosen from the list or not at all
        // Whether Close offers a list depends on action and tab. For example, "Exit/Close" lists
        // it on "Sub Page 2" but not on "MainPage".
        EXPECT_EQ(!close.PickList.empty(), c.closeListed);
    }
}

// Rows edited through a button show "[Setting]" once the files text or the load list is non-empty
// and "[None]" when empty. The website row shows its text as it is.
TEST_F(PageRowsTest, SettingRowsTellWhetherThereIsSomethingBehindTheButton)
{
    const struct {
        const char* action;
        const char* files;
        const char* loadList;
        const char* key;
        const char* shown;
    } cases[] = {
        {"Open File/Run Program", "", "", "File", "[None]"},
        {"Open File/Run Program", "\\setup.exe", "", "File", "[Setting]"},
        {"Load File For Objects", "", "", "ObjectSetting", "[None]"},
        {"Load File For Objects", "", "Image1=\\a.jpg", "ObjectSetting", "[Setting]"},
        {"Visit Website", "http://example.com", "", "Website", "http://example.com"},
    };
    for (const auto& c : cases) {
        rows_.BeginUpdate();
        rows_.Clear();
        // The close value "True" passed here must come back as the Close row's value.
        ShowActionRows(rows_, "Start Action", c.action, c.files, "True", c.loadList, context_);
        rows_.EndUpdate();
        EXPECT_EQ(rows_.Find(c.key)->Value, c.shown) << c.action << " " << c.files << c.loadList;
        EXPECT_EQ(rows_.Find("Close")->Value, "True");
    }
}

}  // namespace
