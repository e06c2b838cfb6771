#pragma once
// The key-and-value records that stand for web view and Flash placeholders in page object files:
// a header line "object Name : TClass", one "  Key = value" line per setting, then "end", each
// line ended by CR LF.
#include <vector>

#include "classlib/Controls.h"
#include "classlib/Strings.h"

// The player's build and the designer's build read records a little differently.
enum class TProgramBuild { Designer, Player };

// "  Key = value" with CR LF. Values are written as they stand, except that a line break inside a
// value (CR LF, a lone CR or a lone LF) becomes one blank, so the record keeps its lines.
AnsiString RecordLine(const AnsiString& key, const AnsiString& value);
AnsiString RecordHeader(const AnsiString& name, const AnsiString& className);

struct TRecordEntry {
    AnsiString Key;
    AnsiString Value;
};
// The entries of a record, in order: the first line (the header) is skipped, every other line is
// trimmed and split at its first "="; lines without one ("end") are skipped. Keys and values are
// trimmed; keys are compared exactly by the readers.
std::vector<TRecordEntry> ParseRecord(const TStrings& lines);

// Applies a Left, Top, Width or Height entry to the control's bounds; false for any other key.
bool ApplyRecordBound(TControl& control, const TRecordEntry& entry);
