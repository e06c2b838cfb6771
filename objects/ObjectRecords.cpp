/*
 * Writes and reads placeholder records line by line, flattening values so that each setting takes
 * exactly one line.
 */
#include "objects/ObjectRecords.h"

#include <cstdint>

#include "classlib/Exceptions.h"
#include "objects/Converters.h"

namespace {

AnsiString OneRecordLine(const AnsiString& value)
{
    AnsiString out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // "a\r\nb" becomes "a b", while "a\n\nb" becomes "a  b", one blank per break.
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
    return "  " + key + " = " + OneRecordLine(value) + "\r\n";
}

AnsiString RecordHeader(const AnsiString& name, const AnsiString& className)
{
    // Only the name is flattened; the class name is written as given.
    return "object " + OneRecordLine(name) + " : " + className + "\r\n";
}

std::vector<TRecordEntry> ParseRecord(const TStrings& lines)
{
    std::vector<TRecordEntry> entries;
    // The header is at index 0; if the record has no more lines, the result is empty.
    for (int i = 1; i < lines.Count(); ++i) {
        const AnsiString line = Trim(lines[i]);
        const size_t eq = line.find('=');
        if (eq == AnsiString::npos)
            continue;
        // The split is made at the first "=", so a value may itself contain "=".
        entries.push_back({Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))});
    }
    return entries;
}

bool ApplyRecordBound(TControl& c, const TRecordEntry& e)
{
    if (e.Key == "Left")
        c.SetLeft(StrToInt(e.Value));
    else if (e.Key == "Top")
        c.SetTop(StrToInt(e.Value));
    else if (e.Key == "Width")
        c.SetWidth(StrToInt(e.Value));
    else if (e.Key == "Height")
        c.SetHeight(StrToInt(e.Value));
    else
        return false;
    // Only the four bound keys reach this line.
    return true;
}
