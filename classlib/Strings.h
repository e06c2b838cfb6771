#pragma once
// TStrings / TStringList: ordered ANSI lines. Text joins with CR LF; setting Text splits at CR LF,
// lone CR or lone LF and stops at a NUL; CommaText quotes as the class library does.
#include <vector>

#include "classlib/Component.h"

class TStrings : public TPersistent {
    DECLARE_PERSISTENT(TStrings, TPersistent)
public:
    TStrings() = default;
    TStrings(const TStrings&) = default;
    TStrings& operator=(const TStrings&) = default;
    void Assign(const TPersistent& source) override;
    bool operator==(const TStrings& o) const { return Lines == o.Lines; }

    int Count() const { return static_cast<int>(Lines.size()); }
    const AnsiString& operator[](int i) const;  // raises EListError "List index out of bounds (%d)"
    void Add(const AnsiString& s) { Lines.push_back(s); }
    void Insert(int index, const AnsiString& s);
    void Delete(int index);
    void Clear() { Lines.clear(); }
    int IndexOf(const AnsiString& s) const;  // case-insensitive, -1 when absent

    AnsiString Text() const;
    void SetText(const AnsiString& text);
    AnsiString CommaText() const;
    void SetCommaText(const AnsiString& text);
    AnsiString Names(int index) const;         // the part before the first "="
    AnsiString Values(const AnsiString& name) const;

    void LoadFromFile(const AnsiString& fileName);
    void SaveToFile(const AnsiString& fileName) const;

    std::vector<AnsiString> Lines;
};

using TStringList = TStrings;

// The list of lines whose trimmed text starts with "On" removed (see ComponentText.h).
void RemoveEventLines(TStrings& lines);
