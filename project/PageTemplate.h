#pragma once
// Page and object template files: how they are written from a page or an object, and how their
// page block and object blocks are read back.
//
// A page template is a zlib stream of the page block (the marker line AA 55, the 37 key lines of a
// project file's page block, the marker line 55 AA) followed by the object blocks of the page's
// design form, written as the page's working copy writes them except that the page's back, icon and
// shape pictures are kept and a picture object is stored with its GIF playing. An object template
// holds one object block, or a web view's or Flash movie's record with an empty page name.
#include <functional>
#include <optional>
#include <vector>

#include "classlib/Strings.h"
#include "project/PageRecord.h"

class IDesignerSession;
class TComponent;
class TControl;
class TImage;

// ---------------------------------------------------------------- writing

// The entry one control of a design form is stored as in a page template (ending with CR LF), or
// empty for a control that is not stored.
AnsiString PageTemplateObjectEntry(TControl& control, const AnsiString& pageName);
// The whole text of a page template: the page block with the design form's caption, outer size,
// colour and transparent colour, then every stored control of the form in order.
AnsiString PageTemplateText(A_CForm& page);
// The text of an object template: the object's block, or its record with an empty page name; empty
// for a control of no kind. A page's back picture is kept as a plain picture block, which a drop
// on a page takes for a background.
AnsiString ObjectTemplateText(TControl& object);
// A plain picture made like the page picture: its name, bounds, picture, AutoSize, Stretch and
// Transparent.
TImage* NewPlainPicture(const TImage& pagePicture, TComponent* owner);
// Writes the text compressed (zlib, the fastest level), replacing the file; a link at the path is
// replaced, never written through.
void WriteCompressedText(const AnsiString& path, const AnsiString& text);

// ---------------------------------------------------------------- reading

struct TTemplateKeyLine {
    AnsiString Key;
    AnsiString Value;
};

// The key lines of the next page block at or after line `from`: the block is taken at the first
// line where the last AA 55 line seen lies before the last 55 AA line seen. `from` is moved behind
// the block. Lines without "=" are left out; key and value are trimmed, the value keeps every "="
// behind the first. nullopt when no further block is found.
std::optional<std::vector<TTemplateKeyLine>> NextPageBlock(const TStrings& lines, int& from);

// Calls `block` for every top-level object block of the lines: from a line starting with "object"
// to the next line starting with "end", with its class name (the header's text after the first
// ":", trimmed).
void ForEachObjectBlock(const TStrings& lines, const std::function<void(TStrings& block, const AnsiString& className)>& block);

// True for the component names of the page's own pictures, which a template stores as blocks.
bool IsPagePictureName(const AnsiString& name);

// ---------------------------------------------------------------- pages from templates

// Applies the key lines of a template to a new page's settings: every key of the page block by its
// kind, "FormBorderStyle" as BorderStyle; PageName, TabName and Caption are left to the caller. A
// number or colour that cannot be read raises the class library's conversion error.
void ApplyTemplateKeys(TPageSettings& page, const std::vector<TTemplateKeyLine>& keys);

// Adds a page made from the template at `path`: a new record with the template's settings, whose
// PageName and TabName are `tabName` and whose Caption is `caption` whatever the template says, a
// tab sheet, and the template file itself as its working copy. Nothing happens when the file is
// missing or holds no page block; returns the new page or null. `tabName` names the working copy
// and must be a plain identifier (EProjectFileError otherwise).
A_CForm* AddPageFromTemplate(IDesignerSession& session, const AnsiString& path, const AnsiString& caption,
                             const AnsiString& tabName);
