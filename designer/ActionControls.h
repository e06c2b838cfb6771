#pragma once
// The target controls that the action editor and the item editor lay out by the action, and the
// layout step they share: the row of the action (ActionLayout.h) applied to the controls, then
// whatever a disabled control would carry emptied.
#include "classlib/Strings.h"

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

// False, with nothing changed, for an action outside the table.
bool LayOutActionControls(const TActionControls& c, const AnsiString& action, const AnsiString& tabName, bool close);
