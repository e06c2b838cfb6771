#pragma once
// Reading an object's published properties by path, and the text a grid row shows for them.
#include <optional>

#include "classlib/Colors.h"
#include "classlib/Component.h"
#include "classlib/Graphics.h"
#include "inspector/ObjectRowTable.h"

// The property at a dotted path ("Effect.FontEffect.Alpha") and the object that holds it; both
// null when a step of the path does not exist.
struct TPropertyAt {
    TPersistent* Holder = nullptr;
    const TPropInfo* Info = nullptr;
};
TPropertyAt PropertyAtPath(TPersistent& root, const AnsiString& path);
// The sub-object at a path whose last step is an object property (a font, a picture, a list).
TPersistent* ObjectAtPath(TPersistent& root, const AnsiString& path);

// The lines of a string-list property at the path, read from the control itself where the
// published list stands for a memo's or a list's own lines; nullopt when the path holds no list.
std::optional<TStrings> LinesAtPath(TPersistent& root, const AnsiString& path);

// The colour's name where it has one ("clWhite"), else "$" and eight upper-case hex digits.
AnsiString ColorText(TColor color);
// "[None]" for a picture without graphic, else "[" + the graphic's class name + "]".
AnsiString PictureText(const TPicture& picture, const char* emptyText = "[None]");
// "[None]" when the text is blank once trimmed, else `filled`.
AnsiString DialogText(const AnsiString& text, const char* filled = "[Text]");

// The value text of a row of the table for this object; empty when its path does not exist.
AnsiString RowValueText(TPersistent& object, const TObjectRowSpec& spec);
