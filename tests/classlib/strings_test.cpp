/*
 * Tests the class library's string list: joining and splitting its lines as CRLF text and as comma
 * text, name=value lookups, index errors, storage inside a component's text form, files, and
 * removal of event lines. Most tests build a list with Make and check one method against a table
 * of cases. The stored-form tests register a small holder component in SetUp and unregister it in
 * TearDown, because the reader finds a class by the name written in the text.
 */
#include "classlib/Strings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "classlib/ComponentText.h"
#include "classlib/PropBuilders.h"
#include "platform/Files.h"

namespace {

using Lines = std::vector<AnsiString>;
using namespace std::string_literals;

// Fills the public Lines vector directly, so each case starts from exactly the given lines without
// going through SetText or SetCommaText.
TStrings Make(const Lines& lines)
{
    TStrings s;
    s.Lines = lines;
    return s;
}

TEST(StringsText, JoinsEveryLineWithCrLf)
{
    // Text ends every line with CRLF, the last one included: no lines give an empty string, one
    // empty line gives just CRLF, and {"a","","b"} gives a, CRLF, CRLF, b, CRLF.
    const std::pair<Lines, AnsiString> cases[] = {
        {{}, ""}, {{""}, "\r\n"}, {{"a"}, "a\r\n"}, {{"a", "", "b"}, "a\r\n\r\nb\r\n"},
    };
    for (const auto& [lines, text] : cases)
        EXPECT_EQ(Make(lines).Text(), text);
}

TEST(StringsText, SplitsAtCrLfLoneCrAndLoneLfAndStopsAtNul)
{
    // The NUL cases use the s suffix so the string keeps the bytes after the NUL; splitting still
    // stops at the NUL, so "a\0b\r\nc" yields only "a", and a leading NUL yields no lines.
    const std::pair<AnsiString, Lines> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n", {"a"}},              // a closing break adds no empty line
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},    // LF then CR are two breaks
        {"a\r\rb", {"a", "", "b"}},
        {"a\0b\r\nc"s, {"a"}},
        {"\0abc"s, {}},
        {"  x \t", {"  x \t"}},         // blanks are kept
    };
    for (const auto& [text, lines] : cases) {
        // The list starts as {"old"}, so an expected empty result also shows that SetText replaces
        // the lines instead of appending to them.
        TStrings s = Make({"old"});
        s.SetText(text);
        EXPECT_EQ(s.Lines, lines) << testing::PrintToString(text);
    }
}

TEST(StringsCommaText, QuotesAsTheClassLibrary)
{
    // Items holding a blank, comma, double quote or control byte are wrapped in double quotes with
    // inner quotes doubled, so say "hi" is written as "say ""hi""" in quotes; items needing none
    // of that, empty ones inside a longer list included, are written bare.
    const std::pair<Lines, AnsiString> cases[] = {
        {{}, ""},
        {{""}, "\"\""},                      // a single empty item is the only one quoted for being empty
        {{"a", "b"}, "a,b"},
        {{"a", "", "b"}, "a,,b"},
        {{"a b"}, "\"a b\""},
        {{"a,b", "c"}, "\"a,b\",c"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"tab\tx"}, "\"tab\tx\""},
        {{"x\r\ny"}, "\"x\r\ny\""},
        {{"\xE9t\xE9"}, "\xE9t\xE9"},      // letters above 127 need no quotes
        {{"a=b;c"}, "a=b;c"},
    };
    for (const auto& [lines, text] : cases)
        EXPECT_EQ(Make(lines).CommaText(), text) << testing::PrintToString(lines);
}

TEST(StringsCommaText, SplitsAtCommasAndBlanksOutsideQuotes)
{
    // Outside quotes, commas and blanks both separate items, and blanks around a comma join it
    // into one separator. A quoted item ends at its closing quote, so a quoted "ab" followed by cd
    // gives two items. A quote inside an unquoted item is kept as text.
    const std::pair<AnsiString, Lines> cases[] = {
        {"", {}},
        {"   ", {}},
        {"a,b", {"a", "b"}},
        {"  a , b  ", {"a", "b"}},
        {"a b\tc", {"a", "b", "c"}},
        {"\"a b\",c", {"a b", "c"}},
        {"\"x\"\"y\"", {"x\"y"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},                 // a comma at the end stands before an empty item
        {"a, ", {"a"}},
        {"\"\"", {""}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"a\"b", {"a\"b"}},
        {"\"open", {"open"}},              // an unclosed quote takes the rest of the text
        {"a\0,b"s, {"a"}},
    };
    for (const auto& [text, lines] : cases) {
        // Starting from {"old"} shows that SetCommaText replaces the lines, which the empty and
        // all-blank cases depend on.
        TStrings s = Make({"old"});
        s.SetCommaText(text);
        EXPECT_EQ(s.Lines, lines) << testing::PrintToString(text);
    }
}

TEST(StringsCommaText, RoundTripsEveryList)
{
    // The lists mix empty items at either end, leading and trailing blanks, both quote marks,
    // commas and bytes below 0x20 and above 0x7F, all of which must come back unchanged from
    // CommaText through SetCommaText.
    const Lines lists[] = {
        {}, {""}, {"", ""}, {"a", ""}, {"", "a", ""}, {"plain", "with blank", "with,comma", "\"quoted\"", "'single'"},
        {" lead", "trail ", "\x01\x1F", "\xA0\xFF"},
    };
    for (const auto& lines : lists) {
        TStrings s;
        s.SetCommaText(Make(lines).CommaText());
        EXPECT_EQ(s.Lines, lines) << testing::PrintToString(lines);
    }
}

TEST(Strings, NamesValuesAndCaseInsensitiveLookups)
{
    TStrings s = Make({"Key=Value", "Other=1=2", "NoEquals", "=empty name", "\xC4pfel=fruit"});
    // Names gives the text before the first '=', empty when a line has none or starts with it;
    // Values matches that name without regard to case and returns everything after the first '=',
    // so "other" finds "1=2".
    EXPECT_EQ(s.Names(0), "Key");
    EXPECT_EQ(s.Names(1), "Other");
    EXPECT_EQ(s.Names(2), "");
    EXPECT_EQ(s.Names(3), "");
    EXPECT_EQ(s.Values("KEY"), "Value");
    EXPECT_EQ(s.Values("other"), "1=2");
    EXPECT_EQ(s.Values("NoEquals"), "");
    EXPECT_EQ(s.Values("missing"), "");
    EXPECT_EQ(s.Values("\xE4PFEL"), "fruit");  // Windows-1252 letters fold too

    // IndexOf compares whole lines without regard to case, so "noequals" finds the line NoEquals
    // at index 2, while the shorter "NoEqual" finds nothing and gives -1.
    EXPECT_EQ(s.IndexOf("noequals"), 2);
    EXPECT_EQ(s.IndexOf("\xE4pfel=FRUIT"), 4);
    EXPECT_EQ(s.IndexOf("NoEqual"), -1);
    EXPECT_EQ(Make({"a\0b"s}).IndexOf("a\0c"s), -1);  // the whole text counts, not up to a NUL
}

TEST(Strings, IndexErrorsNameTheIndex)
{
    TStrings s = Make({"a", "b"});
    // Each out-of-range access throws EListError naming the index. Insert accepts an index up to
    // the count, so 3 fails on this two-line list while the later Insert(2) appends.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { (void)s[2]; }, "List index out of bounds (2)"},
        {[&] { (void)s[-1]; }, "List index out of bounds (-1)"},
        {[&] { s.Delete(2); }, "List index out of bounds (2)"},
        {[&] { s.Insert(3, "x"); }, "List index out of bounds (3)"},
        {[&] { (void)s.Names(5); }, "List index out of bounds (5)"},
    };
    for (const auto& [call, message] : cases) {
        try {
            call();
            // Reached only when the call did not throw, which counts as a failure.
            ADD_FAILURE() << message;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message, message);
        }
    }
    // Insert at the count appends, giving {a,b,c}; inserting at 0 gives {z,a,b,c}; Delete(1)
    // removes "a", leaving {z,b,c}.
    s.Insert(2, "c");
    s.Insert(0, "z");
    s.Delete(1);
    EXPECT_EQ(s.Lines, (Lines{"z", "b", "c"}));
}

// A minimal component whose only added property is a string list, so the text form of a list held
// inside another object can be checked.
class TStringsHolder : public TComponent {
    DECLARE_PERSISTENT(TStringsHolder, TComponent)
public:
    using TComponent::TComponent;
    TStrings Lines;
};

const TPropTable& TStringsHolder::StaticProps()
{
    // The table is built once, on the first call, and chains to TComponent's table so Name and Tag
    // stay known; the Object entry hands the reader and writer a pointer to Lines.
    static const TPropTable table = [] {
        TPropTable t(&TComponent::StaticProps());
        t.Add(props::Object<TStringsHolder>("Lines", "TStrings", [](TStringsHolder& h) { return &h.Lines; }));
        return t;
    }();
    return table;
}

class StringsStored : public ::testing::Test {
protected:
    // The reader creates objects by class name, so the holder must be registered before any Read;
    // TearDown removes it again.
    void SetUp() override { RegisterClass(ComponentClassOf<TStringsHolder>()); }
    void TearDown() override { UnRegisterClass("TStringsHolder"); }
    static std::unique_ptr<TStringsHolder> Read(const AnsiString& text)
    {
        // Wrapped at once so the object made by the reader is deleted when the test ends; every
        // text read here names TStringsHolder, which the static_cast relies on.
        return std::unique_ptr<TStringsHolder>(static_cast<TStringsHolder*>(TextToComponent(text)));
    }
};

TEST_F(StringsStored, WritesAListOfStringsAndLeavesAnEmptyListOut)
{
    TStringsHolder h(nullptr);
    h.SetName("M1");
    // With an empty list and Tag left alone, only the header and the closing end are written.
    EXPECT_EQ(ComponentToText(h), "object M1: TStringsHolder\r\nend\r\n");

    h.Lines.Lines = {"first", "", "it's"};
    h.Tag = 3;
    const AnsiString text = ComponentToText(h);
    // Each string is written single-quoted on its own line inside parentheses under the name
    // Lines.Strings, and an apostrophe leaves the quotes as #39, so it's becomes 'it'#39's'.
    EXPECT_EQ(text,
              "object M1: TStringsHolder\r\n"
              "  Tag = 3\r\n"
              "  Lines.Strings = (\r\n"
              "    'first'\r\n"
              "    ''\r\n"
              "    'it'#39's')\r\n"
              "end\r\n");
    // Reading the text and writing it again must give the same lines and the same bytes.
    auto back = Read(text);
    EXPECT_EQ(back->Lines.Lines, h.Lines.Lines);
    EXPECT_EQ(ComponentToText(*back), text);
}

TEST_F(StringsStored, RejectsAnythingButAListOfStrings)
{
    // Each value is something other than a parenthesised list of quoted strings only: a lone
    // string, a number, a list with a number or a bare name in it, and a set.
    for (const char* value : {"'one'", "5", "( 'a' 5 )", "( 'a' b )", "[a]"}) {
        try {
            Read(AnsiString("object M1: TStringsHolder\r\n  Lines.Strings = ") + value + "\r\nend\r\n");
            ADD_FAILURE() << value;
        } catch (const EPropertyError& e) {
            EXPECT_EQ(e.Message, "Invalid property value") << value;
        }
    }
}

TEST(StringsFiles, SaveWritesCrLfAndLoadSplitsAnyBreaks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const AnsiString path = dir.path().toStdString() + "/lines.txt";
    // SaveToFile ends every line with CRLF, as Text does.
    Make({"one", "two"}).SaveToFile(path);
    EXPECT_EQ(platform::ReadFileBytes(path), "one\r\ntwo\r\n");

    // The file mixes LF, CR and CRLF; LoadFromFile splits at each of them and the closing CRLF
    // adds no empty line.
    platform::WriteFileBytes(path, "a\nb\rc\r\n");
    TStrings s;
    s.LoadFromFile(path);
    EXPECT_EQ(s.Lines, (Lines{"a", "b", "c"}));
    // A missing file raises EFOpenError instead of giving an empty list.
    EXPECT_THROW(s.LoadFromFile(dir.path().toStdString() + "/missing.txt"), EFOpenError);
}

TEST(StringsEvents, RemovesLinesWhoseTrimmedTextStartsWithOn)
{
    // A line is removed when, with leading blanks and tabs trimmed, it starts with "On" in exactly
    // that case, so "on = 1" stays while "Online = 2" goes; "O" and the empty line are too short
    // to match.
    TStrings s = Make({"  OnClick = Button1Click", "Caption = 'x'", "\tOnEnter = E", "on = 1", "Online = 2", "O", ""});
    RemoveEventLines(s);
    EXPECT_EQ(s.Lines, (Lines{"Caption = 'x'", "on = 1", "O", ""}));
}

}  // namespace
