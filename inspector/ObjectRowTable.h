#pragma once
// Which rows the property grid lists for each kind of page object, in order, and where each row's
// value comes from: a path through the object's published properties ("Effect.FontEffect.Alpha").
// Reading through the published table keeps the grid showing exactly what the page file stores.
#include <vector>

#include "classlib/Strings.h"
#include "designer/PickLists.h"
#include "inspector/InspectorRows.h"

// How a row's value is shown.
enum class TValueForm {
    Number,      // decimal, with a minus sign when negative
    Boolean,     // "True" / "False"
    Colour,      // the colour's name where it has one, else "$" and eight hex digits
    Text,        // the stored text as it stands (a font's Name, a sound name, a file)
    Char,        // a character property as a one-character text
    Picture,     // "[None]", or the graphic's class name in brackets
    DialogText,  // "[None]" when blank, else "[Text]"
    RichText,    // "[None]" when blank, else "[RichText]"
    Items,       // "[Setting]" with at least one item, else "[None]"
    Converted,   // an enumeration through its converter
    WebTarget,   // the web view's target row, whose key follows its Style
};

// The page name lists a row may offer.
enum class TPageNames { None, CommentViewers, GraphicViewers };

struct TObjectRowSpec {
    const char* Key;
    const char* Path;
    TValueForm Form;
    TEditTerm Term;
    const TStringList TPickLists::*Pick = nullptr;
    TPageNames Names = TPageNames::None;
    AnsiString (*Converter)(int) = nullptr;
};

struct TObjectClassRows {
    const char* ClassName;
    std::vector<TObjectRowSpec> Rows;
    // The click-action rows follow the position block; their target is "Files" or "ClickFiles".
    bool Actions;
    const char* FilesPath;
};

// The 21 kinds, in the order their class names are tested.
const std::vector<TObjectClassRows>& ObjectRowTable();
// The rows of the class of that exact name; null for any other class.
const TObjectClassRows* FindObjectRows(const AnsiString& className);
