#pragma once
// Names of new objects and the entries of the designer's object selector.
//
// An entry reads: display name, "[ ", kind word, " ]", 222 blanks and "::<::", the component
// Name, "::>::" and the class text. The first entry of a filled selector stands for the page: its
// PageName as display name, kind and component name, and "TForm" as class.
#include "objects/DesignSite.h"
#include "objects/ObjectKinds.h"

AnsiString ObjectSelectorEntry(const AnsiString& displayName, const AnsiString& kindText, const AnsiString& name,
                               const AnsiString& className);

// The name a new object of the kind gets: the kind word followed by the smallest n from 1 that no
// direct child of the same kind on a Selected page's design form bears (exact comparison). Kinds
// without a word give the bare number.
AnsiString NewObjectName(const TDesignSite& site, TObjectKind kind);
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
