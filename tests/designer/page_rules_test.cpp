// The page tabs' rules without a window: new sub page names, page pick lists, placing the design
// form, template groups, the shadow colour and the block cutter of working copies.
#include <gtest/gtest.h>

#include <climits>

#include "designer/PageRules.h"
#include "project/ProjectText.h"

namespace {

// The object blocks of `text`, each cut into its lines.
std::vector<std::vector<AnsiString>> BlockLines(const AnsiString& text)
{
    // Each block from ObjectBlocks becomes one vector of its lines, read by TLineReader, and the
    // blocks keep their order in the text.
    std::vector<std::vector<AnsiString>> blocks;
    for (std::string_view block : ObjectBlocks(text)) {
        std::vector<AnsiString>& lines = blocks.emplace_back();
        TLineReader blockLines(block);
        for (std::string_view line; blockLines.Next(line);)
            lines.emplace_back(line);
    }
    return blocks;
}

// Only the tab and page names are set; every other field of each page keeps its default.
TPageList Pages(std::vector<std::pair<const char*, const char*>> tabAndPage)
{
    TPageList pages;
    for (auto [tab, name] : tabAndPage) {
        auto page = std::make_unique<A_CForm>();
        page->TabName = tab;
        page->PageName = name;
        pages.push_back(std::move(page));
    }
    return pages;
}

TEST(NewSubPageName, TakesTheFirstFreeNumber)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> Pages;
        const char* Expected;
    };
    // Numbers are tried from 0 upward and the first one no tab holds is taken, so a gap (SubPage1
    // between 0 and 2) is filled before the highest number grows.
    const std::vector<Case> cases = {
        {{{"MainPage", "Main"}}, "SubPage0"},
        {{{"MainPage", "Main"}, {"SubPage0", "a"}, {"SubPage2", "b"}}, "SubPage1"},
        {{{"subpage0", "a"}}, "SubPage0"},  // compared exactly
        {{{"SubPage0", "a"}, {"SubPage1", "b"}}, "SubPage2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewSubPageName(Pages(c.Pages)), c.Expected);
}

TEST(NewSubPageName, AllNamesTakenGivesNone)
{
    TPageList pages;
    // SubPage0 to SubPage1000 make 1001 names, all taken, so no name is left; removing the last
    // one frees 1000, the highest number tried.
    for (int n = 0; n <= 1000; ++n) {
        pages.push_back(std::make_unique<A_CForm>());
        pages.back()->TabName = "SubPage" + std::to_string(n);
    }
    EXPECT_EQ(NewSubPageName(pages), "");
    pages.erase(pages.begin() + 1000);
    EXPECT_EQ(NewSubPageName(pages), "SubPage1000");
}

TEST(PagePickLists, OtherSubPagesAndTheMainPage)
{
    TPageList pages = Pages({{"MainPage", "Home"}, {"SplashPage", "Splash"}, {"SubPage0", "One"},
                             {"sub_two", "Two"}, {"ExitPage", "Bye"}});
    TStrings sub, link;
    // With SubPage0 ("One") current, the sub list holds the other sub pages by PageName, here the
    // one under tab sub_two; Splash and Exit are left out, and the link list also takes the main
    // page.
    BuildPagePickLists(pages, pages[2].get(), sub, link);
    EXPECT_EQ(sub.Lines, (std::vector<AnsiString>{"Two"}));
    EXPECT_EQ(link.Lines, (std::vector<AnsiString>{"Home", "Two"}));
    BuildPagePickLists(pages, pages[0].get(), sub, link);
    EXPECT_EQ(sub.Lines, (std::vector<AnsiString>{"One", "Two"}));
    EXPECT_EQ(link.Lines, (std::vector<AnsiString>{"One", "Two"}));

    TPageList single = Pages({{"MainPage", "Home"}});
    // The stale line must go: both lists are cleared before they are filled, so a lone main page
    // leaves them empty.
    sub.Add("stale");
    BuildPagePickLists(single, single[0].get(), sub, link);
    EXPECT_EQ(sub.Count(), 0);
    EXPECT_EQ(link.Count(), 0);
}

TEST(DesignFormPlace, CentresWhereSmallerOriginWhereLarger)
{
    struct Case {
        QSize Box, Form;
        QPoint Expected;
    };
    // Worked case: box 800x600 and form 400x300 give ((800-400)/2, (600-300)/2) = (200, 150); each
    // axis is placed on its own.
    const std::vector<Case> cases = {
        {{800, 600}, {400, 300}, {200, 150}},
        {{800, 600}, {801, 300}, {0, 150}},   // wider: left edge 0, still centred vertically
        {{800, 600}, {400, 700}, {200, 0}},
        {{800, 600}, {800, 600}, {0, 0}},     // as large on both: the origin
        {{800, 600}, {799, 600}, {0, 0}},     // a difference of 1 still gives 0
        {{800, 600}, {1000, 1000}, {0, 0}},
        // Stored sizes at the ends of the range: a negative extent counts as none, and the
        // difference never overflows.
        {{800, 600}, {400, INT_MIN}, {200, 300}},
        {{800, 600}, {INT_MIN, INT_MIN}, {400, 300}},
        {{INT_MAX, INT_MAX}, {INT_MIN, 0}, {INT_MAX / 2, INT_MAX / 2}},
        {{INT_MIN, 600}, {INT_MAX, 300}, {0, 150}},
        {{INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesignFormPlace(c.Box, c.Form), c.Expected) << c.Form.width() << "x" << c.Form.height();
}

TEST(PageTemplateGroup, ByTabName)
{
    // Only these exact tab names have groups 1 to 6; any other name, including a lower-case one or
    // an empty one, falls to group 0.
    for (auto [tab, group] : std::vector<std::pair<const char*, int>>{
             {"MainPage", 0}, {"SplashPage", 1}, {"ScreenPage", 2}, {"AgreementPage", 3}, {"SecurityPage", 4},
             {"ExitPage", 5}, {"InfoPage", 6}, {"SubPage3", 0}, {"splashpage", 0}, {"", 0}})
        EXPECT_EQ(PageTemplateGroup(tab), group) << tab;
}

TEST(PageShadowColor, MixesTheBackAndTheShadowByAlpha)
{
    const TColor back = TColor(0x00C8C8C8), shadow = TColor(0x00204080);
    // Alpha 0 gives the back colour unchanged and alpha 100 gives the shadow colour.
    EXPECT_EQ(PageShadowColor(back, shadow, 0), back);
    EXPECT_EQ(PageShadowColor(back, shadow, 100), shadow);
    // Each channel (back + shadow) / 2, truncated: red (200 + 128) / 2, green (200 + 64) / 2, blue (200 + 32) / 2.
    EXPECT_EQ(PageShadowColor(back, shadow, 50), TColor(0x007484A4));
    EXPECT_EQ(PageShadowColor(TColor(0x00010101), TColor(0x00000000), 50), TColor(0));  // 0.5 truncates
    // System colours are resolved first: the info-tip background of the design area.
    EXPECT_EQ(PageShadowColor(clInfoBk, clBlack, 0), TColor(ColorToRGB(clInfoBk)));
    // An alpha outside 0..100 from a damaged file stays within a channel.
    EXPECT_EQ(PageShadowColor(clWhite, clWhite, 400), clWhite);
}

TEST(ObjectBlocks, BlocksFromObjectToEndAtLineStart)
{
    struct Case {
        const char* Name;
        const char* Text;
        std::vector<std::vector<AnsiString>> Expected;
    };
    // A block opens at a line starting "object" and closes at a line starting "end" at the line
    // start; indented lines never close it, and an unclosed block is dropped.
    const std::vector<Case> cases = {
        {"two blocks", "object A: TMLabel\r\n  Left = 1\r\nend\r\n\r\nobject B: TMButton\r\nend\r\n",
         {{"object A: TMLabel", "  Left = 1", "end"}, {"object B: TMButton", "end"}}},
        {"indented parts never cut", "object A: TMSlideShow\r\n  object P: TPanel\r\n  end\r\nend\r\n",
         {{"object A: TMSlideShow", "  object P: TPanel", "  end", "end"}}},
        {"lone LF and lone CR", "object A: TX\nend\robject B: TY\r\nend", {{"object A: TX", "end"}, {"object B: TY", "end"}}},
        {"end before any object", "end\r\nobject A: TX\r\nend\r\n", {{"object A: TX", "end"}}},
        {"unclosed block dropped", "object A: TX\r\nLeft = 1\r\n", {}},
        {"a second object restarts the block", "object A: TX\r\nobject B: TY\r\nend\r\n", {{"object B: TY", "end"}}},
        {"endless is an end", "object A: TX\r\nendless\r\n", {{"object A: TX", "endless"}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlockLines(c.Text), c.Expected) << c.Name;
    // The length is given, so the NUL byte stays inside the string; the text after it yields no
    // block, and only the first block is found.
    const AnsiString withNul("object A: TX\r\nend\r\n\0object B: TY\r\nend\r\n", 38);
    EXPECT_EQ(ObjectBlocks(withNul).size(), 1u);
}

TEST(ReadableBlockText, LinesButEventLinesEachEndedByCrLf)
{
    struct Case {
        const char* Name;
        const char* Text;
        std::vector<AnsiString> Expected;
    };
    // A line is dropped when, after blanks and tabs, it starts with "On" in that exact case; every
    // kept line ends in CR LF, and an LF followed by a CR counts as two line ends, giving an empty
    // line.
    const std::vector<Case> cases = {
        {"plain CR LF block", "object A: TMLabel\r\n  Left = 1\r\nend\r\n",
         {"object A: TMLabel\r\n  Left = 1\r\nend\r\n"}},
        {"event lines dropped, blanks and tabs before them too",
         "object A: TMLabel\r\n  OnClick = X\r\n\tOnEnter = Y\r\n  Caption = 'On'\r\nend",
         {"object A: TMLabel\r\n  Caption = 'On'\r\nend\r\n"}},
        {"lone LF and lone CR become CR LF", "object A: TX\n  Left = 1\r  Top = 2\n\rend",
         {"object A: TX\r\n  Left = 1\r\n  Top = 2\r\n\r\nend\r\n"}},
        {"any line starting On is dropped, one starting on is kept", "object A: TX\r\n  on = 1\r\n  One = 2\r\nend\r\n",
         {"object A: TX\r\n  on = 1\r\nend\r\n"}},
        {"two blocks", "object A: TX\r\nend\r\nobject B: TY\r\nOnX = 1\r\nend\r\n",
         {"object A: TX\r\nend\r\n", "object B: TY\r\nend\r\n"}},
    };
    for (const Case& c : cases) {
        std::vector<AnsiString> texts;
        const AnsiString text = c.Text;
        for (std::string_view block : ObjectBlocks(text))
            texts.push_back(ReadableBlockText(block));
        EXPECT_EQ(texts, c.Expected) << c.Name;
        // What the lines of each block give once their event lines go and they are joined again.
        std::vector<AnsiString> joined;
        // The lines are taken by value so they can be moved into the list; RemoveEventLines on
        // them and then Text() must give the same text as ReadableBlockText on the block.
        for (std::vector<AnsiString> lines : BlockLines(text)) {
            TStrings list;
            list.Lines = std::move(lines);
            RemoveEventLines(list);
            joined.push_back(list.Text());
        }
        EXPECT_EQ(texts, joined) << c.Name;
    }
}

}  // namespace
