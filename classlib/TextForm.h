#pragma once
// The component text form as a tree of values: "object Name: TClass" blocks with property
// lines, parsed and written without knowing any class. The component layer maps the tree
// onto published properties.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/Exceptions.h"

struct TextValue;


struct TextItem;

struct TextValue {
    enum class Kind { Integer, Float, Ident, String, Set, List, Collection, Binary };
    Kind kind = Kind::Integer;
    int64_t Int = 0;
    double Float = 0.0;
    AnsiString Text;                  // identifier name, string bytes, float text, or binary bytes
    std::vector<AnsiString> SetItems; // Set
    std::vector<TextValue> List;      // List: the "( ... )" values
    std::vector<TextItem> Items;      // Collection: the "< item ... end >" entries

    static TextValue Integer(int64_t v);
    static TextValue Ident(AnsiString name);
    static TextValue String(AnsiString bytes);
    static TextValue Boolean(bool v);
    static TextValue FloatValue(double v);
    static TextValue Binary(AnsiString bytes);
    static TextValue SetOf(std::vector<AnsiString> names);
    static TextValue StringList(const std::vector<AnsiString>& lines);

    bool operator==(const TextValue& other) const;
    bool operator!=(const TextValue& other) const { return !(*this == other); }
};

struct TextProperty {
    AnsiString Name;
    TextValue Value;
    int Line = 0;  // line of the property in the parsed text (0 when built in code)
};

struct TextItem {
    std::vector<TextProperty> Props;
    bool operator==(const TextItem& o) const;
};

struct ObjectNode {
    AnsiString Keyword = "object";  // "object", "inherited" or "inline"
    AnsiString Name;                // may be empty: "object TClass"
    AnsiString ClassName;
    std::vector<TextProperty> Props;
    std::vector<ObjectNode> Children;
    int Line = 0;
};

// The most objects one block may hold, nested ones included. Each object read takes a few kilobytes
// before anything is made of it, so a small text of a million nested "object ... end" lines once
// asked for gigabytes; no block of a page holds more objects than the page itself may.
constexpr int kMaxTextObjects = 5000;

// Parses one block (leading blank lines allowed, trailing text after "end" ignored).
// Broken syntax raises EParserError "<message> on line <n>". Nesting, value sizes and
// counts (kMaxTextObjects objects at most) are bounded so hostile text cannot exhaust the stack
// or memory.
ObjectNode ParseObjectText(const AnsiString& text);

// How many objects the reader could make of `text`, nested ones included, without reading it: the
// words "object", "inherited" and "inline" outside quoted strings, wherever they stand on a line.
// Never less than the reader makes of any block cut from the text; counting stops once the count
// passes `stopAbove`.
int CountTextObjects(std::string_view text, int stopAbove);

// Writes the block with two-blank indents, CR LF line ends and "end" at column 1.
AnsiString WriteObjectText(const ObjectNode& node);

// Takes a text in order, a piece at a time.
using TTextSink = std::function<void(std::string_view)>;
// About how long a piece of text is that a writer hands to its sink: past it, the writer hands on
// what it has at the end of the line it writes.
constexpr size_t kTextPieceSize = 64 * 1024;
// The same text, handed to `take` in pieces: a block that holds pictures, megabytes of text, is
// never held whole.
void WriteObjectText(const ObjectNode& node, const TTextSink& take);

// Writes one value as it appears after "Name = " at the given indent (used by the writer and tests).
void WriteTextValue(AnsiString& out, const TextValue& value, int indent);
