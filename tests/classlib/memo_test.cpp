// The memo's inner editor shows the memo's lines, colour and font, whether they come from the
// constructor, from text or from changes made before the memo is shown, and keeps them once the
// memo is placed and shown.
#include <gtest/gtest.h>

#include <QTextEdit>
#include <functional>
#include <memory>
#include <vector>

#include "classlib/ComponentText.h"
#include "classlib/Forms.h"
#include "classlib/StdMemo.h"
#include "tests/support/TestApp.h"

namespace {

class Memo : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApp();
        RegisterClass(ComponentClassOf<TMemo>());
    }
    void TearDown() override { UnRegisterClass("TMemo"); }
};

TFont BigRedArial()
{
    TFont font;
    font.Name = "Arial";
    font.Height = -16;
    font.Color = clRed;
    return font;
}

// What the editor shows against what the memo holds.
void ExpectEditorShows(TMemo& memo, TColor color, const TFont& font, const std::vector<AnsiString>& lines)
{
    auto* editor = memo.findChild<QTextEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(memo.Color(), color);
    EXPECT_EQ(memo.Font(), font);
    EXPECT_EQ(editor->palette().color(QPalette::Base), ToQColor(color));
    EXPECT_EQ(editor->palette().color(QPalette::Text), ToQColor(font.Color));
    EXPECT_EQ(editor->font(), font.ToQFont());
    EXPECT_EQ(memo.Lines().Lines, lines);
}

TEST_F(Memo, TheEditorShowsTheLinesColourAndFontFromAnyStartAndOncePlaced)
{
    const struct Case {
        const char* Name;
        std::function<TMemo*()> Make;
        TColor Color;
        TFont Font;
        std::vector<AnsiString> Lines;
        TColor PageColor;  // the colour of the page it is then placed on
    } cases[] = {
        {"made in code", [] { return new TMemo(nullptr); }, clWindow, TFont(), {}, clLime},
        {"read from text",
         [] {
             return static_cast<TMemo*>(TextToComponent("object M: TMemo\r\n  Color = clYellow\r\n"
                                                        "  Font.Color = clRed\r\n  Font.Height = -16\r\n"
                                                        "  Font.Name = 'Arial'\r\n  Lines.Strings = (\r\n"
                                                        "    'one'\r\n    ''\r\n    'three')\r\n"
                                                        "  ParentFont = False\r\nend\r\n"));
         },
         clYellow, BigRedArial(), {"one", "", "three"}, clLime},
        {"changed before it is shown",
         [] {
             auto* memo = new TMemo(nullptr);
             TStrings lines;
             lines.Add("first");
             memo->SetLines(lines);
             memo->SetColor(clAqua);
             memo->SetFont(BigRedArial());
             lines.Add("second");
             memo->SetLines(lines);  // set again: the last lines count
             return memo;
         },
         clAqua, BigRedArial(), {"first", "second"}, clLime},
        {"following its page's colour",
         [] { return static_cast<TMemo*>(TextToComponent("object M: TMemo\r\n  ParentColor = True\r\nend\r\n")); },
         clLime, TFont(), {}, clLime},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        std::unique_ptr<TMemo> memo(k.Make());
        ASSERT_NE(memo, nullptr);
        if (!memo->ParentColor())
            ExpectEditorShows(*memo, k.Color, k.Font, k.Lines);
        TForm page(nullptr);
        page.SetColor(k.PageColor);
        memo->SetParent(&page);
        page.Show();
        ExpectEditorShows(*memo, k.Color, k.Font, k.Lines);
        memo.reset();
    }
}

}  // namespace
