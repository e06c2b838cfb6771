// Object blocks as the Windows class library writes them for the kind classes: each reads through
// its kind and is written back byte for byte.
#include <gtest/gtest.h>

#include "classlib/ComponentText.h"
#include "objects/MyDropDownList.h"
#include "objects/MyEdit.h"
#include "objects/MyLabel.h"
#include "objects/MyMemo.h"
#include "objects/MyRichTextBox.h"
#include "platform/Files.h"
#include "tests/support/TestApp.h"

namespace {

// The blocks of the fixture, each from its "object" line to its "end" line.
std::vector<AnsiString> FixtureBlocks()
{
    // The fixture is read as raw bytes, so its CRLF line ends stay in place for the byte
    // comparison in the round-trip test.
    const AnsiString text = platform::ReadFileBytes(AnsiString(PELLDRIN_FIXTURES) + "/kind_blocks.txt");
    std::vector<AnsiString> blocks;
    size_t start = 0;
    // Each block ends with the 7-character terminator "\r\nend\r\n", which the block keeps; the
    // search restarts just past it. Only an "end" at the start of a line matches, so an indented "
    // end" of a nested object does not split its block.
    for (size_t end; (end = text.find("\r\nend\r\n", start)) != AnsiString::npos; start = end + 7)
        blocks.push_back(text.substr(start, end + 7 - start));
    // If the file ends with anything other than a terminator, start stops short of the size and
    // the leftover text is reported.
    EXPECT_EQ(start, text.size()) << "text after the last block";
    return blocks;
}

TEST(StoredForms, KindBlocksReadAndWriteBackByteForByte)
{
    TestAppWithObjects();
    const std::vector<AnsiString> blocks = FixtureBlocks();
    ASSERT_FALSE(blocks.empty());
    for (const AnsiString& block : blocks) {
        // The block's first line, such as "object Label1: TMLabel", labels each failure message.
        const AnsiString header = block.substr(0, block.find("\r\n"));
        // The returned pointer is owned here; a null result fails the block before it is written
        // back.
        std::unique_ptr<TComponent> read(TextToComponent(block));
        ASSERT_TRUE(read) << header;
        // The comparison is exact, so quoting, line breaks and the closing "end" line must all
        // come out as they were read.
        EXPECT_EQ(ComponentToText(*read), block) << header;
    }
}

TEST(StoredForms, TheFixtureValuesArriveInTheirKinds)
{
    TestAppWithObjects();
    const std::vector<AnsiString> blocks = FixtureBlocks();
    // The header is a prefix test through rfind at position 0. Each call reads a new component
    // from the block. When no block matches, a failure is recorded and null is returned, which the
    // ASSERT_NE after it turns into a stop.
    auto find = [&](const char* header) -> std::unique_ptr<TComponent> {
        for (const AnsiString& block : blocks)
            if (block.rfind(header, 0) == 0)
                return std::unique_ptr<TComponent>(TextToComponent(block));
        ADD_FAILURE() << "no block " << header;
        return nullptr;
    };
    auto label = find("object Label1: TMLabel");
    auto* l = dynamic_cast<TMLabel*>(label.get());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Caption(), "Don't stop: a caption that is long enough to be split over two lines of text");
    EXPECT_EQ(l->Layout(), tlCenter);
    EXPECT_TRUE(l->Transparent());
    // The two lines are expected joined by CRLF in one string.
    EXPECT_EQ(l->Files, "It's done\r\nThank you.");

    auto memo = find("object Memo1: TMMemo");
    auto* m = dynamic_cast<TMMemo*>(memo.get());
    ASSERT_NE(m, nullptr);
    // The empty line and the line holding only a quote must survive as separate entries.
    EXPECT_EQ(m->Lines().Lines, (std::vector<AnsiString>{"It's here", "tab\there", "", "'",
                                                         "A line of more than sixty-four characters, which the writer breaks in two."}));

    auto rich = find("object RichTextBox1: TMRichTextBox");
    auto* r = dynamic_cast<TMRichTextBox*>(rich.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->BorderWidth(), 4);

    auto list = find("object DropDownList1: TMDropDownList");
    auto* d = dynamic_cast<TMDropDownList*>(list.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->ItemIndex(), 1);
    EXPECT_EQ(d->Text(), "Two's");

    auto edit = find("object Edit1: TMEdit");
    ASSERT_NE(dynamic_cast<TMEdit*>(edit.get()), nullptr);
    // Text is called through TControl rather than through TMEdit.
    EXPECT_EQ(static_cast<TControl*>(dynamic_cast<TMEdit*>(edit.get()))->Text(), "O'Neil");
}

TEST(StoredForms, TheComboBoxTextFollowsItsEntry)
{
    TestAppWithObjects();
    // The list is built without an owner and with no items.
    TMDropDownList list(nullptr);
    list.SetName("DropDownList1");
    TStrings items;
    items.Lines = {"One", "Two"};
    list.SetItems(items);
    // With items but no chosen index, the text is empty.
    EXPECT_EQ(list.Text(), "");
    list.SetItemIndex(0);
    EXPECT_EQ(list.Text(), "One");
    list.SetText("two");  // an entry's text, in any letter case, chooses it
    EXPECT_EQ(list.ItemIndex(), 1);
    // An index of -1 clears the choice, and the text with it.
    list.SetItemIndex(-1);
    EXPECT_EQ(list.Text(), "");
    // Written only when not empty.
    EXPECT_EQ(ComponentToText(list).find("  Text = "), AnsiString::npos);
    list.SetItemIndex(1);
    // Once item 1 is chosen, its text is written quoted, two spaces in, ending in CRLF.
    EXPECT_NE(ComponentToText(list).find("  Text = 'Two'\r\n"), AnsiString::npos);
}

}  // namespace
