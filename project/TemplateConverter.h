#pragma once
// The template converter: templates, the default project and the sample projects may lie in the
// designer's folder as plain text, while the designer reads them only compressed. Packing turns
// every text file of the fixed folders into a zlib stream in place; "To Text" turns them back.
//
// A file's first line tells whether it is text (a page-like file starts with a page or application
// block marker, an object-like file with the word "object"). A file that already is one whole zlib
// stream is never packed again, whatever its first bytes look like. A file that cannot be read,
// inflated or written is skipped and named in the report; links are never written through, and a
// folder reached through a link (at any level below the designer's folder) is named and left alone.
#include <vector>

#include "classlib/Strings.h"

// What decides whether a file is text.
enum class TTemplateFileRule {
    PageLike,    // text when its first line holds the bytes AA 55 or AA BB 44
    ObjectLike,  // text when its first line is 7 characters or longer and starts with "object" (any case)
    Skip,        // never converted ("autorun.pro")
};

// The rule of a file in a project folder: "autorun.pro" is skipped, "autorun.bin" is page-like,
// every other file object-like (names compared without letter case).
TTemplateFileRule ProjectFileRule(const AnsiString& fileName);
// True when the file's lines (as a string list reads them) make it a text file by the rule.
bool IsTemplateText(const TStrings& lines, TTemplateFileRule rule);

// One section of a run: its caption and what it converts.
struct TConvertSection {
    AnsiString Caption;     // shown in the first label
    AnsiString Folder;      // under AppFolder, without trailing backslash
    bool Groups = false;    // true: each sub-folder is a group of templates; false: a project's "AutoRunSrc"
    TTemplateFileRule Rule = TTemplateFileRule::ObjectLike;  // the rule of a group's files
};

enum class TConvertDirection { Pack, ToText };

// The sections in the order each direction runs them: the page and object template groups, the
// default project, then the sample projects (twelve packed, thirteen turned back into text).
std::vector<TConvertSection> ConvertSections(TConvertDirection direction);

// What the converter's window shows while a run goes on.
class IConvertView {
public:
    virtual ~IConvertView() = default;
    virtual void ShowSection(const AnsiString& caption) = 0;
    virtual void ShowGroup(const AnsiString& group) = 0;
    // The second label and the "Current:" bar are hidden for a project folder when packing.
    virtual void ShowGroupBar(bool visible) = 0;
    virtual void SetAllProgress(int position, int max) = 0;
    virtual void SetCurrentProgress(int position, int max) = 0;
};

struct TConvertReport {
    int Converted = 0;
    // "file: reason" for every file that was skipped because it could not be read, inflated or written.
    std::vector<AnsiString> Failed;
};

// Packs every text file of the sections in place (zlib, the fastest level), each line followed by
// CR LF.
TConvertReport PackTemplates(const AnsiString& appFolder, IConvertView& view);
// Turns every compressed file back into its text lines, each followed by CR LF, without the lines
// whose trimmed text begins with "On".
TConvertReport UnpackTemplates(const AnsiString& appFolder, IConvertView& view);
