#pragma once
// How an edited row is written into an object, per kind: the property it writes (a published
// path, as the rows read it), the conversion and limits of its value, and what is refreshed after.
// The first rule whose key equals the row's key decides; a key no rule names changes nothing
// (rows edited through a dialog are written by the dialog).
#include <climits>
#include <vector>

#include "classlib/Component.h"
#include "classlib/Strings.h"

enum class TRule {
    Text,          // the value as it stands, when it differs from the current one
    CaptionBack,   // the caption and CaptionBack, when the value differs from the caption
    Bool,          // exactly "True" is true
    Int,           // an integer held to Min..Max; a text that is no integer puts the current value back
    Enum,          // an enumeration through its text converter
    Colour,        // a colour name or number
    Name,          // the display name, with the page's name lists, the handle and the selector
    Cursor,        // the cursor file
    EnterSound,    // the hover sound, also the handle's
    ClickAction,   // "Back MainPage" only on a sub page
    Target,        // the click action's target
    FileTarget,    // the target under any action but "Open File/Run Program", emptying the load list
    Position,      // Left, Top, Width, Height, then the handle follows
    PasswordChar,  // one character, or none; longer texts are refused
    AviFile,       // an ".avi" file of the project, or none
    Movie,         // an ".swf" file, shown as the placeholder's caption, or none
    WebTarget,     // the web view's address, shown as its caption
    DisplayStyle,  // the picture's display style; "AutoSize" resizes the handle with it
    ListFlag,      // a list's Boolean that changes how item texts follow their pictures
};

// What follows a write.
enum class TAfter {
    Nothing,
    Repaint,
    SizeRefresh,  // repaint; an auto-sized object also moves its handle to its new bounds
    Realign,      // the handle takes the object's bounds
};

struct TApplyRule {
    const char* Key;
    const char* Path;
    TRule Rule;
    int Min = INT_MIN;
    int Max = INT_MAX;
    int (*Converter)(const AnsiString&) = nullptr;
    bool ValidateOnly = false;
    TAfter After = TAfter::Nothing;
};

struct TObjectApplyRules {
    const char* ClassName;
    std::vector<TApplyRule> Rules;
    // A refused position or size tells the user; on most kinds it only puts the old value back.
    bool PositionMessage;
    // The text of the refused "Back MainPage" message: one blank before it, or two on a few kinds.
    const char* SubPageOnlyText;
};

// The rules of the first kind, in the table's order, that the object belongs to; null for none.
const TObjectApplyRules* FindApplyRules(const TPersistent& object);
const std::vector<TObjectApplyRules>& ObjectApplyTable();
