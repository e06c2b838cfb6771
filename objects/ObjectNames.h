#pragma once
// Names of new objects and the entries of the designer's object selector.
//
// An entry reads: display name, "[ ", kind word, " ]", 222 blanks and "::<::", the component
// Name, "::>::" and the class text. The first entry of a filled selector stands for the page: its
// PageName as display name, kind and component name, and "TForm" as class.
#include <map>
#include <unordered_set>
#include <vector>

#include "objects/DesignSite.h"
#include "objects/ObjectKinds.h"

AnsiString ObjectSelectorEntry(const AnsiString& displayName, const AnsiString& kindText, const AnsiString& name,
                               const AnsiString& className);

// The name a new object of the kind gets: the kind word followed by the smallest n from 1 that no
// direct child of the same kind on a Selected page's design form bears (exact comparison). Kinds
// without a word give the bare number.
AnsiString NewObjectName(const TDesignSite& site, TObjectKind kind);

// Names a run of new objects (a paste of many) by the same rule as NewObjectName, without looking at
// every object again for every name: the numbers a kind's names take are gathered once, at its first
// name, and each name given counts as taken from then on. The selector entries of the names used
// are kept and appended at once by AppendEntries, so the selector is not set again per object.
class TObjectNamer {
public:
    explicit TObjectNamer(const TDesignSite& site) : site_(site) {}
    // The lowest free name of the kind, taken from now on.
    AnsiString Next(TObjectKind kind);
    // The selector entry of a name now in use, kept for AppendEntries (none for kinds without a word).
    void KeepEntry(TObjectKind kind, const AnsiString& name);
    // The kept entries appended to the site's selector at once, in the order the names were given.
    void AppendEntries(TDesignSite& site);

private:
    struct TTaken {
        std::unordered_set<long long> Numbers;
        long long NextFree = 1;
    };
    TTaken& TakenOf(TObjectKind kind);

    const TDesignSite& site_;
    std::map<TObjectKind, TTaken> taken_;
    std::vector<AnsiString> entries_;
};
// The selector entry of a newly named object; nothing for kinds without a word.
void AppendObjectEntry(TDesignSite& site, TObjectKind kind, const AnsiString& name);
// NewObjectName, and the new name's selector entry appended.
AnsiString MakeObjectName(TDesignSite& site, TObjectKind kind);

// Rebuilds the selector: the page entry of the current page, then one entry per selection handle
// in order. A handle whose recorded class is a kind class first takes the object's CommentName as
// its display name. Without a current page the selector is left empty.
void FillObjectCombo(TDesignSite& site);

// The four parts of an entry, each trimmed. The markers are found from the end, so a display name
// holding brackets or marker text reads back whole; a text without them gives empty parts.
struct TObjectSelectorParts {
    AnsiString DisplayName;
    AnsiString KindText;
    AnsiString ObjectName;
    AnsiString ClassName;
};
TObjectSelectorParts SplitSelectorEntry(const AnsiString& entry);
AnsiString ComboEntryDisplayName(const AnsiString& entry);
AnsiString ComboEntryKindText(const AnsiString& entry);
AnsiString ComboEntryObjectName(const AnsiString& entry);
AnsiString ComboEntryClassName(const AnsiString& entry);
