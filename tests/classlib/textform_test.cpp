// The component text form: writing, reading, round trips, event lines and reader errors.
#include <gtest/gtest.h>

#include "classlib/ComponentText.h"
#include "classlib/PropBuilders.h"
#include "platform/CodePage.h"

namespace {

// A sub-object two levels deep, so dotted names of any depth are exercised.
class TInner : public TPersistent {
    DECLARE_PERSISTENT(TInner, TPersistent)
public:
    int Depth = 0;
    AnsiString Label;
};

// Holds an Inner sub-object, so its fields are written with two-level names such as
// Outer.Inner.Depth.
class TOuter : public TPersistent {
    DECLARE_PERSISTENT(TOuter, TPersistent)
public:
    int Width = 0;
    TInner Inner;
};

// Its values are written by name, in the order kSampleNames lists them.
enum TSample { saFirst, saSecond, saThird };

// One component with a property of each value kind the text form handles, so one object exercises
// the whole writer and reader.
class TEverything : public TComponent {
    DECLARE_PERSISTENT(TEverything, TComponent)
public:
    explicit TEverything(TComponent* owner) : TComponent(owner) {}
    int Number = 0;
    bool Flag = false;
    TSample Choice = saFirst;
    // A set held as bits: bit n stands for kOptionNames[n], so 0b101 is written [opOne, opThree].
    uint32_t Options = 0;
    TColor Paint = clBlack;
    AnsiString Caption;
    double Ratio = 0;
    std::vector<AnsiString> Lines;
    std::vector<std::pair<AnsiString, int>> Entries;  // a collection of (Text, Value)
    AnsiString Blob;
    char Letter = 'A';
    TOuter Outer;
    int Kept = 7;  // declared default 7
};

const std::vector<AnsiString> kSampleNames = {"saFirst", "saSecond", "saThird"};
const std::vector<AnsiString> kOptionNames = {"opOne", "opTwo", "opThree"};

}  // namespace

const TPropTable& TInner::StaticProps()
{
    // Each table is built once, on the first call, and chains to the base class's table so
    // inherited properties are found as well.
    static const TPropTable t = [] {
        TPropTable t(&TPersistent::StaticProps());
        t.Add(props::Int<TInner>("Depth", PROP_FIELD(TInner, Depth)));
        t.Add(props::Str<TInner>("Label", PROP_FIELD(TInner, Label)));
        return t;
    }();
    return t;
}

const TPropTable& TOuter::StaticProps()
{
    static const TPropTable t = [] {
        TPropTable t(&TPersistent::StaticProps());
        t.Add(props::Int<TOuter>("Width", PROP_FIELD(TOuter, Width)));
        // The Object entry gives the writer a pointer to the nested instance, whose properties are
        // then written under dotted names.
        t.Add(props::Object<TOuter>("Inner", "TInner", [](TOuter& o) { return &o.Inner; }));
        return t;
    }();
    return t;
}

const TPropTable& TEverything::StaticProps()
{
    static const TPropTable t = [] {
        using C = TEverything;
        TPropTable t(&TComponent::StaticProps());
        t.Add(props::Int<C>("Number", PROP_FIELD(C, Number)));
        t.Add(props::Bool<C>("Flag", PROP_FIELD(C, Flag)));
        t.Add(props::Enum<C>("Choice", "TSample", kSampleNames, PROP_FIELD(C, Choice)));
        t.Add(props::SetOf<C>("Options", "TOptions", kOptionNames, PROP_FIELD(C, Options)));
        t.Add(props::Color<C>("Paint", PROP_FIELD(C, Paint)));
        t.Add(props::Str<C>("Caption", PROP_FIELD(C, Caption)));
        t.Add(props::Float<C>("Ratio", PROP_FIELD(C, Ratio)));
        // Lines, Entries, Blob and Letter are described by hand as TPropInfo records with their
        // own Get and Set, one for each of those kinds.
        TPropInfo lines;
        lines.Name = "Lines";
        lines.Kind = TPropKind::StringList;
        // SkipEmpty leaves the property out of the text while it holds nothing, which the
        // empty-component test checks.
        lines.SkipEmpty = true;
        lines.Get = [](const TPersistent& o) { return TextValue::StringList(props::Self<C>(o).Lines); };
        // Set clears the vector first, so reading replaces any earlier lines instead of adding to
        // them.
        lines.Set = [](TPersistent& o, const TextValue& v) {
            auto& self = props::Self<C>(o);
            self.Lines.clear();
            for (const auto& item : v.List)
                self.Lines.push_back(props::AsString(item));
        };
        t.Add(lines);
        TPropInfo entries;
        entries.Name = "Entries";
        entries.Kind = TPropKind::Collection;
        entries.Get = [](const TPersistent& o) {
            TextValue v;
            v.kind = TextValue::Kind::Collection;
            for (const auto& [text, value] : props::Self<C>(o).Entries)
                v.Items.push_back({{{"Text", TextValue::String(text), 0}, {"Value", TextValue::Integer(value), 0}}});
            return v;
        };
        entries.Set = [](TPersistent& o, const TextValue& v) {
            // Any other kind of value, such as a number, raises the invalid-value error.
            if (v.kind != TextValue::Kind::Collection)
                props::InvalidValue();
            auto& self = props::Self<C>(o);
            self.Entries.clear();
            for (const auto& item : v.Items)
                self.Entries.emplace_back(props::AsString(item.Props.at(0).Value), static_cast<int>(props::AsInt(item.Props.at(1).Value)));
        };
        t.Add(entries);
        TPropInfo blob;
        blob.Name = "Blob";
        blob.Kind = TPropKind::Binary;
        blob.SkipEmpty = true;
        blob.Get = [](const TPersistent& o) { return TextValue::Binary(props::Self<C>(o).Blob); };
        blob.Set = [](TPersistent& o, const TextValue& v) {
            // Only a braced hex block is accepted for this property.
            if (v.kind != TextValue::Kind::Binary)
                props::InvalidValue();
            props::Self<C>(o).Blob = v.Text;
        };
        t.Add(blob);
        TPropInfo letter;
        letter.Name = "Letter";
        letter.Kind = TPropKind::Char;
        // A char is stored as a one-character string; Set refuses a string of any other length.
        letter.Get = [](const TPersistent& o) { return TextValue::String(AnsiString(1, props::Self<C>(o).Letter)); };
        letter.Set = [](TPersistent& o, const TextValue& v) {
            if (v.kind != TextValue::Kind::String || v.Text.size() != 1)
                props::InvalidValue();
            props::Self<C>(o).Letter = v.Text[0];
        };
        t.Add(letter);
        t.Add(props::Object<C>("Outer", "TOuter", [](C& c) { return &c.Outer; }));
        // The last argument is the declared default: while Kept equals 7 it is not written.
        t.Add(props::Int<C>("Kept", PROP_FIELD(C, Kept), 7));
        return t;
    }();
    return t;
}

namespace {

class TextFormTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterClass(ComponentClassOf<TEverything>()); }
    void TearDown() override { UnRegisterClass("TEverything"); }

    static std::unique_ptr<TEverything> Read(const AnsiString& text)
    {
        // dynamic_cast gives null when the text names another class, which the ASSERT_TRUE(back)
        // checks catch.
        return std::unique_ptr<TEverything>(dynamic_cast<TEverything*>(TextToComponent(text)));
    }
};

TEST_F(TextFormTest, WritesEveryValueKindInTheClassLibraryLayout)
{
    TEverything e(nullptr);
    e.SetName("Everything1");
    e.Number = -42;
    e.Flag = true;
    e.Choice = saThird;
    e.Options = 0b101;
    e.Paint = TColor(0x123456);
    e.Caption = "It's";
    e.Ratio = 1.5;
    e.Lines = {"one", "two"};
    e.Entries = {{"a", 1}};
    e.Blob = AnsiString("\x01\xAB", 2);
    e.Letter = 'z';
    e.Outer.Width = 3;
    e.Outer.Inner.Depth = 9;
    e.Kept = 7;  // equal to the declared default: not written

    // Properties appear in table order. Options 0b101 has bits 0 and 2 set, giving [opOne,
    // opThree]. Paint 0x123456 is written in decimal as 1193046. The blob bytes 0x01 and 0xAB
    // become 01AB. The nested values come as Outer.Width and Outer.Inner.Depth, with the empty
    // Inner.Label left out.
    const AnsiString expected =
        "object Everything1: TEverything\r\n"
        "  Number = -42\r\n"
        "  Flag = True\r\n"
        "  Choice = saThird\r\n"
        "  Options = [opOne, opThree]\r\n"
        "  Paint = 1193046\r\n"
        "  Caption = 'It'#39's'\r\n"
        "  Ratio = 1.5\r\n"
        "  Lines = (\r\n"
        "    'one'\r\n"
        "    'two')\r\n"
        "  Entries = <\r\n"
        "    item\r\n"
        "      Text = 'a'\r\n"
        "      Value = 1\r\n"
        "    end>\r\n"
        "  Blob = {\r\n"
        "    01AB}\r\n"
        "  Letter = 'z'\r\n"
        "  Outer.Width = 3\r\n"
        "  Outer.Inner.Depth = 9\r\n"
        "end\r\n";
    EXPECT_EQ(ComponentToText(e), expected);
}

TEST_F(TextFormTest, EmptyCollectionIsWrittenAndUnnamedComponentHasBareHeader)
{
    TEverything e(nullptr);
    const AnsiString text = ComponentToText(e);
    // Without a name the header is only the keyword and the class; 20 is the length of "object
    // TEverything\r\n".
    EXPECT_EQ(text.substr(0, 20), "object TEverything\r\n");
    // Entries has no SkipEmpty, so an empty collection is still written, as <>.
    EXPECT_NE(text.find("  Entries = <>\r\n"), AnsiString::npos);
    EXPECT_EQ(text.find("Caption"), AnsiString::npos);  // empty text is not written
    EXPECT_EQ(text.find("Lines"), AnsiString::npos);    // nor an empty list
    EXPECT_EQ(text.find("Kept"), AnsiString::npos);     // nor a value equal to its default
}

struct StringCase {
    const char* title;
    AnsiString value;
};

class StringRoundTrip : public TextFormTest, public ::testing::WithParamInterface<StringCase> {};

// Each value goes into a plain string, a list item and a binary block; writing, reading and
// writing again must give back the values and the first text byte for byte.
TEST_P(StringRoundTrip, WriteReadWriteIsByteIdentical)
{
    TEverything e(nullptr);
    e.SetName("S");
    e.Caption = GetParam().value;
    e.Lines = {GetParam().value, "x"};
    e.Blob = GetParam().value;
    const AnsiString first = ComponentToText(e);
    auto back = Read(first);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Caption, GetParam().value);
    EXPECT_EQ(back->Lines.at(0), GetParam().value);
    EXPECT_EQ(back->Blob, GetParam().value);
    EXPECT_EQ(ComponentToText(*back), first);
    // Continuation lines keep every line indented and end with " +".
    for (size_t pos = 0; (pos = first.find("\r\n", pos)) != AnsiString::npos; pos += 2) {
        // Every line after a break must begin with a blank, except the closing end, so no split
        // piece of a string ever starts in the first column.
        if (pos + 2 < first.size() && first.compare(pos + 2, 3, "end") != 0) {
            EXPECT_EQ(first[pos + 2], ' ') << first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strings, StringRoundTrip,
    ::testing::Values(StringCase{"quotes", "'quoted' ''twice'' '"}, StringCase{"control", AnsiString("a\r\nb\tc\x01", 7)},
                      StringCase{"high", "\x80\x81\x8D\xE9\xFF caf\xE9"},
                      StringCase{"long", AnsiString(150, 'x') + "'" + AnsiString(70, 'y')},
                      StringCase{"longcontrols", AnsiString(100, '\n')},
                      StringCase{"exactly64", AnsiString(64, 'q')}, StringCase{"nul", AnsiString("a\0b", 3)}),
    [](const auto& info) { return AnsiString(info.param.title); });

TEST_F(TextFormTest, LongStringsContinueWithPlusLines)
{
    TEverything e(nullptr);
    e.SetName("L");
    e.Caption = AnsiString(70, 'a');
    const AnsiString text = ComponentToText(e);
    // Strings are cut into quoted pieces of 64 characters joined by " +": 70 characters give a
    // piece of 64 and a piece of 6, each on its own line indented four blanks, starting on the
    // line after "Caption =".
    EXPECT_NE(text.find("  Caption = \r\n    '" + AnsiString(64, 'a') + "' +\r\n    'aaaaaa'\r\n"), AnsiString::npos) << text;
}

TEST_F(TextFormTest, BinaryDataIsWrittenIn64DigitLines)
{
    TEverything e(nullptr);
    e.SetName("B");
    e.Blob = AnsiString(40, '\x11');
    const AnsiString text = ComponentToText(e);
    // Each byte is two hex digits and a line holds 64 digits, so 40 bytes of 0x11 make one line of
    // 64 '1's and one of 16.
    EXPECT_NE(text.find("  Blob = {\r\n    " + AnsiString(64, '1') + "\r\n    " + AnsiString(16, '1') + "}\r\n"), AnsiString::npos)
        << text;
}

// Handed on in pieces, a block is the very text written whole, and no piece holds much more than a
// piece's size: a picture's megabytes of text are never held at once.
TEST_F(TextFormTest, TextInPiecesIsTheWholeTextPieceByPiece)
{
    struct Case {
        const char* title;
        size_t blobBytes;
        size_t lines;
    };
    // The cases run from a text smaller than one piece to blobs and lists spanning several pieces,
    // so both binary and list output must be split.
    for (const Case& c : {Case{"no blob, one piece", 0, 2}, Case{"blob of one line", 5, 0},
                          Case{"blob of exactly a piece", kTextPieceSize / 2, 0},
                          Case{"blob of many pieces", 3 * kTextPieceSize + 17, 3},
                          Case{"list of many pieces", 1, 20000}}) {
        SCOPED_TRACE(c.title);
        TEverything e(nullptr);
        e.SetName("P");
        e.Caption = "before";
        for (size_t i = 0; i < c.blobBytes; ++i)
            e.Blob += char(i * 7 + i / 256);
        for (size_t i = 0; i < c.lines; ++i)
            e.Lines.push_back("line " + std::to_string(i));
        e.Entries = {{"after", 2}};
        const AnsiString whole = ComponentToText(e);
        AnsiString joined;
        size_t pieces = 0, largest = 0;
        ComponentToText(e, [&](std::string_view piece) {
            ++pieces;
            largest = std::max(largest, piece.size());
            joined.append(piece);
        });
        EXPECT_EQ(joined, whole);
        // With at most kTextPieceSize + 200 bytes in a piece, the text needs at least whole.size()
        // / (kTextPieceSize + 200) + 1 pieces; a text 2.5 times that bound gives 2 + 1 = 3.
        EXPECT_LE(largest, kTextPieceSize + 200);
        EXPECT_GE(pieces, whole.size() / (kTextPieceSize + 200) + 1);
    }
}

TEST_F(TextFormTest, EveryValueKindReadsBackToEqualValues)
{
    TEverything e(nullptr);
    e.SetName("All");
    // Values sit at the edges of their ranges, and Kept differs from its default, so every
    // property is written and has to be read back.
    e.Number = 2147483647;
    e.Flag = true;
    e.Choice = saSecond;
    e.Options = 0b111;
    e.Paint = clSkyBlue;
    e.Caption = "caption";
    e.Ratio = -0.25;
    e.Lines = {"", "b"};
    e.Entries = {{"x", 1}, {"", -2}};
    // The blob starts with a NUL, so its length is given.
    e.Blob = AnsiString("\0\1\2", 3);
    e.Letter = '#';
    e.Outer.Width = 5;
    e.Outer.Inner.Depth = -1;
    e.Outer.Inner.Label = "deep";
    e.Kept = 8;
    auto back = Read(ComponentToText(e));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name(), "All");
    EXPECT_EQ(back->Number, e.Number);
    EXPECT_EQ(back->Flag, e.Flag);
    EXPECT_EQ(back->Choice, e.Choice);
    EXPECT_EQ(back->Options, e.Options);
    EXPECT_EQ(back->Paint, e.Paint);
    EXPECT_EQ(back->Caption, e.Caption);
    EXPECT_EQ(back->Ratio, e.Ratio);
    EXPECT_EQ(back->Lines, e.Lines);
    EXPECT_EQ(back->Entries, e.Entries);
    EXPECT_EQ(back->Blob, e.Blob);
    EXPECT_EQ(back->Letter, e.Letter);
    EXPECT_EQ(back->Outer.Width, 5);
    EXPECT_EQ(back->Outer.Inner.Depth, -1);
    EXPECT_EQ(back->Outer.Inner.Label, "deep");
    EXPECT_EQ(back->Kept, 8);
}

TEST_F(TextFormTest, ReaderAcceptsTheOtherSpellingsOfTheForm)
{
    // The reader also takes LF-only breaks, #39 and #$41 codes between quoted parts, a
    // continuation line with other indentation, $ hex numbers, colour names, a property name and
    // True in lower case, an empty set, an item with an index in brackets, and hex digits of
    // either case spread over several lines.
    auto back = Read(
        "object X: TEverything\n"
        "  Caption = 'a'#39'b'#$41 +\n"
        "     'c'\n"
        "  Number = $FF\n"
        "  Paint = clRed\n"
        "  flag = true\n"
        "  Options = []\n"
        "  Entries = <\n"
        "    item [0]\n"
        "      Text = 'q'\n"
        "      Value = 3\n"
        "    end>\n"
        "  Blob = {\n"
        "    0a0B\n"
        "    FF}\n"
        "end\n");
    ASSERT_TRUE(back);
    // 'a', then #39, 'b', #$41 and, after the +, 'c' give a'bAc.
    EXPECT_EQ(back->Caption, "a'bAc");
    EXPECT_EQ(back->Number, 255);
    EXPECT_EQ(back->Paint, clRed);
    EXPECT_TRUE(back->Flag);
    EXPECT_EQ(back->Entries.size(), 1u);
    EXPECT_EQ(back->Blob, AnsiString("\x0A\x0B\xFF", 3));
}

TEST_F(TextFormTest, IntegersAtThe32BitEdgesAreRead)
{
    for (const auto& [text, value] : std::vector<std::pair<AnsiString, int>>{
             {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$7FFFFFFF", 2147483647}}) {
        auto back = Read("object X: TEverything\r\n  Number = " + text + "\r\nend\r\n");
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(back->Number, value) << text;
    }
}

TEST_F(TextFormTest, WideCharacterCodesGoThroughTheCodePage)
{
    // Codes above 255 are wide characters turned into bytes through the current code page, so
    // Windows-1252 is fixed first; a code that page cannot show becomes '?'.
    ASSERT_TRUE(platform::SetAnsiCodePage("CP1252"));
    const struct {
        const char* written;
        AnsiString read;
    } cases[] = {
        {"'a'#39'b'", "a'b"},
        {"#8364'5'", "\x80" "5"},           // the euro sign of Windows-1252
        {"#$20AC", "\x80"},
        {"'x'#8211'y'", "x\x96y"},          // en dash
        {"#1071", "?"},                     // no Cyrillic in Windows-1252
        {"#255#256", "\xFF?"},               // 256 is a wide code: Latin A with macron, not in the code page
        {"#233", "\xE9"},                    // up to 255 the code is the byte itself
    };
    for (const auto& c : cases) {
        auto back = Read(AnsiString("object X: TEverything\r\n  Caption = ") + c.written + "\r\nend\r\n");
        ASSERT_TRUE(back) << c.written;
        EXPECT_EQ(back->Caption, c.read) << c.written;
    }
}

struct ErrorCase {
    const char* title;
    AnsiString text;
    AnsiString message;
};

class ReaderErrors : public TextFormTest, public ::testing::WithParamInterface<ErrorCase> {};

// Any error derives from Exception; the message must match exactly, and syntax errors also name
// the line where reading stopped.
TEST_P(ReaderErrors, GiveTheClassLibraryMessage)
{
    try {
        Read(GetParam().text);
        FAIL() << "no error for " << GetParam().title;
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ReaderErrors,
    ::testing::Values(
        ErrorCase{"unknownClass", "object B: TButton\r\nend\r\n", "Class TButton not found"},
        ErrorCase{"unknownProperty", "object B: TEverything\r\n  Colour = 1\r\nend\r\n", "Property Colour does not exist"},
        ErrorCase{"unknownSubProperty", "object B: TEverything\r\n  Outer.Height = 1\r\nend\r\n", "Property Height does not exist"},
        ErrorCase{"dottedOnPlain", "object B: TEverything\r\n  Number.X = 1\r\nend\r\n", "Property X does not exist"},
        ErrorCase{"wrongKind", "object B: TEverything\r\n  Number = 'text'\r\nend\r\n", "Invalid property value"},
        ErrorCase{"wrongEnum", "object B: TEverything\r\n  Choice = saFourth\r\nend\r\n", "Invalid property value"},
        ErrorCase{"wrongSetItem", "object B: TEverything\r\n  Options = [opNine]\r\nend\r\n", "Invalid property value"},
        ErrorCase{"notBoolean", "object B: TEverything\r\n  Flag = 1\r\nend\r\n", "Invalid property value"},
        ErrorCase{"classAsValue", "object B: TEverything\r\n  Outer = 1\r\nend\r\n", "Invalid property value"},
        ErrorCase{"missingEquals", "object B: TEverything\r\n  Number 1\r\nend\r\n", "'=' expected on line 2"},
        ErrorCase{"missingEnd", "object B: TEverything\r\n  Number = 1\r\n", "'end' expected on line 3"},
        ErrorCase{"unterminatedString", "object B: TEverything\r\n\r\n  Caption = 'abc\r\nend\r\n", "Unterminated string on line 3"},
        ErrorCase{"badBinary", "object B: TEverything\r\n  Blob = {0G}\r\nend\r\n", "Invalid binary value on line 2"},
        ErrorCase{"oddBinary", "object B: TEverything\r\n  Blob = {ABC}\r\nend\r\n", "Invalid binary value on line 2"},
        ErrorCase{"unclosedBinary", "object B: TEverything\r\n  Blob = {AB", "Invalid binary value on line 2"},
        ErrorCase{"noObject", "item\r\n", "'object' expected on line 1"},
        ErrorCase{"badValue", "object B: TEverything\r\n  Number = )\r\nend\r\n", "Invalid property value on line 2"},
        ErrorCase{"deepLists", "object B: TEverything\r\n  Lines = " + AnsiString(500, '(') + "\r\nend\r\n",
                  "Nesting too deep on line 2"},
        // An integer property holds 32 bits; the class library refuses longer numbers.
        ErrorCase{"beyond32Bits", "object B: TEverything\r\n  Number = 2147483648\r\nend\r\n", "Invalid property value"},
        ErrorCase{"beyond32BitsNegative", "object B: TEverything\r\n  Number = -2147483649\r\nend\r\n",
                  "Invalid property value"},
        ErrorCase{"hexBeyond32Bits", "object B: TEverything\r\n  Number = $100000000\r\nend\r\n", "Invalid property value"},
        ErrorCase{"tagBeyond32Bits", "object B: TEverything\r\n  Tag = 4294967296\r\nend\r\n", "Invalid property value"},
        ErrorCase{"colourBeyond32Bits", "object B: TEverything\r\n  Paint = 4294967296\r\nend\r\n", "Invalid property value"},
        ErrorCase{"hugeNumber", "object B: TEverything\r\n  Number = 123456789012345678901234\r\nend\r\n",
                  "Invalid numeric value on line 2"}),
    [](const auto& info) { return AnsiString(info.param.title); });

// Counts a parsed node and every node below it, the root included.
int ParsedObjects(const ObjectNode& node)
{
    int count = 1;
    for (const ObjectNode& child : node.Children)
        count += ParsedObjects(child);
    return count;
}

// The count made without reading is what the reader makes of each text (or a little more), however
// the objects are laid out: nested, on one line, right after a number, beside quoted keywords.
TEST(TextObjectCount, CountsEveryObjectTheReaderMakesWithoutReading)
{
    const struct {
        const char* title;
        AnsiString text;
        // Nested objects with object, inline and inherited are counted, and keywords in any case;
        // keywords inside quoted text or inside longer names are not, while one right after a
        // number still counts.
        int count;
    } cases[] = {
        {"one object", "object A: TX\r\n  Caption = 'x'\r\nend\r\n", 1},
        {"nested", "object A: TX\r\n  object B: TX\r\n    inline C: TX\r\n    end\r\n  end\r\n  inherited D: TX\r\n  end\r\nend\r\n", 4},
        {"one line", "object A: TX object B: TX end OBJECT C: TX end end", 3},
        {"keywords quoted", "object A: TX\r\n  Caption = 'object B: TX'\r\n  Hint = 'it''s object'\r\nend\r\n", 1},
        {"names holding a keyword", "object A: TObjectX\r\n  ObjectLoadFile = 'x'\r\n  Action = inlineObject\r\nend\r\n", 1},
        {"after numbers", "object A: TX\r\n  N = 12object B: TX end\r\n  F = 1e5object C: TX end\r\n"
                          "  H = $1Fobject D: TX end\r\n  S = #$1Fobject E: TX end\r\n  G = 2.5dobject F: TX end\r\nend\r\n", 6},
        {"a quote left open ends with its line", "object A: TX\r\n  Caption = 'open\r\n  object B: TX\r\n  end\r\nend\r\n", 2},
    };
    for (const auto& c : cases) {
        // The quick count must match exactly, and a successful parse must make no more objects
        // than it; a text the parser refuses is only checked for its count.
        EXPECT_EQ(CountTextObjects(c.text, 100), c.count) << c.title;
        try {
            EXPECT_LE(ParsedObjects(ParseObjectText(c.text)), c.count) << c.title;
        } catch (const EParserError&) {
            // a text the reader refuses makes nothing
        }
    }
    EXPECT_EQ(CountTextObjects(AnsiString(50, ' ') + "object A: TX object B: TX object C: TX", 1), 2)
        << "counting goes on past the limit";
}

// One block holds at most kMaxTextObjects objects, nested ones included: beyond it the reader stops
// before it has made more, however small the text.
TEST(TextObjectCount, TheReaderRefusesABlockOfMoreObjectsThanItMayHold)
{
    for (const int children : {kMaxTextObjects - 1, kMaxTextObjects}) {
        AnsiString text = "object A: TX";
        for (int i = 0; i < children; ++i)
            text += " object B: TX end";
        text += " end";
        if (children < kMaxTextObjects) {
            EXPECT_EQ(ParsedObjects(ParseObjectText(text)), kMaxTextObjects);
            continue;
        }
        try {
            ParseObjectText(text);
            ADD_FAILURE() << "read " << children + 1 << " objects";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message, "More than " + std::to_string(kMaxTextObjects) + " objects on line 1");
        }
    }
}

struct EventCase {
    const char* title;
    std::vector<AnsiString> in;
    std::vector<AnsiString> out;
};

class EventLines : public ::testing::TestWithParam<EventCase> {};

// RemoveEventLines also works on a plain vector. A line goes when, with blanks and control
// characters trimmed, it starts with "On" in exactly that case, so "onClick" and "ONCLICK" stay,
// "Onwards" and a lone "On" go, and "O" stays.
TEST_P(EventLines, AreRemovedCaseSensitively)
{
    auto lines = GetParam().in;
    RemoveEventLines(lines);
    EXPECT_EQ(lines, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, EventLines,
    ::testing::Values(
        EventCase{"empty", {}, {}},
        EventCase{"noEvents", {"object A: TMLabel", "  Left = 1", "end"}, {"object A: TMLabel", "  Left = 1", "end"}},
        EventCase{"indentedAndNot", {"object A: TMLabel", "  OnClick = X", "OnMouseEnter = Y", "end"}, {"object A: TMLabel", "end"}},
        EventCase{"otherCasesStay", {"  onClick = X", "  ONCLICK = Y"}, {"  onClick = X", "  ONCLICK = Y"}},
        EventCase{"onAlone", {"On", " \t On \r", "Onwards = 1"}, {}},
        EventCase{"twoInARow", {"a", "  OnClick = X", "  OnDblClick = Y", "b"}, {"a", "b"}},
        EventCase{"controlCharsTrimmed", {"\x01\x02OnX", "\tOnY"}, {}},
        EventCase{"singleO", {"O", "  O"}, {"O", "  O"}}),
    [](const auto& info) { return AnsiString(info.param.title); });

TEST(StreamToStringTest, ReturnsAllBytesWhateverThePosition)
{
    TMemoryStream empty;
    EXPECT_EQ(StreamToString(empty), "");
    TMemoryStream s;
    // Writing four bytes leaves the position at the end, yet StreamToString still returns all of
    // them, the NUL included.
    s.WriteBuffer("ab\0c", 4);
    EXPECT_EQ(s.Position(), 4);
    EXPECT_EQ(StreamToString(s), AnsiString("ab\0c", 4));
}

TEST(ClassTableTest, RegistersAndUnregistersInOrder)
{
    // FindClass matches names without regard to case; once the table is unregistered it returns
    // null, while GetClass throws EClassNotFound.
    TComponentClassTable table = {ComponentClassOf<TEverything>()};
    RegisterComponentClasses(table);
    EXPECT_NE(FindClass("TEverything"), nullptr);
    EXPECT_NE(FindClass("teverything"), nullptr);
    UnregisterComponentClasses(table);
    EXPECT_EQ(FindClass("TEverything"), nullptr);
    EXPECT_THROW(GetClass("TEverything"), EClassNotFound);
}

}  // namespace
