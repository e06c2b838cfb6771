#include "objects/ObjectRecords.h"

#include <cstdint>

#include "classlib/Exceptions.h"

namespace {

AnsiString TrimBlanks(const AnsiString& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

AnsiString OneLine(const AnsiString& value)
{
    AnsiString out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

AnsiString RecordLine(const AnsiString& key, const AnsiString& value)
{
    return "  " + key + " = " + OneLine(value) + "\r\n";
}

AnsiString RecordHeader(const AnsiString& name, const AnsiString& className)
{
    return "object " + OneLine(name) + " : " + className + "\r\n";
}

std::vector<TRecordEntry> ParseRecord(const TStrings& lines)
{
    std::vector<TRecordEntry> entries;
    for (int i = 1; i < lines.Count(); ++i) {
        const AnsiString line = TrimBlanks(lines[i]);
        const size_t eq = line.find('=');
        if (eq == AnsiString::npos)
            continue;
        entries.push_back({TrimBlanks(line.substr(0, eq)), TrimBlanks(line.substr(eq + 1))});
    }
    return entries;
}

bool RecordBool(const AnsiString& value) { return value == "True"; }
AnsiString RecordBoolText(bool value) { return value ? "True" : "False"; }

int RecordInt(const AnsiString& value)
{
    auto fail = [&]() -> int { throw EConvertError(Format("'%s' is not a valid integer value", {value})); };
    size_t p = 0;
    while (p < value.size() && value[p] == ' ')
        ++p;
    bool negative = false;
    if (p < value.size() && (value[p] == '-' || value[p] == '+'))
        negative = value[p++] == '-';
    int base = 10;
    if (p < value.size() && value[p] == '$') {
        base = 16;
        ++p;
    } else if (p + 1 < value.size() && value[p] == '0' && (value[p + 1] == 'x' || value[p + 1] == 'X')) {
        base = 16;
        p += 2;
    }
    if (p == value.size())
        return fail();
    uint64_t n = 0;
    for (; p < value.size(); ++p) {
        const char c = value[p];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return fail();
        n = n * base + digit;
        if (n > (base == 16 ? 0xFFFFFFFFull : 0x80000000ull))
            return fail();
    }
    if (base == 16)
        return static_cast<int>(
            static_cast<uint32_t>(negative ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n)));
    if (!negative && n > 0x7FFFFFFFull)
        return fail();
    return negative ? static_cast<int>(-static_cast<int64_t>(n)) : static_cast<int>(n);
}

bool ApplyRecordBound(TControl& c, const TRecordEntry& e)
{
    if (e.Key == "Left")
        c.SetLeft(RecordInt(e.Value));
    else if (e.Key == "Top")
        c.SetTop(RecordInt(e.Value));
    else if (e.Key == "Width")
        c.SetWidth(RecordInt(e.Value));
    else if (e.Key == "Height")
        c.SetHeight(RecordInt(e.Value));
    else
        return false;
    return true;
}
