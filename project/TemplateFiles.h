#pragma once
// Where the designer keeps its page and object templates, how their items are named and how a
// group is listed into memory.
//
// AppFolder + "\Option\Pages\" + group + "\" + item holds a page template, "\ICONS\" + item beside
// it its 128 x 128 icon; "\Option\Objects\" likewise for object templates with 64 x 48 icons. Group
// and item names come from folder listings, template files and the user's typing, so they are
// outside input: a name is used only when it is one plain name, and every path built from one stays
// inside its group folder.
#include <array>
#include <memory>
#include <vector>

#include "classlib/Strings.h"
#include "objects/ObjectKinds.h"

inline const AnsiString kPageTemplateFolder = "\\Option\\Pages\\";
inline const AnsiString kObjectTemplateFolder = "\\Option\\Objects\\";
inline const AnsiString kTemplateIconFolder = "ICONS";

// The seven page template groups, in the order of the gallery's tabs (index 0 to 6).
inline const std::array<AnsiString, 7> kPageTemplateGroups = {
    "Main Page", "Splash Screen", "Screen Background", "Agreement Page", "Security Page", "Exit Page", "Info Page"};

// The highest item number a group can hold.
constexpr int kMaxTemplateItems = 999;

// One template of a group: group (folder name) and item (file name), as the system's text, and the
// full path of its file, named as on the disc.
struct TTemplateRecord {
    AnsiString Group;
    AnsiString Item;
    AnsiString Path;
    // True for a template of the shared install that the user cannot change (TemplatePlaces.h).
    bool Shared = false;
};
using mt_PageBack = TTemplateRecord;
using mt_ObjectBack = TTemplateRecord;

// The records of the group listed last. A record handed out stays valid until the next listing.
using TTemplateList = std::vector<std::unique_ptr<TTemplateRecord>>;

// The designer-wide lists: the records of the page template group and of the object template
// group listed last.
TTemplateList& PageTemplateList();
TTemplateList& ObjectTemplateList();

// True for one plain file or folder name: not empty, not "." or "..", no "\" or "/", no control
// character. Names from listings, template files and typing are used only when this holds.
bool IsPlainTemplateName(const AnsiString& name);

// The entry of `folder` for the group or item `name` (the system's text, as shown and typed), named
// in UTF-8 as the designer makes it. The file functions find an entry an earlier designer named in
// the code page's bytes under it too (they compare names as text), so such a template is still
// found, used, renamed and deleted.
AnsiString TemplateEntry(const AnsiString& folder, const AnsiString& name);

// The group's folder, AppFolder + "\Option\Pages\" + group (TemplateEntry), and its object
// counterpart, without trailing backslash.
AnsiString PageGroupFolder(const AnsiString& appFolder, const AnsiString& group);
AnsiString ObjectGroupFolder(const AnsiString& appFolder, const AnsiString& group);

// Empties the list, then appends one record per name, in the names' order, with the full path under
// the page (or object) template folder. The names are the files' names as listed; each record's
// Item is its name as the system's text (platform::TextOfHostName). Names that are not plain names
// are left out.
void ListPageTemplates(const AnsiString& appFolder, TTemplateList& list, const AnsiString& group, const TStrings& names);
void ListObjectTemplates(const AnsiString& appFolder, TTemplateList& list, const AnsiString& group, const TStrings& names);

// The record of that group and item, searched from the end; null when there is none.
TTemplateRecord* FindTemplateRecord(TTemplateList& list, const AnsiString& group, const AnsiString& item);

// The file's text, inflated (bounded, as a project file) and split into lines, without the lines
// whose trimmed text begins with "On"; empty when nothing is under its name. A file that is no zlib
// stream, one too large for a template (refused before it is read) and anything that is no regular
// file raise an error naming it.
TStrings LoadCompressedText(const AnsiString& path);

// The number as three digits: "001" ... "999".
AnsiString TemplateNumber(int n);

// The first of "001" to "999" that no record of the group in `list` uses as item; empty when all
// are taken.
AnsiString NextTemplateName(const TTemplateList& list, const AnsiString& group);

// The word an object template of that kind is named after ("Label", "BackImage"); empty for kinds
// that are not stored as templates.
AnsiString TemplateKindWord(TObjectKind kind);

// The kind word followed by the first free number of the group in `list` ("Label002"); empty when
// the kind has no word or all 999 names are taken.
AnsiString NewTemplateItemName(const TTemplateList& list, const AnsiString& group, TObjectKind kind);
