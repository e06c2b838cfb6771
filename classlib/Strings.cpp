/*
 * Implements the list operations of TStrings over its public Lines vector, plus the conversions
 * between the list and one text: Text and SetText with line breaks, CommaText and SetCommaText
 * with quoting, and Names and Values for name=value lines. Index checks raise EListError through
 * one helper, and name lookups ignore case. Loading and saving files goes through a memory stream
 * and the text form, so a file's line breaks follow the SetText rules.
 */
#include "classlib/Strings.h"

#include <algorithm>
#include <cctype>

#include "classlib/ComponentText.h"
#include "classlib/PropBuilders.h"
#include "classlib/Streams.h"
#include "classlib/SysUtils.h"

namespace {

[[noreturn]] void IndexError(int index) { throw EListError(Format("List index out of bounds (%d)", {std::to_string(index)})); }

bool IsBlank(char c) { return c >= 1 && c <= ' '; }  // the control characters and the space, not NUL

}  // namespace

const TPropTable& TStrings::StaticProps()
{
    static const TPropTable table = [] {
        TPropTable t(&TPersistent::StaticProps());
        TPropInfo strings;
        strings.Name = "Strings";
        strings.Kind = TPropKind::StringList;
        strings.TypeName = "TStrings";
        strings.SkipEmpty = true;
        strings.Get = [](const TPersistent& o) { return TextValue::StringList(props::Self<TStrings>(o).Lines); };
        strings.Set = [](TPersistent& o, const TextValue& v) {
            // Only a list value is accepted, and Lines is replaced only after every item has been
            // converted.
            if (v.kind != TextValue::Kind::List)
                props::InvalidValue();
            std::vector<AnsiString> lines;
            lines.reserve(v.List.size());
            for (const auto& item : v.List)
                lines.push_back(props::AsString(item));
            props::Self<TStrings>(o).Lines = std::move(lines);
        };
        t.Add(strings);
        return t;
    }();
    return table;
}

void TStrings::Assign(const TPersistent& source)
{
    if (const auto* strings = dynamic_cast<const TStrings*>(&source)) {
        Lines = strings->Lines;
        return;
    }
    TPersistent::Assign(source);
}

const AnsiString& TStrings::operator[](int i) const
{
    if (i < 0 || i >= Count())
        IndexError(i);
    return Lines[static_cast<size_t>(i)];
}

void TStrings::Insert(int index, const AnsiString& s)
{
    // The index may equal Count, which appends the string.
    if (index < 0 || index > Count())
        IndexError(index);
    Lines.insert(Lines.begin() + index, s);
}

void TStrings::Delete(int index)
{
    if (index < 0 || index >= Count())
        IndexError(index);
    Lines.erase(Lines.begin() + index);
}

int TStrings::IndexOf(const AnsiString& s) const
{
    // The first case-insensitive match wins.
    for (int i = 0; i < Count(); ++i)
        if (AnsiSameText(Lines[static_cast<size_t>(i)], s))
            return i;
    return -1;
}

AnsiString TStrings::Text() const
{
    AnsiString text;
    for (const auto& line : Lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TStrings::SetText(const AnsiString& text)
{
    Lines.clear();
    // Anything after the first NUL is ignored.
    const size_t end = std::min(text.find('\0'), text.size());
    size_t p = 0;
    // A line ends at CR, at LF or at CR LF, each counted as one break. For example, "a\r\nb\rc\n"
    // gives a, b and c, and "a\n\nb" gives a, an empty line and b. A final break adds no empty
    // line.
    while (p < end) {
        size_t start = p;
        while (p < end && text[p] != '\r' && text[p] != '\n')
            ++p;
        Lines.push_back(text.substr(start, p - start));
        if (p < end && text[p] == '\r')
            ++p;
        if (p < end && text[p] == '\n')
            ++p;
    }
}

AnsiString TStrings::CommaText() const
{
    // A single empty line is written as two quotes, because an empty result would read back as no
    // lines.
    if (Lines.size() == 1 && Lines[0].empty())
        return "\"\"";
    AnsiString result;
    for (size_t i = 0; i < Lines.size(); ++i) {
        const AnsiString& s = Lines[i];
        // The scan runs as over a C string: it ends at the first NUL, which does not call for quotes.
        size_t p = 0;
        while (p < s.size() && !(static_cast<unsigned char>(s[p]) <= ' ' || s[p] == '"' || s[p] == ','))
            ++p;
        if (i)
            result += ',';
        // Quotes are added only when a blank, quote or comma comes before any NUL, and any quote
        // inside is doubled: say "hi" becomes "say ""hi""" in full.
        if (p < s.size() && s[p] != '\0') {
            result += '"';
            for (char c : s) {
                if (c == '"')
                    result += '"';
                result += c;
            }
            result += '"';
        } else {
            result += s;
        }
    }
    return result;
}

void TStrings::SetCommaText(const AnsiString& text)
{
    Lines.clear();
    const size_t end = std::min(text.find('\0'), text.size());
    size_t p = 0;
    // Leading blanks are skipped. An unquoted item ends at a blank or a comma, so "a b" gives two
    // items.
    while (p < end && IsBlank(text[p]))
        ++p;
    while (p < end) {
        AnsiString item;
        if (text[p] == '"') {
            // A doubled quote stands for one; an unterminated item takes the rest of the text.
            ++p;
            while (p < end) {
                if (text[p] == '"') {
                    if (p + 1 < end && text[p + 1] == '"') {
                        item += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            size_t start = p;
            while (p < end && static_cast<unsigned char>(text[p]) > ' ' && text[p] != ',')
                ++p;
            item = text.substr(start, p - start);
        }
        Lines.push_back(std::move(item));
        while (p < end && IsBlank(text[p]))
            ++p;
        // For example, the text a, "b,c" , gives the items a and b,c followed by a final empty
        // item.
        if (p < end && text[p] == ',') {
            if (p + 1 == end)  // a comma at the very end stands before one more, empty item
                Lines.emplace_back();
            do
                ++p;
            while (p < end && IsBlank(text[p]));
        }
    }
}

AnsiString TStrings::Names(int index) const
{
    // An index out of range raises through operator[].
    const AnsiString& s = (*this)[index];
    size_t eq = s.find('=');
    return eq == AnsiString::npos ? AnsiString() : s.substr(0, eq);
}

AnsiString TStrings::Values(const AnsiString& name) const
{
    // The first line whose name matches, ignoring case, wins. An absent name and an empty value
    // both give an empty string.
    for (const auto& s : Lines) {
        size_t eq = s.find('=');
        if (eq != AnsiString::npos && AnsiSameText(s.substr(0, eq), name))
            return s.substr(eq + 1);
    }
    return "";
}

void TStrings::LoadFromFile(const AnsiString& fileName)
{
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    SetText(stream.Bytes());
}

void TStrings::SaveToFile(const AnsiString& fileName) const
{
    // Text ends every line with CR LF, the last line included.
    TMemoryStream stream(Text());
    stream.SaveToFile(fileName);
}

// Forwards the line vector to its overload.
void RemoveEventLines(TStrings& lines) { RemoveEventLines(lines.Lines); }
