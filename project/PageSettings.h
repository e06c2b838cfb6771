#pragma once
// The 37 settings a page block stores, as one record with one set of start values, and the one
// table of their keys in written order. The project-file writer and reader, the copies between
// the designer's and the player's page records and every later reader of page settings walk this
// table instead of naming the keys again.
#include <array>
#include <string_view>

#include "classlib/Colors.h"
#include "classlib/Strings.h"

struct TPageSettings {
    AnsiString PageName;
    AnsiString Caption;
    AnsiString TabName;  // the page kind, and the name of the page's object file and window
    int Staytime = 0;    // seconds before a splash or exit page closes by itself
    bool ClickContinue = false;
    TColor BackColor = clBlack;
    TColor GradualColor = clBlack;
    AnsiString BackImageStyle;
    AnsiString GradualStyle;
    bool TransparentColor = false;
    TColor TransparentColorValue = clBlack;
    AnsiString StartAction;
    AnsiString Files;
    AnsiString Parameter;
    AnsiString Closeb;  // "True" or "False"
    int HintC = 0;      // carried with the page; nothing acts on it
    int HintP = 0;      // carried with the page; nothing acts on it
    bool Selected = false;
    bool Shadow = false;
    TColor ShadowColor = clBlack;
    int ShadowXoff = 0;
    int ShadowYoff = 0;
    int ShadowAlpha = 0;  // percent
    bool FadeIn = false;
    int FadeInDelay = 0;  // ms between steps
    int FadeInStep = 0;   // percent of full opacity
    bool FadeOut = false;
    int FadeOutDelay = 0;
    int FadeOutStep = 0;
    AnsiString PageShape = "Normal";
    AnsiString BorderStyle = "Single";
    AnsiString CursorFile;
    AnsiString CursorHint;
    bool CursorShowHint = false;
    TStrings ObjectLoadFile;  // "object name=file" pairs for the start action "Load File For Objects"
    int Width = 0;            // the page window's outer size
    int Height = 0;
};

// How a key's value is written and read.
enum class TPageKeyKind {
    Text,        // unchanged
    Integer,     // decimal
    Colour,      // the colour's name where it has one, else "$" and eight hex digits
    HintColour,  // an integer written in decimal and read with the colour parser
    Boolean,     // "True" or "False"; only "True" reads as true
    NameList,    // the list's comma text, trimmed
};

// One key of a page block and the field it carries; exactly one member pointer is set, by Kind.
struct TPageKey {
    std::string_view Name;
    TPageKeyKind Kind;
    AnsiString TPageSettings::*Text = nullptr;
    int TPageSettings::*Integer = nullptr;  // Integer and HintColour
    TColor TPageSettings::*Colour = nullptr;
    bool TPageSettings::*Flag = nullptr;
    TStrings TPageSettings::*List = nullptr;
};

// The 37 keys in written order.
extern const std::array<TPageKey, 37> kPageKeyTable;

// The key of that exact name (letter case counts); null for any other text. The key at `expected`
// (an index into the table) is tried first: blocks list their keys in table order.
const TPageKey* FindPageKey(std::string_view name, size_t expected = 0);

// The value text the project file carries for the key: always one line, since a text holding a
// line break is written in a coded form that SetPageKeyText reads back.
AnsiString PageKeyText(const TPageSettings& page, const TPageKey& key);
// Sets the key's field from a value text, which is taken as it stands (the reader trims it). A
// number or colour that cannot be read raises the class library's conversion error.
void SetPageKeyText(TPageSettings& page, const TPageKey& key, AnsiString value);

// What CopyPageSettings copies: every key, or every key but the page's identity (PageName and
// TabName), for a window that runs another page's settings under its own name.
enum class TPageCopy { Whole, SettingsOnly };

// Copies the stored settings key by key; nothing but the 37 settings of `target` changes.
void CopyPageSettings(TPageSettings& target, const TPageSettings& source, TPageCopy what = TPageCopy::Whole);
