#pragma once
// How the action editors lay out the target controls for an action: one row per action (the eight
// media actions share one, "Exit/Close" has one for main and special pages and one for sub pages).
#include "classlib/Strings.h"

// The target edit box: typed (enabled, white), set only through "..." (disabled, white), empty
// and grey (disabled, button face), or replaced by the list of names.
enum class TTargetShow { Typed, SetByButton, EmptyGrey, List };
// The names the list offers.
enum class TTargetList { None, SubPages, LinkPages, MediaObjects };
// The "..." button: shown and enabled, shown and disabled, hidden, or disabled with its
// visibility left as the previous action left it.
enum class TPickerShow { Enabled, Disabled, Hidden, DisabledKeepVisibility };
// The Close box: enabled with the flag handed in, enabled but unchecked, or disabled and unchecked.
enum class TCloseShow { WithFlag, EnabledUnchecked, Disabled };

struct TActionLayout {
    const char* Action;  // "Play" stands for the eight media actions
    bool OnSubPage;      // only for "Exit/Close": the row of sub pages
    const char* TargetCaption;  // Label2
    TTargetShow Target;
    TTargetList List;
    TPickerShow Picker;
    bool ParameterEnabled;
    TCloseShow Close;
};

// Whether the target edit box holds a file or folder of the project (a host path) rather than
// the project's own text (an address, a mail address, a message).
bool TargetNamesFile(const TActionLayout& row);

// The 18 rows.
const std::vector<TActionLayout>& ActionLayouts();
// The row of an action on a page whose TabName is given; null for a text outside the table,
// which changes nothing in the layout.
const TActionLayout* FindActionLayout(const AnsiString& action, const AnsiString& tabName);
