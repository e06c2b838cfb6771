#pragma once
// The target controls that the action editor and the item editor lay out by the action, and the
// layout step they share: the row of the action (ActionLayout.h) applied to the controls, then
// whatever a disabled control would carry emptied.
#include "classlib/Strings.h"

class IEditorHost;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;

struct TActionControls {
    TLabel* TargetCaption;  // Label2
    TEdit* Target;          // Edit1
    TComboBox* TargetList;  // ComboBox2
    TButton* Picker;        // "..."
    TEdit* Parameter;       // Edit3
    TCheckBox* Close;       // CheckBox1
};

// What a target field shows for a setting the editors keep behind a button: "[None]" or "[Setting]".
AnsiString SettingOrNone(const AnsiString& text);

// The index of the entry equal to `text` byte for byte (TStrings::IndexOf ignores case), or -1.
int IndexOfExact(const TStrings& list, const AnsiString& text);

// The actions whose target is picked from a list: a sub page, a linked page or a medium.
bool IsListAction(const AnsiString& action);

// The list a list action's target is picked from: the sub pages, the linked pages, or the current
// page's media; empty for any other action.
TStrings ActionTargetNames(IEditorHost& host, const AnsiString& action);

// False, with nothing changed, for an action outside the table.
bool LayOutActionControls(const TActionControls& c, const AnsiString& action, const AnsiString& tabName, bool close);
