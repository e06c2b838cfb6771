/*
 * Reads and writes the class library's object text: nested "object Name: Class ... end" blocks of
 * "Name = value" properties. Parser turns the text into tokens and keeps the line each one starts
 * on for its EParserError messages. ParseObject, ParseProperty and ParseValue build an ObjectNode
 * tree from these tokens by recursive descent, with limits on depth and object count. WriteObject
 * and its helpers turn a tree back into CRLF text, indented two spaces a level, either whole or
 * handed on in pieces through TTextOut. CountTextObjects counts object keywords by a quick scan
 * that follows the same token rules.
 */
#include "classlib/TextForm.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "classlib/SysUtils.h"
#include "platform/CodePage.h"

namespace {

constexpr int kMaxNesting = 64;      // lists, collections and child objects inside each other
// Source bytes of one string per written line before the writer breaks it with " +"; a longer
// string also starts on its own line.
constexpr int kStringLineLength = 64;
// Bytes per line of a binary value, which makes 64 hex digits.
constexpr int kBinaryBytesPerLine = 32;

// ---------------------------------------------------------------- tokenizer

enum class Tok { End, Symbol, String, Integer, Float, Char };

// Tokenizer with one token of lookahead: Token, Text and Line describe the current token, and Next
// moves on. It holds a reference to the text, which must outlive it.
class Parser {
public:
    // The first token is read at once, so the parse functions can test it before they call Next.
    explicit Parser(const AnsiString& text) : s_(text) { Next(); }

    [[noreturn]] void Error(const AnsiString& message) const
    {
        // The line is the current token's, not the reading position's, so an error names the line
        // where the offending token began.
        throw EParserError(Format("%s on line %d", {message, std::to_string(tokenLine_)}));
    }

    void Next()
    {
        SkipBlanks();
        // Taken after the blanks, so a token on a later line reports that line.
        tokenLine_ = line_;
        tokenText_.clear();
        if (p_ >= s_.size()) {
            tok_ = Tok::End;
            return;
        }
        unsigned char c = s_[p_];
        if (std::isalpha(c) || c == '_') {
            size_t start = p_;
            while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_'))
                ++p_;
            tokenText_ = s_.substr(start, p_ - start);
            tok_ = Tok::Symbol;
        } else if (c == '\'' || c == '#') {
            ReadString();
            tok_ = Tok::String;
        } else if (c == '$') {
            size_t start = p_++;
            while (p_ < s_.size() && std::isxdigit(static_cast<unsigned char>(s_[p_])))
                ++p_;
            tokenText_ = s_.substr(start, p_ - start);
            // "$" with no hex digit after it is refused here, before ParseInteger sees it.
            if (tokenText_.size() == 1)
                Error("Invalid numeric value");
            tok_ = Tok::Integer;
        } else if (std::isdigit(c)) {
            size_t start = p_;
            bool isFloat = false;
            while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_])))
                ++p_;
            // A dot is a fraction only before a digit: in "1." followed by anything else, the
            // integer 1 is followed by a '.' character token.
            if (p_ < s_.size() && s_[p_] == '.' && p_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_ + 1]))) {
                isFloat = true;
                ++p_;
                while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_])))
                    ++p_;
            }
            // An exponent needs a digit after its optional sign, so "12e" stays the integer 12
            // followed by the symbol "e".
            if (p_ < s_.size() && (s_[p_] == 'e' || s_[p_] == 'E')) {
                size_t q = p_ + 1;
                if (q < s_.size() && (s_[q] == '+' || s_[q] == '-'))
                    ++q;
                if (q < s_.size() && std::isdigit(static_cast<unsigned char>(s_[q]))) {
                    isFloat = true;
                    p_ = q;
                    while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_])))
                        ++p_;
                }
            }
            // A float may carry the type suffix of single, currency or date values.
            if (isFloat && p_ < s_.size() && (s_[p_] == 's' || s_[p_] == 'c' || s_[p_] == 'd' || s_[p_] == 'S' || s_[p_] == 'C' || s_[p_] == 'D'))
                ++p_;
            // The token keeps its suffix, so "1.5d" comes back unchanged from the writer; strtod
            // later stops at the letter.
            tokenText_ = s_.substr(start, p_ - start);
            tok_ = isFloat ? Tok::Float : Tok::Integer;
        } else {
            // Any other byte becomes a one-byte Char token, which IsChar tests for punctuation.
            tokenText_ = AnsiString(1, static_cast<char>(c));
            ++p_;
            tok_ = Tok::Char;
        }
    }

    Tok Token() const { return tok_; }
    const AnsiString& Text() const { return tokenText_; }
    bool IsChar(char c) const { return tok_ == Tok::Char && tokenText_[0] == c; }
    // Keywords match without regard to ASCII case, so "OBJECT" and "End" are accepted.
    bool IsSymbol(const char* word) const { return tok_ == Tok::Symbol && SameText(tokenText_, word); }
    int Line() const { return tokenLine_; }
    // Counts one more object read, refusing the text once it holds more than it may.
    void CountObject()
    {
        // objects_ lives as long as the Parser, so kMaxTextObjects limits the whole text, not one
        // level.
        if (++objects_ > kMaxTextObjects)
            Error(Format("More than %d objects", {std::to_string(kMaxTextObjects)}));
    }

    void CheckChar(char c) const
    {
        if (!IsChar(c))
            Error(Format("'%s' expected", {AnsiString(1, c)}));
    }

    AnsiString TakeSymbol()
    {
        if (tok_ != Tok::Symbol)
            Error("Identifier expected");
        AnsiString t = tokenText_;
        Next();
        return t;
    }

    // Hex digits of a "{ ... }" block: read raw, since digit runs like "0A" are no ordinary tokens.
    AnsiString ReadBinary()
    {
        // Called while the current token is the '{' itself, so p_ already stands just past it.
        AnsiString bytes;
        int high = -1;
        while (true) {
            if (p_ >= s_.size()) {
                // No token covers the block's contents, so the error line is taken from the
                // reading position.
                tokenLine_ = line_;
                Error("Invalid binary value");
            }
            char c = s_[p_++];
            if (c == '}')
                break;
            if (c == '\n')
                ++line_;
            // Blanks may fall anywhere, even between the two digits of a byte: "{0A 1F}" and "{0
            // A1F}" both give the bytes 0x0A and 0x1F.
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            int v = HexValue(c);
            if (v < 0) {
                tokenLine_ = line_;
                Error("Invalid binary value");
            }
            if (high < 0) {
                high = v;
            } else {
                bytes += static_cast<char>(high * 16 + v);
                high = -1;
            }
        }
        // An odd number of digits leaves half a byte, which is refused.
        if (high >= 0) {
            tokenLine_ = line_;
            Error("Invalid binary value");
        }
        // Loads the token after the closing brace, where every other value reader also leaves the
        // parser.
        Next();
        return bytes;
    }

private:
    static int HexValue(char c)
    {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    void SkipBlanks()
    {
        while (p_ < s_.size()) {
            // NUL bytes, form feeds and vertical tabs count as blanks too; only a line feed
            // advances the line count.
            char c = s_[p_];
            if (c == '\n')
                ++line_;
            else if (!(c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\0'))
                break;
            ++p_;
        }
    }

    void ReadString()
    {
        // Quoted runs and #nn codes written next to each other form one string.
        while (p_ < s_.size()) {
            if (s_[p_] == '\'') {
                ++p_;
                while (true) {
                    // A quoted run may not cross a line end, so a missing closing quote is caught
                    // on its own line.
                    if (p_ >= s_.size() || s_[p_] == '\n' || s_[p_] == '\r')
                        Error("Unterminated string");
                    char c = s_[p_++];
                    if (c == '\'') {
                        // Two apostrophes in a row stand for one: 'It''s' reads as It's.
                        if (p_ < s_.size() && s_[p_] == '\'') {
                            tokenText_ += '\'';
                            ++p_;
                            continue;
                        }
                        break;
                    }
                    tokenText_ += c;
                }
            } else if (s_[p_] == '#') {
                ++p_;
                long code = 0;
                bool any = false;
                // "#$" takes hex digits and "#" alone takes decimal ones, so #39 and #$27 give the
                // same byte.
                if (p_ < s_.size() && s_[p_] == '$') {
                    ++p_;
                    while (p_ < s_.size() && HexValue(s_[p_]) >= 0) {
                        code = code * 16 + HexValue(s_[p_++]);
                        any = true;
                        // Checking after every digit keeps code within 16 bits however many digits
                        // follow.
                        if (code > 0xFFFF)
                            Error("Invalid string constant");
                    }
                } else {
                    while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) {
                        code = code * 10 + (s_[p_++] - '0');
                        any = true;
                        if (code > 0xFFFF)
                            Error("Invalid string constant");
                    }
                }
                if (!any)
                    Error("Invalid string constant");
                // Codes above 255 come from wide strings: the character in the code page, or
                // what the code page puts for a character it has not.
                if (code <= 255)
                    tokenText_ += static_cast<char>(code);
                else
                    tokenText_ += platform::QStringToAnsi(QString(QChar(static_cast<char16_t>(code))));
            } else {
                // Anything else, a blank included, ends the token, so 'a' #13 is two string
                // tokens.
                break;
            }
        }
    }

    const AnsiString& s_;
    size_t p_ = 0;
    int line_ = 1;
    int tokenLine_ = 1;
    int objects_ = 0;
    Tok tok_ = Tok::End;
    AnsiString tokenText_;
};

// ---------------------------------------------------------------- reader

int64_t ParseInteger(Parser& parser, const AnsiString& text, bool negative)
{
    // The length caps, 16 hex digits after '$' or 19 decimal digits, keep the digits within what
    // fits in 64 unsigned bits. "$FF" gives 255, or -255 with negative set.
    uint64_t v = 0;
    if (text[0] == '$') {
        if (text.size() > 17)
            parser.Error("Invalid numeric value");
        v = std::strtoull(text.c_str() + 1, nullptr, 16);
    } else {
        if (text.size() > 19)
            parser.Error("Invalid numeric value");
        v = std::strtoull(text.c_str(), nullptr, 10);
    }
    return negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
}

// Declared ahead because collection items make ParseProperty and ParseValue call each other.
TextValue ParseValue(Parser& parser, int depth);

void ParseProperty(Parser& parser, std::vector<TextProperty>& props, int depth)
{
    TextProperty prop;
    prop.Line = parser.Line();
    prop.Name = parser.TakeSymbol();
    // Dotted names such as "Font.Name" are joined back into one Name.
    while (parser.IsChar('.')) {
        parser.Next();
        prop.Name += "." + parser.TakeSymbol();
    }
    parser.CheckChar('=');
    parser.Next();
    prop.Value = ParseValue(parser, depth);
    props.push_back(std::move(prop));
}

TextValue ParseValue(Parser& parser, int depth)
{
    // Depth grows by one for each list, collection, item and child object, so deeper nesting than
    // kMaxNesting is refused before the recursion goes further.
    if (depth > kMaxNesting)
        parser.Error("Nesting too deep");
    TextValue v;
    // A sign is its own character token and must be followed at once by a number; a sign before a
    // string or a word is an invalid value.
    if (parser.IsChar('-') || parser.IsChar('+')) {
        bool negative = parser.IsChar('-');
        parser.Next();
        if (parser.Token() == Tok::Integer) {
            v = TextValue::Integer(ParseInteger(parser, parser.Text(), negative));
        } else if (parser.Token() == Tok::Float) {
            v.kind = TextValue::Kind::Float;
            // The sign goes back into Text, so the writer repeats the source text exactly.
            v.Text = (negative ? "-" : "") + parser.Text();
            v.Float = std::strtod(v.Text.c_str(), nullptr);
        } else {
            parser.Error("Invalid property value");
        }
        parser.Next();
        return v;
    }
    switch (parser.Token()) {
    case Tok::Integer:
        v = TextValue::Integer(ParseInteger(parser, parser.Text(), false));
        parser.Next();
        return v;
    case Tok::Float:
        v.kind = TextValue::Kind::Float;
        v.Text = parser.Text();
        v.Float = std::strtod(v.Text.c_str(), nullptr);
        parser.Next();
        return v;
    case Tok::String: {
        v.kind = TextValue::Kind::String;
        v.Text = parser.Text();
        parser.Next();
        // Strings joined by '+' form one value, which is the form WriteString uses for long text.
        while (parser.IsChar('+')) {
            parser.Next();
            if (parser.Token() != Tok::String)
                parser.Error("String expected");
            v.Text += parser.Text();
            parser.Next();
        }
        return v;
    }
    case Tok::Symbol:
        // Any bare word, such as True, is kept as an identifier.
        v = TextValue::Ident(parser.Text());
        parser.Next();
        return v;
    // Punctuation falls through to the bracketed forms below; the End case cannot fall through,
    // since Error never returns.
    case Tok::Char:
        break;
    case Tok::End:
        parser.Error("Invalid property value");
    }
    if (parser.IsChar('[')) {
        v.kind = TextValue::Kind::Set;
        parser.Next();
        // "[]" is an empty set; otherwise the names are separated by commas, and the Next below
        // consumes the ']'.
        if (!parser.IsChar(']')) {
            while (true) {
                v.SetItems.push_back(parser.TakeSymbol());
                if (parser.IsChar(']'))
                    break;
                parser.CheckChar(',');
                parser.Next();
            }
        }
        parser.Next();
        return v;
    }
    if (parser.IsChar('(')) {
        v.kind = TextValue::Kind::List;
        parser.Next();
        while (!parser.IsChar(')')) {
            // Checking for the end of the text here gives "')' expected" instead of the generic
            // value error.
            if (parser.Token() == Tok::End)
                parser.Error("')' expected");
            v.List.push_back(ParseValue(parser, depth + 1));
        }
        parser.Next();
        return v;
    }
    if (parser.IsChar('{')) {
        v.kind = TextValue::Kind::Binary;
        // ReadBinary consumes the closing brace and reads the token after it, so no Next follows.
        v.Text = parser.ReadBinary();
        return v;
    }
    if (parser.IsChar('<')) {
        v.kind = TextValue::Kind::Collection;
        parser.Next();
        // Each item is "item", an optional [index], properties and "end", repeated until '>'.
        while (!parser.IsChar('>')) {
            if (!parser.IsSymbol("item"))
                parser.Error("'item' expected");
            parser.Next();
            if (parser.IsChar('[')) {  // an item index is accepted and not kept
                parser.Next();
                ParseValue(parser, depth + 1);
                parser.CheckChar(']');
                parser.Next();
            }
            TextItem item;
            while (!parser.IsSymbol("end")) {
                if (parser.Token() == Tok::End)
                    parser.Error("'end' expected");
                ParseProperty(parser, item.Props, depth + 1);
            }
            parser.Next();
            v.Items.push_back(std::move(item));
        }
        parser.Next();
        return v;
    }
    parser.Error("Invalid property value");
}

ObjectNode ParseObject(Parser& parser, int depth)
{
    if (depth > kMaxNesting)
        parser.Error("Nesting too deep");
    ObjectNode node;
    node.Line = parser.Line();
    // Each of the three keywords is stored as Keyword, so the writer repeats the one that was
    // read.
    if (!(parser.IsSymbol("object") || parser.IsSymbol("inherited") || parser.IsSymbol("inline")))
        parser.Error("'object' expected");
    // Counted before the name is read, so the limit error names the keyword's line.
    parser.CountObject();
    node.Keyword = parser.TakeSymbol();
    AnsiString first = parser.TakeSymbol();
    // "object Button1: TButton" gives a name and a class; "object TButton" gives a class with an
    // empty name.
    if (parser.IsChar(':')) {
        parser.Next();
        node.Name = first;
        node.ClassName = parser.TakeSymbol();
    } else {
        node.ClassName = first;
    }
    if (parser.IsChar('[')) {  // child position, accepted and not kept
        parser.Next();
        ParseValue(parser, depth + 1);
        parser.CheckChar(']');
        parser.Next();
    }
    node.Props.reserve(24);  // a page object has about twenty; growing one by one moves them all each time
    while (!parser.IsSymbol("end")) {
        if (parser.Token() == Tok::End)
            parser.Error("'end' expected");
        // Children and properties may be mixed in any order, but each goes to its own list, so
        // their order relative to each other is not kept.
        if (parser.IsSymbol("object") || parser.IsSymbol("inherited") || parser.IsSymbol("inline"))
            node.Children.push_back(ParseObject(parser, depth + 1));
        else
            ParseProperty(parser, node.Props, depth + 1);
    }
    // Consumes "end"; nothing after the outermost end is read.
    parser.Next();
    return node;
}

// ---------------------------------------------------------------- writer

void Indent(AnsiString& out, int level) { out.append(static_cast<size_t>(level) * 2, ' '); }

void NewLine(AnsiString& out, int level)
{
    // CRLF line ends, then two spaces per level.
    out += "\r\n";
    Indent(out, level);
}

void WriteString(AnsiString& out, const AnsiString& s, int level)
{
    // An empty string is written as two apostrophes.
    if (s.empty()) {
        out += "''";
        return;
    }
    ++level;
    const size_t n = s.size();
    // A string too long for one line starts on a fresh line, one level deeper than its property.
    if (n > size_t(kStringLineLength))
        NewLine(out, level);
    size_t i = 0, lineStart = 0;
    while (i < n) {
        bool lineBreak = false;
        unsigned char c = s[i];
        // Quoted runs hold the printable characters; an apostrophe is written as #39, as the
        // class library's writer does.
        auto quotable = [](unsigned char x) { return x >= ' ' && x != '\''; };
        // Bytes above 127 count as printable, so code-page text stays readable; only control bytes
        // and the apostrophe become codes. "It's" becomes 'It'#39's'.
        if (quotable(c)) {
            out += '\'';
            do {
                out += s[i];
                ++i;
            } while (i < n && quotable(static_cast<unsigned char>(s[i])) && i - lineStart < size_t(kStringLineLength));
            out += '\'';
            // lineStart counts source bytes, so a line holds about 64 of them, whatever the quotes
            // and codes add.
            lineBreak = i - lineStart >= size_t(kStringLineLength);
        } else {
            out += '#' + std::to_string(c);
            ++i;
            lineBreak = i - lineStart >= size_t(kStringLineLength);
        }
        // No break follows the last piece, so a string never ends with " +".
        if (lineBreak && i < n) {
            out += " +";
            NewLine(out, level);
            lineStart = i;
        }
    }
}

AnsiString FloatText(const TextValue& v)
{
    // A number read from the source is given back as it was, suffix included.
    if (!v.Text.empty())
        return v.Text;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v.Float);
    AnsiString t = buf;
    // 3.0 prints as "3" and becomes "3.0", so the reader sees a float again; "inf" and "nan"
    // contain 'n' and stay as printf writes them.
    if (t.find_first_of(".eEn") == AnsiString::npos)  // keep it a float token
        t += ".0";
    return t;
}

// Where the writer's text goes: it grows in `Text`, which a sink, when there is one, takes and
// empties whenever it has grown past a piece. A block holding pictures as text runs to megabytes;
// handed on in pieces it is never held whole, and the same few pages of memory take every piece.
struct TTextOut {
    AnsiString& Text;
    // Null when the text is written whole; Spill then never empties the buffer.
    const TTextSink* Sink = nullptr;

    void Spill()
    {
        // Spill is called between properties, list items and binary lines, so a piece may run past
        // kTextPieceSize by whatever is written between two such calls.
        if (Sink && Text.size() >= kTextPieceSize) {
            (*Sink)(Text);
            Text.clear();  // keeps its room for the next piece
        }
    }
};

void WriteProperties(TTextOut& out, const std::vector<TextProperty>& props, int level);

// The bytes in hexadecimal, kBinaryBytesPerLine to a line, each line on a new line at `level`.
void WriteBinary(TTextOut& out, const AnsiString& bytes, int level)
{
    static const char* hex = "0123456789ABCDEF";
    // Characters per line besides the digits: the CRLF and two spaces of indent for each level.
    const size_t lineBreak = 2 + 2 * size_t(level);
    if (!out.Sink) {
        // Written whole: one allocation for all its lines and a little after them, not a doubling
        // for every few lines.
        const size_t lines = (bytes.size() + kBinaryBytesPerLine - 1) / kBinaryBytesPerLine;
        // 100 bytes make four lines of 32, 32, 32 and 4 bytes, needing 4 * lineBreak + 200
        // characters plus the slack.
        out.Text.reserve(out.Text.size() + lines * lineBreak + 2 * bytes.size() + 256);
    }
    for (size_t i = 0; i < bytes.size(); i += kBinaryBytesPerLine) {
        NewLine(out.Text, level);
        const size_t n = std::min(bytes.size() - i, size_t(kBinaryBytesPerLine));
        const size_t at = out.Text.size();
        // The digits are written straight into the grown buffer, two per byte, high nibble first.
        out.Text.resize(at + 2 * n);
        char* digit = out.Text.data() + at;
        for (size_t j = i; j < i + n; ++j) {
            const unsigned char b = static_cast<unsigned char>(bytes[j]);
            *digit++ = hex[b >> 4];
            *digit++ = hex[b & 15];
        }
        // Spilling after each line means a large block never sits whole in the buffer when there
        // is a sink.
        out.Spill();
    }
}

void WriteValue(TTextOut& out, const TextValue& v, int level)
{
    // A reference to the same buffer, so writes through text and through out land in one string.
    AnsiString& text = out.Text;
    switch (v.kind) {
    case TextValue::Kind::Integer:
        text += std::to_string(v.Int);
        break;
    case TextValue::Kind::Float:
        text += FloatText(v);
        break;
    case TextValue::Kind::Ident:
        text += v.Text;
        break;
    case TextValue::Kind::String:
        WriteString(text, v.Text, level);
        break;
    case TextValue::Kind::Set:
        text += '[';
        for (size_t i = 0; i < v.SetItems.size(); ++i) {
            if (i)
                text += ", ";
            text += v.SetItems[i];
        }
        text += ']';
        break;
    case TextValue::Kind::List:
        text += '(';
        // Each item goes on its own line, one level in, and the closing ')' ends the last item's
        // line.
        for (const auto& item : v.List) {
            NewLine(text, level + 1);
            WriteValue(out, item, level + 1);
            out.Spill();
        }
        text += ')';
        break;
    case TextValue::Kind::Collection:
        text += '<';
        // Each item is written as "item", its properties two levels in and "end"; the '>' follows
        // the last "end" on its line.
        for (const auto& item : v.Items) {
            NewLine(text, level + 1);
            text += "item\r\n";
            WriteProperties(out, item.Props, level + 2);
            Indent(text, level + 1);
            text += "end";
        }
        text += '>';
        break;
    case TextValue::Kind::Binary:
        text += '{';
        // The hex lines go one level deeper than the property, and the '}' ends the last line.
        WriteBinary(out, v.Text, level + 1);
        text += '}';
        break;
    }
}

void WriteProperties(TTextOut& out, const std::vector<TextProperty>& props, int level)
{
    // One "Name = value" per property; a value spanning several lines still gets a single CRLF
    // after it.
    for (const auto& p : props) {
        Indent(out.Text, level);
        out.Text += p.Name;
        out.Text += " = ";
        WriteValue(out, p.Value, level);
        out.Text += "\r\n";
        out.Spill();
    }
}

void WriteObject(TTextOut& out, const ObjectNode& node, int level)
{
    AnsiString& text = out.Text;
    Indent(text, level);
    // With no name the header is just the keyword and the class.
    text += node.Keyword + " ";
    if (!node.Name.empty())
        text += node.Name + ": ";
    text += node.ClassName + "\r\n";
    // Properties are written before child objects, whatever their order in the source.
    WriteProperties(out, node.Props, level + 1);
    for (const auto& child : node.Children)
        WriteObject(out, child, level + 1);
    Indent(text, level);
    text += "end\r\n";
}

}  // namespace

TextValue TextValue::Integer(int64_t v)
{
    TextValue t;
    t.kind = Kind::Integer;
    t.Int = v;
    return t;
}

TextValue TextValue::Ident(AnsiString name)
{
    TextValue t;
    t.kind = Kind::Ident;
    t.Text = std::move(name);
    return t;
}

// Booleans are identifiers, True or False, the same as the reader gives them.
TextValue TextValue::Boolean(bool v) { return Ident(v ? "True" : "False"); }

TextValue TextValue::String(AnsiString bytes)
{
    TextValue t;
    t.kind = Kind::String;
    t.Text = std::move(bytes);
    return t;
}

TextValue TextValue::FloatValue(double v)
{
    TextValue t;
    t.kind = Kind::Float;
    // Text stays empty, so FloatText formats the number instead of repeating source text.
    t.Float = v;
    return t;
}

TextValue TextValue::Binary(AnsiString bytes)
{
    TextValue t;
    t.kind = Kind::Binary;
    t.Text = std::move(bytes);
    return t;
}

TextValue TextValue::SetOf(std::vector<AnsiString> names)
{
    TextValue t;
    t.kind = Kind::Set;
    t.SetItems = std::move(names);
    return t;
}

// Each line becomes a String value, so the list is written as one quoted line per entry.
TextValue TextValue::StringList(const std::vector<AnsiString>& lines)
{
    TextValue t;
    t.kind = Kind::List;
    for (const auto& l : lines)
        t.List.push_back(String(l));
    return t;
}

bool TextValue::operator==(const TextValue& o) const
{
    if (kind != o.kind)
        return false;
    switch (kind) {
    case Kind::Integer: return Int == o.Int;
    // Floats compare by number, so "1.5" and "1.50" read from text are equal.
    case Kind::Float: return Float == o.Float;
    // Identifiers compare without regard to ASCII case; strings, binary data and set names compare
    // exactly.
    case Kind::Ident: return SameText(Text, o.Text);
    case Kind::String:
    case Kind::Binary: return Text == o.Text;
    case Kind::Set: return SetItems == o.SetItems;
    case Kind::List: return List == o.List;
    case Kind::Collection: return Items == o.Items;
    }
    return false;
}

bool TextItem::operator==(const TextItem& o) const
{
    if (Props.size() != o.Props.size())
        return false;
    // Properties must match in the same order, and their names compare exactly, unlike Ident
    // values.
    for (size_t i = 0; i < Props.size(); ++i)
        if (Props[i].Name != o.Props[i].Name || Props[i].Value != o.Props[i].Value)
            return false;
    return true;
}

ObjectNode ParseObjectText(const AnsiString& text)
{
    // One object is read from the start of the text; any text after its closing end is not
    // checked.
    Parser parser(text);
    return ParseObject(parser, 0);
}

AnsiString WriteObjectText(const ObjectNode& node)
{
    // With no sink Spill does nothing, so the whole text builds up in one string.
    AnsiString text;
    TTextOut out{text};
    WriteObject(out, node, 0);
    return text;
}

void WriteObjectText(const ObjectNode& node, const TTextSink& take)
{
    AnsiString piece;
    // The extra quarter covers the overrun before a Spill, so the buffer rarely needs to grow.
    piece.reserve(kTextPieceSize + kTextPieceSize / 4);
    TTextOut out{piece, &take};
    WriteObject(out, node, 0);
    // The rest below the threshold is handed over last; an empty rest is not handed over.
    if (!piece.empty())
        take(piece);
}

void WriteTextValue(AnsiString& out, const TextValue& value, int indent)
{
    // Appends one value to out at the given indent level, with no sink.
    TTextOut to{out};
    WriteValue(to, value, indent);
}

namespace {

// The casts keep bytes above 127 valid arguments for the ctype functions.
bool IsWordStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)); }

// The end of the number the reader takes at `i` (a digit): digits, a fraction, an exponent and,
// after a fraction or an exponent, a type letter, so that a word right after it is seen as the
// reader sees it.
size_t NumberEnd(std::string_view text, size_t i)
{
    const auto digits = [&](size_t p) {
        while (p < text.size() && IsDigit(text[p]))
            ++p;
        return p;
    };
    // The same ends as Parser::Next: "1.5dx" ends before 'x', "12e" before 'e' and "3d" before
    // 'd', since only floats take a suffix.
    i = digits(i);
    bool isFloat = false;
    if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
        isFloat = true;
        i = digits(i + 1);
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t q = i + 1;
        if (q < text.size() && (text[q] == '+' || text[q] == '-'))
            ++q;
        if (q < text.size() && IsDigit(text[q])) {
            isFloat = true;
            i = digits(q);
        }
    }
    if (isFloat && i < text.size() && std::strchr("scdSCD", text[i]))
        ++i;
    return i;
}

}  // namespace

// Stops once the count passes stopAbove, so the result is at most stopAbove + 1; a caller asking
// whether a text holds more than n objects passes n.
int CountTextObjects(std::string_view text, int stopAbove)
{
    // Walks the words as the reader's tokens fall. A quoted string ends on its own line, so a line
    // break leaves any string; binary data holds hex digits only, which never spell a keyword.
    int count = 0;
    bool quoted = false;
    size_t i = 0;
    while (i < text.size() && count <= stopAbove) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            quoted = false;
            ++i;
        } else if (c == '\'') {
            quoted = !quoted;  // a doubled quote inside a string closes and opens it again
            ++i;
        } else if (quoted) {
            ++i;
        } else if (IsWordStart(c)) {
            const size_t start = i;
            while (i < text.size() && IsWordCharacter(text[i]))
                ++i;
            const std::string_view word = text.substr(start, i - start);
            // Keywords match without regard to case, as IsSymbol matches them, wherever they stand
            // outside strings.
            if (SameText(word, "object") || SameText(word, "inherited") || SameText(word, "inline"))
                ++count;
        } else if (c == '$' || c == '#') {
            // Hex integers and character codes are skipped whole, so "$ABCDEF" is not read as a
            // word.
            ++i;
            bool hex = c == '$';
            if (c == '#' && i < text.size() && text[i] == '$') {
                hex = true;
                ++i;
            }
            while (i < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[i])) != 0 : IsDigit(text[i])))
                ++i;
        } else if (IsDigit(c)) {
            // Numbers end where the reader's do, so the "e5" of "1e5" is no word.
            i = NumberEnd(text, i);
        } else {
            ++i;
        }
    }
    return count;
}
